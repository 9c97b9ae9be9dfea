#include "platform/own_path.h"

#include <unistd.h>

#include <vector>

namespace {

// Paths are bytes to the kernel: "/" separates wherever it stands, even after
// bytes that are no UTF-8, and no byte of a UTF-8 character is "." or "/".
int ByteLength(unsigned char) { return 1; }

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
  static const PathSyntax syntax{"/", ByteLength};
  return syntax;
}

}  // namespace platform
