// The editor's document, palette and field parsers without a scene: strokes and their history,
// rows at the top, saving through the level writer (byte for byte against the shipped files),
// and what each tool paints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "board/LevelFormat.h"
#include "devtools/editor/EditorDocument.h"
#include "devtools/editor/EditorFields.h"
#include "devtools/editor/EditorPalette.h"
#include "platform/resources/Resources.h"

using namespace Quorrel;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
  // Binary mode keeps line endings as they are on disk, which the byte-for-byte comparison needs.
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TileInfo Colour(int c, CoverType cover = CoverType::None) { return BubbleTileInfo{static_cast<ColorBubbleType>(c), cover}; }

// The fixture gives each test an empty directory of its own, so documents can be opened and saved
// without touching the shipped content.
class EditorDocumentTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's files. Tests
  // within one process reuse the same name, so the destructor has to clear it.
  EditorDocumentTest() : dir(fs::temp_directory_path() / ("quorrel_editor_" + std::to_string(::getpid()))) {
    fs::create_directories(dir / "levels");
  }
  ~EditorDocumentTest() override {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    fs::remove_all(dir, ignored);
  }
  fs::path dir;
};

TEST_F(EditorDocumentTest, AStrokeIsOneStepOfHistoryAndANewEditDropsTheRedo) {
  EditorDocument doc = EditorDocument::NewLevel(dir / "new.json");
  // Paints between BeginStroke and EndStroke are undone together. Paint returns whether the board
  // changed, and the two refused calls must leave no trace in the history.
  doc.BeginStroke();
  EXPECT_TRUE(doc.Paint(0, 0, Colour(3)));
  EXPECT_TRUE(doc.Paint(0, 1, Colour(3)));
  EXPECT_FALSE(doc.Paint(0, 1, Colour(3))) << "painting a slot with what it holds changes nothing";
  EXPECT_FALSE(doc.Paint(99, 0, Colour(3))) << "outside the board";
  doc.EndStroke();
  EXPECT_TRUE(doc.Paint(1, 0, Colour(5)));  // a step of its own

  // The history holds two steps, the paint of (1, 0) and the stroke. The second undo therefore
  // clears both stroke slots at once, and the third finds nothing.
  ASSERT_TRUE(doc.Undo());
  EXPECT_FALSE(doc.TileAt(1, 0));
  EXPECT_EQ(doc.TileAt(0, 1), Colour(3));
  ASSERT_TRUE(doc.Undo());
  EXPECT_FALSE(doc.TileAt(0, 0));
  EXPECT_FALSE(doc.TileAt(0, 1));
  EXPECT_FALSE(doc.Undo());
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(doc.TileAt(0, 0), Colour(3));
  EXPECT_EQ(doc.TileAt(0, 1), Colour(3));

  // After one redo the paint of (1, 0) is still waiting to be redone. This new paint has to
  // discard it.
  EXPECT_TRUE(doc.Paint(2, 2, Colour(1)));
  EXPECT_FALSE(doc.canRedo()) << "an edit after an undo starts a new branch";
}

TEST_F(EditorDocumentTest, RowsComeAndGoAtTheTopAndTheBoardBelowKeepsItsPicture) {
  EditorDocument doc = EditorDocument::NewLevel(dir / "rows.json");
  const int rows = doc.level().Rows;
  const int last = rows - 1;
  doc.Paint(last, 0, Colour(2));
  doc.Paint(last, doc.level().Columns - 1, Colour(4));
  // This must be a copy: a reference would point into the tile list that the row edits below
  // change.
  const LevelRow bottom = doc.level().Tiles.back();

  ASSERT_TRUE(doc.AddRow());
  EXPECT_EQ(doc.level().Rows, rows + 1);
  EXPECT_EQ(doc.level().Tiles.back(), bottom) << "the bottom row keeps its width and its bubbles";
  // BoardRowWidth depends on the total number of rows as well as the index, so every row is
  // measured again against the new count.
  for (int r = 0; r < doc.level().Rows; ++r)
    EXPECT_EQ(static_cast<int>(doc.level().Tiles[static_cast<size_t>(r)].Tiles.size()),
              LevelFormat::BoardRowWidth(doc.level().Rows, doc.level().Columns, r));
  // Two removals take the board from rows + 1 to rows - 1, which is below its starting height. One
  // undo then brings back a single row, so each removal is its own step.
  ASSERT_TRUE(doc.RemoveRow());
  ASSERT_TRUE(doc.RemoveRow());
  EXPECT_EQ(doc.level().Tiles.back(), bottom);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.level().Rows, rows);

  while (doc.level().Rows > LevelFormat::MinRows) ASSERT_TRUE(doc.RemoveRow());
  // At MinRows the refusal is reported through the return value, the same signal that the loop
  // above asserts on to avoid running forever.
  EXPECT_FALSE(doc.RemoveRow()) << "a board keeps one row";
}

