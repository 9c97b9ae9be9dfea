#include "core/file_ext.h"

std::string ChangeFileExt(std::string_view path, std::string_view ext, const platform::PathSyntax& syntax) {
  // Scan forwards by whole characters: a trail byte may have the value of a
  // separator, and only the start of a character can be one.
  std::string_view::size_type last_dot = std::string_view::npos;
  for (std::string_view::size_type i = 0; i < path.size();) {
    const char c = path[i];
    if (c == '.') {
      last_dot = i;
    } else if (syntax.separators.find(c) != std::string_view::npos) {
      last_dot = std::string_view::npos;
    }
    const int length = syntax.char_length(static_cast<unsigned char>(c));
    i += length > 0 ? static_cast<std::string_view::size_type>(length) : 1;
  }
  std::string result(path.substr(0, last_dot));
  result += ext;
  return result;
}
