// The rules' golden record: shipped levels played by scripted shots through the shots runner on a
// fixed seed, the printed board and score compared line by line with the stored expectation in
// tests/support/golden/. Any change in how the game plays shows up here. After a change of the
// rules that is meant, write the new expectations with QUORREL_GOLDEN_UPDATE=1 and review the diff.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/ShotsRunner.h"
#include "support/World.h"

namespace Quorrel::Testing {
namespace {

const std::filesystem::path kGoldenFolder =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "support/golden";

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GoldenShots, ShippedLevelsPlayAsRecorded) {
  struct Case {
    int level;
    std::vector<float> angles;
  };
  // An early board, a mid-game one with blockers and covers, and a late one, each with bank shots.
  const std::vector<float> angles = {80, 95, 100, 70, 120, 60, 91};
  for (const Case& c : {Case{5, angles}, Case{50, angles}, Case{300, angles}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    World world(7);
    ShotsOptions options;
    options.level = c.level;
    options.angles = c.angles;
    std::ostringstream out, err;
    ASSERT_EQ(RunShots(world.engine(), options, out, err), 0) << err.str();

    const std::filesystem::path golden = kGoldenFolder / ("shots_level_" + std::to_string(c.level) + ".txt");
    if (std::getenv("QUORREL_GOLDEN_UPDATE")) std::ofstream(golden) << out.str();
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    EXPECT_EQ(out.str(), ReadAll(golden));
  }
}

}  // namespace
}  // namespace Quorrel::Testing
