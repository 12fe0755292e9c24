#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Engine.h"

using namespace Quorrel::Platform;

namespace {

constexpr float kEps = 1e-4f;

CircleCollider2D& Circle(const std::string& name, Vector2 at, float radius = 0.5f, const char* layer = "Bubble") {
  auto& go = GameObject::Create(name);
  go.transform().SetPosition({at.x, at.y, 0});
  go.SetLayer(layer);
  auto& c = go.AddComponent<CircleCollider2D>();
  c.SetRadius(radius);
  return c;
}

BoxCollider2D& Box(const std::string& name, Vector2 at, Vector2 size, float rotation = 0, const char* layer = "Wall") {
  auto& go = GameObject::Create(name);
  go.transform().SetPosition({at.x, at.y, 0});
  go.transform().SetRotation(rotation);
  go.SetLayer(layer);
  auto& b = go.AddComponent<BoxCollider2D>();
  b.SetSize(size);
  return b;
}

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.collider->name());
  return out;
}

std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
  std::vector<std::string> out;
  for (auto* c : found) out.push_back(c->name());
  return out;
}

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
};

// ---- rays and casts ----

TEST_F(PhysicsTest, RaycastFindsNearestAndAllInDistanceOrder) {
  Circle("far", {0, 8});
  Circle("near", {0, 3});
  Circle("aside", {3, 5});
  Box("wall", {0, 12}, {4, 1});

  // The direction is normalized for the caller.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 7});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "near");
  EXPECT_NEAR(hit.distance, 2.5f, kEps);
  ExpectNear(hit.point, {0, 2.5f}, "point");
  ExpectNear(hit.normal, {0, -1}, "normal");
  ExpectNear(hit.centroid, hit.point, "centroid");

  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {0, 1})), (std::vector<std::string>{"near", "far", "wall"}));
  auto limited = Physics2D::RaycastAll({0, 0}, {0, 1}, 10.0f);
  ASSERT_EQ(limited.size(), 2u);
  EXPECT_NEAR(limited[1].fraction, 7.5f / 10.0f, kEps);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {0, 1}, Physics2D::kInfinity, Layers::Mask({"Wall"}))),
            (std::vector<std::string>{"wall"}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, -1}));
}

TEST_F(PhysicsTest, RayStartingInsideReportsItsOrigin) {
  Circle("c", {0, 0}, 1.0f);
  RaycastHit2D hit = Physics2D::Raycast({0.2f, 0.1f}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.distance, 0.0f);
  ExpectNear(hit.point, {0.2f, 0.1f}, "point");
  ExpectNear(hit.normal, {-1, 0}, "normal");
}

struct CastCase {
  const char* name;
  Vector2 origin;
  Vector2 direction;
  bool hits;
  float distance;
  Vector2 normal;
  Vector2 point;
};

// A circle of radius 0.5 swept against a 2×2 box centred at (0, 5): the grown box has rounded
// corners of radius 0.5 around (±1, 4) and (±1, 6).
TEST_F(PhysicsTest, CircleCastAgainstBoxIsExactOnFacesAndCorners) {
  Box("box", {0, 5}, {2, 2});
  const float s = std::sqrt(0.5f);
  const CastCase cases[] = {
      {"face", {0.5f, 0}, {0, 1}, true, 3.5f, {0, -1}, {0.5f, 4}},
      {"corner", {1.3f, 0}, {0, 1}, true, 3.6f, {0.6f, -0.8f}, {1, 4}},
      {"beyond the rounded corner", {1.52f, 0}, {0, 1}, false, 0, {}, {}},
      // Crosses the grown box's corner square but passes the rounded corner: a plain grown-box
      // test would report a hit here.
      {"clips corner square", {-5, 12.85f}, {s, -s}, false, 0, {}, {}},
      {"side face", {-4, 5.2f}, {1, 0}, true, 2.5f, {-1, 0}, {-1, 5.2f}},
  };
  for (const auto& c : cases) {
    RaycastHit2D hit = Physics2D::CircleCast(c.origin, 0.5f, c.direction);
    ASSERT_EQ(static_cast<bool>(hit), c.hits) << c.name;
    if (!c.hits) continue;
    EXPECT_NEAR(hit.distance, c.distance, kEps) << c.name;
    ExpectNear(hit.normal, c.normal, c.name);
    ExpectNear(hit.point, c.point, c.name);
    ExpectNear(hit.centroid, c.origin + c.direction.Normalized() * c.distance, c.name);
  }
}

