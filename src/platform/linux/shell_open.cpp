#include "platform/shell_open.h"

#include <gio/gio.h>

#include "ui/ui.h"

namespace {

// "ファイル名がありません": the desktop is asked to open nothing.
constexpr char kNoFileName[] =
    "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab\xe5\x90\x8d\xe3\x81\x8c"
    "\xe3\x81\x82\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93";

// Opens file with the default application; returns why it could not, or "".
std::string LaunchDefaultApplication(const std::string& file) {
  if (file.empty()) return kNoFileName;
  // As a command-line argument: a relative name resolves against the working
  // folder and a URL stays a URL. The value reaches no shell and, being
  // turned into a URI first, can never be read as an option.
  GFile* target = g_file_new_for_commandline_arg(file.c_str());
  char* uri = g_file_get_uri(target);
  GError* error = nullptr;
  std::string reason;
  if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
    reason = error ? error->message : "";
    g_clear_error(&error);
  }
  g_free(uri);
  g_object_unref(target);
  return reason;
}

}  // namespace

// The desktop shows no box of its own here: the launcher's error box stands in
// for it, and like every box of the launcher's it belongs to the main form,
// which is the owner the launcher passes.
void platform::OpenWithAssociatedProgram(std::uintptr_t /*owner*/, const std::string& file) {
  const std::string reason = LaunchDefaultApplication(file);
  if (!reason.empty()) ui::ShowError(file + "\n\n" + reason);
}
