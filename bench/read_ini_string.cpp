// ReadIniString on a typical settings file and on large ones, written into a
// temporary folder at start and removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/settings.h"
#include "menus.h"

namespace {

// Owns one uniquely named directory from construction to destruction, when the whole tree is
// deleted. Copying is disabled because a second owner would delete the directory while the first
// still uses it.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and path_
    // is taken only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tesvani-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A settings file written when a benchmark first needs it, so that a filtered
// run writes only the files it reads.
class SettingsFile {
 public:
  SettingsFile(std::filesystem::path path, std::function<std::string()> contents)
      : path_(std::move(path)), contents_(std::move(contents)) {}

  // The first call generates and writes the contents; later calls, such as the library's repeated
  // runs of one benchmark, only return the path. The temporary stream is closed at the end of its
  // statement, so the file is complete before anyone reads it.
  const std::string& Path() {
    if (!written_) {
      std::ofstream(path_, std::ios::binary) << contents_();
      written_ = true;
    }
    return path_;
  }

 private:
  std::string path_;
  std::function<std::string()> contents_;
  bool written_ = false;
};

void ReadValue(benchmark::State& state, const std::shared_ptr<SettingsFile>& file, const char* section,
               const char* key, int buffer_size) {
  // Fetched ahead of the timed loop, which keeps generating and writing the file out of the
  // measurement.
  const std::string& path = file->Path();
  const std::string section_name = section;
  const std::string key_name = key;
  std::string value;
  for (auto _ : state) {
    ReadIniString(section_name, key_name, value, path, buffer_size);
    benchmark::DoNotOptimize(value.data());
  }
  if (value.empty()) state.SkipWithError("the value was not found");
  const auto file_bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  // Each iteration counts as the whole file, wherever the value sits in it: 3 iterations over
  // 2,048 bytes report 6,144.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file_bytes);
  state.counters["file_bytes"] = static_cast<double>(file_bytes);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Must outlive RunSpecifiedBenchmarks, since the files are written into it only while benchmarks
  // run.
  const TempFolder folder;
  const auto typical = std::make_shared<SettingsFile>(
      folder.path() / "typical.ini", [] { return bench::Encode(bench::TypicalMenu(), true); });
  benchmark::RegisterBenchmark("ReadIniString/typical_2KiB/heading", ReadValue, typical, "Form", "Title",
                               kCaptionBufferSize);
  benchmark::RegisterBenchmark("ReadIniString/typical_2KiB/last_file", ReadValue, typical, "DBFile", "10",
                               kFileBufferSize);
  for (const bool cp932 : {true, false}) {
    for (const std::size_t mib : {1, 100}) {
      const std::string name = std::to_string(mib) + "MiB_" + (cp932 ? "cp932" : "utf8");
      // Captures by value, because the lambda runs after these loop variables are gone.
      const auto large = std::make_shared<SettingsFile>(folder.path() / (name + ".ini"), [mib, cp932] {
        return bench::LargeMenu(mib * bench::kMiB, cp932);
      });
      benchmark::RegisterBenchmark(("ReadIniString/" + name + "/last_file").c_str(), ReadValue, large,
                                   "DBFile", "10", kFileBufferSize);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
