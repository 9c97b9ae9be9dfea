#include "platform/own_path.h"

#include <windows.h>

#include <vector>

namespace {

// The lead bytes of the system's ANSI code page start two-byte characters,
// whose second byte may have the value of "\".
int AnsiCharLength(unsigned char first_byte) { return IsDBCSLeadByte(first_byte) ? 2 : 1; }

}  // namespace

namespace platform {

std::string ParamStr0() {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A full buffer may hold a cut path: try again with a larger one.
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

const PathSyntax& OwnPathSyntax() {
  static const PathSyntax syntax{"\\:", AnsiCharLength};
  return syntax;
}

}  // namespace platform
