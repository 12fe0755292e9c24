/*
 * Counts frame time from enabling, then fades the label out and hands the object back to its pool,
 * or destroys it when no pool takes it.
 */
#include "board/ScoreText.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/PooledObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/time/Engine.h"

namespace Quorrel {

void ScoreText::Awake() { scoreText = GetComponentInChildren<Platform::Text>(true); }

void ScoreText::Initialize(int score) {
  if (Platform::Text* label = scoreText.Get()) label->SetText(std::to_string(score));
}

void ScoreText::OnEnable() {
  // A label comes back from its pool faded out; each use shows for the full duration.
  accTime = 0;
  if (Platform::Text* label = scoreText.Get()) Platform::Tween::Fade(*label, 1, fadeDuration);
}

void ScoreText::Update() {
  accTime += Platform::Time::deltaTime();
  if (accTime < textDuration) {
    // Asks for the time still to run: 0.4 s into a 1.0 s showing, that is 0.6 s.
    Platform::Engine::Get().WakeAfter(textDuration - accTime);
    return;
  }
  // Update can run again during the fade; restarting the count keeps it from starting another fade
  // on the very next frame.
  accTime = 0;
  Platform::Text* label = scoreText.Get();
  auto done = [this] {
    auto* pooled = GetComponent<Platform::PooledObject>();
    if (!pooled || !pooled->ReturnToPool()) Platform::Destroy(gameObject());
  };
  if (!label) {
    done();
    return;
  }
  Platform::Tween::Fade(*label, 0, fadeDuration).SetLink(*this).OnComplete(done);
}

}  // namespace Quorrel
