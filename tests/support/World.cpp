#include "support/World.h"

#include "platform/device/DebugLog.h"
#include "platform/device/Random.h"
#include "platform/store/PlayerPrefs.h"

namespace Quorrel::Testing {

Platform::LocalDateTime World::DefaultDate() {
  Platform::LocalDateTime d{};
  d.year = 2026;
  d.month = 3;
  d.day = 14;
  d.hour = 10;
  d.minute = 0;
  d.second = 0;
  d.dayOfWeek = 6;
  return d;
}

World::World(uint64_t seed) {
  Platform::PlayerPrefs::OpenInMemory();
  Platform::Clock::SetFixed(DefaultDate());
  Platform::Random::Seed(seed);
  engine_ = std::make_unique<Platform::Engine>();
}

World::~World() {
  engine_.reset();
  Platform::Clock::ClearFixed();
  Platform::PlayerPrefs::Close();
}

}  // namespace Quorrel::Testing
