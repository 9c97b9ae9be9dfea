/*
 * Resolves layout colours on each call, so system colours follow the current Windows scheme.
 */
#include "ui/win32/controls.h"

COLORREF ui::win32::NativeColor(const Color& color) {
  switch (color.kind) {
    case Color::Kind::kSystemWindowText: return GetSysColor(COLOR_WINDOWTEXT);
    case Color::Kind::kSystemButtonFace: return GetSysColor(COLOR_BTNFACE);
    case Color::Kind::kFixed: break;
  }
  return RGB(color.rgb.red, color.rgb.green, color.rgb.blue);
}

// The caller owns the brush and must delete it; null never comes back.
HBRUSH ui::win32::NativeBrush(const Color& color) {
  const HBRUSH made = CreateSolidBrush(NativeColor(color));
  if (!made) FailToCreate("CreateSolidBrush");
  return made;
}
