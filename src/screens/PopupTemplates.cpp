/*
 * Supplies the shared parts of the popup templates and assembles the confirmation, alert and
 * advise popups from them. Builders start with SetUpRoot, which gives the root the canvas group
 * and animator that Popup relies on, then add a panel and hang the title, labels and buttons on
 * it. AddTitle and AddCloseButton work out their places from the panel's size when called, so that
 * size must be final by then. The button functions return unbound buttons; the builder ties them
 * to popup methods with Bind.
 */
#include "screens/PopupTemplates.h"

#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AdvisePopup.h"
#include "screens/AlertPopup.h"
#include "screens/ConfirmationPopup.h"
#include "screens/UiBuild.h"

namespace Quorrel {

using namespace Platform;

namespace {

// The generic popups share one frame: a panel with a title, a message and a row of buttons.
constexpr Vector2 kMessagePanelSize{PopupTemplates::kPanelWidth, 660};
// With the 660-high panel the message covers y -40 to 210. The title ribbon ends at 252 above it
// and the buttons begin at -55 below it, so a taller message soon runs into one of them.
constexpr Vector2 kMessageAt{0, 85};
constexpr Vector2 kMessageSize{740, 250};
constexpr float kButtonRowY = -140;

using UiBuild::Picture;

GameObject& UiObject(const char* name, Transform& parent, Vector2 at, Vector2 size) {
  return UiBuild::Node(name, parent, at, size);
}

// Light text over art: bold with a dark edge.
void StyleOverArt(Text& text) {
  text.fontStyle = FontStyle::Bold;
  text.SetColor(Color::White());
  text.outline = true;
}

// Stops short of adding the popup component, since its type differs by caller; the panel and the
// empty message label are handed back for the caller to wire.
void BuildMessageFrame(GameObject& root, std::string title, RectTransform*& panelOut, Text*& messageOut) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, kMessagePanelSize);
  PopupTemplates::AddTitle(panel, std::move(title));
  messageOut = &PopupTemplates::AddLabel(panel.transform(), "", kMessageAt, kMessageSize);
  panelOut = &panel;
}

void BuildConfirmation(GameObject& root) {
  RectTransform* panel = nullptr;
  Text* message = nullptr;
  BuildMessageFrame(root, "Are you sure?", panel, message);
  ConfirmationPopup& popup = root.AddComponent<ConfirmationPopup>();
  popup.primaryText = message;

  // Declining is just closing: the popup has no decline step of its own.
  AnimatedButton& no =
      PopupTemplates::AddRoundButton(panel->transform(), "red", "icon_close", "No", {-180, kButtonRowY});
  // The member pointer still dispatches virtually, so an override of Close in the popup's class
  // would run here.
  PopupTemplates::Bind(no, popup, &Popup::Close);
  AnimatedButton& yes =
      PopupTemplates::AddRoundButton(panel->transform(), "green", "icon_check", "Yes", {180, kButtonRowY});
  PopupTemplates::Bind(yes, popup, &ConfirmationPopup::OnAcceptButtonPressed);
  PopupTemplates::Bind(PopupTemplates::AddCloseButton(*panel), popup, &Popup::Close);
}

// P must offer a textLabel and the methods OnButtonPressed and OnCloseButtonPressed.
template <class P>
void BuildNotice(GameObject& root, std::string title) {
  RectTransform* panel = nullptr;
  Text* message = nullptr;
  BuildMessageFrame(root, std::move(title), panel, message);
  P& popup = root.AddComponent<P>();
  popup.textLabel = message;
  AnimatedButton& ok = PopupTemplates::AddRoundButton(panel->transform(), "green", "icon_check", "OK", {0, kButtonRowY});
  PopupTemplates::Bind(ok, popup, &P::OnButtonPressed);
  PopupTemplates::Bind(PopupTemplates::AddCloseButton(*panel), popup, &P::OnCloseButtonPressed);
}

}  // namespace

void PopupTemplates::Register() {
  Templates::Register(kConfirmationPopup, BuildConfirmation);
  Templates::Register(kAlertPopup, [](GameObject& root) { BuildNotice<AlertPopup>(root, "Notice"); });
  Templates::Register(kAdvisePopup, [](GameObject& root) { BuildNotice<AdvisePopup>(root, "Tip"); });
}

void PopupTemplates::SetUpRoot(GameObject& root) {
  RectTransform::Of(root).Stretch();
  CanvasGroup& group = root.AddComponent<CanvasGroup>();
  // Popup::Awake looks this animator up once. If it is not on the root by then, the popup vanishes
  // at once on Close instead of playing its closing state.
  Animator& animator = root.AddComponent<Animator>();
  animator.SetController("Animators/Popup");
  Ref<CanvasGroup> fade = &group;
  // The animator works on a colour, but a canvas group has just an opacity: reads give white with
  // the group's alpha, and writes keep only the alpha.
  animator.SetColorTarget(
      [fade] {
        const CanvasGroup* g = fade.Get();
        return Color::White().WithAlpha(g ? g->alpha() : 1.0f);
      },
      [fade](Color c) {
        if (CanvasGroup* g = fade.Get()) g->SetAlpha(c.a);
      });
}

