#include <windows.h>

#include "ui/win32/win32_controls.h"

namespace ui {

namespace {

constexpr char kFormClass[] = "TesvaniForm";
// The icon's id in resources/tesvani.rc.
constexpr WORD kApplicationIcon = 1;
// Control ids stay clear of IDOK and IDCANCEL, which Enter and Escape send
// when no button is meant.
constexpr int kFirstControlId = 100;

LRESULT CALLBACK FormProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* impl = static_cast<TForm::Impl*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    impl->hwnd = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
  }
  auto* impl = reinterpret_cast<TForm::Impl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!impl) return DefWindowProcA(hwnd, message, wparam, lparam);
  return impl->HandleMessage(message, wparam, lparam);
}

void RegisterFormClass() {
  static const bool registered = [] {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA form_class{};
    form_class.cbSize = sizeof form_class;
    form_class.lpfnWndProc = FormProcedure;
    form_class.hInstance = instance;
    form_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kApplicationIcon));
    form_class.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kApplicationIcon), IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), 0));
    form_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    form_class.lpszClassName = kFormClass;
    return RegisterClassExA(&form_class) != 0;
  }();
  (void)registered;
}

// The DPI of the monitor the window is on, where the system can tell it
// (Windows 10 1607 and later), else the system's DPI.
UINT DpiOf(HWND hwnd) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto get_dpi_for_window = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  if (get_dpi_for_window) return get_dpi_for_window(hwnd);
  const HDC screen = GetDC(nullptr);
  const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
  ReleaseDC(nullptr, screen);
  return dpi;
}

bool IsChildOf(HWND parent, HWND child) { return child && GetParent(child) == parent; }

}  // namespace

TForm::Impl::Impl(TForm& form, const FormStyle& style) : form(form), style(style), dpi(USER_DEFAULT_SCREEN_DPI) {
  RegisterFormClass();
  // A dialog frame: fixed size, the system menu and the close box only. The
  // window starts on the primary monitor, where Show centres it.
  CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kFormClass, style.caption.c_str(),
                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0, style.client_width,
                  style.client_height, nullptr, nullptr, GetModuleHandleA(nullptr), this);
  const HMENU system_menu = GetSystemMenu(hwnd, FALSE);
  for (UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
    DeleteMenu(system_menu, command, MF_BYCOMMAND);
  }
  ApplyDpi(DpiOf(hwnd));
}

void TForm::Impl::ApplyDpi(UINT new_dpi) {
  dpi = new_dpi;
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  const int frame_width = (window.right - window.left) - client.right;
  const int frame_height = (window.bottom - window.top) - client.bottom;
  SetWindowPos(hwnd, nullptr, 0, 0, win32::Scale(style.client_width, dpi) + frame_width,
               win32::Scale(style.client_height, dpi) + frame_height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (TLabel* label : labels) label->impl().ApplyDpi(dpi);
  for (TButton* button : buttons) button->impl().ApplyDpi(dpi);
}

void TForm::Impl::Show() {
  RECT window;
  GetWindowRect(hwnd, &window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  SetWindowPos(hwnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, SW_SHOW);
  if (!buttons.empty()) SetFocus(buttons.front()->impl().hwnd);
}

// Back from a message box or another program, the button that had the focus
// gets it again.
void TForm::Impl::FocusButton() {
  if (IsChildOf(hwnd, focus)) {
    SetFocus(focus);
  } else if (!buttons.empty()) {
    SetFocus(buttons.front()->impl().hwnd);
  }
}

LRESULT TForm::Impl::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      const HWND control = reinterpret_cast<HWND>(lparam);
      const WORD code = HIWORD(wparam);
      for (TButton* button : buttons) {
        if (button->impl().hwnd != control) continue;
        if (code == BN_SETFOCUS) focus = control;
        if (code == BN_CLICKED && button->OnClick) button->OnClick(button);
      }
      for (TLabel* label : labels) {
        if (label->impl().hwnd == control && code == STN_DBLCLK && label->OnDblClick) label->OnDblClick(label);
      }
      return 0;
    }
    case DM_GETDEFID:
      // No button is the default: Enter presses the focused one, as in dialogs.
      for (TButton* button : buttons) {
        if (button->impl().hwnd == GetFocus()) {
          return MAKELRESULT(GetDlgCtrlID(button->impl().hwnd), DC_HASDEFID);
        }
      }
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      for (TButton* button : buttons) {
        if (button->impl().hwnd == item.hwndItem) button->impl().Draw(item);
      }
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      for (TLabel* label : labels) {
        const TLabel::Impl& label_impl = label->impl();
        if (label_impl.hwnd == reinterpret_cast<HWND>(lparam)) {
          const HDC dc = reinterpret_cast<HDC>(wparam);
          SetTextColor(dc, win32::ToColorRef(label_impl.style.text_color));
          SetBkColor(dc, win32::ToColorRef(label_impl.style.background));
          return reinterpret_cast<LRESULT>(label_impl.background.get());
        }
      }
      break;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd, &client);
      const HBRUSH brush = CreateSolidBrush(win32::ToColorRef(style.color));
      FillRect(reinterpret_cast<HDC>(wparam), &client, brush);
      DeleteObject(brush);
      return TRUE;
    }
    case WM_SETFOCUS:
      FocusButton();
      return 0;
    case WM_DPICHANGED: {
      const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      ApplyDpi(HIWORD(wparam));
      return 0;
    }
    case WM_DESTROY:
      if (&form == Application->MainForm()) PostQuitMessage(0);
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      hwnd = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

TForm::TForm(const FormStyle& style) : impl_(std::make_unique<Impl>(*this, style)) {}

TForm::~TForm() {
  if (impl_->hwnd) DestroyWindow(impl_->hwnd);
}

TLabel* TForm::AddLabel(const LabelStyle& style) {
  const int id = kFirstControlId + static_cast<int>(controls_.size());
  auto label = std::make_unique<TLabel>(std::make_unique<TLabel::Impl>(impl_->hwnd, id, style, impl_->dpi));
  TLabel* added = label.get();
  impl_->labels.push_back(added);
  controls_.push_back(std::move(label));
  return added;
}

TButton* TForm::AddButton(const ButtonStyle& style) {
  const int id = kFirstControlId + static_cast<int>(controls_.size());
  auto button = std::make_unique<TButton>(std::make_unique<TButton::Impl>(impl_->hwnd, id, style, impl_->dpi));
  TButton* added = button.get();
  impl_->buttons.push_back(added);
  controls_.push_back(std::move(button));
  return added;
}

// Posted, as a press closes the form from inside its button's own message:
// the window goes once that message is done with it.
void TForm::Close() {
  if (impl_->hwnd) PostMessageA(impl_->hwnd, WM_CLOSE, 0, 0);
}

std::uintptr_t TForm::Handle() const { return reinterpret_cast<std::uintptr_t>(impl_->hwnd); }

}  // namespace ui
