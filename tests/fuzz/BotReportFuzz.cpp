// levelgen's readers of bot reports, check reports and the configuration's scores, and the budget
// computed from what they read: an error line or a result, never an exception or an overflow.
#include "FuzzSupport.h"

#include <vector>

#include "levelgen/Budget.h"
#include "levelgen/Plot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Quorrel::Levelgen;
  const std::string_view text = Quorrel::Fuzz::Text(data, size);
  std::string error;
  Report report;
  const bool read = ReadReport(text, "report.json", report, error);
  if (!read && (error.empty() || !report.empty())) Quorrel::Fuzz::Fail("a refused report added runs or said nothing");
  ReadCheck(text, "check.json", report, error);
  std::vector<double> rates;
  ReadWinRates(text, "report.json", rates, error);

  Scores scores;
  ReadScores(text, "config.json", scores, error);
  // Every level the report gave, budgeted as levelgen would: with the read scores and the defaults.
  LevelPlan plan;
  Estimate estimate;
  for (const auto& [key, level] : report) {
    for (const Scores& s : {scores, Scores{}}) {
      const std::optional<Budget> budget = ReportBudget(plan, estimate, level, s);
      if (budget && (budget->numBubbles < 1 || budget->star1 > budget->star2 || budget->star2 > budget->star3))
        Quorrel::Fuzz::Fail("a budget out of order for " + key);
    }
  }
  return 0;
}
