#pragma once
// GameLogic: the rules controller of the in-level scene. A fired bubble that touches the board
// (or the top boundary) is handed here; the controller picks its slot, attaches it, and resolves
// the shot in timed steps: board boosters it touched, clouds beside it, its colour group as an
// explosion wave spreading out in rings from the landing point, the shot's own effect when it is
// special, bubbles left hanging, and finally the end-of-level decision. It also keeps the
// level's counters (GameState), the score, and the started / won / lost flags, and writes the
// player's progress when a level is won.
//
// Collaborators (screen, scroller, launcher, aiming controller, score display) are reached
// through the interfaces of board/GameLogicCollaborators.h and may be absent: every call to one
// is skipped then, so the rules run headless. Pools, the factory and the sound player are
// optional the same way.
//
// The operations are split by concern over GameLogic.cpp (set-up, landing, lifecycle),
// GameLogicDestroy.cpp (destroying sets, the explosion wave, the floating check),
// GameLogicSpecials.cpp (boosters, covers, stones, clones, energy ball, rocket, bought boosters)
// and GameLogicGoals.cpp (scoring, the end of a level, progress, the star fly-in).
//
// Everything runs on the main loop. Several timed steps may be active at once (an explosion
// wave, a floating check, a colour refresh, a clone chain); after every wait a step re-reads the
// board and skips bubbles that have left it.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "board/GameLogicCollaborators.h"
#include "board/GameState.h"
#include "board/LevelInfo.h"
#include "board/LevelUtils.h"
#include "board/ScreenLayoutInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "services/GameConfiguration.h"
#include "services/GameStringConst.h"

