#pragma once
// GameSettings: the per-build settings in content/config/settings.json — where feedback goes,
// which page the network check fetches, the store id and the Java classes of the phone host.
//
// Every field must be present and well formed; each can be overridden by the environment
// variable QUORREL_<FIELD> (QUORREL_PRODUCT_ID for "product_id"), which wins over the file.
// A missing file, bad JSON or a bad field is not papered over with a default: Load returns the
// one line that names the file (or variable) and the field, and start-up prints it and stops.
//
// Start-up loads the settings once and publishes them with SetCurrent; readers (the host
// adapters, the network check, the feedback form) use Current on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Quorrel {

struct GameSettingsLoad;

struct GameSettings {
  std::string feedbackEndpoint;    // "feedback_endpoint": https base URL, no trailing '/'
  std::string productId;           // "product_id": 24 lowercase hexadecimal digits
  std::string connectivityPage;    // "connectivity_page": https page fetched by the network check
  std::string applicationId;       // "application_id": the store's package name
  std::string hostActivityClass;   // "host_activity_class": has the static field currentActivity
  std::string helperClass;         // "helper_class": adverts, banner, analytics delivery
  std::string vibrateHelperClass;  // "vibrate_helper_class"
  std::string toastClass;          // "toast_class"
  std::string notificationClass;   // "notification_class"

  // Looks a variable up; nullopt when it is not set.
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;

  static constexpr std::string_view kResourcePath = "config/settings";

  // Reads kResourcePath from the content folder, with the process environment on top.
  static GameSettingsLoad Load();
  static GameSettingsLoad Load(const Environment& environment);
  // fileName only names the source in error lines.
  static GameSettingsLoad FromJson(const nlohmann::json& document, const std::string& fileName, const Environment& environment);

  static Environment ProcessEnvironment();
  // "product_id" → "QUORREL_PRODUCT_ID".
  static std::string EnvironmentName(std::string_view field);

  // Empty settings until start-up publishes the loaded ones.
  static const GameSettings& Current();
  static void SetCurrent(GameSettings settings);
};

struct GameSettingsLoad {
  std::optional<GameSettings> settings;
  std::string error;  // set exactly when settings is empty
};

}  // namespace Quorrel
