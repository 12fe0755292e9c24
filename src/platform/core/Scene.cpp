/*
 * Owns game objects in one vector and calls their components through four lists of raw pointers,
 * one per kind of call. Enlist and EnlistForStart only add to a list's joiners; Walk merges these
 * in order and then makes the calls. Objects marked dead keep their memory, so a running walk can
 * skip them, until Sweep or DestroyAll frees them. DropDead must run before that, because the
 * lists own nothing.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Quorrel::Platform {

// Teardown runs in the destructor body, while the lists and other members it uses still exist.
Scene::~Scene() { DestroyAll(); }

GameObject& Scene::Add(std::unique_ptr<GameObject> object) {
  GameObject& ref = *object;
  // The number comes from this scene's rising counter, so an object walks after those added before
  // it.
  ref.walkSeq_ = nextWalkSeq_++;
  objects_.push_back(std::move(object));
  return ref;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  for (auto& slot : objects_) {
    if (slot.get() == &object) {
      // The slot is left null instead of erased, so loops over objects_ by index keep their place.
      // Code that reads objects_ must therefore test for null.
      std::unique_ptr<GameObject> owned = std::move(slot);
      needsSweep_ = true;  // the empty slot is dropped at the sweep
      return owned;
    }
  }
  return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& go : objects_)
    if (go && go->IsAlive() && !go->transform().parent()) roots.push_back(go.get());
  return roots;
}

bool Scene::WalksBefore(const Component* a, const Component* b) {
  const GameObject& ga = a->gameObject();
  const GameObject& gb = b->gameObject();
  if (&ga != &gb) return ga.walkSeq_ < gb.walkSeq_;
  return a->walkOrder_ < b->walkOrder_;
}

// Joiners are nearly always components of new objects, which go at the end.
void Scene::MergeJoining(std::vector<Component*>& items, std::vector<Component*>& joining) {
  if (joining.empty()) return;
  auto byWalk = [](const Component* a, const Component* b) { return WalksBefore(a, b); };
  std::stable_sort(joining.begin(), joining.end(), byWalk);
  // Nulls (objects that moved away) have no place in the order.
  std::erase(items, nullptr);
  // After the sort the front joiner is the earliest, so one comparison with the last item decides.
  // With items on objects 1, 2, 5, joiners on 6 and 7 are just appended, while joiners on 3 and 7
  // need the merge to give 1, 2, 3, 5, 7.
  const bool inOrder = items.empty() || !WalksBefore(joining.front(), items.back());
  // Kept as an offset because the insert may reallocate and invalidate iterators.
  const auto mid = static_cast<std::ptrdiff_t>(items.size());
  items.insert(items.end(), joining.begin(), joining.end());
  joining.clear();
  if (!inOrder) std::inplace_merge(items.begin(), items.begin() + mid, items.end(), byWalk);
}

void Scene::Enlist(Component& c) {
  if (c.phases_ & ScenePhase::Update) lists_[kUpdateList].joining.push_back(&c);
  if (c.phases_ & ScenePhase::FixedUpdate) lists_[kFixedList].joining.push_back(&c);
  if (c.phases_ & ScenePhase::LateUpdate) lists_[kLateList].joining.push_back(&c);
}

void Scene::EnlistForStart(Component& c) {
  // A component that overrides no per-frame call never needs to be started.
  if (c.phases_ != 0 && !c.started_) lists_[kStartList].joining.push_back(&c);
}

void Scene::Forget(GameObject& object) {
  for (WalkList& list : lists_) {
    // Items are nulled, not erased, so the indexes of a walk in progress stay valid. Joiners can
    // be erased, since a walk reads them only before its first call.
    for (Component*& c : list.items)
      if (c && &c->gameObject() == &object) c = nullptr;
    std::erase_if(list.joining, [&](Component* c) { return &c->gameObject() == &object; });
  }
}

void Scene::DropDead() {
  for (WalkList& list : lists_) {
    std::erase_if(list.items, [](Component* c) { return !c || !c->IsAlive(); });
    std::erase_if(list.joining, [](Component* c) { return !c->IsAlive(); });
  }
}

// Calls `fn` on each listed live, enabled component of an active object, in walk order, over
// the components listed when the walk starts; the list is squeezed as it goes (dead entries
// out, and whatever `keep` says no longer belongs).
template <class Fn> void Scene::Walk(WalkList& list, Fn&& fn) {
  MergeJoining(list.items, list.joining);
  auto& items = list.items;
  const size_t count = items.size();
  size_t out = 0;
  for (size_t i = 0; i < count; ++i) {
    Component* c = items[i];
    if (!c || !c->IsAlive()) continue;
    const GameObject& go = *c->gameObject_;
    // Tested again for each component, because an earlier call in the same walk may have disabled
    // or destroyed this one. A component that fails the test is not called but keeps its place.
    if (go.activeInHierarchy_ && !go.destroyRequested_ && go.IsAlive() && c->onEnableCalled_ &&
        !c->destroyRequested_ && c->enabled_) {
      if (!fn(*c)) continue;  // done with this list
    }
    items[out++] = c;
  }
  // With five entries, one dead and one done, out ends at 3 and the two leftover slots are cut
  // off.
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(out), items.end());
}

void Scene::RunStartAndUpdate() {
  Walk(lists_[kStartList], [](Component& c) {
    // Returning false takes the component off the start list. One that is inactive or disabled
    // does not get here and stays listed until it can start. A pause does not hold Start back.
    if (c.started_) return false;
    // Set even when the type has no Start, since the per-frame walks skip components that are not
    // started.
    c.started_ = true;
    if (c.phases_ & ScenePhase::Start) c.Start();
    return false;
  });
  Walk(lists_[kUpdateList], [](Component& c) {
    if (c.started_ && !c.HeldByPause()) c.Update();
    return true;
  });
}

void Scene::RunFixedUpdate() {
  Walk(lists_[kFixedList], [](Component& c) {
    if (c.started_ && !c.HeldByPause()) c.FixedUpdate();
    return true;
  });
}

void Scene::RunLateUpdate() {
  Walk(lists_[kLateList], [](Component& c) {
    if (c.started_ && !c.HeldByPause()) c.LateUpdate();
    return true;
  });
}

void Scene::Sweep() {
  // Teardown callbacks may destroy more; repeat until nothing new was asked for.
  for (int pass = 0; needsSweep_ && pass < 16; ++pass) {
    // Cleared before the teardowns, so a request made during them can raise it again and bring
    // another pass. If the 16 passes run out, it stays set for the next Sweep.
    needsSweep_ = false;
    // Indexed, with the size read on each step, because a teardown may add objects and reallocate
    // the vector.
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* go = objects_[i].get();
      if (go && go->IsAlive() && go->destroyRequested_) go->TearDown();
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* go = objects_[i].get();
      if (!go || !go->IsAlive()) continue;
      for (size_t j = 0; j < go->components_.size(); ++j) {
        Component* c = go->components_[j].get();
        if (!c->IsAlive() || !c->destroyRequested_) continue;
        c->TearDownComponent();
      }
    }
    // The lists must lose their pointers before the components are erased below.
    DropDead();
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* go = objects_[i].get();
      if (!go || !go->IsAlive()) continue;
      auto& comps = go->components_;
      auto gone = std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return !c->IsAlive(); });
      if (gone != comps.end()) {
        comps.erase(gone, comps.end());
        go->ForgetLookups();
      }
    }
  }
  // Needed even when the loop did not run, as the erase that follows frees dead objects in either
  // case.
  DropDead();
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const auto& go) { return !go || !go->IsAlive(); }),
                 objects_.end());
}

void Scene::DestroyAll() {
  for (int pass = 0; !objects_.empty() && pass < 16; ++pass) {
    // RootObjects returns a separate vector, so teardowns may add to objects_ meanwhile. The
    // indexed loop after it catches whatever is still alive, including objects created by these
    // teardowns.
    for (GameObject* root : RootObjects()) root->TearDown();
    for (size_t i = 0; i < objects_.size(); ++i)
      if (objects_[i] && objects_[i]->IsAlive()) objects_[i]->TearDown();
    DropDead();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const auto& go) { return !go || !go->IsAlive(); }),
                   objects_.end());
  }
  objects_.clear();
  // These pointers and those in the lists refer to objects that were just freed.
  awaitingActivation_.clear();
  for (WalkList& list : lists_) {
    list.items.clear();
    list.joining.clear();
  }
}

void Scene::ResumeActivation() {
  // An unpaired call at depth 0 is ignored. In a nested build the depth goes from 2 to 1 and
  // returns here; only the step from 1 to 0 activates.
  if (suspendDepth_ == 0 || --suspendDepth_ > 0) return;
  std::vector<GameObject*> pending;
  // An Awake may build another tree and re-enter this method, so the list is taken out first and
  // the nested call works on its own.
  pending.swap(awaitingActivation_);
  for (GameObject* go : pending) go->awaitingActivation_ = false;
  // Creation order: parents before children, so each Awake sees a finished tree above it.
  for (GameObject* go : pending)
    if (go->IsAlive() && go->activeInHierarchy()) go->ActivateComponents();
}

}  // namespace Quorrel::Platform
