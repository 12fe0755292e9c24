#pragma once
// LauncherWiring: the one place the launcher queue, the aim and the input routing are connected to
// each other, to the rules, the factory and the pools. The in-level scene and the shooting tests'
// scene both wire through it, so a test meets the connections the player's scene has.
#include "board/GameLogicCollaborators.h"
#include "services/GameConfiguration.h"
#include "shooting/ShootingCollaborators.h"

namespace Quorrel::Platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

class BubbleFactory;
class BubblePool;
class Energy;
class FxPool;
class GameLogic;
class InputDetector;
class PlayerBubbles;
class Shooter;
class SwapBubble;

struct LauncherParts {
  // The screen as the launcher and the rules reach it, and the scroller.
  Collaborator<ShootingScreen> screen;
  Collaborator<GameLogicScreen> rulesScreen;
  Collaborator<GameLogicScroll> scroll;
  GameConfiguration config;

  GameLogic* logic = nullptr;
  BubbleFactory* factory = nullptr;
  BubblePool* bubblePool = nullptr;
  FxPool* fxPool = nullptr;
  Shooter* shooter = nullptr;
  PlayerBubbles* launcher = nullptr;
  InputDetector* detector = nullptr;

  // The launcher's interface.
  Energy* energyOrb = nullptr;
  Energy* rocketOrb = nullptr;
  Platform::GameObject* lineBombButton = nullptr;  // the in-game booster buttons, when the scene has them
  Platform::GameObject* rainbowButton = nullptr;
  Platform::GameObject* swapIcon = nullptr;
  SwapBubble* swapBubble = nullptr;
  Platform::RectTransform* primaryPivot = nullptr;
  Platform::RectTransform* secondaryPivot = nullptr;
  Platform::Text* shotsLeft = nullptr;
  Platform::Image* topBar = nullptr;  // where the aim's path reflects downward
  Platform::CanvasGroup* topBarGroup = nullptr;
};

// Every part above must be there but the booster buttons.
void WireLauncher(const LauncherParts& parts);

}  // namespace Quorrel
