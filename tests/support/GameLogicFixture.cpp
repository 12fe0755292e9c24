/*
 * Assembles a playable board around a real GameLogic and lets a test fire shots at it and read the
 * outcome back as text. The LogicBoard constructor registers templates, makes the pools and
 * recording components, wires them into the rules, then fills the slots from tokens and steps one
 * frame. The shooting helpers hand bubbles to the rules the way a finished flight would, after
 * which the test lets time run and compares Picture, ScoreLabels or BoosterUses. The wiring order
 * matters, because slot positions are computed from the layout and anchor that the rules hold.
 */
#include "support/GameLogicFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "board/BlockerBubble.h"
#include "board/BoosterBubble.h"
#include "board/BubbleTemplates.h"
#include "board/ColorBubble.h"
#include "board/LevelFormat.h"
#include "board/LevelUtils.h"
#include "board/ScoreText.h"
#include "board/ScreenLayoutInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/sdl/NullBackend.h"
#include "platform/time/Engine.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsLog.h"
#include "services/FirebaseReport.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/ShotTemplates.h"

namespace Quorrel::Testing {

namespace {

constexpr const char* kScoreTextTemplate = "Test/ScoreText";

std::vector<std::string> Tokens(const std::string& row) {
  std::istringstream in(row);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

std::string Join(const std::vector<std::string>& tokens) {
  std::string out;
  for (const std::string& t : tokens) out += (out.empty() ? "" : " ") + t;
  return out;
}

// Goes back from a bubble to its level-file token by trying each board kind in turn; an empty slot
// gives a dot. The token is written by LevelFormat, so it follows the same format that Put parses.
std::string TokenOf(const Bubble* bubble) {
  if (!bubble) return ".";
  if (const auto* c = dynamic_cast<const ColorBubble*>(bubble))
    return LevelFormat::TileToken(TileInfo(BubbleTileInfo{c->Type, c->CoverType}));
  if (const auto* b = dynamic_cast<const BlockerBubble*>(bubble))
    return LevelFormat::TileToken(TileInfo(BlockerTileInfo{b->Type}));
  if (const auto* b = dynamic_cast<const BoosterBubble*>(bubble))
    return LevelFormat::TileToken(TileInfo(BoosterTileInfo{b->Type}));
  return "shot";  // a special or bought booster shot resting in its slot
}

}  // namespace

// Splits and rejoins each row with single spaces, so "  c7   c1" becomes "c7 c1". Picture joins
// its tokens with the same function, which makes a plain string comparison enough.
std::vector<std::string> Rows(const std::vector<std::string>& rows) {
  std::vector<std::string> normalised;
  for (const std::string& row : rows) normalised.push_back(Join(Tokens(row)));
  return normalised;
}

int RecordingScreen::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Moves nothing: the returned sequence is a bare wait of shakeSeconds, so code that waits for the
// shake still sees game time pass.
Platform::Sequence RecordingScreen::ShakeBubble(Bubble& bubble, Platform::Vector3, float) {
  calls.push_back("Shake");
  auto shake = Platform::Sequence::Create();
  shake.AppendInterval(shakeSeconds).SetLink(bubble);
  return shake;
}

void RecordingLauncher::PlayEndOfGameSequence() {
  ++endSequences;
  Quorrel::GameLogic* rules = logic.Get();
  // A launcher that was not wired up still counts the call in endSequences, but bursts nothing and
  // does not end the game.
  if (!rules || !pool || !pool->shootColorPool) return;
  while (shotsLeft > 0) {
    Platform::GameObject* object = pool->GetShootColorBubble(ColorBubbleType::Blue);
    rules->DestroyBubble(object->GetComponent<ShootColorBubble>(), true, false, true);
    // Lowered after the burst, so NumBubblesLeft still includes the current shot while
    // DestroyBubble runs. With shotsLeft at 3 the loop makes three bursts and leaves 0.
    --shotsLeft;
  }
  // Passes true only when CheckoutStar() holds and the game is not already marked as won.
  rules->EndGame(rules->CheckoutStar() && !rules->GameWon);
}

namespace {

std::filesystem::path MakeDataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorrel-logic-XXXXXX").string();
  // mkdtemp writes the unique name over the X characters in place, so from here on the pattern
  // holds the real path of the folder.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "LogicBoard: no temporary data folder";
  Platform::Device::SetDataFolder(pattern);
  return pattern;
}

}  // namespace

// dataFolder is declared before world, so MakeDataFolder runs first and the device already points
// at the temporary folder when the engine is built. A new member that writes data must also come
// after it.
LogicBoard::LogicBoard(const std::vector<std::string>& rows, int32_t shots) : dataFolder(MakeDataFolder()) {
  world.engine().SetBackend(std::make_unique<Platform::NullBackend>(world.engine()));
  BubbleTemplates::Register();
  ShotTemplates::Register();
  // The score text pool below names this template by its path. The Text sits on a child object,
  // which is where ScoreLabels looks for it.
  Platform::Templates::Register(kScoreTextTemplate, [](Platform::GameObject& root) {
    Platform::GameObject::Create("Label", &root.transform()).AddComponent<Platform::Text>();
    root.AddComponent<ScoreText>();
  });

  std::vector<std::vector<std::string>> tokens;
  size_t columns = 0;
  for (const std::string& row : rows) {
    tokens.push_back(Tokens(row));
    columns = std::max(columns, tokens.back().size());
  }
  level = Level(static_cast<int>(rows.size()), static_cast<int>(columns));
  info.Number = 7;
  info.Rows = level.Rows;
  info.Columns = level.Columns;
  info.NumBubbles = shots;
  // Low thresholds keep test boards small: at 10 points a burst, three bursts are worth the 30 of
  // the first star.
  info.Star1Score = 30;
  info.Star2Score = 60;
  info.Star3Score = 90;
  info.AvailableColors = {ColorBubbleType::Blue, ColorBubbleType::Green, ColorBubbleType::Red,
                          ColorBubbleType::Yellow};

  // A camera over the whole board, so that every bubble counts as on screen.
  auto& cameraObject = Platform::GameObject::Create("Main Camera");
  cameraObject.SetTag(Platform::Camera::kMainCameraTag);
  cameraObject.AddComponent<Platform::Camera>().SetOrthographicSize(30);

  pool = &BubbleTemplates::CreateBubblePool();
  fx = &BubbleTemplates::CreateFxPool();
  auto& labels = Platform::GameObject::Create("ScoreTextPool").AddComponent<Platform::ObjectPool>();
  labels.Template = kScoreTextTemplate;
  scoreTextPool = &labels;

  logic = &Platform::GameObject::Create("GameLogic").AddComponent<GameLogic>();
  factory = &Platform::GameObject::Create("BubbleFactory").AddComponent<BubbleFactory>();
  factory->GameLogic = logic;
  factory->BubblePool = pool;

  screen = &Platform::GameObject::Create("GameScreen").AddComponent<RecordingScreen>();
  scroll = &Platform::GameObject::Create("GameScroll").AddComponent<RecordingScroll>();
  launcher = &Platform::GameObject::Create("PlayerBubbles").AddComponent<RecordingLauncher>();
  launcher->shotsLeft = shots;
  // The bonus in PlayEndOfGameSequence needs both links: the pool to take launcher bubbles from,
  // and the rules to burst them and end the level.
  launcher->logic = logic;
  launcher->pool = pool;
  ui = &Platform::GameObject::Create("GameUi").AddComponent<RecordingScoreDisplay>();

  logic->gameConfig.DefaultBubbleScore = 10;
  logic->gameConfig.FallBubbleScore = 20;
  logic->gameConfig.ShootBubbleScore = 30;
  logic->gameConfig.NumExtraBubbles = 5;
  logic->gameConfig.ADExtraBubbles = 3;
  logic->gameScreen.Set(screen);
  logic->gameScroll.Set(scroll);
  logic->playerBubbles.Set(launcher);
  logic->gameUi.Set(ui);
  logic->bubbleFactory = factory;
  logic->fxPool = fx;
  logic->scoreTextPool = scoreTextPool;
  logic->bubblePool = pool;

  const ScreenLayoutInfo layout = ScreenLayoutInfo::ForBoard(1.0f, 1.0f, level.Rows, level.Columns);
  // Must come before the loop below, because SlotPosition asks the rules for their layout and
  // anchor.
  logic->SetGameInfo(level, info, layout.TileWidth, layout.TileHeight, layout.TotalWidth, layout.TotalHeight,
                     positions);
  for (int r = 0; r < level.Rows; ++r) {
    positions.emplace_back();
    for (int c = 0; c < level.RowWidth(r); ++c) positions.back().push_back(SlotPosition(r, c));
  }

  for (int r = 0; r < static_cast<int>(tokens.size()); ++r) {
    const auto& row = tokens[static_cast<size_t>(r)];
    // Rows of a board differ in width, so each is checked against its own. A mismatch fails the
    // test and leaves the row empty, and the remaining rows are still filled.
    if (static_cast<int>(row.size()) != level.RowWidth(r)) {
      ADD_FAILURE() << "LogicBoard: row " << r << " has " << row.size() << " tokens, the board row holds "
                    << level.RowWidth(r);
      continue;
    }
    for (int c = 0; c < level.RowWidth(r); ++c) Put(r, c, row[static_cast<size_t>(c)]);
  }
  // One frame: the rules controller starts listening and the pictures learn they are on screen.
  world.Step();
}

LogicBoard::~LogicBoard() {
  // The device is pointed away from the folder before the folder is deleted. The error code
  // overload keeps a failed removal from throwing out of the destructor.
  Platform::Device::SetDataFolder({});
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder, ignored);
}

