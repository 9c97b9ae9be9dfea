#pragma once
// Replacing a path's extension, for paths in any byte encoding.

#include <string>
#include <string_view>

// How a platform writes paths: its folder separators and how many bytes the
// character starting with a given byte takes.
struct PathSyntax {
  std::string_view separators;
  int (*char_length)(unsigned char first_byte);
};

// Returns path with its extension replaced by ext, or with ext appended when
// the file name has none; a dot in a folder name is no extension.
std::string ChangeFileExt(std::string_view path, std::string_view ext, const PathSyntax& syntax);
