/*
 * Fades the screen to a colour, loads a scene behind it and fades back in. The fader and its
 * overlay live under a canvas that survives the scene change, so one coroutine can run across the
 * load and clean up at the end.
 */
#include "screens/Transition.h"

#include <algorithm>

#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawList.h"
#include "platform/time/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Quorrel {

using namespace Platform;

void Transition::LoadLevel(const std::string& level, float duration, Color fadeColor) {
  GameObject& go = GameObject::Create("Transition");
  RectTransform::Of(go);
  // Awake must have created the canvas by the time StartFade runs, since RunFade gives up without
  // one.
  Transition& transition = go.AddComponent<Transition>();
  transition.StartFade(level, duration, fadeColor);
  if (GameObject* canvas = transition.ownCanvas.Get()) {
    // Moves the fader under the surviving canvas; left in the old scene, it would be destroyed
    // with it and the fade in would not finish.
    go.transform().SetParent(&canvas->transform(), false);
    go.transform().SetAsLastSibling();
  }
}

void Transition::Awake() {
  GameObject& canvasGo = GameObject::Create("TransitionCanvas");
  Canvas& canvas = canvasGo.AddComponent<Canvas>();
  canvas.sortingLayer = SortingLayer::Overlay;
  DontDestroyOnLoad(canvasGo);
  ownCanvas = &canvasGo;
  canvasObject = &canvasGo;
}

void Transition::StartFade(const std::string& level, float duration, Color fadeColor) {
  StartCoroutine(RunFade(level, duration, fadeColor));
}

void Transition::SetOverlayAlpha(float alpha) {
  GameObject* o = overlay.Get();
  if (!o) return;
  if (Image* picture = o->GetComponent<Image>()) picture->SetColor(picture->color().WithAlpha(alpha));
}

// The level name is taken by value because the coroutine outlives the caller's string.
Routine Transition::RunFade(std::string level, float duration, Color fadeColor) {
  GameObject* canvas = ownCanvas.Get();
  if (!canvas) co_return;
  GameObject& picture = GameObject::Create("Overlay", &canvas->transform());
  RectTransform::Of(picture).Stretch();
  picture.transform().SetAsFirstSibling();
  Image& image = picture.AddComponent<Image>();
  image.SetColor(fadeColor.WithAlpha(0));
  overlay = &picture;

  // Half the time goes to each direction: a duration of 1 fades out for 0.5 s and in for 0.5 s. At
  // 0 both loops are skipped, so t / half is not evaluated.
  const float half = duration * 0.5f;
  float t = 0;
  while (t < half) {
    t += Time::deltaTime();
    SetOverlayAlpha(std::clamp(t / half, 0.0f, 1.0f));
    co_await WaitForEndOfFrame{};
  }
  // Guarantees a fully covered frame before the scene is loaded, even when the loop did not run.
  SetOverlayAlpha(1);
  co_await WaitForEndOfFrame{};

  // The scene goes at the end of this frame; the overlay stays, its canvas survives the change.
  Engine::Get().scenes().LoadScene(level);
  // From here on taps pass through the overlay to what lies below while it fades.
  if (Image* shown = overlay ? overlay->GetComponent<Image>() : nullptr) shown->raycastTarget = false;

  t = 0;
  while (t < half) {
    t += Time::deltaTime();
    SetOverlayAlpha(std::clamp(1 - t / half, 0.0f, 1.0f));
    co_await WaitForEndOfFrame{};
  }
  SetOverlayAlpha(0);
  co_await WaitForEndOfFrame{};

  // Takes the overlay and the fader along, as both are children of the canvas.
  if (GameObject* c = ownCanvas.Get()) Destroy(c);
}

}  // namespace Quorrel
