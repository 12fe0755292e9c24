#pragma once
// InGameBoosterButton: a bought-booster button in a bottom corner of the level. Available from a
// level on, it shows the owned count or a buy-more badge; a press with stock loads the booster
// into the launcher and takes one off the stock (none when the launcher could not load it), a
// press without opens the booster purchase popup. Locked, a press says how many levels are left.
#include <cstdint>
#include <memory>

#include "board/LevelInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/GameStringConst.h"

namespace Quorrel::Platform {
class GameObject;
class Image;
class Text;
class Toast;
struct Sprite;
}  // namespace Quorrel::Platform

namespace Quorrel {

class GameScreen;
class PlayerBubbles;

class InGameBoosterButton : public Platform::Component {
 public:
  static constexpr const char* kBuyBoostersPopup = GameStringConst::BuyBoostersPopup;

  // --- Set in the scene ---
  PurchasableBoosterBubbleType boosterBubbleType = PurchasableBoosterBubbleType::HorizontalBomb;
  Platform::Ref<Platform::GameObject> normalBackgroundImage;
  Platform::Ref<Platform::GameObject> lockedBackgroundImage;
  Platform::Ref<Platform::Image> boosterImage;
  Platform::Ref<Platform::GameObject> moreImage;
  Platform::Ref<Platform::GameObject> amountImage;
  Platform::Ref<Platform::Text> amountText;
  Platform::Ref<Platform::Toast> lockedToast;  // "2 levels left to unlock"

  Platform::Ref<Quorrel::GameScreen> gameScreen;
  Platform::Ref<Quorrel::PlayerBubbles> playerBubbles;
  bool isAvailable = false;
  int32_t levelsToUnlock = 0;  // levels still to play while locked; set by the widget

  void Initialize(GameScreen* screen, PlayerBubbles* bubbles, std::shared_ptr<Platform::Sprite> boosterSprite,
                  int32_t amount, bool available);
  void OnButtonPressed();
  void UpdateAmount(int32_t newAmount);

 private:
  void showAmount(bool shown, int32_t amount);
};

}  // namespace Quorrel
