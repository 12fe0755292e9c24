#include "platform/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AutoKillPooled.h"
#include "platform/core/GameObject.h"
#include "platform/core/PooledObject.h"
#include "platform/core/Template.h"
#include "platform/time/Engine.h"

namespace Quorrel {
namespace {

using Platform::GameObject;

// Notes, in its Awake, whether the pool's marker was already there.
struct AwakeProbe : Platform::Component {
  void Awake() override { sawPooledObject = GetComponent<Platform::PooledObject>() != nullptr; }
  bool sawPooledObject = false;
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Templates::Register("Fx/Spark", [](GameObject& root) {
      root.AddComponent<AwakeProbe>();
      GameObject::Create("Glow", &root.transform());
    });
    pool.Template = "Fx/Spark";
    pool.InitialSize = 3;
    // Counts the instances the pool makes, the way the board pools size bubble colliders.
    pool.OnInstanceCreated = [this](GameObject& instance) { created.push_back(&instance); };
  }

  Platform::Engine engine;
  GameObject& poolObject = GameObject::Create("SparkPool");
  Platform::ObjectPool& pool = poolObject.AddComponent<Platform::ObjectPool>();
  std::vector<GameObject*> created;
};

TEST_F(ObjectPoolTest, InitializeQueuesInactiveChildrenThatKnowTheirPool) {
  pool.Initialize();
  ASSERT_EQ(pool.idleCount(), 3u);
  ASSERT_EQ(created.size(), 3u);
  for (GameObject* instance : created) {
    EXPECT_EQ(instance->name(), "Spark");
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(instance->transform().parent(), &poolObject.transform());
    auto* pooled = instance->GetComponent<Platform::PooledObject>();
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->Pool.Get(), &pool);
    EXPECT_TRUE(instance->GetComponent<AwakeProbe>()->sawPooledObject);
  }

  // First in, first out; the queue shrinks as objects go out.
  GameObject* first = pool.GetObject();
  EXPECT_EQ(first, created[0]);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(pool.idleCount(), 2u);
}

TEST_F(ObjectPoolTest, GetObjectAtPositionPlacesBeforeActivating) {
  GameObject* obj = pool.GetObject(Platform::Vector3(2, -3, 0));
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(created.size(), 1u);  // the empty pool made one
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(obj->transform().position(), Platform::Vector3(2, -3, 0));
}

TEST_F(ObjectPoolTest, PrepareRunsWhileTheInstanceIsStillInactive) {
  GameObject* idle = pool.GetObject();
  pool.ReturnObject(idle);
  bool wasActive = true;
  GameObject* obj = pool.GetObject([&wasActive](GameObject& instance) {
    wasActive = instance.activeSelf();
    instance.SetName("Prepared");
  });
  EXPECT_EQ(obj, idle);  // the queued one, not a new instance
  EXPECT_FALSE(wasActive);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(obj->name(), "Prepared");
}

TEST_F(ObjectPoolTest, ReturningTwiceKeepsOneQueueEntry) {
  GameObject* obj = pool.GetObject();
  GameObject& elsewhere = GameObject::Create("Board");
  obj->transform().SetParent(&elsewhere.transform());

  pool.ReturnObject(obj);
  pool.ReturnObject(obj);
  EXPECT_EQ(pool.idleCount(), 1u);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(obj->transform().parent(), &poolObject.transform());

  EXPECT_EQ(pool.GetObject(), obj);
  // Queue empty again: a new instance. Taken before `created` is read, which it grows.
  GameObject* fresh = pool.GetObject();
  EXPECT_EQ(fresh, created.back());
  EXPECT_EQ(created.size(), 2u);
}

TEST_F(ObjectPoolTest, ReturnIgnoresObjectsItCannotTakeBack) {
  GameObject& stranger = GameObject::Create("Stranger");
  pool.ReturnObject(&stranger);
  pool.ReturnObject(nullptr);
  EXPECT_EQ(pool.idleCount(), 0u);
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_EQ(stranger.transform().parent(), nullptr);
}

TEST_F(ObjectPoolTest, DestroyedIdleEntriesAreSkipped) {
  pool.Initialize();
  GameObject* gone = created[0];
  GameObject* pending = created[1];
  Platform::DestroyImmediate(gone);
  Platform::Destroy(pending);  // not yet swept, but already on its way out

  EXPECT_EQ(pool.GetObject(), created[2]);
  EXPECT_EQ(pool.idleCount(), 0u);
  EXPECT_EQ(created.size(), 3u);
}

TEST_F(ObjectPoolTest, ResetReturnsEveryActivePooledChild) {
  GameObject* a = pool.GetObject();
  GameObject* b = pool.GetObject();
  GameObject* idle = pool.GetObject();
  GameObject* hidden = pool.GetObject();
  hidden->SetActive(false);  // switched off by its user, never returned: not ours to queue
  pool.ReturnObject(idle);
  GameObject& plainChild = GameObject::Create("Label", &poolObject.transform());

  pool.Reset();

  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(plainChild.activeSelf());  // not pooled: left alone
  EXPECT_EQ(pool.idleCount(), 3u);
  EXPECT_EQ(pool.GetObject(), idle);  // it was queued first and only once
}

TEST_F(ObjectPoolTest, MissingTemplateGivesNoObject) {
  pool.Template = "Fx/Nothing";
  EXPECT_EQ(pool.GetObject(), nullptr);
  pool.Initialize();
  EXPECT_EQ(pool.idleCount(), 0u);
  EXPECT_TRUE(created.empty());
}

TEST_F(ObjectPoolTest, AutoKillPooledReturnsAfterDelayOnEachUse) {
  Platform::Templates::Register("Fx/Puff", [](GameObject& root) { root.AddComponent<Platform::AutoKillPooled>().Delay = 0.5f; });
  pool.Template = "Fx/Puff";

  GameObject* puff = pool.GetObject();
  engine.StepMicros(250000);
  EXPECT_TRUE(puff->activeSelf());
  engine.StepMicros(250000);  // 0.5 s reached
  EXPECT_FALSE(puff->activeSelf());
  EXPECT_EQ(pool.idleCount(), 1u);

  // Taken again, it counts from zero.
  EXPECT_EQ(pool.GetObject(), puff);
  engine.StepMicros(250000);
  EXPECT_TRUE(puff->activeSelf());
  engine.StepMicros(250000);
  EXPECT_FALSE(puff->activeSelf());
}

TEST_F(ObjectPoolTest, AutoKillPooledAsksAnIdleLoopToWakeWhenItsDelayIsDue) {
  Platform::Templates::Register("Fx/Puff", [](GameObject& root) { root.AddComponent<Platform::AutoKillPooled>().Delay = 0.5f; });
  pool.Template = "Fx/Puff";
  ASSERT_NE(pool.GetObject(), nullptr);
  engine.StepMicros(100000);
  EXPECT_NEAR(static_cast<double>(engine.NextWakeMicros() - engine.time().unscaledMicros), 400000.0, 1.0);
}

TEST_F(ObjectPoolTest, AutoKillPooledWithoutAPoolDestroysItsObject) {
  // Delay is read when the object activates, so it is set while the object is inactive, as a
  // template's builder sets it.
  GameObject& loose = GameObject::Create("Loose");
  loose.SetActive(false);
  loose.AddComponent<Platform::AutoKillPooled>().Delay = 0.25f;
  loose.SetActive(true);
  Platform::Ref<GameObject> ref(&loose);
  engine.StepMicros(250000);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Quorrel
