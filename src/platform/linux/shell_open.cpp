#include "platform/shell_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/linux/gio.h"
#include "platform/linux/launch.h"
#include "platform/linux/menu_value.h"
#include "platform/linux/reasons.h"

namespace {

using namespace platform::linux_gio;
using namespace platform::linux_launch;
using platform::OpenHandlers;
using platform::linux_open::Failure;
using platform::linux_open::MenuValue;
using platform::linux_open::ReasonText;

// How long a share may keep a press waiting for an answer, leaving time for
// the box within the quarter of a minute a user waits: GIO's own limit is
// about 20 s.
constexpr guint kServerAnswerMilliseconds = 12000;
// How far apart a share connected a moment ago is read in gvfs's folder
// while that answers with I/O errors; its application starts once a read
// goes through, and the open's time limit ends the wait.
constexpr std::chrono::milliseconds kLocalFolderPause{50};

// Starts the program or the desktop entry's application at path as kind
// says; nothing for a document, or an entry that is no valid application's.
std::optional<std::string> StartIfProgram(const Gio& gio, FileKind kind, const char* path) {
  if (kind == FileKind::kProgram) return StartProgram(gio, path);
  if (kind != FileKind::kDesktopEntry) return std::nullopt;
  // Started as a file manager starts a trusted one.
  const Owned<GDesktopAppInfo> entry(gio.desktop_app_info_new_from_filename(path), ObjectUnref{&gio});
  if (!entry) return std::nullopt;
  return LaunchApp(gio, reinterpret_cast<GAppInfo*>(entry.get()), nullptr);
}

// Starts a desktop entry's application or a program, or opens anything else
// with its associated application; a relative name is taken from the working
// folder. A path names a file of this machine's own folders, which GIO's
// local file system answers for: through the default one, GIO would load
// gvfs and ask it over the session bus about the file.
std::string OpenFile(const Gio& gio, const std::string& name) {
  const Owned<GFile> file(gio.vfs_get_file_for_path(gio.vfs_get_local(), name.c_str()), ObjectUnref{&gio});
  const OwnedText path(gio.file_get_path(file.get()), Free{&gio});
  if (auto started = StartIfProgram(gio, KindOfFile(path.get()), path.get())) return *started;
  return OpenDocument(gio, file.get());
}

// Whether GIO reaches SMB shares here: gvfs-backends adds the scheme.
bool HasNetworkFolders(const Gio& gio) {
  const gchar* const* schemes = gio.vfs_get_supported_uri_schemes(gio.vfs_get_default());
  for (; schemes != nullptr && *schemes != nullptr; ++schemes) {
    if (std::strcmp(*schemes, "smb") == 0) return true;
  }
  return false;
}

// "smb://server/share/" of an smb: URL.
std::string ShareRoot(const std::string& uri) {
  const std::size_t server_end = uri.find('/', std::strlen("smb://"));
  if (server_end == std::string::npos) return uri;
  const std::size_t share_end = uri.find('/', server_end + 1);
  return share_end == std::string::npos ? uri + "/" : uri.substr(0, share_end + 1);
}

// The open of a file on a share, on the GLib main context the message loop
// runs: opened at once when the share is connected, otherwise after
// connecting it as a file manager does, guest access first and then with
// what the user gives. It lives until GIO's last callback for it has run; a
// server that keeps silent ends the open at the time limit, whatever GIO
// does later.
class ShareOpen {
 public:
  ShareOpen(const Gio& gio, const MenuValue& value, OpenHandlers handlers)
      : gio_(gio),
        uri_(value.name),
        unc_(value.unc),
        handlers_(std::move(handlers)),
        cancellable_(gio.cancellable_new()) {}

  void Start() {
    StartTimer();
    Query();
  }

 private:
  // Asks which application opens the file, which reads its type on the
  // share.
  void Query() {
    ++calls_;
    GFile* file = gio_.file_new_for_uri(uri_.c_str());
    gio_.file_query_default_handler_async(file, G_PRIORITY_DEFAULT, cancellable_, &ShareOpen::Queried, this);
    gio_.object_unref(file);
  }

