// The in-level scene drawn offscreen as the game draws it: the resting layers kept in the layer
// cache, and frames drawn again only where they changed, give the very pixels a full redraw
// gives, and a shot that lands draws the board into the cache once.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/FileUtils.h"
#include "board/LevelInfo.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/DrawList.h"
#include "platform/sdl/LayerCache.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlBackend.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "devtools/ShotsRunner.h"
#include "support/World.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;

// Four full rows in three colours: a shot straight up lands under the middle without a match.
constexpr const char* kBoard = R"({"Number": 12, "Rows": 4, "Columns": 11, "NumBubbles": 6,
  "Star1Score": 10, "Star2Score": 20, "Star3Score": 30,
  "Tiles": [["c1","c3","c5","c1","c3","c5","c1","c3","c5","c1","c3"],
            ["c3","c5","c1","c3","c5","c1","c3","c5","c1","c3","."],
            ["c5","c1","c3","c5","c1","c3","c5","c1","c3","c5","c1"],
            ["c1","c3","c5","c1","c3","c5","c1","c3","c5","c1","."]],
  "AvailableColors": [1, 3, 5], "predefinedColors": [7, 7, 7, 7, 7, 7], "Goals": []})";

// The level in an offscreen 440 × 700 window, with or without the layer cache.
class OffscreenLevel {
 public:
  explicit OffscreenLevel(bool layerCache) {
    SdlBackend::Options options;
    options.offscreen = true;
    options.w = 440;
    options.h = 700;
    options.openAudio = false;
    options.layerCache = layerCache;
    std::string error;
    auto backend = SdlBackend::Create(world.engine(), options, &error);
    EXPECT_TRUE(backend) << error;
    sdl = backend.get();
    world.engine().SetBackend(std::move(backend));
    GameSceneOptions scene;
    scene.levelFile = FileUtils::ParseLevel(kBoard, "layer cache board");
    EXPECT_TRUE(scene.levelFile);
    RegisterGameScene(world.engine().scenes(), scene);
    EXPECT_TRUE(world.engine().scenes().LoadSceneNow(kGameSceneName));
    screen = FindGameScreen();
    EXPECT_TRUE(screen);
  }

  // Frames until `seconds` since start have passed (frames are the exact headless steps).
  void StepTo(float seconds) {
    while (world.engine().time().unscaledMicros < SecondsToMicros(seconds)) world.Step();
  }

  World world;
  SdlBackend* sdl = nullptr;
  Ref<GameScreen> screen;
};

// A drag that aims from above the launcher and lets go (screen pixels of the 440 × 700 window).
void Drag(OffscreenLevel& level, float at, Vector2 to, float seconds) {
  ScriptedInput script;
  script.Drag(at, {220, 260}, to, seconds, static_cast<int>(seconds * 30));
  level.world.engine().input().SetScript(std::move(script));
}

float Now(OffscreenLevel& level) { return MicrosToSeconds(level.world.engine().time().unscaledMicros); }

