#pragma once
// Settings files made by the tests, and reading them back.

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace test {

// The encodings a settings file may be written in.
enum class FileEncoding { kCp932, kUtf8, kUtf8WithBom, kUtf16LeWithBom, kUtf16BeWithBom };

// A readable name for an encoding, usable in a test's name.
std::string NameOf(FileEncoding encoding);
void PrintTo(FileEncoding encoding, std::ostream* out);

// utf8 written in encoding, with the byte-order mark the encoding names.
std::string Encode(std::string_view utf8, FileEncoding encoding);

// A fresh folder, removed with all it holds at the end of its scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes bytes to the file name in the folder; returns the file's path.
  std::string Write(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// What platform::ReadProfileString delivered.
struct Read {
  std::size_t count;
  std::string value;
};

Read ReadSetting(const std::string& path, const std::string& section, const std::string& key,
                 int buffer_size);

}  // namespace test
