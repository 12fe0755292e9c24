#pragma once
// BubbleTemplates: the pooled objects of the board, built in code and registered by path:
//   "Bubbles/Color/{0..9}", "Bubbles/Blocker/{0..3}", "Bubbles/Booster/{0..2}",
//   "Bubbles/Collectable/0",
//   "Covers/Ice", "Covers/Cloud",
//   "Fx/ColorBurst/{0..9}", "Fx/BlockerBurst/{0..3}", "Fx/BoosterBurst/{0..2}",
//   "Fx/CollectableBurst/0", "Fx/CoverBurst/{1,2}", "Fx/Leaf", "Fx/EnergyBubble",
//   "Fx/EnergyFillRipple", "Fx/EnergyExplosion", "Fx/BulletReady", "Fx/RocketExplode",
//   "Fx/RandomLine", "Fx/RandomHit".
// A bubble object carries its kind, a CircleCollider2D on layer "Bubble" and Falling; child 0 is
// the picture (SpriteRenderer, Animator "Animators/Bubble", UpdateVisibility). Pictures come from
// the sprite atlas by name, so a missing picture is a placeholder rather than an error. The
// launcher's shots (ShotTemplates) are registered by the launcher's layer; the bubble pool only
// knows their paths.
#include <string>
#include <string_view>

#include "board/LevelInfo.h"

namespace Quorrel::Platform {
class GameObject;
class ObjectPool;
class Transform;
}

namespace Quorrel {

class BubblePool;
class FxPool;

struct BubbleTemplates {
  // Registers every template above (again: each call replaces the builders).
  static void Register();

  static std::string ColorBubblePath(ColorBubbleType type);
  static std::string BlockerBubblePath(BlockerBubbleType type);
  static std::string BoosterBubblePath(BoosterBubbleType type);
  static std::string CollectableBubblePath(CollectableBubbleType type);
  static std::string CoverPath(CoverType type);
  static std::string ShootColorBubblePath();

  // The board picture of each kind, by sprite name: what the pools build and what the level
  // editor paints with.
  static std::string BlockerSprite(BlockerBubbleType type);
  static std::string BoosterSprite(BoosterBubbleType type);
  static std::string CollectableSprite(CollectableBubbleType type);
  static std::string CoverSprite(CoverType type);  // empty for CoverType::None

  // A bubble object: collider on the "Bubble" layer sized to its picture, then the picture.
  static void AddBubbleBody(Platform::GameObject& root, std::string_view spriteName);

  // The pool objects of the in-level scene, one child pool per template, wired into a
  // BubblePool / FxPool under `parent`. Pools are not filled: the factory and the game screen
  // call Initialize when the level starts.
  // One pool object named after its template under `parent`, running BubblePool's collider
  // hook on every instance it makes.
  static Platform::ObjectPool& CreatePool(const std::string& templatePath, int initialSize = 0,
                                          Platform::Transform* parent = nullptr);

  static BubblePool& CreateBubblePool(Platform::Transform* parent = nullptr);
  static FxPool& CreateFxPool(Platform::Transform* parent = nullptr);
};

}  // namespace Quorrel
