#include "platform/linux/launch.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string_view>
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

// Characters that read as a full stop in a file's name: the full stop, its
// full-width, small and ideographic forms a Japanese input method types,
// and the look-alikes Unicode's confusables list gives for it.
constexpr const char* kDots[] = {
    ".",             // U+002E FULL STOP
    "\u0660",        // ARABIC-INDIC DIGIT ZERO
    "\u06F0",        // EXTENDED ARABIC-INDIC DIGIT ZERO
    "\u0701",        // SYRIAC SUPRALINEAR FULL STOP
    "\u0702",        // SYRIAC SUBLINEAR FULL STOP
    "\u2024",        // ONE DOT LEADER
    "\u3002",        // IDEOGRAPHIC FULL STOP
    "\uA4F8",        // LISU LETTER TONE MYA TI
    "\uA60E",        // VAI FULL STOP
    "\uFE52",        // SMALL FULL STOP
    "\uFF0E",        // FULLWIDTH FULL STOP
    "\uFF61",        // HALFWIDTH IDEOGRAPHIC FULL STOP
    "\U00010A50",    // KHAROSHTHI PUNCTUATION DOT
    "\U0001D16D",    // MUSICAL SYMBOL COMBINING AUGMENTATION DOT
};

// The extensions of programs and scripts that run, written with a full stop.
constexpr const char* kProgramExtensions[] = {".sh", ".py", ".pl", ".rb"};
constexpr char kDesktopEntryExtension[] = ".desktop";

bool EqualIgnoringAsciiCase(std::string_view text, std::string_view other) {
  return text.size() == other.size() &&
         std::equal(text.begin(), text.end(), other.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The name's extension: from its last dot-like character to its end, a
// leading dot too, as Windows reads ".csv"; empty for a name without one.
std::string_view ExtensionOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::size_t extension = name.size();
  for (std::size_t at = 0; at < name.size(); ++at) {
    for (const char* dot : kDots) {
      if (name.compare(at, std::strlen(dot), dot) == 0) extension = at;
    }
  }
  return name.substr(extension);
}

// A regular file with the exec bit that starts as an ELF program or with
// "#!" and an interpreter's absolute path.
bool BeginsAsProgram(const char* path) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status;
  char start[16] = {};
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  const ssize_t length = regular ? read(fd, start, sizeof start) : 0;
  close(fd);
  if (length >= 4 && std::memcmp(start, "\x7f" "ELF", 4) == 0) return true;
  if (length < 3 || start[0] != '#' || start[1] != '!') return false;
  const std::string_view rest(start + 2, length - 2);
  const std::size_t interpreter = rest.find_first_not_of(" \t");
  return interpreter != std::string_view::npos && rest[interpreter] == '/';
}