Platform::Vector3 LogicBoard::SlotPosition(int row, int column) const {
  return LevelUtils::CalculatePosition(level, logic->layout(), logic->anchor(), row, column);
}

Bubble* LogicBoard::Put(int row, int column, const std::string& token) {
  const LevelFormat::TokenResult parsed = LevelFormat::ParseTileToken(token);
  if (!parsed.ok) {
    ADD_FAILURE() << "LogicBoard: " << parsed.reason;
    return nullptr;
  }
  // Cleared before anything is made, so a token that yields no object leaves an empty slot and not
  // the previous bubble. A token that does not parse returns earlier and changes nothing.
  level.ClearTile(row, column);
  Platform::GameObject* object = factory->CreateBubble(parsed.tile, row, column);
  if (!object) return nullptr;
  auto* bubble = object->GetComponent<Bubble>();
  object->SetTag("NotShootBubble");
  object->transform().SetPosition(SlotPosition(row, column));
  level.Place(*bubble, row, column);
  return bubble;
}

// Uses two bubbles at the same rest point: the launcher's own and a new board bubble of the same
// colour. This helper sets only the position and tag of the board bubble and does not place it in
// the level; what happens next is up to HandleMatches. When there is nothing to touch, the test
// fails and the rules are not called.
ColorBubble* LogicBoard::ShootColor(ColorBubbleType type, int row, int column, int touchedRow, int touchedColumn) {
  Platform::GameObject* shotObject = pool->GetShootColorBubble(type);
  auto* shot = shotObject->GetComponent<ShootColorBubble>();
  const Platform::Vector3 rest = SlotPosition(row, column);
  shotObject->transform().SetPosition(rest);
  ColorBubble* board = factory->CreateColorBubble(type);
  board->transform().SetPosition(rest);
  board->gameObject().SetTag("NotShootBubble");
  Bubble* touched = At(touchedRow, touchedColumn);
  if (!touched) {
    ADD_FAILURE() << "ShootColor: no bubble at (" << touchedRow << ", " << touchedColumn << ") to touch";
    return board;
  }
  logic->HandleMatches(*shot, *board, *touched);
  // Returned only after HandleMatches, which works on the shot by reference.
  pool->shootColorPool->ReturnObject(shotObject);
  return board;
}

