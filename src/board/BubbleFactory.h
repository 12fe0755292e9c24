#pragma once
// BubbleFactory: turns the level's tiles into board bubbles (with their covers) and chooses the
// colours of the bubbles handed to the launcher: first the level's fixed sequence, then colours
// drawn from the coloured bubbles the player can currently see, so that shots stay useful as the
// board empties.
//
// The installation's colour order: on the first level ever played the level's colours are
// shuffled and stored under "num_available_colors" / "available_colors_{i}"; every level then
// maps its random-colour slots (RandomBubbleType) through that stored order, shuffled again per
// level.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "board/LevelInfo.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Ref.h"
#include "platform/device/Random.h"
#include "services/GameStringConst.h"

namespace Quorrel::Platform {
class GameObject;
}

namespace Quorrel {

class BubblePool;
class ColorBubble;
class GameLogic;
class Level;

class BubbleFactory : public Platform::Component {
 public:
  static constexpr std::string_view NumAvailableColorsKey = GameStringConst::NumAvailableColors;
  static constexpr std::string_view AvailableColorKeyPrefix = GameStringConst::AvailableColorPrefix;

  // Given to every bubble handed out.
  Platform::Ref<Quorrel::GameLogic> GameLogic;
  Platform::Ref<Quorrel::BubblePool> BubblePool;
  // The installation's colour order as pools: entry i serves RandomBubbleType i (modulo the
  // length). Filled by PreLevelInitialize; the goal widget reads it too.
  std::vector<Platform::Ref<Platform::ObjectPool>> RandomizedColorBubblePools;
  // The colours the launcher currently draws from; rebuilt by PostLevelInitialize once the
  // fixed sequence is spent, and emptied after every random pick.
  std::vector<ColorBubbleType> ColorBubbleTypes;
  bool poolsInitialized = false;  // the colour pools and the launcher pool were filled once
  int32_t predefinedIndex = 0;    // position in levelInfo.predefinedColors
  LevelInfo levelInfo;            // the level being played

  // Before the board is built. On an installation's first level this shuffles
  // levelInfo.AvailableColors in place (the caller's record) and stores that order.
  void PreLevelInitialize(LevelInfo& levelInfo);
  // A board bubble for the tile, active, with GameLogic set and any cover attached; null for an
  // empty or collectable tile, or (with the log line "colorBubble is null") when a pool gives
  // nothing. The caller places it, tags it and sets Row and Column.
  Platform::GameObject* CreateBubble(const std::optional<TileInfo>& tile, int row, int column);
  // After the board is built, and whenever the launcher's colours must be recomputed; does
  // nothing while the fixed sequence lasts.
  void PostLevelInitialize(const Level& level);

  // The next launcher colour bubble: the fixed sequence first, then random ones.
  Platform::GameObject* createNextColorBubble(bool endRandom);
  // A launcher colour bubble of a colour drawn from ColorBubbleTypes (recomputed when empty);
  // from the level's own colours with `endRandom` or when no coloured bubble is visible.
  Platform::GameObject* CreateRandomColorBubble(bool endRandom);
  // A board colour bubble of that colour, with GameLogic set (the clone transformation).
  ColorBubble* CreateColorBubble(ColorBubbleType type);

  // Attaches a cover of `type` as the bubble's child 1, removing any ice cover there first.
  void AddCover(Platform::GameObject* bubble, CoverType type);

  // On restart: forgets the colour pools and colours and starts the fixed sequence again.
  void Reset();
  // The launcher draws from the level's own colours again (the end-of-level bonus).
  void ResetAvailableShootingBubbles(const LevelInfo& levelInfo);

  // Colours of the coloured bubbles at or below the top bar, rows bottom to top and left to right
  // within a row; every occurrence when isSimpleMode (frequent colours weigh more), else each
  // colour once. A row whose first coloured bubble's lower edge is at or above the top bar on
  // screen ends the walk.
  static void simpleLevelBubbleOrder(const Level& level, std::vector<ColorBubbleType>& colors, bool isSimpleMode);
  static void difficultLevelBubbleOrder(const Level& level, std::vector<ColorBubbleType>& colors) {
    simpleLevelBubbleOrder(level, colors, false);
  }

  // A uniform permutation in place from the game's generator; lists shorter than 2 stay.
  template <class T> static void Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n >= 2; --n) {
      const auto k = static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(n)));
      std::swap(list[k], list[n - 1]);
    }
  }

 private:
  // Takes a bubble of `color` from the launcher pool and hands it out as a launcher bubble.
  Platform::GameObject* takeShootColorBubble(ColorBubbleType color);
  // Takes a board bubble from `pool`, with GameLogic set; null (and the log line) when none.
  Platform::GameObject* takeBoardBubble(Platform::ObjectPool* pool);
};

}  // namespace Quorrel
