/*
 * Gives the editor's panels one shared look: framed backgrounds, labels, word buttons and text
 * fields. Each function dresses an object the caller has already made, adding components and child
 * objects to it, and leaves its place and size to the caller. The returned references let the
 * caller adjust or keep the new component.
 */
#include "devtools/editor/EditorWidgets.h"

#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "screens/UiBuild.h"

namespace Quorrel::EditorWidgets {

using namespace Platform;

void Panel(GameObject& go) {
  // The big art at 80 %, so its rim stays slim next to small widgets.
  UiBuild::Picture(go, "panel", Image::Type::Sliced).pixelsPerUnitMultiplier = 1.25f;
}

// The sunken background, used by Field as well. A multiplier of 1.6 draws the art's rim at 1 /
// 1.6, about 62 % of its size.
void Well(GameObject& go) {
  Image& well = UiBuild::Picture(go, "panel_inner", Image::Type::Sliced);
  well.pixelsPerUnitMultiplier = 1.6f;
  well.SetColor(kWell);
}

Text& Label(GameObject& go, std::string text, int size, Color color, TextAnchor alignment, FontStyle style) {
  return UiBuild::Label(go, std::move(text), {size, color, alignment, style});
}

// `colour` completes a sprite name, so "blue" needs a sprite called "button_blue" in the art. The
// caption is inset 8 units at the bottom and none at the top, which lifts its centre by 4.
Button& WordButton(GameObject& go, std::string_view colour, std::string word, std::function<void()> onClick) {
  Image& face = UiBuild::Picture(go, "button_" + std::string(colour), Image::Type::Sliced);
  face.pixelsPerUnitMultiplier = 2.0f;
  Button& button = go.AddComponent<Button>();
  button.onClick.AddListener(std::move(onClick));
  GameObject& caption = GameObject::Create("Caption", &go.transform());
  // The art's shadow sits under the face: the word centres on the face.
  UiBuild::Inset(caption, {10, 8}, {10, 0});
  Text& text = Label(caption, std::move(word), 34, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
  text.outline = true;
  text.outlineWidth = 2.5f;
  // A long word shrinks from 34 down to 18 to stay on the button.
  text.bestFit = true;
  text.minSize = 18;
  text.maxSize = 34;
  return button;
}

InputField& Field(GameObject& go, std::string placeholder, std::function<void(const std::string&)> onEndEdit) {
  Well(go);
  // Cuts off text that is longer than the field, which would otherwise run over its neighbours; up
  // to 80 characters are accepted.
  go.AddComponent<RectMask2D>();
  InputField& field = go.AddComponent<InputField>();
  field.caretColor = kInk;
  field.characterLimit = 80;
  GameObject& value = GameObject::Create("Value", &go.transform());
  UiBuild::Inset(value, {16, 0}, {16, 0});
  field.SetTextComponent(&Label(value, "", 32, kInk, TextAnchor::MiddleLeft));
  GameObject& hint = GameObject::Create("Placeholder", &go.transform());
  UiBuild::Inset(hint, {16, 0}, {16, 0});
  // Same inset and alignment as the value, so the hint stands where typing will appear, in a
  // fainter ink that tells it from a real entry.
  field.SetPlaceholder(&Label(hint, std::move(placeholder), 30, kInkSoft.WithAlpha(0.7f), TextAnchor::MiddleLeft));
  // The callback gets the text when editing ends, not at each keystroke, so half-typed values do
  // not reach it.
  field.onEndEdit.AddListener(std::move(onEndEdit));
  return field;
}

}  // namespace Quorrel::EditorWidgets
