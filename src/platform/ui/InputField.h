#pragma once
// InputField: a single-line UTF-8 text box. A click focuses it; while focused the desktop back
// end forwards keyboard input to Focused() through ReceiveText / ReceiveBackspace /
// ReceiveSubmit (start SDL text input while Focused() is non-null). The caret sits at the end of
// the text and blinks on unscaled time. Submitting, or pressing anywhere outside the field,
// ends the edit and notifies onEndEdit.
//
// Build it with a Text child for the value (wrap is switched off) and optionally one for the
// placeholder, shown while the value is empty; put a RectMask2D on the field to clip long text,
// whose tail stays in view. With multiLine the value still holds one line (Enter submits) but
// is shown wrapped over the box; once it is taller than the box it sits on the box's bottom
// edge while focused, so the line being typed stays in view.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

#include "platform/ui/Text.h"

namespace Quorrel::Platform {

class EventSystem;
class Image;

class InputField final : public Component, public IPointerClickHandler {
 public:
  // The focused field of the current engine, or null.
  static InputField* Focused();

  const std::string& text() const { return text_; }
  // Cleaned to one line of well-formed UTF-8 and cut to characterLimit; notifies when it changed.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  int characterLimit = 0;  // code points; 0 for no limit
  bool multiLine = false;  // set before the text component
  bool interactable = true;
  Color caretColor{0.15f, 0.12f, 0.2f, 1};
  float caretWidth = 4;    // canvas units
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);
  Text* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Text* text);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Keyboard input from the back end; ignored unless focused and interactable.
  void ReceiveText(const std::string& utf8);
  void ReceiveBackspace();  // removes the last code point
  void ReceiveSubmit();

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  friend class EventSystem;
  void FocusChanged(bool focused);
  std::string Clean(const std::string& value) const;
  void Refresh();
  Image& Caret();

  std::string text_;
  Ref<Text> textComponent_;
  Ref<Text> placeholder_;
  Ref<Image> caret_;
  Ref<EventSystem> events_;  // the event system that focused this field
  TextAnchor authored_ = TextAnchor::UpperLeft;  // the value text's own alignment
  bool focused_ = false;
};

}  // namespace Quorrel::Platform
