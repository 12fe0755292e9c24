#pragma once
// RectTransform: the rectangle of a UI object, added next to its Transform. Its size and place
// are resolved from the parent's RectTransform (the Canvas drives the root one):
//
//   size             = parent size × (anchorMax − anchorMin) + sizeDelta
//   anchor reference = the point between the anchor corners at the pivot fraction
//   local position   = anchor reference + anchoredPosition   (pivot relative to parent pivot)
//
// Source of truth. The RectTransform's own values (anchors, pivot, anchoredPosition, sizeDelta)
// are the truth; the Transform's local x and y are derived from them and rewritten by Layout.
// Anything that moves the Transform itself (Tween::Move / LocalMove / Jump / Path, SetPosition,
// SetParent with the world position kept) is adopted as a change of anchoredPosition at the next
// layout, which runs on every RectTransform query, in each canvas's pass before hit testing
// and before drawing, and after every setter here. Reparenting with SetParent(p, false) keeps
// anchoredPosition (the object takes the same place in its new parent). Tween anchoredPosition
// itself with Tween::To(getter, setter). Rotation, scale and z stay the Transform's own.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {

class Canvas;

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  // The RectTransform of the object, added when missing.
  static RectTransform& Of(GameObject& object);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition();
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);

  // Edges relative to the anchor corners: offsetMin is the lower-left, offsetMax the upper-right.
  Vector2 offsetMin();
  Vector2 offsetMax();
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors (0,0)-(1,1), zero offsets: fills the parent.
  void Stretch();

  // Local rectangle, relative to the pivot, in the object's own units.
  Rect rect() const;
  // The rect as of the last layout: what the canvas's pass computed before hit testing and
  // drawing, without walking up the parents again. Graphics read it while drawing.
  const Rect& laidOutRect() const { return laidOut_; }
  Vector2 size() const;
  // Corners in world coordinates of the main camera: 0 bottom-left, 1 top-left, 2 top-right,
  // 3 bottom-right.
  void GetWorldCorners(Vector3 corners[4]);
  void GetLocalCorners(Vector3 corners[4]) const;
  // World point → a point in this rect's local space (relative to the pivot).
  Vector2 WorldToLocal(Vector2 world);
  bool ContainsWorldPoint(Vector2 world);

  // The parent's RectTransform, if the parent has one.
  RectTransform* parentRect() const;
  // Moves the Transform so it sits where the RectTransform says; adopts outside moves first.
  // Runs up the parent chain so the world matrices read afterwards are current.
  void Layout();

 private:
  friend class Canvas;
  // One layout step for this object alone, given its parent's rect (the canvas pass walks down).
  void LayoutWith(const Rect& parent);
  // A root canvas (no parent rect) sizes and places this rect itself.
  Canvas* drivingCanvas() const;
  Rect ParentRect() const;
  Rect RectIn(const Rect& parent) const;
  Vector2 AnchorReference(const Rect& parent) const;
  // Adopts moves of the Transform made since the last layout.
  void AdoptTransformMoves();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{};
  // The local position this component last wrote; a different one means someone moved it.
  Vector2 written_{};
  bool placed_ = false;      // false until the first layout adopted the Transform's position
  Rect laidOut_;             // written by every layout
  Ref<Canvas> canvas_;       // the Canvas on this object, set by the Canvas when it wakes
};

}  // namespace Quorrel::Platform
