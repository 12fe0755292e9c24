#pragma once
// JsonText: JSON read from outside the program (level files, configuration, sprite indexes, bot
// reports) without letting any of it throw past the reader.
//
// nlohmann's parser throws parse_error for bad syntax but out_of_range for a number too large for
// a double ("1e400"), and get<T>() throws type_error or converts out of range silently; a reader
// that catches one of them aborts on the others. Parse never throws and always says where: the
// line and column of the byte where reading stopped (both from 1).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Quorrel::Platform::JsonText {

struct Parsed {
  std::optional<nlohmann::json> document;  // set when the text is valid JSON
  std::string place;                       // "line 3 column 14" on failure
  std::string reason;                      // "invalid JSON: ..." on failure

  explicit operator bool() const { return document.has_value(); }
  // "line 3 column 14: invalid JSON: ..." (empty on success).
  std::string Error() const { return place.empty() ? reason : place + ": " + reason; }
};

Parsed Parse(std::string_view text);

// A JSON integer as a signed 64-bit value (unsigned values above its range saturate, so they
// still fail any range check); nullopt for anything that is not an integer.
std::optional<int64_t> Integer(const nlohmann::json& value);
// The integer when it lies in [low, high]; nullopt otherwise.
std::optional<int64_t> IntegerIn(const nlohmann::json& value, int64_t low, int64_t high);
// Any JSON number as a double (always finite: the parser refuses overflow); nullopt otherwise.
std::optional<double> Number(const nlohmann::json& value);

// Text from the file fit for an error line: as it is when it is short printable ASCII, else cut
// and written as a JSON string, so a newline or a terminal escape in a key cannot split or
// garble the line.
std::string Printable(std::string_view text);
// The same, always in double quotes: "c7", "Colour".
std::string Quoted(std::string_view text);

// A short description for error lines: `string "x"`, `number 3.5`, `boolean true`, `a list`,
// `an object`, `null`. Never prints a whole list or object, and cuts long strings.
std::string Describe(const nlohmann::json& value);

}  // namespace Quorrel::Platform::JsonText
