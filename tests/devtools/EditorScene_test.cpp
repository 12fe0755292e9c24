// The editor as `quorrel --edit` assembles it: strokes of the mouse paint and erase, keys undo
// and redo, the checks follow the board, unsaved work is asked about before the editor quits,
// and a play-test runs the level in the real in-level scene and comes back to the same board.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "board/LevelFormat.h"
#include "devtools/editor/EditorChecksPanel.h"
#include "devtools/editor/EditorEstimatePanel.h"
#include "devtools/editor/EditorPalette.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/time/Engine.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ConfirmationPopup.h"
#include "screens/GameScreen.h"
#include "screens/Transition.h"
#include "support/EditorFixture.h"

using namespace Quorrel;
using namespace Quorrel::Platform;
using namespace Quorrel::Testing;

namespace {

TileInfo Colour(int c) { return BubbleTileInfo{static_cast<ColorBubbleType>(c), CoverType::None}; }

class EditorSceneTest : public EditorFixture {
 protected:
  // The picture the board view shows on a slot, or "" when it shows none.
  std::string PictureOn(int row, int column) {
    GameObject* slot = GameObject::Find("Slot " + std::to_string(row) + " " + std::to_string(column));
    Transform* picture = slot ? slot->transform().Find("Picture") : nullptr;
    if (!picture || !picture->gameObject().activeInHierarchy()) return "";
    const Image* image = picture->gameObject().GetComponent<Image>();
    return image && image->sprite() ? image->sprite()->name : "";
  }

  void ChooseTool(const std::string& name) { Tap(ToolTile(name)); }

  // Steps until the scene change of a transition has happened and its fade is gone.
  void AwaitScene(const std::function<bool()>& arrived) {
    ASSERT_TRUE(world.StepUntil([&] { return arrived() && !Transition::canvasObject; }, 10));
  }
};

TEST_F(EditorSceneTest, AStrokePaintsWithTheChosenToolAndTheRightButtonErases) {
  OpenEditor(MapLevelFile(kPairLevel));
  ChooseTool("blue");
  Stroke({{0, 0}, {0, 1}, {0, 2}});
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(Document().TileAt(0, c), Colour(1)) << "column " << c;
    EXPECT_EQ(PictureOn(0, c), "bubble_1");
  }
  EXPECT_EQ(PictureOn(0, 4), "bubble_7") << "the file's own bubbles are drawn";
  EXPECT_EQ(PictureOn(0, 3), "");

  Stroke({{0, 1}, {0, 2}}, 1);
  EXPECT_EQ(Document().TileAt(0, 0), Colour(1));
  EXPECT_FALSE(Document().TileAt(0, 1));
  EXPECT_FALSE(Document().TileAt(0, 2));
  EXPECT_EQ(PictureOn(0, 1), "");

  Key('z', true);
  EXPECT_EQ(Document().TileAt(0, 2), Colour(1)) << "the erasing stroke was one step";
  Key('z', true);
  EXPECT_FALSE(Document().TileAt(0, 0)) << "and so was the painting one";
  EXPECT_EQ(PictureOn(0, 0), "");
  Key('y', true);
  EXPECT_EQ(PictureOn(0, 2), "bubble_1");
  Key('z');  // without Ctrl it is no command
  EXPECT_EQ(Document().TileAt(0, 2), Colour(1));
}

TEST_F(EditorSceneTest, ChecksFollowTheBoardAndNeverStopASave) {
  OpenEditor(MapLevelFile(kPairLevel));
  EditorChecksPanel& checks = *editor->checks;
  EXPECT_EQ(checks.shown(), "");
  ASSERT_TRUE(editor->session->document.AddRow());
  editor->Changed();
  world.Step(2);
  // A bubble on the new bottom row touches nothing: it would fall at the first shot.
  ChooseTool("yellow");
  Stroke({{1, 0}});
  EXPECT_NE(checks.shown().find("float"), std::string::npos) << checks.shown();
  EXPECT_NE(checks.shown().find("not in AvailableColors"), std::string::npos) << checks.shown();
  ChooseTool("bomb");  // map level 20 comes before the bomb's level
  Stroke({{1, 3}});
  EXPECT_NE(checks.shown().find("before its introduction on level 21"), std::string::npos) << checks.shown();

  Key('s', true);
  EXPECT_FALSE(Document().dirty()) << "a level with faults still saves";
  const LevelFormat::ParseOutcome saved =
      LevelFormat::TryParseLevel(Document().Text(), MapLevelFile(kPairLevel).string());
  EXPECT_TRUE(saved.level) << saved.error;
}

TEST_F(EditorSceneTest, UnsavedWorkIsAskedAboutBeforeTheEditorQuits) {
  OpenEditor(MapLevelFile(kPairLevel));
  ChooseTool("green");
  Stroke({{0, 0}});
  world.engine().input().PushBack();
  world.Step(3);
  ASSERT_TRUE(EditorTopPopup() && EditorTopPopup()->GetComponent<ConfirmationPopup>()) << "Escape asks first";
  EXPECT_FALSE(world.engine().quitRequested());
  world.engine().input().PushBack();  // Escape again closes the question: the editor stays
  world.StepSeconds(1);
  EXPECT_FALSE(EditorTopPopup());
  EXPECT_FALSE(world.engine().quitRequested());

  world.engine().input().PushCloseRequest();  // the window's close button asks the same
  world.Step(3);
  ConfirmationPopup* question = EditorTopPopup() ? EditorTopPopup()->GetComponent<ConfirmationPopup>() : nullptr;
  ASSERT_TRUE(question);
  question->OnAcceptButtonPressed();
  EXPECT_TRUE(world.engine().quitRequested());
}

