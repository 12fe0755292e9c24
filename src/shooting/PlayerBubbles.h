#pragma once
// PlayerBubbles: the launcher queue. It holds the primary bubble (the one the next shot fires)
// and the secondary bubble beside it, asks the factory for each new bubble, fires the loaded
// bubble when the aim is released, counts the shots the level still allows, refills the queue
// with a short arc, swaps the two bubbles on a tap, replaces queued bubbles whose colour has left
// the board, and turns the shots left on a cleared board into bonus bursts. Special shots (energy
// ball, rocket, bought boosters) are loaded into the same launcher.
//
// Every operation refuses silently when its guard fails (a swap or refill running, a special
// loaded, input locked, the bonus playing); nothing is queued. With exactly one shot left the
// queue holds one object in both slots and stays "refilling", which also refuses swaps and orbs.
#include <cstdint>
#include <string>
#include <vector>

#include "board/GameLogicCollaborators.h"
#include "board/LevelInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Sequence.h"
#include "services/GameConfiguration.h"
#include "services/GameStringConst.h"
#include "shooting/ShootingCollaborators.h"

namespace Quorrel::Platform {
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

class Bubble;
class BubbleFactory;
class BubblePool;
class Energy;
class GameLogic;
class ShootBubble;
class Shooter;
class SwapBubble;

class PlayerBubbles : public Platform::Component, public GameLogicLauncher {
 public:
  // Persistent stock of a bought booster: "num_boosters_" + its PurchasableBoosterBubbleType.
  static constexpr const char* kBoosterCountKeyPrefix = GameStringConst::BoosterCountPrefix;
  static std::string BoosterCountKey(PurchasableBoosterBubbleType type);

  static constexpr float kFirstBubbleDelay = 0.45f;
  static constexpr float kFirstBubbleGrow = 0.55f;
  static constexpr float kRefillDelay = 0.4f;
  static constexpr float kArcSeconds = 0.2f;
  static constexpr float kSpecialEntryPause = 0.3f;
  static constexpr float kRocketTurnSeconds = 0.2f;
  static constexpr float kRocketStraightenSeconds = 0.1f;
  static constexpr float kSpecialShakeSpeed = 1.2f;
  static constexpr int64_t kSpecialDoneVibrationMs = 100;
  static constexpr const char* kUnavailableToast = "The Bubble is currently unavailable ";
  static constexpr const char* kBuyBoostersPopup = GameStringConst::BuyBoostersPopup;
  static constexpr const char* kRocketShake = "Anim/RocketBubble/Shake";
  static constexpr const char* kEnergyShake = "Anim/EnergyBubble/Shake";
  static constexpr const char* kEnergyTrail = "trailing";

  // --- Set in the scene ---
  GameConfiguration GameConfig;  // extra shots granted on continue
  Collaborator<ShootingScreen> GameScreen;
  Platform::Ref<Quorrel::GameLogic> GameLogic;
  Platform::Ref<Quorrel::BubblePool> BubblePool;
  Platform::Ref<Quorrel::BubbleFactory> BubbleFactory;
  Platform::Ref<Quorrel::Shooter> Shooter;
  Platform::Ref<Platform::GameObject> energyObject;  // carries the energy orb's Energy
  Platform::Ref<Platform::ParticleSystem> EnergyOrbParticles;
  Platform::Ref<Platform::GameObject> rocketObject;  // carries the rocket orb's Energy
  Platform::Ref<Platform::GameObject> horizontalObject;  // in-game booster buttons; not used here
  Platform::Ref<Platform::GameObject> rainbowObject;
  Platform::Ref<Platform::GameObject> SwapBubblesIcon;  // tap target, animator trigger "Pressed"
  Platform::Ref<Platform::RectTransform> primaryBubblePivot;
  Platform::Ref<Platform::RectTransform> secondaryBubblePivot;
  Platform::Ref<Platform::Text> numBubblesText;  // shots left, at the centre of the swap circle
  Platform::Ref<Quorrel::SwapBubble> swapBubble;

  // --- State ---
  LevelInfo currentLevelInfo;
  Platform::Ref<Platform::GameObject> primaryBubble;
  Platform::Ref<Platform::GameObject> secondaryBubble;
  // What the next shot fires: the primary, or a loaded special; none from a shot until the refill.
  Platform::Ref<Platform::GameObject> currentBubble;
  bool swappingBubbles = false;
  bool spawningNextBubbles = false;
  bool IsSpecialBubbleActive = false;  // a special is loaded or flying
  int32_t energyCount = 0;
  int32_t roketCount = 0;
  bool isPlayingEndGameSequence = false;
  // Destructive shots in a row, counted by the rules; reset here at set-up and when a rocket loads.
  int32_t continuousDestoryCount = 0;
  Platform::Ref<Platform::GameObject> rocketBubble;
  Platform::Ref<Platform::GameObject> energyBubble;
  bool showEnergyGuide = false;  // the energy or rocket tutorial ran since set-up
  bool showRocketGuide = false;

