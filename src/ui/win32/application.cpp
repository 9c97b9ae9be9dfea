#include <windows.h>

#include "ui/win32/controls.h"

namespace ui {

namespace {

TApplication application;

}  // namespace

TApplication* const Application = &application;

// Nothing to set up before the window: COM, which only the shell's
// extensions may need, starts at the first open.
void TApplication::Initialize() {}

void TApplication::Run() {
  if (TForm* main_form = MainForm()) {
    main_form->impl().Show();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      // The dialog keys: the arrows, Tab, Shift+Tab, Enter, Space, Escape
      // (which, with no cancel button, does nothing) and access keys.
      const HWND form = main_form->impl().hwnd;
      if (form && main_form->impl().MoveFocusByArrow(message)) continue;
      if (form && IsDialogMessageA(form, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  forms_.clear();
}

}  // namespace ui
