#pragma once
// ContentCheck: every level file a player can reach in a content folder, checked with the game's
// own loaders. Map levels 1 … TotalLevelCount (from config/game_configuration.json) must all be
// there; every daily/*.json is checked, and must be named by a day of the month. Each file is
// loaded with the strict level loader and then held to LevelRules; across files no two boards may
// be the same.
#include <filesystem>
#include <string>
#include <vector>

namespace Quorrel::Levelcheck {

struct Fault {
  std::string file;  // relative to the content folder: "levels/12.json"
  std::string what;
};

struct Report {
  std::vector<Fault> faults;  // in file order: config, levels by number, daily by day
  int filesChecked = 0;       // level and configuration files looked at, present or not
};

Report CheckContent(const std::filesystem::path& contentDir);

// "levels/12.json: <what>".
std::string FaultLine(const Fault& fault);
// "levelcheck: 612 files, no faults" or "levelcheck: 612 files, 3 faults in 2 files".
std::string SummaryLine(const Report& report);

}  // namespace Quorrel::Levelcheck
