// GameLogic: scoring, the end-of-level decision, progress, the lifecycle of a level and the star
// fly-in.
#include "board/BubblePool.h"
#include "board/GameLogic.h"
#include "board/Level.h"
#include "board/ScoreText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/DebugLog.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "services/GameSoundStringConst.h"

namespace Quorrel {

using Platform::PlayerPrefs;
using Platform::Vector3;

// --- Scoring ---

void GameLogic::OnBubbleExploded(Bubble& bubble, bool isFall, bool isShootBubble) {
  scoreBubble(bubble.transform().position(), isFall, isShootBubble);
}

void GameLogic::scoreBubble(Vector3 position, bool isFall, bool isShootBubble) {
  if (IsDailyLevel) return;
  const int32_t points = isFall ? gameConfig.FallBubbleScore
                                : (isShootBubble ? gameConfig.ShootBubbleScore : gameConfig.DefaultBubbleScore);
  // A falling bubble shows its own label where it lands.
  if (!isFall) showScoreText(points, position);
  GameState.Score += points;
  if (GameLogicScoreDisplay* ui = gameUi.Get()) ui->UpdateScore(GameState.Score);
}

void GameLogic::showScoreText(int score, Vector3 showPosition) {
  Platform::ObjectPool* pool = scoreTextPool.Get();
  if (!pool) return;
  Platform::GameObject* label = pool->GetObject(showPosition);
  if (!label) return;
  if (auto* text = label->GetComponent<ScoreText>()) text->Initialize(score);
}

bool GameLogic::CheckoutStar() const {
  if (IsDailyLevel) return true;
  return levelInfo && GameState.Score >= levelInfo->Star1Score;
}

// --- The end of a level ---

void GameLogic::CheckGoals() {
  if (GameWon || GameLost || BonusStarted || !level) return;
  GameLogicLauncher* launcher = playerBubbles.Get();
  GameLogicScreen* screen = gameScreen.Get();
  const int32_t shotsLeft = launcher ? launcher->NumBubblesLeft() : 0;

  if (level->GetAllBubbleCount() > 0) {
    if (shotsLeft > 0 || (launcher && launcher->HasBubblesLeftToShoot())) return;
    if (screen) screen->SetSettingButtonEnable(false);
    Platform::Debug::Log("打开购买步数的弹窗111");
    if (screen) screen->OpenOutOfBubblesPopupAsync();
    return;
  }

  // Only coloured bubbles count: stones and other kinds never hold the level open.
  if (screen) screen->SetSettingButtonEnable(false);
  if (shotsLeft <= 0) {
    EndGame(CheckoutStar());
    return;
  }
  // Shots to spare: what is left drops, and the launcher turns the shots into points; its last
  // burst ends the level.
  BonusStarted = true;
  level->checkNotColorBubbleAndFall(launcher->getEnergyPosition());
  if (screen) screen->OpenLevelCompletedAnimation();
  launcher->PlayEndOfGameSequence();
}

void GameLogic::EndGame(bool gameWin) {
  // A level ends once: a second end would open a second popup over the first, pay the
  // consolation after a win and report the round twice.
  if (GameWon || GameLost) return;
  GameStarted = false;
  if (GameLogicLauncher* launcher = playerBubbles.Get()) launcher->OnGameEnded();
  if (gameWin) {
    GameWon = true;
    if (!IsDailyLevel) writeWinProgress();
    if (GameLogicScreen* screen = gameScreen.Get()) screen->OpenWinPopupAsync();
  } else {
    GameLost = true;
    if (GameLogicScreen* screen = gameScreen.Get()) screen->OpenLosePopupAsync();
  }
}

void GameLogic::writeWinProgress() const {
  if (!levelInfo) return;
  const int32_t number = levelInfo->Number;
  int32_t next = PlayerPrefs::GetInt(NextLevelKey, 0);
  if (next == 0) next = 1;
  if (number < next) {
    // A replay of a level already won.
    PlayerPrefs::SetInt(UnlockedNextLevelKey, 0);
  } else if (number <= MaxProgressLevel) {
    PlayerPrefs::SetInt(LevelBoxKey, PlayerPrefs::GetInt(LevelBoxKey, 0) + 1);
    PlayerPrefs::SetInt(NextLevelKey, number + 1);
    PlayerPrefs::SetInt(UnlockedNextLevelKey, 1);
  }
}

// --- Lifecycle ---

void GameLogic::StartGame() { GameStarted = true; }

void GameLogic::Reset() {
  GameState.Reset();
  // The screen frees the board after this; the next SetGameInfo names the new one.
  level = nullptr;
  GameStarted = false;
  GameWon = false;
  GameLost = false;
  BonusStarted = false;
  // Steps of the previous board must not run on to the next one: a clone chain left running
  // would keep input locked, a wave would score bubbles of a board that is gone.
  StopAllCoroutines();
  newBubbles.clear();
  currentExplodingBubbles.clear();
  IsChainingBoosters = false;
  IsChainingVoids = false;
  shouldChainVoids = false;
  voidCounter = 0;
  lastShotBubble.Reset();
  lastTouchedBubble.Reset();
  lastPlacedBubble.Reset();
  didBubbleCollideWithTop = false;
}

void GameLogic::RestartGame() {
  // The screen's restart resets this controller (Reset) among the others, then builds the level.
  if (GameLogicScreen* screen = gameScreen.Get()) {
    screen->OnGameRestarted();
    screen->InitializeLevel();
  }
  // A level that failed to load gave no board (its alert leads on): nothing to start.
  if (!level) return;
  if (GameLogicScroll* scroll = gameScroll.Get()) scroll->PerformScrollToTop();
  GameStarted = true;
}

void GameLogic::ContinueGame(bool isAD) {
  GameStarted = true;
  GameWon = false;
  GameLost = false;
  // The launcher takes its extra shots first: the screen unlocks input for them.
  if (GameLogicLauncher* launcher = playerBubbles.Get()) launcher->OnGameContinued(isAD);
  if (GameLogicScreen* screen = gameScreen.Get()) screen->OnGameContinued();
}

void GameLogic::showNoBubblePop() {
  Platform::Debug::Log("打开购买步数的弹窗");
  GameLogicLauncher* launcher = playerBubbles.Get();
  const bool shotsLeft = launcher && (launcher->NumBubblesLeft() > 0 || launcher->HasBubblesLeftToShoot());
  if (shotsLeft) return;
  if (GameLogicScreen* screen = gameScreen.Get()) screen->OpenOutOfBubblesPopupAsync();
}

// --- Events ---

void GameLogic::HandleEvent(GameEndEvent evt) {
  if (evt.Type == GameEndType::Fly) showNoBubblePop();
}

void GameLogic::HandleEvent(StarCollectedEvent evt) {
  Platform::ObjectPool* pool = bubblePool ? bubblePool->starPool.Get() : nullptr;
  Platform::GameObject* star = pool ? pool->GetObject() : nullptr;
  if (!star) return;
  playSound(GameSoundStringConst::ObtainStar);

  const float startX = evt.index == 1 ? -0.5f : (evt.index == 2 ? 0.0f : 0.5f);
  Platform::Transform& t = star->transform();
  t.SetPosition({startX, 0, 0});
  t.SetLocalScale({0, 0, 0});

  const Platform::Ref<Platform::GameObject> starRef(star);
  const Platform::Ref<Platform::ObjectPool> home(pool);
  const Vector3 by{evt.starTargetPosition.x - startX, evt.starTargetPosition.y, evt.starTargetPosition.z};
  auto showTail = [starRef] {
    if (Platform::GameObject* s = starRef.Get())
      if (Platform::Transform* tail = s->transform().Find("StarTail")) tail->gameObject().SetActive(true);
  };
  auto giveBack = [starRef, home] {
    if (Platform::ObjectPool* p = home.Get()) p->ReturnObject(starRef.Get());
  };
  Platform::Sequence::Create()
      .Append(Platform::Tween::Scale(t, 1.5f, 0.5f))
      .Append(Platform::Tween::Rotate(t, -720.0f, 0.5f).SetRelative())
      .AppendCallback(showTail)
      .Append(Platform::Tween::Move(t, by, 0.5f).SetRelative())
      .Join(Platform::Tween::Scale(t, Vector3{-0.9f, -0.9f, -0.9f}, 0.5f).SetRelative().OnComplete(giveBack))
      .SetLink(*this);
}

}  // namespace Quorrel
