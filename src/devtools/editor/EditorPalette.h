#pragma once
// EditorPalette: the tools of the level editor, one per token of the level format (ten colours,
// ten random-colour slots, the ice and cloud covers, four blockers, three board boosters, the
// collectable) and the eraser, with what painting a slot with each one gives and how a slot
// looks on the editor's board.
#include <optional>
#include <string>
#include <vector>

#include "board/LevelInfo.h"

namespace Quorrel {

struct PaletteTool {
  enum class Kind { Tile, Cover, Eraser };
  Kind kind = Kind::Tile;
  std::optional<TileInfo> tile;       // Tile: what it paints
  CoverType cover = CoverType::None;  // Cover: what it lays on a colour or random bubble
  std::string name;                   // shown under the palette: "red", "ice", "stone"
};

// How a slot is drawn: the bubble's picture, the cover over it, a small caption on it (the
// token of a random slot, as the level file writes it) and a tint of the picture.
struct TileLook {
  std::string sprite;
  std::string cover;
  std::string caption;
  bool tinted = false;  // random slots: a pale bubble, so they never read as a real colour
};

class EditorPalette {
 public:
  // Every tool in palette order: colours, random slots, covers, blockers, boosters, the
  // collectable, the eraser last.
  static const std::vector<PaletteTool>& Tools();
  static int EraserIndex();

  // The slot after painting `current` with `tool`. A cover goes on a colour or random bubble
  // and on nothing else; `removeCover` takes it off instead (a stroke that began on a slot that
  // already had it). A colour or random slot painted over a covered bubble keeps the cover.
  static std::optional<TileInfo> Painted(const PaletteTool& tool, const std::optional<TileInfo>& current,
                                         bool removeCover);
  // Whether the slot carries the cover already (a cover stroke starting there removes it).
  static bool HasCover(const std::optional<TileInfo>& tile, CoverType cover);

  static TileLook LookOf(const TileInfo& tile);
  static TileLook LookOf(const PaletteTool& tool);
};

}  // namespace Quorrel
