// Object model: lifecycle order, activation, deferred destroy, Refs, templates and scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/time/Engine.h"

using namespace Quorrel::Platform;

namespace {

// Shared log of the tests below: each component appends its tag and the callback's name, so one
// vector shows the order across different objects. It lives at namespace scope because components
// have no link to the fixture, and it therefore outlives every single test.
std::vector<std::string> calls;

// Logs six lifecycle callbacks but not LateUpdate. The tag tells several recorders apart in the
// shared log.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "R") : tag_(std::move(tag)) {}
  // Counted per instance, so it survives calls.clear() in the middle of a test.
  int updates = 0;

 protected:
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void Update() override {
    ++updates;
    calls.push_back(tag_ + ".Update");
  }
  void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

class ObjectModel : public ::testing::Test {
 protected:
  // Without this, entries left by an earlier test would break the comparisons of the whole vector.
  void SetUp() override { calls.clear(); }
  Engine engine;
};

TEST_F(ObjectModel, LifecycleRunsInOrderAcrossFrames) {
  auto& go = GameObject::Create("a");
  go.AddComponent<Recorder>();
  // No frame has run yet: on an active object Awake and OnEnable come from AddComponent itself,
  // while Start and Update wait for Step().
  EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
  engine.Step();
  engine.Step();
  Destroy(go);
  EXPECT_TRUE(go.IsAlive()) << "Destroy waits for the end of the frame";
  engine.Step();
  // An object marked for destruction is skipped for the rest of the frame, then torn down.
  EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.Update",
                                             "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(ObjectModel, InactiveObjectsGetNothingUntilActivated) {
  auto& parent = GameObject::Create("parent");
  auto& child = GameObject::Create("child", &parent.transform());
  // Switched off before the component is attached, so that even Awake is held back. The child's
  // own flag stays on; its parent alone makes it inactive.
  parent.SetActive(false);
  auto& rec = child.AddComponent<Recorder>();
  engine.StepFrames(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  engine.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update"}));

  calls.clear();
  // No Step() between the two switches, so OnDisable and OnEnable must run inside SetActive
  // itself.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"R.OnDisable", "R.OnEnable"})) << "Awake and Start run once";
  // Disables the component while its object stays active. The count stays at 1, from the one frame
  // stepped since activation.
  rec.SetEnabled(false);
  engine.Step();
  EXPECT_EQ(rec.updates, 1);
}

TEST_F(ObjectModel, ChildKeepsItsOwnInactiveFlag) {
  auto& parent = GameObject::Create("parent");
  auto& child = GameObject::Create("child", &parent.transform());
  // The recorder is attached to an inactive object and gets no Awake, so toggling the parent has
  // nothing to report, not even an OnDisable.
  child.SetActive(false);
  child.AddComponent<Recorder>();
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(ObjectModel, RefReadsNullOnceDestroyTakesEffect) {
  auto& go = GameObject::Create("a");
  auto& rec = go.AddComponent<Recorder>();
  Ref<GameObject> goRef = &go;
  Ref<Recorder> recRef = &rec;
  // A Ref to a derived component converts to a Ref to its base and must go null together with it.
  Ref<Component> baseRef = recRef;
  Destroy(go);
  EXPECT_TRUE(goRef);
  engine.Step();
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(baseRef.Get(), nullptr);

  auto& other = GameObject::Create("b");
  Ref<GameObject> otherRef = &other;
  DestroyImmediate(other);
  EXPECT_FALSE(otherRef) << "DestroyImmediate takes effect at once";
}

TEST_F(ObjectModel, DestroyingAParentTakesItsChildren) {
  auto& parent = GameObject::Create("p");
  auto& child = GameObject::Create("c", &parent.transform());
  child.AddComponent<Recorder>("C");
  Ref<GameObject> childRef = &child;
  Destroy(parent);
  engine.Step();
  EXPECT_FALSE(childRef);
  // The child's teardown is the last thing logged, and the empty object list below shows that
  // parent and child have both left the scene.
  EXPECT_EQ(calls.back(), "C.OnDestroy");
  EXPECT_TRUE(engine.scenes().activeScene().objects().empty());
}

// Creating and destroying objects while the scene walks its objects.
class Spawner : public Component {
 public:
  int spawned = 0;
  // Held as a Ref, so once the victim is torn down the test in Update reads false and Destroy is
  // not called on it again.
  Ref<GameObject> victim;

 protected:
  void Update() override {
    if (spawned < 3) {
      GameObject::Create("spawn").AddComponent<Recorder>("S");
      ++spawned;
    }
    if (victim) Destroy(victim.Get());
  }
};

TEST_F(ObjectModel, ObjectsMadeDuringUpdateJoinNextFrame) {
  auto& go = GameObject::Create("spawner");
  auto& spawner = go.AddComponent<Spawner>();
  auto& victim = GameObject::Create("victim");  // walked after the spawner, which destroys it
  victim.AddComponent<Recorder>("V");
  spawner.victim = &victim;
  Ref<GameObject> victimRef = &victim;
  // Drops the Awake and OnEnable entries that V logged when it was attached.
  calls.clear();
  engine.Step();
  auto count = [](const std::string& what) { return std::count(calls.begin(), calls.end(), what); };
  EXPECT_EQ(count("V.Update"), 0) << "a destroyed object is skipped for the rest of the frame";
  EXPECT_EQ(count("V.OnDestroy"), 1);
  EXPECT_FALSE(victimRef);
  EXPECT_EQ(count("S.Awake"), 1);
  EXPECT_EQ(count("S.Update"), 0) << "made during Update: its first Update is next frame";
  // The second frame starts and updates the first spawn, while the spawner makes another that gets
  // just its Awake. Hence two Awakes but one Start and one Update.
  engine.Step();
  EXPECT_EQ(count("S.Start"), 1);
  EXPECT_EQ(count("S.Update"), 1);
  EXPECT_EQ(count("S.Awake"), 2);
}

TEST_F(ObjectModel, TransformComposesWorldMatrices) {
  auto& parent = GameObject::Create("p");
  auto& child = GameObject::Create("c", &parent.transform());
  // Scale applies first, then rotation, then translation: the child's local (1, 0, 0) doubles to
  // (2, 0, 0), turns 90 degrees to (0, 2, 0) and moves by 10 to (10, 2, 0).
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalRotation(90);
  parent.transform().SetLocalScale({2, 2, 1});
  child.transform().SetLocalPosition({1, 0, 0});
  Vector3 p = child.transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);

  child.transform().SetParent(nullptr);  // keeps its world pose
  p = child.transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  // With no parent left, the inherited scale of 2 has to move into the child's own local scale.
  EXPECT_NEAR(child.transform().localScale().x, 2, 1e-5);

  // Passing true keeps the world pose, so the parent's transform is undone on (10, 2, 0) and the
  // local position is (1, 0, 0) again.
  child.transform().SetParent(&parent.transform(), true);
  EXPECT_NEAR(child.transform().localPosition().x, 1, 1e-5);
  EXPECT_NEAR(child.transform().localPosition().y, 0, 1e-5);
  EXPECT_EQ(parent.transform().Find("c"), &child.transform());
}

TEST_F(ObjectModel, TemplateBuildsWholeTreeBeforeAwake) {
  // Starts at -1 so that an Awake that did not run differs from one that ran and saw 0 children.
  int childrenSeenInAwake = -1;
  struct Probe : Component {
    int* seen;
    explicit Probe(int* s) : seen(s) {}
    void Awake() override { *seen = transform().childCount(); }
  };
  Templates::Register("Popups/Test", [&](GameObject& root) {
    // Attached before the children on purpose: if Awake ran inside AddComponent here, as it does
    // on a plain active object, it would count 0 instead of 2.
    root.AddComponent<Probe>(&childrenSeenInAwake);
    GameObject::Create("a", &root.transform());
    GameObject::Create("b", &root.transform());
  });
  GameObject* made = Instantiate("Popups/Test");
  ASSERT_NE(made, nullptr);
  // The instance is named after the part of the template's path behind the slash.
  EXPECT_EQ(made->name(), "Test");
  EXPECT_EQ(childrenSeenInAwake, 2);
  EXPECT_EQ(Instantiate("Popups/Missing"), nullptr);
}

TEST_F(ObjectModel, LoadSceneKeepsOnlyDontDestroyOnLoadObjects) {
  engine.scenes().Register("Map", [](Scene&) { GameObject::Create("mapRoot").AddComponent<Recorder>("M"); });
  engine.scenes().Register("Game", [](Scene&) { GameObject::Create("gameRoot"); });
  // Switches scene within the call, so the keeper made next belongs to Map and would go with it if
  // it were not marked.
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Map"));
  auto& keeper = GameObject::Create("keeper");
  DontDestroyOnLoad(keeper);
  Ref<GameObject> keeperRef = &keeper;
  Ref<GameObject> mapRoot = GameObject::Find("mapRoot");
  ASSERT_TRUE(mapRoot);

  EXPECT_TRUE(engine.scenes().LoadScene("Game"));
  EXPECT_TRUE(mapRoot) << "the load waits for the end of the frame";
  engine.Step();
  EXPECT_FALSE(mapRoot);
  EXPECT_TRUE(keeperRef);
  EXPECT_NE(GameObject::Find("gameRoot"), nullptr);
  EXPECT_EQ(engine.scenes().activeScene().name(), "Game");
  EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
}

// Calls the hook once per Update with its tag, so a test can act on other objects mid-walk.
class Acting : public Component {
 public:
  // The hook is optional. It runs after the Update entry is logged, so whatever it causes appears
  // behind that entry.
  explicit Acting(std::string tag, std::function<void()> act = nullptr) : tag_(std::move(tag)), act_(std::move(act)) {}

 protected:
  void Update() override {
    calls.push_back(tag_ + ".Update");
    if (act_) act_();
  }
  void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }

 private:
  std::string tag_;
  std::function<void()> act_;
};

// Has no Update of its own, so the log must show it in the late phase alone.
class LateOnly : public Component {
 protected:
  void LateUpdate() override { calls.push_back("L.LateUpdate"); }
};

TEST_F(ObjectModel, ActiveInHierarchyFollowsAncestorsAndReparenting) {
  auto& top = GameObject::Create("top");
  auto& mid = GameObject::Create("mid", &top.transform());
  auto& leaf = GameObject::Create("leaf", &mid.transform());
  auto& elsewhere = GameObject::Create("elsewhere");
  leaf.AddComponent<Recorder>();
  calls.clear();

  // Changes the derived state of everything below but not the descendants' own flags, which is why
  // leaf.activeSelf() stays true.
  top.SetActive(false);
  EXPECT_FALSE(mid.activeInHierarchy());
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_TRUE(leaf.activeSelf());
  // Moving out from under the inactive ancestor wakes it; moving back puts it to sleep.
  leaf.transform().SetParent(&elsewhere.transform());
  EXPECT_TRUE(leaf.activeInHierarchy());
  leaf.transform().SetParent(&mid.transform());
  EXPECT_FALSE(leaf.activeInHierarchy());
  // One entry for each change: top switched off, leaf moved out, leaf moved back. Awake is not
  // repeated on waking.
  EXPECT_EQ(calls, (std::vector<std::string>{"R.OnDisable", "R.OnEnable", "R.OnDisable"}));

  // A child made under an inactive parent starts inactive, and stays so after the parent wakes
  // when it was switched off itself.
  auto& late = GameObject::Create("late", &mid.transform());
  EXPECT_FALSE(late.activeInHierarchy());
  late.SetActive(false);
  top.SetActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());
  EXPECT_FALSE(late.activeInHierarchy());
  // Neither leaf nor late sits under this object now, so switching it off must not affect them.
  elsewhere.SetActive(false);
  late.transform().SetParent(&top.transform());
  late.SetActive(true);
  EXPECT_TRUE(late.activeInHierarchy());
}