  static void Queried(GObject* source, GAsyncResult* result, gpointer data) {
    auto& open = *static_cast<ShareOpen*>(data);
    GError* error = nullptr;
    GAppInfo* app =
        open.gio_.file_query_default_handler_finish(reinterpret_cast<GFile*>(source), result, &error);
    const bool not_mounted = error != nullptr && error->domain == open.gio_.io_error_quark() &&
                             error->code == G_IO_ERROR_NOT_MOUNTED;
    if (open.finished_) {
      if (error != nullptr) open.gio_.error_free(error);
    } else if (not_mounted && !open.mount_tried_) {
      open.gio_.error_free(error);
      open.Mount();
    } else if (app == nullptr && !open.mount_tried_ && !open.reconnected_ && open.ConnectionLost(error)) {
      open.gio_.error_free(error);
      open.Reconnect();
    } else {
      // A program has no application to open it: why not is told only for
      // a document.
      if (app == nullptr) open.no_app_ = ReasonOfGioError(open.gio_, error, Failure::kNotOpened);
      open.AwaitLocalFolder(app);
    }
    if (app != nullptr) open.gio_.object_unref(app);
    open.EndCall();
  }

  // How gvfs answers on a connection the server dropped (it restarted, or
  // went away): "Software caused connection abort" has no code of its own.
  bool ConnectionLost(const GError* error) const {
    return error != nullptr && error->domain == gio_.io_error_quark() &&
           (error->code == G_IO_ERROR_FAILED || error->code == G_IO_ERROR_CONNECTION_CLOSED ||
            error->code == G_IO_ERROR_NOT_CONNECTED);
  }

  // Connects the share anew, once, as a file manager does: what the server
  // then answers is what the user is told.
  void Reconnect() {
    reconnected_ = true;
    GFile* file = gio_.file_new_for_uri(uri_.c_str());
    GMount* mount = gio_.file_find_enclosing_mount(file, nullptr, nullptr);
    gio_.object_unref(file);
    if (mount == nullptr) return Mount();
    ++calls_;
    gio_.mount_unmount_with_operation(mount, G_MOUNT_UNMOUNT_FORCE, nullptr, cancellable_, &ShareOpen::Unmounted,
                                      this);
    gio_.object_unref(mount);
  }

  static void Unmounted(GObject* source, GAsyncResult* result, gpointer data) {
    auto& open = *static_cast<ShareOpen*>(data);
    GError* error = nullptr;
    open.gio_.mount_unmount_with_operation_finish(reinterpret_cast<GMount*>(source), result, &error);
    if (error != nullptr) open.gio_.error_free(error);
    if (!open.finished_) open.Mount();
    open.EndCall();
  }

  // A file on a share runs or opens by the same rule as one named by its
  // path in gvfs's folder, which the decision reads there. Right after a
  // share is connected, that folder answers reads with I/O errors for a
  // moment, and a program handed the file there then cannot read it. GIO's
  // own reads go to the server, not through that folder, so a thread of its
  // own reads the first byte there, again while that fails so, then decides
  // what the file is, and the file starts or opens once it does not, within
  // the open's time limit; the window's thread never waits on the share.
  void AwaitLocalFolder(GAppInfo* app_or_null) {
    if (app_or_null != nullptr) app_ = static_cast<GAppInfo*>(gio_.object_ref(app_or_null));
    GFile* file = gio_.file_new_for_uri(uri_.c_str());
    char* path = gio_.file_get_path(file);
    gio_.object_unref(file);
    if (path == nullptr) return StartApp();  // no local folder: the application reads through GIO
    local_ = path;
    gio_.free(path);
    ++calls_;
    const Gio* gio = &gio_;
    // Short of the open's time limit, to tell a folder that never reads: its
    // server is gone.
    const auto limit = deadline_ - kLocalFolderPause * 4;
    std::thread([gio, local = local_, open = this, limit] {
      bool connecting;
      while ((connecting = StillConnecting(local)) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(kLocalFolderPause);
      }
      // Read by the window's thread after the idle call.
      open->unreadable_ = connecting;
      open->kind_ = KindOfFile(local.c_str());
      gio->idle_add(&ShareOpen::LocalFolderReady, open);
    }).detach();
  }

