#pragma once
// ScoreStarWidget: one star mark on the score bar; dark until its threshold is reached.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Image;
struct Sprite;
}  // namespace Quorrel::Platform

namespace Quorrel {

class ScoreStarWidget : public Platform::Component {
 public:
  Platform::Ref<Platform::Image> Image;  // set in the scene
  std::shared_ptr<Platform::Sprite> OnSprite;
  std::shared_ptr<Platform::Sprite> OffSprite;

  void Activate();
  void Deactivate();
  bool IsActive() const { return active_; }

 protected:
  void Awake() override;

 private:
  bool active_ = false;
};

}  // namespace Quorrel
