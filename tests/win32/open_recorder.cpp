// Stands in for the program a file type is associated with: appends the
// arguments it was started with, in UTF-8, one run a line, to requests.log
// beside itself.

#include <shellapi.h>
#include <windows.h>

#include <fstream>
#include <string>

#include "support/win32_windows.h"

using test::Utf8;

int main() {
  wchar_t own_path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, own_path, MAX_PATH);
  std::wstring log_path(own_path, length);
  log_path.resize(log_path.find_last_of(L'\\') + 1);
  log_path += L"requests.log";

  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::string line;
  for (int i = 1; i < count; ++i) line += (i > 1 ? "\t" : "") + Utf8(arguments[i]);
  LocalFree(arguments);

  std::ofstream(log_path.c_str(), std::ios::app | std::ios::binary) << line << "\n";
  return 0;
}
