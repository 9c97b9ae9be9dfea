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

// Without its window there is no launcher: the user is told, the system
// gets a failure status, and no null handle reaches the rest of the program.
[[noreturn]] void win32::FailToCreate(const char* call) {
  const DWORD error = GetLastError();
  // "Tesvani のウィンドウを作れませんでした。ほかのプログラムを閉じてから、
  // もう一度起動してください。（詳細: CALL、エラー N）" in code page 932.
  const std::string text =
      "Tesvani "
      "\x82\xcc\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xf0\x8d\xec\x82\xea\x82\xdc\x82\xb9\x82\xf1\x82"
      "\xc5\x82\xb5\x82\xbd\x81\x42\x82\xd9\x82\xa9\x82\xcc\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xf0"
      "\x95\xc2\x82\xb6\x82\xc4\x82\xa9\x82\xe7\x81\x41\x82\xe0\x82\xa4\x88\xea\x93\x78\x8b\x4e\x93\xae\x82"
      "\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42\x81\x69\x8f\xda\x8d\xd7\x3a\x20" +
      std::string(call) + "\x81\x41\x83\x47\x83\x89\x81\x5b\x20" + std::to_string(error) + "\x81\x6a";
  ShowBox(nullptr, text, MB_ICONERROR);
  std::exit(EXIT_FAILURE);
}

}  // namespace ui
