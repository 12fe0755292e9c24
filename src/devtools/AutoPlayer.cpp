#include "devtools/AutoPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "board/BlockerBubble.h"
#include "board/Bubble.h"
#include "board/ColorBubble.h"
#include "board/GameLogic.h"
#include "board/GameState.h"
#include "board/GameplayConstants.h"
#include "board/Level.h"
#include "board/LevelUtils.h"
#include "devtools/ShotsRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Random.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/Shooter.h"

namespace Quorrel {

using namespace Platform;

namespace {

// The sweep: one aim every kSweepStep degrees between the flattest allowed aims.
constexpr float kSweepStep = 0.75f;
// Keep this far inside the flattest aims the launcher accepts, so aim noise cannot make a
// chosen bank shot a refused one.
constexpr float kEdgeMargin = 1.0f;

// Worth of what a landing does. A drop is worth more than a burst: it is the skilful play and
// it scores double.
constexpr float kBurstValue = 1.0f;
constexpr float kBurstBase = 0.5f;
constexpr float kDropValue = 1.6f;
constexpr float kGoalValue = 0.8f;
// A landing that bursts nothing but joins bubbles of its colour builds the next burst.
constexpr float kJoinValue = 0.2f;
// Choices closer than this are equally good; the run's random stream picks among them.
constexpr float kTie = 0.05f;
// Unlimited runs carry this many shots; the bot stops long before.
constexpr int kNoLimitShots = 999;

std::optional<ColorBubbleType> ColorOf(const GameObject* go) {
  if (!go) return std::nullopt;
  const auto* shot = go->GetComponent<ShootColorBubble>();
  if (!shot) return std::nullopt;
  return shot->Type();
}

float Gaussian() {
  // Box–Muller on the process-wide stream, so a seed replays the same errors.
  const float u1 = std::max(Random::Value(), 1e-7f);
  const float u2 = Random::Value();
  return std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * std::numbers::pi_v<float> * u2);
}

// Taps the secondary slot; true once the launcher holds the other colour.
bool Swap(Engine& engine, GameScreen& screen, float timeout) {
  PlayerBubbles* launcher = screen.PlayerBubbles.Get();
  const Camera* camera = Camera::main();
  RectTransform* pivot = launcher ? launcher->secondaryBubblePivot.Get() : nullptr;
  if (!launcher || !camera || !pivot) return false;
  Vector3 corners[4];
  pivot->GetWorldCorners(corners);
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  Ref<GameObject> before = launcher->currentBubble;
  Shots::Tap(engine, Vector2(camera->WorldToScreenPoint(centre)));
  if (!Shots::WaitUntilSettled(engine, timeout)) return false;
  return launcher->currentBubble != before.Get();
}

struct Candidate {
  float from = 0, to = 0;        // the widest span of aims seen landing in the slot
  float spanFrom = 0, spanTo = 0;  // the span being swept now
  float values[2] = {0, 0};
  bool has[2] = {false, false};
};

// The middle of a span forgives the most aim error either way.
float Middle(const Candidate& c) { return (c.from + c.to) * 0.5f; }

// What holds a board that will not settle, for the run's error.
std::string Holding(const GameScreen& screen) {
  std::string out;
  auto add = [&out](bool on, const char* what) {
    if (on) out += (out.empty() ? "" : ", ") + std::string(what);
  };
  const PlayerBubbles* launcher = screen.PlayerBubbles.Get();
  const GameLogic* rules = screen.GameLogic.Get();
  add(screen.isInputLocked, "input locked");
  add(screen.HasOpenPopup(), "a popup open");
  add(!rules || !rules->GameStarted, "rules not started");
  add(!launcher || !launcher->currentBubble, "nothing loaded");
  add(launcher && launcher->swappingBubbles, "swapping");
  add(launcher && launcher->spawningNextBubbles, "spawning");
  add(launcher && launcher->IsPlayingEndGameSequence(), "bonus running");
  add(static_cast<bool>(screen.levelCompletedAnimation), "completed banner");
  return out.empty() ? "nothing visible" : out;
}

}  // namespace

