#include <cstdlib>
#include <string>

#include "ui/win32/controls.h"

namespace ui {

namespace {

// The common controls 6 context of resources/common-controls.manifest, made
// at the first box; null where the system has none to give.
HANDLE CommonControlsContext() {
  static const HANDLE context = [] {
    ACTCTXA request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.hModule = GetModuleHandleA(nullptr);
    request.lpResourceName = ISOLATIONAWARE_MANIFEST_RESOURCE_ID;
    const HANDLE made = CreateActCtxA(&request);
    return made == INVALID_HANDLE_VALUE ? nullptr : made;
  }();
  return context;
}

void ShowBox(HWND owner, const std::string& text, UINT icon) {
  const win32::CommonControlsLook look;
  MessageBoxA(owner, text.c_str(), Application->Title().c_str(), MB_OK | icon);
}

void ShowModalBox(const std::string& text, UINT icon) {
  TForm* main_form = Application->MainForm();
  ShowBox(main_form ? main_form->impl().hwnd : nullptr, text, icon);
}

}  // namespace

win32::CommonControlsLook::CommonControlsLook() {
  const HANDLE context = CommonControlsContext();
  active_ = context && ActivateActCtx(context, &cookie_);
}

win32::CommonControlsLook::~CommonControlsLook() {
  if (active_) DeactivateActCtx(0, cookie_);
}

void ShowMessage(const std::string& text) { ShowModalBox(text, 0); }

void ShowError(const std::string& text) { ShowModalBox(text, MB_ICONERROR); }

// The Windows shell connects a share itself and asks for its password in a
// dialog of its own: no open on Windows asks the launcher.
bool AskForPassword(TForm* /*owner*/, const platform::PasswordRequest& /*request*/,
                    platform::PasswordAnswer& /*answer*/) {
  return false;
}

// Without its window there is no launcher: the user is told, the system
// gets a failure status, and no null handle reaches the rest of the program.
[[noreturn]] void win32::FailToCreate(const char* call) {
  const DWORD error = GetLastError();
  const std::string text =
      "Tesvani のウィンドウを作成できませんでした。"
      "ほかのプログラムを閉じてから、もう一度起動してください。（詳細: " +
      std::string(call) + "、エラー " + std::to_string(error) + "）";
  ShowBox(nullptr, text, MB_ICONERROR);
  std::exit(EXIT_FAILURE);
}

}  // namespace ui
