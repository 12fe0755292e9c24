/*
 * Converts between screen, viewport and world coordinates for an orthographic view centred on the
 * object's position, and finds the main camera. The conversions use position, size and pixels per
 * unit but not the transform's rotation. The main camera is cached between calls and searched for
 * again when the cached one no longer qualifies.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/DebugLog.h"
#include "platform/time/Engine.h"
#include "platform/time/Time.h"

namespace Quorrel::Platform {

void Camera::SetOrthographicSize(float size) {
  // Written as a negated comparison so that NaN is refused as well as zero and negative sizes.
  if (!(size > 0)) {
    Debug::LogError("Camera on '" + name() + "': orthographic size " + std::to_string(size) +
                    " must be positive; keeping " + std::to_string(orthographicSize_));
    return;
  }
  orthographicSize_ = size;
}

// At least 1, so the viewport divisions stay defined while the screen reports no size.
int Camera::pixelWidth() const { return std::max(1, Engine::Get().screenWidth()); }
int Camera::pixelHeight() const { return std::max(1, Engine::Get().screenHeight()); }

Rect Camera::worldRect() const {
  Vector3 c = transform().position();
  // The orthographic size is half the visible height: size 5 at aspect 0.5 gives a rectangle 5
  // wide and 10 high.
  float halfH = orthographicSize_;
  float halfW = halfH * aspect();
  return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 c = transform().position();
  float ppu = pixelsPerUnit();
  // Offsets are measured from the screen centre: on a 1080 pixel wide screen at 100 pixels per
  // unit, screen x 640 lies 1 unit right of the camera.
  return {c.x + (screen.x - 0.5f * static_cast<float>(pixelWidth())) / ppu,
          c.y + (screen.y - 0.5f * static_cast<float>(pixelHeight())) / ppu, c.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 c = transform().position();
  float ppu = pixelsPerUnit();
  return {(world.x - c.x) * ppu + 0.5f * static_cast<float>(pixelWidth()),
          (world.y - c.y) * ppu + 0.5f * static_cast<float>(pixelHeight()), world.z - c.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

bool Camera::IsVisible(Vector2 worldPoint, float margin) const {
  Rect r = worldRect();
  return worldPoint.x >= r.x - margin && worldPoint.x <= r.x + r.width + margin && worldPoint.y >= r.y - margin &&
         worldPoint.y <= r.y + r.height + margin;
}

namespace {

struct MainCache {
  Ref<Camera> camera;
  bool tagged = false;
  // The starting value is the largest possible frame number, so that no early frame passes for one
  // already checked.
  uint64_t checkedFrame = ~uint64_t{0};
};

// One cache for the process; a camera of an engine that is gone reads as null through its Ref.
MainCache& Cache() {
  static MainCache cache;
  return cache;
}

bool Usable(const Camera* c) {
  if (!c || !c->isActiveAndEnabled()) return false;
  // A destroy request on any ancestor rules the camera out too, even while its own object is not
  // marked.
  for (const Transform* t = &c->transform(); t; t = t->parent())
    if (t->gameObject().destroyRequested()) return false;
  return true;
}

Camera* FindMain(bool& tagged) {
  Camera* fallback = nullptr;
  Camera* found = nullptr;
  Engine::Get().scenes().ForEachScene([&](Scene& scene) {
    for (const auto& go : scene.objects()) {
      // This leaves only the current scene's callback; in any further scene it returns at the
      // first object.
      if (found) return;
      if (!go || !go->IsAlive() || go->destroyRequested() || !go->activeInHierarchy()) continue;
      bool isMain = go->CompareTag(Camera::kMainCameraTag);
      // Once a fallback is known, untagged objects are skipped before their components are looked
      // up.
      if (!isMain && fallback) continue;
      for (Camera* c : go->GetComponents<Camera>()) {
        if (!Usable(c)) continue;
        if (isMain) {
          found = c;
          break;
        }
        if (!fallback) fallback = c;
      }
    }
  });
  tagged = found != nullptr;
  return found ? found : fallback;
}

}  // namespace

Camera* Camera::main() {
  MainCache& cache = Cache();
  Camera* c = cache.camera.Get();
  if (Usable(c)) {
    // A cached camera with the tag is kept for as long as it stays usable and tagged. An untagged
    // fallback holds for the current frame only, so a tagged camera that appears later takes over
    // by the next frame. When no camera was found, each call searches again.
    if (cache.tagged && c->gameObject().CompareTag(kMainCameraTag)) return c;
    if (!cache.tagged && cache.checkedFrame == Time::frameCount()) return c;
  }
  cache.camera.Reset(FindMain(cache.tagged));
  cache.checkedFrame = Time::frameCount();
  return cache.camera.Get();
}

}  // namespace Quorrel::Platform
