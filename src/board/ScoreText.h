#pragma once
// ScoreText: a pooled floating label over a destroyed or fallen bubble. Taken from its pool it
// fades in, stays textDuration seconds, fades out and goes back to the pool it came from.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Text;
}

namespace Quorrel {

class ScoreText : public Platform::Component {
 public:
  float textDuration = 1.0f;
  float fadeDuration = 0.5f;
  Platform::Ref<Platform::Text> scoreText;  // the label (this object or a child), at creation
  float accTime = 0;

  // Shows the score in decimal.
  void Initialize(int score);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace Quorrel
