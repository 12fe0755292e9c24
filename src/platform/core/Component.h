#pragma once
// Component: behaviour attached to a GameObject. The runtime calls, per object and only while it is
// active in the hierarchy: Awake (once, at creation or first activation), OnEnable (each
// activation), Start (once, before the first Update), Update, FixedUpdate (each 0.02 s physics
// step), OnTriggerEnter2D / OnTriggerStay2D (after each physics step), LateUpdate, OnDisable,
// OnDestroy. Routines started here stop when the object is deactivated or destroyed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

namespace Quorrel::Platform {

class GameObject;
class Transform;
class Collider2D;

// The per-frame calls a component type may override; the scene walks each one over only the
// components whose type overrides it.
namespace ScenePhase {
inline constexpr uint8_t Start = 1, Update = 2, FixedUpdate = 4, LateUpdate = 8;
}  // namespace ScenePhase

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  GameObject* OwningObject() const override { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  // A disabled component gets no Start/Update/FixedUpdate/LateUpdate/contacts; its OnDisable runs.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  // Its object's scene is paused and neither the component nor the object runs while paused.
  bool HeldByPause() const;

  // Runs the routine at once up to its first wait; the runtime resumes it afterwards.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerStay2D(Collider2D& other) {}
  // True for components that must go on in a paused scene (see Scene::SetPaused).
  virtual bool RunsWhilePaused() const { return false; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Physics2D;
  friend class RoutineScheduler;
  friend void Destroy(Object* object);
  friend void DestroyImmediate(Object* object);
  // OnDisable, routines stopped, OnDestroy, then dead: the one path every removal takes.
  void TearDownComponent();

  GameObject* gameObject_ = nullptr;
  uint32_t walkOrder_ = 0;       // attach order within the object; with the object's, the walk order
  uint8_t phases_ = 0;           // ScenePhase bits of the calls this type overrides (set by Attach)
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool destroyRequested_ = false;
  int liveRoutines_ = 0;         // written by RoutineScheduler; lets deactivation skip the scan
};

}  // namespace Quorrel::Platform
