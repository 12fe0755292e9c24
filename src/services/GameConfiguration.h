#pragma once
// GameConfiguration: the designer's tuning record (level count and loop, scores, box sizes,
// prices and pack sizes), read from content/config/game_configuration.json. Every field is
// required; a missing or malformed file or field gives no record and one error line naming the
// file and the field, and start-up stops there.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace Quorrel {

struct GameConfiguration {
  // Built-in levels, and the range of them replayed in a loop for level numbers beyond.
  int32_t TotalLevelCount = 0;
  int32_t ConfLevelLoopStart = 0;
  int32_t ConfLevelLoopEnd = 0;
  // Points per bubble burst on the board, per bubble that falls, per launcher bubble burst by
  // the end-of-level bonus.
  int32_t DefaultBubbleScore = 0;
  int32_t FallBubbleScore = 0;
  int32_t ShootBubbleScore = 0;
  // Wins and stars that fill the level box and the star box.
  int32_t LevelBoxMax = 0;
  int32_t StarBoxMax = 0;
  // Run-time scratch of the online-reward box, not read from the file: online time of the last
  // collected reward, -1 until one is collected.
  int32_t ReceivedTime = -1;
  int32_t InitialCoins = 0;
  // Boosters per purchase and their price in coins.
  int32_t EnergyAimBoosterAmount = 0;
  int32_t EnergyAimBoosterPrice = 0;
  int32_t RocketBombBoosterAmount = 0;
  int32_t RocketBombBoosterPrice = 0;
  int32_t HorizontalBombBoosterAmount = 0;
  int32_t HorizontalBombBoosterPrice = 0;
  int32_t RainbowBubbleBoosterAmount = 0;
  int32_t RainbowBubbleBoosterPrice = 0;
  // Bubbles granted when continuing for coins / after an advert, and the coin price of the former.
  int32_t NumExtraBubbles = 0;
  int32_t ADExtraBubbles = 0;
  int32_t ExtraBubblesCost = 0;
  // Consolation coins on a lost level.
  int32_t GameLoseGetGold = 0;

  // Levels shipped with the game: the level counts of the record may not go beyond it.
  static constexpr int32_t InnerLevelCount = 580;

  // config/game_configuration.json under the content root.
  static constexpr std::string_view ContentFile = "config/game_configuration.json";
  static std::optional<GameConfiguration> Load();
  static std::optional<GameConfiguration> LoadFile(const std::filesystem::path& file);
  // `sourceName` heads the error line.
  static std::optional<GameConfiguration> Parse(std::string_view jsonText, std::string_view sourceName);
};

}  // namespace Quorrel
