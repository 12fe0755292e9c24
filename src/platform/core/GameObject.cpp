/*
 * Builds the tree of objects and carries changes of active state to their components. SetActive
 * first updates the activeInHierarchy_ flags of the subtree, then PropagateActivation runs the
 * hooks, so the first hook already sees the new flags. Destroy only marks, while TearDown does the
 * removal and asks the scene for a sweep. Hooks may add, disable or destroy things midway, so the
 * loops that run them go by index, copy child lists and test state again.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/DebugLog.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

// The Transform does not pass through Attach, so its lifecycle flags are set by hand; otherwise a
// later activation would call Awake on it.
GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  auto t = std::unique_ptr<Transform>(new Transform());
  t->gameObject_ = this;
  t->awoken_ = true;
  t->started_ = true;
  t->onEnableCalled_ = true;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : Engine::Get().scenes().activeScene();
  GameObject& go = scene.Add(std::unique_ptr<GameObject>(new GameObject(scene, std::move(name))));
  if (parent) {
    go.transform_->parent_ = parent;
    parent->children_.push_back(go.transform_);
    // Set before any component is added, because Attach reads this flag to decide whether Awake
    // runs now.
    go.activeInHierarchy_ = parent->gameObject_->activeInHierarchy_;
  }
  if (scene.activationSuspended()) {
    go.awaitingActivation_ = true;
    scene.awaitingActivation_.push_back(&go);
  }
  return go;
}

namespace {
template <class Pred> GameObject* FindIn(Scene& scene, Pred pred) {
  for (const auto& go : scene.objects())
    if (go && go->IsAlive() && !go->destroyRequested() && go->activeInHierarchy() && pred(*go)) return go.get();
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  Engine::Get().scenes().ForEachScene([&](Scene& s) {
    // A hit cannot stop ForEachScene, so this test skips the search in the scenes that follow.
    if (!found) found = FindIn(s, [&](GameObject& g) { return g.name() == name; });
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  Engine::Get().scenes().ForEachScene([&](Scene& s) {
    if (!found) found = FindIn(s, [&](GameObject& g) { return g.tag() == tag; });
  });
  return found;
}

void GameObject::SetLayer(std::string_view layerName) { layer_ = Layers::NameToLayer(layerName); }

const std::string& GameObject::layerName() const { return Layers::LayerToName(layer_); }

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->parent_;
  bool now = activeSelf_ && (!parent || parent->gameObject_->activeInHierarchy_);
  // The children's flags follow only from ours and their own activeSelf_.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (Transform* child : transform_->children_) child->gameObject_->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || !IsAlive()) return;
  bool was = activeInHierarchy();
  activeSelf_ = value;
  RefreshActiveInHierarchy();
  bool now = activeInHierarchy();
  // Under an inactive parent both values are false: activeSelf_ is stored and no hook runs.
  if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  if (scene_->activationSuspended()) {
    // The flag keeps an object from entering the waiting list twice.
    if (nowActive && !awaitingActivation_) {
      awaitingActivation_ = true;
      scene_->awaitingActivation_.push_back(this);
    }
    if (!nowActive) return;
  } else if (nowActive) {
    ActivateComponents();
  } else {
    DeactivateComponents();
  }
  // Children keep their own activeSelf; only those that are on change state with us.
  std::vector<Transform*> children = transform_->children_;
  // A hook may have moved, destroyed or switched a child, or switched this object back, so each
  // child is checked again before its turn.
  for (Transform* child : children) {
    GameObject& c = *child->gameObject_;
    if (c.IsAlive() && c.activeSelf_ && c.transform_->parent_ == transform_ &&
        activeInHierarchy() == nowActive)
      c.PropagateActivation(nowActive);
  }
}

void GameObject::ActivateComponents() {
  // The size is read each round because Awake may add components. Attach has already woken those,
  // and their awoken_ and onEnableCalled_ flags keep this loop from doing it again.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive() || c->destroyRequested_) continue;
    if (!activeInHierarchy()) return;  // an Awake or OnEnable switched us off again
    if (!c->awoken_) {
      c->awoken_ = true;
      scene_->EnlistForStart(*c);
      c->Awake();
    }
    // A disabled component still gets Awake, but its OnEnable waits for SetEnabled(true).
    // onEnableCalled_ may already be true here if Awake turned the component off and on.
    if (c->IsAlive() && c->enabled_ && !c->onEnableCalled_ && activeInHierarchy()) {
      c->onEnableCalled_ = true;
      c->OnEnable();
    }
  }
}

void GameObject::DeactivateComponents() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive()) continue;
    if (c->onEnableCalled_) {
      c->onEnableCalled_ = false;
      c->OnDisable();
    }
    // Needed for disabled components too, since SetEnabled leaves routines running. It follows
    // OnDisable so that routines started there also stop.
    c->StopAllCoroutines();
  }
}

void GameObject::RememberLookup(const std::type_info* type, void* result, size_t index) const {
  Lookup entry{type, result, static_cast<uint32_t>(index)};
  // GetComponent stops at the first entry of a type, so a stale entry left in front of a new one
  // would force the full search each time.
  for (uint8_t i = 0; i < lookupCount_; ++i)
    if (lookups_[i].type == type) {
      lookups_[i] = entry;
      return;
    }
  if (lookupCount_ < kLookupCapacity) {
    lookups_[lookupCount_++] = entry;
    return;
  }
  // With six types held and nextLookup_ at 0, the seventh type takes slot 0 and the eighth slot 1;
  // after slot 5 it wraps to 0.
  lookups_[nextLookup_] = entry;
  nextLookup_ = static_cast<uint8_t>((nextLookup_ + 1) % kLookupCapacity);
}

void GameObject::Attach(std::unique_ptr<Component> owned, uint8_t phases) {
  Component* c = owned.get();
  c->gameObject_ = this;
  c->walkOrder_ = nextWalkOrder_++;
  c->phases_ = phases;
  components_.push_back(std::move(owned));
  // Done before Awake, so a remembered "none" cannot hide the new component from lookups made
  // there.
  ForgetLookups();
  scene_->Enlist(*c);
  if (scene_->activationSuspended()) {
    if (!awaitingActivation_) {
      awaitingActivation_ = true;
      scene_->awaitingActivation_.push_back(this);
    }
    return;
  }
  if (!activeInHierarchy()) return;  // Awake waits for the first activation
  c->awoken_ = true;
  scene_->EnlistForStart(*c);
  c->Awake();
  if (c->IsAlive() && c->enabled_ && !c->onEnableCalled_ && activeInHierarchy()) {
    c->onEnableCalled_ = true;
    c->OnEnable();
  }
}

void GameObject::MoveToScene(Scene& target) {
  if (&target == scene_) return;
  std::unique_ptr<GameObject> owned = scene_->Release(*this);
  Scene* old = scene_;
  old->Forget(*this);
  scene_ = &target;
  if (owned) target.Add(std::move(owned));
  for (auto& c : components_) {
    target.Enlist(*c);
    if (c->awoken_) target.EnlistForStart(*c);
  }
  // scene_ already names the target, so old tells which children still have to follow; a child in
  // some other scene stays there.
  for (Transform* child : transform_->children_)
    if (child->gameObject_->scene_ == old) child->gameObject_->MoveToScene(target);
}

// Works in passes: OnDisable over the active subtree, OnDestroy here, then the children, and only
// then are our components marked dead. A child's OnDestroy therefore still finds its parent's
// components alive.
void GameObject::TearDown() {
  if (!IsAlive()) return;
  if (activeInHierarchy()) {
    activeSelf_ = false;
    RefreshActiveInHierarchy();
    PropagateActivation(false);
  }
  // Copied because each child's TearDown detaches it from this object.
  std::vector<Transform*> children = transform_->children_;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive()) continue;
    c->StopAllCoroutines();
    if (c->awoken_) c->OnDestroy();
  }
  for (Transform* child : children) child->gameObject_->TearDown();
  for (auto& c : components_) c->MarkDead();
  transform_->DetachFromParent();
  MarkDead();
  scene_->needsSweep_ = true;
}

// Find skips a marked object and GetComponent a marked component straight away, though both stay
// alive until they are removed.
void Destroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    go->destroyRequested_ = true;
    go->scene_->needsSweep_ = true;
    return;
  }
  if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {  // a transform goes only with its object
      Destroy(&c->gameObject());
      return;
    }
    c->destroyRequested_ = true;
    c->gameObject().scene_->needsSweep_ = true;
  }
}

void DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    go->TearDown();
    return;
  }
  if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {
      c->gameObject().TearDown();
      return;
    }
    c->TearDownComponent();
    // TearDown asks for the sweep itself; TearDownComponent does not, so it is done here.
    c->gameObject().scene_->needsSweep_ = true;
  }
}

// One ancestor set to run while paused frees the whole branch below it, and a child cannot opt
// back in.
bool GameObject::pausedInHierarchy() const {
  if (!scene_ || !scene_->paused()) return false;
  for (const Transform* t = transform_; t; t = t->parent())
    if (t->gameObject().runsWhilePaused_) return false;
  return true;
}

// Goes by the root, so passing a child keeps its whole tree. A repeated call changes nothing,
// since MoveToScene returns when the scene is the same.
void DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object.transform().root()->gameObject();
  Scene& persistent = Engine::Get().scenes().persistentScene();
  root->MoveToScene(persistent);
}

namespace Layers {
namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

// The number is the name's position in the table, so it depends on the order of first use: the
// first new name gets 1. A mask has 32 bits, hence the limit; a new name past it falls back to
// layer 0.
int NameToLayer(std::string_view name) {
  auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  if (names.size() >= 32) {
    Debug::LogError("too many layers: at most 32 names can be used");
    return 0;
  }
  names.emplace_back(name);
  return static_cast<int>(names.size() - 1);
}

// A negative layer becomes a huge size_t, so it fails the range test just as a too large one does,
// and gives "Default".
const std::string& LayerToName(int layer) {
  auto& names = Names();
  return names.at(static_cast<size_t>(layer) < names.size() ? static_cast<size_t>(layer) : 0);
}

// With only "Default" known, asking for "Default" and one new name registers the new one as 1 and
// gives 1 | 2 = 3. An empty list gives 0.
uint32_t Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names) mask |= 1u << NameToLayer(n);
  return mask;
}
}  // namespace Layers

}  // namespace Quorrel::Platform
