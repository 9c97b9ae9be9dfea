#include "core/settings.h"

#include "core/file_ext.h"
#include "platform/own_path.h"
#include "platform/path_syntax.h"
#include "platform/profile_reader.h"

std::string SettingsPath() { return ChangeFileExt(platform::ParamStr0(), ".ini", platform::OwnPathSyntax()); }

bool ReadIniString(const std::string& Section, const std::string& Key, std::string& Value,
                   const std::string& IniFile, int BufferSize) {
  return platform::ReadProfileString(Section, Key, Value, BufferSize, IniFile) > 0;
}

std::vector<std::string> ReadIniStrings(const std::vector<IniKey>& Keys, const std::string& IniFile,
                                        int BufferSize) {
  std::vector<platform::ProfileKey> keys;
  for (const IniKey& key : Keys) keys.push_back({key.Section, key.Key});
  return platform::ReadProfileStrings(keys, BufferSize, IniFile);
}
