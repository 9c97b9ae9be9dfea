#pragma once
// GIO and GLib, taken from the library at the first open instead of linked:
// the window then maps without loading GIO and what it needs.

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>
#include <string>

#include "platform/loaded_functions.h"
#include "platform/linux/reasons.h"

namespace platform::linux_gio {

// The functions used, with their prefix, and the struct that holds them.
#define TESVANI_GIO_FUNCTIONS(F)                 \
  F(g_, app_info_get_default_for_uri_scheme)     \
  F(g_, app_launch_context_new)                  \
  F(g_, app_launch_context_unsetenv)             \
  F(g_, cancellable_cancel)                      \
  F(g_, cancellable_new)                         \
  F(g_, child_watch_add)                         \
  F(g_, desktop_app_info_launch_uris_as_manager) \
  F(g_, desktop_app_info_new_from_filename)      \
  F(g_, error_free)                              \
  F(g_, file_find_enclosing_mount)               \
  F(g_, file_get_path)                           \
  F(g_, file_get_uri)                            \
  F(g_, file_mount_enclosing_volume)             \
  F(g_, file_mount_enclosing_volume_finish)      \
  F(g_, file_new_for_path)                       \
  F(g_, file_new_for_uri)                        \
  F(g_, file_query_default_handler)              \
  F(g_, file_query_default_handler_async)        \
  F(g_, file_query_default_handler_finish)       \
  F(g_, free)                                    \
  F(g_, get_user_name)                           \
  F(g_, idle_add)                                \
  F(g_, idle_add_full)                           \
  F(g_, io_error_quark)                          \
  F(g_, mount_operation_get_password)            \
  F(g_, mount_operation_new)                     \
  F(g_, mount_operation_reply)                   \
  F(g_, mount_operation_set_anonymous)           \
  F(g_, mount_operation_set_domain)              \
  F(g_, mount_operation_set_password)            \
  F(g_, mount_operation_set_password_save)       \
  F(g_, mount_operation_set_username)            \
  F(g_, mount_unmount_with_operation)            \
  F(g_, mount_unmount_with_operation_finish)     \
  F(g_, object_ref)                              \
  F(g_, object_unref)                            \
  F(g_, signal_connect_data)                     \
  F(g_, source_remove)                           \
  F(g_, spawn_close_pid)                         \
  F(g_, strerror)                                \
  F(g_, timeout_add)                             \
  F(g_, timeout_add_full)                        \
  F(g_, uri_parse_scheme)                        \
  F(g_, vfs_get_default)                         \
  F(g_, vfs_get_file_for_path)                   \
  F(g_, vfs_get_local)                           \
  F(g_, vfs_get_supported_uri_schemes)

TESVANI_LOADED_FUNCTIONS(Gio, TESVANI_GIO_FUNCTIONS);

// Loads GIO once for the rest of the run (GLib types cannot be unloaded);
// after a failure, the next call tries again. Returns null with why set to
// the loader's reason when it cannot.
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

// What the user is told about a GIO failure, freeing the error; fallback
// stands for the failures that have no reason of their own.
std::string ReasonOfGioError(const Gio& gio, GError* error, linux_open::Failure fallback);

}  // namespace platform::linux_gio
