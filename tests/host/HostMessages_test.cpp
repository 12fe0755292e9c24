/*
 * Checks how messages posted by object name reach components in the game world. Posting only
 * queues a message; a step of the world then hands each one to a receiver on the named active
 * object, or drops it and logs a warning. The fixture owns the world and collects log text, so a
 * test posts, steps, and then reads what the receiver stored and what was logged.
 */
#include "platform/host/HostMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/device/DebugLog.h"
#include "support/World.h"

namespace Quorrel {
namespace {

using Platform::HostMessages;

// Records what it is sent; knows only the method "note".
class Listener : public Platform::Component, public Platform::HostMessageReceiver {
 public:
  bool OnHostMessage(std::string_view method, const std::string& message) override {
    // Returning false means the message was not taken, which ends in the "nothing there takes it"
    // warning rather than in silence.
    if (method != "note") return false;
    received.push_back(message);
    // Posts from inside delivery to the object's own name, so the queue grows while it is being
    // drained.
    if (message == "echo") HostMessages::Post(gameObject().name(), "note", "echoed");
    if (message == "leave") Platform::Destroy(gameObject());
    return true;
  }
  std::vector<std::string> received;
};

class HostMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Debug::SetQuiet(true);
    // The lambda captures this, so TearDown has to remove the listener before the fixture is
    // destroyed.
    listener = Platform::Debug::AddLogListener(
        [this](const std::string& text, const std::string&, Platform::LogType) { logged.push_back(text); });
  }
  void TearDown() override {
    Platform::Debug::RemoveLogListener(listener);
    Platform::Debug::SetQuiet(false);
  }

  Testing::World world;
  int listener = 0;
  std::vector<std::string> logged;
};

TEST_F(HostMessagesTest, MessagesFromOtherThreadsArriveInOrderOnTheMainLoop) {
  Listener& target = Platform::GameObject::Create("Target").AddComponent<Listener>();
  std::thread host([] {
    for (int i = 0; i < 3; ++i) HostMessages::Post("Target", "note", std::to_string(i));
  });
  // Joining first means all three posts have finished, so an empty list shows they are queued and
  // not merely late.
  host.join();
  EXPECT_TRUE(target.received.empty()) << "nothing runs on the posting thread";
  world.Step();
  EXPECT_EQ(target.received, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(HostMessages::PendingCount(), 0u);
}

TEST_F(HostMessagesTest, AMessagePostedWhileDeliveringWaitsForTheNextFrame) {
  Listener& target = Platform::GameObject::Create("Target").AddComponent<Listener>();
  HostMessages::Post("Target", "note", "echo");
  world.Step();
  EXPECT_EQ(target.received, std::vector<std::string>{"echo"});
  world.Step();
  EXPECT_EQ(target.received, (std::vector<std::string>{"echo", "echoed"}));
}

TEST_F(HostMessagesTest, UndeliverableMessagesAreDroppedWithAWarning) {
  Platform::GameObject& inactive = Platform::GameObject::Create("Sleeping");
  Listener& sleeping = inactive.AddComponent<Listener>();
  inactive.SetActive(false);
  Platform::GameObject::Create("Target").AddComponent<Listener>();

  HostMessages::Post("Nobody", "note", "x");
  HostMessages::Post("Sleeping", "note", "x");
  HostMessages::Post("Target", "unknownMethod", "x");
  world.Step();
  EXPECT_TRUE(sleeping.received.empty());
  // One warning per post in posting order: index 0 is the missing object, 1 the inactive one, 2
  // the unknown method.
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_NE(logged[0].find("'Nobody': no active object"), std::string::npos) << logged[0];
  EXPECT_NE(logged[2].find("unknownMethod for 'Target': nothing there takes it"), std::string::npos) << logged[2];
}

TEST_F(HostMessagesTest, AReceiverDestroyedByAMessageTakesNoMore) {
  Listener& target = Platform::GameObject::Create("Target").AddComponent<Listener>();
  // After the step the component is gone and target dangles, so its end is observed through a Ref.
  const Platform::Ref<Listener> watch(&target);
  HostMessages::Post("Target", "note", "leave");
  HostMessages::Post("Target", "note", "after");
  // Destroy takes effect at the end of the frame; the second message must not reach it before.
  world.Step();
  EXPECT_FALSE(watch);
  ASSERT_EQ(logged.size(), 1u) << "the second message finds no object";
  EXPECT_NE(logged[0].find("'Target': no active object"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace Quorrel
