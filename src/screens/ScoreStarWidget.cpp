/*
 * Switches a star image between two sprites and remembers the state, which changes even when no
 * image is set.
 */
#include "screens/ScoreStarWidget.h"

#include "platform/ui/Image.h"

namespace Quorrel {

void ScoreStarWidget::Awake() { Deactivate(); }

void ScoreStarWidget::Activate() {
  active_ = true;
  if (Platform::Image* image = Image.Get()) image->SetSprite(OnSprite);
}

void ScoreStarWidget::Deactivate() {
  active_ = false;
  if (Platform::Image* image = Image.Get()) image->SetSprite(OffSprite);
}

}  // namespace Quorrel
