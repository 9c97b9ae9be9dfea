// A program for the opening tests to start: appends "program|<working
// folder>" and one "|<argument>" for each argument to the file named by
// TESVANI_TEST_RECORD.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* record = std::getenv("TESVANI_TEST_RECORD");
  char folder[4096];
  if (record == nullptr || getcwd(folder, sizeof folder) == nullptr) return 1;
  std::string line = std::string("program|") + folder;
  for (int i = 1; i < argc; ++i) line += std::string("|") + argv[i];
  std::FILE* file = std::fopen(record, "a");
  if (file == nullptr) return 1;
  std::fprintf(file, "%s\n", line.c_str());
  return std::fclose(file) == 0 ? 0 : 1;
}
