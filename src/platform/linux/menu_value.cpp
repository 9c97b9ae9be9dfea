#include "platform/linux/menu_value.h"

#include <sys/stat.h>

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

// What follows "\\" in a UNC path: server\share\rest, "/" separating as "\"
// does.
MenuValue Share(const std::string& unc_rest) {
  MenuValue share{Kind::kShare, "smb://", "\\\\"};
  std::size_t start = 0;
  for (int part_number = 0;; ++part_number) {
    const std::size_t end = unc_rest.find_first_of("\\/", start);
    const std::string part = unc_rest.substr(start, end == std::string::npos ? end : end - start);
    share.name += PercentEncoded(part);
    if (part_number < 2) share.unc += (part_number == 0 ? "" : "\\") + part;
    if (end == std::string::npos) return share;
    share.name += '/';
    start = end + 1;
  }
}

}  // namespace

MenuValue ReadMenuValue(const std::string& value) {
  if (value.empty()) return {Kind::kNothing, "", ""};
  // A Linux name is taken as it is written: absolute, or naming a file in the
  // working folder, whatever it holds; but a relative Windows path that names
  // a file with "/" between its folders means that file, as a share's folder
  // that maps "\" to "/" shows it too.
  if (value[0] == '/') return {Kind::kFile, value, ""};
  const bool backslash_relative = value.find('\\') != std::string::npos &&
                                  value.find('/') == std::string::npos && !IsWindowsDrivePath(value);
  if (backslash_relative && NameExists(WithSlashes(value))) return {Kind::kFile, WithSlashes(value), ""};
  if (NameExists(value)) return {Kind::kFile, value, ""};
  if (value.compare(0, 2, "\\\\") == 0) return Share(value.substr(2));
  if (IsWindowsDrivePath(value)) return {Kind::kDrivePath, value, ""};
  if (HasUrlScheme(value)) return {Kind::kUrl, value, ""};
  if (backslash_relative) return {Kind::kFile, WithSlashes(value), ""};
  return {Kind::kFile, value, ""};
}

}  // namespace platform::linux_open
