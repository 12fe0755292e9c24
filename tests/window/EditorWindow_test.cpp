// The editor with the mouse in a real window: a palette tile clicked, a stroke dragged across the
// board, the save button clicked, and the file read back from disk as the strict loader reads it,
// holding exactly what was painted. ctest runs this binary inside xvfb-run.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/LevelFormat.h"
#include "support/EditorFixture.h"
#include "window/InWindow.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;

class EditorWindowTest : public InWindow<EditorFixture> {
 protected:
  // The stroke as SDL mouse events at the slots where they are drawn.
  void Stroke(const std::vector<Slot>& slots, int) override {
    for (size_t i = 0; i < slots.size(); ++i)
      Mouse(i == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEMOTION,
            ToWindow(Board().SlotScreenPoint(slots[i].first, slots[i].second)));
    Mouse(SDL_MOUSEBUTTONUP, ToWindow(Board().SlotScreenPoint(slots.back().first, slots.back().second)));
    world.Step(2);
  }
};

TEST_F(EditorWindowTest, APaintedStrokeIsSavedByClickAndReadsBackFromDisk) {
  const std::filesystem::path file = MapLevelFile(30);  // not there yet: a new level
  OpenEditor(file);
  ASSERT_FALSE(HasFatalFailure());
  Tap(ToolTile("purple"));
  ASSERT_EQ(session->tool, 6);
  Stroke({{0, 2}, {0, 3}, {0, 4}, {1, 4}}, 0);
  Tap(ToolTile("stone"));
  Stroke({{2, 0}}, 0);
  EXPECT_TRUE(Document().dirty());
  Tap(GameObject::Find("Save Button"));
  EXPECT_FALSE(Document().dirty()) << session->status;

  EditorDocument::Opened reread = EditorDocument::Open(file);
  ASSERT_TRUE(reread.document) << reread.error;
  EXPECT_FALSE(reread.document->dirty());
  const LevelInfo& level = reread.document->level();
  EXPECT_EQ(level, Document().level());
  const TileInfo purple = BubbleTileInfo{ColorBubbleType::Purple, CoverType::None};
  for (const auto& [row, column] : std::vector<Slot>{{0, 2}, {0, 3}, {0, 4}, {1, 4}})
    EXPECT_EQ(reread.document->TileAt(row, column), purple) << row << " " << column;
  EXPECT_EQ(reread.document->TileAt(2, 0), TileInfo{BlockerTileInfo{BlockerBubbleType::Stone}});
  EXPECT_FALSE(reread.document->TileAt(0, 1));
  EXPECT_FALSE(reread.document->TileAt(0, 5));
  EXPECT_GT(sdl->framesDrawn(), 0u);
}

}  // namespace
}  // namespace Quorrel::Testing
