#pragma once
// The Win32 windows behind the class library's form, label and button; the
// layer's own sources reach them through impl(). Every size is kept at 96
// dots per inch and scaled to the DPI of the monitor the form is on.

#include <windows.h>

#include <string>
#include <vector>

#include "ui/ui.h"

namespace ui::win32 {

COLORREF ToColorRef(const Color& color);
std::string WindowText(HWND hwnd);
int Scale(int pixels, UINT dpi);
// A font of the given character height, scaled to dpi, in the Shift-JIS set.
HFONT CreateScaledFont(const Font& font, UINT dpi);

// Owns one GDI object.
class GdiObject {
 public:
  GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  ~GdiObject() { Reset(nullptr); }
  void Reset(HGDIOBJ object) {
    if (object_) DeleteObject(object_);
    object_ = object;
  }
  HGDIOBJ get() const { return object_; }

 private:
  HGDIOBJ object_ = nullptr;
};

}  // namespace ui::win32

struct ui::TLabel::Impl {
  Impl(HWND parent, int id, const LabelStyle& style, UINT dpi);
  // Takes the font for dpi and sizes the label to its caption, keeping its
  // left edge.
  void ApplyDpi(UINT dpi);
  void FitToCaption();

  LabelStyle style;
  UINT dpi;
  HWND hwnd;
  win32::GdiObject font;
  win32::GdiObject background;
};

struct ui::TButton::Impl {
  Impl(HWND parent, int id, const ButtonStyle& style, UINT dpi);
  void ApplyDpi(UINT dpi);
  // Owner-drawn, as push buttons have no text colour of their own.
  void Draw(const DRAWITEMSTRUCT& item) const;

  ButtonStyle style;
  UINT dpi;
  HWND hwnd;
  win32::GdiObject font;
};

struct ui::TForm::Impl {
  explicit Impl(TForm& form, const FormStyle& style);
  // Sizes the client area for dpi and lays the controls out again.
  void ApplyDpi(UINT dpi);
  // Shows the form centred on the screen, the first button focused.
  void Show();
  void FocusButton();
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  TForm& form;
  FormStyle style;
  UINT dpi;
  HWND hwnd;
  std::vector<TLabel*> labels;
  std::vector<TButton*> buttons;
  HWND focus = nullptr;  // the button that last had the focus
};
