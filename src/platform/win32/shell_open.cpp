#include "platform/shell_open.h"

#include <windows.h>

#include <shellapi.h>

static_assert(sizeof(void*) != 4 || sizeof(SHELLEXECUTEINFOA) == 60, "the 32-bit request record");

// The shell connects network paths itself, asking for a password in a dialog
// of its own, and reports every failure in a box of its own owned by the
// launcher: the open is over, with nothing more to say, once the call returns.
void platform::OpenWithAssociatedProgram(std::uintptr_t owner, const std::string& file,
                                         OpenHandlers handlers) {
  // No mask: the shell shows its own error boxes, owned by the launcher.
  SHELLEXECUTEINFOA request{};
  request.cbSize = sizeof request;
  request.hwnd = reinterpret_cast<HWND>(owner);
  request.lpVerb = "open";
  request.lpFile = file.c_str();
  request.lpParameters = "";
  request.lpDirectory = "";
  request.nShow = SW_SHOW;
  ShellExecuteExA(&request);
  handlers.done("");
}
