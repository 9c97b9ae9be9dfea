/*
 * Shows a modal OK box owned by the main form, which takes no input meanwhile; without a main form
 * the box has no owner.
 */
#include "ui/win32/controls.h"

namespace ui {

namespace {

void ShowModalBox(const std::string& text, UINT icon) {
  TForm* main_form = Application->MainForm();
  const HWND owner = main_form ? main_form->impl().hwnd : nullptr;
  MessageBoxA(owner, text.c_str(), Application->Title().c_str(), MB_OK | icon);
}

}  // namespace

void ShowMessage(const std::string& text) { ShowModalBox(text, 0); }

void ShowError(const std::string& text) { ShowModalBox(text, MB_ICONERROR); }

}  // namespace ui
