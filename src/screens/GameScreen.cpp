/*
 * Runs one bubble level from set-up to its closing popups. Start measures a bubble, then
 * InitializeLevel picks a record and CreateLevel turns it into slot positions and placed bubbles;
 * the finished board then goes to the rules, the scroller, the aim and the launcher, so the order
 * of these steps matters. The tile sizes, level, levelInfo and tilePositions are the shared state,
 * and a null level means that no board was built. OnGameRestarted resets the pools and
 * collaborators but builds nothing: a new board takes another InitializeLevel. In play
 * isInputLocked gates shots, and the end popups open from coroutines after a delay.
 */
#include "screens/GameScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/Bubble.h"
#include "board/BubbleCover.h"
#include "board/BubbleFactory.h"
#include "board/BubblePool.h"
#include "board/ColorBubble.h"
#include "board/FileUtils.h"
#include "board/FxPool.h"
#include "board/GameLogic.h"
#include "board/GameplayConstants.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/PooledObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/device/DebugLog.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AlertPopup.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScroll.h"
#include "screens/GameUi.h"
#include "screens/InGameBoostersWidget.h"
#include "screens/LevelGoalsPopup.h"
#include "screens/LevelGoalsWidget.h"
#include "screens/ScoreWidget.h"
#include "screens/Transition.h"
#include "services/AndroidHandle.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "services/GameStringConst.h"
#include "shooting/OperateGuide.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/RayGuide.h"
#include "shooting/Shooter.h"

