/*
 * Shows a running score on digit reels, a progress bar and three star marks. Fill takes a level's
 * thresholds and resets the display; UpdateProgressBar then takes each new score, rolls the reels,
 * fills the bar and starts the delayed lighting of newly reached stars. The old digits let some
 * unchanged reels stay still, and the achieved flags keep a star from firing twice. Fill has to
 * come first, because a threshold of 0 already counts as reached at score 0.
 */
#include "screens/ScoreWidget.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/CustomLoopScroll.h"
#include "screens/ScoreStarWidget.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "services/SoundPlayer.h"

namespace Quorrel {

using namespace Platform;

ScoreStarWidget* ScoreWidget::mark(int k) const {
  return k == 1 ? star1Image.Get() : k == 2 ? star2Image.Get() : star3Image.Get();
}

ParticleSystem* ScoreWidget::particles(int k) const {
  return k == 1 ? star1Particles.Get() : k == 2 ? star2Particles.Get() : star3Particles.Get();
}

void ScoreWidget::Fill(int32_t score1, int32_t score2, int32_t score3) {
  if (Image* bar = progressBarImage.Get()) bar->SetFillAmount(0);
  star1 = score1;
  star2 = score2;
  star3 = score3;
  for (int k = 1; k <= 3; ++k)
    if (ScoreStarWidget* m = mark(k)) m->Deactivate();
  // A score of 0 also lays out the marks from the thresholds, so those must be set before this
  // call.
  UpdateProgressBar(0);
  star1Achieved = star2Achieved = star3Achieved = false;
  oldW = oldQ = oldB = oldS = oldG = 0;
}

// Whole percent of the third threshold, rounded toward zero: 1450 of 3000 gives 48. The 64-bit
// product keeps large scores from overflowing, and the zero check avoids a division by zero before
// Fill has run. Scores past the third threshold give more than 100.
int32_t ScoreWidget::GetProgressValue(int32_t value) const {
  if (star3 == 0) return 0;
  return static_cast<int32_t>((static_cast<int64_t>(value) * 100) / star3);
}

void ScoreWidget::UpdateProgressBar(int32_t score) {
  setScore(score);
  if (Image* bar = progressBarImage.Get()) bar->SetFillAmount(static_cast<float>(GetProgressValue(score)) / 100.0f);
  // Measured before layOutMarks runs, which spaces all three marks by the first one's size.
  if (ScoreStarWidget* first = star1Image.Get()) {
    const Vector2 size = RectTransform::Of(first->gameObject()).size();
    starWidth = size.x;
    starHeight = size.y;
  }

  const std::array<int32_t, 3> thresholds{star1, star2, star3};
  const std::array<bool*, 3> achieved{&star1Achieved, &star2Achieved, &star3Achieved};
  for (int k = 1; k <= 3; ++k) {
    const size_t i = static_cast<size_t>(k - 1);
    // One jump can reach several stars: going from 900 to 2100 with thresholds 1000, 2000 and 3000
    // fires stars 1 and 2 in the same call.
    if (score < thresholds[i] || *achieved[i]) continue;
    *achieved[i] = true;
    Vector3 at;
    if (ScoreStarWidget* m = mark(k)) at = CanvasUtils::CanvasToWorldPoint(RectTransform::Of(m->gameObject()));
    StartCoroutine(showStarAnim(k, at));
    EventManager::RaiseEvent(StarCollectedEvent(k, at));
  }

  // Mark positions depend on the thresholds and the bar, not on the score, so the reset to 0 is
  // the time to place them.
  if (score == 0) layOutMarks();
}

void ScoreWidget::layOutMarks() {
  Image* barImage = progressBarImage.Get();
  if (!barImage) return;
  RectTransform& bar = RectTransform::Of(barImage->gameObject());
  const float b = bar.anchoredPosition().x;
  const float w = bar.size().x;
  const float y = -starHeight * 0.5f;
  std::array<float, 3> xs{b + w * (static_cast<float>(GetProgressValue(star1)) / 100.0f),
                          b + w * (static_cast<float>(GetProgressValue(star2)) / 100.0f) - starWidth * 0.5f,
                          b + w - starWidth * 0.5f};
  // Close thresholds (1450 and 1460) would stack the marks: each keeps a mark's width to the
  // left of the next, the third staying at the bar's end.
  xs[1] = std::min(xs[1], xs[2] - starWidth);
  // Must follow the second mark's shift. With the bar at 0, 600 wide, marks 40 wide and thresholds
  // 1450, 1460 and 3000, the first two start at 288 and 268; the first then moves to 228.
  xs[0] = std::min(xs[0], xs[1] - starWidth);
  for (int k = 1; k <= 3; ++k)
    if (ScoreStarWidget* m = mark(k))
      RectTransform::Of(m->gameObject()).SetAnchoredPosition({xs[static_cast<size_t>(k - 1)], y});
}

// The mark and particles are looked up after the wait, so one that has gone by then is skipped.
// The sound plays either way.
Routine ScoreWidget::showStarAnim(int starNum, Vector3 /*StarTargetPosition*/) {
  co_await WaitForSeconds{kStarLightDelay};
  if (ScoreStarWidget* m = mark(starNum)) {
    m->Activate();
    if (Animator* animator = m->GetComponent<Animator>()) animator->SetTrigger(kAchievedTrigger);
  }
  if (ParticleSystem* p = particles(starNum)) p->Play();
  SoundPlayer::PlaySoundFx(kStarSound);
}

// Each rolling reel gets a turns value one higher than the last. A missing reel still counts, so
// the others keep their values.
void ScoreWidget::roll(CustomLoopScroll* reel, int digit, int& turns) {
  if (reel) reel->StartScroll(digit, turns);
  ++turns;
}

void ScoreWidget::showReel(CustomLoopScroll* reel, bool visible) {
  if (reel) reel->gameObject().SetActive(visible);
}

void ScoreWidget::resetScore() {
  const std::array<std::pair<CustomLoopScroll*, int32_t*>, 5> reels{
      {{wan.Get(), &oldW}, {qian.Get(), &oldQ}, {bai.Get(), &oldB}, {shi.Get(), &oldS}, {ge.Get(), &oldG}}};
  // The pair is copied but holds a pointer, so writing through old clears the member itself.
  for (auto [reel, old] : reels) {
    if (*old != 0 && reel) reel->ResetScroll();
    *old = 0;
  }
}

// Hides leading zeros: 950 shows three reels, and 0 still shows the units reel.
void ScoreWidget::SetScoreText(int32_t score) {
  showReel(wan.Get(), score > 9999);
  showReel(qian.Get(), score >= 1000);
  showReel(bai.Get(), score >= 100);
  showReel(shi.Get(), score > 9);
  showReel(ge.Get(), true);
}

// Takes digits off from the highest one down, with r holding what is left. For 12340 the reels get
// 1, 2, 3 and 4 as r goes 2340, 340, 40, and the units reel gets 0.
void ScoreWidget::setScore(int32_t s) {
  if (s == 0) {
    resetScore();
    SetScoreText(0);
    return;
  }
  SetScoreText(s);
  int turns = 0;
  int32_t r = s;
  bool thousandsRan = false;
  bool shortPath = false;
  enum class From { Thousands, Hundreds, Tens, Units } from;
  if (s >= 10000) {
    const int32_t w = s / 10000;
    if (w != oldW) {
      roll(wan.Get(), w, turns);
      oldW = w;
    }
    r = s - w * 10000;
    from = From::Thousands;
  } else if (s >= 1000) {
    from = From::Thousands;
  } else if (s >= 100) {
    from = From::Hundreds;
  } else if (s >= 10) {
    from = From::Tens;
    shortPath = true;
  } else {
    from = From::Units;
  }

  if (from == From::Thousands) {
    const int32_t q = r / 1000;
    // From 10000 up the thousands reel rolls even when its digit is unchanged.
    if (q != oldQ || s >= 10000) {
      roll(qian.Get(), q, turns);
      oldQ = q;
    }
    r -= q * 1000;
    // Set even if the thousands reel stayed still, so from 1000 up the hundreds reel rolls on each
    // call.
    thousandsRan = true;
  }
  if (from == From::Thousands || from == From::Hundreds) {
    const int32_t b = r / 100;
    if (thousandsRan || b != oldB) {
      roll(bai.Get(), b, turns);
      oldB = b;
    }
    r -= b * 100;
  }
  if (from != From::Units) {
    const int32_t t = r / 10;
    if (t != oldS || (!shortPath && t == oldB)) {
      roll(shi.Get(), t, turns);
      oldS = t;
    }
  }
  // Scores are counted in tens: the units reel always comes to rest on 0.
  roll(ge.Get(), 0, turns);
}

}  // namespace Quorrel
