#pragma once
// Expected texts are written in UTF-8; the launcher's own texts are in the
// platform's encoding (UTF-8 on Linux, the ANSI code page on Windows).

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

// Converts UTF-8 text to the platform's own encoding.
inline std::string Native(const std::string& utf8) {
#ifdef _WIN32
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                  static_cast<int>(wide.size())));
  std::string ansi(wide.size() * 2, '\0');
  ansi.resize(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(),
                                  static_cast<int>(ansi.size()), nullptr, nullptr));
  return ansi;
#else
  return utf8;
#endif
}
