/*
 * Builds two popups as object trees in code and registers each builder under its template name.
 * The rating popup stacks two groups of the panel's size: a rating page that starts shown and a
 * feedback form that starts hidden. The builder hands both to the GradePopup component, with the
 * sprites, star images and input field it works on, and button presses come back through bound
 * methods. In each builder the component must exist before the buttons are bound, since the
 * bindings take a reference to it.
 */
#include "screens/RatingPopupTemplates.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GradePopup.h"
#include "screens/PopupTemplates.h"
#include "screens/UiBuild.h"

namespace Quorrel {

using namespace Platform;

namespace {

constexpr Vector2 kGradePanelSize{PopupTemplates::kPanelWidth, 900};
constexpr float kStarSize = 138;
constexpr float kStarSpacing = 150;
constexpr float kStarRowY = 10;
constexpr float kButtonY = -265;
constexpr Vector2 kBoxSize{740, 470};

// A group over the whole panel body that the popup shows or hides as one.
CanvasGroup& AddGroup(const char* name, RectTransform& panel, bool shown) {
  // At zero offset and with the panel's own size, the group lets its children be placed as if they
  // sat on the panel itself.
  GameObject& go = UiBuild::Node(name, panel.transform(), {}, panel.sizeDelta());
  CanvasGroup& group = go.AddComponent<CanvasGroup>();
  // Alpha only changes what is drawn. The hidden form is created after the rating page and lies
  // over it, so it must also stop blocking raycasts or it could take taps meant for the stars.
  group.SetAlpha(shown ? 1.0f : 0.0f);
  group.interactable = shown;
  group.blocksRaycasts = shown;
  return group;
}

void AddStars(Transform& body, GradePopup& popup) {
  // One loop fills star1 to star5 through these pointers. The order must match kStarNames, because
  // a press is reported by the star's object name.
  Ref<Image>* slots[] = {&popup.star1, &popup.star2, &popup.star3, &popup.star4, &popup.star5};
  for (int i = 0; i < 5; ++i) {
    const char* name = GradePopup::kStarNames[i];
    // Subtracting 2 centres the row: the stars stand at x -300, -150, 0, 150 and 300, with 12
    // units between neighbours.
    GameObject& go = UiBuild::Node(name, body, {(static_cast<float>(i) - 2) * kStarSpacing, kStarRowY},
                                   {kStarSize, kStarSize});
    // Untouched, the popup counts five stars, so all five start lit.
    *slots[i] = &UiBuild::Picture(go, "star_gold");
    go.AddComponent<Animator>().SetController("Animators/Button");
    AnimatedButton& button = go.AddComponent<AnimatedButton>();
    // The listener keeps refs and resolves them at press time, so a press does nothing once the
    // popup or the star is gone.
    Ref<GradePopup> target = &popup;
    Ref<GameObject> pressed = &go;
    button.onClick.AddListener([target, pressed] {
      GradePopup* p = target.Get();
      GameObject* star = pressed.Get();
      if (p && star) p->OnStarPressed(star->name());
    });
  }
}

// The feedback box: one field that wraps what is typed over several lines.
InputField& AddFeedbackBox(Transform& body) {
  GameObject& box = UiBuild::Node("FeedbackBox", body, {0, 70}, kBoxSize);
  UiBuild::Picture(box, "panel_inner", Image::Type::Sliced);
  // Clips text that runs past the edge of the box.
  box.AddComponent<RectMask2D>();
  InputField& field = box.AddComponent<InputField>();
  field.multiLine = true;
  field.characterLimit = RatingPopupTemplates::kFeedbackCharacterLimit;

  // 680 by 420, which leaves a margin of 30 units at each side and 25 above and below.
  const Vector2 inner = kBoxSize - Vector2{60, 50};
  // The hint and the typed text share the same area, font size and alignment, so typing starts
  // exactly where the hint stood.
  Text& hint = PopupTemplates::AddLabel(box.transform(), "What would make the game better for you?", {}, inner, 44,
                                        PopupTemplates::kBodyTextColor.WithAlpha(0.45f));
  hint.alignment = TextAnchor::UpperLeft;
  hint.fontStyle = FontStyle::Normal;
  hint.bestFit = false;
  Text& value = PopupTemplates::AddLabel(box.transform(), "", {}, inner, 44);
  value.alignment = TextAnchor::UpperLeft;
  value.fontStyle = FontStyle::Normal;
  // With best fit off, the text keeps its size of 44 however much is typed.
  value.bestFit = false;
  field.SetPlaceholder(&hint);
  field.SetTextComponent(&value);
  return field;
}

void BuildGradePopup(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, kGradePanelSize);
  GradePopup& popup = root.AddComponent<GradePopup>();
  popup.titleText = &PopupTemplates::AddTitle(panel, "Enjoying Quorrel?");
  popup.activeStarSprite = SpriteAtlas::Get("star_gold");
  popup.disabledStarSprite = SpriteAtlas::Get("star_empty");
  // Pushed in rising order: index 0 holds face_1 and index 4 holds face_5.
  for (int i = 1; i <= 5; ++i) popup.emojiList.push_back(SpriteAtlas::Get("face_" + std::to_string(i)));