bool IsRegularFile(const char* path) {
  struct stat status;
  return stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

// Puts signal back to its default through the kernel itself: the C
// library's sigaction refuses its own two (32 and 33), which a parent built
// on another may have left ignored, and an ignored signal stays so across
// exec. The kernel reads a handler, flags and a mask; all but the handler
// are zero. Async-signal-safe.
void SetDefaultAction(int signal) {
  const struct {
    void (*handler)(int);
    unsigned long rest[3];
  } by_default = {SIG_DFL, {}};
  syscall(SYS_rt_sigaction, signal, &by_default, nullptr, (NSIG - 1) / 8);
}

// Runs in the child between fork and exec, so only async-signal-safe calls:
// what the launcher's own parent ignored or blocked, the started program
// gets as a fresh process has it, and its own session keeps it clear of the
// launcher's terminal and process group.
void BeginAfresh(gpointer /*data*/) {
  setsid();
  for (int signal = 1; signal < NSIG; ++signal) SetDefaultAction(signal);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// How a started program begins: in a session of its own, every signal at
// its default and none blocked, only the standard streams open. 0, or the
// error of the first setting refused.
int SetUpSpawn(posix_spawnattr_t& attributes, posix_spawn_file_actions_t& actions) {
  // Every signal, the C library's own two as well, which sigfillset leaves
  // out and posix_spawn resets only when named.
  sigset_t all, none;
  std::memset(&all, 0xff, sizeof all);
  sigemptyset(&none);
  if (const int error = posix_spawnattr_setsigdefault(&attributes, &all)) return error;
  if (const int error = posix_spawnattr_setsigmask(&attributes, &none)) return error;
  const short flags = POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (const int error = posix_spawnattr_setflags(&attributes, flags)) return error;
  return posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
}

void Reaped(GPid pid, gint /*status*/, gpointer data) { static_cast<const Gio*>(data)->spawn_close_pid(pid); }

// The started program is the launcher's own child, without GLib's
// intermediate one: a fork fewer of a process that holds the whole window.
// The main loop reaps it once it ends.
void WatchStarted(GDesktopAppInfo* /*app*/, GPid pid, gpointer data) {
  const Gio& gio = *static_cast<const Gio*>(data);
  gio.child_watch_add(pid, Reaped, data);
}

}  // namespace

FileKind KindOfFile(const char* path) {
  const std::string_view extension = ExtensionOf(path);
  if (!IsRegularFile(path) || access(path, X_OK) != 0) return FileKind::kDocument;
  if (EqualIgnoringAsciiCase(extension, kDesktopEntryExtension)) return FileKind::kDesktopEntry;
  const bool program_name =
      extension.empty() || std::any_of(std::begin(kProgramExtensions), std::end(kProgramExtensions),
                                       [&](const char* program) { return EqualIgnoringAsciiCase(extension, program); });
  return program_name && BeginsAsProgram(path) ? FileKind::kProgram : FileKind::kDocument;
}

std::string StartProgram(const Gio& gio, const char* path) {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
  int error = posix_spawnattr_init(&attributes);
  if (error == 0) {
    error = posix_spawn_file_actions_init(&actions);
    if (error == 0) {
      error = SetUpSpawn(attributes, actions);
      if (error == 0) {
        char* arguments[] = {const_cast<char*>(path), nullptr};
        std::vector<char*> environment = EnvironmentPassedOn();
        pid_t pid;
        error = posix_spawn(&pid, path, &actions, &attributes, arguments, environment.data());
      }
      posix_spawn_file_actions_destroy(&actions);
    }
    posix_spawnattr_destroy(&attributes);
  }
  return error == 0 ? "" : ReasonText(Failure::kNotStarted, gio.strerror(error));
}

std::string LaunchApp(const Gio& gio, GAppInfo* app, const char* uri_or_null) {
  const Owned<GAppLaunchContext> context(gio.app_launch_context_new(), ObjectUnref{&gio});
  for (const char* name : kStartupIds) gio.app_launch_context_unsetenv(context.get(), name);
  GList uri = {const_cast<char*>(uri_or_null), nullptr, nullptr};
  GError* error = nullptr;
  // Every application GIO finds on Linux is a desktop entry's; the spawn
  // flags are those GIO's own launch uses, but for the reaping. An
  // application the session bus starts begins as a child of the bus,
  // untouched by the launcher.
  if (gio.desktop_app_info_launch_uris_as_manager(
          reinterpret_cast<GDesktopAppInfo*>(app), uri_or_null != nullptr ? &uri : nullptr, context.get(),
          static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), BeginAfresh, nullptr,
          WatchStarted, const_cast<Gio*>(&gio), &error)) {
    return "";
  }
  return ReasonOfGioError(gio, error, Failure::kNotStarted);
}

std::string OpenUri(const Gio& gio, const char* uri) {
  const OwnedText scheme(gio.uri_parse_scheme(uri), Free{&gio});
  if (scheme && scheme.get()[0] != '\0') {
    const Owned<GAppInfo> app(gio.app_info_get_default_for_uri_scheme(scheme.get()), ObjectUnref{&gio});
    if (app) return LaunchApp(gio, app.get(), uri);
  }
  const Owned<GFile> file(gio.file_new_for_uri(uri), ObjectUnref{&gio});
  return OpenDocument(gio, file.get());
}

std::string OpenDocument(const Gio& gio, GFile* file) {
  // The file's type, as GIO tells it from its name and content.
  GError* error = nullptr;
  const Owned<GAppInfo> app(gio.file_query_default_handler(file, nullptr, &error), ObjectUnref{&gio});
  if (!app) return ReasonOfGioError(gio, error, Failure::kNotOpened);
  const OwnedText uri(gio.file_get_uri(file), Free{&gio});
  return LaunchApp(gio, app.get(), uri.get());
}

}  // namespace platform::linux_launch
