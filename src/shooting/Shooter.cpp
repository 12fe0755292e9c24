/*
 * Turns pointer input into an aim, predicts where the shot will land, and fires it on release.
 * Update feeds the pointer to HandleTouchMove, which checks the angle and sets shootDir;
 * OrientLine2 or, for a rocket, OrientLineRocket then casts the path and fills the aim line.
 * drawTargetCircle stores the last candidate slot in virtualHitPos and circles the bubbles
 * concerned. HandleTouchUp passes the line's own points and that slot to the launcher, so a bubble
 * flies the path that was drawn. Start has to set the edges before any aiming, and Initialize the
 * level before board hints can appear.
 */
#include "shooting/Shooter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

#include "board/Bubble.h"
#include "board/ColorBubble.h"
#include "board/GameLogic.h"
#include "board/GameplayConstants.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/DebugLog.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/AssetPaths.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/GameStringConst.h"
#include "shooting/Laser2D.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/RocketBubble.h"
#include "shooting/ShootBubble.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/SpecialBubble.h"

namespace Quorrel {

using Platform::Vector2;
using Platform::Vector3;

namespace {

// An aim computed from float points cannot sit exactly on the limit; this much counts as on it.
constexpr double kAngleToleranceDeg = 1e-4;
constexpr float kTopBarFadeSeconds = 0.5f;
constexpr float kTopBarAimingAlpha = 0.5f;
constexpr float kCircleScrollSpeed = 0.5f;
constexpr float kHintWidth = 0.02f;

// The pictures the game's art generator paints for each logical aim-line texture name; a file
// named "ray/<name>.png" in the content folder takes precedence.
struct TextureAlias {
  std::string_view name;
  const char* art;
};
// Searched by name in getTexture, so the order of the rows has no effect.
constexpr TextureAlias kTextureArt[] = {
    {"蓝色中心线", "aim_line_blue_center"},  {"蓝色", "aim_line_blue"},
    {"绿色中心线", "aim_line_green_center"}, {"绿色", "aim_line_green"},
    {"黄色中心线", "aim_line_yellow_center"}, {"黄色", "aim_line_yellow"},
    {"红色中心线", "aim_line_red_center"},   {"红色", "aim_line_red"},
    {"白色中心线", "aim_line_white_center"}, {"白色", "aim_line_white"},
};

// A zero shootDir stays zero here instead of dividing by its length.
Vector2 Normalized(Vector2 v) {
  const float length = v.Magnitude();
  return length <= 1e-5f ? Vector2{} : v / length;
}

// Degrees between the direction and +x, 0..180.
double AngleFromRight(Vector2 v) {
  if (std::hypot(static_cast<double>(v.x), static_cast<double>(v.y)) < 1e-15) return 0;
  // The absolute y folds the lower half onto the upper: (1, 1) and (1, -1) both give 45, and (-1,
  // 1) gives 135. Callers must tell up from down themselves.
  return std::atan2(std::fabs(static_cast<double>(v.y)), static_cast<double>(v.x)) * 180.0 / std::numbers::pi;
}

// The texture pair (centre line, body) of a colour: blue, green, yellow, red, or white for the rest.
int TexturePair(ColorBubbleType color) {
  // The result is the index of the centre line in textures, with the body right after it: yellow
  // gives 4, so changeColor uses 4 and 5.
  switch (color) {
    case ColorBubbleType::Blue: return 0;
    case ColorBubbleType::Green: return 2;
    case ColorBubbleType::Yellow: return 4;
    case ColorBubbleType::Red: return 6;
    default: return 8;
  }
}

// A board bubble and a launcher shot keep their colour in different components, so both are tried.
// With nothing loaded, or a shot without a colour such as the rocket, the line is blue.
ColorBubbleType LoadedColor(const Platform::GameObject* loaded) {
  if (!loaded) return ColorBubbleType::Blue;
  if (const auto* board = loaded->GetComponent<ColorBubble>()) return board->Type;
  if (const auto* shot = loaded->GetComponent<ShootColorBubble>()) return shot->Type();
  return ColorBubbleType::Blue;
}

}  // namespace

// Only the address is kept, so lvl must stay alive until Reset clears it.
void Shooter::Initialize(Level& lvl, float height) {
  level = &lvl;
  tileHeight = height;
}

void Shooter::Start() {
  mainCamera = Platform::Camera::main();
  if (Platform::Image* top = TopRect.Get()) topGroundRect = &top->rectTransform();
  Platform::Camera* camera = mainCamera.Get();
  const float screenWidth = camera ? static_cast<float>(camera->pixelWidth()) : 0;
  const float screenHeight = camera ? static_cast<float>(camera->pixelHeight()) : 0;
  const float barHeight = topGroundRect ? topGroundRect->rect().height : 0;
  // The bar's height becomes a fraction of the reference height and then pixels: a bar of one
  // tenth on a 2000 pixel screen gives 1800. Update compares pointers with this value, and
  // topLineEdge is the same line in world units.
  topBarMinPointY = (1 - barHeight / kReferenceHeight) * screenHeight;
  GameplayConstants::TopBarMinPointY = topBarMinPointY;
  if (camera) {
    topLineEdge = camera->ScreenToWorldPoint({0, topBarMinPointY, 0});
    rightEdge = camera->ScreenToWorldPoint({screenWidth, 0, 0});
    leftEdge = camera->ScreenToWorldPoint({0, 0, 0});
    topEdge = camera->ScreenToWorldPoint({0, screenHeight, 0});
  }
  wallLayer_ = Platform::Layers::NameToLayer(GameStringConst::WallLayer);
  bubbleLayer_ = Platform::Layers::NameToLayer(GameStringConst::BubbleLayer);
  loadTextures();
  // Never activated, so it never wakes and never joins the board or the physics world.
  Platform::GameObject& record = Platform::GameObject::Create("null", &transform());
  record.SetActive(false);
  // drawTargetCircle gives this record the shot's colour and slot to ask which bubbles would
  // match. The object's name keeps it out of the drawn hints.
  virtualHitBubble = &record.AddComponent<ColorBubble>();
}

Platform::GameObject* Shooter::loadedBubble() const {
  const Quorrel::PlayerBubbles* launcher = PlayerBubbles.Get();
  return launcher ? launcher->currentBubble.Get() : nullptr;
}

Quorrel::GameLogic* Shooter::rules() const {
  ShootingScreen* screen = GameScreen.Get();
  return screen ? screen->GetGameLogic() : nullptr;
}

// Zero stands for no launcher, no bubble or no collider.
float Shooter::loadedRadius() const {
  const Platform::GameObject* loaded = loadedBubble();
  const auto* collider = loaded ? loaded->GetComponent<Platform::CircleCollider2D>() : nullptr;
  return collider ? collider->radius() : 0;
}

// The pivot lies on a canvas, so its position has to be converted to world units.
Vector3 Shooter::LauncherPosition() const {
  Platform::RectTransform* pivot = PrimaryBubblePivot.Get();
  return pivot ? Platform::CanvasUtils::CanvasToWorldPoint(*pivot) : transform().position();
}

// Answers whether a shot towards touchPoint reaches a side wall before a board bubble or the top
// line. It draws nothing and leaves the lists of the current prediction alone.
bool Shooter::MeetsSideWallFirst(Vector3 touchPoint) const {
  // The launcher slot, where this object stands once the first bubble is spawned (a tutorial
  // may ask in the frame before).
  const Vector3 origin = LauncherPosition();
  const Vector2 v{touchPoint.x - origin.x, touchPoint.y - origin.y};
  if (v.Magnitude() <= 1e-5f) return false;
  const Vector2 d = Normalized(v);
  const double angle = AngleFromRight(d);
  if (angle <= MaxAngle + kAngleToleranceDeg || angle >= 180.0 - MaxAngle - kAngleToleranceDeg) return false;
  // Before the first bubble is loaded the shot is a board bubble's size.
  float r = loadedRadius();
  if (r <= 0) r = tileHeight * 0.5f;
  // The same first cast as the prediction: from one tile out, as wide as the shot.
  const Vector2 p = Vector2(origin) + d * tileHeight;
  // The shot's centre turns one radius before the edge. With the right edge at 3, r 0.4, p.x 0 and
  // d.x 0.5, wallX is 2.6 and along is 5.2. An aim straight up gives an infinite distance, which
  // the next test rejects.
  const float wallX = d.x > 0 ? rightEdge.x - r : leftEdge.x + r;
  const float along = (wallX - p.x) / d.x;
  if (along <= 0 || p.y + along * d.y > topLineEdge.y) return false;
  std::vector<Platform::RaycastHit2D> hits;
  const uint32_t bubbles = Platform::Layers::Mask({GameStringConst::BubbleLayer});
  // The cast ends at the wall, so bubbles beyond the bounce do not count.
  Platform::Physics2D::CircleCastNonAlloc(p, r, d, hits, along, bubbles);
  for (const Platform::RaycastHit2D& hit : hits) {
    if (!hit.collider) continue;
    const Platform::GameObject& object = hit.collider->gameObject();
    if (!object.CompareTag(GameStringConst::LauncherBubbleTag) && object.GetComponent<Bubble>()) return false;
  }
  return true;
}

// OrientLine2 appends candidates in path order, so the last one is the slot the shot would take.
std::optional<Shooter::EmptyTileInfo> Shooter::PredictedLandingSlot() const {
  if (touchedTiles.empty()) return std::nullopt;
  return touchedTiles.back();
}

void Shooter::Update() {
  // Placed before the input check, so the circle's texture keeps scrolling while input is off.
  if (Platform::LineRenderer* c = circle.Get(); c && c->material) {
    Vector2 offset = c->material->mainTextureOffset();
    offset.x -= kCircleScrollSpeed * Platform::Time::deltaTime();
    c->material->SetMainTextureOffset(offset);
  }
  if (!isInputEnabled) return;
  ShootingScreen* screen = GameScreen.Get();
  if (!screen || !screen->CanPlayerShoot()) {
    HideDots();
    return;
  }

  Vector2 pointer;
  Platform::TouchPhase phase;
  // A touch takes precedence over the mouse. With neither, phase has no value, so the method
  // returns before the switch could read it.
  if (Platform::Input::touchCount() > 0) {
    const Platform::Touch touch = Platform::Input::GetTouch(0);
    pointer = touch.position;
    phase = touch.phase;
  } else if (Platform::Input::GetMouseButtonDown(0)) {
    phase = Platform::TouchPhase::Began;
  } else if (Platform::Input::GetMouseButtonUp(0)) {
    phase = Platform::TouchPhase::Ended;
  } else if (Platform::Input::GetMouseButton(0)) {
    phase = Platform::TouchPhase::Moved;
  } else {
    return;
  }
  if (Platform::Input::touchCount() == 0) pointer = Platform::Input::mousePosition();
  if (pointer.y >= topBarMinPointY) return;

  Platform::Camera* camera = mainCamera ? mainCamera.Get() : Platform::Camera::main();
  if (!camera) return;
  Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  world.z = 0;
  const bool aboveLauncher = LauncherPosition().y <= world.y;
  switch (phase) {
    case Platform::TouchPhase::Began:
      // A press only arms the aim; the line appears with the first Moved or Stationary frame. A
      // press below the launcher does not arm it, so dragging up from there shows nothing.
      if (aboveLauncher) isMouseDown = true;
      break;
    case Platform::TouchPhase::Ended:
    case Platform::TouchPhase::Canceled:
      isMouseDown = false;
      HandleTouchUp();
      break;
    case Platform::TouchPhase::Moved:
    case Platform::TouchPhase::Stationary:
      if (!isMouseDown) break;
      if (aboveLauncher) {
        HandleTouchMove(world, true);
      } else {
        // Dragging below the launcher cancels the aim.
        isMouseDown = false;
        HideDots();
      }
      break;
  }
}

// Updates the aim and redraws the line. The angle must lie strictly between MaxAngle and 180 minus
// MaxAngle: if MaxAngle were 10, an aim at 90 would be accepted, and one at 8 or 172 would hide
// the line.
void Shooter::HandleTouchMove(Vector3 touchPoint, bool drawCircle) {
  const Vector3 origin = transform().position();
  Vector3 v = touchPoint - origin;
  const float length = v.Magnitude();
  v = length <= 1e-5f ? Vector3{} : v / length;
  const double angle = AngleFromRight({v.x, v.y});
  if (angle <= MaxAngle + kAngleToleranceDeg || angle >= 180.0 - MaxAngle - kAngleToleranceDeg) {
    HideDots();
    return;
  }
  if (dotsHidden) ShowDots();

  // The direction is taken over only when the ray meets a wall or a bubble. Otherwise shootDir and
  // hitPoint keep the last accepted aim.
  const Platform::RaycastHit2D ray = Platform::Physics2D::Raycast(origin, {v.x, v.y});
  if (ray) {
    const int layer = ray.collider->gameObject().layer();
    if (layer == wallLayer_ || layer == bubbleLayer_) {
      // Stays true until HandleTouchUp uses it; without it a release fires nothing.
      hitDetected = true;
      hitPoint = ray.point;
      shootDir = {v.x, v.y};
    }
  }

  Platform::GameObject* loaded = loadedBubble();
  if (!loaded) return;
  // The rocket needs neither bounces nor a landing slot, so it has its own straight prediction.
  if (loaded->GetComponent<RocketBubble>()) {
    OrientLineRocket();
    if (Quorrel::PlayerBubbles* launcher = PlayerBubbles.Get()) launcher->changeRocketToward(touchPoint);
  } else {
    OrientLine2(drawCircle);
  }
}

// The start becomes the first point of the line. Since a bubble later flies these points, the
// launcher position has to come before the corners. The result is null without a line, and the
// path is then still cast to find the slot.
Laser2D* Shooter::beginLine(Vector3 start, Vector2 direction) {
  Laser2D* line = line1.Get();
  if (line) {
    line->ResetLine(direction);
    line->AddPosition(start);
  }
  return line;
}

// Casts the shot's circle leg by leg. A round of the loop either ends the path or adds a corner
// and mirrors the direction, through sx at a side wall and through sy at the top line. Slots
// gather in touchedTiles and the last one wins; touchedPos keeps the contact points of grazed
// bubbles that offered a slot, and touchedObjects keeps a grazed bubble from being asked twice.
void Shooter::OrientLine2(bool drawCircle) {
  touchedTiles.clear();
  touchedObjects.clear();
  touchedPos.clear();
  changeColor();
  const Vector3 start = transform().position();
  const Vector2 d = Normalized(shootDir);
  Laser2D* line = beginLine(start, d);
  // The lists are already empty here, so no slot from an earlier aim survives.
  if (!loadedBubble()) return;

  const float r = loadedRadius();
  const float h = tileHeight;
  const float topY = topLineEdge.y;
  const float xL = leftEdge.x;
  const float xR = rightEdge.x;
  const float launcherY = LauncherPosition().y;
  Quorrel::GameLogic* logic = rules();
  auto addPoint = [line](Vector3 p) {
    if (line) line->AddPosition(p);
  };

  // Nothing moves while the path is cast: one transform check serves every cast.
  Platform::Physics2D::QueryBatch batch;
  // The first cast begins one tile out, while the drawn line still begins at the launcher.
  Vector2 p = Vector2(start) + d * h;
  float z = start.z;
  float sx = 1, sy = 1;
  int casts = 0;
  Vector3 previous{};
  Vector3 end;
  for (;;) {
    const Vector2 dir{sx * d.x, sy * d.y};
    // The cap ends a path that finds no slot. The line then stops where the next leg would have
    // begun.
    if (casts > kMaxCasts - 1) {
      end = {p.x, p.y, z};
      break;
    }
    const Vector3 dir3{dir.x, dir.y, 0};
    const Vector3 gap = previous - dir3;
    // The same direction as the previous cast: its first hit is the wall it starts from.
    const bool skip = gap.x * gap.x + gap.y * gap.y + gap.z * gap.z < 9.9999994e-11f;
    if (!skip) previous = dir3;
    Platform::Physics2D::CircleCastNonAlloc(p, r, dir, hits_);
    ++casts;

    // Side holds unless a hit decides otherwise. The bounce point is then computed from the edges,
    // not taken from a hit.
    Step step = Step::Side;
    for (size_t i = skip ? 1 : 0; i < hits_.size() && step == Step::Side; ++i) {
      const Platform::RaycastHit2D& hit = hits_[i];
      if (!hit.collider) continue;
      const Vector2 c = hit.centroid;
      // The top line is reached before this hit, so the hit is ignored and the path turns at the
      // line.
      if (c.y >= topY) {
        step = Step::Top;
        break;
      }
      Platform::GameObject& object = hit.collider->gameObject();
      if (object.layer() == wallLayer_) {
        // With xL at -3 and r 0.4, a centre left of -2.6 is touching the side wall. The break
        // leaves step at Side.
        if (c.x < xL + r || c.x > xR - r) break;  // a side wall
        // A wall away from the side edges is the top line: land in the nearest top-row slot.
        if (c.y < launcherY) touchedTiles.clear();
        // The top-row slot is appended last, so it wins over slots grazed earlier on the path.
        if (logic)
          if (auto slot = logic->getTopRowMatches({c.x, c.y, 0})) touchedTiles.push_back(*slot);
        end = {c.x, c.y, 0};
        step = Step::End;
      } else if (object.layer() == bubbleLayer_ && !object.CompareTag(GameStringConst::LauncherBubbleTag)) {
        const auto* touched = object.GetComponent<Bubble>();
        if (!touched) continue;
        const Vector3 contact{c.x, c.y, 0};
        // Measures how far the bubble's centre lies off the path. With r 0.4, an offset of 0.3 is
        // head-on, while 0.6 is a graze, although two circles of that size touch up to 0.8 apart.
        if (ShootBubble::stopOrSkip(object.transform().position(), contact, dir3, r)) {
          // Head-on: the path ends one radius into the bubble it meets.
          auto slot = logic ? logic->getMatchedEmptyTile(contact, *touched, topY) : std::nullopt;
          p = c + dir * r;
          if (slot) {
            touchedTiles.push_back(*slot);
            end = {p.x, p.y, 0};
            step = Step::End;
          } else if (!touchedPos.empty()) {
            // No slot beside this bubble, so the path falls back to the last grazed contact. Its
            // slot is also the last in touchedTiles, because the two lists were appended together.
            end = touchedPos.back();
            step = Step::End;
          } else {
            z = 0;
          }
        } else {
          // Glancing: a candidate slot, and the path goes on.
          const bool seen = std::any_of(touchedObjects.begin(), touchedObjects.end(),
                                        [&object](const Platform::Ref<Platform::GameObject>& o) { return o == &object; });
          if (seen) continue;
          touchedObjects.emplace_back(&object);
          if (logic)
            if (auto slot = logic->getMatchedEmptyTile(contact, *touched, std::numeric_limits<float>::max())) {
              touchedTiles.push_back(*slot);
              touchedPos.push_back(contact);
            }
        }
      }
    }
    if (step == Step::End) break;

    if (step == Step::Side) {
      if (dir.x == 0) continue;
      const float x = dir.x > 0 ? xR - r : xL + r;
      // Similar triangles give the height at the wall: from p (0, 0) along (0.6, 0.8) to x 2.4 the
      // leg rises to y 3.2. If that is above the top line, the top line comes first.
      const float y = p.y + (x - p.x) * dir.y / dir.x;
      if (!(y > topY)) {
        addPoint({x, y, z});
        p = {x, y};
        // Only the sign changes, so the angle stays exact however many walls are met.
        sx = -sx;
        continue;
      }
      step = Step::Top;
    }
    // Top: reflected downward by the line below the top bar, and downward it stays.
    if (dir.y == 0) {
      end = {p.x, p.y, z};
      break;
    }
    // The same triangles solved for x: from p (0, 0) along (0.6, 0.8), a topY of 4 gives x 3.
    const float x = p.x + (topY - p.y) * dir.x / dir.y;
    addPoint({x, topY, z});
    p = {x, topY};
    sy = -1;
  }

  // The line now holds the start, the corners and the end, which HandleTouchUp passes on as the
  // flight path.
  addPoint(end);
  if (line) line->clearParticles();
  // virtualHitPos is written only in drawTargetCircle, so a call with false leaves the earlier
  // landing point in place.
  if (drawCircle) drawTargetCircle();
}

void Shooter::OrientLineRocket() {
  changeColor();
  const Vector3 start = transform().position();
  const Vector2 d = Normalized(shootDir);
  Laser2D* line = beginLine(start, d);
  const float h = tileHeight;
  // Degrees between the aim and straight up.
  const double a = std::acos(std::clamp(static_cast<double>(d.y), -1.0, 1.0)) * 180.0 / std::numbers::pi;
  // How far the rocket flies: it leaves at the top edge or at the side edge it is aimed at.
  float length = topEdge.y - start.y;
  if (a != 0) {
    const double rad = a * std::numbers::pi / 180.0;
    const float side = d.x < 0 ? start.x - leftEdge.x : rightEdge.x - start.x;
    // With the top edge 8 above, the side 3 away and the aim 30 degrees off vertical, the top is
    // 9.24 along the path and the side 6, so 6 is used. Straight up is left out because sin(0)
    // would divide by zero.
    length = static_cast<float>(std::min(length / std::cos(rad), side / std::sin(rad)));
  }
  // The cast starts 3 slot heights out, so it ends that much sooner: past the edge the rocket is
  // gone and touches nothing.
  const Vector2 castFrom = Vector2(start) + d * (3 * h);
  const float radius = loadedRadius();
  // The distance is held at zero when an edge lies within the first 3 slot heights.
  Platform::Physics2D::CircleCastNonAlloc(castFrom, radius, d, hits_, std::max(0.0f, length - 3 * h));
  // The old circles must go before the list is emptied, since clearHintCircle finds the bubbles
  // through it.
  clearHintCircle();
  if (!hits_.empty()) {
    lastHintBubbles.clear();
    for (const Platform::RaycastHit2D& hit : hits_) {
      auto* bubble = hit.collider ? hit.collider->gameObject().GetComponent<Bubble>() : nullptr;
      if (!bubble || !RocketBubble::Touches(*hit.collider, castFrom, d, radius)) continue;
      drawHintCircle(*bubble, h / 1.9f);
      lastHintBubbles.emplace_back(bubble);
    }
    // The line ends at the first contact, and the circles mark the bubbles further along.
    if (line) line->AddPosition({hits_.front().centroid.x, hits_.front().centroid.y, 0});
  } else if (line) {
    line->AddPosition(start + Vector3(d) * length);
  }
  if (line) line->clearParticles();
}

// A release without a visible line fires nothing, so an aim dropped for its angle or by dragging
// down stays dropped.
void Shooter::HandleTouchUp() {
  if (dotsHidden) return;
  if (hitDetected) {
    hitDetected = false;
    Quorrel::PlayerBubbles* launcher = PlayerBubbles.Get();
    Platform::GameObject* loaded = loadedBubble();
    if (launcher && loaded) {
      if (loaded->GetComponent<RocketBubble>()) {
        const float barHeight = topGroundRect ? topGroundRect->rect().height : 0;
        launcher->ShootBubble(shootDir, hitPoint, barHeight, virtualHitPos);
      } else {
        Platform::LineRenderer* points = line1 ? line1->line.Get() : nullptr;
        if (!points || points->positionCount() == 0) return;
        // The points are read before HideDots runs, because that resets the line holding them.
        launcher->ShootBubble(points->positions(), virtualHitPos);
      }
    }
  }
  HideDots();
}

// While this is true, ShowDots and HideDots change neither the bar's alpha nor its input flags.
bool Shooter::leavesTopBarAlone() const {
  const ShootingScreen* screen = GameScreen.Get();
  return (screen && screen->ScrollLock()) || isNewbieGuide;
}

void Shooter::fadeTopBar(float alpha) {
  Platform::CanvasGroup* group = topBarGroup.Get();
  if (!group) return;
  // Hiding is asked every frame while shooting is not allowed: a fade already heading there stays.
  if (topBarFade_.IsActive() && topBarFadeTarget_ == alpha) return;
  // The running fade is stopped first, so that two tweens do not drive the same alpha.
  topBarFade_.Kill();
  topBarFadeTarget_ = alpha;
  topBarFade_ = Platform::Tween::Fade(*group, alpha, kTopBarFadeSeconds);
}

// HandleTouchMove calls this only on the change from hidden to shown. The bar is dimmed and stops
// taking input, so a drag cannot press it.
void Shooter::ShowDots() {
  dotsHidden = false;
  if (Laser2D* line = line1.Get()) line->SetEnabled(true);
  if (leavesTopBarAlone()) return;
  fadeTopBar(kTopBarAimingAlpha);
  if (Platform::CanvasGroup* group = topBarGroup.Get()) {
    group->interactable = false;
    group->blocksRaycasts = false;
  }
}

// Can run every frame, as repeating it gives the same result. shootDir is kept, and the reset line
// still points along it.
void Shooter::HideDots() {
  dotsHidden = true;
  if (Laser2D* line = line1.Get()) {
    line->SetEnabled(false);
    line->ResetLine(Normalized(shootDir));
    line->clearParticles();
  }
  if (Platform::LineRenderer* c = circle.Get()) c->SetPositionCount(0);
  clearHintCircle();
  clearColorBubbleCircle();
  if (leavesTopBarAlone()) return;
  if (Platform::CanvasGroup* group = topBarGroup.Get()) {
    // At full alpha no fade is started; otherwise hidden frames would keep creating new ones.
    if (group->alpha() != 1.0f) fadeTopBar(1.0f);
    group->interactable = true;
    group->blocksRaycasts = true;
  }
}

void Shooter::Reset() {
  // Restores the bar without asking leavesTopBarAlone, so this also works during a scroll lock.
  if (Platform::CanvasGroup* group = topBarGroup.Get()) {
    topBarFade_.Kill();
    topBarFadeTarget_ = 1;
    topBarFade_ = Platform::Tween::Fade(*group, 1.0f, kTopBarFadeSeconds);
    group->interactable = true;
  }
  // Stands for no colour yet, so the next changeColor sets the textures again.
  oldBubbleColor = -1;
  isInputEnabled = false;
  // The screen frees the board after this; the next Initialize names the new one.
  level = nullptr;
  // Uses the stored references and not level, so it can run after level is cleared.
  HideDots();
}

void Shooter::changeColor() {
  const ColorBubbleType color = LoadedColor(loadedBubble());
  if (static_cast<int32_t>(color) == oldBubbleColor) return;
  Platform::LineRenderer* aim = line1 ? line1->line.Get() : nullptr;
  Platform::LineRenderer* target = circle.Get();
  if (!aim || !target || !aim->material || !target->material) {
    Platform::Debug::Log(kMissingObjectsLog);
    return;
  }
  // Remembered only after both materials were found, so a call that came too early is tried again
  // at the next aim.
  oldBubbleColor = static_cast<int32_t>(color);
  const int pair = TexturePair(color);
  // Both lines get the same pair: for red, index 6 as the main texture and 7 as the second.
  for (Platform::Material* m : {aim->material.get(), target->material.get()}) {
    m->SetTexture(Platform::Material::kMainTex, textures[static_cast<size_t>(pair)]);
    m->SetTexture(Platform::Material::kSecondTex, textures[static_cast<size_t>(pair + 1)]);
  }
}

void Shooter::loadTextures() {
  // The order of kTextureNames has to match the indices returned by TexturePair.
  for (size_t i = 0; i < kTextureNames.size(); ++i)
    textures[i] = getTexture(std::string(kTextureFolder) + kTextureNames[i]);
}

// A file in the content folder wins; otherwise the name after the folder prefix is looked up in
// kTextureArt. An unknown name, or art that is not in the atlas, gives null.
std::shared_ptr<Platform::Texture> Shooter::getTexture(const std::string& path) {
  const std::string file = path + ".png";
  if (!Platform::AssetPaths::Find(file).empty()) return Platform::Texture::Load(file);
  const std::string_view folder = kTextureFolder;
  if (path.compare(0, folder.size(), folder) != 0) return nullptr;
  const std::string_view name = std::string_view(path).substr(folder.size());
  for (const TextureAlias& alias : kTextureArt)
    if (alias.name == name && Platform::SpriteAtlas::Has(alias.art)) return Platform::SpriteAtlas::Get(alias.art)->texture;
  return nullptr;
}

void Shooter::CirclePoints(Vector2 center, float radius, std::vector<Vector3>& out) {
  out.resize(kCirclePoints);
  // There is one step fewer than points, so the last point falls on the first and closes the
  // circle: 37 points would lie 10 degrees apart.
  const double step = 360.0 / (kCirclePoints - 1) * std::numbers::pi / 180.0;
  for (int i = 0; i < kCirclePoints; ++i) {
    // (0, -1) turned counter-clockwise by i steps.
    const double alpha = step * i;
    out[static_cast<size_t>(i)] = {center.x + radius * static_cast<float>(std::sin(alpha)),
                                   center.y - radius * static_cast<float>(std::cos(alpha)), 0};
  }
}

void Shooter::drawTargetCircle() {
  Platform::LineRenderer* target = circle.Get();
  if (touchedTiles.empty()) {
    if (target) target->SetPositionCount(0);
    return;
  }
  const EmptyTileInfo slot = touchedTiles.back();
  virtualHitPos = slot.Position;
  if (target) {
    // About 0.45 of a tile, so the circle stays inside the slot. The hint circles, at about 0.53,
    // run just outside half a tile.
    CirclePoints(slot.Position, tileHeight / 2.2f, circleScratch_);
    target->SetPositions(circleScratch_);
  }
  clearHintCircle();
  if (!level) return;
  Platform::GameObject* loaded = loadedBubble();
  if (!loaded) return;
  const float hintRadius = tileHeight / 1.9f;
  if (loaded->GetComponent<SpecialBubble>()) {
    lastHintBubbles.clear();
    // A special shot marks bubbles by distance from the slot, whatever their colour.
    for (Bubble* b : LevelUtils::GetNeighboursInRadius(*level, slot.Row, slot.Column, 2)) {
      drawHintCircle(*b, hintRadius);
      lastHintBubbles.emplace_back(b);
    }
  }
  if (const auto* shot = loaded->GetComponent<ShootColorBubble>()) {
    ColorBubble* record = virtualHitBubble.Get();
    if (!record) return;
    // The record is filled in as if the shot had already landed, so GetMatches can work out the
    // group without changing the board.
    record->Type = shot->Type();
    record->Row = slot.Row;
    record->Column = slot.Column;
    clearColorBubbleCircle();
    lastHintColorBubbles.clear();
    const std::vector<ColorBubble*> group = LevelUtils::GetMatches(*level, *record);
    for (ColorBubble* b : group) lastHintColorBubbles.emplace_back(b);
    // A group below the match size gets no circles.
    if (group.size() < static_cast<size_t>(GameplayConstants::NumBubblesNeededForMatch)) return;
    for (ColorBubble* b : group)
      if (Bubble::IsLive(b) && b->gameObject().name() != "null") drawHintCircle(*b, hintRadius);
  }
}

// The line renderer is added to the bubble on first use and reused for later hints.
void Shooter::drawHintCircle(Bubble& bubble, float radius) {
  Platform::GameObject& object = bubble.gameObject();
  auto* hint = object.GetComponent<Platform::LineRenderer>();
  if (!hint) hint = &object.AddComponent<Platform::LineRenderer>();
  hint->material = Platform::Material::Create(kHintShader);
  // CirclePoints gives world coordinates; in local space the bubble's own transform would be
  // applied on top.
  hint->useWorldSpace = true;
  hint->SetWidth(kHintWidth);
  hint->SetColors(Platform::Color::White(), Platform::Color::White());
  CirclePoints(bubble.transform().position(), radius, circleScratch_);
  hint->SetPositions(circleScratch_);
}

namespace {

// Empties the circles but keeps the renderers for reuse. The list is left as it is, so callers
// clear it after this and not before. A bubble that no longer exists gives null and is passed
// over.
template <class T>
void ClearCircles(const std::vector<Platform::Ref<T>>& bubbles) {
  for (const Platform::Ref<T>& b : bubbles)
    if (T* bubble = b.Get())
      if (auto* hint = bubble->gameObject().template GetComponent<Platform::LineRenderer>()) hint->SetPositionCount(0);
}

}  // namespace

void Shooter::clearHintCircle() { ClearCircles(lastHintBubbles); }

void Shooter::clearColorBubbleCircle() { ClearCircles(lastHintColorBubbles); }

}  // namespace Quorrel
