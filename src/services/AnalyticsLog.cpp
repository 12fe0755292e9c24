/*
 * Writes each analytics event as one JSON object on its own line at the end of a file in the data
 * folder. Append builds the object, turns it into text and opens the file afresh for that single
 * write, so no handle is kept between events. A process-wide flag holds back repeated warnings
 * while writing keeps failing.
 */
#include "services/AnalyticsLog.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/device/Clock.h"
#include "platform/device/DebugLog.h"
#include "platform/device/Device.h"

namespace Quorrel {

namespace {

bool failureReported = false;

// Lets Append read past the end of a shorter list without a bounds error.
nlohmann::ordered_json Entry(const std::vector<std::string>& list, size_t i) {
  return i < list.size() ? nlohmann::ordered_json(list[i]) : nlohmann::ordered_json(nullptr);
}

}  // namespace

std::filesystem::path AnalyticsLog::FilePath() { return Platform::Device::DataFolder() / kFileName; }

bool AnalyticsLog::Append(std::string_view eventName, const std::vector<std::string>& paramNames,
                          const std::vector<std::string>& paramValues, const std::vector<std::string>& paramTypes) {
  nlohmann::ordered_json line;
  line["time"] = Platform::Clock::Format(Platform::Clock::Now(), "yyyy-MM-ddTHH:mm:ss");
  line["event"] = std::string(eventName);
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  // The longest list decides: 3 names with 2 values give 3 entries, the last with a null value.
  const size_t count = std::max({paramNames.size(), paramValues.size(), paramTypes.size()});
  for (size_t i = 0; i < count; ++i) {
    nlohmann::ordered_json p;
    p["name"] = Entry(paramNames, i);
    p["value"] = Entry(paramValues, i);
    p["type"] = Entry(paramTypes, i);
    params.push_back(std::move(p));
  }
  line["params"] = std::move(params);
  // Text that is not UTF-8 is written with replacement characters rather than losing the event.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  const std::filesystem::path file = FilePath();
  // Binary mode keeps the line ending a bare newline on every platform.
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (out) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing before the stream is tested brings out errors that buffering would hide until the
    // file closes.
    out.flush();
  }
  if (out) {
    // A success re-arms the warning for the next run of failures.
    failureReported = false;
    return true;
  }
  if (!failureReported) {
    failureReported = true;
    Platform::Debug::LogWarning("analytics: cannot append to " + file.string() +
                                "; events are not being recorded (check the data folder, or choose another "
                                "with --data-dir)");
  }
  return false;
}

}  // namespace Quorrel
