#include "platform/profile_reader.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "settings_reader/read_value.h"

namespace platform {
namespace {

// GetPrivateProfileStringA reads a file without a byte-order mark in the
// ANSI code page, which garbles the UTF-8 that today's editors save. A file
// the project's reader tells is UTF-8, marked or not, is read by that
// reader, as on Linux; every other file (code page 932, UTF-16 with its
// mark) by the system's. Both builds tell by settings_reader::IsUtf8File, so
// they agree on every file. nullopt where the system's reader has the file.
std::optional<std::vector<std::string>> ReadIfUtf8(const std::vector<settings_reader::ValueName>& names,
                                                   int buffer_size, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::setvbuf(file, nullptr, _IONBF, 0);  // the reader has a buffer of its own
  std::optional<std::vector<std::string>> values;
  if (settings_reader::IsUtf8File(file) && std::fseek(file, 0, SEEK_SET) == 0) {
    values = settings_reader::ReadUtf8Values(file, names, buffer_size);
  }
  std::fclose(file);
  return values;
}

std::string ReadWithSystemReader(const settings_reader::ValueName& name, int buffer_size,
                                 const std::string& path) {
  if (buffer_size <= 0) return "";
  // Zero-filled: where a cut falls inside a two-byte character the reader
  // may leave the byte before the terminating NUL unwritten, and the value
  // then ends at the last whole character.
  std::vector<char> buffer(static_cast<std::size_t>(buffer_size), '\0');
  GetPrivateProfileStringA(name.section.c_str(), name.key.c_str(), "", buffer.data(),
                           static_cast<DWORD>(buffer_size), path.c_str());
  return buffer.data();
}

}  // namespace

// The system's reader keeps the file it last read in memory while it is
// unchanged, so its one call per key reads the file once; a single
// GetPrivateProfileSectionA would hand over raw lines whose quotes, blanks,
// repeated keys and cuts the launcher would have to read itself, and then
// no longer read code page 932 files exactly as the system does.
std::vector<std::string> ReadProfileStrings(const std::vector<settings_reader::ValueName>& names,
                                            int buffer_size, const std::string& path, std::string* unreadable) {
  if (std::optional<std::vector<std::string>> utf8 = ReadIfUtf8(names, buffer_size, path)) return *utf8;
  std::vector<std::string> values;
  for (const settings_reader::ValueName& name : names)
    values.push_back(ReadWithSystemReader(name, buffer_size, path));
  // The system's reader says nothing of a file it could not reach: where it
  // read nothing, whether the file's server is out of reach.
  if (unreadable != nullptr && std::all_of(values.begin(), values.end(), [](auto& value) { return value.empty(); }) &&
      GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    switch (GetLastError()) {
      case ERROR_BAD_NETPATH:
      case ERROR_NETNAME_DELETED:
      case ERROR_UNEXP_NET_ERR:
      case ERROR_BAD_NET_NAME:
      case ERROR_SEM_TIMEOUT:
      case ERROR_NETWORK_UNREACHABLE:
      case ERROR_HOST_UNREACHABLE:
      case ERROR_CONNECTION_ABORTED:
        *unreadable =
            "サーバーに接続できません。"
            "ネットワークに接続されているかを確認し、しばらくしてからもう一度押してください。"
            "解決しないときは、システム管理者に問い合わせてください。";
        break;
      default: break;
    }
  }
  return values;
}

std::string SilentServerReason() {
  return "サーバーが応答しません。"
         "ネットワークに接続されているかを確認し、しばらくしてからもう一度押してください。"
         "解決しないときは、システム管理者に問い合わせてください。";
}

}  // namespace platform
