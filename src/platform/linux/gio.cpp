#include "platform/linux/gio.h"

#include <dlfcn.h>

namespace platform::linux_gio {
namespace {

// "GIO を読み込めませんでした: ", followed by the loader's reason.
constexpr char kGioNotLoaded[] =
    "GIO \xe3\x82\x92\xe8\xaa\xad\xe3\x81\xbf\xe8\xbe\xbc\xe3\x82\x81\xe3\x81\xbe\xe3\x81\x9b"
    "\xe3\x82\x93\xe3\x81\xa7\xe3\x81\x97\xe3\x81\x9f: ";

}  // namespace

const Gio* LoadGio(std::string& why) {
  static Gio gio;
  static bool loaded = false;
  if (loaded) return &gio;
  void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    why = kGioNotLoaded + std::string(dlerror());
    return nullptr;
  }
  if (!gio.TakeFrom(library)) {
    why = kGioNotLoaded + std::string(dlerror());
    dlclose(library);
    return nullptr;
  }
  loaded = true;
  return &gio;
}

std::string Reason(const Gio& gio, GError* error) {
  std::string reason = error != nullptr ? error->message : "";
  if (error != nullptr) gio.error_free(error);
  return reason;
}

}  // namespace platform::linux_gio
