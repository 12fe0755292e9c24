/*
 * Turns scroll requests into board movement: a request locks input, waits in a coroutine, then
 * picks a distance and applies it to the shared slot table and, through tweens, to the bubbles and
 * the top line. SetGameInfo has to run first, because it supplies the level, the table and the two
 * pivot heights that the distances are computed from. The table jumps to its final values at once
 * while the pictures glide there, so the table describes where the board will be and not where it
 * is drawn during a move. World y grows upwards, so a positive distance raises the board.
 */
#include "screens/GameScroll.h"

#include "board/BoardAnchor.h"
#include "board/Bubble.h"
#include "board/GameLogic.h"
#include "board/GameplayConstants.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameScreen.h"
#include "screens/GameUi.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "shooting/Energy.h"
#include "shooting/PlayerBubbles.h"

namespace Quorrel {

using namespace Platform;

namespace {

// Distance between two neighbouring rows. Both the opening pan and the per-shot scroll go through
// it, so whole-row moves and the pinned row heights share one measure.
float RowPitch(float tileHeight) { return tileHeight * GameplayConstants::TileHeightMultiplier; }

// Converts a share of the screen height, counted from the bottom, into a world position: 0.46 on a
// 2000-pixel screen asks for pixel 920. Without a main camera the result is a default vector.
Vector3 PivotAt(float share) {
  const Camera* camera = Camera::main();
  if (!camera) return {};
  return camera->ScreenToWorldPoint({0, share * static_cast<float>(camera->pixelHeight()), 0});
}

// A tutorial only unlocks input when one is listening; without it the player could never shoot.
template <class Event>
bool RaiseGuide(Event evt) {
  if (!EventManager::HasListFor<Event>()) return false;
  EventManager::RaiseEvent(evt);
  return true;
}

}  // namespace

// Keeps pointers to the level and the table, not copies, so both must stay alive while scrolling
// can still happen. The ground row read here is the baseline the first shot is compared with.
void GameScroll::SetGameInfo(Level& lvl, float tileH, TilePositions& positions, GameObject* line) {
  level = &lvl;
  tileHeight = tileH;
  tilePositions = &positions;
  topLine.Reset(line);
  prevLevelGround = lvl.GetGround();
  PlayerPrefs::SetFloat(BoardAnchor::ScrolledHeightKey, 0.0f);
  bottomPivotPos = PivotAt(GameplayConstants::BottomPivotHeight);
  topPivotPos = PivotAt(GameplayConstants::TopPivotHeight);
  // Pinned, the board rests where the screen built it: below the header on wide screens.
  if (const GameScreen* screen = gameScreen.Get()) topPivotPos.y = screen->TopAnchorY();
}

void GameScroll::Reset() {
  // The screen frees the board after this; the next SetGameInfo names the new one.
  level = nullptr;
  isScrollDisabled = false;
  ScrollLock = false;
}

// A new request replaces the one still waiting, so two requests inside the delay lead to a single
// decision, timed from the later one.
void GameScroll::PerformScroll() {
  if (scrollRoutine) StopCoroutine(scrollRoutine);
  scrollRoutine = StartCoroutine(scrollAfterShot());
}

void GameScroll::PerformScrollToTop() {
  if (scrollToTopRoutine) StopCoroutine(scrollToTopRoutine);
  scrollToTopRoutine = StartCoroutine(scrollToTopAfterPause());
}

Routine GameScroll::scrollAfterShot() {
  lockInput();
  co_await WaitForSeconds{kScrollDecisionDelay};
  // The handle is cleared before the decision runs, so a later PerformScroll does not try to stop
  // a routine that has already done its waiting.
  scrollRoutine = {};
  UpdateScroll();
}

Routine GameScroll::scrollToTopAfterPause() {
  lockInput();
  co_await WaitForSeconds{kScrollToTopDelay};
  scrollToTopRoutine = {};
  ScrollToTop();
}

// A pinned board has no opening pan; input is handed straight back, since no tween would do it
// later.
void GameScroll::ScrollToTop() {
  if (isScrollDisabled) {
    unlockInput();
    return;
  }
  ScrollAllLevel();
}

void GameScroll::ScrollAllLevel() {
  if (!level) {
    unlockInput();
    return;
  }
  // The distance that puts the row position just past the last row on the bottom pivot. With the
  // bottom at -1, the top at 5, a pitch of 0.8 and 20 rows, d = -1 + 16 - 5 = 10: row 0 goes from
  // 5 to 15, and 15 - 16 is -1 again.
  const float d = bottomPivotPos.y + RowPitch(tileHeight) * static_cast<float>(level->Rows) - topPivotPos.y;
  addToTable(d);
  isScrollDisabled = false;
  moveBubblesBy(d, GameplayConstants::LevelScrollTopDuring);

  // The callbacks run later, when this component may be gone, so each one resolves the reference
  // again instead of capturing a bare pointer.
  Ref<GameScroll> self = this;
  Sequence pan = Sequence::Create();
  if (GameObject* line = topLine.Get()) pan.Append(Tween::MoveY(line->transform(), d, GameplayConstants::LevelScrollSpeed).SetRelative());
  // Inserted at the moment the bubbles finish their move, whatever the length of the top line's
  // own tween. The coroutine is started on the launcher, so it belongs to that component and not
  // to the scroller.
  pan.InsertCallback(GameplayConstants::LevelScrollTopDuring, [self] {
    GameScroll* s = self.Get();
    if (!s) return;
    if (Quorrel::PlayerBubbles* launcher = s->playerBubbles.Get()) launcher->StartCoroutine(launcher->SpawnInitialBubbles());
  });
  pan.InsertCallback(GameplayConstants::LevelScrollTopDuring, [self] {
    GameScroll* s = self.Get();
    GameScreen* screen = s ? s->gameScreen.Get() : nullptr;
    if (Quorrel::GameUi* ui = screen ? screen->GameUi.Get() : nullptr) ui->StartCoroutine(ui->ShowGameUI());
  });
  pan.OnComplete([self] {
    if (GameScroll* s = self.Get()) s->startOfPlay();
  });
  pan.SetLink(*this);
}

void GameScroll::startOfPlay() {
  const GameScreen* screen = gameScreen.Get();
  if (!screen || !screen->ShowsTutorials()) {
    unlockInput();
    return;
  }
  // Levels 1 to 3 are chosen by the screen's selected level, while the rocket and energy guides go
  // by the launcher's own level number and set a flag that keeps them from being raised twice.
  const int32_t n = screen->SelectedLevel();
  bool guided = false;
  if (n == 3) {
    guided = RaiseGuide(NewbieOperateGuideEvent(NewbieGuideType::ExchangeBubble, {0, 0, 0}));
  } else if (n == 2) {
    guided = RaiseGuide(NewbieGuideEvent(NewbieGuideType::BrokenLine, getHandStartPostion()));
  } else if (n == 1) {
    guided = RaiseGuide(NewbieGuideEvent(NewbieGuideType::Ray, getHandStartPostion()));
  } else if (Quorrel::PlayerBubbles* launcher = playerBubbles.Get()) {
    const int32_t m = launcher->currentLevelInfo.Number;
    if (m == 8 && !launcher->showRocketGuide) {
      launcher->showRocketGuide = true;
      Vector3 at;
      if (GameObject* rocket = launcher->rocketObject.Get())
        if (const Energy* orb = rocket->GetComponent<Energy>(); orb && orb->clickRect) {
          // UI transforms are placed by the layout, which a headless frame does not run.
          RectTransform::Of(*orb->clickRect).Layout();
          at = orb->clickRect->transform().position();
        }
      // The guide point is shifted half a unit left and up from the orb: an orb at (2, -4) gives
      // (1.5, -3.5).
      guided = RaiseGuide(NewbieOperateGuideEvent(NewbieGuideType::RocketGuide, {at.x - 0.5f, at.y + 0.5f, at.z}));
    } else if (m == 4 && !launcher->showEnergyGuide) {
      if (ParticleSystem* particles = launcher->EnergyOrbParticles.Get()) particles->Play();
      launcher->showEnergyGuide = true;
      Vector3 at;
      if (GameObject* energy = launcher->energyObject.Get())
        if (const Energy* orb = energy->GetComponent<Energy>(); orb && orb->clickRect)
          at = CanvasUtils::CanvasToWorldPoint(RectTransform::Of(*orb->clickRect));
      guided = RaiseGuide(NewbieOperateGuideEvent(NewbieGuideType::EnergyGuide, {at.x - 0.5f, at.y + 0.5f, 0}));
    }
  }
  // Reached with false when no guide applies or nobody listens for it. After a raised guide the
  // lock stays on and is the tutorial's to release.
  if (!guided) unlockInput();
}

// Gives the point halfway between the lowest bubble row and the launcher, on the vertical centre
// line. With the row at 1 and the launcher at -5 the hand starts at y = -2.
Vector3 GameScroll::getHandStartPostion() const {
  float launcherY = 0;
  if (const Quorrel::PlayerBubbles* launcher = playerBubbles.Get())
    if (RectTransform* pivot = launcher->primaryBubblePivot.Get()) {
      // The pivot is laid out first because its world position is read on the next line and would
      // otherwise reflect an earlier layout.
      pivot->Layout();
      launcherY = pivot->transform().position().y;
    }
  const float lowest = level ? level->GetLastRowPosY() : 0.0f;
  return {0, (lowest + launcherY) * 0.5f, 0};
}

void GameScroll::UpdateScroll() {
  if (!level) {
    unlockInput();
    return;
  }
  // While pinned, a board whose last row is still above world height 0 stays where it is; only the
  // launcher's colours are brought up to date. A lower board goes on to the ground comparison.
  if (isScrollDisabled && level->GetLastRowPosY() > 0) {
    unlockInput();
    refreshLauncherColors();
    return;
  }
  const int32_t g = level->GetGround();
  if (g == prevLevelGround) {
    unlockInput();
    return;
  }
  const int32_t previous = prevLevelGround;
  prevLevelGround = g;
  // Clearing the lowest rows makes the difference negative and lowers the board: from row 19 to
  // row 17 it is -2, which at a pitch of 0.8 means 1.6 units down.
  ScrollLevel(g - previous, false);
}

void GameScroll::ScrollLevel(int rows, bool /*startAmin*/) {
  if (!tilePositions || tilePositions->empty() || (*tilePositions)[0].empty()) {
    unlockInput();
    return;
  }
  const float d = RowPitch(tileHeight) * static_cast<float>(rows);
  PlayerPrefs::SetFloat(BoardAnchor::ScrolledHeightKey, PlayerPrefs::GetFloat(BoardAnchor::ScrolledHeightKey, 0.0f) + d);
  addToTable(d);
  // Read after the table has moved, so this is where row 0 would land. The test below can
  // therefore choose between gliding and pinning before any bubble starts to move.
  const float t = (*tilePositions)[0][0].y;

  if (t <= topPivotPos.y) {
    // Pinning. A board already pinned whose row 0 went below the anchor again is snapped back
    // the same way, so the table and the bubbles agree. Input comes back when the snap ends, not
    // now as well: a shot fired in between would lose its lock to the snap's end in mid-flight.
    ScrollLock = true;
    isScrollDisabled = true;
    FixBubblePositions(t);
    refreshLauncherColors();
    return;
  }

  ScrollLock = false;
  isScrollDisabled = false;
  moveBubblesBy(d, GameplayConstants::LevelScrollSpeed);
  Ref<GameScroll> self = this;
  // Shared by both branches below: normally it waits for the top line's tween, and with no top
  // line to wait for it runs at once.
  auto done = [self] {
    if (GameScroll* s = self.Get()) {
      s->unlockInput();
      s->refreshLauncherColors();
    }
  };
  if (GameObject* line = topLine.Get()) {
    Tween::MoveY(line->transform(), d, GameplayConstants::LevelScrollSpeed).SetRelative().OnComplete(done);
  } else {
    done();
  }
}

// Sends each live bubble to an absolute height derived from its row, not by a relative step, so
// the result doesn't depend on where the bubble is now. The argument is row 0's height in the
// already shifted table.
void GameScroll::FixBubblePositions(float temptativePosY) {
  if (!level) return;
  const float pitch = RowPitch(tileHeight);
  for (int r = 0; r < level->RowCount(); ++r)
    for (const Ref<Bubble>& slot : level->Tiles[static_cast<size_t>(r)])
      if (Bubble* bubble = slot.Get(); Bubble::IsLive(bubble))
        Tween::MoveY(bubble->transform(), topPivotPos.y - pitch * static_cast<float>(r), GameplayConstants::LevelScrollSpeed);

  Ref<GameScroll> self = this;
  Sequence pin = Sequence::Create();
  if (GameObject* line = topLine.Get())
    pin.Append(Tween::MoveY(line->transform(), topPivotPos.y + tileHeight * kTopLineOffset,
                            GameplayConstants::LevelScrollSpeed));
  pin.AppendCallback([self] {
    if (GameScroll* s = self.Get()) s->unlockInput();
  });
  pin.SetLink(*this);

  // Undoes the overshoot in the table and the stored height. If row 0 stood at 5.8 and a move of
  // -1.6 took it to 4.2 with the anchor at 5, the shift is +0.8 and the net move is -0.8.
  const float shift = topPivotPos.y - temptativePosY;
  PlayerPrefs::SetFloat(BoardAnchor::ScrolledHeightKey, PlayerPrefs::GetFloat(BoardAnchor::ScrolledHeightKey, 0.0f) + shift);
  addToTable(shift);
}

void GameScroll::lockInput() {
  if (GameScreen* screen = gameScreen.Get()) screen->LockInput();
}

void GameScroll::unlockInput() {
  if (GameScreen* screen = gameScreen.Get()) screen->UnlockInput();
}

void GameScroll::refreshLauncherColors() {
  GameScreen* screen = gameScreen.Get();
  if (Quorrel::GameLogic* rules = screen ? screen->GameLogic.Get() : nullptr)
    rules->StartCoroutine(rules->updateAvailableColors());
}

void GameScroll::addToTable(float dy) {
  if (!tilePositions) return;
  for (auto& row : *tilePositions)
    for (Vector2& p : row) p.y += dy;
}

// Moves are relative, so bubbles keep their spacing. Empty slots and bubbles that are no longer
// live are skipped.
void GameScroll::moveBubblesBy(float dy, float seconds) {
  if (!level) return;
  for (const auto& row : level->Tiles)
    for (const Ref<Bubble>& slot : row)
      if (Bubble* bubble = slot.Get(); Bubble::IsLive(bubble))
        Tween::MoveY(bubble->transform(), dy, seconds).SetRelative();
}

}  // namespace Quorrel
