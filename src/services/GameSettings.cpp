/*
 * Turns the settings JSON into a checked GameSettings record, or into a single error line. Load
 * finds and parses the file, then FromJson walks one table of fields, takes each value from the
 * environment or the document, checks its shape and stores it through a member pointer. The first
 * bad field ends the walk, so no half-filled record gets out. The published record sits in one
 * function-local static that Current and SetCurrent share; Load leaves it alone, so its caller has
 * to publish the result.
 */
#include "services/GameSettings.h"

#include <cctype>
#include <cstdlib>

#include "platform/resources/JsonText.h"
#include "platform/resources/Resources.h"

namespace Quorrel {

namespace {

enum class Shape { HttpsUrl, HexId24, PackageName, JavaClass };

// One row ties a JSON key to the member it fills and the shape its value must have; the key also
// yields the environment variable's name.
struct FieldSpec {
  const char* key;
  std::string GameSettings::*member;
  Shape shape;
};

// A new setting needs a row here: FromJson visits just these rows, so a member without one would
// stay empty with no error.
constexpr FieldSpec kFields[] = {
    {"feedback_endpoint", &GameSettings::feedbackEndpoint, Shape::HttpsUrl},
    {"product_id", &GameSettings::productId, Shape::HexId24},
    {"connectivity_page", &GameSettings::connectivityPage, Shape::HttpsUrl},
    {"application_id", &GameSettings::applicationId, Shape::PackageName},
    {"host_activity_class", &GameSettings::hostActivityClass, Shape::JavaClass},
    {"helper_class", &GameSettings::helperClass, Shape::JavaClass},
    {"vibrate_helper_class", &GameSettings::vibrateHelperClass, Shape::JavaClass},
    {"toast_class", &GameSettings::toastClass, Shape::JavaClass},
    {"notification_class", &GameSettings::notificationClass, Shape::JavaClass},
};

bool IsIdentifierStart(char c, bool javaStyle) {
  return std::isalpha(static_cast<unsigned char>(c)) || (javaStyle && (c == '_' || c == '$'));
}

bool IsIdentifierPart(char c, bool javaStyle) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (javaStyle && c == '$');
}

// Dot-separated identifiers: Java class names ("com.a.B$C") or Android package names ("com.a.b",
// at least two segments, each starting with a letter).
bool IsDottedName(std::string_view text, bool javaStyle) {
  int segments = 0;
  size_t start = 0;
  // With <= a trailing dot is still seen: for "a." the second pass has start 2, equal to the size,
  // and its empty segment is refused. Empty text fails the same way on the first pass.
  while (start <= text.size()) {
    // For the last segment find gives npos, which min turns into the text's end; start then lands
    // one past the end and stops the loop.
    const size_t dot = std::min(text.find('.', start), text.size());
    const std::string_view segment = text.substr(start, dot - start);
    if (segment.empty() || !IsIdentifierStart(segment[0], javaStyle)) return false;
    for (char c : segment)
      if (!IsIdentifierPart(c, javaStyle)) return false;
    ++segments;
    start = dot + 1;
  }
  return javaStyle ? segments >= 1 : segments >= 2;
}

bool IsHttpsUrl(std::string_view text) {
  constexpr std::string_view scheme = "https://";
  if (text.substr(0, scheme.size()) != scheme) return false;
  for (char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  const std::string_view rest = text.substr(scheme.size());
  // The host ends at the first '/', '?' or '#', so an '@' is refused before that point but may
  // appear in the path.
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  return !host.empty() && host.find('@') == std::string_view::npos;
}

bool IsHexId24(std::string_view text) {
  if (text.size() != 24) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Empty when the value fits; else what it should look like.
std::string ShapeProblem(Shape shape, std::string_view value) {
  switch (shape) {
    case Shape::HttpsUrl:
      return IsHttpsUrl(value) ? "" : "must be an https:// URL with a host and no spaces";
    case Shape::HexId24:
      return IsHexId24(value) ? "" : "must be 24 lowercase hexadecimal digits";
    case Shape::PackageName:
      return IsDottedName(value, false) ? "" : "must be a package name such as com.company.game";
    case Shape::JavaClass:
      return IsDottedName(value, true) ? "" : "must be a full Java class name such as com.company.Helper";
  }
  return "";
}

GameSettingsLoad Failure(std::string line) { return {std::nullopt, std::move(line)}; }

// Dumping as ASCII-only JSON escapes line breaks and control characters, and replaces invalid
// UTF-8 instead of throwing, so an odd value still fits in a one-line error.
std::string Quoted(std::string_view text) { return nlohmann::json(std::string(text)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace); }

GameSettings& CurrentSlot() {
  static GameSettings current;
  return current;
}

}  // namespace

std::string GameSettings::EnvironmentName(std::string_view field) {
  std::string name = "QUORREL_";
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char c : field) name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return name;
}

GameSettings::Environment GameSettings::ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    if (const char* value = std::getenv(name.c_str())) return std::string(value);
    return std::nullopt;
  };
}

