#pragma once
// ColorBubble: a coloured board bubble, the only kind that takes part in colour groups.
#include <string>

#include "board/Bubble.h"
#include "board/LevelInfo.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Transform;
}

namespace Quorrel {

class ColorBubble : public Bubble {
 public:
  ColorBubble() : Bubble(BubbleKind::Color) {}

  ColorBubbleType Type = ColorBubbleType::Black;
  // Which cover is attached (None when uncovered); written by the factory and cleared when the
  // cover comes off. A cover never hides the colour from matching.
  Quorrel::CoverType CoverType = Quorrel::CoverType::None;

  // The picture (child 0) and its scale at creation; explosions and falls may scale it, and
  // every trip through the pool puts it back.
  Platform::Ref<Platform::Transform> childTransform;
  Platform::Vector3 originalScale{1, 1, 1};

  void ShowExplosionFx(FxPool* fxPool) override;

  // Whether the picture was drawn on screen in the last rendered frame (the UpdateVisibility of
  // child 0); false without one.
  bool Visible() const;
  // Gives the cover (child 1, when there is one) back to the pool it came from.
  void removeIceCover();

  // The atlas picture of a colour, on the board and in the launcher.
  static std::string SpriteName(ColorBubbleType type);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

// The bubble as a coloured bubble, or null (also for null): what dynamic_cast answers, cheaply.
inline ColorBubble* AsColorBubble(Bubble* bubble) {
  return bubble && bubble->kind() == BubbleKind::Color ? static_cast<ColorBubble*>(bubble) : nullptr;
}
inline const ColorBubble* AsColorBubble(const Bubble* bubble) {
  return bubble && bubble->kind() == BubbleKind::Color ? static_cast<const ColorBubble*>(bubble) : nullptr;
}

}  // namespace Quorrel
