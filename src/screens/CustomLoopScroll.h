#pragma once
// CustomLoopScroll: one wheel of the odometer-style score display. A strip of the digits 0 to 9
// moves up inside a clipping window and comes to rest on a chosen digit, optionally after whole
// turns; each frame covers a fixed fraction of the distance still to go, so the wheel slows
// smoothly into place.
//
// Strip positions are the strip's offset above the window's top edge: the first digit shows at
// 25 and each later one 70 further on; at ContentSize - 25 the strip wraps back to the first.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace Quorrel::Platform {
class RectTransform;
class Transform;
}  // namespace Quorrel::Platform

namespace Quorrel {

enum class ScrollState { Stop = 0, Start = 1, Doing = 2, End = 3 };

class CustomLoopScroll : public Platform::Component {
 public:
  static constexpr float kFirstDigitPosition = 25;
  static constexpr float kCellSize = 70;
  // A spin ends once it has covered this share of its distance and is this close to its stop.
  static constexpr float kStopShare = 0.9f;
  static constexpr float kStopDistance = 50;

  // Builds one digit cell (a Text on the root or below it); a bold white digit when unset.
  // Read when the reel is created.
  Platform::Templates::Builder ScoreText;
  Platform::Ref<Platform::RectTransform> Content;  // the child "Content", found at creation

  float ContentSize = 0;   // strip height, read when the reel starts
  float CurrentSize = 0;   // window height, read when the reel starts
  float ScoreTextSize = kCellSize;
  float ScrollTime = 0;
  float ContentStopPosition = 0;
  float SpeedDownLength = 0;     // distance covered in this spin
  float SpeedDownAllLength = 0;  // distance of the whole spin
  ScrollState scrollState = ScrollState::Stop;

  // Spins `circles` whole turns and comes to rest on digit `targetIndex`.
  void StartScroll(int targetIndex, int circles);
  // Stops at once on the first digit.
  void ResetScroll();

  float StripPosition();
  void SetStripPosition(float position);

  // A reel window of `size` with its strip, `at` from the parent's centre.
  static CustomLoopScroll& Create(Platform::Transform& parent, Platform::Vector2 at,
                                  Platform::Vector2 size = {56, kCellSize}, Platform::Templates::Builder digit = {});

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void LayOutStrip();
};

}  // namespace Quorrel
