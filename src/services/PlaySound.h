#pragma once
// PlaySound: lets buttons and animations play an effect by name.
#include <string>

#include "platform/core/Component.h"

namespace Quorrel {

class PlaySound : public Platform::Component {
 public:
  PlaySound() = default;
  void Play(const std::string& soundName);
};

}  // namespace Quorrel
