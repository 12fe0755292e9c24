#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Quorrel::Platform {

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::Add(std::unique_ptr<GameObject> object) {
  GameObject& ref = *object;
  objects_.push_back(std::move(object));
  return ref;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  for (auto& slot : objects_) {
    if (slot.get() == &object) {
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

namespace {
bool Runnable(const GameObject* go) {
  return go && go->IsAlive() && !go->destroyRequested() && go->activeInHierarchy();
}
bool Runnable(const Component& c) { return c.IsAlive() && c.enabled(); }
}  // namespace

// Walks the objects and components that exist when the walk starts, in creation order, and
// calls `fn` on each live, enabled component of an active object; stops early on an object that
// `fn` deactivated or destroyed.
template <class Fn> void Scene::Walk(Fn&& fn) {
  const size_t count = objects_.size();
  for (size_t i = 0; i < count; ++i) {
    GameObject* go = objects_[i].get();
    if (!Runnable(go)) continue;
    const size_t n = go->components_.size();
    for (size_t j = 0; j < n && Runnable(go); ++j) {
      Component& c = *go->components_[j];
      if (c.onEnableCalled_ && !c.destroyRequested_ && Runnable(c)) fn(c);
    }
  }
}

void Scene::RunStartAndUpdate() {
  Walk([](Component& c) {
    if (!c.started_ && c.awoken_) {
      c.started_ = true;
      c.Start();
    }
  });
  Walk([](Component& c) {
    if (c.started_) c.Update();
  });
}

void Scene::RunFixedUpdate() {
  Walk([](Component& c) {
    if (c.started_) c.FixedUpdate();
  });
}

void Scene::RunLateUpdate() {
  Walk([](Component& c) {
    if (c.started_) c.LateUpdate();
  });
}

void Scene::ForEachComponent(const std::function<void(Component&)>& fn) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (!go) continue;
    for (size_t j = 0; j < go->components_.size(); ++j) fn(*go->components_[j]);
  }
}

void Scene::Sweep() {
  // Teardown callbacks may destroy more; repeat until nothing new was asked for.
  for (int pass = 0; needsSweep_ && pass < 16; ++pass) {
    needsSweep_ = false;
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
      auto& comps = go->components_;
      auto gone = std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return !c->IsAlive(); });
      if (gone != comps.end()) {
        comps.erase(gone, comps.end());
        go->ForgetLookups();
      }
    }
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const auto& go) { return !go || !go->IsAlive(); }),
                 objects_.end());
}

void Scene::DestroyAll() {
  for (int pass = 0; !objects_.empty() && pass < 16; ++pass) {
    for (GameObject* root : RootObjects()) root->TearDown();
    for (size_t i = 0; i < objects_.size(); ++i)
      if (objects_[i] && objects_[i]->IsAlive()) objects_[i]->TearDown();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const auto& go) { return !go || !go->IsAlive(); }),
                   objects_.end());
  }
  objects_.clear();
  awaitingActivation_.clear();
}

void Scene::ResumeActivation() {
  if (suspendDepth_ == 0 || --suspendDepth_ > 0) return;
  std::vector<GameObject*> pending;
  pending.swap(awaitingActivation_);
  for (GameObject* go : pending) go->awaitingActivation_ = false;
  // Creation order: parents before children, so each Awake sees a finished tree above it.
  for (GameObject* go : pending)
    if (go->IsAlive() && go->activeInHierarchy()) go->ActivateComponents();
}

}  // namespace Quorrel::Platform