  // Whether reading the file's first byte there fails with the I/O error of
  // a folder gvfs has not finished showing; any other answer is final, the
  // program then reads the file as it can (or gets it through GIO).
  static bool StillConnecting(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == EIO;
    char byte;
    const bool failed = ::read(fd, &byte, 1) < 0 && errno == EIO;
    ::close(fd);
    return failed;
  }

  static gboolean LocalFolderReady(gpointer data) {
    auto& open = *static_cast<ShareOpen*>(data);
    if (open.finished_) {
    } else if (open.unreadable_) {
      open.Finish(ReasonText(Failure::kShareLost, open.gio_.strerror(EIO)));
    } else {
      open.StartApp();
    }
    open.EndCall();
    return G_SOURCE_REMOVE;
  }

  void StartApp() {
    if (auto started = StartIfProgram(gio_, kind_, local_.c_str())) return Finish(*started);
    Finish(app_ != nullptr ? LaunchApp(gio_, app_, uri_.c_str()) : no_app_);
  }

  void Mount() {
    ++calls_;
    mount_tried_ = true;
    operation_ = gio_.mount_operation_new();
    gio_.signal_connect_data(operation_, "ask-password", G_CALLBACK(&ShareOpen::AskPassword), this, nullptr,
                             GConnectFlags{});
    // The share itself: gvfs refuses to connect for a path that is not
    // there, which would tell a missing file as a server out of reach.
    GFile* file = gio_.file_new_for_uri(ShareRoot(uri_).c_str());
    gio_.file_mount_enclosing_volume(file, G_MOUNT_MOUNT_NONE, operation_, cancellable_, &ShareOpen::Mounted,
                                     this);
    gio_.object_unref(file);
  }

  static void Mounted(GObject* source, GAsyncResult* result, gpointer data) {
    auto& open = *static_cast<ShareOpen*>(data);
    GError* error = nullptr;
    const bool mounted =
        open.gio_.file_mount_enclosing_volume_finish(reinterpret_cast<GFile*>(source), result, &error);
    if (open.finished_) {
      if (error != nullptr) open.gio_.error_free(error);
    } else if (mounted) {
      open.Query();
    } else if (open.user_cancelled_) {
      open.gio_.error_free(error);
      open.Finish(std::nullopt);
    } else {
      open.Finish(ReasonOfGioError(open.gio_, error, Failure::kServerUnreachable));
    }
    open.EndCall();
  }

  static void AskPassword(GMountOperation* operation, const char* /*message*/, const char* default_user,
                          const char* default_domain, GAskPasswordFlags flags, gpointer data) {
    auto& open = *static_cast<ShareOpen*>(data);
    const Gio& gio = open.gio_;
    if ((flags & G_ASK_PASSWORD_ANONYMOUS_SUPPORTED) && !open.tried_guest_) {
      open.tried_guest_ = true;
      gio.mount_operation_set_anonymous(operation, TRUE);
      gio.mount_operation_reply(operation, G_MOUNT_OPERATION_HANDLED);
      return;
    }
    platform::PasswordAnswer answer{};
    if (!open.Ask(default_user, default_domain, flags, answer)) {
      open.user_cancelled_ = true;
      gio.mount_operation_reply(operation, G_MOUNT_OPERATION_ABORTED);
      return;
    }
    gio.mount_operation_set_anonymous(operation, FALSE);
    gio.mount_operation_set_username(operation, answer.user.c_str());
    gio.mount_operation_set_domain(operation, answer.domain.c_str());
    gio.mount_operation_set_password(operation, answer.password.c_str());
    std::fill(answer.password.begin(), answer.password.end(), '\0');
    gio.mount_operation_set_password_save(
        operation, answer.remember ? G_PASSWORD_SAVE_PERMANENTLY : G_PASSWORD_SAVE_NEVER);
    gio.mount_operation_reply(operation, G_MOUNT_OPERATION_HANDLED);
    // gvfs has put the password into its answer to the server by now; the
    // operation's own copy is wiped where it lies before it is let go.
    if (auto* kept = const_cast<char*>(gio.mount_operation_get_password(operation))) {
      std::fill(kept, kept + std::strlen(kept), '\0');
      gio.mount_operation_set_password(operation, nullptr);
    }
  }

