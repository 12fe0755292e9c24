#pragma once
// BoxPopup: a full level box or star box opening ("Popups/BoxPopup"). Behind the chest a light
// spins; the chest shakes and opens, its reward rises out of it and bobs. The reward is paid as
// the sequence starts (50 coins, or one energy or rocket booster); the advert button doubles it.
#include <array>
#include <memory>

#include "board/LevelInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "screens/Popup.h"

namespace Quorrel::Platform {
struct Sprite;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

class BoxPopup : public Popup {
 public:
  static constexpr int kLevelBoxCoins = 50;
  static constexpr float kLightTurnSeconds = 4.5f;
  static constexpr float kRevealSeconds = 0.3f;
  static constexpr float kOpeningSeconds = 1.9f;
  static constexpr float kBobSeconds = 0.8f;
  static constexpr float kPopSeconds = 0.35f;
  // Where the reward bobs to, in its chest view's local units.
  static constexpr float kLevelItemBobY = 654;
  static constexpr float kStarItemBobY = 605;
  // The chest views' states and the child names the sequence looks for.
  static constexpr const char* kOpenLevelBox = "OpenLevelBox";
  static constexpr const char* kOpenStarBox = "OpenBox";
  static constexpr const char* kItemName = "Item1";
  static constexpr const char* kItemTextName = "itemText1";
  static constexpr const char* kLidOpenEvent = "LidOpen";
  static constexpr const char* kClosedName = "Closed";
  static constexpr const char* kOpenedName = "Opened";

  Platform::Ref<Platform::GameObject> BoxLight;
  Platform::Ref<Platform::GameObject> StarBox, LevelBox;  // chest views with an Animator
  Platform::Ref<Platform::GameObject> Continue, ADBtn;
  Platform::Ref<Platform::GameObject> Content;  // the closed chest shown until the opening
  bool IsStarBox = false;
  bool IsShowAD = false;  // the double button was pressed
  // Booster pictures by PurchasableBoosterBubbleType.
  std::array<std::shared_ptr<Platform::Sprite>, PurchasableBoosterBubbleTypeCount> boosterSprs;
  Platform::Ref<Platform::Text> StarItemText, LevelItemText;
  PurchasableBoosterBubbleType boosterBubbleType = PurchasableBoosterBubbleType::Energy;

  void Initialize(bool isStarBox);
  // Sets the flag and starts the opening sequence, once.
  void StartOpening();
  void OnButtonAD();
  void OnADSuccess();
  // Continue and the close button.
  void OnButtonPressed();
  // The lid thrown back and the reward out; once.
  void RevealReward();

 protected:
  void Awake() override;

 private:
  Platform::Routine OpeningSequence();
  bool opening = false;
  bool doubled = false;
  bool revealed = false;
};

}  // namespace Quorrel
