#pragma once
// ColorBubble: a coloured board bubble, the only kind that takes part in colour groups.
#include "board/Bubble.h"
#include "board/LevelInfo.h"

namespace Quorrel {

class ColorBubble : public Bubble {
 public:
  ColorBubbleType Type = ColorBubbleType::Black;
  // Which cover is attached; written by the factory and cleared when the cover comes off. A cover
  // never hides the colour from matching.
  Quorrel::CoverType CoverType = Quorrel::CoverType::None;
};

}  // namespace Quorrel
