#pragma once
// Reading one value of a settings file: INI text in code page 932, UTF-8 or
// UTF-16, read in one pass through a small fixed buffer.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace settings_reader {

// Reads the value of key in the first section named section from file (open
// for reading in binary mode, at its start) into value, in the platform's
// own encoding, cut to what buffer_size - 1 bytes of code page 932 hold.
// section and key are in the platform's own encoding. Returns value's length
// in bytes; 0, with value empty, when the value reads as nothing or the file
// can't be read.
std::size_t ReadValue(std::FILE* file, std::string_view section, std::string_view key, int buffer_size,
                      std::string& value);

}  // namespace settings_reader