TEST_F(PhysicsTest, CircleCastAgainstCircleAndRotatedBox) {
  Circle("bubble", {0.6f, 5}, 0.5f);
  RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.45f, {0, 2});
  ASSERT_TRUE(hit);
  float dy = std::sqrt(0.95f * 0.95f - 0.36f);
  EXPECT_NEAR(hit.distance, 5 - dy, kEps);
  ExpectNear(hit.normal, Vector2{-0.6f, -dy} / 0.95f, "normal");
  ExpectNear(hit.point, Vector2{0.6f, 5} + hit.normal * 0.5f, "point");

  // A 2×2 box turned 45°: a diamond whose lower right edge is y = x - √2.
  Box("diamond", {10, 0}, {2, 2}, 45);
  RaycastHit2D ray = Physics2D::Raycast({10.2f, -5}, {0, 1});
  ASSERT_TRUE(ray);
  EXPECT_NEAR(ray.distance, 5 + 0.2f - std::sqrt(2.0f), kEps);
  ExpectNear(ray.normal, Vector2{1, -1}.Normalized(), "diamond normal");
  // Parallel to that edge just outside it: crosses the diamond's bounds but not the diamond.
  EXPECT_FALSE(Physics2D::Raycast({7, -4.6f}, {1, 1}, 8.0f));
  EXPECT_TRUE(Physics2D::Raycast({7, -4.3f}, {1, 1}, 8.0f));
}

TEST_F(PhysicsTest, CastStartingInsideComesFirstAtDistanceZero) {
  Circle("ahead", {0, 4});
  auto& under = Circle("under", {0.3f, 0});
  Box("wall", {0, 0.2f}, {4, 0.2f});
  auto hits = Physics2D::CircleCastAll({0, 0}, 0.45f, {0, 1});
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"under", "wall", "ahead"}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(hits[i].distance, 0.0f);
    ExpectNear(hits[i].centroid, {0, 0}, "centroid at the origin");
  }
  ExpectNear(hits[0].normal, {-1, 0}, "pushes the caster out of the circle");
  ExpectNear(hits[0].point, under.transform().position() + Vector3{-0.5f, 0, 0}, "on the circle");
  ExpectNear(hits[1].normal, {0, -1}, "the caster is below the wall");
  ExpectNear(hits[1].point, {0, 0.1f}, "on the wall's face");
}

TEST_F(PhysicsTest, EqualDistancesFollowCreationOrder) {
  Circle("first", {-1, 5});
  Circle("second", {1, 5});
  Circle("third", {0, 5});
  // Made later but nearer: distance beats creation order.
  Circle("nearest", {0, 2});
  auto hits = Physics2D::CircleCastAll({0, 0}, 1.0f, {0, 1}, 20.0f, Layers::All);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"nearest", "third", "first", "second"}));
  EXPECT_FLOAT_EQ(hits[2].distance, hits[3].distance);
}

TEST_F(PhysicsTest, ZeroDirectionFindsOnlyOverlaps) {
  Circle("here", {0, 0});
  Circle("there", {0, 3});
  EXPECT_EQ(Names(Physics2D::CircleCastAll({0, 0.2f}, 0.3f, {0, 0})), (std::vector<std::string>{"here"}));
}

// ---- overlaps and world membership ----

TEST_F(PhysicsTest, OverlapQueriesRespectOrderLayersAndEdges) {
  Circle("a", {0, 0}, 1.0f);
  Box("b", {0.5f, 0}, {1, 1}, 0, "Bubble");
  Circle("c", {3, 0}, 1.0f, "Wall");
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0})->name(), "a");
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0})), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0})->name(), "a") << "edges count for points";
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}, Layers::Mask({"Wall"})), nullptr);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({2, 0}, 0.5f)), (std::vector<std::string>{"c"}));
  // Touching circles do not overlap: packed bubbles are not each other's contacts.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-2, 0}, 1.0f)), std::vector<std::string>{});
  EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.6f)->name(), "a");
}

