#pragma once
// Shooter: the aiming controller at the launcher. While the player drags above the launcher it
// turns the pointer into a shot direction, refuses aims flatter than MaxAngle, predicts the whole
// path of the loaded bubble with circle casts of its radius (reflected off the side walls and off
// the line below the top bar), asks the rules for the landing slot, and draws the prediction:
// the aim line (Laser2D), a target circle round the predicted slot and hint circles round the
// bubbles the shot would burst. On release the aim line's points become the shot's flight path,
// so the bubble flies exactly the prediction and lands in the predicted slot. A loaded rocket
// gets a single straight line whose hint circles mark every bubble on it.
//
// Scene contract: board bubbles carry colliders on layer "Bubble" tagged "NotShootBubble",
// launcher bubbles are tagged "ShootBubble", the side walls and the top line are on layer
// "Wall". A side wall's inner edge must lie outside the screen (so a cast touching it has its
// centre beyond the screen edge minus one radius): the reflection is computed from the lines
// x = left + r and x = right - r, not from the contact. Input: the launcher's InputDetector
// decides per press whether it is aiming, so it must update before this component.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GameLogicCollaborators.h"
#include "board/LevelInfo.h"
#include "board/LevelUtils.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/tween/Tween.h"
#include "shooting/ShootingCollaborators.h"

namespace Quorrel::Platform {
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class LineRenderer;
class RectTransform;
class Texture;
}  // namespace Quorrel::Platform

namespace Quorrel {

class Bubble;
class ColorBubble;
class GameLogic;
class Laser2D;
class Level;
class PlayerBubbles;

class Shooter : public Platform::Component, public GameLogicAim {
 public:
  using EmptyTileInfo = LevelUtils::EmptyTileInfo;

  static constexpr int kMaxCasts = 31;
  static constexpr int kCirclePoints = 180;
  static constexpr float kReferenceHeight = 1920.0f;  // the UI layout's reference height
  static constexpr const char* kHintShader = "Legacy Shaders/Particles/Alpha Blended";
  static constexpr const char* kMissingObjectsLog = "获取对象失败";
  static constexpr const char* kTextureFolder = "ray/";
  // Logical names of the aim-line textures, centre line then body per colour: blue, green,
  // yellow, red, white.
  static constexpr std::array<const char*, 10> kTextureNames = {
      "蓝色中心线", "蓝色", "绿色中心线", "绿色", "黄色中心线", "黄色", "红色中心线", "红色", "白色中心线", "白色"};

  // --- Set in the scene ---
  Collaborator<ShootingScreen> GameScreen;  // also gives the rules controller and the scroller
  Platform::Ref<Quorrel::PlayerBubbles> PlayerBubbles;
  Platform::Ref<Platform::RectTransform> PrimaryBubblePivot;
  Platform::Ref<Laser2D> line1;
  Platform::Ref<Platform::LineRenderer> circle;
  Platform::Ref<Platform::Image> TopRect;
  float MaxAngle = 15.0f;  // degrees above the horizontal
  Platform::Ref<Platform::CanvasGroup> topBarGroup;

  // --- State ---
  Platform::Ref<Platform::Camera> mainCamera;  // taken when the component starts
  bool isMouseDown = false;                    // a drag that began above the launcher
  bool dotsHidden = true;
  bool hitDetected = false;                    // the last aim ray hit a wall or a bubble
  Platform::Vector2 hitPoint;
  Platform::Vector2 virtualHitPos;             // centre of the predicted landing slot
  Platform::Vector2 shootDir;
  bool isInputEnabled = false;                 // set per press by the InputDetector
  float tileHeight = 0;
  Level* level = nullptr;                      // the board, owned by the screen
  std::vector<EmptyTileInfo> touchedTiles;     // candidate landing slots; the last is the prediction
  std::vector<Platform::Vector3> touchedPos;   // contact centres of glancing candidates
  std::vector<Platform::Ref<Platform::GameObject>> touchedObjects;  // bubbles glanced this prediction
  std::vector<Platform::Ref<Bubble>> lastHintBubbles;
  std::vector<Platform::Ref<ColorBubble>> lastHintColorBubbles;
  Platform::Ref<ColorBubble> virtualHitBubble;  // detached record for asking the matcher
  float topBarMinPointY = 0;                    // screen pixels: the top bar's lower edge
  Platform::Vector3 rightEdge, leftEdge, topLineEdge, topEdge;
  Platform::Ref<Platform::RectTransform> topGroundRect;
  bool isNewbieGuide = false;
  int32_t oldBubbleColor = -1;
  std::array<std::shared_ptr<Platform::Texture>, 10> textures;

  void Initialize(Level& lvl, float height);
  void Reset();
  void SetInputEnabled(bool inputEnabled) { isInputEnabled = inputEnabled; }
  void setNewbieGuide(bool value) { isNewbieGuide = value; }

  void HandleTouchMove(Platform::Vector3 touchPoint, bool drawCircle);
  void HandleTouchUp();
  void OrientLine2(bool drawCircle);
  void OrientLineRocket();
  void ShowDots();
  void HideDots();
  float getTopBarbottomPoint() const { return topBarMinPointY; }

  void changeColor();
  void loadTextures();
  // A texture by resource path ("ray/蓝色"); null when there is none.
  static std::shared_ptr<Platform::Texture> getTexture(const std::string& path);
  void drawTargetCircle();
  void drawHintCircle(Bubble& bubble, float radius);
  void clearHintCircle();
  void clearColorBubbleCircle();

  // The predicted landing slot: the last candidate, or none.
  std::optional<EmptyTileInfo> PredictedLandingSlot() const override;
  // World centre of the launcher slot.
  Platform::Vector3 LauncherPosition() const;
  // Whether the aim at `touchPoint` first meets a side wall: the loaded bubble's path reaches
  // the wall below the top line without touching a board bubble. False for an aim the launcher
  // refuses (flatter than MaxAngle). The bank-shot demonstration picks its aim with it.
  bool MeetsSideWallFirst(Platform::Vector3 touchPoint) const;

  // The 180 points of a circle of `radius` round `center`, starting straight below it and
  // turning counter-clockwise until the last point meets the first.
  static void CirclePoints(Platform::Vector2 center, float radius, std::vector<Platform::Vector3>& out);

 protected:
  void Start() override;
  void Update() override;

 private:
  enum class Step { Next, Side, Top, End };
  Platform::GameObject* loadedBubble() const;
  Quorrel::GameLogic* rules() const;
  float loadedRadius() const;
  bool leavesTopBarAlone() const;
  void fadeTopBar(float alpha);
  // A fresh aim line holding only the launcher point.
  Laser2D* beginLine(Platform::Vector3 start, Platform::Vector2 direction);

  std::vector<Platform::RaycastHit2D> hits_;    // scratch of the casts
  std::vector<Platform::Vector3> circleScratch_;
  Platform::Tween topBarFade_;
  float topBarFadeTarget_ = 1;
  int wallLayer_ = -1;
  int bubbleLayer_ = -1;
};

}  // namespace Quorrel
