// The start-up read of the heading and the ten captions: eleven reads of one
// value each, as start-up read them before, against one pass for all, in one
// interleaved run, on files from a typical menu of 2 KiB to 2 GB. The files
// lie in startup-read-files/ beside this program and are kept for later runs;
// the 2 GB one is sparse: a hole, then the menu.
//   startup_read [ROUNDS]    (default 9; the median of each is shown)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "menus.h"
#include "platform/profile_reader.h"

namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  std::uint64_t size;
  std::function<void(const std::string& path, std::uint64_t size)> write;
};

void WriteWhole(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A hole of size less the menu's, then the menu: the read scans every byte.
void WriteSparse(const std::string& path, std::uint64_t size) {
  const std::string menu = bench::Encode(bench::TypicalMenu(), true);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(size - menu.size())) != 0 ||
      pwrite(fd, menu.data(), menu.size(), static_cast<off_t>(size - menu.size())) !=
          static_cast<ssize_t>(menu.size())) {
    std::perror(path.c_str());
    std::exit(1);
  }
  close(fd);
}

std::vector<settings_reader::ValueName> StartupKeys() {
  std::vector<settings_reader::ValueName> keys{{"Form", "Title"}};
  for (int entry = 1; entry <= 10; ++entry) keys.push_back({"DBName", std::to_string(entry)});
  return keys;
}

std::vector<std::string> ElevenReads(const std::vector<settings_reader::ValueName>& keys,
                                     const std::string& path) {
  std::vector<std::string> values(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ReadIniString(keys[i].section, keys[i].key, values[i], path, kCaptionBufferSize);
  }
  return values;
}

std::vector<std::string> OnePass(const std::vector<settings_reader::ValueName>& keys,
                                 const std::string& path) {
  return platform::ReadProfileStrings(keys, kCaptionBufferSize, path);
}

double Seconds(const std::function<std::vector<std::string>()>& read, std::vector<std::string>& values) {
  const auto start = std::chrono::steady_clock::now();
  values = read();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::string Milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, seconds < 0.01 ? "%.4f" : "%.1f", seconds * 1e3);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const fs::path folder = fs::canonical("/proc/self/exe").parent_path() / "startup-read-files";
  fs::create_directories(folder);
  const auto generated = [](bool cp932) {
    return [cp932](const std::string& path, std::uint64_t size) {
      WriteWhole(path, bench::LargeMenu(size, cp932));
    };
  };
  const std::vector<Case> cases{
      {"typical_2KiB_cp932", 0,
       [](const std::string& path, std::uint64_t) {
         WriteWhole(path, bench::Encode(bench::TypicalMenu(), true));
       }},
      {"1MiB_cp932", bench::kMiB, generated(true)},
      {"100MiB_cp932", 100 * bench::kMiB, generated(true)},
      {"100MiB_utf8", 100 * bench::kMiB, generated(false)},
      {"2GB_sparse_cp932", 2'000'000'000, WriteSparse},
  };
  const std::vector<settings_reader::ValueName> keys = StartupKeys();
  std::printf("%-20s %14s %16s %14s %8s\n", "file", "bytes", "eleven reads ms", "one pass ms", "ratio");
  for (const Case& c : cases) {
    const std::string path = (folder / (std::string(c.name) + ".ini")).string();
    if (!fs::exists(path) || (c.size != 0 && fs::file_size(path) < c.size)) c.write(path, c.size);
    std::vector<double> eleven, one;
    std::vector<std::string> eleven_values, one_values;
    // The largest files get fewer rounds: eleven passes over 2 GB take seconds.
    const int case_rounds = fs::file_size(path) > 500 * bench::kMiB ? std::min(rounds, 3) : rounds;
    for (int round = 0; round < case_rounds; ++round) {
      eleven.push_back(Seconds([&] { return ElevenReads(keys, path); }, eleven_values));
      one.push_back(Seconds([&] { return OnePass(keys, path); }, one_values));
    }
    if (eleven_values != one_values || one_values[1].empty()) {
      std::fprintf(stderr, "%s: the one pass read other values than the eleven reads\n", c.name);
      return 1;
    }
    std::printf("%-20s %14ju %16s %14s %7.1fx\n", c.name, static_cast<std::uintmax_t>(fs::file_size(path)),
                Milliseconds(Median(eleven)).c_str(), Milliseconds(Median(one)).c_str(),
                Median(eleven) / Median(one));
  }
  return 0;
}