GameSettingsLoad GameSettings::FromJson(const nlohmann::json& document, const std::string& fileName,
                                            const Environment& environment) {
  const std::string where = "settings file " + fileName;
  if (!document.is_object()) return Failure(where + ": the top level must be a JSON object of settings");
  GameSettings settings;
  for (const FieldSpec& field : kFields) {
    const std::string variable = EnvironmentName(field.key);
    std::string value;
    std::string source;
    // A variable set to an empty string still counts as set: it hides the file's value and then
    // fails the shape check. An empty environment function leaves every value to the file.
    if (std::optional<std::string> fromEnvironment = environment ? environment(variable) : std::nullopt) {
      value = std::move(*fromEnvironment);
      source = "environment variable " + variable + " (overriding \"" + field.key + "\" of " + fileName + ")";
    } else {
      const auto found = document.find(field.key);
      if (found == document.end())
        return Failure(where + ": field \"" + field.key + "\" is missing (or set " + variable + ")");
      if (!found->is_string()) return Failure(where + ": field \"" + field.key + "\" must be a string");
      value = found->get<std::string>();
      source = where + ": field \"" + field.key + "\"";
    }
    if (field.shape == Shape::HttpsUrl)
      while (!value.empty() && value.back() == '/') value.pop_back();
    if (const std::string problem = ShapeProblem(field.shape, value); !problem.empty())
      return Failure(source + " " + problem + ", got " + Quoted(value));
    settings.*field.member = std::move(value);
  }
  return {std::move(settings), {}};
}

GameSettingsLoad GameSettings::Load() { return Load(ProcessEnvironment()); }

GameSettingsLoad GameSettings::Load(const Environment& environment) {
  using Platform::Resources;
  const std::filesystem::path file = Resources::Resolve(kResourcePath);
  if (file.empty())
    return Failure("settings file " + (Resources::ContentRoot() / "config/settings.json").string() +
                   " is missing: the build's content folder must have it");
  const std::optional<nlohmann::json> document = Resources::LoadJson(kResourcePath);
  if (!document) {
    // The loader has logged the details; the line that stops start-up says where and why itself,
    // so the text is parsed once more for the reason.
    std::string reason = "cannot be read";
    if (const std::optional<std::string> text = Resources::LoadText(kResourcePath)) {
      const Platform::JsonText::Parsed reparsed = Platform::JsonText::Parse(*text);
      // If the text cannot be loaded, or parses this time, the general reason below is given
      // instead.
      if (!reparsed) return Failure("settings file " + file.string() + ": " + reparsed.Error());
    }
    return Failure("settings file " + file.string() + " " + reason);
  }
  return FromJson(*document, file.string(), environment);
}

const GameSettings& GameSettings::Current() { return CurrentSlot(); }

void GameSettings::SetCurrent(GameSettings settings) { CurrentSlot() = std::move(settings); }

}  // namespace Quorrel
