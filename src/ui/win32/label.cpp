/*
 * Wraps a STATIC window that takes its size from its caption, not from the layout's width and
 * height. A new DPI or caption therefore ends in FitToCaption; double-clicks and colour requests
 * arrive through the parent form.
 */
#include "ui/win32/controls.h"

namespace ui {

// Centred both ways; SS_NOTIFY brings the double-click; "&" marks access keys.
TLabel::Impl::Impl(HWND parent, int id, const LabelStyle& style, UINT dpi)
    : Control(win32::Created(CreateWindowExA(
          0, "STATIC", style.caption.c_str(), WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE | SS_NOTIFY,
          0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
          nullptr))),
      style(style),
      dpi(dpi) {
  background.Reset(win32::NativeBrush(style.background));
  ApplyDpi(dpi);
}

void TLabel::Impl::ApplyDpi(UINT new_dpi) {
  dpi = new_dpi;
  font.Reset(win32::NativeFont(style.font, dpi));
  SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  FitToCaption();
}

void TLabel::Impl::OnCommand(WORD notification) {
  if (notification == STN_DBLCLK && owner && owner->OnDblClick) owner->OnDblClick(owner);
}

HBRUSH TLabel::Impl::OnColorStatic(HDC dc) {
  SetTextColor(dc, win32::NativeColor(style.text_color));
  // This colour fills behind the letters and the returned brush fills the rest, so both come from
  // style.background. The label keeps the brush, which Windows uses but does not delete.
  SetBkColor(dc, win32::NativeColor(style.background));
  return static_cast<HBRUSH>(background.get());
}

void TLabel::Impl::FitToCaption() {
  const std::string caption = win32::WindowText(hwnd());
  RECT text{};
  const HDC dc = GetDC(hwnd());
  const HGDIOBJ previous = SelectObject(dc, font.get());
  // DT_CALCRECT only measures, so the label's own font must be selected first. A caption of 80 by
  // 16 pixels makes text 0, 0, 80, 16: right and bottom are the size.
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, previous);
  ReleaseDC(hwnd(), dc);
  SetWindowPos(hwnd(), nullptr, win32::Scale(style.bounds.left, dpi), win32::Scale(style.bounds.top, dpi),
               text.right, text.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

TLabel::TLabel(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->owner = this; }

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
  SetWindowTextA(impl_->hwnd(), caption.c_str());
  impl_->FitToCaption();
}

std::string TLabel::Caption() const { return win32::WindowText(impl_->hwnd()); }

}  // namespace ui
