#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstring>

#include "ui/win32/win32_controls.h"

namespace ui {

namespace {

TApplication application;

}  // namespace

TApplication* const Application = &application;

void TApplication::Initialize() {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // The shell may hand an open request to extensions that need COM.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
}

void TApplication::Run() {
  if (TForm* main_form = MainForm()) {
    main_form->impl().Show();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      // The dialog keys: Tab, Shift+Tab, Enter, Space and access keys.
      const HWND form = main_form->impl().hwnd;
      if (form && IsDialogMessageA(form, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  forms_.clear();
}

namespace win32 {

COLORREF ToColorRef(const Color& color) {
  switch (color.system) {
    case Color::System::kWindowText:
      return GetSysColor(COLOR_WINDOWTEXT);
    case Color::System::kButtonFace:
      return GetSysColor(COLOR_BTNFACE);
    case Color::System::kNone:
      break;
  }
  return RGB(color.rgb.red, color.rgb.green, color.rgb.blue);
}

std::string WindowText(HWND hwnd) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

int Scale(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI); }

HFONT CreateScaledFont(const Font& font, UINT dpi) {
  LOGFONTA description{};
  description.lfHeight = -Scale(font.height, dpi);  // negative: the character height
  description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  description.lfItalic = font.italic;
  description.lfCharSet = SHIFTJIS_CHARSET;
  std::memcpy(description.lfFaceName, font.name.data(),
              std::min(font.name.size(), sizeof description.lfFaceName - 1));
  return CreateFontIndirectA(&description);
}

}  // namespace win32

}  // namespace ui
