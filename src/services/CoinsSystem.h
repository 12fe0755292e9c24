#pragma once
// CoinsSystem: the coin account, and the only way the number of coins changes. Coins live in the
// store under "num_coins"; an account never touched holds no key, and the first touch gives the
// player InitialCoins from the configuration record. Every change tells the subscribers the new
// total.
//
// One account serves the whole process (Instance), so a coin counter hears every purchase and
// reward wherever it happens. Its configuration is the shipped record, read on first use,
// unless SetGameConfig gave another. Main thread only.
#include <functional>
#include <optional>

#include "platform/ui/UiEvent.h"
#include "services/GameConfiguration.h"
#include "services/GameStringConst.h"

namespace Quorrel {

class CoinsSystem {
 public:
  static constexpr const char* CoinsKey = GameStringConst::NumCoins;
  using CoinsCallback = std::function<void(int)>;

  static CoinsSystem& Instance();

  const GameConfiguration& GameConfig();
  void SetGameConfig(const GameConfiguration& config) { gameConfig = config; }

  // Callers check the price against the stored total first: the total may go below zero.
  void SpendCoins(int amount);
  // Every coin grant goes through here.
  void BuyCoins(int amount);
  // The stored total, after the first-touch grant.
  int Coins();
  // Stores InitialCoins when the account has never been touched.
  void EnsureInitialized();

  // Returns an id for Unsubscribe.
  int Subscribe(CoinsCallback callback);
  void Unsubscribe(int id);
  int subscriberCount() const { return onCoinsUpdated.listenerCount(); }

 private:
  void Change(int delta);

  std::optional<GameConfiguration> gameConfig;
  Platform::UiEvent<int> onCoinsUpdated;
};

}  // namespace Quorrel
