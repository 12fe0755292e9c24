#pragma once
// BoughtBooster: what the rules ask of a bought booster that has landed (the launcher's booster
// shots implement it). It stays on the board where it lands and takes its Resolve list with it.
#include <vector>

namespace Quorrel {

class Bubble;
class Level;

class BoughtBooster {
 public:
  // The line bomb reports and bursts its own way; every other bought booster as the rainbow.
  virtual bool IsLineBomb() const { return false; }
  // The bubbles the booster takes with it. `shotBubble` is the booster itself, in its landing
  // slot; `touchedBubble` the board bubble it touched (may be null).
  virtual std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble, Bubble* touchedBubble) = 0;

 protected:
  ~BoughtBooster() = default;
};

}  // namespace Quorrel
