#pragma once
// Replacing a path's extension, for paths in any byte encoding.

#include <string>
#include <string_view>

#include "platform/path_syntax.h"

// Returns path with its extension replaced by ext, or with ext appended when
// the file name has none; a dot in a folder name is no extension.
std::string ChangeFileExt(std::string_view path, std::string_view ext, const platform::PathSyntax& syntax);
