#pragma once
// GameObject: a named node of a scene that owns its components (the first is its Transform).
// Objects are created into a scene with Create or Instantiate and removed with Destroy, which
// takes effect at the end of the frame; Refs to them read null from then on.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace Quorrel::Platform {

class Scene;

class GameObject final : public Object {
 public:
  // Makes an active object in the parent's scene (or the active scene when there is no parent).
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  // First live, active object with this name in any loaded scene.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);

  ~GameObject() override;

  GameObject* OwningObject() const override { return const_cast<GameObject*>(this); }

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  void SetLayer(std::string_view layerName);
  const std::string& layerName() const;

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  // This object and every parent are active (a flag kept by SetActive and re-parenting).
  bool activeInHierarchy() const { return activeInHierarchy_ && IsAlive(); }
  // This object and what lies beneath it go on while its scene is paused (a popup's tree).
  void SetRunsWhilePaused(bool runs) { runsWhilePaused_ = runs; }
  bool runsWhilePaused() const { return runsWhilePaused_; }
  // Its scene is paused and neither this object nor a parent runs while paused.
  bool pausedInHierarchy() const;
  void SetActive(bool value);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T& ref = *owned;
    Attach(std::move(owned), PhasesOf<T>());
    return ref;
  }

  // The first live component that is a T. Answers are remembered per object (a dynamic_cast
  // that misses compares type names, and pooled objects are asked the same questions on every
  // shot); a remembered component that has since been destroyed is looked up again.
  template <class T> T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (uint8_t i = 0; i < lookupCount_; ++i) {
      const Lookup& l = lookups_[i];
      if (l.type != type) continue;
      if (!l.result) return nullptr;
      const Component* c = components_[l.index].get();
      if (c->IsAlive() && !c->destroyRequested_) return static_cast<T*>(l.result);
      break;
    }
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->IsAlive() || c->destroyRequested_) continue;
      if (auto* t = dynamic_cast<T*>(c)) {
        RememberLookup(type, const_cast<void*>(static_cast<const void*>(t)), i);
        return t;
      }
    }
    RememberLookup(type, nullptr, 0);
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (c->IsAlive() && !c->destroyRequested_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T> T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;
  friend void Destroy(Object* object);
  friend void DestroyImmediate(Object* object);
  friend void DontDestroyOnLoad(GameObject& object);
  GameObject(Scene& scene, std::string name);

  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component, uint8_t phases);
  // Which per-frame calls T overrides, decided at compile time: naming a call through T finds
  // Component's own empty one unless a class on the way down declares it (a declaration this
  // friend of Component cannot see counts as an override, which only costs a walk).
  template <class T> static constexpr uint8_t PhasesOf() {
    uint8_t bits = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Start), void (Component::*)()>; })
      bits |= ScenePhase::Start;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
      bits |= ScenePhase::Update;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
      bits |= ScenePhase::FixedUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
      bits |= ScenePhase::LateUpdate;
    return bits;
  }
  // Recomputes activeInHierarchy_ over this subtree after activeSelf_ or a parent changed.
  void RefreshActiveInHierarchy();
  // Replaces the remembered answer for `type`, or adds it (the oldest one makes room).
  void RememberLookup(const std::type_info* type, void* result, size_t index) const;
  // Every answer may change when a component joins or memory of a removed one is freed.
  void ForgetLookups() const { lookupCount_ = 0; }
  // Runs Awake/OnEnable (becoming active) or OnDisable (becoming inactive) over the subtree.
  void PropagateActivation(bool nowActive);
  void ActivateComponents();
  void DeactivateComponents();
  // Moves this subtree's ownership to another scene (reparenting across scenes).
  void MoveToScene(Scene& target);
  // OnDisable and OnDestroy over the subtree, then every Ref to it reads null.
  void TearDown();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool runsWhilePaused_ = false;     // set by SetRunsWhilePaused    // activeSelf_ here and up the parent chain
  bool destroyRequested_ = false;
  bool awaitingActivation_ = false;  // created while a template was being built
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t walkSeq_ = 0;             // set when the scene takes the object: creation order there
  uint32_t nextWalkOrder_ = 1;       // for the next attached component

  // GetComponent's remembered answers; cleared by Attach and by the scene's sweep when it frees
  // components, so `index` always names the component the answer came from.
  struct Lookup {
    const std::type_info* type = nullptr;
    void* result = nullptr;  // the T* found, null for "none"
    uint32_t index = 0;      // into components_
  };
  static constexpr uint8_t kLookupCapacity = 6;
  mutable std::array<Lookup, kLookupCapacity> lookups_{};
  mutable uint8_t lookupCount_ = 0;
  mutable uint8_t nextLookup_ = 0;  // the entry replaced when all are taken
};

// Marks an object or component for removal at the end of the frame (children go with it).
void Destroy(Object* object);
inline void Destroy(Object& object) { Destroy(&object); }
// Runs OnDisable/OnDestroy and detaches now; memory is freed at the end of the frame.
void DestroyImmediate(Object* object);
inline void DestroyImmediate(Object& object) { DestroyImmediate(&object); }
// Keeps a root object (and its children) alive across SceneManager::LoadScene.
void DontDestroyOnLoad(GameObject& object);

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

// Layers are named; physics queries take a mask of layer bits.
namespace Layers {
int NameToLayer(std::string_view name);  // registers unknown names; at most 32
const std::string& LayerToName(int layer);
uint32_t Mask(std::initializer_list<std::string_view> names);
inline constexpr uint32_t All = 0xffffffffu;
}  // namespace Layers

}  // namespace Quorrel::Platform
