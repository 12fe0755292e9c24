// Tweens and sequences: exact frame timing, start values, loops, paths, blending, lifetimes and
// changes made from inside callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

using namespace Quorrel::Platform;

namespace {

// Stand-ins for the sprite (colour) and the canvas group (alpha) that Fade drives.
struct Tint : Component {
  Color color() const { return value; }
  void SetColor(Color c) { value = c; }
  // The three colour channels differ and alpha starts full, so a fade that wrote anything but
  // alpha would show; the fade test compares red with 0.2 afterwards.
  Color value{0.2f, 0.4f, 0.6f, 1};
};
struct Group : Component {
  float alpha() const { return value; }
  void SetAlpha(float a) { value = a; }
  float value = 1;
};

// gtest builds a new fixture for each test, so every test has its own Engine with its own clock
// and tween list. Tests advance time only by stepping that engine, where one Step is 1/60 s: 30
// frames are half a second.
class Tweens : public ::testing::Test {
 protected:
  // Creates the object and then places it, so a tween made afterwards starts from `at`. The caller
  // gets a reference and does not own the object.
  GameObject& Make(Vector3 at = {}) {
    GameObject& go = GameObject::Create("tweened");
    go.transform().SetPosition(at);
    return go;
  }
  // Reads the scaled clock in whole microseconds, which lets callback times be compared for
  // equality instead of within a tolerance.
  int64_t Now() const { return engine.time().scaledMicros; }
  static constexpr int64_t kSecond = 1000000;

  Engine engine;
};

// Checks each axis on its own, so the tolerance bounds a single coordinate and not the distance. A
// failure is reported at these lines rather than at the caller's.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Uses plain TEST because Evaluate needs no engine. Each curve is pinned at both ends and at one
// inner point: for example InExpo at 0.5 is 2^(10 * 0.5 - 10) = 2^-5 = 0.03125.
TEST(Ease, EveryCurveRunsFromZeroToOneThroughAKnownPoint) {
  struct Row {
    Ease ease;
    // One-sided curves are sampled at 0.5 and in-out curves at 0.25, since a point-symmetric curve
    // gives 0.5 at its middle whatever its shape. The loop below also takes 0.25 as the mark of an
    // in-out row, so a new one-sided row must not use it.
    float t;
    float expected;
  };
  // Values from the closed forms of each curve.
  const Row rows[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 0.2928932f},      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},  {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},          {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},    {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},       {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},       {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},  {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},       {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.25f, 0.0669873f},  {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},     {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},   {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.25f, 0.0119694f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},    {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  // Collects the eases that have a row, so that the check after the loop can name one that was
  // left out.
  std::set<Ease> covered;
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.ease));
    covered.insert(row.ease);
    // The ends are compared exactly because tweens must land on their end value. The bare
    // exponential form would give 2^-10, about 0.001, at 0, so that curve needs its end handled
    // apart from the formula.
    EXPECT_EQ(Evaluate(row.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(row.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(row.ease, row.t), row.expected, 2e-6f);
    // The in-out curves are point-symmetric about the middle.
    if (row.t == 0.25f) {
      // For InOutBack the value at 0.25 is -0.0996818, so 0.75 must give 1.0996818: the overshoot
      // is mirrored as well.
      EXPECT_NEAR(Evaluate(row.ease, 0.75f), 1 - row.expected, 2e-6f);
    }
  }
  // Walks the enum by number, which relies on its values running from 0 to kEaseCount - 1. An ease
  // added without a row fails here.
  for (int e = 0; e < kEaseCount; ++e) EXPECT_TRUE(covered.count(static_cast<Ease>(e))) << "no row for ease " << e;
  // Input outside 0..1 is clamped, not output: OutBack gives 1 at 1.5, although the table expects
  // it to rise to 1.0877 at 0.5.
  EXPECT_EQ(Evaluate(Ease::OutBack, 1.5f), 1.0f);
  EXPECT_EQ(Evaluate(Ease::InBack, -0.5f), 0.0f);
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
  GameObject& go = Make();
  Tween::MoveX(go.transform(), 10, 1.0f);
  // Half of the second has passed, and OutQuad gives 1 - 0.5 * 0.5 = 0.75, hence 7.5 of the 10
  // units. A linear default would stand at 5.
  engine.StepFrames(30);
  EXPECT_NEAR(go.transform().position().x, 7.5f, 1e-4f);
}

