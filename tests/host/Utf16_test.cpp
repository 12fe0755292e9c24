/*
 * Checks conversion between UTF-8 and UTF-16: valid text must survive the round trip, and
 * malformed input on either side must turn into replacement characters while the text around it is
 * kept.
 */
#include "platform/host/Utf16.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace Quorrel::Platform {
namespace {

TEST(Utf16, ValidTextRoundTrips) {
  for (const std::string& text : std::initializer_list<std::string>{"", "plain", "\u00e9t\u00e9", "\u2713 done", "\U0001F600\U0010FFFF",
                                 std::string("nul\0inside", 10)}) {
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  }
  // Subtracting 0x10000 leaves 0xF600; its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200,
  // give 0xDE00.
  EXPECT_EQ(Utf8ToUtf16("\U0001F600"), (std::u16string{0xD83D, 0xDE00}));
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"a\xff" "b", u"a\uFFFDb"},
      {"\xc0\xaf", u"\uFFFD\uFFFD"},          // overlong '/'
      {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate written as UTF-8
      {"\xe2\x9c", u"\uFFFD\uFFFD"},          // cut short
      {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', 0xD800, u'y', 0xDC00}), "x\uFFFDy\uFFFD") << "lone surrogates";
}

}  // namespace
}  // namespace Quorrel::Platform
