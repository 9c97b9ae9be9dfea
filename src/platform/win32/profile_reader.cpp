#include "platform/profile_reader.h"

#include <windows.h>

#include <vector>

namespace platform {

std::size_t ReadProfileString(const std::string& section, const std::string& key, std::string& value,
                              int buffer_size, const std::string& path) {
  value.clear();
  if (buffer_size <= 0) return 0;
  // Zero-filled: where a cut falls inside a two-byte character the reader
  // may leave the byte before the terminating NUL unwritten, and the value
  // then ends at the last whole character.
  std::vector<char> buffer(static_cast<std::size_t>(buffer_size), '\0');
  const DWORD count = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(),
                                               static_cast<DWORD>(buffer_size), path.c_str());
  value.assign(buffer.data());
  return count;
}

}  // namespace platform
