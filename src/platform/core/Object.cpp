/*
 * Numbers each object from one shared counter and clears its lifetime flag on destruction.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace Quorrel::Platform {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<Lifetime>()), id_(nextInstanceId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace Quorrel::Platform
