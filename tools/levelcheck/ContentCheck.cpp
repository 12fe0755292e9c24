/*
 * Checks a content folder with the game's own loaders and gathers the problems as faults instead
 * of stopping at the first. The configuration comes first because it supplies the number of map
 * levels; daily levels follow and do not depend on it. A Checker serves one run, since Run moves
 * its report out. Map and daily levels share one table of boards, so a repeat is caught across
 * both folders.
 */
#include "levelcheck/ContentCheck.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "board/FileUtils.h"
#include "board/LevelRules.h"
#include "platform/device/DebugLog.h"
#include "services/GameConfiguration.h"

namespace Quorrel::Levelcheck {

namespace {

namespace fs = std::filesystem;

constexpr int DaysInMonth = 31;

struct FileText {
  std::optional<std::string> text;
  std::string error;  // why there is no text
};

FileText ReadText(const fs::path& file) {
  std::error_code error;
  // The error-code overload keeps a failed lookup from throwing.
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) return {std::nullopt, "missing"};
  // Some platforms let a folder be opened as a stream and fail only on reading, so it is ruled out
  // first.
  if (fs::is_directory(status)) return {std::nullopt, "is a folder, not a file"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, std::string("cannot be opened: ") + std::strerror(errno)};
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail flag on the output stream, not on this one, so it comes back as
  // empty text and the parser judges it.
  if (in.bad()) return {std::nullopt, "cannot be read"};
  return {text.str(), {}};
}

// The loaders head their error lines with the file; the report names it once, first.
std::string WithoutPrefix(const std::string& line, const std::string& prefix) {
  return line.starts_with(prefix) ? line.substr(prefix.size()) : line;
}

// A file stem's number written as the game writes it ("12", never "012"); nullopt otherwise.
std::optional<int> NumberOf(std::string_view stem) {
  // Refuses "0" as well as leading zeros.
  if (stem.empty() || stem[0] == '0') return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
  // from_chars stops at the first foreign character, so the end check refuses "12a"; overflow
  // arrives as an error and "-3" fails the lower limit.
  if (error != std::errc{} || end != stem.data() + stem.size() || number < 1) return std::nullopt;
  return number;
}

// 1 … 31 for a daily file's stem; nullopt otherwise.
std::optional<int> DayOf(std::string_view stem) {
  const std::optional<int> day = NumberOf(stem);
  return day && *day <= DaysInMonth ? day : std::nullopt;
}

class Checker {
 public:
  explicit Checker(fs::path dir) : dir_(std::move(dir)) {}

  Report Run() {
    // Without a configuration the level count is unknown, so the map levels are skipped.
    if (const std::optional<GameConfiguration> config = LoadConfig()) CheckMapLevels(config->TotalLevelCount);
    CheckDailyLevels();
    return std::move(report_);
  }

 private:
  void Add(const std::string& file, std::string what) { report_.faults.push_back({file, std::move(what)}); }

  // The game's configuration loader reports through the debug log; catch its line quietly.
  std::optional<GameConfiguration> LoadConfig() {
    const std::string name(GameConfiguration::ContentFile);
    // Counted before reading, so a missing file is included in the total.
    ++report_.filesChecked;
    const FileText file = ReadText(dir_ / name);
    if (!file.text) {
      Add(name, file.error);
      return std::nullopt;
    }
    std::vector<std::string> errors;
    // The earlier quiet setting is kept and put back, so the check does not change logging for its
    // caller.
    const bool wasQuiet = Platform::Debug::IsQuiet();
    Platform::Debug::SetQuiet(true);
    const int listener = Platform::Debug::AddLogListener(
        [&errors](const std::string& message, const std::string&, Platform::LogType type) {
          if (type == Platform::LogType::Error) errors.push_back(message);
        });
    std::optional<GameConfiguration> config = GameConfiguration::Parse(*file.text, name);
    // The listener holds a reference to the local errors list, so it must be removed before this
    // function returns.
    Platform::Debug::RemoveLogListener(listener);
    Platform::Debug::SetQuiet(wasQuiet);
    // Only the first logged error is reported; a refusal that logged nothing still becomes a
    // fault.
    if (!config)
      Add(name, errors.empty() ? "refused by the game's loader"
                               : WithoutPrefix(errors.front(), "config file " + name + ": "));
    return config;
  }

