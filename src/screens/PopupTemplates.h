#pragma once
// PopupTemplates: the generic message popups ("Popups/ConfirmationPopup", "Popups/AlertPopup",
// "Popups/AdvisePopup") and the building blocks every popup template is made of, in one look: a
// warm rounded panel centred on the screen, a title ribbon across its top edge, large round
// buttons with an icon and a word, and the close button at the panel's top-right corner. A popup
// root scales in with a small overshoot and shrinks and fades when it closes.
//
// Units are those of the 1080-wide reference canvas; positions are from the parent's centre.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "screens/AnimatedButton.h"
#include "services/GameStringConst.h"

namespace Quorrel::Platform {
class RectTransform;
class Text;
class Transform;
}  // namespace Quorrel::Platform

namespace Quorrel {

class PopupTemplates {
 public:
  static constexpr const char* kConfirmationPopup = GameStringConst::ConfirmationPopup;
  static constexpr const char* kAlertPopup = GameStringConst::AlertPopup;
  static constexpr const char* kAdvisePopup = GameStringConst::AdvisePopup;
  // The panel's close button; the back key presses it.
  static constexpr const char* kCloseButtonName = "CloseButton";

  static constexpr float kPanelWidth = 860;
  static constexpr float kRoundButtonSize = 170;
  static constexpr Platform::Color kBodyTextColor{0.36f, 0.2f, 0.1f, 1};

  // Registers the three message popups with the current engine.
  static void Register();

  // Makes `root` a popup root: it fills the canvas, carries the canvas group its buttons obey
  // and the "Animators/Popup" animator, whose fades drive that group. Call it first in a builder.
  static void SetUpRoot(Platform::GameObject& root);
  // The panel, `size` being the visible body, centred on the root (moved by `at`).
  static Platform::RectTransform& AddPanel(Platform::GameObject& root, Platform::Vector2 size,
                                           Platform::Vector2 at = {});
  // The title ribbon across the panel's top edge.
  static Platform::Text& AddTitle(Platform::RectTransform& panel, std::string title);
  // A centred, wrapped text block.
  static Platform::Text& AddLabel(Platform::Transform& parent, std::string text, Platform::Vector2 at,
                                  Platform::Vector2 size, int fontSize = 48,
                                  Platform::Color color = kBodyTextColor);
  // A round button of `color` ("green", "orange", "blue", "red") with the white icon sprite
  // `icon` and `word` written under it.
  static AnimatedButton& AddRoundButton(Platform::Transform& parent, std::string_view color, std::string_view icon,
                                        std::string word, Platform::Vector2 at, float diameter = kRoundButtonSize);
  static AnimatedButton& AddCloseButton(Platform::RectTransform& panel);

  // Calls `method` on `popup` when the button fires, as long as the popup exists.
  template <class P, class B>
  static void Bind(AnimatedButton& button, P& popup, void (B::*method)());
};

template <class P, class B>
void PopupTemplates::Bind(AnimatedButton& button, P& popup, void (B::*method)()) {
  static_assert(std::is_base_of_v<B, P>, "Bind takes a method of the popup's own class or of a base");
  Platform::Ref<P> target = &popup;
  button.onClick.AddListener([target, method] {
    if (P* p = target.Get()) (p->*method)();
  });
}

}  // namespace Quorrel
