#include "platform/own_path.h"

#include <unistd.h>

#include <vector>

namespace {

// UTF-8: the first byte tells the length; continuation bytes are never ASCII.
int Utf8CharLength(unsigned char first_byte) {
  if (first_byte >= 0xF0) return 4;
  if (first_byte >= 0xE0) return 3;
  if (first_byte >= 0xC0) return 2;
  return 1;
}

}  // namespace

namespace platform {

std::string ParamStr0() {
  // The kernel's own link to the running file; argv[0] may be anything.
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

const PathSyntax& OwnPathSyntax() {
  static const PathSyntax syntax{"/", Utf8CharLength};
  return syntax;
}

}  // namespace platform
