#pragma once
// Converting between the encodings settings files are written in and the
// platform's own text encoding (UTF-8 on Linux, the ANSI code page on Windows).
// Bytes that form no character of the source encoding never fail a
// conversion to the platform's encoding: each becomes U+FFFD (or the
// platform's stand-in where its encoding lacks U+FFFD).

#include <optional>
#include <string>
#include <string_view>

namespace encoding {

// Converts code page 932 bytes to the platform's own encoding. A lead byte
// with a valid trail byte that maps to no character becomes one U+FFFD; any
// other byte that is no character becomes one U+FFFD by itself.
std::string NativeFromCp932(std::string_view cp932);

// Converts UTF-8 to the platform's own encoding.
std::string NativeFromUtf8(std::string_view utf8);

// Converts text in the platform's own encoding to code page 932; nullopt when
// it holds bytes that are no character or a character code page 932 lacks.
std::optional<std::string> Cp932FromNative(std::string_view native);

// Converts text in the platform's own encoding to UTF-8.
std::string Utf8FromNative(std::string_view native);

}  // namespace encoding
