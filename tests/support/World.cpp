/*
 * Puts process-wide platform services into a known state around one engine. The constructor sets
 * store, clock, random seed and network state before creating the engine and attaching host
 * messages.
 */
#include "support/World.h"

#include "platform/device/DebugLog.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/host/HostMessages.h"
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
  // 14 March 2026 is a Saturday, so a changed date needs this changed too.
  d.dayOfWeek = 6;
  return d;
}

World::World(uint64_t seed) {
  Platform::PlayerPrefs::OpenInMemory();
  Platform::Clock::SetFixed(DefaultDate());
  Platform::Random::Seed(seed);
  // Online, whatever the machine running the tests is connected to.
  Platform::Device::SetInternetReachable(true);
  Platform::HostMessages::Clear();
  engine_ = std::make_unique<Platform::Engine>();
  Platform::HostMessages::AttachTo(*engine_);
}

World::~World() {
  // Engine teardown still finds the store open and the clock fixed.
  engine_.reset();
  Platform::HostMessages::Clear();
  Platform::Clock::ClearFixed();
  Platform::Device::ClearInternetReachable();
  Platform::PlayerPrefs::Close();
}

}  // namespace Quorrel::Testing
