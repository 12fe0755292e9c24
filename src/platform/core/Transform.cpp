/*
 * Maintains the transform tree and converts between local and world poses. Setters store local
 * values and call MarkDirty, which flags the subtree; LocalToWorld rebuilds matrices on demand
 * from the parent down. The matrix is two-dimensional, so z, rotation and scale are gathered by
 * walking up the parents instead. SetParent ties this to scenes and activation, and its steps
 * depend on their order.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::MarkDirty() {
  if (dirty_) return;  // children of a dirty transform are dirty already
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

const Matrix2D& Transform::LocalToWorld() const {
  if (dirty_) {
    Matrix2D local = Matrix2D::TRS({localPosition_.x, localPosition_.y}, localRotation_,
                                   {localScale_.x, localScale_.y});
    // The recursion cleans the ancestors first, so a clean transform never sits under a dirty one.
    // The early return in MarkDirty relies on this.
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  Vector2 p = LocalToWorld().MultiplyPoint({0, 0});
  float z = localPosition_.z;
  // Depth simply adds up, untouched by any ancestor's scale or rotation: local z 2 under a parent
  // at z 3 gives 5.
  for (Transform* t = parent_; t; t = t->parent_) z += t->localPosition_.z;
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 world) {
  if (!parent_) {
    SetLocalPosition(world);
    return;
  }
  Vector2 local = parent_->InverseTransformPoint({world.x, world.y});
  float z = world.z - parent_->position().z;
  SetLocalPosition({local.x, local.y, z});
}

float Transform::rotation() const {
  float r = localRotation_;
  for (Transform* t = parent_; t; t = t->parent_) r += t->localRotation_;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.0f));
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // Multiplies axis by axis and ignores rotation, so it is not an exact scale under rotated,
  // unevenly scaled parents.
  for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

// Leaves the cached world matrix as it was; SetParent marks it dirty once the new parent is set.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // would make a cycle

  // The world pose and active state are read before detaching, because they depend on the old
  // parent.
  Vector3 worldPos = position();
  float worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject().activeInHierarchy();

  DetachFromParent();
  Scene& target = newParent ? newParent->gameObject().scene() : gameObject().scene();
  if (&target != &gameObject().scene()) gameObject().MoveToScene(target);
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  gameObject().RefreshActiveInHierarchy();

  if (worldPositionStays) {
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
    // World scale 6 under a parent scale of 2 becomes local 3. Where the parent's axis is 0 no
    // quotient exists, so the world value is stored as it is.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    dirty_ = false;  // force MarkDirty to walk the subtree
    MarkDirty();
    SetRotation(worldRot);
    SetPosition(worldPos);
  } else {
    dirty_ = false;
    MarkDirty();
  }

  bool nowActive = gameObject().activeInHierarchy();
  // Left until last, when the parent, scene and pose are final.
  if (wasActive != nowActive) gameObject().PropagateActivation(nowActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts places after this transform has been removed. Moving A to 2 in A, B, C leaves
  // B, C and inserts at the end, giving B, C, A; an index of 9 is clamped to the same place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (!child->IsAlive() || child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // A miss goes on to the next child of the same name, so "a/b" is found even when only the
    // second "a" has a "b".
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this transform, so it counts as its own child; a null ancestor gives false.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace Quorrel::Platform
