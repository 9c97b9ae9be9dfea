#pragma once
// GIO and GLib, taken from the library at the first open instead of linked:
// the window then maps without loading GIO and what it needs.

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>
#include <string>

namespace platform::linux_gio {

// The functions used, each named without its "g_" and with the type its
// header declares.
#define TESVANI_GIO_FUNCTIONS(F)        \
  F(app_info_launch)                    \
  F(app_info_launch_default_for_uri)    \
  F(content_type_can_be_executable)     \
  F(content_type_is_a)                  \
  F(desktop_app_info_new_from_filename) \
  F(error_free)                         \
  F(file_get_path)                      \
  F(file_get_uri)                       \
  F(file_info_get_attribute_boolean)    \
  F(file_info_get_content_type)         \
  F(file_info_get_file_type)            \
  F(file_new_for_path)                  \
  F(file_query_info)                    \
  F(free)                               \
  F(object_unref)                       \
  F(strerror)                           \
  F(uri_escape_string)

struct Gio {
#define TESVANI_GIO_MEMBER(name) decltype(&g_##name) name;
  TESVANI_GIO_FUNCTIONS(TESVANI_GIO_MEMBER)
#undef TESVANI_GIO_MEMBER
};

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
