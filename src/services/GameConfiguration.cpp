/*
 * Reads the game's numeric settings from JSON and returns either a fully checked record or
 * nothing. Load and LoadFile fetch the text in different ways, and both hand it to Parse, which
 * has Read check the document against the Fields table. Read throws a Failure at the first
 * problem; Parse catches it, and Fail turns it into one log line and an empty optional. A partly
 * filled record therefore never reaches the caller.
 */
#include "services/GameConfiguration.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/device/DebugLog.h"
#include "platform/resources/JsonText.h"
#include "platform/resources/Resources.h"

namespace Quorrel {

namespace {

using nlohmann::json;

// Upper bound for fields with no tighter limit; a larger number in the file is refused, not
// wrapped.
constexpr int32_t Unbounded = std::numeric_limits<int32_t>::max();

// Ties a JSON key to the member it fills, with an inclusive range. A new setting needs a row in
// the table: without one, its key in the file is rejected as unknown.
struct Field {
  std::string_view name;
  int32_t GameConfiguration::*member;
  int32_t low;
  int32_t high;
};

// Every field the file must hold, with the values that make sense for it.
constexpr Field Fields[] = {
    {"TotalLevelCount", &GameConfiguration::TotalLevelCount, 1, GameConfiguration::InnerLevelCount},
    {"ConfLevelLoopStart", &GameConfiguration::ConfLevelLoopStart, 1, GameConfiguration::InnerLevelCount},
    {"ConfLevelLoopEnd", &GameConfiguration::ConfLevelLoopEnd, 1, GameConfiguration::InnerLevelCount},
    {"DefaultBubbleScore", &GameConfiguration::DefaultBubbleScore, 0, Unbounded},
    {"FallBubbleScore", &GameConfiguration::FallBubbleScore, 0, Unbounded},
    {"ShootBubbleScore", &GameConfiguration::ShootBubbleScore, 0, Unbounded},
    {"LevelBoxMax", &GameConfiguration::LevelBoxMax, 1, Unbounded},
    {"StarBoxMax", &GameConfiguration::StarBoxMax, 1, Unbounded},
    {"InitialCoins", &GameConfiguration::InitialCoins, 0, Unbounded},
    {"EnergyAimBoosterAmount", &GameConfiguration::EnergyAimBoosterAmount, 1, Unbounded},
    {"EnergyAimBoosterPrice", &GameConfiguration::EnergyAimBoosterPrice, 0, Unbounded},
    {"RocketBombBoosterAmount", &GameConfiguration::RocketBombBoosterAmount, 1, Unbounded},
    {"RocketBombBoosterPrice", &GameConfiguration::RocketBombBoosterPrice, 0, Unbounded},
    {"HorizontalBombBoosterAmount", &GameConfiguration::HorizontalBombBoosterAmount, 1, Unbounded},
    {"HorizontalBombBoosterPrice", &GameConfiguration::HorizontalBombBoosterPrice, 0, Unbounded},
    {"RainbowBubbleBoosterAmount", &GameConfiguration::RainbowBubbleBoosterAmount, 1, Unbounded},
    {"RainbowBubbleBoosterPrice", &GameConfiguration::RainbowBubbleBoosterPrice, 0, Unbounded},
    {"NumExtraBubbles", &GameConfiguration::NumExtraBubbles, 1, Unbounded},
    {"ADExtraBubbles", &GameConfiguration::ADExtraBubbles, 1, Unbounded},
    {"ExtraBubblesCost", &GameConfiguration::ExtraBubblesCost, 0, Unbounded},
    {"GameLoseGetGold", &GameConfiguration::GameLoseGetGold, 0, Unbounded},
};

// Thrown by Read. It does not derive from std::exception, so Parse needs a separate catch for it.
// An empty field means the problem concerns the whole document.
struct Failure {
  std::string field;
  std::string reason;
};

// With field "StarBoxMax" and reason "missing", the line ends in "field StarBoxMax: missing"; with
// an empty field, the reason follows the source directly.
std::optional<GameConfiguration> Fail(std::string_view source, const Failure& f) {
  Platform::Debug::LogError("config file " + std::string(source) + ": " +
                            (f.field.empty() ? std::string() : "field " + f.field + ": ") + f.reason);
  return std::nullopt;
}

// Unknown keys are looked for before missing ones, so a misspelt "StarBoxMx" is reported under the
// name that stands in the file, not as a missing StarBoxMax.
GameConfiguration Read(const json& doc) {
  if (!doc.is_object()) throw Failure{"", "expected a JSON object"};
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    bool known = false;
    for (const Field& f : Fields) known = known || f.name == it.key();
    if (!known) throw Failure{Platform::JsonText::Printable(it.key()), "is not a GameConfiguration field"};
  }
  GameConfiguration config;
  for (const Field& f : Fields) {
    auto it = doc.find(f.name);
    if (it == doc.end()) throw Failure{std::string(f.name), "missing"};
    const std::optional<int64_t> value = Platform::JsonText::Integer(*it);
    if (!value)
      throw Failure{std::string(f.name), "expected an integer, found " + Platform::JsonText::Describe(*it)};
    // The comparison runs on the 64-bit value, before narrowing. Both bounds are int32_t, so the
    // cast below cannot lose anything.
    if (*value < f.low || *value > f.high)
      throw Failure{std::string(f.name), "must be from " + std::to_string(f.low) + " to " + std::to_string(f.high) +
                                             ", found " + it->dump()};
    config.*f.member = static_cast<int32_t>(*value);
  }
  // Values that pass their own ranges must also fit together as start <= end <= total. With a
  // total of 10, an end of 11 is refused, while start 10 and end 10 pass. These two checks also
  // keep the start within the total.
  if (config.ConfLevelLoopEnd > config.TotalLevelCount)
    throw Failure{"ConfLevelLoopEnd", "must not be above TotalLevelCount (" + std::to_string(config.TotalLevelCount) + ")"};
  if (config.ConfLevelLoopStart > config.ConfLevelLoopEnd)
    throw Failure{"ConfLevelLoopStart", "must not be above ConfLevelLoopEnd (" + std::to_string(config.ConfLevelLoopEnd) + ")"};
  return config;
}

}  // namespace

// sourceName is used only to label the error line.
std::optional<GameConfiguration> GameConfiguration::Parse(std::string_view jsonText, std::string_view sourceName) {
  const Platform::JsonText::Parsed parsed = Platform::JsonText::Parse(jsonText);
  if (!parsed) return Fail(sourceName, {"", parsed.Error()});
  try {
    return Read(*parsed.document);
  } catch (const Failure& f) {
    return Fail(sourceName, f);
  } catch (const std::exception& e) {
    return Fail(sourceName, {"", std::string("cannot be read: ") + e.what()});
  }
}

std::optional<GameConfiguration> GameConfiguration::Load() {
  const std::optional<std::string> text = Platform::Resources::LoadText(ContentFile);
  // Built before the text is checked, so a missing file and a faulty one are both reported with
  // the full path.
  const std::string source = (Platform::Resources::ContentRoot() / ContentFile).string();
  if (!text) return Fail(source, {"", "missing"});
  return Parse(*text, source);
}

std::optional<GameConfiguration> GameConfiguration::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code error;
  // On some platforms a directory opens as a stream and fails only when read, so it is refused
  // here. The error_code overload keeps is_directory from throwing.
  if (!in || std::filesystem::is_directory(file, error)) return Fail(file.string(), {"", "cannot be opened"});
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

}  // namespace Quorrel
