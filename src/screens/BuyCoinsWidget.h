#pragma once
// BuyCoinsWidget: the coin counter of a screen's top bar: a coin, the total with thousands
// separators, and a "+" that opens the coin shop. It follows every change of the account while
// it exists. The "+" shows only when the coin shop template is part of the build.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "services/GameStringConst.h"

namespace Quorrel::Platform {
class Text;
class Transform;
}  // namespace Quorrel::Platform

namespace Quorrel {

class AnimatedButton;

class BuyCoinsWidget : public Platform::Component {
 public:
  static constexpr const char* kBuyCoinsPopup = GameStringConst::BuyCoinsPopup;
  static constexpr Platform::Vector2 kSize{340, 100};

  Platform::Ref<Platform::Text> numCoinsText;     // wired when built
  Platform::Ref<AnimatedButton> buyCoinsButton;   // the "+", wired when built

  // The total as the counter shows it: "1,234,567".
  static std::string FormatCoins(int coins);

  void OnCoinsChanged(int numCoins);
  // The "+": reports the module click and opens the coin shop on the scene's screen.
  void OnBuyButtonPressed();

  // The counter, `at` from the parent's centre.
  static BuyCoinsWidget& Create(Platform::Transform& parent, Platform::Vector2 at);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int subscription = 0;  // the account subscription made at creation
};

}  // namespace Quorrel
