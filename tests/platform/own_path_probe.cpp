// Writes the path the program reads as its own file to standard output, as
// it is, without a line end. Given an argument, it first writes "started\n"
// and waits for a line on standard input, so that a test can replace its
// file meanwhile.

#include <cstdio>
#include <string>

#include "platform/own_path.h"

int main(int argc, char** /*argv*/) {
  if (argc > 1) {
    std::fputs("started\n", stdout);
    std::fflush(stdout);
    for (int c = 0; c != '\n' && c != EOF;) c = std::getchar();
  }
  const std::string path = platform::ParamStr0();
  return std::fwrite(path.data(), 1, path.size(), stdout) == path.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
