#include "platform/linux/menu_value.h"

#include <sys/stat.h>

#include <vector>

namespace platform::linux_open {
namespace {

using Kind = MenuValue::Kind;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A scheme before the first ":", as URLs start. (A one-letter one is a drive,
// taken as such before.)
bool HasUrlScheme(const std::string& value) {
  if (!IsAsciiLetter(value[0])) return false;
  std::size_t end = 1;
  while (end < value.size() && (IsAsciiLetter(value[end]) || IsAsciiDigit(value[end]) || value[end] == '+' ||
                                value[end] == '-' || value[end] == '.')) {
    ++end;
  }
  return end < value.size() && value[end] == ':';
}

// "C:\…", "C:…" and "\…" name a place on a drive that only Windows knows.
bool IsWindowsDrivePath(const std::string& value) {
  return (value.size() >= 2 && IsAsciiLetter(value[0]) && value[1] == ':') || value[0] == '\\';
}

bool NameExists(const std::string& name) {
  struct stat status;
  return lstat(name.c_str(), &status) == 0;
}

std::string WithSlashes(std::string value) {
  for (char& c : value) {
    if (c == '\\') c = '/';
  }
  return value;
}

// Every byte but the unreserved ones of RFC 3986 as %XX: a Japanese name
// becomes its UTF-8 bytes.
std::string PercentEncoded(const std::string& part) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : part) {
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      encoded += {'%', kHex[byte >> 4], kHex[byte & 0xf]};
    }
  }
  return encoded;
}

int HexDigit(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Each %XX as its byte: an smb: URL copied from a file manager comes
// encoded, one typed in by hand often not.
std::string PercentDecoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// What follows "\\" in a UNC path: server\share\rest, "/" separating as "\"
// does. "." and ".." in the rest go as Windows takes them, never above the
// share.
MenuValue Share(const std::string& unc_rest) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = unc_rest.find_first_of("\\/", start);
    const std::string part = unc_rest.substr(start, end == std::string::npos ? end : end - start);
    if (parts.size() < 2 || (part != "." && part != "..")) {
      parts.push_back(part);
    } else if (part == ".." && parts.size() > 2) {
      parts.pop_back();
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  MenuValue share{Kind::kShare, "smb://", "\\\\"};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    share.name += (i == 0 ? "" : "/") + PercentEncoded(parts[i]);
    if (i < 2) share.unc += (i == 0 ? "" : "\\") + parts[i];
  }
  return share;
}

bool StartsWithNoCase(const std::string& text, const std::string& start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != start[i]) return false;
  }
  return true;
}

}  // namespace

MenuValue ReadMenuValue(const std::string& value) {
  if (value.empty()) return {Kind::kNothing, "", ""};
  // A Linux name is taken as it is written: absolute, or naming a file in the
  // working folder, whatever it holds; but a relative Windows path that names
  // a file with "/" between its folders means that file, as a share's folder
  // that maps "\" to "/" shows it too.
  // "//server/share/…" is how Windows also writes a UNC path, unless it
  // names a Linux file.
  if (value.compare(0, 2, "//") == 0 && value.size() > 2 && value[2] != '/' && !NameExists(value)) {
    return Share(value.substr(2));
  }
  if (value[0] == '/') return {Kind::kFile, value, ""};
  const bool backslash_relative = value.find('\\') != std::string::npos &&
                                  value.find('/') == std::string::npos && !IsWindowsDrivePath(value);
  if (backslash_relative && NameExists(WithSlashes(value))) return {Kind::kFile, WithSlashes(value), ""};
  if (NameExists(value)) return {Kind::kFile, value, ""};
  if (value.compare(0, 2, "\\\\") == 0) return Share(value.substr(2));
  // A share's URL, connected as its UNC path is.
  if (StartsWithNoCase(value, "smb://")) return Share(PercentDecoded(value.substr(6)));
  if (IsWindowsDrivePath(value)) return {Kind::kDrivePath, value, ""};
  if (HasUrlScheme(value)) return {Kind::kUrl, value, ""};
  if (backslash_relative) return {Kind::kFile, WithSlashes(value), ""};
  return {Kind::kFile, value, ""};
}

}  // namespace platform::linux_open
