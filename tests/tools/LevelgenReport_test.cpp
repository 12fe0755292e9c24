// levelgen's readers of the bot's reports and the game configuration: any file gives a result or
// one error line naming the file and the place, never an exception or an overflow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelgen/Budget.h"
#include "levelgen/Plot.h"

namespace Quorrel::Levelgen {
namespace {

// Wraps run text in a report with one level entry. The run text lands inside "played", while extra
// lands after that list but in the same entry, so a ", "board": 7" there repeats a key the entry
// already has.
std::string ReportText(const std::string& run, const std::string& extra = "") {
  // The text before run is 80 characters long, and a case below counts on it: 27 more characters
  // precede 1e400, so the reader must name column 108. Rewording this wrapper moves that column.
  return R"({"shot_limit": false, "levels": [{"file": "levels/3", "board": "ab", "played": [)" + run + "]" + extra + "}]}";
}

// Each of the three runs takes a different path: the first is kept, the second only adds to
// uncleared, and the third counts in neither because it carries an "error", even though it says it
// cleared.
TEST(LevelgenReport, ReadsRunsAndSkipsBrokenOffOnes) {
  Report report;
  std::string error;
  ASSERT_TRUE(ReadReport(ReportText(R"({"cleared": true, "shots": 12, "score": 900},
                                   {"cleared": false, "shots": 40, "score": 100},
                                   {"cleared": true, "shots": 9, "score": 1, "error": "broke"})"),
                         "r.json", report, error))
      << error;
  // The key joins file and board with "#". It is looked up with count first because the [] below
  // would create a missing entry.
  ASSERT_EQ(report.count("levels/3#ab"), 1u);
  const LevelReport& level = report["levels/3#ab"];
  ASSERT_EQ(level.runs.size(), 1u);
  EXPECT_EQ(level.runs[0].shots, 12);
  EXPECT_EQ(level.uncleared, 1);
}

TEST(LevelgenReport, BadReportsGiveOneLineWithThePlaceAndAddNothing) {
  const struct {
    std::string text;
    // Matched anywhere in the error, so a case may leave out the file name and the end of the
    // message.
    std::string expected;
  } cases[] = {
      {ReportText(R"({"cleared": true, "shots": 1e400, "score": 1})"), "r.json: line 1 column 108: invalid JSON: number overflow"},
      {ReportText(R"({"cleared": true, "shots": "many", "score": 1})"),
       "levels entry 0 run 0: \"shots\" must be a whole number from 0 to 100000, found string \"many\""},
      {ReportText(R"({"cleared": true, "shots": 85000000, "score": 1})"), "\"shots\" must be a whole number from 0 to 100000"},
      {ReportText(R"({"cleared": true, "shots": 12, "score": 1e12})"), "\"score\" must be a whole number from 0 to 1000000000"},
      {ReportText(R"({"cleared": "yes", "shots": 12, "score": 1})"), "levels entry 0 run 0: a run needs \"cleared\""},
      {ReportText("", R"(, "board": 7)"), "levels entry 0: expected {\"file\""},
      {R"({"shot_limit": "no", "levels": []})", "budgets come from a report played with no shot limit"},
      {"[1]", "expected an object with a list \"levels\""},
  };
  for (const auto& c : cases) {
    Report report;
    // An entry from before the read shows that a failed read neither adds to the report nor
    // changes what it held.
    report["levels/1"].uncleared = 4;
    std::string error;
    EXPECT_FALSE(ReadReport(c.text, "r.json", report, error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "expected: " << c.expected << "\n     got: " << error;
    EXPECT_EQ(report.size(), 1u) << c.text;
    EXPECT_EQ(report["levels/1"].uncleared, 4);
  }
}

TEST(LevelgenReport, CheckReportsWinRatesAndScoresAreRangeChecked) {
  Report report;
  // Creates the entry with default values, so that the check has a level to mark.
  report["levels/3#ab"];
  std::string error;
  ASSERT_TRUE(ReadCheck(R"({"shot_limit": true, "levels": [{"file": "levels/3", "board": "ab", "win_rate": 0.1}]})", "c.json",
                        report, error))
      << error;
  EXPECT_TRUE(report["levels/3#ab"].fellShort);
  for (const char* text : {R"({"shot_limit": "yes", "levels": []})",
                           R"({"shot_limit": true, "levels": [{"file": "levels/3", "board": "ab", "win_rate": "high"}]})",
                           R"({"shot_limit": true, "levels": [{"file": "levels/3", "board": "ab", "win_rate": 1e300}]})"}) {
    EXPECT_FALSE(ReadCheck(text, "c.json", report, error)) << text;
    EXPECT_NE(error.find("c.json"), std::string::npos) << error;
  }

  std::vector<double> rates;
  // The rate of 2 is what fails here; the same oversized level number is accepted below with a
  // rate of 0.5.
  EXPECT_FALSE(ReadWinRates(R"({"levels": [{"file": "levels/99999999999", "win_rate": 2}]})", "w.json", rates, error));
  EXPECT_NE(error.find("w.json: levels entry 0: a level entry needs \"file\" and \"win_rate\" (from 0 to 1)"),
            std::string::npos)
      << error;
  ASSERT_TRUE(ReadWinRates(R"({"levels": [{"file": "levels/99999999999", "win_rate": 0.5},
                                          {"file": "levels/7", "win_rate": 0.25}]})",
                           "w.json", rates, error))
      << error;
  // Rates are indexed by level number, so the entry for level 99999999999 must not size the
  // vector: that many doubles would need about 800 GB.
  EXPECT_EQ(rates[7], 0.25);

  Scores scores;
  // 2147483647 is the largest 32-bit int, so any sum or product built on it could overflow. The
  // reader has to refuse it by range, and fall keeps its default.
  EXPECT_FALSE(ReadScores(R"({"DefaultBubbleScore": 10, "FallBubbleScore": 2147483647, "ShootBubbleScore": 50})",
                          "g.json", scores, error));
  EXPECT_NE(error.find("g.json: \"FallBubbleScore\" must be a whole number from 0 to 100000"), std::string::npos) << error;
  EXPECT_EQ(scores.fall, Scores{}.fall);
}

}  // namespace
}  // namespace Quorrel::Levelgen
