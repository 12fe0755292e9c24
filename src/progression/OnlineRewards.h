#pragma once
// OnlineRewards: the day's play-time rewards and the stored progress through them.
//
// Six rewards fall due at fixed online times (0, 5, 10, 15, 20 and 30 minutes). The store keeps
// the online time of the day, the latest threshold reached and the threshold of the last reward
// collected. Everything here reads those keys through a guard: a damaged value is read as the
// nearest sane one at or below it (so nothing counts as uncollected that may already have been
// paid) and written back, so every reader afterwards sees the same.
#include <array>
#include <cstdint>
#include <string>

#include "services/GameStringConst.h"

namespace Quorrel {

enum class RewardType : int32_t { Login = 0, Min_5 = 1, Min_10 = 2, Min_15 = 3, Min_20 = 4, Min_30 = 5 };

struct OnlineReward {
  OnlineReward(RewardType type, int32_t coins, int32_t energy, int32_t rockets)
      : Type(type), CoinCount(coins), EnergyBubbleCount(energy), RocketBubbleCount(rockets) {}
  RewardType Type;
  int32_t CoinCount;
  int32_t EnergyBubbleCount;
  int32_t RocketBubbleCount;
};

class OnlineRewards {
 public:
  static constexpr const char* OnlineTimeKey = GameStringConst::OnlineTime;
  static constexpr const char* CanReceivedKey = GameStringConst::OnlineRewardCanReceived;
  static constexpr const char* ReceivedKey = GameStringConst::OnlineRewardReceived;
  // The day the three counters above belong to, as a short date string.
  static constexpr const char* OnlineDayKey = GameStringConst::OnlineDay;

  static constexpr int32_t MaxOnlineRewardTime = 1800;
  static constexpr int32_t Min5RewardTime = 300;
  static constexpr int32_t Min10RewardTime = 600;
  static constexpr int32_t Min15RewardTime = 900;
  static constexpr int32_t Min20RewardTime = 1200;
  // The online box is shown from this level on ("next_level" above it).
  static constexpr int32_t OnlineBoxStartLevel = 3;
  static constexpr int32_t kCount = 6;

  struct Entry {
    int32_t threshold;
    OnlineReward reward;
  };
  // In schedule order.
  static const std::array<Entry, kCount>& Schedule();
  // The threshold of a reward type; −1 for a value outside the enumeration.
  static int32_t ThresholdOf(RewardType type);
  // The latest threshold at or below `onlineTime`; −1 below 0.
  static int32_t DueThreshold(int32_t onlineTime);

  // Stored online time, within 0 … MaxOnlineRewardTime.
  static int32_t StoredOnlineTime();
  // Stored threshold of the last collected reward: −1 or a threshold.
  static int32_t StoredReceived();
  // Stored latest threshold reached: a threshold.
  static int32_t StoredCanReceived();

  // When the counters belong to an earlier day than today, starts the day afresh: online time
  // 0, nothing reached, nothing collected. True when it did.
  static bool StartDayIfNew();

  // "mm:ss" to the next reward at online time t.
  static std::string CountdownText(int32_t onlineTime);
};

}  // namespace Quorrel
