#pragma once
#include "services/GameStringConst.h"
// ShopPopupTemplates: the coin shop "Popups/BuyCoinsPopup", in the look of the other popups: the
// player's coin total at the top, the advert offer on a card with its coin pile and the burst
// thrown when its coins arrive, the watch button under it and the close button in the corner.
namespace Quorrel {

class ShopPopupTemplates {
 public:
  static constexpr const char* kBuyCoinsPopup = GameStringConst::BuyCoinsPopup;

  // Registers the shop with the current engine.
  static void Register();
};

}  // namespace Quorrel
