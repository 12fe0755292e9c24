#include "devtools/TapCounter.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Quorrel {

using namespace Platform;

void TapCounter::Awake() {
  Button* button = GetComponent<Button>();
  if (!button) return;
  // The button may outlive this component; the Ref makes a late click a no-op.
  Ref<TapCounter> self(this);
  button->onClick.AddListener([self] {
    if (TapCounter* counter = self.Get()) counter->Tapped();
  });
  if (Text* text = label.Get()) text->SetText(std::to_string(count_));
}

void TapCounter::Tapped() {
  ++count_;
  if (Text* text = label.Get()) text->SetText(std::to_string(count_));
  // A tap during the pop starts it again from rest, so rapid taps never leave the button grown.
  Transform& t = transform();
  Tween::KillTweensOf(t);
  t.SetLocalScale({1, 1, 1});
  Sequence::Create()
      .Append(Tween::Scale(t, 1.15f, 0.07f).SetEase(Ease::OutQuad))
      .Append(Tween::Scale(t, 1.0f, 0.25f).SetEase(Ease::OutBack))
      .SetTarget(t);
}

}  // namespace Quorrel
