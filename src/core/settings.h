#pragma once
// The settings file beside the program, and reading single values from it.

#include <string>

// Buffer sizes the launcher reads with: headings and captions, and files. A
// buffer of N delivers at most N - 1 bytes counted in code page 932 (the
// last byte holds the terminating NUL), whatever the file's encoding: 49 for
// a caption, 249 for a file.
constexpr int kCaptionBufferSize = 50;
constexpr int kFileBufferSize = 250;

// The program's own path with its extension replaced by ".ini"; derived anew
// at every call, never kept.
std::string SettingsPath();

// Reads Key of Section from IniFile, cut to BufferSize - 1 bytes. Value is
// always written: the value read, or empty. True when anything was delivered.
// Unreadable, unless null, says why where IniFile is there but cannot be
// read (the server of the share it lies on is gone), and is empty otherwise.
bool ReadIniString(const std::string& Section, const std::string& Key, std::string& Value,
                   const std::string& IniFile, int BufferSize, std::string* Unreadable = nullptr);
