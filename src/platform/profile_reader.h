#pragma once
// Reading values of an INI file.

#include <string>
#include <vector>

#include "settings_reader/read_value.h"

namespace platform {

// Reads each of names from the INI file at path, opening it and telling its
// encoding once. Each value is cut to at most buffer_size - 1 bytes of the
// ANSI code page (code page 932), never inside a character: a buffer of 50
// delivers at most 49 bytes, as the last byte holds the terminating NUL. A
// value is empty where it reads as nothing.
std::vector<std::string> ReadProfileStrings(const std::vector<settings_reader::ValueName>& names,
                                            int buffer_size, const std::string& path);

}  // namespace platform
