/*
 * Plays a list of aim angles on one level by pushing touch events into the engine, then prints the
 * board, score and state. RunShots loads the level and its scene, waits for the board to settle,
 * and alternates Fire with another wait for each angle. Settling matters because Fire judges a
 * shot by the bubble the launcher holds before and after the touches. All waiting is done by
 * stepping the engine, so any step may end the level or remove the screen, and the screen is
 * looked up again after it.
 */
#include "devtools/ShotsRunner.h"

#include <memory>
#include <ostream>
#include <sstream>

#include "board/BlockerBubble.h"
#include "board/BoosterBubble.h"
#include "board/Bubble.h"
#include "board/CollectableBubble.h"
#include "board/ColorBubble.h"
#include "board/FileUtils.h"
#include "board/GameLogic.h"
#include "board/Level.h"
#include "board/LevelFormat.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Camera.h"
#include "platform/time/Engine.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "services/GameConfiguration.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/Shooter.h"

namespace Quorrel {

using namespace Platform;

namespace {

// Along the aim: where the finger goes down, and where the drag ends, in world units from the
// launcher.
constexpr float kPressDistance = 4;
constexpr float kDragDistance = 8;

// The first matching component decides the tile, and a ShootColorBubble is written as the same
// tile kind as a ColorBubble. An object with none of them yields nullopt, which Report prints just
// like an empty slot.
std::optional<TileInfo> TileOf(const Bubble& bubble) {
  const GameObject& go = bubble.gameObject();
  if (const auto* c = go.GetComponent<ColorBubble>()) return BubbleTileInfo{c->Type, c->CoverType};
  if (const auto* b = go.GetComponent<BlockerBubble>()) return BlockerTileInfo{b->Type};
  if (const auto* b = go.GetComponent<BoosterBubble>()) return BoosterTileInfo{b->Type};
  if (const auto* f = go.GetComponent<CollectableBubble>()) return CollectableTileInfo{f->Type};
  if (const auto* s = go.GetComponent<ShootColorBubble>()) return BubbleTileInfo{s->Type(), s->CoverType};
  return std::nullopt;
}

void Push(Engine& engine, PointerEvent::Kind kind, Vector2 screen) { engine.input().PushTouch(kind, screen); }

// A spawn in progress blocks the next shot, except with exactly one bubble left: then the flag is
// ignored, so the last shot need not wait for it to clear.
bool LauncherReady(const PlayerBubbles& launcher) {
  return launcher.currentBubble && !launcher.swappingBubbles &&
         (!launcher.spawningNextBubbles || launcher.NumBubblesLeft() == 1);
}

// A level file wins over a level number, and with neither the number is 1. The record index may
// differ from the number, so the requested number is written back into the loaded level.
LevelRecordLoad LoadFor(const ShotsOptions& options) {
  if (!options.levelFile.empty()) return FileUtils::LoadLevelFile(options.levelFile);
  const int number = options.level.value_or(1);
  const GameConfiguration config = GameConfiguration::Load().value_or(GameConfiguration{});
  LevelRecordLoad loaded = FileUtils::LoadLevelRecord(GameScreen::PeriodLevelIndex(config, number));
  if (loaded.level) loaded.level->Number = number;
  return loaded;
}

}  // namespace

namespace Shots {

const char* StateName(State state) {
  switch (state) {
    case State::Won: return "won";
    case State::Lost: return "lost";
    case State::OutOfShots: return "out_of_shots";
    case State::Playing: break;
  }
  return "playing";
}

// The order settles overlaps: a win outranks a loss, and both outrank the popup flag.
State StateOf(const GameScreen& screen) {
  const GameLogic* rules = screen.GameLogic.Get();
  if (rules && rules->GameWon) return State::Won;
  if (rules && rules->GameLost) return State::Lost;
  if (screen.isOpenNoBubblesPopup) return State::OutOfShots;
  return State::Playing;
}

// A finished level settles only once its popup has been requested, not as soon as its flag is set;
// a level in play settles when the launcher can take the next shot.
bool Settled(const GameScreen& screen) {
  switch (StateOf(screen)) {
    case State::Won: return screen.winPopupRequested;
    case State::Lost: return screen.losePopupRequested;
    case State::OutOfShots: return screen.outOfBubblesPopupRequested;
    case State::Playing: break;
  }
  // A cleared board always goes on to the end of the level, through the bonus.
  const PlayerBubbles* launcher = screen.PlayerBubbles.Get();
  const Quorrel::Level* level = screen.Level();
  return launcher && level && level->GetAllBubbleCount() > 0 && !launcher->IsPlayingEndGameSequence() &&
         !screen.levelCompletedAnimation && screen.CanPlayerShoot() && LauncherReady(*launcher);
}

bool WaitUntilSettled(Engine& engine, float maxSeconds) {
  GameScreen* screen = FindGameScreen();
  if (!screen) return false;
  Ref<GameScreen> ref = screen;
  // A destroyed screen ends the wait at once instead of using up the timeout, and the trailing
  // check on `ref` turns that case into false.
  return engine.StepUntil([ref] { return !ref || Settled(*ref); }, maxSeconds) && ref;
}

// Press and drag points lie on one ray from the launcher, 4 and 8 world units out, so both give
// the same aim. The shot counts as fired when the launcher no longer holds the bubble it held at
// the start; with none loaded the result is false, though the touches are still sent.
bool Fire(Engine& engine, GameScreen& screen, float degrees) {
  const Quorrel::Shooter* aim = screen.Shooter.Get();
  const PlayerBubbles* launcher = screen.PlayerBubbles.Get();
  const Camera* camera = Camera::main();
  if (!aim || !launcher || !camera) return false;
  Ref<GameObject> loaded = launcher->currentBubble;
  const Vector2 from(aim->LauncherPosition());
  const Vector2 dir = Vector2::FromAngleDeg(degrees);
  auto toScreen = [camera](Vector2 world) { return Vector2(camera->WorldToScreenPoint({world.x, world.y, 0})); };
  const Vector2 press = toScreen(from + dir * kPressDistance);
  const Vector2 drag = toScreen(from + dir * kDragDistance);
  Push(engine, PointerEvent::Kind::Down, press);
  // Each event gets a frame of its own, so press, drag and release are not handled together.
  engine.StepFrames(1);
  Push(engine, PointerEvent::Kind::Move, drag);
  engine.StepFrames(1);
  Push(engine, PointerEvent::Kind::Up, drag);
  engine.StepFrames(1);
  const PlayerBubbles* after = screen.PlayerBubbles.Get();
  return loaded && after && after->currentBubble != loaded.Get();
}

void Tap(Engine& engine, Vector2 screenPoint) {
  Push(engine, PointerEvent::Kind::Down, screenPoint);
  engine.StepFrames(1);
  Push(engine, PointerEvent::Kind::Up, screenPoint);
  engine.StepFrames(1);
}

// Prints one line per board row with tokens separated by spaces, then a summary such as "score=120
// shots_left=3 state=playing". Without a level only the summary appears, and missing rules or
// launcher count as 0.
std::string Report(const GameScreen& screen) {
  std::ostringstream out;
  if (const Quorrel::Level* level = screen.Level()) {
    for (const auto& row : level->Tiles) {
      bool first = true;
      for (const Ref<Bubble>& slot : row) {
        const Bubble* bubble = slot.Get();
        const std::optional<TileInfo> tile = Bubble::IsLive(bubble) ? TileOf(*bubble) : std::nullopt;
        out << (first ? "" : " ") << LevelFormat::TileToken(tile);
        first = false;
      }
      out << '\n';
    }
  }
  const GameLogic* rules = screen.GameLogic.Get();
  const PlayerBubbles* launcher = screen.PlayerBubbles.Get();
  out << "score=" << (rules ? rules->GameState.Score : 0) << " shots_left=" << (launcher ? launcher->NumBubblesLeft() : 0)
      << " state=" << StateName(StateOf(screen)) << '\n';
  return out.str();
}

}  // namespace Shots

// Returns 1 when the level or scene cannot be loaded, never becomes ready, or is gone at the end.
// Refused shots and a board that fails to settle are only reported on `err`, and the result is
// still 0.
int RunShots(Engine& engine, const ShotsOptions& options, std::ostream& out, std::ostream& err) {
  LevelRecordLoad loaded = LoadFor(options);
  if (!loaded.level) {
    err << "quorrel: cannot load the level: " << loaded.error << '\n';
    return 1;
  }
  GameSceneOptions scene;
  scene.levelFile = std::shared_ptr<const LevelInfo>(std::move(loaded.level));
  RegisterGameScene(engine.scenes(), scene);
  if (!engine.scenes().LoadSceneNow(kGameSceneName)) {
    err << "quorrel: the in-level scene could not be built\n";
    return 1;
  }

  if (!Shots::WaitUntilSettled(engine, options.settleTimeout)) {
    err << "quorrel: the level never became ready to shoot\n";
    if (GameScreen* screen = FindGameScreen()) out << Shots::Report(*screen);
    return 1;
  }
  size_t index = 0;
  for (const float angle : options.angles) {
    ++index;
    GameScreen* screen = FindGameScreen();
    // Angles left over once the level is won, lost or out of shots are dropped.
    if (!screen || Shots::StateOf(*screen) != Shots::State::Playing) break;
    if (!Shots::Fire(engine, *screen, angle)) {
      err << "quorrel: shot " << index << " at " << angle << " degrees was refused by the launcher\n";
      // No wait is needed, as the launcher kept its bubble; `index` still counts the refused
      // angle, so messages give its place in the list.
      continue;
    }
    if (!Shots::WaitUntilSettled(engine, options.settleTimeout)) {
      err << "quorrel: the board did not settle after shot " << index << '\n';
      break;
    }
  }
  GameScreen* screen = FindGameScreen();
  if (!screen) {
    err << "quorrel: the in-level scene is gone\n";
    return 1;
  }
  out << Shots::Report(*screen);
  return 0;
}

}  // namespace Quorrel
