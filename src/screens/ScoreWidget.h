#pragma once
// ScoreWidget: the score in five rolling digit reels, the progress bar toward the third star and
// the three star marks on it. A star reached raises StarCollectedEvent at once (the rules fly a
// star to the mark) and lights its mark 1.5 s later, when the flying star arrives.
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Quorrel::Platform {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace Quorrel::Platform

namespace Quorrel {

class CustomLoopScroll;
class ScoreStarWidget;

class ScoreWidget : public Platform::Component {
 public:
  static constexpr float kStarLightDelay = 1.5f;
  static constexpr const char* kStarSound = "StarProgressBar";
  static constexpr const char* kAchievedTrigger = "Achieved";

  // --- Set in the scene ---
  Platform::Ref<CustomLoopScroll> wan, qian, bai, shi, ge;  // 10 000s .. units
  Platform::Ref<Platform::Image> progressBarImage;
  Platform::Ref<ScoreStarWidget> star1Image, star2Image, star3Image;
  Platform::Ref<Platform::ParticleSystem> star1Particles, star2Particles, star3Particles;

  // --- State ---
  int32_t star1 = 0, star2 = 0, star3 = 0;
  bool star1Achieved = false, star2Achieved = false, star3Achieved = false;
  float starWidth = 0, starHeight = 0;
  int32_t oldW = 0, oldQ = 0, oldB = 0, oldS = 0, oldG = 0;

  void Fill(int32_t score1, int32_t score2, int32_t score3);
  void UpdateProgressBar(int32_t score);
  void setScore(int32_t newScore);
  void SetScoreText(int32_t score);
  void resetScore();
  int32_t GetProgressValue(int32_t value) const;
  Platform::Routine showStarAnim(int starNum, Platform::Vector3 StarTargetPosition);

 private:
  ScoreStarWidget* mark(int k) const;
  Platform::ParticleSystem* particles(int k) const;
  static void roll(CustomLoopScroll* reel, int digit, int& turns);
  static void showReel(CustomLoopScroll* reel, bool visible);
  void layOutMarks();
};

}  // namespace Quorrel
