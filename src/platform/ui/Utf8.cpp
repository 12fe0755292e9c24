/*
 * Steps through, counts, cuts and cleans UTF-8 text. Next and Previous look only for continuation
 * bytes and validate nothing, so counting and prefixes are exact only for well-formed text.
 * SanitizeLine decodes each sequence in full and returns text of that kind.
 */
#include "platform/ui/Utf8.h"

#include <cstdint>

namespace Quorrel::Platform::Utf8 {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence at `at`, and its value; 0 when malformed.
size_t Decode(std::string_view s, size_t at, uint32_t& value) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = b(at);
  size_t n;
  uint32_t min;
  if (c < 0x80) {
    value = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    n = 2, value = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, value = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, value = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is malformed; returning here also keeps the reads
  // below in bounds.
  if (at + n > s.size()) return 0;
  for (size_t i = 1; i < n; ++i) {
    if (!IsContinuation(b(at + i))) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (b(at + i) & 0x3F);
  }
  // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is refused as overlong.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return n;
}
}  // namespace

size_t Next(std::string_view s, size_t at) {
  ++at;
  while (at < s.size() && IsContinuation(static_cast<unsigned char>(s[at]))) ++at;
  return at;
}

size_t Previous(std::string_view s, size_t end) {
  size_t at = end - 1;
  while (at > 0 && IsContinuation(static_cast<unsigned char>(s[at]))) --at;
  return at;
}

size_t CountCodePoints(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i = Next(s, i)) ++n;
  return n;
}

std::string_view Prefix(std::string_view s, size_t count) {
  size_t at = 0;
  for (size_t i = 0; i < count && at < s.size(); ++i) at = Next(s, at);
  return s.substr(0, at);
}

std::string SanitizeLine(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    uint32_t value = 0;
    size_t n = Decode(s, i, value);
    if (n == 0) {
      // Skipping a single byte lets decoding resume at a valid character right after a broken lead
      // byte.
      ++i;
      continue;
    }
    bool control = value < 0x20 || value == 0x7F || (value >= 0x80 && value < 0xA0);
    if (!control) out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace Quorrel::Platform::Utf8
