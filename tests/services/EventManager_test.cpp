/*
 * Checks the static registry that hands event records to listeners. Listeners are kept per record
 * type in registration order; RaiseEvent walks the list for its type and passes each listener a
 * copy of the record. The small listener types below write down what they receive, and the tests
 * compare those notes after registering, raising and unregistering. The registry holds plain
 * pointers, so it has to be reset around each test.
 */
#include "services/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/Events.h"

namespace Quorrel {
namespace {

// Records every call as "<name>:<detail>" into a shared journal, so order across listeners shows.
struct Recorder : IEventListener<LeavesCollectedEvent>, IEventListener<GameEndEvent> {
  // The journal is held by reference and shared between recorders, so it must outlive them; the
  // fixture owns it.
  Recorder(std::string n, std::vector<std::string>& j) : name(std::move(n)), journal(j) {}
  void HandleEvent(LeavesCollectedEvent evt) override { journal.push_back(name + ":leaves" + std::to_string(evt.Amount)); }
  void HandleEvent(GameEndEvent evt) override {
    journal.push_back(name + ":end" + std::to_string(static_cast<int>(evt.Type)));
  }
  std::string name;
  std::vector<std::string>& journal;
};

// Resetting on both sides drops pointers to listeners that lived on a test's stack and were not
// unregistered, and keeps lists made elsewhere from upsetting the HasListFor checks.
class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { EventManager::ResetForTests(); }
  void TearDown() override { EventManager::ResetForTests(); }
  std::vector<std::string> journal;
};

// Looking up a type must not create its list as a side effect, whether by raising or by
// unregistering.
TEST_F(EventManagerTest, RaisingAnUnregisteredTypeDoesNothingAndMakesNoList) {
  EventManager::RaiseEvent(PopupMaskClickEvent{});
  EXPECT_FALSE(EventManager::HasListFor<PopupMaskClickEvent>());

  // Unregistering an unknown type makes no list either.
  Recorder a("A", journal);
  EventManager::UnregisterListener<LeavesCollectedEvent>(&a);
  EXPECT_FALSE(EventManager::HasListFor<LeavesCollectedEvent>());
}

TEST_F(EventManagerTest, UnregisteredListenerIsNotCalledAndTheEmptyListStays) {
  Recorder a("A", journal);
  EventManager::RegisterListener<LeavesCollectedEvent>(&a);
  EventManager::UnregisterListener<LeavesCollectedEvent>(&a);
  EventManager::RaiseEvent(LeavesCollectedEvent(3));

  EXPECT_TRUE(journal.empty());
  // An emptied list is kept, so having a list does not mean having listeners; ListenerCount tells
  // the two apart.
  EXPECT_TRUE(EventManager::HasListFor<LeavesCollectedEvent>());
  EXPECT_EQ(EventManager::ListenerCount<LeavesCollectedEvent>(), 0u);

  // Removing an absent listener from an existing list is ignored.
  EventManager::UnregisterListener<LeavesCollectedEvent>(&a);
  EXPECT_TRUE(EventManager::HasListFor<LeavesCollectedEvent>());
}

TEST_F(EventManagerTest, DoubleRegistrationIsHeardTwiceAndOneUnregisterRemovesOne) {
  Recorder a("A", journal);
  EventManager::RegisterListener<LeavesCollectedEvent>(&a);
  EventManager::RegisterListener<LeavesCollectedEvent>(&a);
  EventManager::RaiseEvent(LeavesCollectedEvent(1));
  EXPECT_EQ(journal, (std::vector<std::string>{"A:leaves1", "A:leaves1"}));

  journal.clear();
  // Registrations are not merged, so code that registers twice must also unregister twice to fall
  // silent.
  EventManager::UnregisterListener<LeavesCollectedEvent>(&a);
  EventManager::RaiseEvent(LeavesCollectedEvent(2));
  EXPECT_EQ(journal, (std::vector<std::string>{"A:leaves2"}));
}

TEST_F(EventManagerTest, ListenersAreCalledInRegistrationOrder) {
  Recorder a("A", journal), b("B", journal);
  EventManager::RegisterListener<LeavesCollectedEvent>(&a);
  EventManager::RegisterListener<LeavesCollectedEvent>(&b);
  EventManager::RaiseEvent(LeavesCollectedEvent(5));
  EXPECT_EQ(journal, (std::vector<std::string>{"A:leaves5", "B:leaves5"}));

  // Unregistering A removes A only; B keeps its place.
  journal.clear();
  EventManager::UnregisterListener<LeavesCollectedEvent>(&a);
  // Registering again appends at the end, so A loses its first place and is now called after B.
  EventManager::RegisterListener<LeavesCollectedEvent>(&a);
  EventManager::RaiseEvent(LeavesCollectedEvent(6));
  EXPECT_EQ(journal, (std::vector<std::string>{"B:leaves6", "A:leaves6"}));
}

TEST_F(EventManagerTest, KeyIsTheRecordTypeNotTheListenerClass) {
  Recorder a("A", journal), b("B", journal);
  // Recorder has two listener bases, so &a converts to a different base pointer for each record
  // type. The explicit template argument selects which registration is meant.
  EventManager::RegisterListener<LeavesCollectedEvent>(&a);
  EventManager::RegisterListener<GameEndEvent>(&a);
  EventManager::RegisterListener<GameEndEvent>(&b);

  EventManager::RaiseEvent(GameEndEvent(GameEndType::Fly));
  // The digit after "end" is the enum's number: Fly is 1 and, further down, Normal is 0.
  EXPECT_EQ(journal, (std::vector<std::string>{"A:end1", "B:end1"}));

  journal.clear();
  EventManager::RaiseEvent(LeavesCollectedEvent(4));
  EXPECT_EQ(journal, (std::vector<std::string>{"A:leaves4"}));

  // Leaving one type keeps the other registration of the same object.
  journal.clear();
  EventManager::UnregisterListener<GameEndEvent>(&a);
  EventManager::RaiseEvent(LeavesCollectedEvent(7));
  EventManager::RaiseEvent(GameEndEvent(GameEndType::Normal));
  EXPECT_EQ(journal, (std::vector<std::string>{"A:leaves7", "B:end0"}));
}

// Registers `late` the first time it hears an event.
struct Recruiter : IEventListener<StarCollectedEvent> {
  explicit Recruiter(IEventListener<StarCollectedEvent>* l) : late(l) {}
  void HandleEvent(StarCollectedEvent evt) override {
    ++calls;
    // std::exchange empties late before the registration happens, so a second event cannot
    // register the same listener again. The record type is deduced from the pointer.
    if (late) EventManager::RegisterListener(std::exchange(late, nullptr));
  }
  IEventListener<StarCollectedEvent>* late;
  int calls = 0;
};

// Keeps whole records, so a test can compare the fields as well as the number of deliveries.
struct StarCatcher : IEventListener<StarCollectedEvent> {
  void HandleEvent(StarCollectedEvent evt) override { heard.push_back(evt); }
  std::vector<StarCollectedEvent> heard;
};

// The list grows from one to two while it is being walked. Delivery must notice the new end
// instead of using a count or iterator taken at the start, so the catcher gets this same event
// while the recruiter is still called just once.
TEST_F(EventManagerTest, ListenerAppendedDuringDeliveryHearsTheSameDelivery) {
  StarCatcher catcher;
  Recruiter recruiter(&catcher);
  EventManager::RegisterListener<StarCollectedEvent>(&recruiter);

  EventManager::RaiseEvent(StarCollectedEvent(2, Platform::Vector3(1.5f, -2, 0.25f)));

  ASSERT_EQ(catcher.heard.size(), 1u);
  EXPECT_EQ(catcher.heard[0].index, 2);
  EXPECT_EQ(catcher.heard[0].starTargetPosition, Platform::Vector3(1.5f, -2, 0.25f));
  EXPECT_EQ(recruiter.calls, 1);
  EXPECT_EQ(EventManager::ListenerCount<StarCollectedEvent>(), 2u);
}

// A listener that changes the record it receives must not change what later listeners get.
struct Scribbler : IEventListener<AdCompletedEvent> {
  void HandleEvent(AdCompletedEvent evt) override {
    heard.push_back(evt.Type);
    // Changes only the parameter, which HandleEvent receives by value.
    evt.Type = "scribbled";
  }
  std::vector<std::string> heard;
};

TEST_F(EventManagerTest, EachListenerGetsItsOwnCopyOfTheRecord) {
  Scribbler first, second;
  EventManager::RegisterListener<AdCompletedEvent>(&first);
  EventManager::RegisterListener<AdCompletedEvent>(&second);
  AdCompletedEvent evt("RewardedContinue");
  EventManager::RaiseEvent(evt);
  // The second listener runs after the first has changed its copy, so reading the original text
  // here proves the copies are separate. The caller's own record is checked next.
  EXPECT_EQ(second.heard, (std::vector<std::string>{"RewardedContinue"}));
  EXPECT_EQ(evt.Type, "RewardedContinue");
}

}  // namespace
}  // namespace Quorrel