RectTransform& PopupTemplates::AddPanel(GameObject& root, Vector2 size, Vector2 at) {
  // This object is the body, and children are placed against it. The art is 40 larger each way and
  // 10 lower, so it reaches 10 above the body, 30 below and 20 to either side.
  GameObject& panel = UiObject("Panel", root.transform(), at, size);
  // The panel art has a soft shadow around its body; the picture is a little larger than the
  // body so the body itself is `size`.
  GameObject& art = UiObject("PanelArt", panel.transform(), {0, -10}, {size.x + 40, size.y + 40});
  Picture(art, "panel", Image::Type::Sliced);
  return RectTransform::Of(panel);
}

Text& PopupTemplates::AddTitle(RectTransform& panel, std::string title) {
  // Positions count from the centre, so the top edge is half the height: 330 for a 660 panel,
  // which puts the ribbon's centre at 342.
  const float top = panel.sizeDelta().y * 0.5f;
  GameObject& ribbon = UiObject("TitleRibbon", panel.transform(), {0, top + 12}, {660, 180});
  Picture(ribbon, "ribbon", Image::Type::Sliced).raycastTarget = false;
  // The band of the ribbon sits above the picture's middle (its tails hang below).
  GameObject& label = UiObject("Title", ribbon.transform(), {0, 18}, {440, 96});
  Text& text = label.AddComponent<Text>();
  StyleOverArt(text);
  text.SetText(std::move(title));
  text.fontSize = 56;
  text.bestFit = true;
  text.minSize = 32;
  text.maxSize = 56;
  text.wrap = false;
  text.alignment = TextAnchor::MiddleCenter;
  text.raycastTarget = false;
  return text;
}

Text& PopupTemplates::AddLabel(Transform& parent, std::string textValue, Vector2 at, Vector2 size, int fontSize,
                               Color color) {
  GameObject& label = UiObject("Label", parent, at, size);
  Text& text = label.AddComponent<Text>();
  text.SetText(std::move(textValue));
  text.fontSize = fontSize;
  text.fontStyle = FontStyle::Bold;
  text.SetColor(color);
  text.alignment = TextAnchor::MiddleCenter;
  text.bestFit = true;
  // Long text may shrink to half the asked size before it no longer fits: 50 goes down to 25.
  text.minSize = fontSize / 2;
  text.maxSize = fontSize;
  text.raycastTarget = false;
  return text;
}

AnimatedButton& PopupTemplates::AddRoundButton(Transform& parent, std::string_view color, std::string_view icon,
                                               std::string word, Vector2 at, float diameter) {
  GameObject& go = UiObject("Button", parent, at, {diameter, diameter});
  Picture(go, std::string("button_round_") + std::string(color));
  Animator& press = go.AddComponent<Animator>();
  press.SetController("Animators/Button");
  AnimatedButton& button = go.AddComponent<AnimatedButton>();

  const float iconSize = diameter * 0.56f;
  // For the default 170 button the icon is about 95 wide and raised about 5. Switches find this
  // object by its name "Icon".
  GameObject& iconGo = UiObject("Icon", go.transform(), {0, diameter * 0.03f}, {iconSize, iconSize});
  Picture(iconGo, icon).raycastTarget = false;

  if (!word.empty()) {
    // The box's top edge touches the button's lower edge: at 170 its centre is -115 and its height
    // 60, so it spans -145 to -85.
    GameObject& wordGo = UiObject("Word", go.transform(), {0, -diameter * 0.5f - 30}, {diameter + 120, 60});
    Text& text = wordGo.AddComponent<Text>();
    StyleOverArt(text);
    text.SetText(std::move(word));
    text.fontSize = 44;
    text.wrap = false;
    text.alignment = TextAnchor::MiddleCenter;
    text.raycastTarget = false;
  }
  return button;
}

AnimatedButton& PopupTemplates::AddCloseButton(RectTransform& panel) {
  const Vector2 half = panel.sizeDelta() * 0.5f;
  // On an 860 by 660 panel the centre is (402, 302), so the 120-unit button hangs 32 past the
  // corner. Its left edge at 342 clears the title ribbon, which ends at 330.
  GameObject& go = UiObject(kCloseButtonName, panel.transform(), {half.x - 28, half.y - 28}, {120, 120});
  Picture(go, "button_close");
  Animator& press = go.AddComponent<Animator>();
  press.SetController("Animators/Button");
  return go.AddComponent<AnimatedButton>();
}

}  // namespace Quorrel
