#include "core/settings.h"

#include "core/file_ext.h"
#include "platform/own_path.h"
#include "platform/path_syntax.h"
#include "platform/profile_reader.h"

std::string SettingsPath() { return ChangeFileExt(platform::ParamStr0(), ".ini", platform::OwnPathSyntax()); }

bool ReadIniString(const std::string& Section, const std::string& Key, std::string& Value,
                   const std::string& IniFile, int BufferSize, std::string* Unreadable) {
  Value = platform::ReadProfileStrings({{Section, Key}}, BufferSize, IniFile, Unreadable).front();
  return !Value.empty();
}
