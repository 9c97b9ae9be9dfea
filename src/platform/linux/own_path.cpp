#include "platform/own_path.h"

#include <unistd.h>

#include <vector>

namespace {

// The kernel's own link to the running file, with symbolic links followed;
// argv[0] may be anything.
std::string ReadOwnPath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // A full buffer may hold a cut path: try again with a larger one.
    if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// Read as the program starts: once its file is replaced on disk, as an
// upgrade replaces it, the link reads "… (deleted)".
const std::string own_path = ReadOwnPath();

}  // namespace

std::string platform::ParamStr0() { return own_path; }
