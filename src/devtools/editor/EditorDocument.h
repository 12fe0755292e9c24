#pragma once
// EditorDocument: the level being edited, the file it came from and goes to, and its history.
// Every change is one step of the history: a paint stroke (press to release, however many slots
// it crosses), a row added or removed, a field changed in the panel, an estimate applied. Undo
// and redo walk the steps; the level is held whole at each step, which on the largest board the
// format allows is a few kilobytes and keeps undo exact.
//
// Saving writes the game's own level text (LevelFormat::ToText) through a file beside the target
// that is renamed over it, so a failed write leaves the old file as it was.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelInfo.h"

namespace Quorrel {

class EditorDocument {
 public:
  // The board of a new level: what a designer starts painting on.
  static constexpr int kNewRows = 10;
  static constexpr int kNewColumns = 11;
  static constexpr int kNewBudget = 30;

  struct Opened;
  // Loads `file` with the strict loader, or starts a new level when there is no such file. A file
  // that exists but does not load gives no document and the loader's error line: the editor never
  // opens a level it would save differently from what is on disk.
  static Opened Open(const std::filesystem::path& file);
  // A new, unsaved level for `file`.
  static EditorDocument NewLevel(const std::filesystem::path& file);

  const LevelInfo& level() const { return level_; }
  const std::filesystem::path& file() const { return file_; }
  // The level's place on the map when the file is levels/N.json; the kind rules apply to it.
  std::optional<int> mapNumber() const;
  // The level differs from the file (or the file does not exist yet).
  bool dirty() const { return !saved_ || *saved_ != level_; }

  // A slot's content; nullopt for an empty slot or one outside the board.
  std::optional<TileInfo> TileAt(int row, int column) const;
  bool IsSlot(int row, int column) const;

  // Painting: strokes group every slot painted between Begin and End into one step.
  void BeginStroke();
  // True when the slot changed. Outside a stroke a paint is a step of its own.
  bool Paint(int row, int column, const std::optional<TileInfo>& tile);
  void EndStroke();
  bool stroking() const { return stroke_; }

  // Rows come and go at the top of the board: the rows below keep their widths (the stagger is
  // counted from the bottom row), so the picture already painted stays as it is.
  bool AddRow();
  bool RemoveRow();
  // Any other change of the record (fields, goals, columns): one step. False when nothing changed.
  bool Apply(const LevelInfo& edited);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  bool Undo();
  bool Redo();

  // The file's text as Save writes it.
  std::string Text() const;
  // False, with the reason in `error`, when the file could not be written; the document stays
  // dirty then.
  bool Save(std::string& error);

 private:
  EditorDocument(std::filesystem::path file, LevelInfo level, std::optional<LevelInfo> saved);
  void Push();  // the level as it is now becomes the next undo step
  bool Step(std::vector<LevelInfo>& from, std::vector<LevelInfo>& to);

  std::filesystem::path file_;
  LevelInfo level_;
  std::optional<LevelInfo> saved_;  // what the file holds; none until it exists
  std::vector<LevelInfo> undo_;     // oldest first
  std::vector<LevelInfo> redo_;     // most recently undone last
  bool stroke_ = false;
  bool strokeChanged_ = false;      // the open stroke has pushed its step
};

struct EditorDocument::Opened {
  std::optional<EditorDocument> document;
  std::string error;  // the loader's line when the file exists but does not load
};

// Rows of `level` fitted to its Rows × Columns: short rows padded with empty slots, long ones cut.
void FitRows(LevelInfo& level);

}  // namespace Quorrel
