/*
 * Turns rows of level-file tokens into a Level filled with bubbles built straight from their
 * templates. BoardFromTokens splits each row, sizes the level from the number of rows and the
 * longest one, and passes the tokens to Put, which parses one, builds its bubble and sets it both
 * in the level slot and at the matching point of the scene. The level and layout must be in place
 * before Put runs, since it checks the slot and works out the position from them. Problems go
 * through ADD_FAILURE, which marks the test failed but lets the building go on.
 */
#include "support/BoardFromTokens.h"

#include <algorithm>
#include <sstream>
#include <variant>

#include <gtest/gtest.h>

#include "board/BlockerBubble.h"
#include "board/BoosterBubble.h"
#include "board/BubbleTemplates.h"
#include "board/ColorBubble.h"
#include "board/LevelFormat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace Quorrel::Testing {

namespace {

std::vector<std::string> SplitTokens(const std::string& row) {
  std::istringstream in(row);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// Builds the template at `path` as a scene object; the board templates are registered on first use.
Platform::GameObject* Build(const std::string& path) {
  if (!Platform::Templates::Has(path)) BubbleTemplates::Register();
  return Platform::Instantiate(path);
}

// Null covers both a template that made no object and an object without the Kind component; either
// way the failure is already reported here, so callers just pass the null on.
template <class Kind> Kind* BuildKind(const std::string& path) {
  Platform::GameObject* object = Build(path);
  Kind* kind = object ? object->GetComponent<Kind>() : nullptr;
  if (!kind) ADD_FAILURE() << "BoardFromTokens: template " << path << " made no bubble of the expected kind";
  return kind;
}

ColorBubble* MakeColorBubble(ColorBubbleType type, CoverType cover) {
  auto* b = BuildKind<ColorBubble>(BubbleTemplates::ColorBubblePath(type));
  if (!b) return nullptr;
  b->CoverType = cover;
  if (cover != CoverType::None) {
    // The cover is child 1, as the factory attaches it.
    if (Platform::GameObject* coverObject = Build(BubbleTemplates::CoverPath(cover))) {
      // Parent first, then zero the local position, so that the zero is measured from the bubble
      // and the cover sits right on it.
      coverObject->transform().SetParent(&b->transform());
      coverObject->transform().SetLocalPosition({0, 0, 0});
    }
  }
  return b;
}

// The bubble a tile makes on the board, or null for a tile that leaves its slot empty.
Bubble* MakeBubble(const TileInfo& tile) {
  if (const auto* t = std::get_if<BubbleTileInfo>(&tile)) return MakeColorBubble(t->Type, t->CoverType);
  // The number of a random tile is reused as the colour, so nothing is drawn by chance and the
  // same rows give the same board.
  if (const auto* t = std::get_if<RandomBubbleTileInfo>(&tile))
    return MakeColorBubble(static_cast<ColorBubbleType>(static_cast<int32_t>(t->Type)), t->CoverType);
  if (const auto* t = std::get_if<BlockerTileInfo>(&tile))
    return BuildKind<BlockerBubble>(BubbleTemplates::BlockerBubblePath(t->BubbleType));
  if (const auto* t = std::get_if<BoosterTileInfo>(&tile))
    return BuildKind<BoosterBubble>(BubbleTemplates::BoosterBubblePath(t->BubbleType));
  return nullptr;  // a collectable: the factory places nothing
}

}  // namespace

Bubble* TokenBoard::Put(int row, int column, const std::string& token) {
  const LevelFormat::TokenResult parsed = LevelFormat::ParseTileToken(token);
  if (!parsed.ok) {
    ADD_FAILURE() << "BoardFromTokens: " << parsed.reason;
    return nullptr;
  }
  if (!level.IsValidTile(row, column)) {
    ADD_FAILURE() << "BoardFromTokens: slot (" << row << ", " << column << ") is outside the board";
    return nullptr;
  }
  Bubble* bubble = parsed.tile ? MakeBubble(*parsed.tile) : nullptr;
  // An empty token, a collectable and a failed template all arrive here as null; the slot is
  // cleared, so an earlier bubble does not stay in it.
  if (!bubble) {
    level.ClearTile(row, column);
    return nullptr;
  }
  bubble->gameObject().SetTag("NotShootBubble");
  level.Place(*bubble, row, column);
  bubble->transform().SetPosition(LevelUtils::CalculatePosition(level, layout, anchor, row, column));
  return bubble;
}

void TokenBoard::Remove(int row, int column) {
  if (Bubble* b = level.GetTile(row, column)) {
    // Cleared before the destruction, so the level does not keep a pointer to a dead bubble. An
    // empty slot is left alone.
    level.ClearTile(row, column);
    Platform::DestroyImmediate(b->gameObject());
  }
}

TokenBoard BoardFromTokens(const std::vector<std::string>& rows) {
  std::vector<std::vector<std::string>> tokens;
  size_t columns = 0;
  for (const std::string& row : rows) {
    tokens.push_back(SplitTokens(row));
    columns = std::max(columns, tokens.back().size());
  }
  TokenBoard board;
  board.level = Level(static_cast<int>(rows.size()), static_cast<int>(columns));
  board.layout = ScreenLayoutInfo::ForBoard(1.0f, 1.0f, board.level.Rows, board.level.Columns);
  for (int r = 0; r < static_cast<int>(tokens.size()); ++r) {
    const int width = board.level.RowWidth(r);
    // A row with the wrong number of tokens is skipped whole: 4 tokens for a row of 5 fail the
    // test and leave that row empty, while the rows after it are still filled.
    if (static_cast<int>(tokens[static_cast<size_t>(r)].size()) != width) {
      ADD_FAILURE() << "BoardFromTokens: row " << r << " has " << tokens[static_cast<size_t>(r)].size()
                    << " tokens, the board row holds " << width;
      continue;
    }
    for (int c = 0; c < width; ++c) board.Put(r, c, tokens[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  }
  return board;
}

SlotList SlotsOf(const std::vector<Bubble*>& bubbles) {
  SlotList slots;
  // A null bubble becomes (-1, -1) instead of being dropped, so the result keeps the length and
  // order of the input.
  for (const Bubble* b : bubbles) slots.emplace_back(b ? b->Row : -1, b ? b->Column : -1);
  return slots;
}

SlotList SlotsOf(const std::vector<LevelUtils::EmptyTileInfo>& tiles) {
  SlotList slots;
  for (const auto& t : tiles) slots.emplace_back(t.Row, t.Column);
  return slots;
}

}  // namespace Quorrel::Testing
