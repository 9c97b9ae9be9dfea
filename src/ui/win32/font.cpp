/*
 * Builds a GDI font from a layout font at one DPI; the caller owns the handle, which is never
 * null.
 */
#include <algorithm>
#include <cstring>

#include "ui/win32/controls.h"

HFONT ui::win32::NativeFont(const Font& font, UINT dpi) {
  LOGFONTA description{};
  description.lfHeight = -Scale(font.height, dpi);  // negative: the character height
  description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  description.lfItalic = font.italic;
  description.lfCharSet = SHIFTJIS_CHARSET;
  // At most 31 of the 32 bytes are copied, so the zeroed last one still ends the name.
  std::memcpy(description.lfFaceName, font.name.data(),
              std::min(font.name.size(), sizeof description.lfFaceName - 1));
  const HFONT made = CreateFontIndirectA(&description);
  if (!made) FailToCreate("CreateFontIndirectA");
  return made;
}
