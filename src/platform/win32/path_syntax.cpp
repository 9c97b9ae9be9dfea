#include "platform/path_syntax.h"

#include <windows.h>

namespace {

// The lead bytes of the system's ANSI code page start two-byte characters,
// whose second byte may have the value of "\".
int AnsiCharLength(unsigned char first_byte) { return IsDBCSLeadByte(first_byte) ? 2 : 1; }

}  // namespace

const platform::PathSyntax& platform::OwnPathSyntax() {
  static const PathSyntax syntax{"\\:", AnsiCharLength};
  return syntax;
}
