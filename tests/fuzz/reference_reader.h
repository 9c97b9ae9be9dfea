#pragma once
// A plain model of how a settings file is read, to hold the streaming reader
// against: it decodes the whole file at once and looks at it line by line.

#include <string>
#include <string_view>

namespace reference {

// The value of key in the first section named section of file, as
// settings_reader::ReadValues delivers it: UTF-8, cut to what buffer_size - 1 bytes of
// code page 932 hold; empty when it reads as nothing.
std::string ReadValue(std::string_view file, std::string_view section, std::string_view key, int buffer_size);

// Length of the well-formed UTF-8 sequence at text[at], or 0 when none starts there.
std::size_t Utf8Length(std::string_view text, std::size_t at);

// Bytes code page 932 needs for the UTF-8 text at the least: its own
// length for each character it has, one for U+FFFD (which may stand for a
// single byte) and two for each other character it lacks.
std::size_t Cp932WidthAtLeast(std::string_view utf8);

}  // namespace reference
