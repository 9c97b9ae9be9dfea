#include "platform/linux/launch.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/linux/reasons.h"

extern char** environ;

namespace platform::linux_launch {
namespace {

using linux_gio::Free;
using linux_gio::ObjectUnref;
using linux_gio::Owned;
using linux_gio::OwnedText;
using linux_gio::ReasonOfGioError;
using linux_open::Failure;
using linux_open::ReasonText;

// Given to the launcher to end its own startup notice or to activate its own
// window; a program passed one would claim the launcher's.
constexpr const char* kStartupIds[] = {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"};

bool IsStartupId(const char* variable) {
  for (const char* name : kStartupIds) {
    const std::size_t length = std::strlen(name);
    if (std::strncmp(variable, name, length) == 0 && variable[length] == '=') return true;
  }
  return false;
}

// The launcher's environment without the startup ids, null-terminated.
std::vector<char*> EnvironmentPassedOn() {
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!IsStartupId(*variable)) environment.push_back(*variable);
  }
  environment.push_back(nullptr);
  return environment;
}

// A name without a dot after its first character has no extension: a
// leading dot hides a file and marks none.
bool NameGivesNoDocumentType(const Gio& gio, const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* name = slash != nullptr ? slash + 1 : path;
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr || dot == name) return true;
  const OwnedText type(gio.content_type_guess(name, nullptr, 0, nullptr), Free{&gio});
  return gio.content_type_is_a(type.get(), "application/x-executable");
}

// A regular file that starts as an ELF program or names its interpreter.
bool BeginsAsProgram(const char* path) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status;
  char start[4] = {};
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  const ssize_t length = regular ? read(fd, start, sizeof start) : 0;
  close(fd);
  constexpr char kElfStart[] = {'\x7f', 'E', 'L', 'F'};
  return (length == 4 && std::memcmp(start, kElfStart, 4) == 0) ||
         (length >= 2 && start[0] == '#' && start[1] == '!');
}

// Runs in the child between fork and exec, so only async-signal-safe calls:
// what the launcher's own parent ignored or blocked, the started program
// gets as a fresh process has it, and its own session keeps it clear of the
// launcher's terminal and process group.
void BeginAfresh(gpointer /*data*/) {
  setsid();
  struct sigaction by_default = {};
  by_default.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &by_default, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace

bool RunsAsProgram(const Gio& gio, const char* path) {
  return NameGivesNoDocumentType(gio, path) && access(path, X_OK) == 0 && BeginsAsProgram(path);
}

std::string StartProgram(const Gio& gio, const char* path) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  char* arguments[] = {const_cast<char*>(path), nullptr};
  std::vector<char*> environment = EnvironmentPassedOn();
  pid_t pid;
  const int error = posix_spawn(&pid, path, &actions, &attributes, arguments, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return error == 0 ? "" : ReasonText(Failure::kNotStarted, gio.strerror(error));
}

std::string LaunchApp(const Gio& gio, GAppInfo* app, const char* uri_or_null) {
  const Owned<GAppLaunchContext> context(gio.app_launch_context_new(), ObjectUnref{&gio});
  for (const char* name : kStartupIds) gio.app_launch_context_unsetenv(context.get(), name);
  GList uri = {const_cast<char*>(uri_or_null), nullptr, nullptr};
  GError* error = nullptr;
  // Every application GIO finds on Linux is a desktop entry's; the spawn
  // flags are those GIO's own launch uses. An application the session bus
  // starts begins as a child of the bus, untouched by the launcher.
  if (gio.desktop_app_info_launch_uris_as_manager(
          reinterpret_cast<GDesktopAppInfo*>(app), uri_or_null != nullptr ? &uri : nullptr, context.get(),
          G_SPAWN_SEARCH_PATH, BeginAfresh, nullptr, nullptr, nullptr, &error)) {
    return "";
  }
  return ReasonOfGioError(gio, error, Failure::kNotStarted);
}

std::string OpenUri(const Gio& gio, const char* uri) {
  Owned<GAppInfo> app(nullptr, ObjectUnref{&gio});
  const OwnedText scheme(gio.uri_parse_scheme(uri), Free{&gio});
  if (scheme && scheme.get()[0] != '\0') app.reset(gio.app_info_get_default_for_uri_scheme(scheme.get()));
  if (!app) {
    // The file's type, as GIO tells it from its name and content.
    const Owned<GFile> file(gio.file_new_for_uri(uri), ObjectUnref{&gio});
    GError* error = nullptr;
    app.reset(gio.file_query_default_handler(file.get(), nullptr, &error));
    if (!app) return ReasonOfGioError(gio, error, Failure::kNotOpened);
  }
  return LaunchApp(gio, app.get(), uri);
}

}  // namespace platform::linux_launch