namespace Quorrel {

using namespace Platform;

namespace {

constexpr float kPopupDelay = 0.5f;  // win, lose and out-of-bubbles requests
// World height of the top line's collider box; its width comes from the camera in
// DrawOrMoveTopLine.
constexpr float kTopLineHeight = 0.3f;
// Seconds a shaken bubble takes to move out, then to come back: 0.35 in total.
constexpr float kShakeOut = 0.15f;
constexpr float kShakeBack = 0.2f;

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Slots the grid row holds: the last defined row is full and the rows alternate upwards.
int RowSlots(int rows, int columns, int row) {
  // With 10 rows of 11 columns the last row, 9, is odd and holds 11, so row 0 holds 10. With 9
  // rows the last row, 8, is even and holds 11, and so does row 0.
  const bool evenRow = row % 2 == 0;
  if (rows % 2 == 0) return evenRow ? columns - 1 : columns;
  return evenRow ? columns : columns - 1;
}

}  // namespace

// --- Start ---

void GameScreen::Start() {
  BaseScreen::Start();
  // Has to come before the rest: the radius, the saved width, the camera fit and the whole grid
  // are computed from the tile size.
  measureBubble();
  BubblePool::BubbleRadius = tileWidth * 0.5f;
  PlayerPrefs::SetFloat(kBubbleWidthKey, tileWidth);
  if (Quorrel::FxPool* fx = FxPool.Get())
    for (Platform::ObjectPool* pool : fx->gameObject().GetComponentsInChildren<Platform::ObjectPool>(true))
      pool->Initialize();
  if (Platform::ObjectPool* labels = ScoreTextPool.Get()) labels->Initialize();

  InitializeLevel();
  // After a failed load the alert is already requested, so neither the boosters nor the goals
  // popup may start on a level that isn't there.
  if (!HasLevel()) return;
  if (InGameBoostersWidget* boosters = inGameBoostersWidget.Get()) boosters->Initialize(GameConfig, levelInfo);

  // The callbacks run later, when the screen may be gone. They hold a Ref and test it instead of
  // capturing this.
  Ref<GameScreen> self = this;
  Sequence opening = Sequence::Create();
  opening.AppendCallback([self] {
    GameScreen* screen = self.Get();
    if (!screen) return;
    std::function<void(LevelGoalsPopup&)> opened = [self](LevelGoalsPopup& popup) {
      if (const GameScreen* s = self.Get()) popup.mLevelInfo = s->levelInfo;
    };
    screen->OpenPopup<LevelGoalsPopup>(kLevelGoalsPopup, opened);
  });
  opening.SetDelay(kGoalsPopupDelay).SetLink(*this);
}

void GameScreen::measureBubble() {
  // Zero stands for "not measured": a missing pool, template, instance or renderer leaves it in
  // place for the fallback at the end.
  tileWidth = tileHeight = 0;
  Platform::ObjectPool* pool = nullptr;
  if (const Quorrel::BubblePool* bubbles = BubblePool.Get()) pool = bubbles->GetColorBubblePool(ColorBubbleType::Red);
  if (pool && Templates::Has(pool->Template)) {
    // A throwaway instance of the template: its picture's bounds are the bubble's size.
    GameObject* sample = Instantiate(pool->Template);
    if (sample) {
      if (const auto* renderer = sample->GetComponentInChildren<SpriteRenderer>(true)) {
        const Rect bounds = renderer->WorldBounds();
        tileWidth = bounds.width;
        tileHeight = bounds.height;
      }
      // The sample goes at once, so it is not left in the scene when the board is built.
      DestroyImmediate(sample);
    }
  }
  // A zero size would put a row's slots on one spot and give the camera a view of no height. If
  // either side is missing both become 1, so width and height stay in proportion.
  if (tileWidth <= 0 || tileHeight <= 0) {
    Debug::LogWarning("GameScreen: the red bubble template has no picture to measure; bubbles are 1 unit wide");
    tileWidth = tileHeight = 1;
  }
}

// --- Level set-up ---

int32_t GameScreen::SelectedLevel() const {
  // A level file wins over the stored choice, and its number is used as it stands, without the
  // lower bound of 1 applied below.
  if (LevelFileRecord) return LevelFileRecord->Number;
  // No level is numbered below 1; absent (0) or spoilt, the stored choice means the first level.
  return std::max(1, PlayerPrefs::GetInt(kLastSelectedLevelKey, 0));
}

int32_t GameScreen::LastLoadableLevelBefore(int32_t levelNumber) const {
  // Past the configured total the numbers only repeat the loop's definitions: counting down
  // from the total tries each definition once.
  for (int32_t n = std::min(levelNumber - 1, GameConfig.TotalLevelCount); n >= 1; --n)
    if (FileUtils::LoadLevelRecord(GetPeriodLevelIndex(n)).level) return n;
  // Numbering starts at 1, so 0 can't be mistaken for a level; InitializeLevel takes it as the
  // sign to quit.
  return 0;
}

// A null parent fails the cast too and gets the stored value. That value is returned raw, so
// unlike SelectedLevel this can give 0 or a negative number.
int32_t GameScreen::LevelNumberFor(const BaseScreen* parent) {
  if (const auto* screen = dynamic_cast<const GameScreen*>(parent)) return screen->SelectedLevel();
  return PlayerPrefs::GetInt(kLastSelectedLevelKey, 0);
}

// The daily flag is read at each call, so the answer follows the current run rather than the one
// the scene started with.
bool GameScreen::ShowsTutorials() const { return TutorialsEnabled && !AndroidHandle::isDailyLevel; }

void GameScreen::InitializeLevel() {
  // Read before anything is changed: this number labels the top bar, tags the daily or map record
  // and names the level in the error text.
  const int32_t number = SelectedLevel();
  // Only a negative stored value is rewritten. An absent or zero one also plays level 1 but stays
  // as it is, and a level file or a daily level leaves the preference alone.
  if (!LevelFileRecord && !AndroidHandle::isDailyLevel && PlayerPrefs::GetInt(kLastSelectedLevelKey, 0) < 0) {
    Debug::LogWarning("last_selected_level held " + std::to_string(PlayerPrefs::GetInt(kLastSelectedLevelKey, 0)) +
                      "; level 1 plays");
    PlayerPrefs::SetInt(kLastSelectedLevelKey, number);
  }
  SettingButtonEnable = true;
  // Dropped before loading, so that each early return below leaves HasLevel() false instead of
  // showing the previous board as current.
  level.reset();
  loadError.clear();
  Quorrel::GameUi* ui = GameUi.Get();
  Quorrel::ScoreWidget* score = ui ? ui->ScoreWidget.Get() : nullptr;
  // The top bar names the level being started before it loads: a level that fails to load must
  // not leave the last one's number (or the template's) over its alert.
  const bool daily = AndroidHandle::isDailyLevel && !LevelFileRecord;
  if (score) score->gameObject().SetActive(!daily);
  SetShown(ui ? ui->DailyText.Get() : nullptr, daily);
  if (Text* label = LevelNum.Get()) {
    // The label's parent is switched, not the label alone, so whatever surrounds the number
    // disappears with it on a daily level.
    if (Transform* parent = label->transform().parent()) parent->gameObject().SetActive(!daily);
    label->SetText(std::to_string(number));
  }

  // The sources are tried in a fixed order: level file, daily level, numbered level. A level file
  // therefore plays even while the daily flag is set.
  if (LevelFileRecord) {
    levelInfo = *LevelFileRecord;
    level = std::make_unique<Quorrel::Level>(levelInfo.Rows, levelInfo.Columns);
  } else if (AndroidHandle::isDailyLevel) {
    std::shared_ptr<LevelInfo> daily = FileUtils::LoadDailyChallengeLevel();
    if (!daily) {
      showLoadError("Today's daily level could not be loaded.", LoadErrorWayOn::LeaveDaily);
      return;
    }
    levelInfo = *daily;
    // The daily record takes over the selected number in place of its own, so code that reads
    // levelInfo.Number sees the player's current level.
    levelInfo.Number = number;
    level = std::make_unique<Quorrel::Level>(levelInfo.Rows, levelInfo.Columns);
  } else if (!LoadLevel(number)) {
    // The stored choice is what fails to load: it falls back to the last level that does, for
    // the map's quick play and the next launch, and the alert leads back to the map.
    const int32_t fallback = LastLoadableLevelBefore(number);
    // LoadLevel has just filled loadError with the reason. As showLoadError writes that field only
    // when it is empty, the bare reason stays there while the alert shows the longer text.
    std::string message = "Level " + std::to_string(number) + " could not be loaded.\n" + loadError;
    if (fallback > 0) {
      PlayerPrefs::SetInt(kLastSelectedLevelKey, fallback);
      showLoadError(message, LoadErrorWayOn::ToTheMap);
    } else {
      showLoadError(message + "\nNo level can be loaded: the game's files are damaged.", LoadErrorWayOn::Quit);
    }
    return;
  }

  if (!daily && score) score->Fill(levelInfo.Star1Score, levelInfo.Star2Score, levelInfo.Star3Score);

  Quorrel::BubbleFactory* factory = BubbleFactory.Get();
  // The factory is prepared before CreateLevel because that calls CreateBubble for the slots; its
  // second step needs the level with the bubbles already placed.
  if (factory) factory->PreLevelInitialize(levelInfo);
  CreateLevel();
  if (factory) factory->PostLevelInitialize(*level);
  if (Quorrel::Shooter* aim = Shooter.Get()) aim->Initialize(*level, tileHeight);
  if (Quorrel::LevelGoalsWidget* goals = LevelGoalsWidget.Get()) {
    // Static, so a reference to the empty list stays valid after this method returns.
    static const std::vector<Ref<Platform::ObjectPool>> kNoPools;
    goals->Initialize(levelInfo.Goals, factory ? factory->RandomizedColorBubblePools : kNoPools);
  }
  if (Quorrel::PlayerBubbles* launcher = PlayerBubbles.Get()) launcher->Initialize(levelInfo);
  if (Quorrel::GameLogic* rules = GameLogic.Get()) {
    rules->IsDailyLevel = AndroidHandle::isDailyLevel;
    // Handed over after CreateLevel, which fills the board, the totals and the positions passed
    // here.
    rules->SetGameInfo(*level, levelInfo, tileWidth, tileHeight, totalWidth, totalHeight, tilePositions);
  }
  // topLine is made inside CreateLevel, so the scroller can't be given it any earlier.
  if (Quorrel::GameScroll* scroll = GameScroll.Get()) scroll->SetGameInfo(*level, tileHeight, tilePositions, topLine.Get());
}

bool GameScreen::LoadLevel(int32_t levelNum) {
  // The number is mapped to a definition for the file only. levelInfo.Number then keeps the number
  // asked for, so a repeated level still has its own label and its own stored stars and score.
  const LevelRecordLoad loaded = FileUtils::LoadLevelRecord(GetPeriodLevelIndex(levelNum));
  if (!loaded.level) {
    loadError = loaded.error;
    Debug::LogError("level " + std::to_string(levelNum) + ": " + loaded.error);
    return false;
  }
  levelInfo = *loaded.level;
  levelInfo.Number = levelNum;
  level = std::make_unique<Quorrel::Level>(levelInfo.Rows, levelInfo.Columns);
  return true;
}

// With a total and loop end of 100 and a loop start of 41 the span is 60: level 101 gives 41 + 0 =
// 41, level 160 gives 41 + 59 = 100, and level 161 is back at 41.
int32_t GameScreen::PeriodLevelIndex(const GameConfiguration& config, int32_t levelNumber) {
  if (levelNumber <= config.TotalLevelCount) return levelNumber;
  const int32_t s = config.ConfLevelLoopStart;
  const int32_t e = config.ConfLevelLoopEnd;
  const int32_t span = e - s + 1;
  // An empty or reversed loop range would make the remainder below divide by zero or by a negative
  // number; the loop start is used instead.
  if (span <= 0) return s;
  return s + (levelNumber - e - 1) % span;
}

void GameScreen::showLoadError(const std::string& message, LoadErrorWayOn wayOn) {
  if (loadError.empty()) loadError = message;
  // This also stops the back key from opening the pause popup, since OnBackWithoutPopup goes
  // through OnPauseButtonPressed, which tests this flag.
  SettingButtonEnable = false;
  LockInput();
  // However the alert goes (its OK, its close button, the back key), the player goes on.
  Ref<GameScreen> self = this;
  // The message and the way on are captured by value because the popup may open after this call
  // has returned.
  std::function<void(AlertPopup&)> opened = [self, message, wayOn](AlertPopup& alert) {
    alert.SetText(message);
    alert.OnClose.AddListener([self, wayOn] {
      if (GameScreen* screen = self.Get()) screen->goOnAfterLoadError(wayOn);
    });
  };
  OpenPopup<AlertPopup>(kAlertPopup, opened);
}

void GameScreen::goOnAfterLoadError(LoadErrorWayOn wayOn) {
  switch (wayOn) {
    case LoadErrorWayOn::LeaveDaily:
      // Cleared before going home; otherwise the next level chosen on the map would again be taken
      // for the daily one.
      AndroidHandle::isDailyLevel = false;
      [[fallthrough]];
    case LoadErrorWayOn::ToTheMap:
      // Home, where the player picks a level; "last_selected_level" is already on one that loads.
      Transition::LoadLevel(kLevelSceneName, kLoadErrorFadeSeconds, Color::Black());
      break;
    case LoadErrorWayOn::Quit:
      if (Engine* engine = Engine::Current()) engine->Quit();
      break;
  }
}

void GameScreen::CreateLevel() {
  const int rows = level->Rows;
  const int columns = level->Columns;
  // Assigning empty rows drops the positions of an earlier board, so the method can run again
  // after a restart.
  tilePositions.assign(static_cast<size_t>(rows), {});
  for (int r = 0; r < rows; ++r)
    tilePositions[static_cast<size_t>(r)].assign(static_cast<size_t>(RowSlots(rows, columns, r)), Vector2{0, 0});
  totalWidth = tileWidth * static_cast<float>(columns);
  totalHeight = tileHeight * static_cast<float>(rows) * GameplayConstants::TileHeightMultiplier;

  const float pitch = tileHeight * GameplayConstants::TileHeightMultiplier;
  for (int r = 0; r < rows; ++r) {
    auto& row = tilePositions[static_cast<size_t>(r)];
    // A row with fewer slots than columns is a short one and starts half a tile to the right,
    // which sets its bubbles between those of its neighbours.
    const bool full = static_cast<int>(row.size()) == columns;
    for (size_t c = 0; c < row.size(); ++c)
      row[c] = {(full ? 0.0f : tileWidth * 0.5f) + tileWidth * static_cast<float>(c), -static_cast<float>(r) * pitch};
  }

  Camera* camera = Camera::main();
  float top = 0;
  if (camera) {
    const auto w = static_cast<float>(camera->pixelWidth());
    const auto h = static_cast<float>(camera->pixelHeight());
    // The orthographic size is half the view's height. For a board 11 wide on a screen twice as
    // high as wide it is 11 * 2 * 0.5 = 11, so the view is 22 high and exactly 11 wide.
    camera->SetOrthographicSize(totalWidth * (h / w) * 0.5f);
    // Must follow the camera fit: TopAnchorY converts screen points to world points, and the
    // result depends on the size just set.
    top = TopAnchorY();
  }
  // Centres the board on x = 0. With 11 columns of width 1, column 0 moves to 0 - 5.5 + 0.5 = -5
  // and column 10 to 5.
  for (auto& row : tilePositions)
    for (Vector2& p : row) p = {p.x - totalWidth * 0.5f + tileWidth * 0.5f, p.y + top};

  Quorrel::BubbleFactory* factory = BubbleFactory.Get();
  for (int r = 0; r < rows && factory; ++r) {
    // The record must hold an entry for each of its Rows; the slots inside an entry may be fewer
    // than the grid has.
    const auto& slots = levelInfo.Tiles[static_cast<size_t>(r)].Tiles;
    const auto& positions = tilePositions[static_cast<size_t>(r)];
    for (size_t c = 0; c < positions.size(); ++c) {
      // A slot beyond the end of the record's row is passed on as an empty tile, and the factory
      // decides what comes of it.
      const std::optional<TileInfo> tile = c < slots.size() ? slots[c] : std::nullopt;
      GameObject* object = factory->CreateBubble(tile, r, static_cast<int>(c));
      Bubble* bubble = object ? object->GetComponent<Bubble>() : nullptr;
      // Without a bubble the slot stays empty in the level, so readers of level->Tiles have to
      // allow for null.
      if (!bubble) continue;
      object->transform().SetPosition({positions[c].x, positions[c].y, 0});
      object->SetTag(GameStringConst::BoardBubbleTag);
      level->Place(*bubble, r, static_cast<int>(c));
      // The bubble keeps its own grid place as well; MoveNeighbours finds neighbours by comparing
      // Column.
      bubble->Row = r;
      bubble->Column = static_cast<int32_t>(c);
    }
  }

  // Comes after the bubbles are placed, because the line's height is read from a bubble in row 0.
  DrawOrMoveTopLine();
  if (!bottomLine) drawBottomLine();
}

float GameScreen::TopAnchorY() const {
  const Camera* camera = Camera::main();
  if (!camera) return 0;
  const auto h = static_cast<float>(camera->pixelHeight());
  float top = camera->ScreenToWorldPoint({0, GameplayConstants::TopPivotHeight * h, 0}).y;
  if (RectTransform* header = TopBar.Get()) {
    Vector2 corners[4];
    CanvasUtils::GetScreenCorners(*header, corners);
    // The header's lower edge in world units, taken from the lower of two corners.
    const float bottom = camera->ScreenToWorldPoint({0, std::min(corners[0].y, corners[3].y), 0}).y;
    // The top line hangs kTopLineOffset tiles above row 0. Lowering the row by that same distance
    // puts the line on the header's lower edge rather than behind the header.
    top = std::min(top, bottom - tileHeight * GameScroll::kTopLineOffset);
  }
  return top;
}

// Reads the first filled slot, as the bubbles of a row are placed at one height. Without a level,
// or with row 0 empty, the result is 0.
float GameScreen::GetTopRowHeight() const {
  if (!level || level->Tiles.empty()) return 0;
  for (const Ref<Bubble>& slot : level->Tiles[0])
    if (const Bubble* bubble = slot.Get()) return bubble->transform().position().y;
  return 0;
}

void GameScreen::DrawOrMoveTopLine() {
  // The line is created once and kept across restarts; later calls only move it.
  if (!topLine) {
    GameObject* line = Instantiate(TopLineTemplate);
    if (!line) return;
    line->SetName(GameStringConst::TopLine);
    topLine = line;
    if (const Camera* camera = Camera::main())
      screenWidth = camera->ScreenToWorldPoint({static_cast<float>(camera->pixelWidth()), 0, 0});
    // The point is the view's right edge, so with the camera centred on x = 0 twice its x spans
    // the whole width.
    if (auto* box = line->GetComponent<BoxCollider2D>()) box->SetSize({2 * screenWidth.x, kTopLineHeight});
  }
  Transform& t = topLine->transform();
  const Vector3 at = t.position();
  // Only y follows the board; x and z stay as the template or an earlier placement left them.
  t.SetPosition({at.x, GetTopRowHeight() + tileHeight * GameScroll::kTopLineOffset, at.z});
}

void GameScreen::drawBottomLine() {
  GameObject* line = Instantiate(TopLineTemplate);
  if (!line) return;
  line->SetName("BottomLine");
  bottomLine = line;
  const Camera* camera = Camera::main();
  const Vector3 b = camera ? camera->ScreenToWorldPoint({0, 0, 0}) : Vector3{};
  float h = 0;
  if (const auto* renderer = line->GetComponentInChildren<SpriteRenderer>(true)) h = renderer->WorldBounds().height;
  line->transform().SetPosition({0, b.y - (tileHeight + h * 0.5f), b.z});
}

void GameScreen::OnGameRestarted() {
  // Covers ride on their bubbles; they go back to their own pools first.
  std::vector<BubbleCover*> covers;
  if (level)
    for (const auto& row : level->Tiles)
      for (const Ref<Bubble>& slot : row)
        if (Bubble* bubble = slot.Get())
          for (BubbleCover* cover : bubble->gameObject().GetComponentsInChildren<BubbleCover>(true)) covers.push_back(cover);
  if (Quorrel::BubblePool* bubbles = BubblePool.Get())
    for (BubbleCover* cover : bubbles->gameObject().GetComponentsInChildren<BubbleCover>(true)) covers.push_back(cover);
  // The covers are collected in full before one is returned, and each Ref is tested again at its
  // turn, so a cover that has gone in the meantime is skipped.
  std::vector<Ref<Platform::PooledObject>> pooledCovers;
  for (BubbleCover* cover : covers)
    if (Platform::PooledObject* pooled = cover->GetComponent<Platform::PooledObject>())
      pooledCovers.emplace_back(pooled);
  for (const Ref<Platform::PooledObject>& pooled : pooledCovers)
    if (Platform::PooledObject* p = pooled.Get()) p->ReturnToPool();

  isOpenNoBubblesPopup = false;
  // These flags describe one run of the level; left set, they would report popups of the previous
  // run as requested in the new one.
  winPopupRequested = losePopupRequested = outOfBubblesPopupRequested = false;
  if (Quorrel::RayGuide* guide = rayGuide.Get()) guide->Cancel();
  if (Quorrel::OperateGuide* guide = operateGuide.Get()) guide->Cancel();

  if (Quorrel::BubblePool* bubbles = BubblePool.Get())
    for (Platform::ObjectPool* pool : bubbles->gameObject().GetComponentsInChildren<Platform::ObjectPool>(true))
      pool->Reset();
  if (Quorrel::FxPool* fx = FxPool.Get())
    for (Platform::ObjectPool* pool : fx->gameObject().GetComponentsInChildren<Platform::ObjectPool>(true))
      pool->Reset();
  if (Platform::ObjectPool* labels = ScoreTextPool.Get()) labels->Reset();

  if (Quorrel::GameLogic* rules = GameLogic.Get()) rules->Reset();
  if (Quorrel::GameScroll* scroll = GameScroll.Get()) scroll->Reset();
  if (Quorrel::Shooter* aim = Shooter.Get()) aim->Reset();
  if (Quorrel::PlayerBubbles* launcher = PlayerBubbles.Get()) launcher->Reset();
  if (Quorrel::GameUi* ui = GameUi.Get()) ui->Reset();
  // Positions go, but level itself stays non-null until InitializeLevel resets it, so HasLevel()
  // is no proof of a playable board between the two calls.
  tilePositions.clear();
  if (Quorrel::LevelGoalsWidget* goals = LevelGoalsWidget.Get()) goals->Reset();
  if (Quorrel::BubbleFactory* factory = BubbleFactory.Get()) factory->Reset();
  // A banner left from a bonus that was cut short would stay over the new board.
  CloseLevelCompletedAnimation();
}

void GameScreen::OnGameContinued() {
  // With this cleared, running out of bubbles a second time after continuing can ask for the popup
  // again.
  isOpenNoBubblesPopup = false;
  outOfBubblesPopupRequested = false;
  UnlockInput();
}

// --- Input ---

void GameScreen::LockInput() { isInputLocked = true; }

void GameScreen::UnlockInput() {
  // While boosters or voids are chaining the request is dropped, not remembered: someone has to
  // call again once the chain is over. The lock is a plain flag, so one successful unlock undoes
  // any number of LockInput calls.
  if (const Quorrel::GameLogic* rules = GameLogic.Get(); rules && (rules->IsChainingBoosters || rules->IsChainingVoids))
    return;
  isInputLocked = false;
}

bool GameScreen::CanPlayerShoot() const {
  const Quorrel::PlayerBubbles* launcher = PlayerBubbles.Get();
  const Quorrel::GameLogic* rules = GameLogic.Get();
  // A launcher or rules object that is not set counts as "cannot shoot", so a partly wired scene
  // refuses shots instead of failing.
  return launcher && launcher->NumBubblesLeft() > 0 && !isInputLocked && rules && rules->GameStarted &&
         !BaseScreen::HasOpenPopup();
}

bool GameScreen::ScrollLock() const {
  const Quorrel::GameScroll* scroll = GameScroll.Get();
  return scroll && scroll->ScrollLock;
}

// --- Landing shake ---

void GameScreen::MoveNeighbours(Bubble& shotColorBubble, int row, float strength) {
  // The row may lie outside the grid, as when a caller asks for the row above row 0; such a call
  // does nothing.
  if (!level || row < 0 || row >= level->Rows) return;
  const Vector3 from = shotColorBubble.transform().position();
  for (const Ref<Bubble>& slot : level->Tiles[static_cast<size_t>(row)]) {
    Bubble* bubble = slot.Get();
    // For a shot in column 4 this leaves columns 3, 4 and 5 of the row; null and no longer live
    // bubbles are passed over too.
    if (!Bubble::IsLive(bubble) || std::abs(bubble->Column - shotColorBubble.Column) > 1) continue;
    Vector3 dir = bubble->transform().position() - from;
    const float length = dir.Magnitude();
    // The direction points away from the shot bubble. At nearly the same spot, as for the shot
    // bubble itself, it becomes zero, which avoids dividing by a tiny length and makes the shake
    // stand still.
    dir = length <= 1e-5f ? Vector3{} : dir / length;
    ShakeBubble(*bubble, dir, strength);
  }
}

Sequence GameScreen::ShakeBubble(Bubble& bubble, Vector3 offsetDir, float strength) {
  Transform& body = bubble.transform();
  // The children move, never the bubble's own transform, so its place on the board stays exact
  // during the shake. With no child there is nothing to shake and the sequence is empty.
  if (body.childCount() == 0) return {};
  auto shake = [&](Transform& part) {
    Sequence s = Sequence::Create();
    // The two moves are relative and cancel out, +strength then -strength, so shakes that overlap
    // on one bubble still end where it started.
    s.Append(Tween::BlendableMoveBy(part, offsetDir * strength, kShakeOut).SetEase(Ease::Linear));
    s.Append(Tween::BlendableMoveBy(part, offsetDir * -strength, kShakeBack).SetEase(Ease::Linear));
    s.SetLink(part.gameObject());
    return s;
  };
  Sequence picture = shake(*body.GetChild(0));
  const auto* color = bubble.GetComponent<ColorBubble>();
  // A covered bubble has its second child shaken along with the picture; the caller then receives
  // the second child's sequence.
  if (color && color->CoverType != CoverType::None && body.childCount() >= 2) return shake(*body.GetChild(1));
  return picture;
}

// --- Popups ---

void GameScreen::OpenPopup(const std::string& path, std::function<void(GameObject&)> onOpened) {
  BaseScreen::OpenPopup(path, OpenedAction(std::move(onOpened)));
}

void GameScreen::OpenWinPopupAsync() { StartCoroutine(openWinPopupAfterDelay()); }
void GameScreen::OpenLosePopupAsync() { StartCoroutine(openLosePopupAfterDelay()); }

void GameScreen::OpenOutOfBubblesPopupAsync() {
  if (isOpenNoBubblesPopup) return;
  // Set before the wait rather than when the popup opens, so repeated requests during the delay
  // don't queue a second popup.
  isOpenNoBubblesPopup = true;
  StartCoroutine(openOutOfBubblesPopupAfterDelay());
}

Routine GameScreen::openWinPopupAfterDelay() {
  // The win popup has its own delay from GameplayConstants; the other two wait kPopupDelay.
  co_await WaitForSeconds{GameplayConstants::WinPopupDelay};
  OpenWinPopup();
}

Routine GameScreen::openLosePopupAfterDelay() {
  co_await WaitForSeconds{kPopupDelay};
  OpenLosePopup();
}

Routine GameScreen::openOutOfBubblesPopupAfterDelay() {
  co_await WaitForSeconds{kPopupDelay};
  OpenOutOfBubblesPopup();
}

void GameScreen::OpenWinPopup() {
  winPopupRequested = true;
  Ref<GameScreen> self = this;
  OpenPopup(kWinPopup, [self](GameObject& popup) {
    GameScreen* screen = self.Get();
    EndGamePopupInfo* win = FindImplementation<EndGamePopupInfo>(&popup);
    if (!screen) return;
    const LevelInfo& info = screen->levelInfo;
    const int32_t n = info.Number;
    // A daily win shows three stars whatever the score and returns before anything is stored, so
    // it can't change the results of the map level with the same number.
    if (AndroidHandle::isDailyLevel) {
      if (win) win->SetStars(3, n);
      return;
    }
    const Quorrel::GameLogic* rules = screen->GameLogic.Get();
    const int32_t s = rules ? rules->GameState.Score : 0;
    const std::string starsKey = GameStringConst::LevelStarsKey(n);
    const int32_t p = PlayerPrefs::GetInt(starsKey, 0);
    // One star is the case left over by the tests below. With limits of 100, 200 and 300, a score
    // of 300 gives 3, 250 gives 2, 150 gives 1 and 99 gives 0.
    int stars = 1;
    if (s >= info.Star3Score)
      stars = 3;
    else if (s >= info.Star2Score)
      stars = 2;
    else if (s < info.Star1Score)
      stars = 0;
    // The popup moves the star box by the new stars against the stored ones: tell it first.
    if (win) win->SetStars(stars, n);
    // Stars and score are kept as separate bests: each is written only when it beats its stored
    // value, so a weaker replay lowers neither.
    if (stars > p) PlayerPrefs::SetInt(starsKey, stars);
    const std::string scoreKey = GameStringConst::LevelScoreKey(n);
    if (PlayerPrefs::GetInt(scoreKey, 0) < s) PlayerPrefs::SetInt(scoreKey, s);
    if (win) win->SetScore(s);
  });
}

void GameScreen::OpenLosePopup() {
  losePopupRequested = true;
  Ref<GameScreen> self = this;
  OpenPopup(kLosePopup, [self](GameObject& popup) {
    const GameScreen* screen = self.Get();
    const Quorrel::GameLogic* rules = screen ? screen->GameLogic.Get() : nullptr;
    // The score is read when the popup opens, not when it is requested; without rules it shows 0.
    if (EndGamePopupInfo* lose = FindImplementation<EndGamePopupInfo>(&popup)) lose->SetScore(rules ? rules->GameState.Score : 0);
  });
}

void GameScreen::OpenOutOfBubblesPopup() {
  outOfBubblesPopupRequested = true;
  Ref<GameScreen> self = this;
  OpenPopup(kOutOfBubblesPopup, [self](GameObject& popup) {
    GameScreen* screen = self.Get();
    if (!screen) return;
    if (OutOfBubblesPopupInfo* info = FindImplementation<OutOfBubblesPopupInfo>(&popup)) info->SetInfo(*screen);
    // Closing the popup in whatever way clears the guard, so OpenOutOfBubblesPopupAsync can work
    // again.
    if (Popup* component = popup.GetComponent<Popup>())
      component->OnClose.AddListener([self] {
        if (GameScreen* s = self.Get()) s->isOpenNoBubblesPopup = false;
      });
  });
}

// The empty function is spelled out with its type so that the call picks the GameObject overload
// of OpenPopup.
void GameScreen::OpenCoinsPopup() { OpenPopup(kBuyCoinsPopup, std::function<void(GameObject&)>{}); }

void GameScreen::OnPauseButtonPressed() {
  // Refused before the lock is taken; locking first would leave the input locked with no popup on
  // screen.
  if (isShowingGuideMask || !SettingButtonEnable) return;
  LockInput();
  MaskAction mask = [](PointerEventData&) { EventManager::RaiseEvent(PopupMaskClickEvent()); };
  BaseScreen::OpenPopup(kPausePopup, OpenedAction{}, std::move(mask));
}

void GameScreen::OpenLevelCompletedAnimation() {
  // At most one banner exists at a time; a second request keeps the one already showing.
  if (levelCompletedAnimation) return;
  Platform::Canvas* canvas = Canvas.Get();
  GameObject* banner = Instantiate(LevelCompletedAnimationTemplate, canvas ? &canvas->transform() : nullptr);
  if (banner) levelCompletedAnimation = banner;
}

void GameScreen::CloseLevelCompletedAnimation() {
  if (GameObject* banner = levelCompletedAnimation.Get()) Destroy(banner);
  // The Ref is emptied straight away, so a new banner can be opened without waiting for the old
  // one to be gone. With no banner the call does nothing.
  levelCompletedAnimation.Reset();
}

bool GameScreen::ApplyBooster(int32_t boosterBubbleType) {
  // Checked before the cast, so a number outside the enum never reaches the launcher.
  if (boosterBubbleType < 0 || boosterBubbleType >= PurchasableBoosterBubbleTypeCount) return false;
  Quorrel::PlayerBubbles* launcher = PlayerBubbles.Get();
  return launcher &&
         launcher->CreatePurchasableBoosterBubble(static_cast<PurchasableBoosterBubbleType>(boosterBubbleType));
}

void GameScreen::HiddenEnergyUI(std::function<void()> action) {
  // The action is handed to the GameUi; with none set it is not called.
  if (Quorrel::GameUi* ui = GameUi.Get()) ui->HiddenEnergyUI(std::move(action));
}

void GameScreen::ShowEnergyUI() {
  if (Quorrel::GameUi* ui = GameUi.Get()) ui->ShowEnergyUI();
}

}  // namespace Quorrel
