/*
 * Fills one process-wide table of GIO functions from the shared library at run time, and turns the
 * errors those functions report into reason texts, releasing each error through the same table.
 */
#include "platform/linux/gio.h"

#include <dlfcn.h>

namespace platform::linux_gio {

const Gio* LoadGio(std::string& why) {
  static Gio gio;
  static bool loaded = false;
  if (loaded) return &gio;
  void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    why = dlerror();
    return nullptr;
  }
  if (!gio.TakeFrom(library)) {
    // Read before dlclose, which may replace the loader's message.
    why = dlerror();
    dlclose(library);
    return nullptr;
  }
  loaded = true;
  return &gio;
}

std::string ReasonOfGioError(const Gio& gio, GError* error, linux_open::Failure fallback) {
  using linux_open::Failure;
  using linux_open::ReasonText;
  if (error == nullptr) return ReasonText(fallback);
  Failure failure = fallback;
  // Codes are numbered per domain: 1 is G_IO_ERROR_NOT_FOUND here but another error elsewhere, so
  // errors of other domains keep the fallback.
  if (error->domain == gio.io_error_quark()) {
    switch (error->code) {
      case G_IO_ERROR_NOT_FOUND: failure = Failure::kNotFound; break;
      case G_IO_ERROR_NOT_SUPPORTED: failure = Failure::kNoProgram; break;
      case G_IO_ERROR_PERMISSION_DENIED: failure = Failure::kAccessDenied; break;
      case G_IO_ERROR_TIMED_OUT: failure = Failure::kServerSilent; break;
      case G_IO_ERROR_NOT_MOUNTED:
      case G_IO_ERROR_HOST_NOT_FOUND:
      case G_IO_ERROR_HOST_UNREACHABLE:
      case G_IO_ERROR_NETWORK_UNREACHABLE:
      case G_IO_ERROR_CONNECTION_REFUSED: failure = Failure::kServerUnreachable; break;
      default: break;
    }
  }
  // The text is built while error still owns its message.
  const std::string reason = ReasonText(failure, error->message);
  gio.error_free(error);
  return reason;
}

}  // namespace platform::linux_gio
