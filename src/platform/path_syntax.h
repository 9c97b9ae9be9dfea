#pragma once
// How the platform writes the program's own path.

#include <string_view>

namespace platform {

// Folder separators, and how many bytes the character starting with a given
// byte takes: a separator counts only at the start of a character.
struct PathSyntax {
  std::string_view separators;
  int (*char_length)(unsigned char first_byte);
};

const PathSyntax& OwnPathSyntax();

}  // namespace platform
