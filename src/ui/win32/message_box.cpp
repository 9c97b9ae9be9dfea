#include <windows.h>

#include "ui/win32/win32_controls.h"

void ui::ShowMessage(const std::string& text) {
  TForm* main_form = Application->MainForm();
  const HWND owner = main_form ? main_form->impl().hwnd : nullptr;
  MessageBoxA(owner, text.c_str(), Application->Title().c_str(), MB_OK);
}
