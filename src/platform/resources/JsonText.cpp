/*
 * Turns JSON text into a document or a place and reason, and gives typed and printable access to
 * its values. Parse drives nlohmann's SAX parser with Builder, which fills the document and
 * records an error; PlaceOf and Reason turn that record into the message. The number readers
 * answer nullopt for a wrong type instead of throwing, and the text helpers shorten and escape
 * strings for error lines.
 */
#include "platform/resources/JsonText.h"

#include <algorithm>
#include <limits>

namespace Quorrel::Platform::JsonText {

namespace {

using nlohmann::json;

// The DOM builder nlohmann uses itself, with its error hook replaced: the parser hands every
// error here (syntax and number overflow alike) with the byte it stopped at, and nothing throws.
class Builder : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  explicit Builder(json& result) : json_sax_dom_parser(result, false) {}

  // Hides the base class's method rather than overriding it, so it is reached only because
  // sax_parse is given a Builder pointer. The base call marks the builder as errored and returns
  // false, which stops the parser.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& lastToken, const Exception& ex) {
    failed = true;
    bytesRead = position;
    token = lastToken;
    // Id 406 is nlohmann's out_of_range error for a number too large for a double.
    overflow = ex.id == 406;
    message = ex.what();
    return json_sax_dom_parser::parse_error(position, lastToken, ex);
  }

  bool failed = false;
  bool overflow = false;
  std::size_t bytesRead = 0;
  std::string token;
  std::string message;
};

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." keeps only
// what follows the place, which this reader states itself.
std::string Reason(std::string message) {
  if (const size_t bracket = message.find("] "); message.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos)
    message.erase(0, bracket + 2);
  if (message.rfind("parse error", 0) == 0) {
    if (const size_t colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
  }
  return message;
}

// Offset 6 in "[1,\n2 3]" has one newline before it, at index 3, so the line is 2 and the column 6
// - 4 + 1 = 3. Columns count bytes, not characters.
std::string PlaceOf(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  const size_t lineStart = before.rfind('\n');
  const size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return "line " + std::to_string(line) + " column " + std::to_string(column);
}

}  // namespace

Parsed Parse(std::string_view text) {
  Parsed out;
  json result;
  Builder builder(result);
  bool ok = false;
  try {
    // The final true makes the parser reject anything but whitespace after the document.
    ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true);
  } catch (const std::exception& error) {
    // Only allocation failures are left to throw here.
    out.reason = std::string("cannot be read: ") + error.what();
    return out;
  }
  if (ok && !builder.failed && !builder.is_errored()) {
    out.document = std::move(result);
    return out;
  }
  // The parser stops just past the offending byte; an overflowing number is pointed at its start.
  size_t offset = builder.bytesRead > 0 ? builder.bytesRead - 1 : 0;
  if (builder.overflow) offset = builder.bytesRead >= builder.token.size() ? builder.bytesRead - builder.token.size() : 0;
  out.place = PlaceOf(text, offset);
  out.reason = "invalid JSON: " + (builder.message.empty() ? std::string("cannot be read") : Reason(builder.message));
  return out;
}

std::optional<int64_t> Integer(const json& value) {
  // is_number_integer is true for unsigned values too, so this test comes first; otherwise
  // 9223372036854775808 would turn negative instead of becoming 9223372036854775807.
  if (value.is_number_unsigned()) {
    const uint64_t n = value.get<uint64_t>();
    return static_cast<int64_t>(std::min<uint64_t>(n, std::numeric_limits<int64_t>::max()));
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  return std::nullopt;
}

std::optional<int64_t> IntegerIn(const json& value, int64_t low, int64_t high) {
  const std::optional<int64_t> n = Integer(value);
  if (!n || *n < low || *n > high) return std::nullopt;
  return n;
}

std::optional<double> Number(const json& value) {
  if (value.is_number_float()) return value.get<double>();
  if (value.is_number_unsigned()) return static_cast<double>(value.get<uint64_t>());
  if (value.is_number_integer()) return static_cast<double>(value.get<int64_t>());
  return std::nullopt;
}

namespace {

constexpr size_t kLongest = 40;

// Quotes and backslashes are not plain, because Quoted adds its quotes without escaping. Bytes
// from 0x80 up fail one of the two bounds whether char is signed or not.
bool PlainAscii(std::string_view text) {
  return text.size() <= kLongest &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

std::string Escaped(std::string_view text) {
  const bool cut = text.size() > kLongest;
  // The cut counts bytes and may split a UTF-8 character; the replace handler then writes a
  // replacement character where the default handler would throw.
  const std::string kept(text.substr(0, kLongest));
  // Dumped as JSON so control characters and broken UTF-8 cannot reach a terminal raw.
  return json(kept).dump(-1, ' ', false, json::error_handler_t::replace) + (cut ? "..." : "");
}

}  // namespace

std::string Printable(std::string_view text) { return PlainAscii(text) ? std::string(text) : Escaped(text); }

std::string Quoted(std::string_view text) { return PlainAscii(text) ? "\"" + std::string(text) + "\"" : Escaped(text); }

std::string Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::string: return "string " + Quoted(value.get_ref<const std::string&>());
    case json::value_t::number_float:
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "number " + value.dump();
    case json::value_t::boolean: return std::string("boolean ") + (value.get<bool>() ? "true" : "false");
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::null: return "null";
    default: return value.type_name();
  }
}

}  // namespace Quorrel::Platform::JsonText
