/*
 * Adds to a booster kind's count in PlayerPrefs by reading it and writing back the sum, with no
 * limit.
 */
#include "progression/BoosterStock.h"

#include "platform/store/PlayerPrefs.h"
#include "shooting/PlayerBubbles.h"

namespace Quorrel {

void BoosterStock::Grant(PurchasableBoosterBubbleType kind, int amount) {
  const std::string key = PlayerBubbles::BoosterCountKey(kind);
  Platform::PlayerPrefs::SetInt(key, Platform::PlayerPrefs::GetInt(key, 0) + amount);
}

}  // namespace Quorrel