// Shipped levels are written by the same writer: opening and saving one gives the file back.
TEST_F(EditorDocumentTest, SavingAnUntouchedShippedLevelGivesTheSameBytes) {
  for (const int number : {1, 30, 95, 200}) {
    const fs::path shipped = Platform::Resources::ContentRoot() / "levels" / (std::to_string(number) + ".json");
    const fs::path copy = dir / "levels" / shipped.filename();
    // Saving goes to a copy, so the shipped file stays untouched as the reference for the
    // comparison.
    fs::copy_file(shipped, copy, fs::copy_options::overwrite_existing);
    EditorDocument::Opened opened = EditorDocument::Open(copy);
    // Opened carries either a document or an error text, so the document is checked before it is
    // dereferenced.
    ASSERT_TRUE(opened.document) << opened.error;
    EXPECT_FALSE(opened.document->dirty());
    EXPECT_EQ(opened.document->mapNumber(), number);
    std::string error;
    ASSERT_TRUE(opened.document->Save(error)) << error;
    EXPECT_EQ(ReadAll(copy), ReadAll(shipped)) << "level " << number;
  }
}

TEST_F(EditorDocumentTest, AnEditedNewLevelSavesAndLoadsWithTheStrictLoader) {
  const fs::path file = dir / "levels" / "7.json";
  EditorDocument::Opened opened = EditorDocument::Open(file);
  ASSERT_TRUE(opened.document) << "a missing file starts a new level";
  // The reference points into opened, which has to stay alive for the rest of the test.
  EditorDocument& doc = *opened.document;
  // Nothing is on disk yet, so the new level counts as unsaved before any paint. Its number, 7,
  // matches the file name.
  EXPECT_TRUE(doc.dirty());
  EXPECT_EQ(doc.level().Number, 7);
  // The three paints cover a coloured bubble, a random bubble and a blocker, with two different
  // covers, so the round trip exercises more than one kind of tile.
  doc.Paint(0, 0, Colour(7, CoverType::Ice));
  doc.Paint(0, 1, RandomBubbleTileInfo{RandomBubbleType::Random3, CoverType::Cloud});
  doc.Paint(1, 0, BlockerTileInfo{BlockerBubbleType::StickyBubble});
  std::string error;
  ASSERT_TRUE(doc.Save(error)) << error;
  EXPECT_FALSE(doc.dirty());
  // No .saving file may be left beside the level after a successful save.
  EXPECT_FALSE(fs::exists(dir / "levels" / "7.json.saving"));
  const LevelFormat::ParseOutcome loaded = LevelFormat::TryParseLevel(ReadAll(file), file.string());
  ASSERT_TRUE(loaded.level) << loaded.error;
  EXPECT_EQ(*loaded.level, doc.level());
  doc.Paint(2, 2, Colour(1));
  // The dirty state follows the saved content rather than the mere presence of history: there are
  // still steps to undo when the document turns clean again.
  EXPECT_TRUE(doc.dirty());
  doc.Undo();
  EXPECT_FALSE(doc.dirty()) << "undoing back to the saved level is clean again";
}

TEST_F(EditorDocumentTest, BadFilesAreRefusedAndAFailedSaveLosesNothing) {
  const fs::path broken = dir / "broken.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before Open
  // reads it.
  std::ofstream(broken) << R"({"Number": 1, "Rows": 1})";
  EditorDocument::Opened opened = EditorDocument::Open(broken);
  EXPECT_FALSE(opened.document);
  EXPECT_NE(opened.error.find("broken.json"), std::string::npos) << opened.error;
  EXPECT_EQ(ReadAll(broken), R"({"Number": 1, "Rows": 1})") << "the file is left as it was";

  // Creating a level does not need its folder to exist. Only Save fails, and the document must
  // then keep both its dirty state and its undo steps so that the work can be saved elsewhere.
  EditorDocument nowhere = EditorDocument::NewLevel(dir / "no such folder" / "1.json");
  nowhere.Paint(0, 0, Colour(1));
  std::string error;
  EXPECT_FALSE(nowhere.Save(error));
  EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
  EXPECT_TRUE(nowhere.dirty());
  EXPECT_TRUE(nowhere.canUndo());
}

