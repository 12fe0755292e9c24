#pragma once
// Plot: the planned difficulty of every level as a PNG (a bar per level, the peaks marked), so
// the curve can be checked by eye next to the bot's measured win rates.
#include <string>

namespace Quorrel::Levelgen {

bool PlotCurve(const std::string& path, std::string& error);

// Measured against wanted: from a bot report played with the shot budgets (quorrel --autoplay
// --report), a dot per level at its win rate over a line at the curve's target win rate, with
// the 25% floor marked. The error names the file and the place on failure.
bool PlotWinRates(const std::string& reportPath, const std::string& path, std::string& error);

}  // namespace Quorrel::Levelgen