TEST_F(Tweens, HalfSecondMoveEndsExactlyOnFrameThirty) {
  GameObject& go = Make({1, 2, 0});
  int completions = 0;
  Tween t = Tween::Move(go.transform(), {5, -2, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  EXPECT_FLOAT_EQ(t.Duration(), 0.5f);

  // Frame 29 is at 0.483 s, where x is about 4.87: close to the end, but neither there nor
  // complete.
  engine.StepFrames(29);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_LT(go.transform().position().x, 5.0f);

  engine.Step();
  EXPECT_EQ(completions, 1);
  // Exact equality: the last frame has to land on the end value itself, with no rounding left over
  // from the interpolation.
  EXPECT_EQ(go.transform().position(), Vector3(5, -2, 0));
  // The handle outlives its tween. After a natural end it answers no to IsActive and yes to
  // IsComplete.
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());

  // Further frames must neither fire the callback again nor keep the finished tween in the
  // manager's count.
  engine.StepFrames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

// Both objects are moved to x = 4 while their tweens wait. A start value read at creation would
// give 5 and 1.5 at the halfway point; read at the end of the delay it gives 4 + 6 / 2 = 7 and 4 +
// 3 / 2 = 5.5.
TEST_F(Tweens, StartValuesAreCapturedWhenTheDelayEnds) {
  GameObject& absolute = Make();
  GameObject& relative = Make();
  Tween::MoveX(absolute.transform(), 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Tween::MoveX(relative.transform(), 3, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).SetRelative();

  engine.StepFrames(15);
  EXPECT_EQ(absolute.transform().position().x, 0.0f);  // still waiting
  absolute.transform().SetPosition({4, 0, 0});
  relative.transform().SetPosition({4, 0, 0});

  engine.StepFrames(30);  // 0.75 s: halfway through moves that began at x = 4
  EXPECT_NEAR(absolute.transform().position().x, 7.0f, 1e-4f);
  EXPECT_NEAR(relative.transform().position().x, 5.5f, 1e-4f);
  engine.StepFrames(15);
  // The absolute tween still ends on its target of 10, while the relative one ends 3 beyond the
  // captured start, at 4 + 3 = 7.
  EXPECT_EQ(absolute.transform().position().x, 10.0f);
  EXPECT_EQ(relative.transform().position().x, 7.0f);
}

TEST_F(Tweens, LoopTypes) {
  struct Row {
    LoopType type;
    // In the middle of the second loop Restart is at 2 going up and Yoyo at 2 going down, so only
    // the end value tells those two apart. Incremental starts its second loop from 4 and is at 6.
    float atThreeQuarters;  // of two 0.5 s loops of a 0 -> 4 move
    float atEnd;
  };
  const Row rows[] = {
      {LoopType::Restart, 2, 4},
      {LoopType::Yoyo, 2, 0},
      {LoopType::Incremental, 6, 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    GameObject& go = Make();
    // The callback holds this local by reference, so the tween must finish within the iteration.
    // It does: 15 + 30 + 15 frames make the full second of two loops.
    int completions = 0;
    Tween::MoveX(go.transform(), 4, 0.5f).SetEase(Ease::Linear).SetLoops(2, row.type).OnComplete([&] {
      ++completions;
    });
    engine.StepFrames(15);
    EXPECT_NEAR(go.transform().position().x, 2.0f, 1e-4f);
    engine.StepFrames(30);
    // The first loop ended at 0.5 s without a completion, because OnComplete belongs to the whole
    // run of loops.
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(go.transform().position().x, row.atThreeQuarters, 1e-4f);
    engine.StepFrames(15);
    EXPECT_NEAR(go.transform().position().x, row.atEnd, 1e-4f);
    EXPECT_EQ(completions, 1);
  }
}

// The calls lay out this timeline in seconds: a 0 to 1, b 0 to 0.5, d 0.5 to 1, c 1 to 1.5, the
// callback at 0.5 and the end callback at 1.5. Join starts b together with the last appended item,
// and Insert places d without moving where the next Append goes.
TEST_F(Tweens, SequenceLaysOutAppendJoinInsertAndCallbacks) {
  GameObject& a = Make();
  GameObject& b = Make();
  GameObject& c = Make();
  GameObject& d = Make();
  std::vector<std::pair<std::string, int64_t>> events;
  // The returned lambda runs long after mark has returned, so it copies the name; only the event
  // list and the fixture are held by reference, and both last until the test ends.
  auto mark = [&](std::string name) { return [&events, this, name] { events.emplace_back(name, Now()); }; };

  Sequence seq = Sequence::Create()
                     .Append(Tween::MoveX(a.transform(), 1, 1.0f).SetEase(Ease::Linear).OnComplete(mark("a")))
                     .Join(Tween::MoveX(b.transform(), 1, 0.5f).SetEase(Ease::Linear).OnComplete(mark("b")))
                     .Append(Tween::MoveX(c.transform(), 9, 0.5f).SetEase(Ease::Linear).OnComplete(mark("c")))
                     .Insert(0.5f, Tween::MoveX(d.transform(), 1, 0.5f).SetEase(Ease::Linear).OnComplete(mark("d")))
                     .InsertCallback(0.5f, mark("callback"))
                     .AppendCallback(mark("end"))
                     .OnComplete(mark("sequence"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);

  // At 0.25 s a has done a quarter of its second and b half of its half second, while d does not
  // start until 0.5 s.
  engine.StepFrames(15);
  EXPECT_NEAR(a.transform().position().x, 0.25f, 1e-4f);
  EXPECT_NEAR(b.transform().position().x, 0.5f, 1e-4f);  // joined: runs alongside a
  EXPECT_EQ(d.transform().position().x, 0.0f);

  engine.StepFrames(30);  // 0.75 s
  EXPECT_NEAR(d.transform().position().x, 0.5f, 1e-4f);
  c.transform().SetPosition({5, 0, 0});  // c has not started yet: it will start from here
  // c runs from the 5 written above to 9, so halfway through it stands at 7; a start value taken
  // when the sequence was built would give 4.5.
  engine.StepFrames(30);                  // 1.25 s
  EXPECT_NEAR(c.transform().position().x, 7.0f, 1e-4f);
  engine.StepFrames(60);

  // Items that fall on the same instant are expected in the order they were added: b before the
  // callback, a before d, c before the end callback. The sequence's own OnComplete comes last.
  const std::vector<std::pair<std::string, int64_t>> expected = {
      {"b", kSecond / 2},        {"callback", kSecond / 2}, {"a", kSecond},      {"d", kSecond},
      {"c", kSecond * 3 / 2},    {"end", kSecond * 3 / 2},  {"sequence", kSecond * 3 / 2},
  };
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(seq.IsActive());

  // Items passed in one long frame still run in time order, whatever order they were added in.
  std::vector<std::string> order;
  // No handle is kept here: a sequence runs on without one.
  Sequence::Create()
      .InsertCallback(0.3f, [&] { order.push_back("late"); })
      .InsertCallback(0.1f, [&] { order.push_back("early"); });
  engine.StepMicros(400000);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
}

// One loop lasts 6 s, the length of the move, so three loops end at 18 s and the two steps below
// reach 18.5 s. The inserted items lie inside the move and do not lengthen the loop.
TEST_F(Tweens, LoopedSequenceRestartsExactlyAtItsEnd) {
  GameObject& go = Make();
  std::vector<int64_t> starts, ones;
  // `instant` counts completions of the zero-length scale tween at 2 s, which has no span for a
  // frame to land in and must still complete once in each loop.
  int completions = 0, instant = 0;
  Sequence::Create()
      .InsertCallback(0, [&] { starts.push_back(Now()); })
      .Append(Tween::MoveX(go.transform(), 6, 6.0f).SetEase(Ease::Linear))
      .Insert(2, Tween::Scale(go.transform(), 0.5f, 0).OnComplete([&] { ++instant; }))
      .InsertCallback(1, [&] { ones.push_back(Now()); })
      .SetLoops(3)
      .OnComplete([&] { ++completions; });

  // x moves one unit a second, so 0.5 at 6.5 s shows that the second loop began from the first
  // start value of 0. If it had captured its start afresh, x would have stayed at 6.
  engine.StepSeconds(6.5f);
  EXPECT_NEAR(go.transform().position().x, 0.5f, 1e-4f);  // back at the start, half a second in
  engine.StepSeconds(12.0f);

  // The callback at 0 first fires on the first frame (1/60 s), then exactly at each restart.
  EXPECT_EQ(starts, (std::vector<int64_t>{16666, 6 * kSecond, 12 * kSecond}));
  EXPECT_EQ(ones, (std::vector<int64_t>{1 * kSecond, 7 * kSecond, 13 * kSecond}));
  EXPECT_EQ(instant, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(go.transform().position().x, 6.0f);
}

// One pass of the parent is a 0.5 s wait plus the 1 s inner sequence, and the yoyo plays it twice
// in 3 s. On the way back the parent's position is 3 minus the time, so at 2 s it is at 1 s again,
// which is the inner sequence's middle.
TEST_F(Tweens, NestedSequencePlaysForwardAndBackOnAYoyoParent) {
  GameObject& go = Make();
  std::vector<int64_t> passes;
  Sequence inner = Sequence::Create()
                       .Append(Tween::MoveX(go.transform(), 2, 1.0f).SetEase(Ease::Linear))
                       .InsertCallback(0.5f, [&] { passes.push_back(Now()); });
  Sequence::Create().AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Yoyo);

  engine.StepSeconds(1.0f);
  EXPECT_NEAR(go.transform().position().x, 1.0f, 1e-4f);
  engine.StepSeconds(1.0f);
  EXPECT_NEAR(go.transform().position().x, 1.0f, 1e-4f);  // on the way back
  engine.StepSeconds(1.0f);
  // The last half second runs back through the opening interval, by which time the move has
  // already returned to its start.
  EXPECT_EQ(go.transform().position().x, 0.0f);
  // The inner callback lies at 0.5 + 0.5 = 1 s of the parent, so it fires at 1 s going forward and
  // again at 3 - 1 = 2 s going back.
  EXPECT_EQ(passes, (std::vector<int64_t>{kSecond, 2 * kSecond}));
}

TEST_F(Tweens, CatmullRomPathPassesEachWaypointAtConstantSpeed) {
  const std::vector<Vector3> waypoints = {{2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
  GameObject& go = Make();
  Tween::Path(go.transform(), waypoints, 3.0f).SetEase(Ease::Linear);
  // The path starts at the object's own position, which is not in the waypoint list. With that
  // first point the 180 frames give 181 samples and 180 steps.
  std::vector<Vector3> trail{go.transform().position()};
  for (int i = 0; i < 180; ++i) {
    engine.Step();
    trail.push_back(go.transform().position());
  }
  EXPECT_EQ(trail.back(), waypoints.back());
  for (Vector3 w : waypoints) {
    float nearest = 1e9f;
    for (Vector3 p : trail) nearest = std::min(nearest, Vector3::Distance(p, w));
    // The straight legs alone add up to about 8.5 units, so a frame covers roughly 0.05, and the
    // sample nearest to a waypoint should lie within about half a step of it.
    EXPECT_LT(nearest, 0.05f);
  }
  // A curve, not the straight line from the start to the first waypoint (y = x there).
  float bulge = 0;
  for (Vector3 p : trail)
    if (p.x < 2) bulge = std::max(bulge, p.y - p.x);
  EXPECT_GT(bulge, 0.2f);

  // Steps are straight distances between samples, a little shorter than the curve where it bends,
  // so each may differ from the mean by 5 percent. Giving every leg equal time without regard to
  // its length would break this.
  std::vector<float> steps;
  for (size_t i = 1; i < trail.size(); ++i) steps.push_back(Vector3::Distance(trail[i - 1], trail[i]));
  float mean = 0;
  for (float s : steps) mean += s / static_cast<float>(steps.size());
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], mean, mean * 0.05f) << "frame " << i;
}

TEST_F(Tweens, LinearPathReachesEqualLegsAtEqualTimes) {
  GameObject& go = Make();
  Tween::Path(go.transform(), {{2, 2, 0}, {4, 0, 0}, {4, 3, 0}}, 3.0f, PathType::Linear).SetEase(Ease::Linear);
  // Legs of 2.83, 2.83 and 3: the corners come at 0.98 s and 1.96 s of the 3 s.
  const float total = 2 * std::sqrt(8.0f) + 3;
  engine.StepFrames(30);
  // After 0.5 s of 3 the distance covered is total / 6 = 1.443. Dividing by the square root of 2
  // splits it over the diagonal leg, so x and y are both about 1.02.
  ExpectNear(go.transform().position(), Vector3(1, 1, 0) * (total / 6 / std::sqrt(2.0f)));
  engine.StepFrames(90);  // 2 s: a third of the way up the last leg
  // Distance covered at 2 s less the two diagonal legs: 5.771 - 5.657, so y is about 0.11.
  float up = total * 2 / 3 - 2 * std::sqrt(8.0f);
  ExpectNear(go.transform().position(), {4, up, 0});
  engine.StepFrames(60);
  EXPECT_EQ(go.transform().position(), Vector3(4, 3, 0));
}

TEST_F(Tweens, JumpArcsAndLandsOnTheEndPoint) {
  GameObject& go = Make();
  // The height is 2, the jump count 2 and the duration 1 s. Each jump takes half a second and
  // covers 2 units of x, so the first peak is at 0.25 s.
  Tween::Jump(go.transform(), {4, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
  engine.StepFrames(15);
  ExpectNear(go.transform().position(), {1, 2, 0});  // top of the first jump
  engine.StepFrames(15);
  ExpectNear(go.transform().position(), {2, 0, 0});  // between the jumps
  engine.StepFrames(30);
  EXPECT_EQ(go.transform().position(), Vector3(4, 0, 0));
}

// Each blendable tween adds only its own change since the last frame, so two of them and a
// Translate can share one position. Both are over by 0.5 s, and the sum is 1 + 2 + 0.5 = 3.5 in x
// and 1 - 1 = 0 in y.
TEST_F(Tweens, BlendableMovesSum) {
  GameObject& go = Make({1, 1, 0});
  Tween::BlendableMoveBy(go.transform(), {2, 0, 0}, 0.5f);
  Tween::BlendableMoveBy(go.transform(), {0, -1, 0}, 0.3f).SetDelay(0.2f).SetEase(Ease::OutBounce);
  engine.StepFrames(20);
  go.transform().Translate({0.5f, 0, 0});  // the game's own motion survives too
  engine.StepFrames(20);
  ExpectNear(go.transform().position(), {3.5f, 0, 0});
}

// A tween on the object's transform and one on its component must both end with the object,
// without OnComplete, while a tween on another object runs on to its end.
TEST_F(Tweens, DiesQuietlyWithItsTarget) {
  GameObject& go = Make();
  Group& group = go.AddComponent<Group>();
  GameObject& other = Make();
  int completions = 0;
  Tween move = Tween::MoveX(go.transform(), 5, 0.5f).OnComplete([&] { ++completions; });
  Tween fade = Tween::Fade(group, 0, 0.5f).OnComplete([&] { ++completions; });
  Tween kept = Tween::MoveX(other.transform(), 5, 0.5f);

  engine.StepFrames(10);
  Destroy(go);
  engine.Step();
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(kept.IsActive());
  move.Complete();  // a dead tween cannot be completed into its freed target
  engine.StepFrames(30);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(other.transform().position().x, 5.0f);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);

  // A component destroyed at once takes its tween with it before the next frame.
  Tint& tint = other.AddComponent<Tint>();
  Tween tintFade = Tween::Fade(tint, 0, 0.5f).OnComplete([&] { ++completions; });
  engine.Step();
  DestroyImmediate(tint);
  // No step lies between the destruction and this check, unlike the Destroy case above, which is
  // checked after one frame.
  EXPECT_FALSE(tintFade.IsActive());
  engine.StepFrames(40);
  EXPECT_EQ(completions, 0);
}

// When killer ends at 0.25 s its callback kills a tween created after it, completes one created
// before it, kills itself and starts a new one. The frame's pass over the tweens has to survive
// all four.
TEST_F(Tweens, ChangesMadeInsideCallbacksAreSafe) {
  GameObject& go = Make();
  int laterCompleted = 0, spawnedCompleted = 0, selfCompleted = 0;
  int64_t spawnedAt = 0;
  Tween earlier = Tween::MoveY(go.transform(), 3, 1.0f);
  // The handles are declared before they are assigned so the lambda can capture them by reference;
  // by the time it runs they hold their tweens.
  Tween killer;
  Tween later;
  killer = Tween::MoveX(go.transform(), 1, 0.25f).OnComplete([&] {
    // Kill without an argument stops the tween where it is and skips its OnComplete, which is why
    // laterCompleted stays 0.
    later.Kill();
    earlier.Kill(true);  // completes at once, from inside another tween's callback
    killer.Kill();       // already finished: nothing happens
    Tween::To([] { return 0.0f; }, [](float) {}, 1, 0.25f).OnComplete([&] {
      ++spawnedCompleted;
      spawnedAt = Now();
    });
  });
  later = Tween::MoveX(go.transform(), 9, 1.0f).OnComplete([&] { ++laterCompleted; });
  Tween self;
  self = Tween::To([] { return 0.0f; }, [](float) {}, 1, 1.0f)
             .OnUpdate([&] {
               // The tween would last a whole second, but it completes itself from its own update
               // at 0.25 s. OnComplete must run once, and the update must not go on afterwards.
               if (Now() >= kSecond / 4) self.Complete();
             })
             .OnComplete([&] { ++selfCompleted; });

  engine.StepFrames(15);
  EXPECT_FALSE(later.IsActive());
  // Only a quarter of earlier's second had passed, so an exact 3 can come only from Kill(true)
  // writing the end value.
  EXPECT_EQ(go.transform().position().y, 3.0f);
  EXPECT_EQ(selfCompleted, 1);
  EXPECT_FALSE(self.IsActive());
  // Brings the clock to 1.25 s, past the moment when later would have completed had it survived.
  engine.StepFrames(60);
  EXPECT_EQ(laterCompleted, 0);
  EXPECT_EQ(spawnedCompleted, 1);
  EXPECT_EQ(spawnedAt, kSecond / 2);  // joined after the walk; first advanced on the next frame

  // A sequence killed by its own callback fires nothing after it.
  std::vector<int> fired;
  Sequence seq;
  seq = Sequence::Create()
            .AppendCallback([&] { fired.push_back(1); })
            .AppendInterval(0.1f)
            .AppendCallback([&] {
              fired.push_back(2);
              // The callback that pushes 3 is due at this same 0.1 s, so the kill has to stop the
              // rest of the current frame and not just later ones.
              seq.Kill();
            })
            .AppendCallback([&] { fired.push_back(3); })
            .OnComplete([&] { fired.push_back(4); });
  engine.StepFrames(30);
  EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST_F(Tweens, CompleteAndKill) {
  GameObject& go = Make();
  int completions = 0;
  Tween completed = Tween::MoveX(go.transform(), 4, 1.0f).OnComplete([&] { ++completions; });
  Tween killed = Tween::MoveY(go.transform(), 4, 1.0f).OnComplete([&] { ++completions; });
  engine.StepFrames(6);
  // The second Complete finds a finished tween and does nothing, so the callback count stays at 1.
  completed.Complete();
  completed.Complete();
  killed.Kill();
  float yWhenKilled = go.transform().position().y;
  engine.StepFrames(60);
  EXPECT_EQ(go.transform().position().x, 4.0f);
  EXPECT_EQ(go.transform().position().y, yWhenKilled);
  EXPECT_EQ(completions, 1);

  // Completing a sequence that has not run yet: every child lands on its end, the internal
  // callbacks are skipped, OnComplete runs once.
  GameObject& other = Make();
  int internal = 0;
  Sequence seq = Sequence::Create()
                     .Append(Tween::MoveX(other.transform(), 2, 0.5f))
                     .AppendCallback([&] { ++internal; })
                     .Append(Tween::Scale(other.transform(), 3.0f, 0.5f))
                     .OnComplete([&] { ++completions; });
  // The sequence has never been stepped, so its children have not captured any start values when
  // they are sent to their ends.
  seq.Kill(true);
  EXPECT_EQ(other.transform().position().x, 2.0f);
  EXPECT_EQ(other.transform().localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(internal, 0);
  EXPECT_EQ(completions, 2);

  Tween empty;  // handles that never held a tween do nothing
  // The setters of an empty handle still return something to chain on, and the callback given to
  // it is dropped without running.
  empty.SetEase(Ease::InQuad).SetDelay(1).OnComplete([&] { ++completions; }).Kill(true);
  EXPECT_FALSE(empty.IsActive());
  EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, FadeAndColourDriveTheirComponents) {
  GameObject& go = Make();
  Tint& tint = go.AddComponent<Tint>();
  Group& group = go.AddComponent<Group>();
  Tween::Fade(tint, 0, 0.5f).SetEase(Ease::Linear);
  Tween::Fade(group, 0.5f, 0.5f).SetEase(Ease::Linear);
  engine.StepFrames(15);
  // At half of the 0.5 s the tint's alpha has gone from 1 halfway to 0, and the group's from 1
  // halfway to 0.5, which is 0.75.
  EXPECT_NEAR(tint.value.a, 0.5f, 1e-5f);
  EXPECT_EQ(tint.value.r, 0.2f);  // fading leaves the colour alone
  EXPECT_NEAR(group.value, 0.75f, 1e-5f);
  engine.StepFrames(15);
  EXPECT_EQ(tint.value.a, 0.0f);
  EXPECT_EQ(group.value, 0.5f);

  Tween::ColorTo(tint, Color{1, 0, 0, 1}, 0.5f);
  engine.StepFrames(30);
  EXPECT_EQ(tint.value, Color(1, 0, 0, 1));
}

// With the scale at 0.5, 30 frames are 0.5 s on the wall but 0.25 s of scaled time. The rotation,
// set to ignore the scale, is finished by then, while the scaled move needs 60 frames.
TEST_F(Tweens, TimeScalePausingAndKillingByTarget) {
  GameObject& go = Make();
  Time::SetTimeScale(0.5f);
  Tween scaled = Tween::MoveX(go.transform(), 1, 0.5f);
  Tween unscaled = Tween::Rotate(go.transform(), 90, 0.5f).SetUpdate(true);
  Tween paused = Tween::MoveY(go.transform(), 1, 0.5f);
  paused.Pause();
  engine.StepFrames(30);
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_EQ(go.transform().localRotation(), 90.0f);
  EXPECT_EQ(go.transform().position().y, 0.0f);
  engine.StepFrames(30);
  EXPECT_EQ(go.transform().position().x, 1.0f);
  Time::SetTimeScale(1);

  paused.Play();
  Tween scale = Tween::Scale(go.transform(), 2.0f, 1.0f);
  engine.Step();
  EXPECT_TRUE(Tween::IsTweening(go));
  // The count is 2, the resumed move and the new scale tween; the first move and the rotation have
  // finished and no longer count.
  EXPECT_EQ(Tween::KillTweensOf(go), 2);  // transform tweens count as the object's
  EXPECT_FALSE(paused.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(Tween::IsTweening(go.transform()));
}

// An idle window asks the engine when a tween next changes something, and sleeps until then.
TEST_F(Tweens, IdleWakeUpsComeAtTheEndOfDelaysAndIntervalsAndNeverInsideASpan) {
  GameObject& go = Make();
  GameObject& other = Make();
  // One loop is a move to 0.5 s, a wait to 1.5 s with a callback at 1.2 s, and a move to 2 s. The
  // second loop repeats this from 2 s, with its callback at 3.2 s and its wait ending at 3.5 s.
  Sequence::Create()
      .Append(Tween::MoveX(go.transform(), 1, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(1.0f)
      .InsertCallback(1.2f, [] {})
      .Append(Tween::MoveX(go.transform(), 2, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2);
  Tween::MoveY(other.transform(), 1, 0.2f).SetDelay(3.5f);
  struct Case {
    float at;      // seconds
    float wakeAt;  // seconds; 0: at once
  };
  // At 0.75 s the next event is the callback at 1.2 s; at 1.3 s that has passed and the end of the
  // wait at 1.5 s is next. At 3.3 s the looped wait and the delay of the other object's tween both
  // end at 3.5 s.
  for (const Case& c : {Case{0.25f, 0}, Case{0.75f, 1.2f}, Case{1.3f, 1.5f}, Case{1.75f, 0}, Case{2.2f, 0},
                        Case{3.3f, 3.5f}, Case{3.6f, 0}, Case{4.1f, -1}}) {
    // Steps by the difference to the engine's own clock, so rounding in one case does not carry
    // over into the next.
    engine.StepSeconds(c.at - MicrosToSeconds(engine.time().unscaledMicros));
    const int64_t now = engine.time().unscaledMicros;
    const int64_t wake = engine.NextWakeMicros();
    if (c.wakeAt == 0)
      EXPECT_EQ(wake, now) << "at " << c.at << " s something moves";
    else if (c.wakeAt < 0)
      EXPECT_EQ(wake, INT64_MAX) << "at " << c.at << " s everything is over";
    else
      EXPECT_NEAR(static_cast<double>(wake), c.wakeAt * 1e6, 1.0) << "at " << c.at << " s";
  }

  // One step of the whole sleep lands on the end of the interval, where the move begins.
  Sequence::Create().AppendInterval(1.0f).Append(Tween::MoveX(go.transform(), 5, 0.5f));
  // One ordinary frame first, so the sequence is under way before the engine is asked how long it
  // may sleep.
  engine.Step();
  engine.StepMicros(engine.NextWakeMicros() - engine.time().unscaledMicros);
  EXPECT_EQ(engine.NextWakeMicros(), engine.time().unscaledMicros);
  engine.StepSeconds(1.0f);
  Tween::MoveX(go.transform(), 0, 1.0f).Pause();
  EXPECT_EQ(engine.NextWakeMicros(), INT64_MAX) << "a paused tween never wakes it";

  // On a slower clock a scaled interval lasts longer in wall time.
  Time::SetTimeScale(0.5f);
  Sequence::Create().AppendInterval(1.0f).AppendCallback([] {});
  engine.Step();
  // The first frame used 8333 microseconds of scaled time, so 991667 remain. At half speed those
  // take twice as long on the wall: about 1983334.
  EXPECT_NEAR(static_cast<double>(engine.NextWakeMicros() - engine.time().unscaledMicros), 2e6 - 2 * 8333, 2.0);
}

}  // namespace
