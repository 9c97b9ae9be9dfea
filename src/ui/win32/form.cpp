/*
 * Runs the fixed-size top window and routes Windows messages to the controls in it. FormProcedure
 * ties a window to its Impl at WM_NCCREATE and passes messages to HandleMessage, which finds the
 * child's Control through ControlOf and lets it answer. DPI changes run down from ApplyDpi to the
 * child controls. The hwnd field tells whether the window still exists: it is set at WM_NCCREATE
 * and cleared at WM_NCDESTROY, and Close and the destructor test it.
 */
#include "ui/win32/controls.h"

namespace ui {

namespace {

constexpr char kFormClass[] = "TesvaniForm";
// The icon's id in resources/tesvani.rc.
constexpr WORD kApplicationIcon = 1;
// Control ids stay clear of IDOK and IDCANCEL, which Enter and Escape send
// when no button is meant.
constexpr int kFirstControlId = 100;

LRESULT CALLBACK FormProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Done before CreateWindowExA returns, so later messages sent during creation find the Impl with
  // its hwnd; any that come earlier get the default handling.
  if (message == WM_NCCREATE) {
    auto* impl = static_cast<TForm::Impl*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    impl->hwnd = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
  }
  auto* impl = reinterpret_cast<TForm::Impl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!impl) return DefWindowProcA(hwnd, message, wparam, lparam);
  return impl->HandleMessage(message, wparam, lparam);
}

bool RegisterFormClass() {
  static const bool registered = [] {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA form_class{};
    form_class.cbSize = sizeof form_class;
    form_class.lpfnWndProc = FormProcedure;
    form_class.hInstance = instance;
    form_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kApplicationIcon));
    form_class.hIconSm =
        static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kApplicationIcon), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    form_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    form_class.lpszClassName = kFormClass;
    return RegisterClassExA(&form_class) != 0;
  }();
  return registered;
}

BOOL CALLBACK ApplyDpiToControl(HWND child, LPARAM dpi) {
  if (win32::Control* control = win32::Control::Of(child)) control->ApplyDpi(static_cast<UINT>(dpi));
  return TRUE;
}

}  // namespace

TForm::Impl::Impl(TForm& form, const FormStyle& style)
    : form(form), style(style), dpi(USER_DEFAULT_SCREEN_DPI) {
  if (!RegisterFormClass()) win32::FailToCreate("RegisterClassExA");
  // A dialog frame: fixed size, the system menu and the close box only. The
  // window starts on the primary monitor, where Show centres it.
  win32::Created(CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kFormClass, style.caption.c_str(),
                                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0,
                                 style.client_width, style.client_height, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), this));
  // FALSE gives a copy of the menu for this window to change; Move and Close are left in it.
  const HMENU system_menu = GetSystemMenu(hwnd, FALSE);
  for (UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
    DeleteMenu(system_menu, command, MF_BYCOMMAND);
  }
  ApplyDpi(win32::DpiOf(hwnd));
}