TEST(LayerCacheScene, ScreensAtFixedTimesArePixelIdenticalWithAndWithoutTheCache) {
  // The start popups, the opening pan, aiming, the shot's flight, its landing, the board at rest
  // and the pause popup opening over it.
  const std::vector<float> times{1.0f, 3.0f, 4.5f, 5.0f, 5.4f, 5.7f, 5.9f, 6.2f, 6.6f, 8.0f, 9.6f, 9.8f, 10.5f};
  ScriptedInput script;
  script.Drag(4.7f, {220, 260}, {180, 430}, 0.8f, 24);
  script.Tap(9.5f, 36, 663);  // the pause button

  std::vector<Screenshot> plain;
  {
    OffscreenLevel level(false);
    level.world.engine().input().SetScript(script);
    for (float t : times) {
      level.StepTo(t);
      auto shot = level.sdl->Capture();
      ASSERT_TRUE(shot);
      plain.push_back(std::move(*shot));
    }
  }
  OffscreenLevel level(true);
  level.world.engine().input().SetScript(script);
  size_t composed = 0;  // screens made of the cache and commands drawn over it
  size_t partial = 0;   // screens where only what changed was drawn again
  for (size_t i = 0; i < times.size(); ++i) {
    level.StepTo(times[i]);
    auto shot = level.sdl->Capture();
    ASSERT_TRUE(shot);
    const LayerCache& cache = *level.sdl->layerCache();
    if (cache.cachedCommands() > 0 && cache.movingCommands() > 0) ++composed;
    if (!cache.drewWhole()) ++partial;
    ASSERT_EQ(shot->rgba.size(), plain[i].rgba.size());
    size_t differing = 0;
    for (size_t p = 0; p < shot->rgba.size(); p += 4)
      if (!std::equal(shot->rgba.begin() + static_cast<std::ptrdiff_t>(p), shot->rgba.begin() + static_cast<std::ptrdiff_t>(p + 4),
                      plain[i].rgba.begin() + static_cast<std::ptrdiff_t>(p)))
        ++differing;
    EXPECT_EQ(differing, 0u) << "at " << times[i] << " s";
  }
  EXPECT_GT(level.sdl->layerCache()->rebuilds(), 2u);
  EXPECT_GE(composed, times.size() / 2) << "most screens came through the cache";
  EXPECT_GE(partial, times.size() / 3) << "screens drawn only where they changed";
}

TEST(LayerCacheScene, TheBoardIsDrawnIntoTheCacheOnceItRestsAfterALanding) {
  OffscreenLevel level(true);
  ASSERT_TRUE(level.world.StepUntil([&] { return level.screen && Shots::Settled(*level.screen); }, 30));
  level.world.StepSeconds(0.5f);
  const LayerCache& cache = *level.sdl->layerCache();

  // Aiming moves the aim line over the resting board: the board is not drawn again.
  auto aimOverTheBoard = [&](const char* when) {
    ScriptedInput hold;
    const float at = Now(level) + 0.1f;
    hold.Drag(at, {220, 260}, {160, 420}, 1.0f, 30);
    hold.Add(at + 5.0f, {PointerEvent::Kind::Cancel, 160, 420});
    level.world.engine().input().SetScript(std::move(hold));
    level.StepTo(at + 0.3f);
    const uint64_t rebuilds = cache.rebuilds(), drawn = level.sdl->framesDrawn();
    level.StepTo(at + 1.0f);
    EXPECT_GT(level.sdl->framesDrawn(), drawn + 20) << when << ": the aim line moved";
    EXPECT_LE(cache.rebuilds() - rebuilds, (level.sdl->framesDrawn() - drawn) / 10) << when << ": the cache is not drawn once a frame";
    EXPECT_GT(cache.lowestMovingLayer(), SortingLayer::Board) << when << ": nothing of the board was drawn again";
    level.StepTo(at + 5.2f);
  };
  aimOverTheBoard("before the shot");

  // Straight up: the shot lands under the middle of the bottom row without a match.
  const int before = level.screen->Level()->GetAllBubbleCount();
  const uint64_t rebuilds = cache.rebuilds(), drawn = level.sdl->framesDrawn();
  Drag(level, Now(level) + 0.1f, {220, 420}, 0.3f);
  level.StepTo(Now(level) + 0.6f);
  ASSERT_TRUE(level.world.StepUntil([&] { return level.screen && Shots::Settled(*level.screen); }, 10));
  level.world.StepSeconds(1.0f);
  EXPECT_EQ(level.screen->Level()->GetAllBubbleCount(), before + 1) << "the shot stayed on the board";
  // The landing pushes its neighbours and the board scrolls: drawn each frame while it moves,
  // into the cache a few times as it comes to rest, never once a frame.
  EXPECT_GT(level.sdl->framesDrawn(), drawn + 30);
  EXPECT_LE(cache.rebuilds() - rebuilds, (level.sdl->framesDrawn() - drawn) / 10);
  aimOverTheBoard("after the landing");
}

}  // namespace
}  // namespace Quorrel::Testing
