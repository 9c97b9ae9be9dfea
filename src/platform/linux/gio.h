#pragma once
// GIO and GLib, taken from the library at the first open instead of linked:
// the window then maps without loading GIO and what it needs.

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>
#include <string>

#include "platform/linux/loaded_functions.h"

namespace platform::linux_gio {

// The functions used, with their prefix, and the struct that holds them.
#define TESVANI_GIO_FUNCTIONS(F)                 \
  F(g_, app_info_get_default_for_uri_scheme)     \
  F(g_, app_launch_context_new)                  \
  F(g_, app_launch_context_unsetenv)             \
  F(g_, content_type_guess)                      \
  F(g_, content_type_is_a)                       \
  F(g_, desktop_app_info_launch_uris_as_manager) \
  F(g_, desktop_app_info_new_from_filename)      \
  F(g_, error_free)                              \
  F(g_, file_get_path)                           \
  F(g_, file_get_uri)                            \
  F(g_, file_info_get_file_type)                 \
  F(g_, file_new_for_path)                       \
  F(g_, file_new_for_uri)                        \
  F(g_, file_query_default_handler)              \
  F(g_, file_query_info)                         \
  F(g_, free)                                    \
  F(g_, object_unref)                            \
  F(g_, strerror)                                \
  F(g_, uri_escape_string)                       \
  F(g_, uri_parse_scheme)

TESVANI_LOADED_FUNCTIONS(Gio, TESVANI_GIO_FUNCTIONS);

// Loads GIO once for the rest of the run (GLib types cannot be unloaded);
// after a failure, the next call tries again. Returns null with why set when
// it cannot.
const Gio* LoadGio(std::string& why);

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
std::string Reason(const Gio& gio, GError* error);

}  // namespace platform::linux_gio