  CanvasGroup& rate = AddGroup("RatePanel", panel, true);
  popup.ratePanel = &rate;
  Transform& rateBody = rate.transform();
  GameObject& face = UiBuild::Node("Face", rateBody, {0, 225}, {220, 220});
  // Starts on face_5 to agree with the five lit stars.
  popup.eMojiFace = &UiBuild::Picture(face, "face_5");
  popup.eMojiFace->raycastTarget = false;
  AddStars(rateBody, popup);
  PopupTemplates::AddLabel(rateBody, "Tap a star to tell us how you like it", {0, -110}, {740, 70}, 40);
  AnimatedButton& rateButton = PopupTemplates::AddRoundButton(rateBody, "green", "icon_check", "Rate", {0, kButtonY});
  PopupTemplates::Bind(rateButton, popup, &GradePopup::OnRateButtonPressed);

  // Send sits at the same height as Rate, so the main button keeps its place when the form
  // replaces the rating page.
  CanvasGroup& form = AddGroup("InputPanel", panel, false);
  popup.inputPanel = &form;
  popup.InputContent = &AddFeedbackBox(form.transform());
  AnimatedButton& send = PopupTemplates::AddRoundButton(form.transform(), "green", "icon_send", "Send", {0, kButtonY});
  PopupTemplates::Bind(send, popup, &GradePopup::OnSubmitButtonPressed);

  // Built on the panel and not in either group, so it stays usable whichever page is showing.
  PopupTemplates::Bind(PopupTemplates::AddCloseButton(panel), popup, &Popup::Close);
}

// A plain popup: a word of thanks and a button that closes it.
void BuildThanksPopup(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, {PopupTemplates::kPanelWidth, 700});
  PopupTemplates::AddTitle(panel, "Thank you!");
  Popup& popup = root.AddComponent<Popup>();
  GameObject& face = UiBuild::Node("Face", panel.transform(), {0, 165}, {190, 190});
  UiBuild::Picture(face, "face_5").raycastTarget = false;
  PopupTemplates::AddLabel(panel.transform(), "Your feedback helps us make the game better.", {0, 10}, {740, 110});
  AnimatedButton& ok = PopupTemplates::AddRoundButton(panel.transform(), "green", "icon_check", "OK", {0, -175});
  // OK and the corner button both end in Popup::Close; this popup has nothing to store.
  PopupTemplates::Bind(ok, popup, &Popup::Close);
  PopupTemplates::Bind(PopupTemplates::AddCloseButton(panel), popup, &Popup::Close);
}

}  // namespace

// Hands over the builder functions without building anything. Both names must be registered before
// a popup is opened by them.
void RatingPopupTemplates::Register() {
  Templates::Register(kGradePopup, BuildGradePopup);
  Templates::Register(GradePopup::kThanksPopup, BuildThanksPopup);
}

}  // namespace Quorrel
