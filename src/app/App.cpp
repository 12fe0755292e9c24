#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "devtools/AutoplayReport.h"
#include "devtools/GalleryScene.h"
#include "devtools/editor/EditorDocument.h"
#include "devtools/editor/EditorScene.h"
#include "devtools/editor/EditorSession.h"
#include "devtools/ShotsRunner.h"
#include "platform/core/SceneManager.h"
#include "platform/device/DebugLog.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/Http.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/NullBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"
#include "progression/GameAssembly.h"
#include "progression/LevelSceneBuilder.h"
#include "screens/GameSceneBuilder.h"
#include "services/AndroidHandle.h"
#include "services/GameConfiguration.h"
#include "services/GameSettings.h"
#include "services/SceneNames.h"

namespace Quorrel::App {

namespace {

using namespace Platform;

// False, with the reason printed, when the per-build settings cannot be used.
bool SetUpServices(const CommandLine& o) {
  if (!o.dataDir.empty()) Device::SetDataFolder(o.dataDir);
  if (!o.contentDir.empty()) Resources::SetContentRoot(o.contentDir);
  const GameSettingsLoad loaded = GameSettings::Load();
  if (!loaded.settings) {
    std::fprintf(stderr, "quorrel: %s\n", loaded.error.c_str());
    return false;
  }
  GameSettings::SetCurrent(*loaded.settings);
  Device::SetApplicationId(loaded.settings->applicationId);
  // The tuning record is read where it is used; a bad one stops start-up here, with the line
  // its loader logged, rather than letting each reader fall back to zeros.
  if (!GameConfiguration::Load()) return false;
  // Headless runs are reproducible by default; a player's game is not.
  uint64_t seed = o.seed ? *o.seed : (o.headless ? 1 : std::random_device{}());
  Random::Seed(seed);
  // The bot never touches the player's store or the network: each of its workers keeps a store
  // in memory, and a forked worker must not inherit a network worker.
  if (o.autoplay) return true;
  if ((o.shots || !o.edit.empty()) && o.dataDir.empty()) {
    // --shots is a designer's check and prints the same board every time, and a play-test in the
    // editor is a designer's game: both start from an empty store and leave the player's progress
    // alone. With --data-dir they use that folder.
    PlayerPrefs::OpenInMemory();
  } else {
    PlayerPrefs::OpenFile(Device::DataFolder() / "prefs.sqlite3");
  }
  Http::Init();
  return true;
}

// The window, an offscreen renderer for --screenshot, or nothing when headless.
bool AttachBackend(Engine& engine, const CommandLine& o) {
  // --shots prints a board; it never needs a window.
  if ((o.headless || o.shots) && o.screenshot.empty()) {
    engine.SetBackend(std::make_unique<NullBackend>(engine));
    return true;
  }
  SdlBackend::Options options;
  options.offscreen = !o.screenshot.empty();
  options.w = o.windowWidth;
  options.h = o.windowHeight;
  options.screenshotFile = o.screenshot;
  options.screenshotAtSeconds = o.screenshotAt;
  // For scripts/measure: the frame counters, written to this file while the game runs.
  if (const char* stats = std::getenv("QUORREL_FRAME_STATS")) options.frameStatsFile = stats;
  std::string error;
  auto backend = SdlBackend::Create(engine, options, &error);
  if (!backend) {
    std::fprintf(stderr, "quorrel: %s\n", error.c_str());
    return false;
  }
  engine.SetBackend(std::move(backend));
  return true;
}

bool AttachScript(Engine& engine, const CommandLine& o) {
  if (o.script.empty()) return true;
  ScriptedInput script;
  std::string error;
  if (!script.LoadFile(o.script, error)) {
    std::fprintf(stderr, "quorrel: %s\n", error.c_str());
    return false;
  }
  engine.input().SetScript(std::move(script));
  return true;
}

int RunBot(const CommandLine& o) {
  AutoplayOptions bot;
  if (!o.levels.empty()) {
    ParseLevelRanges(o.levels, bot.levels);  // checked by the command line
  } else if (!o.levelFile.empty()) {
    bot.levels.push_back(LevelRef{false, 0, o.levelFile});
  } else {
    bot.levels.push_back(LevelRef{false, o.level.value_or(1), {}});
  }
  bot.runs = o.runs;
  bot.skillName = o.skill;
  bot.run.skill = BotSkill::Parse(o.skill).value_or(BotSkill{});
  bot.run.noShotLimit = o.noShotLimit;
  bot.run.throughEnd = o.throughEnd;
  bot.seed = o.seed.value_or(1);
  bot.jobs = o.jobs;
  bot.reportFile = o.report;
  if (bot.levels.size() > 1) bot.progress = &std::cerr;
  // The bot never touches the network: with no page to fetch, a win popup's check fails at once.
  GameSettings settings = GameSettings::Current();
  settings.connectivityPage.clear();
  GameSettings::SetCurrent(std::move(settings));
  // The game's own log lines would bury the bot's: thousands of runs say the same things.
  Debug::SetQuiet(true);
  return RunAutoplay(bot, std::cout, std::cerr);
}

int RunScene(Engine& engine, const CommandLine& o, const std::string& scene) {
  if (!GameAssembly::LoadScene(engine, scene)) return 1;
  if (o.headless && o.screenshot.empty()) {
    // Headless without a rule to finish on: show the scene for a moment and stop.
    engine.StepSeconds(o.screenshotAt > 0 ? o.screenshotAt : 1.0f);
    return 0;
  }
  engine.Run();
  if (!o.screenshot.empty()) {
    auto* sdl = SdlBackend::Current();
    // A frame that came but could not be saved is as much a failure as one that never came.
    if (!sdl || !sdl->screenshotTaken() || !sdl->screenshotError().empty()) {
      std::fprintf(stderr, "quorrel: the screenshot %s was not written%s%s\n", o.screenshot.c_str(),
                   sdl && !sdl->screenshotError().empty() ? ": " : "",
                   sdl ? sdl->screenshotError().c_str() : "");
      return 1;
    }
  }
  return 0;
}

// The editor on its file; a file that exists but does not load stops here, before a window opens
// on a level it would save differently.
int RunEditor(Engine& engine, const CommandLine& o) {
  EditorDocument::Opened opened = EditorDocument::Open(o.edit);
  if (!opened.document) {
    std::fprintf(stderr, "quorrel: %s\n", opened.error.c_str());
    return 1;
  }
  auto session = std::make_shared<EditorSession>(std::move(*opened.document));
  session->contentDir = o.contentDir;
  RegisterEditorScenes(engine, session);
  return RunScene(engine, o, kEditorSceneName);
}

}  // namespace

int Run(const CommandLine& options) {
  if (!SetUpServices(options)) return 1;
  // The bot builds its own engines, one per worker process.
  if (options.autoplay) return RunBot(options);
  int status = 0;
  {
    Engine engine;
    GameAssembly::AttachFramePollers(engine);
    RegisterGalleryScene(engine.scenes());
    std::string levelError;
    if (!AttachBackend(engine, options) || !AttachScript(engine, options)) {
      status = 1;
    } else if (options.shots) {
      ShotsOptions shots;
      shots.levelFile = options.levelFile;
      shots.level = options.level;
      shots.angles = *options.shots;
      status = RunShots(engine, shots, std::cout, std::cerr);
    } else if (options.gallery) {
      status = RunScene(engine, options, kGallerySceneName);
    } else if (!options.edit.empty()) {
      status = RunEditor(engine, options);
    } else if (std::optional<GameSceneOptions> scene = GameSceneOptionsFor(options.levelFile, options.level, levelError);
               !scene) {
      std::fprintf(stderr, "quorrel: %s\n", levelError.c_str());
      status = 1;
    } else {
      // Home and quit lead to the map whichever scene the game opened in.
      GameAssembly::RegisterScenes(engine, *scene);
      const bool straightToLevel = options.level.has_value() || !options.levelFile.empty();
      status = RunScene(engine, options, straightToLevel ? kGameSceneName : kLevelSceneName);
    }
  }
  Http::Shutdown();
  PlayerPrefs::Close();
  return status;
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto parsed = CommandLine::Parse(args);
  if (!parsed.options) {
    err << "quorrel: " << parsed.error << "\n\n" << CommandLine::Usage() << std::flush;
    return 2;
  }
  if (parsed.options->help) {
    out << CommandLine::Usage() << std::flush;
    return 0;
  }
  return Run(*parsed.options);
}

}  // namespace Quorrel::App
