// A program for the launch tests to start: appends one line to the file named
// by TESVANI_TEST_RECORD telling what it inherited:
// "<first argument or ->|session=own|group=own|ignored=<signals>|
// blocked=<signals>|descriptors=<numbers>|startup ids=<names>", where
// session and group say "own" when it leads its own and "shared" when not.

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A signal mask of /proc/self/status, the line that starts with field.
unsigned long long StatusMask(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) std::exit(1);
  char text[256];
  unsigned long long mask = ~0ULL;
  while (std::fgets(text, sizeof text, status) != nullptr) {
    if (std::strncmp(text, field, std::strlen(field)) == 0) mask = std::strtoull(text + std::strlen(field), nullptr, 16);
  }
  std::fclose(status);
  return mask;
}

// The signals of mask, numbers separated by spaces.
std::string SignalsOf(unsigned long long mask) {
  std::string signals;
  for (int signal = 1; signal <= 64; ++signal) {
    if (mask & (1ULL << (signal - 1))) signals += (signals.empty() ? "" : " ") + std::to_string(signal);
  }
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  const char* record = std::getenv("TESVANI_TEST_RECORD");
  if (record == nullptr) return 1;
  std::string line = argc > 1 ? argv[1] : "-";
  line += std::string("|session=") + (getsid(0) == getpid() ? "own" : "shared");
  line += std::string("|group=") + (getpgrp() == getpid() ? "own" : "shared");
  // The kernel's own account, which names the C library's signals too
  // (32 and 33) that sigaction and sigprocmask keep to themselves.
  const std::string ignored = SignalsOf(StatusMask("SigIgn:")), blocked = SignalsOf(StatusMask("SigBlk:"));
  line += "|ignored=" + ignored + "|blocked=" + blocked + "|descriptors=";
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return 1;
  std::string descriptors;
  for (dirent* entry; (entry = readdir(folder)) != nullptr;) {
    if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == dirfd(folder)) continue;
    descriptors += (descriptors.empty() ? "" : " ") + std::string(entry->d_name);
  }
  closedir(folder);
  line += descriptors + "|startup ids=";
  for (const char* name : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}) {
    if (std::getenv(name) != nullptr) line += std::string(name) + " ";
  }
  std::FILE* file = std::fopen(record, "a");
  if (file == nullptr) return 1;
  std::fprintf(file, "%s\n", line.c_str());
  return std::fclose(file) == 0 ? 0 : 1;
}
