#pragma once
// LauncherBubble: what the factory and the pools ask of a launcher colour bubble (the launcher's
// colour shot implements it): take a colour, and lose any cover it was handed out with.
#include "board/LevelInfo.h"

namespace Quorrel {

class LauncherBubble {
 public:
  // Stores the colour and shows that colour's bubble picture.
  virtual void SetType(ColorBubbleType value) = 0;
  // No cover: the cover type is cleared and a cover at child 1 goes back to its pool.
  virtual void ClearCover() = 0;

 protected:
  ~LauncherBubble() = default;
};

}  // namespace Quorrel