TEST_F(EditorSceneTest, ASavedLevelQuitsAtOnce) {
  OpenEditor(MapLevelFile(kPairLevel));
  world.engine().input().PushBack();
  world.Step(3);
  EXPECT_TRUE(world.engine().quitRequested());
  EXPECT_FALSE(EditorTopPopup());
}

TEST_F(EditorSceneTest, APlayTestRunsTheEditedLevelAndComesBackToTheSameBoard) {
  OpenEditor(MapLevelFile(kPairLevel));
  ChooseTool("red");
  Stroke({{0, 3}});  // three reds in a row now
  const LevelInfo edited = Document().level();
  ASSERT_TRUE(Document().dirty());

  Key('p');
  AwaitScene([] { return FindGameScreen() != nullptr; });
  Adopt();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->LevelFileRecord);
  EXPECT_EQ(screen->LevelFileRecord->Tiles, edited.Tiles) << "the level as edited, not as saved";
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  world.StepSeconds(0.6f);

  // The end popup's home leads back to the editor.
  WinPopup* win = Win(false);
  ASSERT_TRUE(win);
  Tap(ButtonOfTop("Home"));
  AwaitScene([] { return GameObject::Find(EditorScreen::kObjectName) != nullptr; });
  AdoptEditor();
  ASSERT_TRUE(editor);
  EXPECT_EQ(Document().level(), edited);
  EXPECT_TRUE(Document().dirty()) << "still unsaved";
  EXPECT_EQ(PictureOn(0, 3), "bubble_7");
  Key('z', true);
  EXPECT_FALSE(Document().TileAt(0, 3)) << "the history came back too";

  // Escape in play comes back as well.
  Key('p');
  AwaitScene([] { return FindGameScreen() != nullptr; });
  Adopt();
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  world.StepSeconds(0.6f);
  world.engine().input().PushBack();
  AwaitScene([] { return GameObject::Find(EditorScreen::kObjectName) != nullptr; });
  AdoptEditor();
  ASSERT_TRUE(editor);
  EXPECT_FALSE(Document().TileAt(0, 3));
  EXPECT_FALSE(world.engine().quitRequested());
}

// At any window shape every panel is on the screen and none covers another; a wide window gives
// the board the full height beside the others.
TEST_F(EditorSceneTest, ThePanelsShareEveryWindowShapeWithoutOverlapping) {
  OpenEditor(MapLevelFile(kPairLevel));
  const char* panels[] = {"Top Bar", "Board Panel", "Fields Panel", "Palette", "Checks", "Estimate"};
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{540, 1170}, {1600, 900}, {800, 800}, {400, 1200}}) {
    world.engine().SetScreenSize(w, h);
    world.Step(2);
    std::vector<Rect> rects;
    for (const char* name : panels) {
      Vector2 c[4];
      CanvasUtils::GetScreenCorners(RectTransform::Of(*GameObject::Find(name)), c);
      rects.push_back({c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y});
      const Rect& r = rects.back();
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(w) + 0.5f &&
                  r.y + r.height <= static_cast<float>(h) + 0.5f && r.width > 20 && r.height > 20)
          << name << " at " << w << "x" << h;
    }
    for (size_t a = 0; a < rects.size(); ++a)
      for (size_t b = a + 1; b < rects.size(); ++b) {
        const Rect &p = rects[a], &q = rects[b];
        const bool apart = p.x + p.width <= q.x + 0.5f || q.x + q.width <= p.x + 0.5f || p.y + p.height <= q.y + 0.5f ||
                           q.y + q.height <= p.y + 0.5f;
        EXPECT_TRUE(apart) << panels[a] << " and " << panels[b] << " overlap at " << w << "x" << h;
      }
    if (w > h) {
      EXPECT_GT(rects[1].height, 0.75f * static_cast<float>(h)) << "the board's column is full height";
    }
  }
}

// The panel drives the estimate: the editor keeps stepping frames while the workers play, and
// Apply writes what the estimate suggests as one step of the history.
TEST_F(EditorSceneTest, TheEstimateRunsBesideTheEditorAndItsSuggestionApplies) {
  OpenEditor(MapLevelFile(kPairLevel));
  session->gameBinary = QUORREL_GAME_BINARY;
  session->contentDir = contentDir();
  Tap(GameObject::Find("Estimate Button"));
  ASSERT_TRUE(session->estimate.Running()) << session->status;
  // The workers take wall time; the editor's frames go on meanwhile, a few milliseconds apart.
  int framesWhileRunning = 0;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (!session->lastEstimate && std::chrono::steady_clock::now() < giveUp) {
    framesWhileRunning += session->estimate.Running();
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(session->lastEstimate) << "no result within five minutes";
  EXPECT_GT(framesWhileRunning, 1) << "the editor went on drawing while the bot played";
  const EstimateResult result = *session->lastEstimate;
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.runs, EditorEstimatePanel::kRuns);
  EXPECT_EQ(result.currentBudget, Document().level().NumBubbles);
  const std::string shown = GameObject::Find("Result")->GetComponent<Text>()->text();
  EXPECT_NE(shown.find(std::to_string(result.suggestedBudget) + " shots"), std::string::npos) << shown;

  const LevelInfo before = Document().level();
  Tap(GameObject::Find("Apply Button"));
  EXPECT_EQ(Document().level().NumBubbles, result.suggestedBudget);
  EXPECT_EQ(Document().level().Star1Score, result.suggestedStars[0]);
  EXPECT_EQ(Document().level().Star3Score, result.suggestedStars[2]);
  Key('z', true);
  EXPECT_EQ(Document().level(), before) << "one undo takes the whole suggestion back";
}

}  // namespace
