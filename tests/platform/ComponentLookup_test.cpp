// GetComponent remembers its answers per object; these cases change an object's components
// between lookups and check that every answer is still the first live component of the type.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/time/Engine.h"

using namespace Quorrel::Platform;

namespace {

class Shape : public Component {};
class Circle : public Shape {};
class Square : public Shape {};

// An interface a component implements next to Component, so the answer is a cross-cast whose
// pointer differs from the component's own.
struct Listener {
  virtual ~Listener() = default;
  virtual std::string Heard() const = 0;
};
class Ear : public Component, public Listener {
 public:
  explicit Ear(std::string name = "ear") : name_(std::move(name)) {}
  std::string Heard() const override { return name_; }

 private:
  std::string name_;
};

// One distinct type each, to ask more questions than an object remembers.
template <int N> class Tag : public Component {};

class ComponentLookup : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(ComponentLookup, AComponentAddedAfterAMissIsFound) {
  auto& go = GameObject::Create("a");
  EXPECT_EQ(go.GetComponent<Circle>(), nullptr);
  EXPECT_EQ(go.GetComponent<Shape>(), nullptr);
  auto& circle = go.AddComponent<Circle>();
  EXPECT_EQ(go.GetComponent<Circle>(), &circle);
  EXPECT_EQ(go.GetComponent<Shape>(), &circle);
  EXPECT_EQ(go.GetComponent<Square>(), nullptr);
}

TEST_F(ComponentLookup, TheFirstMatchWinsAndADestroyedOneGivesWayToTheNext) {
  auto& go = GameObject::Create("a");
  auto& square = go.AddComponent<Square>();
  auto& circle = go.AddComponent<Circle>();
  EXPECT_EQ(go.GetComponent<Shape>(), &square);
  EXPECT_EQ(go.GetComponent<Circle>(), &circle);

  // A requested destroy hides the component at once, before its memory goes at the frame's end.
  Destroy(square);
  EXPECT_EQ(go.GetComponent<Shape>(), &circle);
  EXPECT_EQ(go.GetComponent<Square>(), nullptr);
  engine.Step();
  EXPECT_EQ(go.GetComponent<Shape>(), &circle);

  DestroyImmediate(circle);
  EXPECT_EQ(go.GetComponent<Shape>(), nullptr);
  EXPECT_EQ(go.GetComponent<Circle>(), nullptr);
  engine.Step();
  EXPECT_EQ(go.GetComponent<Circle>(), nullptr);

  // After the sweep has freed both, a newcomer takes the freed place in the list.
  auto& again = go.AddComponent<Square>();
  EXPECT_EQ(go.GetComponent<Shape>(), &again);
  EXPECT_EQ(go.GetComponent<Circle>(), nullptr);
}

TEST_F(ComponentLookup, AnInterfaceLookupReturnsTheInterfacePointer) {
  auto& go = GameObject::Create("a");
  go.AddComponent<Circle>();
  auto& first = go.AddComponent<Ear>("first");
  go.AddComponent<Ear>("second");
  for (int ask = 0; ask < 2; ++ask) {
    Listener* listener = go.GetComponent<Listener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener, static_cast<Listener*>(&first));
    EXPECT_EQ(listener->Heard(), "first");
  }
  Destroy(first);
  ASSERT_NE(go.GetComponent<Listener>(), nullptr);
  EXPECT_EQ(go.GetComponent<Listener>()->Heard(), "second");
}

TEST_F(ComponentLookup, ManyTypesAskedInTurnAllAnswerRight) {
  auto& go = GameObject::Create("a");
  auto& t0 = go.AddComponent<Tag<0>>();
  auto& t1 = go.AddComponent<Tag<1>>();
  auto& t2 = go.AddComponent<Tag<2>>();
  auto& t3 = go.AddComponent<Tag<3>>();
  auto& t4 = go.AddComponent<Tag<4>>();
  auto& t5 = go.AddComponent<Tag<5>>();
  auto& t6 = go.AddComponent<Tag<6>>();
  // Nine questions in turn, more than an object remembers at once.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(go.GetComponent<Tag<0>>(), &t0);
    EXPECT_EQ(go.GetComponent<Tag<1>>(), &t1);
    EXPECT_EQ(go.GetComponent<Tag<2>>(), &t2);
    EXPECT_EQ(go.GetComponent<Tag<3>>(), &t3);
    EXPECT_EQ(go.GetComponent<Tag<4>>(), &t4);
    EXPECT_EQ(go.GetComponent<Tag<5>>(), &t5);
    EXPECT_EQ(go.GetComponent<Tag<6>>(), &t6);
    EXPECT_EQ(go.GetComponent<Tag<7>>(), nullptr);
    EXPECT_EQ(go.GetComponent<Transform>(), &go.transform());
  }
  Destroy(t2);
  engine.Step();
  EXPECT_EQ(go.GetComponent<Tag<2>>(), nullptr);
  EXPECT_EQ(go.GetComponent<Tag<3>>(), &t3);
  EXPECT_EQ(go.GetComponent<Tag<6>>(), &t6);
}

TEST_F(ComponentLookup, ChildrenAndParentsAreAskedThroughTheSameLookups) {
  auto& parent = GameObject::Create("parent");
  auto& child = GameObject::Create("child", &parent.transform());
  EXPECT_EQ(parent.GetComponentInChildren<Circle>(), nullptr);
  auto& circle = child.AddComponent<Circle>();
  EXPECT_EQ(parent.GetComponentInChildren<Circle>(), &circle);
  EXPECT_EQ(parent.GetComponentInChildren<Shape>(), &circle);
  auto& square = parent.AddComponent<Square>();
  EXPECT_EQ(child.GetComponentInParent<Square>(), &square);
  EXPECT_EQ(parent.GetComponentInChildren<Shape>(), &square);
}

}  // namespace
