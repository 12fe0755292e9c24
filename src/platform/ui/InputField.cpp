#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace Quorrel::Platform {

namespace {
constexpr float kBlinkSeconds = 0.53f;  // each half of the caret's blink

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }
TextAnchor Anchor(int row, int column) { return static_cast<TextAnchor>(row * 3 + column); }
}  // namespace

InputField* InputField::Focused() {
  EventSystem* events = EventSystem::Find();
  return events ? events->focusedField() : nullptr;
}

std::string InputField::Clean(const std::string& value) const {
  std::string clean = Utf8::SanitizeLine(value);
  if (characterLimit > 0) clean = std::string(Utf8::Prefix(clean, static_cast<size_t>(characterLimit)));
  return clean;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text_ = Clean(value);
  Refresh();
}

void InputField::SetText(const std::string& value) {
  std::string clean = Clean(value);
  if (clean == text_) return;
  text_ = std::move(clean);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_.Reset(text);
  if (text) {
    text->wrap = multiLine;
    authored_ = text->alignment;
  }
  Refresh();
}

void InputField::SetPlaceholder(Text* text) {
  placeholder_.Reset(text);
  Refresh();
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled()) return;
  EventSystem& events = EventSystem::Get();
  events_.Reset(&events);
  events.SetFocusedField(this);
}

void InputField::DeactivateInputField() {
  // Through the remembered event system: this also runs while the engine is being torn down.
  if (EventSystem* events = events_.Get(); events && events->focusedField() == this) events->SetFocusedField(nullptr);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != 0 || !interactable || !CanvasGroup::IsInteractable(gameObject())) return;
  ActivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::ReceiveText(const std::string& utf8) {
  if (!focused_ || !interactable) return;
  std::string add = Utf8::SanitizeLine(utf8);
  if (characterLimit > 0) {
    size_t have = Utf8::CountCodePoints(text_);
    size_t room = have >= static_cast<size_t>(characterLimit) ? 0 : static_cast<size_t>(characterLimit) - have;
    add = std::string(Utf8::Prefix(add, room));
  }
  if (add.empty()) return;
  text_ += add;
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::ReceiveBackspace() {
  if (!focused_ || !interactable || text_.empty()) return;
  text_.erase(Utf8::Previous(text_, text_.size()));
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::ReceiveSubmit() {
  if (focused_) DeactivateInputField();
}

Image& InputField::Caret() {
  if (Image* caret = caret_.Get()) return *caret;
  Transform* parent = textComponent_ ? &textComponent_->transform() : &transform();
  GameObject& go = GameObject::Create("Caret", parent);
  RectTransform& rt = RectTransform::Of(go);
  rt.SetAnchors({0, 0.5f}, {0, 0.5f});
  rt.SetPivot({0.5f, 0.5f});
  Image& image = go.AddComponent<Image>();
  image.raycastTarget = false;
  caret_.Reset(&image);
  return image;
}

void InputField::FocusChanged(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  Refresh();
  if (!focused) onEndEdit.Invoke(text_);
}

void InputField::Refresh() {
  Text* value = textComponent_.Get();
  if (value) {
    value->SetText(text_);
    value->wrap = multiLine;
  }
  if (Text* hint = placeholder_.Get()) hint->gameObject().SetActive(text_.empty());

  if (!focused_) {
    if (Image* caret = caret_.Get()) {
      Tween::KillTweensOf(*caret);
      caret->gameObject().SetActive(false);
    }
    if (value) value->alignment = authored_;
    return;
  }
  Image& caret = Caret();
  const Rect box = value ? value->rectTransform().rect() : RectTransform::Of(gameObject()).rect();
  float x = 0, y = 0;
  if (value && multiLine) {
    // Taller than the box: rest on its bottom edge so the line being typed stays in view.
    const bool overflows = !text_.empty() && value->preferredHeight() > box.height;
    value->alignment = Anchor(overflows ? 2 : Row(authored_), Column(authored_));
    const Vector2 end = value->EndOfText();
    x = end.x + box.width / 2;
    y = end.y;
  } else {
    float textWidth = value && !text_.empty() ? value->preferredWidth() : 0;
    int column = Column(authored_);
    // Too long to show whole: right-align so the end, where typing happens, stays in view.
    if (value && textWidth > box.width) column = 2;
    if (value) value->alignment = Anchor(Row(authored_), column);
    float start = column == 0 ? 0 : column == 1 ? (box.width - textWidth) / 2 : box.width - textWidth;
    x = start + textWidth;
  }
  x = std::clamp(x, caretWidth / 2, std::max(caretWidth / 2, box.width - caretWidth / 2));
  float height = value ? static_cast<float>(value->fontSize) * 1.15f : 40.0f;
  RectTransform& rt = caret.rectTransform();
  rt.SetSizeDelta({caretWidth, height});
  rt.SetAnchoredPosition({x, y});
  caret.gameObject().SetActive(true);
  if (!Tween::IsTweening(caret)) {
    caret.SetColor(caretColor);
    auto blink = [](float t) { return t < 0.5f ? 0.0f : 1.0f; };
    Tween::Fade(caret, 0, kBlinkSeconds * 2).SetEase(EaseFunction(blink)).SetLoops(-1, LoopType::Restart).SetUpdate(true);
  }
}

}  // namespace Quorrel::Platform
