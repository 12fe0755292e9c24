// The digit reel: where it comes to rest, how it turns over, and which digit shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/CanvasUtils.h"
#include "platform/ui/RectTransform.h"
#include "screens/CustomLoopScroll.h"
#include "support/ScreenFixture.h"

namespace Quorrel {
namespace {

using namespace Platform;

// Spins a digit reel frame by frame and checks its resting position, its direction, its number of
// turnovers and the digit in the window. StartScroll sets the motion going, RunToRest steps the
// world while sampling the strip, and DigitShown finds the visible cell from world positions,
// independently of the strip's own number. Digit d rests at 70 * d + 25, and a whole turn is 750.
class CustomLoopScrollTest : public Testing::ScreenFixture {
 protected:
  CustomLoopScrollTest() : reel(CustomLoopScroll::Create(canvas->transform(), {0, 0})) { world.Step(); }

  struct Run {
    // The extremes start far outside the strip's range, so the first sampled frame replaces both.
    float minPosition = 1e9f, maxPosition = -1e9f;
    int wraps = 0;
    float seconds = 0;
  };
  // Steps until the reel stops (at most `limit` seconds), watching the strip.
  Run RunToRest(float limit = 5) {
    Run run;
    float last = reel.StripPosition();
    // The limit counts simulated time and ends the loop for a reel that never stops; callers must
    // check scrollState themselves.
    while (reel.scrollState != ScrollState::Stop && run.seconds < limit) {
      world.Step();
      run.seconds += 1.0f / 60;
      const float p = reel.StripPosition();
      // A turnover shows as a sudden drop of the strip position. The threshold of 300 separates it
      // from ordinary downward travel: 3 to 1 covers only 140 in all.
      if (p < last - 300) ++run.wraps;
      run.minPosition = std::fmin(run.minPosition, p);
      run.maxPosition = std::fmax(run.maxPosition, p);
      last = p;
    }
    return run;
  }

  // The digit whose cell is centred in the window.
  std::string DigitShown() {
    // Window and cells have different parents, so their centres are compared in world space; a
    // strip resting between two digits gives "none".
    const Vector3 window = CanvasUtils::CanvasToWorldPoint(RectTransform::Of(reel.gameObject()));
    for (Transform* cell : reel.Content->transform().children()) {
      const Vector3 c = CanvasUtils::CanvasToWorldPoint(RectTransform::Of(cell->gameObject()));
      if (std::fabs(c.y - window.y) < 1e-3f) return cell->gameObject().name();
    }
    return "none";
  }

  CustomLoopScroll& reel;
};

TEST_F(CustomLoopScrollTest, StartsOnTheFirstDigitWithTenCells) {
  EXPECT_EQ(reel.Content->transform().childCount(), 10);
  EXPECT_FLOAT_EQ(reel.StripPosition(), 25);
  EXPECT_FLOAT_EQ(reel.ContentSize, 750);
  EXPECT_FLOAT_EQ(reel.CurrentSize, 70);
  EXPECT_EQ(DigitShown(), "0");
}

TEST_F(CustomLoopScrollTest, RestsOnTheTarget) {
  struct Case {
    int from, target, circles;
    int wraps;
    float scrollTime;
  };
  const Case cases[] = {
      {0, 3, 0, 0, 0.5f},  // travels 210 and stops at 235
      {0, 0, 2, 2, 1.5f},  // two whole turns back to the first digit
      {3, 1, 0, 0, 0.5f},  // a lower digit: the strip moves down to it
      {7, 4, 1, 1, 1.0f},
  };
  for (const Case& c : cases) {
    // The reset puts the strip back at 25, which is already digit 0, so only other starting digits
    // need a preparatory run.
    reel.ResetScroll();
    if (c.from != 0) {
      reel.StartScroll(c.from, 0);
      RunToRest();
    }
    const float start = reel.StripPosition();
    reel.StartScroll(c.target, c.circles);
    EXPECT_FLOAT_EQ(reel.ScrollTime, c.scrollTime);
    EXPECT_FLOAT_EQ(reel.SpeedDownAllLength, 70.0f * c.target + 25 - start + 750.0f * c.circles);
    const Run run = RunToRest();
    const std::string what = std::to_string(c.from) + " -> " + std::to_string(c.target);
    ASSERT_EQ(reel.scrollState, ScrollState::Stop) << what;
    EXPECT_FLOAT_EQ(reel.StripPosition(), 70.0f * c.target + 25) << what;
    EXPECT_EQ(DigitShown(), std::to_string(c.target)) << what;
    EXPECT_EQ(run.wraps, c.wraps) << what;
    if (c.target < c.from && c.circles == 0) {
      EXPECT_LE(run.maxPosition, start) << what << ": moves down only";
    }
    if (c.target > c.from && c.circles == 0) {
      EXPECT_GE(run.minPosition, start) << what << ": moves up only";
    }
  }
}

TEST_F(CustomLoopScrollTest, ResetDuringASpinStopsOnTheFirstDigit) {
  reel.StartScroll(8, 3);
  world.StepSeconds(0.3f);
  // Makes sure the reset really interrupts a spin; on a reel already at rest the checks below
  // would prove little.
  ASSERT_EQ(reel.scrollState, ScrollState::Start);
  reel.ResetScroll();
  EXPECT_EQ(reel.scrollState, ScrollState::Stop);
  // Further frames show that nothing left over from the spin moves the strip after the reset.
  world.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(reel.StripPosition(), 25);
  EXPECT_EQ(DigitShown(), "0");
}

}  // namespace
}  // namespace Quorrel