std::optional<BotSkill> BotSkill::Parse(std::string_view text) {
  if (text == "good") return BotSkill{0.35f, 0.0f};
  // An average player: a visible aim error (bank shots go astray) and an off shot now and then.
  if (text == "average") return BotSkill{1.1f, 0.12f};
  float degrees = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, degrees);
  if (ec != std::errc{} || ptr != end || !(degrees >= 0) || degrees > 45) return std::nullopt;
  return BotSkill{degrees, 0.0f};
}

namespace AutoPlayer {

int CountDetached(const Level& level, const std::vector<const Bubble*>& removed) {
  const int rows = level.RowCount();
  const int columns = level.Columns;
  std::vector<char> state(static_cast<size_t>(rows * columns), 0);  // 0 unseen, 1 joined, 2 gone
  auto at = [&](int r, int c) -> char& { return state[static_cast<size_t>(r * columns + c)]; };
  for (const Bubble* b : removed)
    if (b && level.IsValidTile(b->Row, b->Column) && level.GetTile(b->Row, b->Column) == b) at(b->Row, b->Column) = 2;

  std::vector<std::pair<int, int>> stack;
  auto flood = [&] {
    while (!stack.empty()) {
      const auto [r, c] = stack.back();
      stack.pop_back();
      for (const LevelUtils::Slot s : LevelUtils::AdjacentSlots(level, r, c)) {
        if (!level.IsValidTile(s.Row, s.Column) || at(s.Row, s.Column) != 0 || !level.GetTile(s.Row, s.Column)) continue;
        at(s.Row, s.Column) = 1;
        stack.emplace_back(s.Row, s.Column);
      }
    }
  };
  auto seed = [&](int r, int c) {
    if (at(r, c) != 0 || !level.GetTile(r, c)) return;
    at(r, c) = 1;
    stack.emplace_back(r, c);
  };
  for (int c = 0; rows > 0 && c < level.RowWidth(0); ++c) seed(0, c);
  flood();
  // A group holding a sticky bubble stays where it is.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < level.RowWidth(r); ++c) {
      const auto* blocker = dynamic_cast<const BlockerBubble*>(level.GetTile(r, c));
      if (blocker && blocker->Type == BlockerBubbleType::StickyBubble) seed(r, c);
    }
  flood();
  int detached = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < level.RowWidth(r); ++c)
      if (at(r, c) == 0 && level.GetTile(r, c)) ++detached;
  return detached;
}

float LandingValue(const Level& level, const GameState& state, const LevelInfo& info, ColorBubble& record,
                   ColorBubbleType color, int row, int column) {
  record.Type = color;
  record.Row = row;
  record.Column = column;
  const std::vector<ColorBubble*> group = LevelUtils::GetMatches(level, record);
  std::vector<const Bubble*> burst;
  burst.reserve(group.size());
  for (const ColorBubble* b : group)
    if (b != &record) burst.push_back(b);
  if (group.size() < static_cast<size_t>(GameplayConstants::NumBubblesNeededForMatch))
    return kJoinValue * static_cast<float>(burst.size());

  int goalHits = 0;
  for (const LevelGoal& goal : info.Goals) {
    const auto* collect = std::get_if<CollectBubblesGoal>(&goal);
    if (!collect || collect->Type != color) continue;
    const auto tally = state.ExplodedBubbles.find(color);
    const int done = tally == state.ExplodedBubbles.end() ? 0 : tally->second;
    goalHits += std::clamp(collect->Amount - done, 0, static_cast<int>(burst.size()));
  }
  const int drops = CountDetached(level, burst);
  return kBurstBase + kBurstValue * static_cast<float>(burst.size()) + kDropValue * static_cast<float>(drops) +
         kGoalValue * static_cast<float>(goalHits);
}

