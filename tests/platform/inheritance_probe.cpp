// A program for the launch tests to start: appends one line to the file named
// by TESVANI_TEST_RECORD telling what it inherited:
// "<first argument or ->|session=own|group=own|ignored=<signals>|
// blocked=<signals>|descriptors=<numbers>|startup ids=<names>", where
// session and group say "own" when it leads its own and "shared" when not.

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const char* record = std::getenv("TESVANI_TEST_RECORD");
  if (record == nullptr) return 1;
  std::string line = argc > 1 ? argv[1] : "-";
  line += std::string("|session=") + (getsid(0) == getpid() ? "own" : "shared");
  line += std::string("|group=") + (getpgrp() == getpid() ? "own" : "shared");
  std::string ignored, blocked;
  sigset_t mask;
  sigprocmask(SIG_BLOCK, nullptr, &mask);
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action;
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) {
      ignored += (ignored.empty() ? "" : " ") + std::to_string(signal);
    }
    if (sigismember(&mask, signal) == 1) blocked += (blocked.empty() ? "" : " ") + std::to_string(signal);
  }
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
