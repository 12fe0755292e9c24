#include "services/CoinsSystem.h"

#include <algorithm>
#include <cstdint>

#include "platform/store/PlayerPrefs.h"

namespace Quorrel {

using Platform::PlayerPrefs;

CoinsSystem& CoinsSystem::Instance() {
  static CoinsSystem account;
  return account;
}

const GameConfiguration& CoinsSystem::GameConfig() {
  // A missing or broken record has already stopped start-up with its own error line; a bare
  // record (no starting coins) keeps the account usable in what remains.
  if (!gameConfig) gameConfig = GameConfiguration::Load().value_or(GameConfiguration{});
  return *gameConfig;
}

void CoinsSystem::EnsureInitialized() {
  if (!PlayerPrefs::HasKey(CoinsKey)) PlayerPrefs::SetInt(CoinsKey, GameConfig().InitialCoins);
}

int CoinsSystem::Coins() {
  EnsureInitialized();
  return PlayerPrefs::GetInt(CoinsKey);
}

void CoinsSystem::SpendCoins(int amount) { Change(-amount); }

void CoinsSystem::BuyCoins(int amount) { Change(amount); }

void CoinsSystem::Change(int delta) {
  EnsureInitialized();
  // Summed wide and held to the stored range: a huge grant must not wrap the total around.
  const int64_t sum = static_cast<int64_t>(PlayerPrefs::GetInt(CoinsKey)) + delta;
  const int total = static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  PlayerPrefs::SetInt(CoinsKey, total);
  onCoinsUpdated.Invoke(total);
}

int CoinsSystem::Subscribe(CoinsCallback callback) { return onCoinsUpdated.AddListener(std::move(callback)); }

void CoinsSystem::Unsubscribe(int id) { onCoinsUpdated.RemoveListener(id); }

}  // namespace Quorrel
