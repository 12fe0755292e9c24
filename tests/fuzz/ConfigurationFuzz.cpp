// The tuning record and the per-build settings: any text gives a record or one error line.
#include "FuzzSupport.h"

#include "services/GameConfiguration.h"
#include "services/GameSettings.h"
#include "platform/resources/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Quorrel;
  Fuzz::QuietLog();
  const std::string_view text = Fuzz::Text(data, size);
  const std::optional<GameConfiguration> config = GameConfiguration::Parse(text, "fuzz.json");
  if (config && (config->ConfLevelLoopStart > config->ConfLevelLoopEnd || config->ConfLevelLoopEnd > config->TotalLevelCount))
    Fuzz::Fail("a configuration with a loop outside its levels was accepted");

  const Platform::JsonText::Parsed parsed = Platform::JsonText::Parse(text);
  if (!parsed) {
    if (parsed.place.empty() && parsed.reason.rfind("cannot be read", 0) != 0) Fuzz::Fail("a JSON error without a place");
    return 0;
  }
  // The settings with no environment, then with every variable set to the input's first line.
  const std::string firstLine(text.substr(0, text.find('\n')));
  const GameSettings::Environment none = [](const std::string&) { return std::optional<std::string>{}; };
  const GameSettings::Environment all = [&](const std::string&) { return std::optional<std::string>{firstLine}; };
  for (const auto& environment : {none, all}) {
    const GameSettingsLoad loaded = GameSettings::FromJson(*parsed.document, "settings.json", environment);
    if (loaded.settings.has_value() == !loaded.error.empty()) Fuzz::Fail("settings and error disagree: " + loaded.error);
  }
  return 0;
}
