/*
 * Holds one level with its file and its undo history. Open or NewLevel makes the document; Paint,
 * AddRow, RemoveRow and Apply edit it, calling Push to copy the level before they change it; Undo
 * and Redo move whole levels between the two stacks. Indexing relies on level_.Tiles having Rows
 * rows of board width, which FitRows restores after a change of size. Save updates saved_, the
 * copy dirty() compares with, once the file is in place.
 */
#include "devtools/editor/EditorDocument.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <system_error>

#include "board/LevelFormat.h"
#include "board/FileUtils.h"

namespace Quorrel {

namespace fs = std::filesystem;

namespace {

// The number a file stem names, written as the game writes it ("12", never "012").
std::optional<int> NumberOf(const std::string& stem) {
  if (stem.empty() || stem[0] == '0') return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
  // The whole stem must be digits that fit: "12a" stops at the a and gives nullopt, as does a
  // number too large for int.
  if (error != std::errc{} || end != stem.data() + stem.size()) return std::nullopt;
  return number;
}

}  // namespace

void FitRows(LevelInfo& level) {
  level.Tiles.resize(static_cast<size_t>(level.Rows));
  for (int r = 0; r < level.Rows; ++r)
    level.Tiles[static_cast<size_t>(r)].Tiles.resize(
        static_cast<size_t>(LevelFormat::BoardRowWidth(level.Rows, level.Columns, r)));
}

EditorDocument::EditorDocument(fs::path file, LevelInfo level, std::optional<LevelInfo> saved)
    : file_(std::move(file)), level_(std::move(level)), saved_(std::move(saved)) {}

EditorDocument EditorDocument::NewLevel(const fs::path& file) {
  LevelInfo level;
  level.Initialize();
  level.Number = NumberOf(file.stem().string()).value_or(0);
  level.Rows = kNewRows;
  level.Columns = kNewColumns;
  level.NumBubbles = kNewBudget;
  level.Star1Score = 1000;
  level.Star2Score = 2000;
  level.Star3Score = 3000;
  FitRows(level);
  return EditorDocument(file, std::move(level), std::nullopt);
}

EditorDocument::Opened EditorDocument::Open(const fs::path& file) {
  LevelRecordLoad loaded = FileUtils::LoadLevelFile(file);
  if (!loaded.level && !loaded.fileFound) return {NewLevel(file), {}};
  if (!loaded.level) return {std::nullopt, loaded.error};
  LevelInfo level = *loaded.level;
  // The loader lets rows wider than the board through; the editor shows and saves what plays.
  FitRows(level);
  // saved_ gets the level as loaded, before FitRows, so a file whose rows had to be fitted opens
  // dirty.
  return {EditorDocument(file, level, *loaded.level), {}};
}

// Looks at the immediate folder alone: levels/12.json gives 12, while a bare 12.json has no parent
// folder and gives nullopt.
std::optional<int> EditorDocument::mapNumber() const {
  if (file_.parent_path().filename() != "levels") return std::nullopt;
  return NumberOf(file_.stem().string());
}

bool EditorDocument::IsSlot(int row, int column) const {
  return row >= 0 && row < level_.Rows && column >= 0 &&
         column < static_cast<int>(level_.Tiles[static_cast<size_t>(row)].Tiles.size());
}

std::optional<TileInfo> EditorDocument::TileAt(int row, int column) const {
  if (!IsSlot(row, column)) return std::nullopt;
  return level_.Tiles[static_cast<size_t>(row)].Tiles[static_cast<size_t>(column)];
}

// Call it before changing level_. A new change drops the redo steps, which no longer follow from
// the level.
void EditorDocument::Push() {
  undo_.push_back(level_);
  redo_.clear();
}

void EditorDocument::BeginStroke() {
  stroke_ = true;
  strokeChanged_ = false;
}

bool EditorDocument::Paint(int row, int column, const std::optional<TileInfo>& tile) {
  if (!IsSlot(row, column)) return false;
  auto& slot = level_.Tiles[static_cast<size_t>(row)].Tiles[static_cast<size_t>(column)];
  if (slot == tile) return false;
  // The first slot that really changes pushes the step: a stroke over five changed slots pushes
  // once, a stroke that changes nothing not at all.
  if (!stroke_ || !strokeChanged_) Push();
  // Stays false outside a stroke, so the next single paint pushes again.
  strokeChanged_ = stroke_;
  slot = tile;
  return true;
}

void EditorDocument::EndStroke() {
  stroke_ = false;
  strokeChanged_ = false;
}

bool EditorDocument::AddRow() {
  if (level_.Rows >= LevelFormat::MaxRows) return false;
  Push();
  level_.Rows += 1;
  // The old row 0 becomes row 1; FitRows then gives the new top row its width of empty slots.
  level_.Tiles.insert(level_.Tiles.begin(), LevelRow{});
  FitRows(level_);
  return true;
}

bool EditorDocument::RemoveRow() {
  if (level_.Rows <= LevelFormat::MinRows) return false;
  Push();
  level_.Rows -= 1;
  level_.Tiles.erase(level_.Tiles.begin());
  FitRows(level_);
  return true;
}

bool EditorDocument::Apply(const LevelInfo& edited) {
  LevelInfo fitted = edited;
  FitRows(fitted);
  // Compared after fitting, so an edit that comes to the same board adds no step.
  if (fitted == level_) return false;
  Push();
  level_ = std::move(fitted);
  return true;
}

// Undo and redo are one move in opposite directions: the level now goes on one stack and the
// top of the other becomes the level.
bool EditorDocument::Step(std::vector<LevelInfo>& from, std::vector<LevelInfo>& to) {
  if (from.empty()) return false;
  // Closes an open stroke, so that a paint after the undo pushes a step of its own.
  EndStroke();
  to.push_back(std::move(level_));
  level_ = std::move(from.back());
  from.pop_back();
  return true;
}

bool EditorDocument::Undo() { return Step(undo_, redo_); }

bool EditorDocument::Redo() { return Step(redo_, undo_); }

std::string EditorDocument::Text() const { return LevelFormat::ToText(level_); }

bool EditorDocument::Save(std::string& error) {
  const std::string text = Text();
  // For 12.json this is 12.json.saving in the same folder, which keeps the rename within one file
  // system.
  fs::path temporary = file_;
  temporary += ".saving";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
      return false;
    }
    out << text;
    // Pushes buffered data out now, so that a failed write shows in the check below and not after
    // the rename.
    out.flush();
    if (!out) {
      error = "cannot write " + temporary.string() + ": the disk refused the data";
      out.close();
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code renamed;
  fs::rename(temporary, file_, renamed);
  if (renamed) {
    error = "cannot replace " + file_.string() + ": " + renamed.message();
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  saved_ = level_;
  return true;
}

}  // namespace Quorrel