TEST(EditorPaletteTest, EveryTokenOfTheFormatHasOneTool) {
  std::set<std::string> tokens;
  for (const PaletteTool& tool : EditorPalette::Tools())
    if (tool.tile) tokens.insert(LevelFormat::TileToken(*tool.tile));
  // 10 colours, 10 random slots, 4 blockers, 3 boosters, the collectable; covers and the eraser
  // have no token of their own.
  EXPECT_EQ(tokens.size(), 28u);
  // The total of 31 is checked beside the set because a second tool with the same token would
  // leave the set at 28.
  EXPECT_EQ(EditorPalette::Tools().size(), 28u + 2 + 1);
  EXPECT_EQ(EditorPalette::Tools()[static_cast<size_t>(EditorPalette::EraserIndex())].kind, PaletteTool::Kind::Eraser);
  // A tool may leave one of its two pictures empty, but not both, or its tile would show nothing.
  for (const PaletteTool& tool : EditorPalette::Tools())
    EXPECT_FALSE(EditorPalette::LookOf(tool).sprite.empty() && EditorPalette::LookOf(tool).cover.empty()) << tool.name;
}

TEST(EditorPaletteTest, WhatEachToolPaints) {
  const auto& tools = EditorPalette::Tools();
  // An unknown name throws, which fails the test with that name instead of returning a reference
  // to nothing.
  auto named = [&](const std::string& name) -> const PaletteTool& {
    for (const PaletteTool& tool : tools)
      if (tool.name == name) return tool;
    throw std::runtime_error("no tool " + name);
  };
  const TileInfo stone = BlockerTileInfo{BlockerBubbleType::Stone};
  struct Case {
    const char* tool;
    std::optional<TileInfo> before;
    bool removeCover;
    std::optional<TileInfo> after;
  };
  // A colour replaces the bubble and keeps its cover, while a blocker takes the cover away with
  // the bubble. A cover needs a bubble to sit on, so stone and empty slots stay as they were. Only
  // the row with removeCover set takes an existing cover off.
  const Case cases[] = {
      {"red", std::nullopt, false, Colour(7)},
      {"red", Colour(1, CoverType::Ice), false, Colour(7, CoverType::Ice)},
      {"ice", Colour(1), false, Colour(1, CoverType::Ice)},
      {"cloud", RandomBubbleTileInfo{RandomBubbleType::Random2}, false,
       RandomBubbleTileInfo{RandomBubbleType::Random2, CoverType::Cloud}},
      {"ice", Colour(1, CoverType::Ice), true, Colour(1)},
      {"ice", stone, false, stone},
      {"ice", std::nullopt, false, std::nullopt},
      {"stone", Colour(1, CoverType::Ice), false, stone},
      {"eraser", Colour(1, CoverType::Ice), false, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditorPalette::Painted(named(c.tool), c.before, c.removeCover), c.after)
        << c.tool << " over " << LevelFormat::TileToken(c.before);
}

TEST(EditorFieldsTest, FieldsReadWhatTheyWriteAndRefuseTheRest) {
  // Spaces around the number are accepted, but text after it is not. The values 0 and 1000 lie
  // just outside the allowed 1 to 999.
  EXPECT_EQ(EditorFields::WholeNumber("Shots", " 30 ", 1, 999).value, 30);
  for (const char* bad : {"", "0", "1000", "3.5", "30 shots", "-4"})
    EXPECT_FALSE(EditorFields::WholeNumber("Shots", bad, 1, 999).ok) << bad;
  EXPECT_NE(EditorFields::WholeNumber("Shots", "x", 1, 999).error.find("Shots"), std::string::npos);

  // Order and repeats survive, and only the spacing is normalised. A blank list is valid, but a
  // gap between two commas is not.
  const auto colours = EditorFields::ColourList("Launcher", "1, 3,3 ,9");
  ASSERT_TRUE(colours.ok);
  EXPECT_EQ(EditorFields::ColourListText(colours.value), "1, 3, 3, 9");
  EXPECT_TRUE(EditorFields::ColourList("Launcher", "  ").ok);
  for (const char* bad : {"10", "1,,2", "red"}) EXPECT_FALSE(EditorFields::ColourList("Launcher", bad).ok) << bad;

  // The capital X is accepted on reading and written back in lower case, so the text is normalised
  // rather than echoed.
  const auto goals = EditorFields::Goals("c3 x5, r0 X4, f0 x2, leaf x3");
  ASSERT_TRUE(goals.ok) << goals.error;
  ASSERT_EQ(goals.value.size(), 4u);
  EXPECT_EQ(goals.value[0], (LevelGoal{CollectBubblesGoal{ColorBubbleType::Green, 5}}));
  EXPECT_EQ(EditorFields::GoalsText(goals.value), "c3 x5, r0 x4, f0 x2, leaf x3");
  // In order, these lack a count, have a count of zero, name a colour past 9, use a blocker token,
  // and lack a target.
  for (const char* bad : {"c3", "c3 x0", "c10 x2", "s0 x1", "x5"}) EXPECT_FALSE(EditorFields::Goals(bad).ok) << bad;
}

}  // namespace
