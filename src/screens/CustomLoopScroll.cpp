/*
 * Runs one digit reel from construction to rest. Create makes the window and strip, Awake fills
 * the strip with ten cells, and Start lays them out and reads the resulting height. StartScroll
 * then sets the stop and the distance, and Update moves the strip until it gets there. A spin with
 * whole turns must come after Start, since ContentSize is 0 until then.
 */
#include "screens/CustomLoopScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/DebugLog.h"
#include "platform/time/Time.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/time/Engine.h"

namespace Quorrel {

using namespace Platform;

namespace {

constexpr int kDigits = 10;

void DefaultDigit(GameObject& root) {
  Text& text = root.AddComponent<Text>();
  text.fontSize = 60;
  text.fontStyle = FontStyle::Bold;
  text.SetColor(Color::White());
  text.outline = true;
  text.wrap = false;
  text.alignment = TextAnchor::MiddleCenter;
  text.raycastTarget = false;
}

}  // namespace

CustomLoopScroll& CustomLoopScroll::Create(Transform& parent, Vector2 at, Vector2 size, Templates::Builder digit) {
  GameObject& reel = Instantiate(
      [at, size, digit = std::move(digit)](GameObject& root) {
        RectTransform& window = RectTransform::Of(root);
        window.SetSizeDelta(size);
        window.SetAnchoredPosition(at);
        root.AddComponent<RectMask2D>();
        GameObject& content = GameObject::Create("Content", &root.transform());
        RectTransform& strip = RectTransform::Of(content);
        // Anchored and pivoted at the top edge, so the strip's y is directly its height above the
        // window's top.
        strip.SetAnchors({0, 1}, {1, 1});
        strip.SetPivot({0.5f, 1});
        // 25 * 2 + 70 * 10 = 750, the same height LayOutStrip works out for ten cells.
        strip.SetSizeDelta({0, kFirstDigitPosition * 2 + kCellSize * kDigits});
        strip.SetAnchoredPosition({0, kFirstDigitPosition});
        root.AddComponent<CustomLoopScroll>().ScoreText = digit;
      },
      "DigitReel", &parent);
  return *reel.GetComponent<CustomLoopScroll>();
}

void CustomLoopScroll::Awake() {
  Transform* strip = transform().Find("Content");
  if (!strip) {
    // Content stays unset after this, and the layout and position methods then do nothing.
    Debug::LogError("CustomLoopScroll on \"" + name() + "\" has no child named Content");
    return;
  }
  Content = &RectTransform::Of(strip->gameObject());
  const Templates::Builder& builder = ScoreText ? ScoreText : Templates::Builder(DefaultDigit);
  for (int digit = 0; digit < kDigits; ++digit) {
    GameObject& cell = Instantiate(builder, std::to_string(digit), strip);
    if (Text* text = cell.GetComponentInChildren<Text>(true)) text->SetText(std::to_string(digit));
  }
  ScoreTextSize = kCellSize;
  scrollState = ScrollState::Stop;
}

void CustomLoopScroll::Start() {
  LayOutStrip();
  // Read after the layout, which is what sets the strip's final height.
  if (RectTransform* strip = Content.Get()) ContentSize = strip->rect().height;
  CurrentSize = RectTransform::Of(gameObject()).rect().height;
}

void CustomLoopScroll::LayOutStrip() {
  RectTransform* strip = Content.Get();
  if (!strip) return;
  int index = 0;
  for (Transform* child : strip->transform().children()) {
    RectTransform& cell = RectTransform::Of(child->gameObject());
    cell.SetAnchors({0, 1}, {1, 1});
    cell.SetPivot({0.5f, 1});
    cell.SetSizeDelta({0, ScoreTextSize});
    // Digit 3 lies 25 + 70 * 3 = 235 below the strip's top, so raising the strip by 235 brings it
    // to the window's top.
    cell.SetAnchoredPosition({0, -(kFirstDigitPosition + ScoreTextSize * static_cast<float>(index))});
    ++index;
  }
  strip->SetSizeDelta({strip->sizeDelta().x, kFirstDigitPosition * 2 + ScoreTextSize * static_cast<float>(index)});
}

float CustomLoopScroll::StripPosition() {
  RectTransform* strip = Content.Get();
  return strip ? strip->anchoredPosition().y : 0.0f;
}

void CustomLoopScroll::SetStripPosition(float position) {
  if (RectTransform* strip = Content.Get()) strip->SetAnchoredPosition({strip->anchoredPosition().x, position});
}

void CustomLoopScroll::StartScroll(int targetIndex, int circles) {
  // Sets the pace rather than an exact duration: 0.5 for no turns, 1.5 for two.
  ScrollTime = static_cast<float>(circles + 1) * 0.5f;
  scrollState = ScrollState::Start;
  ContentStopPosition = ScoreTextSize * static_cast<float>(targetIndex) + kFirstDigitPosition;
  SpeedDownLength = 0;
  SpeedDownAllLength = ContentStopPosition - StripPosition() + ContentSize * static_cast<float>(circles);
}

void CustomLoopScroll::ResetScroll() {
  scrollState = ScrollState::Stop;
  SetStripPosition(kFirstDigitPosition);
}

void CustomLoopScroll::Update() {
  if (scrollState == ScrollState::Stop) return;
  Platform::Engine::Get().KeepAwake();
  const float covered = SpeedDownLength;
  // The share of the remaining distance this frame covers: 0.05 s with a ScrollTime of 0.5 gives a
  // tenth. The clamp keeps a long frame from overshooting.
  const float k = ScrollTime > 0 ? std::clamp(Time::deltaTime() / ScrollTime, 0.0f, 1.0f) : 1.0f;
  SpeedDownLength = covered + (SpeedDownAllLength - covered) * k;
  // Only this frame's step is added, because the position wraps while the covered distance keeps
  // growing.
  float position = StripPosition() + (SpeedDownLength - covered);

  // Being close is not enough, since a spin with turns also passes its digit early; the share test
  // rules those passes out.
  if (SpeedDownLength > kStopShare * SpeedDownAllLength && std::fabs(position - ContentStopPosition) < kStopDistance) {
    SetStripPosition(ContentStopPosition);
    scrollState = ScrollState::Stop;
    return;
  }
  if (position >= ContentSize - kFirstDigitPosition) position = kFirstDigitPosition;
  SetStripPosition(position);
}

}  // namespace Quorrel
