/*
 * Builds the list of editing tools once, then works out what a slot holds after a tool is used on
 * it and which sprites, caption and tint show a tool or a tile. An empty slot is nullopt, and
 * painting returns a new value instead of touching the board, so the caller decides what to store.
 * Covers are handled apart from the tiles under them: the cover is read off the old slot and laid
 * on the new tile, and a tile type that has none passes through unchanged.
 */
#include "devtools/editor/EditorPalette.h"

#include <cctype>
#include <variant>

#include "board/BubbleTemplates.h"
#include "board/ColorBubble.h"
#include "screens/Extensions.h"

namespace Quorrel {

namespace {

// Joins several lambdas into one callable, so std::visit picks the one that fits the type held by
// the variant. A TileInfo type with no matching lambda stops the build, which is the reminder to
// extend LookOf.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, and a plain char can be negative.
std::string Lower(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The pale bubble a random slot is drawn with; its number says which entry of the colour order.
constexpr ColorBubbleType kRandomPicture = ColorBubbleType::White;

// A tool's position in this list is the index kept in the session, and EraserIndex takes the final
// entry, so the eraser has to be pushed last.
std::vector<PaletteTool> MakeTools() {
  std::vector<PaletteTool> tools;
  using Kind = PaletteTool::Kind;
  for (int i = 0; i < ColorBubbleTypeCount; ++i) {
    // The cast relies on the enum's values running from 0 without gaps; the loops below lean on
    // the same rule.
    const auto colour = static_cast<ColorBubbleType>(i);
    tools.push_back({Kind::Tile, BubbleTileInfo{colour, CoverType::None}, CoverType::None, Lower(EnumName(colour))});
  }
  for (int i = 0; i < RandomBubbleTypeCount; ++i)
    tools.push_back({Kind::Tile, RandomBubbleTileInfo{static_cast<RandomBubbleType>(i), CoverType::None},
                     CoverType::None, "random slot r" + std::to_string(i)});
  tools.push_back({Kind::Cover, std::nullopt, CoverType::Ice, "ice"});
  tools.push_back({Kind::Cover, std::nullopt, CoverType::Cloud, "cloud"});
  // Names pair with enum values by position. A further blocker type needs its name added at the
  // same place, or the loop would read past the array; the same goes for the boosters.
  const char* blockers[] = {"stone", "iron", "clone", "sticky"};
  for (int i = 0; i < BlockerBubbleTypeCount; ++i)
    tools.push_back({Kind::Tile, BlockerTileInfo{static_cast<BlockerBubbleType>(i)}, CoverType::None, blockers[i]});
  const char* boosters[] = {"bomb", "line bomb", "colour bomb"};
  for (int i = 0; i < BoosterBubbleTypeCount; ++i)
    tools.push_back({Kind::Tile, BoosterTileInfo{static_cast<BoosterBubbleType>(i)}, CoverType::None, boosters[i]});
  tools.push_back({Kind::Tile, CollectableTileInfo{CollectableBubbleType::Fish}, CoverType::None, "collectable"});
  tools.push_back({Kind::Eraser, std::nullopt, CoverType::None, "eraser"});
  return tools;
}

// None is the answer both for an empty slot and for a tile type that has no cover field.
CoverType CoverOf(const std::optional<TileInfo>& tile) {
  if (!tile) return CoverType::None;
  if (const auto* bubble = std::get_if<BubbleTileInfo>(&*tile)) return bubble->CoverType;
  if (const auto* random = std::get_if<RandomBubbleTileInfo>(&*tile)) return random->CoverType;
  return CoverType::None;
}

// The tile with its cover set, when the tile can carry one.
std::optional<TileInfo> WithCover(std::optional<TileInfo> tile, CoverType cover) {
  if (!tile) return tile;
  if (auto* bubble = std::get_if<BubbleTileInfo>(&*tile)) bubble->CoverType = cover;
  if (auto* random = std::get_if<RandomBubbleTileInfo>(&*tile)) random->CoverType = cover;
  return tile;
}

}  // namespace

const std::vector<PaletteTool>& EditorPalette::Tools() {
  static const std::vector<PaletteTool> tools = MakeTools();
  return tools;
}

int EditorPalette::EraserIndex() { return static_cast<int>(Tools().size()) - 1; }

bool EditorPalette::HasCover(const std::optional<TileInfo>& tile, CoverType cover) {
  // None is ruled out first, otherwise every bare slot would count as already carrying it.
  return cover != CoverType::None && CoverOf(tile) == cover;
}

std::optional<TileInfo> EditorPalette::Painted(const PaletteTool& tool, const std::optional<TileInfo>& current,
                                               bool removeCover) {
  switch (tool.kind) {
    case PaletteTool::Kind::Eraser:
      return std::nullopt;
    case PaletteTool::Kind::Cover:
      return WithCover(current, removeCover ? CoverType::None : tool.cover);
    case PaletteTool::Kind::Tile:
      // Painting red over an iced blue bubble gives an iced red one. Painting stone there gives
      // plain stone, because WithCover leaves blockers alone.
      return WithCover(tool.tile, CoverOf(current));
  }
  return current;
}

TileLook EditorPalette::LookOf(const TileInfo& tile) {
  return std::visit(
      Overloaded{
          [](const BubbleTileInfo& t) {
            return TileLook{ColorBubble::SpriteName(t.Type), BubbleTemplates::CoverSprite(t.CoverType), {}, false};
          },
          [](const RandomBubbleTileInfo& t) {
            return TileLook{ColorBubble::SpriteName(kRandomPicture), BubbleTemplates::CoverSprite(t.CoverType),
                            Extensions::SignedCount("r", static_cast<int>(t.Type)), true};
          },
          [](const BlockerTileInfo& t) { return TileLook{BubbleTemplates::BlockerSprite(t.BubbleType), {}, {}, false}; },
          [](const BoosterTileInfo& t) { return TileLook{BubbleTemplates::BoosterSprite(t.BubbleType), {}, {}, false}; },
          [](const CollectableTileInfo& t) { return TileLook{BubbleTemplates::CollectableSprite(t.Type), {}, {}, false}; },
      },
      tile);
}

TileLook EditorPalette::LookOf(const PaletteTool& tool) {
  switch (tool.kind) {
    case PaletteTool::Kind::Tile:
      // Dereferenced without a test: a Kind::Tile tool must hold a tile, as those from MakeTools
      // do.
      return LookOf(*tool.tile);
    case PaletteTool::Kind::Cover:
      return TileLook{{}, BubbleTemplates::CoverSprite(tool.cover), {}, false};
    case PaletteTool::Kind::Eraser:
      break;
  }
  return TileLook{"icon_close", {}, {}, false};
}

}  // namespace Quorrel