std::optional<BotChoice> Choose(GameScreen& screen, const BotSkill& skill) {
  Quorrel::Shooter* aim = screen.Shooter.Get();
  PlayerBubbles* launcher = screen.PlayerBubbles.Get();
  const Quorrel::Level* level = screen.Level();
  const GameLogic* rules = screen.GameLogic.Get();
  ColorBubble* record = aim ? aim->virtualHitBubble.Get() : nullptr;
  if (!aim || !launcher || !level || !rules || !record) return std::nullopt;

  // The last shot cannot be swapped: the launcher deals no refill behind it.
  const bool canSwap = !launcher->swappingBubbles && launcher->NumBubblesLeft() > 1;
  const std::optional<ColorBubbleType> colors[2] = {ColorOf(launcher->currentBubble.Get()),
                                                    canSwap ? ColorOf(launcher->secondaryBubble.Get()) : std::nullopt};
  const float lowest = aim->MaxAngle + kEdgeMargin;
  const float highest = 180.0f - aim->MaxAngle - kEdgeMargin;

  // Landing slots in sweep order, each with its span of aims. A slot reached by two separate
  // spans (straight and off a wall) keeps the wider one.
  std::map<std::pair<int, int>, Candidate> slots;
  std::optional<std::pair<int, int>> previous;
  for (float degrees = lowest; degrees <= highest + 1e-3f; degrees += kSweepStep) {
    aim->shootDir = Vector2::FromAngleDeg(degrees);
    aim->OrientLine2(false);
    const std::optional<LevelUtils::EmptyTileInfo> slot = aim->PredictedLandingSlot();
    if (!slot) {
      previous.reset();
      continue;
    }
    const std::pair<int, int> key{slot->Row, slot->Column};
    auto [it, fresh] = slots.try_emplace(key);
    Candidate& c = it->second;
    if (fresh) {
      for (int i = 0; i < 2; ++i)
        if (colors[i]) {
          c.values[i] = LandingValue(*level, rules->GameState, screen.levelInfo, *record, *colors[i], key.first, key.second);
          c.has[i] = true;
        }
    }
    if (fresh || previous != key) {
      c.spanFrom = c.spanTo = degrees;
    } else {
      c.spanTo = degrees;
    }
    if (fresh || c.spanTo - c.spanFrom > c.to - c.from) {
      c.from = c.spanFrom;
      c.to = c.spanTo;
    }
    previous = key;
  }
  if (slots.empty()) return std::nullopt;

  // Rank every (slot, colour) by value, a wider span breaking near-ties (it forgives the aim).
  struct Option {
    BotChoice choice;
    float width;
  };
  std::vector<Option> options;
  for (const auto& [key, c] : slots)
    for (int i = 0; i < 2; ++i)
      if (c.has[i]) options.push_back({BotChoice{Middle(c), i == 1, c.values[i]}, c.to - c.from});
  if (options.empty()) return std::nullopt;
  std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) {
    if (std::abs(a.choice.value - b.choice.value) > kTie) return a.choice.value > b.choice.value;
    if (a.choice.swap != b.choice.swap) return !a.choice.swap;  // no swap when it gains nothing
    return a.width > b.width;
  });
  // Equally good choices: let the run's stream pick, so runs differ.
  size_t tied = 1;
  while (tied < options.size() && options[0].choice.value - options[tied].choice.value <= kTie &&
         options[tied].choice.swap == options[0].choice.swap)
    ++tied;
  size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(tied)));
  if (skill.slipChance > 0 && options.size() > tied && Random::Value() < skill.slipChance) pick = tied;
  return options[pick].choice;
}

