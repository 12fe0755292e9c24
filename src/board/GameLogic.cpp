#include "board/GameLogic.h"

#include <limits>

#include "board/BoughtBooster.h"
#include "board/ColorBubble.h"
#include "board/GameplayConstants.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/PooledObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/time/Engine.h"
#include "platform/tween/Tween.h"
#include "services/GameSoundStringConst.h"
#include "services/SoundPlayer.h"

namespace Quorrel {

using Platform::Ref;
using Platform::Vector2;
using Platform::Vector3;

void GameLogic::SetGameInfo(Level& lvl, LevelInfo& lvlInfo, float tileW, float tileH, float totalW, float totalH,
                            TilePositions& positions) {
  level = &lvl;
  levelInfo = &lvlInfo;
  tileWidth = tileW;
  tileHeight = tileH;
  totalWidth = totalW;
  totalHeight = totalH;
  tilePositions = &positions;
}

void GameLogic::Start() {
  if (eventsRegistered) return;
  EventManager::RegisterListener<GameEndEvent>(this);
  EventManager::RegisterListener<StarCollectedEvent>(this);
  eventsRegistered = true;
}

void GameLogic::OnDestroy() {
  // The counters stop listening together with the controller.
  GameState.Unregister();
  unregisterEvents();
}

void GameLogic::unregisterEvents() {
  if (!eventsRegistered) return;
  eventsRegistered = false;
  EventManager::UnregisterListener<GameEndEvent>(this);
  EventManager::UnregisterListener<StarCollectedEvent>(this);
}

// --- Geometry shared with the aiming preview ---

BoardAnchor GameLogic::anchor() const {
  float pivotY = 0;
  if (Platform::Camera* camera = Platform::Camera::main()) {
    const float screenY = GameplayConstants::BottomPivotHeight * static_cast<float>(camera->pixelHeight());
    pivotY = camera->ScreenToWorldPoint({0, screenY, 0}).y;
  }
  return BoardAnchor::Current(pivotY);
}

std::vector<Vector2> GameLogic::topRowPositions() const {
  if (tilePositions && !tilePositions->empty()) return tilePositions->front();
  std::vector<Vector2> positions;
  if (!level || level->RowCount() == 0) return positions;
  const BoardAnchor boardAnchor = anchor();
  for (int c = 0; c < level->RowWidth(0); ++c)
    positions.push_back(LevelUtils::CalculatePosition(*level, layout(), boardAnchor, 0, c));
  return positions;
}

std::optional<GameLogic::EmptyTileInfo> GameLogic::getMatchedEmptyTile(Vector3 shotPos, int row, int column,
                                                                       float maxTopPosition) const {
  if (!level) return std::nullopt;
  return LevelUtils::FindNearestEmptyTile(*level, layout(), anchor(), row, column, shotPos, maxTopPosition);
}

std::optional<GameLogic::EmptyTileInfo> GameLogic::getMatchedEmptyTile(Vector3 shotPos, const Bubble& touchedBubble,
                                                                       float maxTopPosition) const {
  return getMatchedEmptyTile(shotPos, touchedBubble.Row, touchedBubble.Column, maxTopPosition);
}

std::optional<GameLogic::EmptyTileInfo> GameLogic::getTopRowMatches(Vector3 pos) const {
  if (!level || level->Rows <= 0) return std::nullopt;
  const int column = LevelUtils::NearestTopRowColumn(topRowPositions(), pos);
  if (column < 0) return std::nullopt;
  return getMatchedEmptyTile(pos, 0, column, std::numeric_limits<float>::max());
}

// --- Landing ---

void GameLogic::HandleMatches(Bubble& shotColorBubble, Bubble& newBubble, Bubble& touchedBubble) {
  lastShotBubble = &shotColorBubble;
  lastTouchedBubble = &touchedBubble;
  HandleMatches(shotColorBubble, newBubble, touchedBubble.Row, touchedBubble.Column);
}

void GameLogic::HandleMatches(Bubble& shotColorBubble, Bubble& newBubble, int touchedRow, int touchedColumn) {
  if (!level) return;
  std::optional<EmptyTileInfo> slot = getMatchedEmptyTile(newBubble.transform().position(), touchedRow,
                                                          touchedColumn, std::numeric_limits<float>::max());
  if (!slot && shooter) slot = shooter->PredictedLandingSlot();
  // An aim that found no slot fires at the last one it did find, which may be filled by now.
  if (!slot) {
    dropUnplacedShot(shotColorBubble, newBubble);
    return;
  }

  Ref<Bubble> shot(&shotColorBubble);
  Ref<Bubble> landed(&newBubble);
  Platform::Tween::Move(newBubble.transform(), Vector3(slot->Position), LandingMoveDuration)
      .OnComplete([this, shot, landed] { onLanded(shot, landed); })
      .SetLink(*this);

  // The slot is taken at once, not when the move ends: the next aim already sees it.
  if (slot->Row >= level->Rows) level->AddBottomRow(false);
  level->Place(newBubble, slot->Row, slot->Column);
  lastPlacedBubble = &newBubble;

  // The landing ripple; scrolling re-evaluates once the landed bubble's shake ends.
  if (GameLogicScreen* screen = gameScreen.Get()) {
    screen->MoveNeighbours(newBubble, slot->Row - 2, 0.025f);
    screen->MoveNeighbours(newBubble, slot->Row - 1, 0.05f);
    screen->MoveNeighbours(newBubble, slot->Row + 1, 0.05f);
    screen->MoveNeighbours(newBubble, slot->Row + 2, 0.025f);
    const Vector3 direction = playerBubbles ? playerBubbles->LastShotDir() : Vector3{};
    Platform::Sequence shake = screen->ShakeBubble(newBubble, direction, 0.05f);
    if (shake.IsActive()) {
      shake.OnComplete([this] {
        if (GameLogicScroll* scroll = gameScroll.Get()) scroll->PerformScroll();
      });
      return;
    }
  }
  if (GameLogicScroll* scroll = gameScroll.Get()) scroll->PerformScroll();
}

void GameLogic::dropUnplacedShot(Bubble& shotColorBubble, Bubble& newBubble) {
  // The shot is not attached, but its turn still ends: input was locked when it was fired and
  // only the end of a turn gives it back.
  const bool isShotItself = &newBubble == &shotColorBubble;
  returnToPool(newBubble);
  if (isShotItself)
    if (GameLogicLauncher* launcher = playerBubbles.Get()) launcher->OnSpecialBubbleShot();
  if (GameLogicScroll* scroll = gameScroll.Get()) scroll->PerformScroll();
}

void GameLogic::HandleTopRowMatches(Bubble& bubble) {
  bubble.ForceStop();
  didBubbleCollideWithTop = true;
  if (!level || level->Rows <= 0) return;
  const int column = LevelUtils::NearestTopRowColumn(topRowPositions(), bubble.transform().position());
  if (column < 0) return;
  // The flight code has made the board bubble the shot becomes; a non-colour shot is its own.
  Bubble* newBubble = &bubble;
  if (Bubble* landed = bubble.LandsAs()) newBubble = landed;
  HandleMatches(bubble, *newBubble, 0, column);
}

void GameLogic::onLanded(Ref<Bubble> shot, Ref<Bubble> landed) {
  // A bubble taken off the board during the move (a wave or a fall of an earlier shot) has
  // nothing left to resolve.
  Bubble* newBubble = landed.Get();
  if (Bubble::IsLive(newBubble)) RunPostShootingLogic(shot.Get(), *newBubble);
}

void GameLogic::RunPostShootingLogic(Bubble* shotBubble, Bubble& newBubble) {
  if (!level) return;
  playSound(GameSoundStringConst::Bubble);
  const int touched = ResolveTouchedBoosterBubbles(newBubble);
  if (touched != 1) {
    ResolveTouchedClouds(newBubble);
    if (auto* colorBubble = AsColorBubble(&newBubble)) {
      std::vector<ColorBubble*> group = LevelUtils::GetMatches(*level, *colorBubble);
      if (static_cast<int>(group.size()) >= GameplayConstants::NumBubblesNeededForMatch)
        DestroyTiles(std::vector<Bubble*>(group.begin(), group.end()), false, true);
      else if (touched != 2)
        CheckGoals();
    }
  }
  // A colour shot is back in the launcher pool by now; a special or bought booster shot is the
  // board bubble itself and resolves even when a touched booster has already taken it.
  if (!Platform::IsLive(shotBubble)) return;
  if (shotBubble->IsSpecialShot())
    resolveSpecialShot(*shotBubble);
  else if (auto* booster = dynamic_cast<BoughtBooster*>(shotBubble))
    resolvePurchasableBooster(*shotBubble, *booster);
}

// --- Small helpers ---

bool GameLogic::isExploding(const Bubble* bubble) const {
  for (const Ref<Bubble>& b : currentExplodingBubbles)
    if (b.Get() == bubble) return true;
  return false;
}

void GameLogic::returnToPool(Bubble& bubble) {
  auto* pooled = bubble.GetComponent<Platform::PooledObject>();
  if (!pooled || !pooled->ReturnToPool()) Platform::Destroy(bubble.gameObject());
}

void GameLogic::placeEffect(Platform::ObjectPool* pool, Vector3 position) {
  if (pool) pool->GetObject(position);
}

void GameLogic::playSound(const char* name) { SoundPlayer::PlaySoundFx(name); }

void GameLogic::setPictureTrigger(Bubble& bubble, std::string_view trigger) {
  if (bubble.transform().childCount() == 0) return;
  auto* animator = bubble.transform().GetChild(0)->gameObject().GetComponent<Platform::Animator>();
  if (animator && animator->isActiveAndEnabled()) animator->SetTrigger(trigger);
}

}  // namespace Quorrel
