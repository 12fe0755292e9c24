#pragma once
// AnalyticsLog: where analytics events go off the phone. Each report becomes one JSON line in
// <data folder>/analytics.jsonl, so a desktop session's events can be read back:
//   {"time":"2026-03-14T10:00:00","event":"round_win",
//    "params":[{"name":"level","value":"7","type":"1"},{"name":"star","value":"2","type":"0"},…]}
// Values and type codes stay text, exactly as the phone's helper would receive them. The time is
// the local time from Platform::Clock. Main thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Quorrel {

class AnalyticsLog {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  static std::filesystem::path FilePath();

  // Arrays of unequal length are written as they are: a missing entry is JSON null. Returns
  // whether the line was written; a failure is logged once until a write succeeds again.
  static bool Append(std::string_view eventName, const std::vector<std::string>& paramNames,
                     const std::vector<std::string>& paramValues, const std::vector<std::string>& paramTypes);
};

}  // namespace Quorrel
