#pragma once
// Plot: the planned difficulty of every level as a PNG (a bar per level, the peaks marked), so
// the curve can be checked by eye next to the bot's measured win rates.
#include <string>
#include <string_view>
#include <vector>

namespace Quorrel::Levelgen {

bool PlotCurve(const std::string& path, std::string& error);

// Measured against wanted: from a bot report played with the shot budgets (quorrel --autoplay
// --report), a dot per level at its win rate over a line at the curve's target win rate, with
// the 25% floor marked. The error names the file and the place on failure.
bool PlotWinRates(const std::string& reportPath, const std::string& path, std::string& error);
// The report's win rates by level number (index 0 unused; -1 where the report has none).
bool ReadWinRates(std::string_view text, const std::string& source, std::vector<double>& rates, std::string& error);

}  // namespace Quorrel::Levelgen
