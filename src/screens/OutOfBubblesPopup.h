#pragma once
// OutOfBubblesPopup: "Popups/OutOfBubblesPopup", opened by the game screen when the launcher is
// empty while coloured bubbles remain. The player continues with extra shots, paid in coins or
// with a rewarded advert, or gives up and gets the lose popup.
#include "platform/core/Ref.h"
#include "screens/GameScreen.h"
#include "screens/Popup.h"
#include "services/GameConfiguration.h"

namespace Quorrel::Platform {
class GameObject;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

class CoinsSystem;

class OutOfBubblesPopup : public Popup, public OutOfBubblesPopupInfo {
 public:
  static constexpr const char* kNotEnoughCoinsText = "You have not enough coins!";
  // "+1 bubble", "+5 bubbles".
  static std::string ExtraBubblesText(int32_t bubbles);
  static constexpr const char* kAdButtonLog = "点击加载广告按钮";

  Quorrel::GameConfiguration GameConfig;       // replaced by the screen's record in SetInfo
  Quorrel::CoinsSystem* CoinsSystem = nullptr;  // the process-wide account, taken when created
  Platform::Ref<Platform::Text> priceText;      // wired by the template
  Platform::Ref<Platform::Text> coinBubblesText;  // "+5 bubbles": what the coins buy
  Platform::Ref<Platform::Text> adBubblesText;    // "+3 bubbles": what the advert gives
  Platform::Ref<Quorrel::GameScreen> gameScreen;
  Platform::Ref<Platform::GameObject> selfGO;

  void SetInfo(GameScreen& screen) override;
  void OnBuyButtonPressed();
  void OnWatchAdButtonPressed();
  void OnCloseButtonPressed();
  void CloseOutOfBubble();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void continueGame(bool isAD);
};

}  // namespace Quorrel
