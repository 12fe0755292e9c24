#pragma once
// UTF-8 ⇄ UTF-16 for text crossing into Java. JNI's own UTF-8 calls use "modified UTF-8",
// which mangles characters outside the BMP and NUL, so the bridge converts itself. Malformed
// input (bad bytes, overlong forms, lone surrogates) becomes U+FFFD; nothing is dropped.
#include <string>
#include <string_view>

namespace Quorrel::Platform {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace Quorrel::Platform
