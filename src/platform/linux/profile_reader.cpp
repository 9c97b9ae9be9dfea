#include "platform/profile_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/linux/reasons.h"
#include "settings_reader/read_value.h"

namespace platform {
namespace {

// Whether error, from opening or reading a file, says that its file system
// has lost the server behind it: gvfs's folder of a share whose server went
// away, or whose own daemon did.
bool LostServer(int error) {
  return error == EIO || error == ENOTCONN || error == ECONNABORTED || error == ECONNRESET ||
         error == ETIMEDOUT || error == EHOSTDOWN || error == EHOSTUNREACH || error == ENETUNREACH;
}

void SayIfLostServer(int error, std::string* unreadable) {
  if (unreadable == nullptr || !LostServer(error)) return;
  char buffer[256];  // read aside the window's thread, where strerror is not safe
  *unreadable = linux_open::ReasonText(linux_open::Failure::kShareLost, strerror_r(error, buffer, sizeof buffer));
}

// The regular file at path, open for reading, or null.
std::FILE* OpenRegularFile(const std::string& path, std::string* unreadable) {
  // Non-blocking, so that a FIFO at path opens at once and is then refused
  // with every other file that is not a regular one.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    SayIfLostServer(errno, unreadable);
    return nullptr;
  }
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
                                            int buffer_size, const std::string& path, std::string* unreadable) {
  std::FILE* file = OpenRegularFile(path, unreadable);
  if (file == nullptr) return std::vector<std::string>(names.size());
  errno = 0;
  std::vector<std::string> values = settings_reader::ReadValues(file, names, buffer_size);
  if (std::ferror(file)) SayIfLostServer(errno, unreadable);
  std::fclose(file);
  return values;
}

std::string SilentServerReason() { return linux_open::ReasonText(linux_open::Failure::kServerSilent); }

}  // namespace platform
