#include "platform/profile_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "settings_reader/read_value.h"

namespace platform {
namespace {

// The regular file at path, open for reading, or null.
std::FILE* OpenRegularFile(const std::string& path) {
  // Non-blocking, so that a FIFO at path opens at once and is then refused
  // with every other file that is not a regular one.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    close(fd);
    return nullptr;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);  // the reader has a buffer of its own
  return file;
}

}  // namespace

std::vector<std::string> ReadProfileStrings(const std::vector<settings_reader::ValueName>& names,
                                            int buffer_size, const std::string& path) {
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) return std::vector<std::string>(names.size());
  std::vector<std::string> values = settings_reader::ReadValues(file, names, buffer_size);
  std::fclose(file);
  return values;
}

}  // namespace platform
