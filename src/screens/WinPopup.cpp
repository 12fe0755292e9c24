/*
 * Drives the popup that follows a won level: it records the win, shows the result and leads on to
 * the next level, the map or a replay. Start counts the win and begins a connectivity check that
 * repeats after each failure and ends at the first success. SetStars takes one of two paths, the
 * daily challenge with its fixed coins or an ordinary level with its stars, and re-centres the
 * button row after hiding buttons. The button handlers may pass their onward step to
 * ShowInterstitial as a callback, which looks the popup up again before using it.
 */
#include "screens/WinPopup.h"

#include <functional>
#include <vector>

#include "board/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Clock.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ADType.h"
#include "services/AndroidHandle.h"
#include "services/CoinsSystem.h"
#include "services/FirebaseReport.h"
#include "services/GameSettings.h"
#include "services/GameStringConst.h"
#include "shooting/PlayerBubbles.h"

namespace Quorrel {

using Platform::GameObject;
using Platform::PlayerPrefs;
using Platform::Ref;

namespace {

// An unset reference is skipped, so callers need not check which objects the template provides.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* go = object.Get()) go->SetActive(shown);
}

// The object one level up from a component's own: the row it sits in.
template <class C>
void HideRowOf(const Ref<C>& member) {
  // Hiding the parent hides everything else in that row too, so one star is enough to take its
  // whole row away. A missing member or a parentless one changes nothing.
  if (C* c = member.Get())
    if (Platform::Transform* row = c->gameObject().transform().parent()) row->gameObject().SetActive(false);
}

}  // namespace

// Month and day are not zero-padded: 5 March 2026 ends in "2026-3-5". Code that looks the key up
// has to build it the same way.
std::string WinPopup::DailyKey() {
  const Platform::LocalDateTime now = Platform::Clock::Now();
  return GameStringConst::DailyPrefix + std::to_string(now.year) + "-" + std::to_string(now.month) + "-" + std::to_string(now.day);
}

void WinPopup::Start() {
  EndGamePopup::Start();
  showNetTip(false);
  StartCoroutine(checkNetwork());
  levelNum = GameScreen::LevelNumberFor(ParentScreen.Get());

  // Only today's win count is kept: the previous open day's counters go.
  const std::string last = PlayerPrefs::GetString(kLastOpenDateKey);
  const std::string today = Platform::Clock::ShortDateString();
  // An empty date means no earlier day was stored, and an equal one means today's counters must
  // stay. Both the win count and the rate state of the old day are removed.
  if (!last.empty() && last != today) {
    for (const char* prefix : {kLevelCountKeyPrefix, kRateStateKeyPrefix}) {
      const std::string key = prefix + last;
      if (PlayerPrefs::HasKey(key)) PlayerPrefs::DeleteKey(key);
    }
  }
  const std::string countKey = kLevelCountKeyPrefix + today;
  PlayerPrefs::SetInt(countKey, PlayerPrefs::GetInt(countKey, 0) + 1);
}

// A request id of 0 means nothing is in flight. The cancel comes before the base class tears down
// its part.
void WinPopup::OnDestroy() {
  if (pendingRequest != 0) Platform::Http::Cancel(pendingRequest);
  pendingRequest = 0;
  EndGamePopup::OnDestroy();
}

void WinPopup::showNetTip(bool show) { SetShown(netTip, show); }

Platform::Routine WinPopup::checkNetwork() {
  struct Answer {
    bool done = false;
    bool failed = false;
  };
  // Shared between the coroutine and the HTTP callback, which captures this rather than the popup,
  // so an answer arriving after the coroutine is gone still has valid memory to write to.
  auto answer = std::make_shared<Answer>();
  Platform::HttpCallback onDone = [answer](const Platform::HttpResponse& response) {
    answer->done = true;
    answer->failed = !response.ok || !response.error.empty();
  };
  pendingRequest = Platform::Http::Get(GameSettings::Current().connectivityPage, onDone);
  auto arrived = [answer] { return answer->done; };
  co_await Platform::WaitUntil{arrived};
  // The request has finished, so OnDestroy must not cancel it by its old id.
  pendingRequest = 0;
  if (answer->failed) {
    showNetTip(true);
    co_await Platform::WaitForSeconds{kNetworkRetrySeconds};
    // The retry is a fresh coroutine and this one ends at once, so a single check runs at a time
    // and pendingRequest belongs to it.
    StartCoroutine(checkNetwork());
    co_return;
  }
  showNetTip(false);
}

