#include "platform/shell_open.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <string>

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
  // Loaded at the first open, so that start-up maps neither shell32 and
  // COM nor the DLLs they bring. By their full path in the system folder,
  // never from the program's own folder, where anyone who can write to a
  // share could put a DLL of that name. The shell may hand the request to
  // extensions that need COM, so COM starts on this thread first.
  using ShellExecuteExFunction = BOOL(WINAPI*)(SHELLEXECUTEINFOA*);
  static const auto shell_execute_ex = [] {
    char system_folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(system_folder, sizeof system_folder);
    if (length == 0 || length >= sizeof system_folder) return ShellExecuteExFunction{};
    const std::string folder(system_folder, length);
    if (const HMODULE ole32 = LoadLibraryA((folder + "\\ole32.dll").c_str())) {
      using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
      if (const auto co_initialize_ex = reinterpret_cast<CoInitializeExFunction>(
              reinterpret_cast<void*>(GetProcAddress(ole32, "CoInitializeEx")))) {
        co_initialize_ex(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
      }
    }
    const HMODULE shell32 = LoadLibraryA((folder + "\\shell32.dll").c_str());
    if (shell32 == nullptr) return ShellExecuteExFunction{};
    return reinterpret_cast<ShellExecuteExFunction>(
        reinterpret_cast<void*>(GetProcAddress(shell32, "ShellExecuteExA")));
  }();
  if (!shell_execute_ex) {
    handlers.done(
        "ファイルを開くためのライブラリ（shell32.dll）を読み込めませんでした。"
        "Windows を再起動してから、もう一度押してください。"
        "解決しないときは、システム管理者に問い合わせてください。");
    return;
  }
  shell_execute_ex(&request);
  handlers.done("");
}