TEST_F(PhysicsTest, CollidersLeaveQueriesAtOnceAndSeeMovesWithoutAStep) {
  auto& a = Circle("a", {0, 3});
  auto& b = Circle("b", {0, 6});
  auto first = [] {
    RaycastHit2D h = Physics2D::Raycast({0, 0}, {0, 1});
    return h ? h.collider->name() : std::string("none");
  };
  EXPECT_EQ(first(), "a");

  a.gameObject().SetActive(false);
  EXPECT_EQ(first(), "b");
  a.gameObject().SetActive(true);
  EXPECT_EQ(first(), "a");
  a.SetEnabled(false);
  EXPECT_EQ(first(), "b");
  a.SetEnabled(true);

  // Moves, parent moves, scale and shape changes show up in the very next query.
  a.transform().SetPosition({5, 3, 0});
  EXPECT_EQ(first(), "b");
  auto& parent = GameObject::Create("parent");
  b.transform().SetParent(&parent.transform());
  parent.transform().SetPosition({0, -2, 0});
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}).distance, 3.5f, kEps);
  parent.transform().SetLocalScale({2, 1, 1});
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}).distance, 3.0f, kEps);
  b.SetRadius(0.25f);
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}).distance, 3.5f, kEps);
  b.SetOffset({0, 1});
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}).distance, 4.5f, kEps);

  // A Destroy still pending at the end of the frame already removes it; after the sweep it's gone.
  Destroy(b.gameObject());
  EXPECT_EQ(first(), "none");
  engine.Step();
  EXPECT_EQ(engine.physics().colliderCount(), 1u);
}

TEST_F(PhysicsTest, QueryBatchChecksTransformsOnceButSeesCollidersLeave) {
  auto& a = Circle("a", {0, 3});
  Circle("b", {0, 6});
  {
    Physics2D::QueryBatch batch;
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}).collider, &a);
    a.transform().SetPosition({5, 3, 0});  // breaks the batch's promise: not seen yet
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}).collider, &a);
    a.gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}).collider->name(), "b");
    a.gameObject().SetActive(true);
  }
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}).collider->name(), "b");
}

// Many colliders leaving between two queries (a shot's wave and fall sending bubbles back to their
// pools), some coming back and one destroyed meanwhile: each query still sees exactly the world.
TEST_F(PhysicsTest, CollidersLeavingInBulkKeepQueriesExactAndInCreationOrder) {
  std::vector<CircleCollider2D*> row;
  for (int i = 0; i < 12; ++i) row.push_back(&Circle("c" + std::to_string(i), {static_cast<float>(i), 0}, 0.4f));
  auto all = [] { return Names(Physics2D::OverlapCircleAll({5.5f, 0}, 7)); };
  ASSERT_EQ(all().size(), 12u);

  for (int i : {1, 2, 3, 5, 7, 8, 10, 11}) row[static_cast<size_t>(i)]->gameObject().SetActive(false);
  row[2]->gameObject().SetActive(true);  // back before any query
  row[10]->gameObject().SetActive(true);
  row[10]->SetEnabled(false);  // out again, by the other switch
  row[11]->SetEnabled(false);
  row[11]->gameObject().SetActive(true);    // still out: switched off itself
  DestroyImmediate(&row[7]->gameObject());  // gone for good while it was out
  Circle("late", {4, 0}, 0.4f);             // joins while the others' leaving is pending
  EXPECT_EQ(engine.physics().colliderCount(), 6u);
  EXPECT_EQ(all(), (std::vector<std::string>{"c0", "c2", "c4", "c6", "c9", "late"}));
  EXPECT_EQ(Names(Physics2D::RaycastAll({-1, 0}, {1, 0})),
            (std::vector<std::string>{"c0", "c2", "c4", "late", "c6", "c9"}));

  row[5]->gameObject().SetActive(true);
  EXPECT_EQ(all(), (std::vector<std::string>{"c0", "c2", "c4", "c5", "c6", "c9", "late"}));
  engine.Step();
  EXPECT_EQ(engine.physics().colliderCount(), 7u);
}

