#include "platform/own_path.h"
#include "support/test_desktop.h"

namespace {

std::string program_path;

int SingleByte(unsigned char) { return 1; }

}  // namespace

void test_desktop::SetProgramPath(const std::string& path) { program_path = path; }

std::string platform::ParamStr0() { return program_path; }

const PathSyntax& platform::OwnPathSyntax() {
  static const PathSyntax syntax{"/\\", SingleByte};
  return syntax;
}