  // Asks the user, the time limit held while the dialog is up; a second
  // request after an answer means the server turned that answer down.
  bool Ask(const char* default_user, const char* default_domain, GAskPasswordFlags flags,
           platform::PasswordAnswer& answer) {
    if (!handlers_.ask_password || finished_) return false;
    platform::PasswordRequest request{
        platform::linux_open::PasswordMessage(unc_, answered_), answered_ ? user_ : OfferedUser(default_user),
        default_domain ? default_domain : "", (flags & G_ASK_PASSWORD_SAVING_SUPPORTED) != 0};
    answer.user = request.user;
    answer.domain = request.domain;
    StopTimer();
    const bool given = handlers_.ask_password(request, answer);
    StartTimer();
    if (given) {
      answered_ = true;
      user_ = answer.user;
    }
    return given;
  }

  // The name GIO offers, unless it is only the guest name left from the
  // anonymous try: then the login name, as a file manager offers it.
  std::string OfferedUser(const char* default_user) const {
    if (default_user == nullptr || *default_user == '\0' ||
        (tried_guest_ && std::strcmp(default_user, "guest") == 0)) {
      return gio_.get_user_name();
    }
    return default_user;
  }

  void StartTimer() {
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kServerAnswerMilliseconds);
    timer_ = gio_.timeout_add(kServerAnswerMilliseconds, &ShareOpen::TimedOut, this);
  }
  void StopTimer() {
    if (timer_ != 0) gio_.source_remove(timer_);
    timer_ = 0;
  }

  static gboolean TimedOut(gpointer data) {
    auto& open = *static_cast<ShareOpen*>(data);
    open.timer_ = 0;
    open.gio_.cancellable_cancel(open.cancellable_);
    open.Finish(ReasonText(Failure::kServerSilent));
    return G_SOURCE_REMOVE;
  }

  // Ends the open once: why for done, nothing for a cancelled request. The
  // handlers may show a box, whose message loop runs the callbacks of the
  // calls the end cancelled, or end the message loop; the open holds a call
  // of its own until they return, so that it outlives them.
  void Finish(const std::optional<std::string>& why) {
    finished_ = true;
    StopTimer();
    ++calls_;
    if (why) {
      handlers_.done(*why);
    } else if (handlers_.cancelled) {
      handlers_.cancelled();
    }
    EndCall();
  }

  void EndCall() {
    --calls_;
    EndIfDone();
  }

  void EndIfDone() {
    if (!finished_ || calls_ > 0) return;
    if (operation_ != nullptr) gio_.object_unref(operation_);
    if (app_ != nullptr) gio_.object_unref(app_);
    gio_.object_unref(cancellable_);
    delete this;
  }

  const Gio& gio_;
  const std::string uri_, unc_;
  OpenHandlers handlers_;
  GCancellable* cancellable_;
  GMountOperation* operation_ = nullptr;
  GAppInfo* app_ = nullptr;  // the application found once the share is connected
  std::string no_app_;       // why no application was found, if none was
  std::string local_;        // the file in gvfs's folder, if it has one
  FileKind kind_ = FileKind::kDocument;
  bool unreadable_ = false;  // the folder still answered with I/O errors at the limit
  guint timer_ = 0;
  std::chrono::steady_clock::time_point deadline_;  // when the timer ends the open
  int calls_ = 0;  // calls whose callback is still to come, and a running Finish
  bool mount_tried_ = false;
  bool reconnected_ = false;
  bool tried_guest_ = false;
  bool answered_ = false;
  bool user_cancelled_ = false;
  bool finished_ = false;
  std::string user_;  // the last user name given, offered again
};

