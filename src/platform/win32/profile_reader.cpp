#include "platform/profile_reader.h"

#include <windows.h>

#include <cstdio>
#include <optional>

#include "settings_reader/read_value.h"

namespace platform {
namespace {

// GetPrivateProfileStringA reads a file without a byte-order mark in the
// ANSI code page, which garbles the UTF-8 that today's editors save. A file
// the project's reader tells is UTF-8, marked or not, is read by that
// reader, as on Linux; every other file (code page 932, UTF-16 with its
// mark) by the system's. nullopt where the system's reader has the file.
std::optional<std::vector<std::string>> ReadIfUtf8(const std::vector<ProfileKey>& keys, int buffer_size,
                                                   const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::setvbuf(file, nullptr, _IONBF, 0);  // the reader has a buffer of its own
  std::optional<std::vector<std::string>> values;
  if (settings_reader::IsUtf8File(file) && std::fseek(file, 0, SEEK_SET) == 0) {
    std::vector<settings_reader::ValueName> names;
    for (const ProfileKey& key : keys) names.push_back({key.section, key.key});
    values = settings_reader::ReadUtf8Values(file, names, buffer_size);
  }
  std::fclose(file);
  return values;
}

std::size_t ReadWithSystemReader(const ProfileKey& key, std::string& value, int buffer_size,
                                 const std::string& path) {
  value.clear();
  if (buffer_size <= 0) return 0;
  // Zero-filled: where a cut falls inside a two-byte character the reader
  // may leave the byte before the terminating NUL unwritten, and the value
  // then ends at the last whole character.
  std::vector<char> buffer(static_cast<std::size_t>(buffer_size), '\0');
  const DWORD count = GetPrivateProfileStringA(key.section.c_str(), key.key.c_str(), "", buffer.data(),
                                               static_cast<DWORD>(buffer_size), path.c_str());
  value.assign(buffer.data());
  return count;
}

}  // namespace

std::size_t ReadProfileString(const std::string& section, const std::string& key, std::string& value,
                              int buffer_size, const std::string& path) {
  if (std::optional<std::vector<std::string>> utf8 = ReadIfUtf8({{section, key}}, buffer_size, path)) {
    value = std::move(utf8->front());
    return value.size();
  }
  return ReadWithSystemReader({section, key}, value, buffer_size, path);
}

// The system's reader keeps the file it last read in memory while it is
// unchanged, so its one call per key reads the file once; a single
// GetPrivateProfileSectionA would hand over raw lines whose quotes, blanks,
// repeated keys and cuts the launcher would have to read itself, and then
// no longer read code page 932 files exactly as the system does.
std::vector<std::string> ReadProfileStrings(const std::vector<ProfileKey>& keys, int buffer_size,
                                            const std::string& path) {
  if (std::optional<std::vector<std::string>> utf8 = ReadIfUtf8(keys, buffer_size, path)) return *utf8;
  std::vector<std::string> values(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) ReadWithSystemReader(keys[i], values[i], buffer_size, path);
  return values;
}

}  // namespace platform