// ---- contacts ----

struct Log {
  std::vector<std::string> lines;
};

class Recorder : public Component {
 public:
  explicit Recorder(Log& log) : log_(log) {}
  std::function<void(Collider2D&)> onEnter;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override {
    log_.lines.push_back(name() + " enter " + other.name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay2D(Collider2D& other) override { log_.lines.push_back(name() + " stay " + other.name()); }

 private:
  Log& log_;
};

class ContactTest : public PhysicsTest {
 protected:
  CircleCollider2D& Make(const std::string& name, Vector2 at, bool body) {
    auto& c = Circle(name, at);
    c.gameObject().AddComponent<Recorder>(log);
    if (body) c.gameObject().AddComponent<Rigidbody2D>();
    return c;
  }
  // Frames up to the next fixed step (0.02 s of game time).
  void StepFixed() {
    int64_t target = engine.time().fixedMicros + kFixedStepMicros;
    while (engine.time().fixedMicros < target) engine.Step();
  }
  Log log;
};

TEST_F(ContactTest, EnterThenStayForBothObjectsInCreationOrder) {
  auto& shot = Make("shot", {0, 0}, true);
  Make("b1", {0.6f, 0}, false);
  Make("b2", {-0.6f, 0}, false);
  Make("apart", {5, 0}, false);
  Make("loner", {5, 0.2f}, false);  // overlaps "apart", but neither has a body

  StepFixed();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"shot enter b1", "b1 enter shot", "shot enter b2", "b2 enter shot"}));
  log.lines.clear();
  StepFixed();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"shot stay b1", "b1 stay shot", "shot stay b2", "b2 stay shot"}));

  // Parted pairs are forgotten; meeting again is a new Enter.
  shot.transform().SetPosition({0, 3, 0});
  StepFixed();
  log.lines.clear();
  shot.transform().SetPosition({0.1f, 0, 0});
  StepFixed();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"shot enter b1", "b1 enter shot", "shot enter b2", "b2 enter shot"}));
}

TEST_F(ContactTest, TwoBodiesMeetOnceAndDisabledCollidersAreSilent) {
  auto& a = Make("a", {0, 0}, true);
  Make("b", {0.5f, 0}, true);
  StepFixed();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a enter b", "b enter a"}));
  log.lines.clear();
  a.SetEnabled(false);
  StepFixed();
  EXPECT_TRUE(log.lines.empty());
  a.SetEnabled(true);
  StepFixed();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a enter b", "b enter a"}));

  // Out and back between two steps still ends the contact: the next step is a new Enter.
  log.lines.clear();
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  StepFixed();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a enter b", "b enter a"}));
}

TEST_F(ContactTest, DestroyingAndDeactivatingInsideCallbacksIsSafe) {
  auto& shot = Make("shot", {0, 0}, true);
  auto& b1 = Make("b1", {0.6f, 0}, false);
  auto& b2 = Make("b2", {-0.6f, 0}, false);
  auto& b3 = Make("b3", {0, 0.6f}, false);
  Ref<GameObject> b2Object(&b2.gameObject());
  Ref<GameObject> b3Object(&b3.gameObject());
  // The first contact destroys b2 at once and switches b3 off: neither hears anything after.
  b1.GetComponent<Recorder>()->onEnter = [&](Collider2D&) {
    DestroyImmediate(b2Object.Get());
    b3Object->SetActive(false);
  };
  StepFixed();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"shot enter b1", "b1 enter shot"}));
  log.lines.clear();

  // b3 coming back is a new Enter; the shot destroying itself then silences the rest of the step.
  b3Object->SetActive(true);
  shot.GetComponent<Recorder>()->onEnter = [&](Collider2D&) { Destroy(shot.gameObject()); };
  StepFixed();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"shot stay b1", "b1 stay shot", "shot enter b3"}));
  engine.Step();
  EXPECT_EQ(engine.physics().colliderCount(), 2u);
}

}  // namespace
