#include "platform/path_syntax.h"

namespace {

// Paths are bytes to the kernel: "/" separates wherever it stands, even after
// bytes that are no UTF-8, and no byte of a UTF-8 character is "." or "/".
int ByteLength(unsigned char) { return 1; }

}  // namespace

const platform::PathSyntax& platform::OwnPathSyntax() {
  static const PathSyntax syntax{"/", ByteLength};
  return syntax;
}
