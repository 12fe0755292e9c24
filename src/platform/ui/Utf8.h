#pragma once
// UTF-8 helpers for text fields and line breaking. Positions are byte offsets that always fall
// on the start of a code point.
#include <cstddef>
#include <string>
#include <string_view>

namespace Quorrel::Platform::Utf8 {

// The offset just past the code point starting at `at` (at < size).
size_t Next(std::string_view s, size_t at);
// The start of the code point that ends at `end` (end > 0).
size_t Previous(std::string_view s, size_t end);
size_t CountCodePoints(std::string_view s);
// The first `count` code points of `s`.
std::string_view Prefix(std::string_view s, size_t count);
// Keeps well-formed code points only (no overlongs, surrogates or values past U+10FFFF), and
// drops control characters, so a single-line field never holds a newline or stray bytes.
std::string SanitizeLine(std::string_view s);

}  // namespace Quorrel::Platform::Utf8