void WinPopup::SetStars(int32_t stars, int32_t levelNumber) {
  // The daily path pays its coins on each run, marks the day as played, and returns before the win
  // report and the star box are reached.
  if (AndroidHandle::isDailyLevel) {
    PlayerPrefs::SetInt(DailyKey(), 1);
    CoinsSystem::Instance().BuyCoins(kDailyCoins);
    SetShown(Gold, true);
    HideRowOf(star1);
    HideRowOf(scoreText);
    SetShown(retryButton, false);
    // The daily level is played once a day: next would build the same board again and pay its
    // coins a second time. Home is the way on.
    SetShown(nextButton, false);
    centreShownButtons();
    return;
  }
  GameScreen* screen = parentGameScreen();
  if (!screen) return;
  const PlayerBubbles* launcher = screen->PlayerBubbles.Get();
  FirebaseReport::reportGameEnd(true, levelNumber, stars, launcher ? launcher->NumBubblesUseCount() : 0);
  SetShown(Gold, false);

  // The screen raises the level's stored stars after this, so only the change counts.
  const std::string levelStarsKey = GameStringConst::LevelStarsKey(levelNumber);
  // With 1 star stored and 3 earned now, the box grows by 2; repeating a 3-star result adds 0.
  PlayerPrefs::SetInt(kStarBoxKey,
                      PlayerPrefs::GetInt(kStarBoxKey, 0) + stars - PlayerPrefs::GetInt(levelStarsKey, 0));

  if (stars >= 3) {
    SetShown(homeButton, false);
    centreShownButtons();
    return;
  }
  const Ref<Platform::Image> pictures[] = {star1, star2, star3};
  const Ref<GameObject> effects[] = {star1Particles, star2Particles, star3Particles};
  // Starts at the first star not earned: with 1 star, indexes 1 and 2 are greyed and lose their
  // particles. A negative count is treated as 0, which keeps the index inside the arrays.
  for (int i = stars < 0 ? 0 : stars; i < 3; ++i) {
    if (Platform::Image* picture = pictures[i].Get()) picture->SetSprite(disabledStarSprite);
    SetShown(effects[i], false);
  }
}

void WinPopup::centreShownButtons() {
  std::vector<Platform::RectTransform*> shown;
  // This order fixes the places from left to right: home, retry, next.
  for (const Ref<GameObject>* button : {&homeButton, &retryButton, &nextButton})
    if (GameObject* go = button->Get(); go && go->activeSelf()) shown.push_back(&Platform::RectTransform::Of(*go));
  // Two buttons land at -125 and 125, three at -250, 0 and 250. With none shown the loop below
  // does not run and this value goes unused.
  const float first = -static_cast<float>(shown.size() - 1) * 0.5f * kButtonSpacing;
  for (size_t i = 0; i < shown.size(); ++i) {
    // Only x changes; each button keeps the height the template gave it.
    Platform::Vector2 at = shown[i]->anchoredPosition();
    at.x = first + static_cast<float>(i) * kButtonSpacing;
    shown[i]->SetAnchoredPosition(at);
  }
}

void WinPopup::OnNextButtonPressed() {
  if (!parentGameScreen()) return;
  // After the day's challenge the way on is the map: replaying it would pay its coins again.
  if (AndroidHandle::isDailyLevel) {
    OnNextButton2HomePressed();
    return;
  }
  // Levels 1 and 2 go straight on, without asking for an advert.
  if (levelNum < kFirstAdvertLevel) {
    doNext();
  } else {
    Ref<WinPopup> self = this;
    const std::function<void()> next = [self] {
      if (WinPopup* p = self.Get()) p->doNext();
    };
    ShowInterstitial(ADType::InterstitialForWinNext, next);
  }
  SetShown(nextButton, false);
}

void WinPopup::doNext() {
  // The flag lets the first call through and stops any repeat, so a second tap or callback cannot
  // skip a level or restart twice.
  if (HasDestroy) return;
  HasDestroy = true;
  FirebaseReport::reportGameStart(levelNum + 1, "next", 0);
  PlayerPrefs::SetString(kGameTypeKey, "next");
  PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, levelNum + 1);
  // Held before closing: the popup may be gone once Close returns.
  GameScreen* screen = parentGameScreen();
  Ref<GameLogic> rules = screen ? screen->GameLogic : Ref<GameLogic>{};
  Close();
  if (GameLogic* r = rules.Get()) r->RestartGame();
}

void WinPopup::OnNextButton2HomePressed() {
  if (!parentGameScreen()) return;
  if (levelNum < kFirstAdvertLevel) {
    EndGamePopup::OnCloseButtonPressed();
    return;
  }
  Ref<WinPopup> self = this;
  const std::function<void()> home = [self] {
    if (WinPopup* p = self.Get()) p->EndGamePopup::OnCloseButtonPressed();
  };
  ShowInterstitial(ADType::InterstitialForWinHome, home);
}

void WinPopup::OnReplayButtonPressed() {
  Ref<WinPopup> self = this;
  const std::function<void()> replay = [self] {
    // The qualified name calls the base version directly; a plain call would come back to this
    // override and ask for another advert.
    if (WinPopup* p = self.Get()) p->EndGamePopup::OnReplayButtonPressed();
  };
  // Held first: the replay closes the popup.
  Ref<GameObject> retry = retryButton;
  ShowInterstitial(ADType::InterstitialForWinRetry, replay);
  SetShown(retry, false);
}

}  // namespace Quorrel
