#pragma once
// Scene: owns its GameObjects and runs their per-frame calls. Objects created during a phase join
// the walk at the next phase; destroyed ones are skipped at once and freed in Sweep at frame end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace Quorrel::Platform {

class GameObject;
class Component;
class Object;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> RootObjects() const;

  // Runtime phases, called by Engine in frame order.
  void RunStartAndUpdate();
  void RunFixedUpdate();
  void RunLateUpdate();
  // Frees objects and components whose destruction took effect this frame.
  void Sweep();
  // Destroys every object (scene unload); runs OnDisable/OnDestroy.
  void DestroyAll();

  // While suspended (a template or scene is being built) new objects get no Awake/OnEnable;
  // they all get them, in creation order, when the outermost suspension ends.
  void SuspendActivation() { ++suspendDepth_; }
  void ResumeActivation();
  bool activationSuspended() const { return suspendDepth_ > 0; }

  // A paused scene stands still: its components get no Update, FixedUpdate or LateUpdate, their
  // routines do not resume (a timed wait keeps what was left of it) and the tweens of their
  // objects do not advance, except under objects that run while paused (a popup over the paused
  // world) and components that say they do (what reads the back key, what plays a sound).
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend void DontDestroyOnLoad(GameObject&);
  friend void Destroy(Object* object);
  friend void DestroyImmediate(Object* object);
  friend class Transform;
  GameObject& Add(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject& object);

  // The components each phase calls, in walk order (the object's creation order in this scene,
  // then attach order). A component joins the lists of the calls its type overrides when it is
  // attached, and the start list when it wakes; joiners wait in `joining` until the next walk
  // of that list, so a walk never sees its list change.
  enum ListId { kStartList, kUpdateList, kFixedList, kLateList, kListCount };
  struct WalkList {
    std::vector<Component*> items;    // null where an object left for another scene
    std::vector<Component*> joining;  // attached since the last walk of this list
  };
  void Enlist(Component& c);
  void EnlistForStart(Component& c);
  // Drops the object's components from every list (it is moving to another scene).
  void Forget(GameObject& object);
  // Drops components whose memory the sweep is about to free.
  void DropDead();
  template <class Fn> void Walk(WalkList& list, Fn&& fn);
  static bool WalksBefore(const Component* a, const Component* b);
  // Moves the joiners into the list at their places in walk order.
  static void MergeJoining(std::vector<Component*>& items, std::vector<Component*>& joining);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  WalkList lists_[kListCount];
  uint64_t nextWalkSeq_ = 1;
  std::vector<GameObject*> awaitingActivation_;
  int suspendDepth_ = 0;
  bool paused_ = false;
  bool needsSweep_ = false;
};

}  // namespace Quorrel::Platform