ColorBubble* LogicBoard::ShootColorAtTop(ColorBubbleType type, Platform::Vector3 restPoint) {
  Platform::GameObject* shotObject = pool->GetShootColorBubble(type);
  auto* shot = shotObject->GetComponent<ShootColorBubble>();
  shotObject->transform().SetPosition(restPoint);
  ColorBubble* board = factory->CreateColorBubble(type);
  board->transform().SetPosition(restPoint);
  board->gameObject().SetTag("NotShootBubble");
  // There is no touched bubble at the top boundary, so the rules receive the shot alone and the
  // board bubble has to travel in newBubble. It must be set before the call below.
  shot->newBubble = board;
  logic->HandleTopRowMatches(*shot);
  pool->shootColorPool->ReturnObject(shotObject);
  return board;
}

void LogicBoard::ShootSpecial(Bubble& shot, int row, int column, int touchedRow, int touchedColumn) {
  shot.transform().SetPosition(SlotPosition(row, column));
  Bubble* touched = At(touchedRow, touchedColumn);
  if (!touched) {
    ADD_FAILURE() << "ShootSpecial: no bubble at (" << touchedRow << ", " << touchedColumn << ") to touch";
    return;
  }
  // The shot is passed twice because it plays both parts, the one that flew and the one that stays
  // on the board; nothing goes back to a pool here.
  logic->HandleMatches(shot, shot, *touched);
}

std::vector<std::string> LogicBoard::Picture() const {
  std::vector<std::string> picture;
  for (int r = 0; r < level.RowCount(); ++r) {
    std::vector<std::string> tokens;
    bool any = false;
    for (int c = 0; c < level.RowWidth(r); ++c) {
      const Bubble* b = level.GetTile(r, c);
      // A bubble that is no longer live may still occupy its slot; it is shown as a dot, so the
      // picture holds just what is left in play.
      if (!Bubble::IsLive(b)) b = nullptr;
      any = any || b;
      tokens.push_back(TokenOf(b));
    }
    // The extra bottom row only shows once something sits in it.
    if (r >= level.Rows && !any) continue;
    picture.push_back(Join(tokens));
  }
  return picture;
}

std::vector<std::string> LogicBoard::ScoreLabels() const {
  std::vector<std::string> labels;
  for (Platform::Transform* child : scoreTextPool->transform().children()) {
    // Inactive children are labels waiting in the pool, whose old text must not be counted.
    if (!child->gameObject().activeSelf()) continue;
    if (auto* text = child->gameObject().GetComponentInChildren<Platform::Text>(true)) labels.push_back(text->text());
  }
  return labels;
}

std::vector<int> LogicBoard::BoosterUses() const {
  std::vector<int> kinds;
  // Each line of the log is one JSON event. If the file cannot be opened the loop does not run and
  // the list is empty; a line that does not parse is skipped, since exceptions are turned off for
  // it.
  std::ifstream in(AnalyticsLog::FilePath());
  for (std::string line; std::getline(in, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded() || event.value("event", "") != FirebaseReport::BoostersUse) continue;
    // The kind is stored as text, so a parameter with name "type" and value "2" adds the number 2.
    // A "type" without a value counts as 0.
    for (const auto& param : event["params"])
      if (param.value("name", "") == "type") kinds.push_back(std::stoi(param.value("value", "0")));
  }
  return kinds;
}

}  // namespace Quorrel::Testing
