#include "platform/shell_open.h"

#include <dlfcn.h>
#include <gio/gio.h>

#include <memory>

#include "ui/ui.h"

namespace {

// "ファイル名がありません": the desktop is asked to open nothing.
constexpr char kNoFileName[] =
    "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab\xe5\x90\x8d\xe3\x81\x8c"
    "\xe3\x81\x82\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93";

// "GIO を読み込めませんでした: ", followed by the loader's reason.
constexpr char kGioNotLoaded[] =
    "GIO \xe3\x82\x92\xe8\xaa\xad\xe3\x81\xbf\xe8\xbe\xbc\xe3\x82\x81\xe3\x81\xbe\xe3\x81\x9b"
    "\xe3\x82\x93\xe3\x81\xa7\xe3\x81\x97\xe3\x81\x9f: ";

// GIO and GLib functions, taken from the library at the first open instead
// of linked: the window then maps without loading GIO and what it needs.
// Each is named without its "g_" and has the type its header declares.
#define TESVANI_GIO_FUNCTIONS(F)     \
  F(app_info_launch_default_for_uri) \
  F(error_free)                      \
  F(file_get_uri)                    \
  F(file_new_for_commandline_arg)    \
  F(free)                            \
  F(object_unref)

struct Gio {
#define TESVANI_GIO_MEMBER(name) decltype(&g_##name) name;
  TESVANI_GIO_FUNCTIONS(TESVANI_GIO_MEMBER)
#undef TESVANI_GIO_MEMBER
};

// Loads GIO once for the rest of the run (GLib types cannot be unloaded);
// after a failure, the next call tries again. Returns null with why set when
// it cannot.
const Gio* LoadGio(std::string& why) {
  static Gio gio;
  static bool loaded = false;
  if (loaded) return &gio;
  void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    why = kGioNotLoaded + std::string(dlerror());
    return nullptr;
  }
  bool complete = true;
#define TESVANI_GIO_TAKE(name)                                                   \
  if (complete) {                                                                \
    gio.name = reinterpret_cast<decltype(gio.name)>(dlsym(library, "g_" #name)); \
    complete = gio.name != nullptr;                                              \
  }
  TESVANI_GIO_FUNCTIONS(TESVANI_GIO_TAKE)
#undef TESVANI_GIO_TAKE
  if (!complete) {
    why = kGioNotLoaded + std::string(dlerror());
    dlclose(library);
    return nullptr;
  }
  loaded = true;
  return &gio;
}

#undef TESVANI_GIO_FUNCTIONS

// Owners of what GIO hands out.
struct ObjectUnref {
  const Gio* gio;
  void operator()(void* object) const { gio->object_unref(object); }
};
struct Free {
  const Gio* gio;
  void operator()(char* text) const { gio->free(text); }
};
using OwnedText = std::unique_ptr<char, Free>;
template <class T>
using Owned = std::unique_ptr<T, ObjectUnref>;

// The message of a GIO failure, freeing the error.
std::string Reason(const Gio& gio, GError* error) {
  std::string reason = error != nullptr ? error->message : "";
  if (error != nullptr) gio.error_free(error);
  return reason;
}

// Opens file with the default application; returns why it could not, or "".
std::string LaunchDefaultApplication(const std::string& file) {
  if (file.empty()) return kNoFileName;
  std::string why;
  const Gio* gio = LoadGio(why);
  if (gio == nullptr) return why;
  // As a command-line argument: a relative name resolves against the working
  // folder and a URL stays a URL. The value reaches no shell and, being
  // turned into a URI first, can never be read as an option.
  const Owned<GFile> target(gio->file_new_for_commandline_arg(file.c_str()), ObjectUnref{gio});
  const OwnedText uri(gio->file_get_uri(target.get()), Free{gio});
  GError* error = nullptr;
  if (gio->app_info_launch_default_for_uri(uri.get(), nullptr, &error)) return "";
  return Reason(*gio, error);
}

}  // namespace

// The desktop shows no box of its own here: the launcher's error box stands in
// for it, and like every box of the launcher's it belongs to the main form,
// which is the owner the launcher passes.
void platform::OpenWithAssociatedProgram(std::uintptr_t /*owner*/, const std::string& file) {
  const std::string reason = LaunchDefaultApplication(file);
  if (!reason.empty()) ui::ShowError(file + "\n\n" + reason);
}
