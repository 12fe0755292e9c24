// A level played with the mouse in a real window: the in-level scene from its goals popup, through
// one aimed shot sent as SDL mouse events, to the win popup. ctest runs this binary inside
// xvfb-run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "board/FileUtils.h"
#include "board/GameLogic.h"
#include "board/Level.h"
#include "board/LevelInfo.h"
#include "devtools/ShotsRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/time/Engine.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "screens/Popup.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/Shooter.h"
#include "support/World.h"
#include "window/WindowMouse.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;

// A red pair in the middle of the top row and red shots: one shot straight up clears the board,
// and the goal of collecting both opens the goals popup first.
constexpr const char* kPairLevel = R"({"Number": 20, "Rows": 1, "Columns": 11, "NumBubbles": 5,
  "Star1Score": 10, "Star2Score": 20, "Star3Score": 30,
  "Tiles": [[".", ".", ".", ".", "c7", "c7", ".", ".", ".", ".", "."]],
  "AvailableColors": [7], "predefinedColors": [7, 7, 7, 7, 7], "Goals": [{"kind": "CollectBubbles", "Type": 7, "Amount": 2}]})";

std::string TopPopupName(const GameScreen& screen) {
  const auto& popups = screen.CurrentPopups();
  if (popups.empty() || !popups.back()) return "";
  return popups.back()->name();
}

class PlayLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    sdl = AttachWindow(world.engine(), &error);
    ASSERT_TRUE(sdl) << error << " (this test runs under xvfb-run)";
  }

  // A world point as SDL window coordinates (pixels from the top-left).
  SDL_Point ToWindow(Vector2 world) {
    const Vector3 screen = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return ScreenToWindow(*sdl, engine(), {screen.x, screen.y});
  }

  // Pushes one left-button event and lets one frame see it.
  void Mouse(Uint32 type, SDL_Point at) {
    ASSERT_TRUE(PushMouse(*sdl, type, at)) << SDL_GetError();
    world.Step();
  }

  Engine& engine() { return world.engine(); }

  World world;
  SdlBackend* sdl = nullptr;
};

TEST_F(PlayLevelTest, AShotAimedWithTheMouseWinsTheLevelFromTheGoalsPopupToTheWinPopup) {
  std::shared_ptr<const LevelInfo> record = FileUtils::ParseLevel(kPairLevel, "pair level");
  ASSERT_TRUE(record);
  GameSceneOptions options;
  options.levelFile = record;
  RegisterGameScene(engine().scenes(), options);
  ASSERT_TRUE(engine().scenes().LoadSceneNow(kGameSceneName));
  // Where the build registers no win popup template, a bare popup stands in so its appearance on
  // the stack can be seen.
  if (!Templates::Has(GameScreen::kWinPopup))
    Templates::Register(GameScreen::kWinPopup, [](GameObject& root) { root.AddComponent<Popup>(); });
  GameScreen* found = FindGameScreen();
  ASSERT_NE(found, nullptr);
  Ref<GameScreen> screen = found;

  ASSERT_TRUE(world.StepUntil([&] { return screen && TopPopupName(*screen) == "LevelGoalsPopup"; }, 5));
  EXPECT_FALSE(screen->CanPlayerShoot());
  // The goals popup hands over by itself; then the opening pan runs.
  ASSERT_TRUE(world.StepUntil([&] { return screen && Shots::Settled(*screen); }, 30));
  ASSERT_EQ(Shots::StateOf(*screen), Shots::State::Playing);
  ASSERT_EQ(screen->Level()->GetAllBubbleCount(), 2);

  Shooter& aim = *screen->Shooter;
  const Ref<GameObject> loaded = screen->PlayerBubbles->currentBubble;
  ASSERT_TRUE(loaded);
  const Vector2 launcher(aim.LauncherPosition());
  const Vector2 up(0, 1);
  Mouse(SDL_MOUSEBUTTONDOWN, ToWindow(launcher + up * 3));
  // A drag of a few frames, ending straight above the launcher.
  for (int i = 1; i <= 4; ++i) {
    const Vector2 at = launcher + Vector2(0.3f * static_cast<float>(4 - i), 3.0f + static_cast<float>(i));
    Mouse(SDL_MOUSEMOTION, ToWindow(at));
    // The pointer arrives where the world point is on the screen.
    const Vector3 expected = Camera::main()->WorldToScreenPoint({at.x, at.y, 0});
    EXPECT_NEAR(Input::mousePosition().x, expected.x, 1.5f);
    EXPECT_NEAR(Input::mousePosition().y, expected.y, 1.5f);
  }
  EXPECT_TRUE(aim.isMouseDown);
  EXPECT_FALSE(aim.dotsHidden) << "the aim line shows while the button is held";
  EXPECT_TRUE(aim.PredictedLandingSlot().has_value());
  Mouse(SDL_MOUSEBUTTONUP, ToWindow(launcher + up * 7));
  ASSERT_TRUE(screen->PlayerBubbles);
  EXPECT_NE(screen->PlayerBubbles->currentBubble.Get(), loaded.Get()) << "the release let the bubble go";

  // The pair bursts, the bonus turns the shots left into points, then the win popup opens.
  ASSERT_TRUE(world.StepUntil([&] { return screen && screen->winPopupRequested; }, 60));
  EXPECT_EQ(Shots::StateOf(*screen), Shots::State::Won);
  EXPECT_EQ(screen->Level()->GetAllBubbleCount(), 0);
  EXPECT_GT(screen->GameLogic->GameState.Score, 0);
  ASSERT_TRUE(world.StepUntil([&] { return screen && TopPopupName(*screen) == "WinPopup"; }, 2));
  EXPECT_GT(sdl->framesDrawn(), 0u) << "the level was drawn to the window";
}

}  // namespace
}  // namespace Quorrel::Testing
