#pragma once
// Converting between the encodings settings files are written in and the
// platform's own text encoding (UTF-8 on Linux, the ANSI code page on Windows).

#include <string>
#include <string_view>

namespace codepage {

// Converts code page 932 bytes to the platform's own encoding.
std::string NativeFromCp932(std::string_view cp932);

}  // namespace codepage