  int32_t NumBubblesLeft() const override { return numBubblesLeft; }
  void SetNumBubblesLeft(int32_t value) { numBubblesLeft = value; }
  int32_t NumBubblesUseCount() const { return numBubblesUseCount; }
  void SetNumBubblesUseCount(int32_t value) { numBubblesUseCount = value; }
  bool HasBubblesLeftToShoot() const override;
  Bubble* LastShotBubble() const;
  Platform::Vector3 LastShotDir() const override { return lastShotDir; }

  // --- Queue ---
  void Initialize(const LevelInfo& levelInfo);
  void Reset();
  Platform::Routine SpawnInitialBubbles();
  Platform::Routine CreatePrimaryBubbleWithAnim();
  void CreateSecondaryBubble();
  Platform::Routine SpawnNextBubbles(float delay);
  // Straight shot (the rocket): moved to the aim ray's hit height first.
  void ShootBubble(Platform::Vector2 shootDir, Platform::Vector2 hitPoint, float topGroundHeight,
                   Platform::Vector2 virtualHitPoint);
  // Path shot: every other bubble flies the aim line's points.
  void ShootBubble(const std::vector<Platform::Vector3>& points, Platform::Vector2 virtualHitPos);
  void SwapBubbles();
  Platform::Sequence rotateSecBubble2PriPos(Platform::Vector2 primaryBubblePos, Platform::Vector2 secondaryBubblePos);
  std::vector<Platform::Vector3> getWarPointSecond(Platform::Vector3 primaryPos, Platform::Vector3 secondaryPos) const;
  // A tap on a launcher control, routed by the InputDetector.
  void ProcessInput(Platform::GameObject* go);
  void changePriSecBubbleIfNeeded() override;
  void setShotColorBubbleActive(bool isactive);
  void setShotColorBubbleBg();
  void showBulletReadyAnim();
  void OnGameContinued(bool isAd) override;

  // --- End of level ---
  void PlayEndOfGameSequence() override;
  Platform::Routine PlayEndGameSequence();
  void endGameLogic();
  bool IsPlayingEndGameSequence() const { return isPlayingEndGameSequence; }
  // Seconds between bonus bursts for `shotsLeft` shots: the whole bonus lasts about 2, 1 or 0.5 s.
  static float EndGameBurstInterval(int32_t shotsLeft);
  Platform::Vector3 getEnergyPosition() const override;
  void StopEnergyOrbParticles();
  void OnGameEnded() override;

  // --- Special shots ---
  void CreateEnergyBubble();
  void CreateRocketBubble();
  void createSpecialBubble(Platform::GameObject* special, Platform::GameObject* target);
  void AnimSpecialBubble(Platform::GameObject* special);
  void setEnergyTailActive(bool active);
  void returnEnergyBall();
  void returnRocketBall();
  void OnSpecialBubbleShot() override;
  void changeRocketToward(Platform::Vector3 toward);
  // Loads a bought booster in front of the primary; false when nothing could be loaded.
  bool CreatePurchasableBoosterBubble(PurchasableBoosterBubbleType bubbleType);

  // World centres of the two launcher slots.
  Platform::Vector3 PrimarySlot() const;
  Platform::Vector3 SecondarySlot() const;

 private:
  enum class Orb { Energy, Rocket };
  Energy* orb(Orb which) const;
  void showShotsLeft();
  // Both orbs load the same way; they differ in stock, pool, tail and cancel step.
  void loadSpecial(Orb which);
  void returnSpecial(Orb which);
  void openPurchasePopup(Orb which);
  void restoreLauncher();
  // Replaces a queued bubble whose colour has left the board; true when it did.
  bool replaceIfColorGone(Platform::Ref<Platform::GameObject>& slot, Platform::Vector3 at);
  void onRefillArcEnd();
  // The loaded shot when firing is allowed (input is locked then), else null.
  Quorrel::ShootBubble* takeShot();
  void countShot(Quorrel::ShootBubble& shot);
  void burstBonusBubble(Platform::Ref<Platform::GameObject> bubble, bool consumesShot);

  int32_t numBubblesLeft = 0;
  int32_t numBubblesUseCount = 0;
  Platform::Ref<Quorrel::ShootBubble> lastShotBubble;
  Platform::Vector3 lastShotDir;
};

}  // namespace Quorrel
