#pragma once
// The Win32 windows behind the class library's form, label and button, and
// the helpers they share; the layer's own sources reach them through impl().
// Every size is kept at 96 dots per inch and scaled to the DPI of the monitor
// the form is on.

#include <windows.h>

#include <string>

#include "ui/ui.h"

namespace ui::win32 {

// color.cpp: a layout colour as GDI paints it, and a brush of it.
COLORREF NativeColor(const Color& color);
HBRUSH NativeBrush(const Color& color);
// font.cpp: a layout font at dpi, in the Shift-JIS character set.
HFONT NativeFont(const Font& font, UINT dpi);
// screen.cpp: pixels at 96 dots per inch scaled to dpi; the DPI of the
// monitor a window is on; centring a window's frame on its monitor.
int Scale(int pixels, UINT dpi);
UINT DpiOf(HWND window);
void CentreOnScreen(HWND window);
// message_box.cpp: a window the launcher needs, or a font or brush it draws
// with, could not be made (call names the failed function): says so in an
// error box and ends with status 1.
[[noreturn]] void FailToCreate(const char* call);
// message_box.cpp: while one lives, the windows made on this thread are the
// common controls 6 ones, in the look of the running Windows: for boxes and
// dialogs. The form's own windows draw their faces themselves and do
// without them, which spares start-up loading the common controls.
class CommonControlsLook {
 public:
  CommonControlsLook();
  CommonControlsLook(const CommonControlsLook&) = delete;
  CommonControlsLook& operator=(const CommonControlsLook&) = delete;
  ~CommonControlsLook();

 private:
  ULONG_PTR cookie_ = 0;
  bool active_ = false;
};
// The window a CreateWindowExA call returned, never null.
inline HWND Created(HWND window) {
  if (!window) FailToCreate("CreateWindowExA");
  return window;
}

inline std::string WindowText(HWND hwnd) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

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

// A child window of a form. Windows tells the form what happens to its
// children; the form hands each such message to the child's control, which
// answers it in its own file.
class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  // The control behind a child window of a form.
  static Control* Of(HWND child) {
    return reinterpret_cast<Control*>(GetWindowLongPtrA(child, GWLP_USERDATA));
  }

  HWND hwnd() const { return hwnd_; }
  // Takes the font and the bounds for dpi.
  virtual void ApplyDpi(UINT dpi) = 0;
  // A WM_COMMAND notification about the control.
  virtual void OnCommand(WORD /*notification*/) {}
  // WM_DRAWITEM, for owner-drawn controls.
  virtual void OnDrawItem(const DRAWITEMSTRUCT& /*item*/) {}
  // WM_CTLCOLORSTATIC: the brush of the background, or null for the default.
  virtual HBRUSH OnColorStatic(HDC /*dc*/) { return nullptr; }
  // Whether Enter presses the control while it has the focus.
  virtual bool PressedByEnter() const { return false; }

 protected:
  explicit Control(HWND hwnd) : hwnd_(hwnd) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }

 private:
  HWND hwnd_;
};

}  // namespace ui::win32

struct ui::TLabel::Impl final : win32::Control {
  Impl(HWND parent, int id, const LabelStyle& style, UINT dpi);
  void ApplyDpi(UINT dpi) override;
  void OnCommand(WORD notification) override;
  HBRUSH OnColorStatic(HDC dc) override;
  // Sizes the label to its caption, keeping its left edge.
  void FitToCaption();

  TLabel* owner = nullptr;  // set by the TLabel that holds this
  LabelStyle style;
  UINT dpi;
  win32::GdiObject font;
  win32::GdiObject background;
};

struct ui::TButton::Impl final : win32::Control {
  Impl(HWND parent, int id, const ButtonStyle& style, UINT dpi);
  void ApplyDpi(UINT dpi) override;
  void OnCommand(WORD notification) override;
  // Owner-drawn, as push buttons have no text colour of their own.
  void OnDrawItem(const DRAWITEMSTRUCT& item) override;
  bool PressedByEnter() const override { return true; }

  TButton* owner = nullptr;  // set by the TButton that holds this
  ButtonStyle style;
  UINT dpi;
  win32::GdiObject font;
  bool hot = false;          // the mouse is over the button
  WNDPROC system_procedure;  // the BUTTON class's, which TrackHover hands on to

 private:
  static LRESULT CALLBACK TrackHover(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
};

struct ui::TForm::Impl {
  Impl(TForm& form, const FormStyle& style);
  // Sizes the client area for dpi and lays the controls out again.
  void ApplyDpi(UINT dpi);
  // Shows the form centred on the screen, the first button focused.
  void Show();
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // An arrow key pressed on one of the buttons moves the focus to the next
  // button (down, right) or the one before (up, left), round from the last to
  // the first; true when message was such a key.
  bool MoveFocusByArrow(const MSG& message);
  // The control behind child, when child is one of this form's windows.
  win32::Control* ControlOf(HWND child) const;

  TForm& form;
  FormStyle style;
  UINT dpi;
  HWND hwnd = nullptr;
  HWND first_button = nullptr;  // takes the focus when the form is first shown
  HWND focus = nullptr;         // had the focus when the form was last active
  bool busy = false;            // presses are ignored, the cursor is the busy one
};
