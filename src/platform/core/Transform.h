#pragma once
// Transform: local position, z rotation (degrees) and scale, with a parent and ordered children.
// World matrices are cached and recomputed lazily when this transform or an ancestor changes.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Quorrel::Platform {

class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  float rotation() const;  // world z rotation, degrees
  void SetRotation(float worldDegrees);
  Vector3 lossyScale() const;

  void Translate(Vector3 delta) { SetPosition(position() + delta); }

  const Matrix2D& LocalToWorld() const;
  Matrix2D WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().MultiplyPoint(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().MultiplyPoint(world); }

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose (the engine default); false keeps the local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Direct child by name; "a/b" walks down.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root();

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDirty();
  void DetachFromParent();

  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix2D world_{};
  mutable bool dirty_ = true;
};

}  // namespace Quorrel::Platform
