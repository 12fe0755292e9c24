#pragma once
// Image: a sprite (or a plain colour when there is none) filling the object's rect.
//   Simple  — the whole sprite stretched over the rect (or fitted, with preserveAspect).
//   Sliced  — 9-slice from the sprite's border: corners keep their size, edges and centre stretch.
//   Filled  — part of the sprite by fillAmount 0..1: Horizontal (fillOrigin 0 left, 1 right),
//             Vertical (0 bottom, 1 top) or Radial360 (0 bottom, 1 right, 2 top, 3 left,
//             sweeping clockwise or not), for progress bars and timers.
// Sprite pixels map to canvas units at 100 pixels per unit (kReferencePixelsPerUnit), so a
// sprite made at 100 pixels per unit shows its border and native size one unit per pixel.
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace Quorrel::Platform {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  static constexpr float kReferencePixelsPerUnit = 100.0f;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;       // Sliced: draw the middle piece
  bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect inside the rect
  float pixelsPerUnitMultiplier = 1.0f;  // Sliced: larger values draw thinner borders

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

  // The sprite's size in canvas units (zero without a sprite).
  Vector2 nativeSize() const;
  // Sizes the rect to the sprite's native size, keeping the anchors.
  void SetNativeSize();

  void Populate(const UiDrawContext& ctx) override;

 private:
  // The rect to draw in: the whole rect, or the sprite's aspect fitted inside it.
  Rect DrawRect() const;
  // The sprite's rectangle in 0..1 of its texture, origin top-left.
  Rect SpriteUv() const;
  const Texture* texture() const { return sprite_ ? sprite_->texture.get() : nullptr; }
  void PopulateSliced(const UiDrawContext& ctx, Color color);
  void PopulateFilled(const UiDrawContext& ctx, Color color);
  void PopulateRadial(const UiDrawContext& ctx, const Rect& r, const Rect& uv, Color color);

  std::shared_ptr<Sprite> sprite_;
  float fillAmount_ = 1.0f;
};

}  // namespace Quorrel::Platform
