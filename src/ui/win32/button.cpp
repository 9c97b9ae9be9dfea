#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include "ui/win32/controls.h"

namespace ui {

// The system draws no hot face on an owner-drawn button: the button follows
// the mouse itself and is drawn again as it comes and goes. A window
// procedure of its own in front of the system's, as user32 alone provides
// it: the common controls' subclassing would load them at start-up.
LRESULT CALLBACK TButton::Impl::TrackHover(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto& button = *static_cast<TButton::Impl*>(Control::Of(hwnd));
  switch (message) {
    case WM_MOUSEMOVE:
      if (!button.hot) {
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, hwnd, 0};
        button.hot = TrackMouseEvent(&leave);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      break;
    case WM_MOUSELEAVE:
      button.hot = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    default: break;
  }
  return CallWindowProcA(button.system_procedure, hwnd, message, wparam, lparam);
}

TButton::Impl::Impl(HWND parent, int id, const ButtonStyle& style, UINT dpi)
    : Control(win32::Created(CreateWindowExA(
          0, "BUTTON", style.caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0, 0, 0,
          parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr))),
      style(style),
      dpi(dpi),
      system_procedure(reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TrackHover)))) {
  ApplyDpi(dpi);
}

void TButton::Impl::ApplyDpi(UINT new_dpi) {
  dpi = new_dpi;
  font.Reset(win32::NativeFont(style.font, dpi));
  SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  SetWindowPos(hwnd(), nullptr, win32::Scale(style.bounds.left, dpi), win32::Scale(style.bounds.top, dpi),
               win32::Scale(style.bounds.width, dpi), win32::Scale(style.bounds.height, dpi),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TButton::Impl::OnCommand(WORD notification) {
  if (notification == BN_CLICKED && owner && owner->OnClick) owner->OnClick(owner);
}

// The face as the system draws push buttons, themed where themes are on
// (pressed, hot under the mouse, marked as the one Enter presses, or plain),
// with the caption in the button's own colour.
void TButton::Impl::OnDrawItem(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  RECT face = item.rcItem;
  const bool pressed = item.itemState & ODS_SELECTED;
  const bool focused = item.itemState & ODS_FOCUS;
  RECT content = face;
  if (const HTHEME theme = OpenThemeData(hwnd(), L"BUTTON")) {
    const int state = pressed ? PBS_PRESSED : hot ? PBS_HOT : focused ? PBS_DEFAULTED : PBS_NORMAL;
    DrawThemeParentBackground(hwnd(), dc, &face);
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &face, nullptr);
    GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &face, &content);
    CloseThemeData(theme);
  } else {
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    const int inset = GetSystemMetrics(SM_CXEDGE);
    InflateRect(&content, -inset, -inset);
    if (pressed) OffsetRect(&content, 1, 1);
  }

  const std::string caption = win32::WindowText(hwnd());
  const HGDIOBJ previous_font = SelectObject(dc, font.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, win32::NativeColor(style.text_color));
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (item.itemState & ODS_NOACCEL) format |= DT_HIDEPREFIX;
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &content, format);
  SelectObject(dc, previous_font);

  if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
    RECT focus_frame = content;
    InflateRect(&focus_frame, -1, -1);
    DrawFocusRect(dc, &focus_frame);
  }
}

TButton::TButton(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->owner = this; }

TButton::~TButton() = default;

void TButton::SetCaption(const std::string& caption) {
  SetWindowTextA(impl_->hwnd(), caption.c_str());
  InvalidateRect(impl_->hwnd(), nullptr, TRUE);
}

std::string TButton::Caption() const { return win32::WindowText(impl_->hwnd()); }

}  // namespace ui