TEST_F(ObjectModel, EachPhaseCallsComponentsInCreationOrderOncePerFrame) {
  auto& first = GameObject::Create("first");
  auto& second = GameObject::Create("second");
  second.AddComponent<Acting>("B");
  auto& third = GameObject::Create("third");
  third.AddComponent<LateOnly>();
  engine.Step();
  // Attached later, but its object came first: it is called first from the next frame on.
  first.AddComponent<Acting>("A");
  // An object kept across scene loads moves to the persistent scene, walked before the active
  // one, and is still called once a frame.
  DontDestroyOnLoad(third);
  calls.clear();
  engine.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "B.Update", "L.LateUpdate", "A.LateUpdate", "B.LateUpdate"}));

  calls.clear();
  second.SetActive(false);
  engine.Step();
  second.SetActive(true);
  engine.Step();
  // The first three entries are the frame without B. The other five are the next frame, where B is
  // back in its old place after A rather than at the end.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "L.LateUpdate", "A.LateUpdate", "A.Update", "B.Update",
                                             "L.LateUpdate", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(ObjectModel, ObjectsSwitchedOffOrDestroyedMidWalkAreSkippedAtOnce) {
  // The hook captures these by reference and they are filled in after the actor exists. Creating
  // their objects later also places them behind the actor in the walk.
  GameObject* later = nullptr;
  GameObject* gone = nullptr;
  GameObject* off = nullptr;
  auto& actor = GameObject::Create("actor");
  actor.AddComponent<Acting>("A", [&] {
    // Makes the hook act once: it clears this pointer at the end, so later frames do not touch
    // objects that have been destroyed.
    if (!later) return;
    Destroy(*later);
    DestroyImmediate(gone);
    off->SetActive(false);
    later = nullptr;
  });
  later = &GameObject::Create("later");
  later->AddComponent<Acting>("L");
  gone = &GameObject::Create("gone");
  gone->AddComponent<Acting>("G");
  off = &GameObject::Create("off");
  off->AddComponent<Acting>("O");
  engine.Step();
  // Nothing from L, G or O, in Update or in LateUpdate: all three ways of removal count within the
  // same frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "A.LateUpdate"}));
  calls.clear();
  engine.StepFrames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(ObjectModel, FindAndTags) {
  auto& a = GameObject::Create("a");
  a.SetTag("ShootBubble");
  a.SetLayer("Bubble");
  EXPECT_EQ(GameObject::FindWithTag("ShootBubble"), &a);
  EXPECT_EQ(a.layerName(), "Bubble");
  // A mask has one bit set per layer, at the position of the layer's index.
  EXPECT_EQ(Layers::Mask({"Bubble"}), 1u << a.layer());
  a.SetActive(false);
  EXPECT_EQ(GameObject::Find("a"), nullptr) << "inactive objects are not found";
}

}  // namespace
