#include "platform/profile_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "settings_reader/read_value.h"

namespace platform {

std::size_t ReadProfileString(const std::string& section, const std::string& key, std::string& value,
                              int buffer_size, const std::string& path) {
  value.clear();
  // Non-blocking, so that a FIFO at path opens at once and is then refused
  // with every other file that is not a regular one.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return 0;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    close(fd);
    return 0;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);  // the reader has a buffer of its own
  const std::size_t length = settings_reader::ReadValue(file, section, key, buffer_size, value);
  std::fclose(file);
  return length;
}

}  // namespace platform