namespace Quorrel {

class BoughtBooster;
class Bubble;
class BubbleFactory;
class BubblePool;
class ColorBubble;
class FxPool;
class Level;
namespace Platform {
class ObjectPool;
}

class GameLogic : public Platform::Component,
                  public IEventListener<GameEndEvent>,
                  public IEventListener<StarCollectedEvent> {
 public:
  using EmptyTileInfo = LevelUtils::EmptyTileInfo;
  using TilePositions = std::vector<std::vector<Platform::Vector2>>;

  // Persistent keys written when a level is won.
  static constexpr std::string_view NextLevelKey = GameStringConst::NextLevel;
  static constexpr std::string_view UnlockedNextLevelKey = GameStringConst::UnlockedNextLevel;
  static constexpr std::string_view LevelBoxKey = GameStringConst::LevelBox;
  // The vibration switch of the pause popup (1 on).
  static constexpr std::string_view VibrationKey = GameStringConst::RateStatePrefix;
  // Levels above this number never move the progress.
  static constexpr int32_t MaxProgressLevel = 100000;
  // The short vibration of a bomb going off.
  static constexpr int64_t ShortVibrationMilliseconds = 200;
  // Seconds: the landing move, one step of an explosion wave, the wait before a clone chain
  // bursts and after it, the launcher colour refresh.
  static constexpr float LandingMoveDuration = 0.05f;
  static constexpr float ExplosionStepDelay = 0.01f;
  static constexpr float VoidChainSpeed = 1.0f;
  static constexpr float VoidChainFinishDelay = 0.5f;
  static constexpr float AvailableColorsDelay = 0.5f;
  // Rings an explosion wave reaches out to; bubbles farther from the centre are logged and skipped.
  static constexpr int MaxExplosionRings = 20;

  GameLogic() = default;

  // --- Set in the scene (all optional) ---
  GameConfiguration gameConfig;  // scores and extra shots
  Collaborator<GameLogicScreen> gameScreen;
  Collaborator<GameLogicScroll> gameScroll;
  Collaborator<GameLogicLauncher> playerBubbles;
  Platform::Ref<Quorrel::BubbleFactory> bubbleFactory;
  Collaborator<GameLogicScoreDisplay> gameUi;
  Platform::Ref<Quorrel::FxPool> fxPool;
  Platform::Ref<Platform::ObjectPool> scoreTextPool;
  Collaborator<GameLogicAim> shooter;              // the predicted landing slot, when a contact finds none
  Platform::Ref<Quorrel::BubblePool> bubblePool;   // stars for the star fly-in

  // The level's counters; created with the controller, reset by Reset.
  Quorrel::GameState GameState;
  bool GameStarted = false;
  bool GameWon = false;
  bool GameLost = false;
  // The board was cleared with shots to spare and the launcher's bonus started: the end is
  // decided by the bonus alone. Several checks follow the clearing shot (the fall's own, the
  // floating check a frame later); only the first may start it. Cleared by Reset.
  bool BonusStarted = false;
  // A daily level scores nothing, always has its star and writes no progress; the screen hands
  // the flag in at each level start.
  bool IsDailyLevel = false;

  // Coloured bubbles made from clones, waiting for the clone chain.
  std::vector<Platform::Ref<ColorBubble>> newBubbles;
  // Read by the launcher and the screen to hold input. No rule sets IsChainingBoosters; every
  // explosion wave clears it.
  bool IsChainingBoosters = false;
  bool IsChainingVoids = false;  // from the first clone chain's start to the last one's end
  bool shouldChainVoids = false;  // a clone made in the running wave joined a group of three
  int32_t voidCounter = 0;        // clone chains in progress
  // The bubbles of the latest DestroyTiles call; what a chain leaves alone.
  std::vector<Platform::Ref<Bubble>> currentExplodingBubbles;

  // Board and definition, owned by the in-level screen; set by SetGameInfo (null before).
  Level* level = nullptr;
  LevelInfo* levelInfo = nullptr;
  float tileWidth = 0;
  float tileHeight = 0;
  float totalWidth = 0;
  float totalHeight = 0;
  // The screen's table of current slot centres, kept in step with scrolling; may be null.
  TilePositions* tilePositions = nullptr;

  // Written by HandleMatches (the contact path, not the top boundary).
  Platform::Ref<Bubble> lastShotBubble;
  Platform::Ref<Bubble> lastTouchedBubble;
  // Set by every top-boundary landing; cleared only when a bought booster has been resolved.
  bool didBubbleCollideWithTop = false;
  // Centre of the explosion waves: the board bubble the last landed shot became (a rocket's
  // hit counts as landing there).
  Platform::Ref<Bubble> lastPlacedBubble;

  // --- Set-up (the in-level screen, once per level build) ---
  void SetGameInfo(Level& lvl, LevelInfo& lvlInfo, float tileW, float tileH, float totalW, float totalH,
                   TilePositions& positions);
  ScreenLayoutInfo layout() const { return {tileWidth, tileHeight, totalWidth, totalHeight}; }
  // Where the board stands now: the main camera's bottom pivot and the stored scroll offset.
  BoardAnchor anchor() const;

  // --- Landing (the flight code) ---
  // Records the shot and the touched bubble, then lands next to the touched bubble's slot.
  void HandleMatches(Bubble& shotColorBubble, Bubble& newBubble, Bubble& touchedBubble);
  // `newBubble` is the board bubble that will occupy the slot (the shot itself for non-colour
  // shots). With no empty slot near the contact and no predicted slot the shot is dropped.
  void HandleMatches(Bubble& shotColorBubble, Bubble& newBubble, int touchedRow, int touchedColumn);
  // The shot reached the top boundary: it lands in the nearest slot of row 0.
  void HandleTopRowMatches(Bubble& bubble);

  // --- The aiming preview; the same rule the landing uses ---
  std::optional<EmptyTileInfo> getMatchedEmptyTile(Platform::Vector3 shotPos, int row, int column,
                                                   float maxTopPosition) const;
  std::optional<EmptyTileInfo> getMatchedEmptyTile(Platform::Vector3 shotPos, const Bubble& touchedBubble,
                                                   float maxTopPosition) const;
  std::optional<EmptyTileInfo> getTopRowMatches(Platform::Vector3 pos) const;

  // --- Shot resolution ---
  // After the landing move: touched boosters, clouds, the colour group, the shot's own effect.
  void RunPostShootingLogic(Bubble* shotBubble, Bubble& newBubble);
  // Destroys a set: with `fall` each bubble drops at once; otherwise they burst as a wave.
  void DestroyTiles(const std::vector<Bubble*>& tiles, bool fall, bool transformVoids);
  // One bubble leaves the board (ice only cracks); ignored when missing or already going.
  void DestroyBubble(Bubble* bubble, bool transformVoids, bool isFall, bool isShootBubble);
  // One bubble of a floating group drops (a sticky one is destroyed in place instead).
  void DestroyBubbleFalling(Bubble* bubble, bool isFall);
  // The bubbles in explosion order: ring by ring around the wave's centre.
  std::vector<Bubble*> SimulatedRingExplodeBubbles(std::vector<Bubble*> bubbles) const;
  // The explosion wave: one bubble every ExplosionStepDelay, then OnExplosionWaveEnd.
  Platform::Routine RingExplodeBubbles(std::vector<Platform::Ref<Bubble>> bubbles, bool transformVoids);
  // One step of the wave.
  void ExplodeWaveBubble(Bubble* bubble, bool transformVoids);
  // The end of a wave: floating check, scrolling, and a clone chain when one is due.
  void OnExplosionWaveEnd();
  // Starts the floating check, which repeats until nothing floats and then checks the goals.
  void RemoveFloatingBubbles();
  // The bubbles that fall now (islands not anchored by row 0 and not held by a sticky bubble),
  // with their falling effects started.
  std::vector<Bubble*> TakeFloatingBubbles();
  // Refreshes the launcher's colours from the colours left on the board.
  Platform::Routine updateAvailableColors();

  // --- Special bubbles ---
  // Board boosters next to the landed bubble go off: 0 none, 1 the last one was not a bomb (the
  // landed bubble went with it), 2 it was a bomb.
  int ResolveTouchedBoosterBubbles(Bubble& shotBubble);
  // The colour bomb: the bomb bursts, lines reach out to the targets, the targets burst.
  Platform::Routine DestroyRandomBubble(Platform::Ref<Bubble> boosterBubble,
                                        std::vector<Platform::Ref<Bubble>> bubbles);
  void ResolveTouchedClouds(Bubble& shotBubble);
  void RemoveCover(ColorBubble& bubble);
  // Stones next to a destroyed coloured bubble break.
  void DestroyStones(Bubble& bubble);
  // Clones next to a destroyed coloured bubble turn into bubbles of its colour.
  std::vector<ColorBubble*> TransformVoidBubbles(ColorBubble& bubble, bool isFall);
  Platform::Routine ChainVoids();
  // The rocket entered a board bubble.
  void handleRocket(Bubble& touchedBubble);
  void DestroyRocketTiles(const std::vector<Bubble*>& tiles);
  void RingExplodeRocketBubbles(std::vector<Bubble*> bubbles, bool transformVoids);

  // --- Score and the end of a level ---
  void OnBubbleExploded(Bubble& bubble, bool isFall, bool isShootBubble);
  void showScoreText(int score, Platform::Vector3 showPosition);
  // True on a daily level; otherwise whether the score reached the first star.
  bool CheckoutStar() const;
  // The end-of-level decision, after every settled shot.
  void CheckGoals();
  void EndGame(bool gameWin);
  void StartGame();
  void RestartGame();
  void ContinueGame(bool isAD);
  // Counters and flags back to the start of a level; running steps and chains are dropped.
  void Reset();
  void showNoBubblePop();

  void HandleEvent(GameEndEvent evt) override;
  void HandleEvent(StarCollectedEvent evt) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The landing move's end.
  void onLanded(Platform::Ref<Bubble> shot, Platform::Ref<Bubble> newBubble);
  // Energy ball or rocket, after the colour group.
  void resolveSpecialShot(Bubble& shot);
  // A bought booster, after the colour group.
  void resolvePurchasableBooster(Bubble& shot, BoughtBooster& booster);
  // Points for a bubble that left the board at `position`.
  void scoreBubble(Platform::Vector3 position, bool isFall, bool isShootBubble);
  // The progress a won level writes.
  void writeWinProgress() const;
  Platform::Routine FloatingCheck();
  void unregisterEvents();

  // Row 0's slot centres: the screen's table when there is one, else computed.
  std::vector<Platform::Vector2> topRowPositions() const;
  bool isExploding(const Bubble* bubble) const;
  // Back to its pool; an object without one is destroyed.
  static void returnToPool(Bubble& bubble);
  // A shot with no slot to land in: taken off the board, and its turn ends all the same.
  void dropUnplacedShot(Bubble& shotColorBubble, Bubble& newBubble);
  // Places an effect from `pool` at `position`; nothing without a pool.
  static void placeEffect(Platform::ObjectPool* pool, Platform::Vector3 position);
  static void playSound(const char* name);
  static void setPictureTrigger(Bubble& bubble, std::string_view trigger);

  bool eventsRegistered = false;
};

}  // namespace Quorrel
