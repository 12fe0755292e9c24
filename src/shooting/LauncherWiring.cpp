/*
 * Copies the pointers held in one LauncherParts into the public fields of the factory, the rules,
 * the aim, the launcher queue and the input detector, so that they can call each other. It creates
 * and starts nothing, and no assignment reads a field set by another, so the blocks can stand in
 * any order.
 */
#include "shooting/LauncherWiring.h"

#include "board/BubbleFactory.h"
#include "board/BubblePool.h"
#include "board/FxPool.h"
#include "board/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shooting/Energy.h"
#include "shooting/InputDetector.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/Shooter.h"
#include "shooting/SwapBubble.h"

namespace Quorrel {

// The logic, factory, shooter, launcher, detector and both orbs are dereferenced here, so a null
// one fails at once. The other pointers are just stored, null or not.
void WireLauncher(const LauncherParts& p) {
  p.factory->GameLogic = p.logic;
  p.factory->BubblePool = p.bubblePool;

  GameLogic& logic = *p.logic;
  logic.gameConfig = p.config;
  // The rules see the screen through GameLogicScreen, while the aim, launcher and detector below
  // share the ShootingScreen view.
  logic.gameScreen = p.rulesScreen;
  logic.gameScroll = p.scroll;
  logic.playerBubbles = p.launcher;
  logic.shooter = p.shooter;
  logic.bubbleFactory = p.factory;
  logic.fxPool = p.fxPool;
  logic.bubblePool = p.bubblePool;

  Shooter& aim = *p.shooter;
  aim.GameScreen = p.screen;
  aim.PlayerBubbles = p.launcher;
  aim.PrimaryBubblePivot = p.primaryPivot;
  aim.TopRect = p.topBar;
  aim.topBarGroup = p.topBarGroup;

  PlayerBubbles& launcher = *p.launcher;
  launcher.GameConfig = p.config;
  launcher.GameScreen = p.screen;
  launcher.GameLogic = p.logic;
  launcher.BubblePool = p.bubblePool;
  launcher.BubbleFactory = p.factory;
  launcher.Shooter = p.shooter;
  launcher.energyObject = &p.energyOrb->gameObject();
  launcher.rocketObject = &p.rocketOrb->gameObject();
  launcher.horizontalObject = p.lineBombButton;
  launcher.rainbowObject = p.rainbowButton;
  launcher.SwapBubblesIcon = p.swapIcon;
  launcher.primaryBubblePivot = p.primaryPivot;
  launcher.secondaryBubblePivot = p.secondaryPivot;
  launcher.numBubblesText = p.shotsLeft;
  launcher.swapBubble = p.swapBubble;

  InputDetector& detector = *p.detector;
  detector.gameScreen = p.screen;
  detector.playerBubbles = p.launcher;
  detector.shooter = p.shooter;
  detector.swapBubblesIcon = p.swapIcon;
  detector.energyOrb = &p.energyOrb->gameObject();
  detector.rocketOrb = &p.rocketOrb->gameObject();
}

}  // namespace Quorrel
