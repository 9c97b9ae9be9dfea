#pragma once
// Settings files made by the tests, and reading them back.

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"

namespace test {

// The encodings a settings file may be written in.
enum class FileEncoding { kCp932, kUtf8, kUtf8WithBom, kUtf16LeWithBom, kUtf16BeWithBom };

// A readable name for an encoding, usable in a test's name.
std::string NameOf(FileEncoding encoding);
void PrintTo(FileEncoding encoding, std::ostream* out);

// utf8 written in encoding, with the byte-order mark the encoding names.
std::string Encode(std::string_view utf8, FileEncoding encoding);

// What platform::ReadProfileStrings delivers for one value.
std::string ReadSetting(const std::string& path, const std::string& section, const std::string& key,
                        int buffer_size);

// A value to read: its section and key, and what reading it alone gives
// (empty: nothing).
struct Sought {
  std::string section;
  std::string key;
  std::string expected;
};

// Reads, in one pass through platform::ReadProfileStrings, every value of
// sought with buffer_size, and checks each against what it alone gives.
void ExpectOnePassReadsAsEachAlone(const std::string& path, const std::vector<Sought>& sought,
                                   int buffer_size);

}  // namespace test
