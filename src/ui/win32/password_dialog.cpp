#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ui/win32/controls.h"

namespace ui {

namespace {

// Control ids; the OK and Cancel buttons are IDOK and IDCANCEL, which Enter
// and Escape send.
enum : WORD { kMessage = 100, kUser, kDomain, kPassword, kRemember };
constexpr WORD kLabel = 0xFFFF;  // a static text no code refers to

// Window classes of the dialog template, by their atoms.
constexpr WORD kButtonClass = 0x0080, kEditClass = 0x0081, kStaticClass = 0x0082;

// An in-memory extended dialog template (DLGTEMPLATEEX and its items), in
// dialog units, which the dialog manager scales by the dialog's font.
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, short width, short height, const std::wstring& face, WORD points) {
    Add<WORD>(1);       // version
    Add<WORD>(0xFFFF);  // an extended template
    Add<DWORD>(0);      // help id
    Add<DWORD>(0);      // extended style
    Add<DWORD>(style);
    count_at_ = bytes_.size();
    Add<WORD>(0);  // items, counted as they are added
    for (short value : {short{0}, short{0}, width, height}) Add(value);
    Add<WORD>(0);  // no menu
    Add<WORD>(0);  // the system's dialog class
    Add<WORD>(0);  // no title: the dialog sets its own
    Add<WORD>(points);
    Add<WORD>(FW_NORMAL);
    Add<BYTE>(FALSE);  // not italic
    Add<BYTE>(SHIFTJIS_CHARSET);
    AddText(face);
  }

  void AddItem(WORD window_class, const std::wstring& text, WORD id, DWORD style, short left, short top,
               short width, short height, DWORD extended_style = 0) {
    bytes_.resize((bytes_.size() + 3) / 4 * 4);  // each item starts on a DWORD
    Add<DWORD>(0);                               // help id
    Add(extended_style);
    Add(style | WS_CHILD | WS_VISIBLE);
    for (short value : {left, top, width, height}) Add(value);
    Add<DWORD>(id == kLabel ? static_cast<DWORD>(-1) : id);
    Add<WORD>(0xFFFF);
    Add(window_class);
    AddText(text);
    Add<WORD>(0);  // no creation data
    WORD count;
    std::memcpy(&count, bytes_.data() + count_at_, sizeof count);
    ++count;
    std::memcpy(bytes_.data() + count_at_, &count, sizeof count);
  }

  // DWORD-aligned, as the dialog manager wants it.
  const DLGTEMPLATE* get() {
    aligned_.assign((bytes_.size() + 3) / 4, 0);
    std::memcpy(aligned_.data(), bytes_.data(), bytes_.size());
    return reinterpret_cast<const DLGTEMPLATE*>(aligned_.data());
  }

 private:
  template <class T>
  void Add(T value) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&value);
    bytes_.insert(bytes_.end(), bytes, bytes + sizeof value);
  }
  void AddText(const std::wstring& text) {
    for (wchar_t character : text) Add<WORD>(static_cast<WORD>(character));
    Add<WORD>(0);
  }

  std::vector<BYTE> bytes_;
  std::vector<DWORD> aligned_;
  std::size_t count_at_ = 0;
};

