// Writes the path the program reads as its own file to standard output, as
// it is, without a line end.

#include <cstdio>
#include <string>

#include "platform/own_path.h"

int main() {
  const std::string path = platform::ParamStr0();
  return std::fwrite(path.data(), 1, path.size(), stdout) == path.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