  void CheckMapLevels(int count) {
    if (!fs::is_directory(dir_ / "levels")) {
      Add("levels", "missing: no map level can load");
      return;
    }
    // Walks the numbers rather than the folder, so a gap in the sequence shows up as a file that
    // fails to load.
    for (int n = 1; n <= count; ++n) CheckFile("levels/" + std::to_string(n) + ".json", n);
    CheckStrayLevelFiles();
  }

  // The game loads levels/N.json by number and nothing else; anything more in the folder ships
  // to every phone unread (a bot report once weighed 2 MB there).
  void CheckStrayLevelFiles() {
    std::vector<std::string> strays;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_ / "levels", error)) {
      const fs::path& path = entry.path();
      // Only the form of the name is tested: a number above the configured count is not a stray.
      if (path.extension() == ".json" && NumberOf(path.stem().string())) continue;
      strays.push_back(path.filename().string());
    }
    if (error) Add("levels", "cannot be listed: " + error.message());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(strays.begin(), strays.end());
    for (const std::string& name : strays)
      Add("levels/" + name,
          "never loaded: the level folder holds only files named by a level number; tuning data belongs in "
          "tools/levelgen/reports/");
  }

  void CheckDailyLevels() {
    if (!fs::is_directory(dir_ / "daily")) {
      Add("daily", "missing: no daily challenge can load");
      return;
    }
    // An empty day marks a name that is not a day of the month.
    struct Entry {
      std::optional<int> day;
      std::string fileName;
    };
    std::vector<Entry> entries;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_ / "daily", error))
      if (entry.path().extension() == ".json")
        entries.push_back({DayOf(entry.path().stem().string()), entry.path().filename().string()});
    if (error) Add("daily", "cannot be listed: " + error.message());
    // Days in order, then any stray names alphabetically.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.day.has_value() != b.day.has_value()) return a.day.has_value();
      // Comparing numbers puts 2.json before 10.json, which text order would not.
      return a.day != b.day ? a.day < b.day : a.fileName < b.fileName;
    });
    for (const Entry& entry : entries) {
      const std::string name = "daily/" + entry.fileName;
      if (!entry.day) Add(name, "never loaded: daily levels are named by the day of the month, 1 to 31");
      // A misnamed file is still checked, so its content faults appear in the same run. Daily
      // levels have no map number to pass on.
      CheckFile(name, std::nullopt);
    }
  }

  // Loads one level, then applies the level rules and the duplicate test; a level that fails to
  // load gets neither.
  void CheckFile(const std::string& name, std::optional<int> mapNumber) {
    ++report_.filesChecked;
    const LevelRecordLoad outcome = FileUtils::LoadLevelFile(dir_ / name);
    if (!outcome.level) {
      Add(name, WithoutPrefix(outcome.error, "level file " + (dir_ / name).string() + ": "));
      return;
    }
    for (std::string& what : CheckLevel(*outcome.level, mapNumber)) Add(name, std::move(what));
    // emplace leaves an existing entry alone, so each later copy names the first file. Map levels
    // are checked earlier, so a daily level repeating one of them gets the fault.
    const auto [first, fresh] = boards_.emplace(BoardKey(*outcome.level), name);
    if (!fresh) Add(name, "same board as " + first->second);
  }

  fs::path dir_;
  Report report_;
  std::map<std::string, std::string> boards_;  // board key → the first file with that board
};

}  // namespace

Report CheckContent(const std::filesystem::path& contentDir) { return Checker(contentDir).Run(); }

std::string FaultLine(const Fault& fault) { return fault.file + ": " + fault.what; }

std::string SummaryLine(const Report& report) {
  // The set counts a file once however many faults it has, giving for example "3 faults in 2
  // files".
  std::set<std::string> files;
  for (const Fault& fault : report.faults) files.insert(fault.file);
  const std::string checked = "levelcheck: " + std::to_string(report.filesChecked) + " files";
  if (report.faults.empty()) return checked + ", no faults";
  auto plural = [](size_t n, std::string_view word) {
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
  };
  return checked + ", " + plural(report.faults.size(), "fault") + " in " + plural(files.size(), "file");
}

}  // namespace Quorrel::Levelcheck