BotRun PlayRun(Engine& engine, const LevelInfo& level, const BotRunOptions& options) {
  BotRun run;
  const uint64_t firstFrame = Time::frameCount();
  PlayerPrefs::DeleteAll();
  auto record = std::make_shared<LevelInfo>(level);
  if (options.noShotLimit) record->NumBubbles = kNoLimitShots;
  GameSceneOptions scene;
  scene.levelFile = std::move(record);
  // Tutorials teach a player; they change nothing on the board the bot measures.
  scene.tutorials = false;
  RegisterGameScene(engine.scenes(), scene);
  if (!engine.scenes().LoadSceneNow(kGameSceneName)) {
    run.error = "the in-level scene could not be built";
    return run;
  }
  auto finish = [&] {
    run.frames = static_cast<long long>(Time::frameCount() - firstFrame);
    return run;
  };
  if (!Shots::WaitUntilSettled(engine, options.settleTimeout)) {
    run.error = "the level never became ready to shoot";
    return finish();
  }

  // With no shot limit the run ends as soon as the launcher starts the bonus of a cleared board.
  auto boardCleared = [](const GameScreen& s) {
    const PlayerBubbles* launcher = s.PlayerBubbles.Get();
    return launcher && launcher->IsPlayingEndGameSequence();
  };
  int refused = 0;
  for (;;) {
    GameScreen* screen = FindGameScreen();
    if (!screen) {
      run.error = "the in-level scene is gone";
      return finish();
    }
    if (options.noShotLimit && boardCleared(*screen)) {
      run.cleared = true;
      run.score = screen->GameLogic ? screen->GameLogic->GameState.Score : 0;
      return finish();
    }
    if (Shots::StateOf(*screen) != Shots::State::Playing || run.shots >= options.maxShots) break;

    // A frame's pause after the board settles, as a finger takes: on the settling frame itself
    // the landing table can still lag the board, and every prediction comes back empty.
    engine.StepFrames(1);
    std::optional<BotChoice> choice = Choose(*screen, options.skill);
    // Now and then every aim comes back without a landing for a moment after the board settles;
    // a player would look again half a second later.
    for (int retry = 0; !choice && retry < 3; ++retry) {
      engine.StepFrames(30);
      choice = Choose(*screen, options.skill);
    }
    if (!choice) {
      run.error = "no aim lands anywhere";
      return finish();
    }
    if (choice->swap && !Swap(engine, *screen, options.settleTimeout)) {
      // The launcher kept its colour: shoot what is loaded at the same spot next time round.
      if (++refused > 5) {
        run.error = "the launcher refused to swap";
        return finish();
      }
      continue;
    }
      const float noisy = choice->degrees + Gaussian() * options.skill.aimNoiseDegrees;
    const float limit = screen->Shooter ? screen->Shooter->MaxAngle + 0.5f : 15.5f;
    const float degrees = std::clamp(noisy, limit, 180.0f - limit);
    if (!Shots::Fire(engine, *screen, degrees)) {
      // Something took the board between the settle and the press (a scroll, a chain): wait
      // for it as a player would, then choose again.
      if (++refused > 5) {
        run.error = "the launcher refused the shots (" + Holding(*screen) + ")";
        return finish();
      }
      if (!Shots::WaitUntilSettled(engine, options.settleTimeout)) {
        run.error = "the board did not settle after a refused shot (" + Holding(*screen) + ")";
        return finish();
      }
      continue;
    }
    refused = 0;
    ++run.shots;
    Ref<GameScreen> ref = screen;
    const bool unlimited = options.noShotLimit;
    auto settled = [ref, unlimited, &boardCleared] {
      return !ref || Shots::Settled(*ref) || (unlimited && boardCleared(*ref));
    };
    if (!engine.StepUntil(settled, options.settleTimeout)) {
      run.error = "the board did not settle after shot " + std::to_string(run.shots) + " (" +
                  (ref ? Holding(*ref) : std::string("scene gone")) + ")";
      return finish();
    }
  }

  GameScreen* screen = FindGameScreen();
  if (!screen || !screen->GameLogic) return finish();
  const GameLogic& rules = *screen->GameLogic;
  run.won = rules.GameWon;
  run.cleared = run.won || (screen->Level() && screen->Level()->GetAllBubbleCount() == 0);
  run.score = rules.GameState.Score;
  if (run.won) {
    run.stars = run.score >= level.Star3Score ? 3 : run.score >= level.Star2Score ? 2 : 1;
  }
  return finish();
}

}  // namespace AutoPlayer

}  // namespace Quorrel
