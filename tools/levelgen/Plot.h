#pragma once
// Plot: the planned difficulty of every level as a PNG (a bar per level, the peaks marked), so
// the curve can be checked by eye next to the bot's measured win rates.
#include <string>

namespace Quorrel::Levelgen {

bool PlotCurve(const std::string& path, std::string& error);

}  // namespace Quorrel::Levelgen