std::wstring Wide(const std::string& ansi) {
  std::wstring wide(ansi.size() + 1, L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(
      CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

struct Dialog {
  const PasswordRequest& request;
  PasswordAnswer& answer;
  // The launcher's font, in its Shift-JIS character set, which a dialog
  // template's own font does not keep everywhere (Wine drops it).
  const Font& font;
  win32::GdiObject native_font;
};

BOOL CALLBACK SetFontOfControl(HWND control, LPARAM font) {
  SendMessageA(control, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  return TRUE;
}

std::string FieldText(HWND dialog, int id) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(GetDlgItem(dialog, id))) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(GetDlgItemTextA(dialog, id, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The message wraps to as many lines as it needs; what lies below it moves
// down, and the dialog grows by as much.
void FitMessage(HWND dialog) {
  const HWND message = GetDlgItem(dialog, kMessage);
  RECT bounds;
  GetWindowRect(message, &bounds);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&bounds), 2);
  const std::string text = win32::WindowText(message);
  RECT needed{0, 0, bounds.right - bounds.left, 0};
  const HDC dc = GetDC(message);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(message, dc);
  const int grow = needed.bottom - (bounds.bottom - bounds.top);
  if (grow <= 0) return;
  SetWindowPos(message, nullptr, 0, 0, bounds.right - bounds.left, needed.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND child = GetWindow(message, GW_HWNDNEXT); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place;
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(child, nullptr, place.left, place.top + grow, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT frame;
  GetWindowRect(dialog, &frame);
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + grow,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK DialogProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(hwnd, DWLP_USER, lparam);
      Dialog& dialog = *reinterpret_cast<Dialog*>(lparam);
      const PasswordRequest& request = dialog.request;
      dialog.native_font.Reset(win32::NativeFont(dialog.font, win32::DpiOf(hwnd)));
      SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(dialog.native_font.get()), FALSE);
      EnumChildWindows(hwnd, SetFontOfControl, reinterpret_cast<LPARAM>(dialog.native_font.get()));
      SetWindowTextA(hwnd, Application->Title().c_str());
      SetDlgItemTextA(hwnd, kMessage, request.message.c_str());
      SetDlgItemTextA(hwnd, kUser, request.user.c_str());
      SetDlgItemTextA(hwnd, kDomain, request.domain.c_str());
      FitMessage(hwnd);
      win32::CentreOnScreen(hwnd);
      // The first field left to fill: the password once a user name is given.
      SetFocus(GetDlgItem(hwnd, request.user.empty() ? kUser : kPassword));
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      const WORD id = LOWORD(wparam);
      if (id != IDOK && id != IDCANCEL) break;
      std::string password = FieldText(hwnd, kPassword);
      if (id == IDOK) {
        PasswordAnswer& answer = reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER))->answer;
        answer.user = FieldText(hwnd, kUser);
        answer.domain = FieldText(hwnd, kDomain);
        answer.password.swap(password);
        answer.remember = IsDlgButtonChecked(hwnd, kRemember) == BST_CHECKED;
      }
      SecureZeroMemory(password.data(), password.size());
      SetDlgItemTextA(hwnd, kPassword, "");
      EndDialog(hwnd, id == IDOK);
      return TRUE;
    }
    default: break;
  }
  return FALSE;
}

}  // namespace

bool AskForPassword(TForm* owner, const PasswordRequest& request, PasswordAnswer& answer) {
  if (!owner) owner = Application->MainForm();
  // The launcher's font; in points for the template, whose font sets the
  // dialog units.
  const Font font = owner ? owner->impl().style.font : Font{"MS Shell Dlg", 11, false, false};
  const WORD points = static_cast<WORD>(MulDiv(font.height, 72, USER_DEFAULT_SCREEN_DPI));

  // Dialog units: rows of fields 18 apart, buttons below the last row.
  const short remember_top = 76;
  const short buttons_top = request.can_remember ? 92 : 78;
  DialogTemplate layout(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 220,
                        static_cast<short>(buttons_top + 21), Wide(font.name), points);
  layout.AddItem(kStaticClass, L"", kMessage, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 7, 7, 206, 8);
  const struct {
    const wchar_t* label;
    WORD id;
    DWORD style;
  } fields[] = {
      {L"ユーザー名(&U):", kUser, 0},
      {L"ドメイン(&D):", kDomain, 0},
      {L"パスワード(&P):", kPassword, ES_PASSWORD},
  };
  short top = 22;
  for (const auto& field : fields) {
    // A screen reader names each field by the label just before it.
    layout.AddItem(kStaticClass, field.label, kLabel, SS_LEFT, 7, static_cast<short>(top + 3), 62, 8);
    layout.AddItem(kEditClass, L"", field.id, field.style | WS_TABSTOP | ES_AUTOHSCROLL, 70, top, 143, 14,
                   WS_EX_CLIENTEDGE);
    top = static_cast<short>(top + 18);
  }
  if (request.can_remember) {
    layout.AddItem(kButtonClass, L"パスワードを記憶する(&R)", kRemember, BS_AUTOCHECKBOX | WS_TABSTOP, 70,
                   remember_top, 143, 10);
  }
  layout.AddItem(kButtonClass, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 110, buttons_top, 50, 14);
  layout.AddItem(kButtonClass, L"キャンセル", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 163, buttons_top, 50, 14);

  Dialog dialog{request, answer, font, {}};
  const win32::CommonControlsLook look;
  return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), layout.get(),
                                 owner ? owner->impl().hwnd : nullptr, DialogProcedure,
                                 reinterpret_cast<LPARAM>(&dialog)) == TRUE;
}

}  // namespace ui
