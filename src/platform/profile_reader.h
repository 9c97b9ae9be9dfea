#pragma once
// Reading values of an INI file.

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Reads the value of key in section of the INI file at path into value, cut
// to at most buffer_size - 1 bytes of the ANSI code page (code page 932),
// never inside a character: a buffer of 50 delivers at most 49 bytes, as the
// last byte holds the terminating NUL. Returns the count the reader reports,
// 0 when the value reads as nothing (value is then empty).
std::size_t ReadProfileString(const std::string& section, const std::string& key, std::string& value,
                              int buffer_size, const std::string& path);

// A value of an INI file: its section and key.
struct ProfileKey {
  std::string section;
  std::string key;
};

// Reads each of keys as ReadProfileString reads it, opening and telling the
// file's encoding once. A value is empty where it reads as nothing.
std::vector<std::string> ReadProfileStrings(const std::vector<ProfileKey>& keys, int buffer_size,
                                            const std::string& path);

}  // namespace platform
