/*
 * Holds the reward schedule and turns online seconds and stored counters into thresholds.
 * DueThreshold rounds down to a threshold, both for the running time and, through Guarded, for the
 * two stored threshold keys. StartDayIfNew resets the counters when the stored day differs from
 * today, so it belongs before any read of them.
 */
#include "progression/OnlineRewards.h"

#include <algorithm>
#include <cstdio>

#include "platform/device/Clock.h"
#include "platform/store/PlayerPrefs.h"
#include "progression/GameConfig.h"
#include "progression/TimeDownHelper.h"

namespace Quorrel {

using Platform::PlayerPrefs;

namespace {

// Reads an int key through `sane`, writing the sane value back when the two differ.
template <class F>
int32_t Guarded(const char* key, int32_t fallback, F sane) {
  const int32_t stored = PlayerPrefs::GetInt(key, fallback);
  const int32_t value = sane(stored);
  // An absent key is not created here, so HasKey still tells stored from missing.
  if (value != stored && PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
  return value;
}

}  // namespace

const std::array<OnlineRewards::Entry, OnlineRewards::kCount>& OnlineRewards::Schedule() {
  // Thresholds must rise: DueThreshold keeps the last match, and the popup stops at the first one
  // not reached and pairs entries with its slots by index.
  static const std::array<Entry, kCount> schedule{{
      {0, {RewardType::Login, 10, 0, 0}},
      {Min5RewardTime, {RewardType::Min_5, 20, 0, 0}},
      {Min10RewardTime, {RewardType::Min_10, 0, 1, 0}},
      {Min15RewardTime, {RewardType::Min_15, 0, 1, 1}},
      {Min20RewardTime, {RewardType::Min_20, 30, 0, 0}},
      {MaxOnlineRewardTime, {RewardType::Min_30, 30, 0, 0}},
  }};
  return schedule;
}

int32_t OnlineRewards::ThresholdOf(RewardType type) {
  for (const Entry& entry : Schedule())
    if (entry.reward.Type == type) return entry.threshold;
  return -1;
}

int32_t OnlineRewards::DueThreshold(int32_t onlineTime) {
  int32_t due = -1;
  for (const Entry& entry : Schedule())
    if (onlineTime >= entry.threshold) due = entry.threshold;
  return due;
}

int32_t OnlineRewards::StoredOnlineTime() {
  return Guarded(OnlineTimeKey, 0, [](int32_t t) { return std::clamp(t, 0, MaxOnlineRewardTime); });
}

int32_t OnlineRewards::StoredReceived() {
  // A stored 700 reads as 600; anything below 0 becomes -1, nothing collected.
  return Guarded(ReceivedKey, -1, [](int32_t r) { return DueThreshold(r); });
}

int32_t OnlineRewards::StoredCanReceived() {
  return Guarded(CanReceivedKey, 0, [](int32_t c) { return std::max(0, DueThreshold(c)); });
}

bool OnlineRewards::StartDayIfNew() {
  const std::string today = Platform::Clock::ShortDateString();
  // Before the day was kept with the counters, the last open date stood for it.
  const std::string day = PlayerPrefs::HasKey(OnlineDayKey) ? PlayerPrefs::GetString(OnlineDayKey)
                                                           : PlayerPrefs::GetString(GameConfig::LastOpenDateKey);
  if (day == today) {
    if (!PlayerPrefs::HasKey(OnlineDayKey)) PlayerPrefs::SetString(OnlineDayKey, today);
    return false;
  }
  // The running counter is cleared with its stored copy, or the old day's seconds would carry
  // over.
  TimeDownHelper::OnlineTime = 0;
  PlayerPrefs::SetInt(OnlineTimeKey, 0);
  PlayerPrefs::SetInt(CanReceivedKey, 0);
  PlayerPrefs::SetInt(ReceivedKey, -1);
  PlayerPrefs::SetString(OnlineDayKey, today);
  return true;
}

std::string OnlineRewards::CountdownText(int32_t onlineTime) {
  const int32_t period = onlineTime <= Min20RewardTime ? Min5RewardTime : Min10RewardTime;
  // At 725 seconds, 725 % 300 is 125, which leaves 175, shown as 02:55. Adding the period keeps
  // the remainder from going negative, so the result lies between 1 and the period.
  const int32_t remaining = period - ((onlineTime % period) + period) % period;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", remaining / 60, remaining % 60);
  return text;
}

}  // namespace Quorrel