// Opens what a value names there and then; returns why it could not, or "".
std::string OpenAtOnce(const Gio& gio, const MenuValue& value) {
  if (value.kind == MenuValue::Kind::kUrl) return OpenUri(gio, value.name.c_str());
  return OpenFile(gio, value.name);
}

// Telling what a value names looks for files of that name in the working
// folder, and opening a file reads it: both wait as long as the folder's
// file system does, which for gvfs's folder of a share whose server keeps
// silent is over a minute. So both run on a thread of their own, and the
// open goes on from the message loop once it is back, or ends with the
// silent server's answer at the time limit (what the thread does later is
// then dropped). A value on a share is connected from the message loop.
class AsideOpen {
 public:
  static void Start(const Gio& gio, const std::string& file, OpenHandlers handlers) {
    auto open = std::make_shared<AsideOpen>(gio, std::move(handlers));
    open->timer_ = gio.timeout_add_full(G_PRIORITY_DEFAULT, kServerAnswerMilliseconds, &AsideOpen::TimedOut,
                                        new Shared(open), &AsideOpen::Drop);
    std::thread([open = std::move(open), file]() mutable {
      open->value_ = platform::linux_open::ReadMenuValue(file);
      if (open->value_.kind == MenuValue::Kind::kFile || open->value_.kind == MenuValue::Kind::kUrl) {
        open->why_ = OpenAtOnce(open->gio_, open->value_);
      }
      const Gio& gio = open->gio_;
      gio.idle_add_full(G_PRIORITY_DEFAULT, &AsideOpen::Returned, new Shared(std::move(open)), &AsideOpen::Drop);
    }).detach();
  }

  AsideOpen(const Gio& gio, OpenHandlers handlers) : gio_(gio), handlers_(std::move(handlers)) {}

 private:
  // Each source of the message loop holds the open until it is removed.
  using Shared = std::shared_ptr<AsideOpen>;
  static void Drop(gpointer data) { delete static_cast<Shared*>(data); }

  static gboolean TimedOut(gpointer data) {
    const Shared open = *static_cast<Shared*>(data);
    open->timer_ = 0;
    if (!std::exchange(open->answered_, true)) open->handlers_.done(ReasonText(Failure::kServerSilent));
    return G_SOURCE_REMOVE;
  }

  static gboolean Returned(gpointer data) {
    const Shared open = *static_cast<Shared*>(data);
    if (std::exchange(open->answered_, true)) return G_SOURCE_REMOVE;
    if (open->timer_ != 0) open->gio_.source_remove(open->timer_);
    open->timer_ = 0;
    open->GoOn();
    return G_SOURCE_REMOVE;
  }

  // Back on the message loop with what the thread found and did.
  void GoOn() {
    switch (value_.kind) {
      case MenuValue::Kind::kNothing: return handlers_.done(ReasonText(Failure::kNoFileNamed));
      case MenuValue::Kind::kDrivePath: return handlers_.done(ReasonText(Failure::kDrivePath));
      case MenuValue::Kind::kShare:
        if (!HasNetworkFolders(gio_)) return handlers_.done(ReasonText(Failure::kNoNetworkFolders));
        return (new ShareOpen(gio_, value_, std::move(handlers_)))->Start();
      case MenuValue::Kind::kFile:
      case MenuValue::Kind::kUrl: return handlers_.done(why_);
    }
  }

  const Gio& gio_;
  OpenHandlers handlers_;
  guint timer_ = 0;
  bool answered_ = false;
  // Written by the thread before it hands the open back.
  MenuValue value_{MenuValue::Kind::kNothing, "", ""};
  std::string why_;
};

}  // namespace

// The desktop shows no box of its own here: the launcher tells the user
// through done.
void platform::OpenWithAssociatedProgram(std::uintptr_t /*owner*/, const std::string& file,
                                         OpenHandlers handlers) {
  if (file.empty()) return handlers.done(ReasonText(Failure::kNoFileNamed));
  std::string why;
  const Gio* gio = LoadGio(why);
  if (gio == nullptr) return handlers.done(ReasonText(Failure::kGioNotLoaded, why));
  AsideOpen::Start(*gio, file, std::move(handlers));
}
