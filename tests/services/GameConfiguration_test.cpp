/*
 * Checks that the shipped game configuration loads without errors and that broken variants are
 * refused with one precise error line. Most bad inputs are made by editing the shipped text in one
 * place, so the rest of the file stays valid and the reported field must be the edited one or one
 * that depends on it. An ErrorLog made at the start of each check collects the lines to compare.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "platform/resources/Resources.h"
#include "services/GameConfiguration.h"

namespace Quorrel {
namespace {

std::string ShippedText() { return *Platform::Resources::LoadText(GameConfiguration::ContentFile); }

// Replaces the first match only. If the shipped file no longer contains the wanted text, the
// expectation fails here, rather than leaving a case that quietly tests an unedited file.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(GameConfiguration, ShippedFileLoads) {
  Testing::ErrorLog log;
  const auto config = GameConfiguration::Load();
  ASSERT_TRUE(config.has_value());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(config->TotalLevelCount, 580);
  // The loop range ends at the last level, 580, which is the highest value the limit against
  // TotalLevelCount allows.
  EXPECT_EQ(config->ConfLevelLoopStart, 400);
  EXPECT_EQ(config->ConfLevelLoopEnd, 580);
  EXPECT_EQ(config->ReceivedTime, -1);
  EXPECT_GT(config->FallBubbleScore, config->DefaultBubbleScore);
}

TEST(GameConfiguration, BadFilesNameTheFileAndTheField) {
  const std::string text = ShippedText();
  struct Case {
    std::string json;
    std::string fragment;
  };
  // Fragments cover position for syntax errors and field name for content errors. Lowering
  // TotalLevelCount to 500 is valid by itself, but the loop end is still 580, so the complaint
  // names ConfLevelLoopEnd.
  const Case cases[] = {
      {"{", "line 1 column 2: invalid JSON"},
      // Too large for a double: nlohmann throws out_of_range here, not parse_error.
      {"{\"TotalLevelCount\": 1e400}", "line 1 column 21: invalid JSON: number overflow parsing '1e400'"},
      {Replaced(text, "\"LevelBoxMax\": 10", "\"LevelBoxMax\": 1e10"), "field LevelBoxMax: expected an integer, found number"},
      {"[]", "expected a JSON object"},
      {Replaced(text, "\"InitialCoins\": 300,", ""), "field InitialCoins: missing"},
      {Replaced(text, "\"LevelBoxMax\": 10", "\"LevelBoxMax\": \"10\""), "field LevelBoxMax: expected an integer"},
      {Replaced(text, "\"LevelBoxMax\": 10", "\"LevelBoxMax\": 0"), "field LevelBoxMax: must be from 1 to"},
      {Replaced(text, "\"TotalLevelCount\": 580", "\"TotalLevelCount\": 581"), "field TotalLevelCount: must be from 1 to 580"},
      {Replaced(text, "\"ConfLevelLoopStart\": 400", "\"ConfLevelLoopStart\": 581"), "field ConfLevelLoopStart: must be"},
      {Replaced(text, "\"TotalLevelCount\": 580", "\"TotalLevelCount\": 500"),
       "field ConfLevelLoopEnd: must not be above TotalLevelCount (500)"},
      {Replaced(text, "\"GameLoseGetGold\": 10", "\"GameLoseGetGold\": 10, \"Lives\": 5"),
       "field Lives: is not a GameConfiguration field"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the count of one below refers to this input alone.
    Testing::ErrorLog log;
    EXPECT_FALSE(GameConfiguration::Parse(c.json, "config/game_configuration.json").has_value()) << c.fragment;
    // Parsing reports a single problem per file, and the assertion also guards the access to
    // lines[0].
    ASSERT_EQ(log.lines.size(), 1u) << c.fragment;
    EXPECT_NE(log.lines[0].find("config file config/game_configuration.json: " + c.fragment), std::string::npos)
        << "expected: " << c.fragment << "\n     got: " << log.lines[0];
  }
}

// A file that cannot be opened takes the same path as bad content: no value, and one line that
// names the file.
TEST(GameConfiguration, AMissingFileIsOneLine) {
  Testing::ErrorLog log;
  EXPECT_FALSE(GameConfiguration::LoadFile("/nonexistent/game_configuration.json").has_value());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("/nonexistent/game_configuration.json: cannot be opened"), std::string::npos);
}

}  // namespace
}  // namespace Quorrel
