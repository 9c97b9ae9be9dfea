// Peak resident memory of reading one settings value, by the file's size and
// line length: a typical 2 KiB menu, a 1 MiB file, a file with one 10 MiB
// line and a 100 MiB file, each with the values read at its very end, so
// that the reader streams all of it, beside a missing file as the floor. Each
// file is read in a fresh process of this program, which reports its peak
// (VmHWM: that of its own image only, unlike ru_maxrss, which keeps the peak
// of the process it was forked from); the files are written into a temporary
// folder and removed at the end.
//
//   reader_memory              runs all cases and prints the table
//   reader_memory read PATH    reads the values from PATH (one case's child)
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/profile_reader.h"

namespace {

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;

// Code page 932 bytes of the menu's texts.
const std::string kMenu = "\x8b\xc6\x96\xb1\x83\x81\x83\x6a\x83\x85\x81\x5b";  // 業務メニュー
const std::string kLedger = "\x94\x84\x8f\xe3\x91\xe4\x92\xa0";                // 売上台帳

// Ten captions and ten files, about 1 KiB.
std::string MenuSections() {
  std::string text = "[Form]\r\nTitle=" + kMenu + "\r\n[DBName]\r\n";
  for (int entry = 1; entry <= 10; ++entry) text += std::to_string(entry) + "=" + kLedger + "\r\n";
  text += "[DBFile]\r\n";
  for (int entry = 1; entry <= 10; ++entry) {
    text += std::to_string(entry) + "=\\\\fileserver\\share\\" + kLedger + "\\" + kLedger + "_" +
            std::to_string(entry) + ".mdb\r\n";
  }
  return text;
}

// Sections nobody reads and a comment line, then the menu: size bytes in all.
void WriteFile(const std::string& path, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  std::string block;
  for (int section = 1; block.size() < 64 * kKiB; ++section) {
    block += "[Archive" + std::to_string(section) + "]\r\n";
    for (int entry = 1; entry <= 10; ++entry) {
      block +=
          std::to_string(entry) + "=\\\\fileserver\\archive\\" + kLedger + std::to_string(entry) + ".xls\r\n";
    }
  }
  const std::string menu = MenuSections();
  std::size_t written = 0;
  for (; written + block.size() + menu.size() <= size; written += block.size()) out << block;
  const std::size_t used = written + menu.size() + 3;  // and a comment's ";" and line end
  if (size > used) out << ";" << std::string(size - used, 'x') << "\r\n";
  out << menu;
}

// A comment line of line_length bytes, then the menu.
void WriteLongLine(const std::string& path, std::size_t line_length) {
  std::ofstream out(path, std::ios::binary);
  out << ";" << std::string(line_length - 1, 'x') << "\r\n" << MenuSections();
}

// The child's part: reads a caption and a file the way the launcher does and
// prints its peak resident memory in KiB, or -1 when a read found nothing
// though the file is there.
int ReadValues(const char* path) {
  const bool caption = !platform::ReadProfileStrings({{"DBName", "10"}}, 50, path).front().empty();
  const bool file = !platform::ReadProfileStrings({{"DBFile", "10"}}, 250, path).front().empty();
  const bool found = (caption && file) || !std::filesystem::exists(path);
  std::ifstream status("/proc/self/status");
  long peak = -1;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) peak = std::stol(line.substr(6));
  }
  std::printf("%ld\n", found ? peak : -1);
  return 0;
}

// Peak resident memory in KiB of a child reading path; -1 if it failed.
long PeakOfReading(const std::string& path) {
  int output[2];
  if (pipe(output) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    close(output[1]);
    execl("/proc/self/exe", "reader_memory", "read", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(output[1]);
  char text[32] = {};
  const ssize_t got = read(output[0], text, sizeof text - 1);
  close(output[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || got <= 0) {
    return -1;
  }
  return std::strtol(text, nullptr, 10);
}

struct Case {
  const char* name;
  std::string path;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "read") return ReadValues(argv[2]);

  char pattern[] = "/tmp/tesvani-reader-memory-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path dir = pattern;
  const std::vector<Case> cases = {
      {"missing file", (dir / "missing.ini").string()}, {"2 KiB file", (dir / "typical.ini").string()},
      {"1 MiB file", (dir / "1mib.ini").string()},      {"10 MiB line", (dir / "line.ini").string()},
      {"100 MiB file", (dir / "100mib.ini").string()},
  };
  WriteFile(cases[1].path, 2 * kKiB);
  WriteFile(cases[2].path, kMiB);
  WriteLongLine(cases[3].path, 10 * kMiB);
  WriteFile(cases[4].path, 100 * kMiB);

  int failures = 0;
  std::printf("%-14s %12s %16s\n", "settings file", "bytes", "peak RSS (KiB)");
  for (const Case& c : cases) {
    const long peak = PeakOfReading(c.path);
    if (peak < 0) ++failures;
    std::error_code no_file;
    const std::uintmax_t bytes = std::filesystem::file_size(c.path, no_file);
    std::printf("%-14s %12ju %16ld\n", c.name, no_file ? 0 : bytes, peak);
  }
  std::filesystem::remove_all(dir);
  if (failures > 0) std::fprintf(stderr, "reader_memory: %d reads delivered nothing\n", failures);
  return failures == 0 ? 0 : 1;
}
