#pragma once
// Reading values of a settings file: INI text in code page 932, UTF-8 or
// UTF-16, read in one pass through a small fixed buffer.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace settings_reader {

// A value of a settings file: its section and key, in the platform's own
// encoding.
struct ValueName {
  std::string section;
  std::string key;
};

// Reads each value named from file (open for reading in binary mode, at its
// start), in the platform's own encoding, cut to what buffer_size - 1 bytes
// of code page 932 hold: the value of the key in the first section of its
// name. One pass gives what a read of each value alone would give. A value
// is empty where it reads as nothing or the file can't be read.
std::vector<std::string> ReadValues(std::FILE* file, const std::vector<ValueName>& names, int buffer_size);

// Whether file (at its start) is read as UTF-8: it starts with UTF-8's
// byte-order mark, or it has none of UTF-8's or UTF-16's and
// encoding::UnmarkedTextJudge tells it is UTF-8 (well-formed, not all ASCII,
// and no likelier code page 932). Reads no further than the first byte
// that is no UTF-8; false when the file can't be read.
bool IsUtf8File(std::FILE* file);

// ReadValues for a file that IsUtf8File tells is UTF-8 (file at its start).
std::vector<std::string> ReadUtf8Values(std::FILE* file, const std::vector<ValueName>& names,
                                        int buffer_size);

}  // namespace settings_reader