void TForm::Impl::ApplyDpi(UINT new_dpi) {
  dpi = new_dpi;
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  // The frame is measured, then added to the scaled client area: a window 406 wide around a client
  // of 400 has 6 of frame, so a client scaled to 600 needs 606.
  const int frame_width = (window.right - window.left) - client.right;
  const int frame_height = (window.bottom - window.top) - client.bottom;
  SetWindowPos(hwnd, nullptr, 0, 0, win32::Scale(style.client_width, dpi) + frame_width,
               win32::Scale(style.client_height, dpi) + frame_height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EnumChildWindows(hwnd, ApplyDpiToControl, static_cast<LPARAM>(dpi));
}

void TForm::Impl::Show() {
  win32::CentreOnScreen(hwnd);
  ShowWindow(hwnd, SW_SHOW);
  if (first_button) SetFocus(first_button);
}

// As the class library's forms do: IsDialogMessage would hand the arrows to
// a WM_NEXTDLGCTL that only dialogs answer, and do nothing here.
bool TForm::Impl::MoveFocusByArrow(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  bool backwards;
  switch (message.wParam) {
    case VK_UP:
    case VK_LEFT: backwards = true; break;
    case VK_DOWN:
    case VK_RIGHT: backwards = false; break;
    default: return false;
  }
  const HWND focused = GetFocus();
  if (!ControlOf(focused)) return false;
  // Stops only at visible, enabled windows with WS_TABSTOP, which passes over the labels.
  if (const HWND next = GetNextDlgTabItem(hwnd, focused, backwards)) SetFocus(next);
  return true;
}

win32::Control* TForm::Impl::ControlOf(HWND child) const {
  // The parent is checked before the user data is read, as another window's user data may be no
  // Control at all. A null child gives null.
  return child && GetParent(child) == hwnd ? win32::Control::Of(child) : nullptr;
}

LRESULT TForm::Impl::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (busy) return 0;
      // A command with no control behind it, such as IDCANCEL with a null lparam, ends here
      // without effect.
      if (win32::Control* control = ControlOf(reinterpret_cast<HWND>(lparam)))
        control->OnCommand(HIWORD(wparam));
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (win32::Control* control = ControlOf(item.hwndItem)) control->OnDrawItem(item);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      if (win32::Control* control = ControlOf(reinterpret_cast<HWND>(lparam))) {
        if (const HBRUSH brush = control->OnColorStatic(reinterpret_cast<HDC>(wparam))) {
          return reinterpret_cast<LRESULT>(brush);
        }
      }
      break;
    case DM_GETDEFID: {
      // No button is the default: Enter presses the focused one, as in dialogs.
      const HWND focused = GetFocus();
      const win32::Control* control = ControlOf(focused);
      // The dialog code sends this id back as a click, so Enter reaches the same OnCommand as the
      // mouse. With the focus on no button, 0 says there is no default.
      if (control && control->PressedByEnter()) return MAKELRESULT(GetDlgCtrlID(focused), DC_HASDEFID);
      return 0;
    }
    case WM_SETCURSOR:
      // Asked for the form and, before they answer themselves, its controls.
      if (busy) {
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd, &client);
      // WS_CLIPCHILDREN keeps this fill off the controls. The brush is made for each fill, so a
      // changed system colour shows at the next one.
      const HBRUSH brush = win32::NativeBrush(style.color);
      FillRect(reinterpret_cast<HDC>(wparam), &client, brush);
      DeleteObject(brush);
      return TRUE;
    }
    case WM_ACTIVATE:
      // Leaving for a message box or another program, the form remembers
      // which control had the focus; back again, it gets it again.
      if (LOWORD(wparam) == WA_INACTIVE) {
        const HWND focused = GetFocus();
        if (ControlOf(focused)) focus = focused;
        return 0;
      }
      // Activation is left to the default handling, which gives the form the focus; WM_SETFOCUS
      // then passes it on to a control.
      break;
    case WM_SETFOCUS:
      if (const HWND target = ControlOf(focus) ? focus : first_button) SetFocus(target);
      return 0;
    case WM_DPICHANGED: {
      const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
      // The position comes first: ApplyDpi keeps it and then corrects the size from the client
      // area and the frame as it now is.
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
    default: break;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

TForm::TForm(const FormStyle& style) : impl_(std::make_unique<Impl>(*this, style)) {}

TForm::~TForm() {
  // Done here while controls_ and impl_ still live, as the windows' last messages still go through
  // them.
  if (impl_->hwnd) DestroyWindow(impl_->hwnd);
}

TLabel* TForm::AddLabel(const LabelStyle& style) {
  // Labels and buttons share one count: the first control added gets 100, the third 102.
  const int id = kFirstControlId + static_cast<int>(controls_.size());
  auto label = std::make_unique<TLabel>(std::make_unique<TLabel::Impl>(impl_->hwnd, id, style, impl_->dpi));
  TLabel* added = label.get();
  controls_.push_back(std::move(label));
  return added;
}

TButton* TForm::AddButton(const ButtonStyle& style) {
  const int id = kFirstControlId + static_cast<int>(controls_.size());
  auto button =
      std::make_unique<TButton>(std::make_unique<TButton::Impl>(impl_->hwnd, id, style, impl_->dpi));
  TButton* added = button.get();
  if (!impl_->first_button) impl_->first_button = added->impl().hwnd();
  // Moving the owner leaves the button where it is, so the pointer returned stays good for as long
  // as controls_ holds it.
  controls_.push_back(std::move(button));
  return added;
}

// Posted, as a press closes the form from inside its button's own message:
// the window goes once that message is done with it.
void TForm::Close() {
  if (impl_->hwnd) PostMessageA(impl_->hwnd, WM_CLOSE, 0, 0);
}

void TForm::SetBusy(bool busy) {
  impl_->busy = busy;
  // WM_SETCURSOR waits for the mouse to move, so the busy cursor is set at once; the usual one
  // comes back with the next such message.
  if (busy) SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

std::uintptr_t TForm::Handle() const { return reinterpret_cast<std::uintptr_t>(impl_->hwnd); }

}  // namespace ui
