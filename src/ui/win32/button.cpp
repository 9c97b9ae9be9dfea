/*
 * Runs a push button as a BUTTON window that its parent form is asked to paint. TrackHover sits in
 * front of the system's window procedure, keeps hot up to date and answers a screen reader; what
 * it does not answer goes on to the system. Clicks and paint requests come through the form, which
 * calls OnCommand and OnDrawItem. The control's address in the window's user data links these
 * paths, so the Impl must outlive its window. An accessible object has its own reference count and
 * its own copy of the description.
 */
#include <windows.h>

#include <oleacc.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <string>

#include "ui/win32/controls.h"

namespace ui {

namespace {

// What a screen reader needs to be told a button's description: the few
// functions of COM and Active Accessibility, loaded when the first screen
// reader asks, never at start-up, and by their full path in the system
// folder, never from the program's own folder on a share.
struct Accessibility {
  decltype(&CreateStdAccessibleObject) create_standard_object = nullptr;
  decltype(&LresultFromObject) result_from_object = nullptr;
  decltype(&SysAllocString) allocate_string = nullptr;

  // The static is filled once, on the first call, and a failure is kept too: later calls get null
  // again without another try. The caller then leaves the request to the system's own answer.
  static const Accessibility* Loaded() {
    static const Accessibility loaded = [] {
      Accessibility functions;
      char system_folder[MAX_PATH];
      const UINT length = GetSystemDirectoryA(system_folder, MAX_PATH);
      // On success the length leaves out the ending zero; for a buffer too small it is the size
      // needed instead, so MAX_PATH or more means there is no path to use.
      if (length == 0 || length >= MAX_PATH) return functions;
      const std::string folder(system_folder, length);
      const HMODULE ole32 = LoadLibraryA((folder + "\\ole32.dll").c_str());
      const HMODULE oleacc = LoadLibraryA((folder + "\\oleacc.dll").c_str());
      const HMODULE oleaut32 = LoadLibraryA((folder + "\\oleaut32.dll").c_str());
      if (!ole32 || !oleacc || !oleaut32) return functions;
      // The object reaches the screen reader's process through COM.
      using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
      const auto co_initialize_ex = reinterpret_cast<CoInitializeExFunction>(
          reinterpret_cast<void*>(GetProcAddress(ole32, "CoInitializeEx")));
      // S_FALSE, for a thread that already runs COM in this mode, counts as success; a thread set
      // to the other mode gets an error and goes without the description.
      if (!co_initialize_ex || FAILED(co_initialize_ex(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
        return functions;
      }
      functions.create_standard_object = reinterpret_cast<decltype(&CreateStdAccessibleObject)>(
          reinterpret_cast<void*>(GetProcAddress(oleacc, "CreateStdAccessibleObject")));
      functions.result_from_object = reinterpret_cast<decltype(&LresultFromObject)>(
          reinterpret_cast<void*>(GetProcAddress(oleacc, "LresultFromObject")));
      functions.allocate_string = reinterpret_cast<decltype(&SysAllocString)>(
          reinterpret_cast<void*>(GetProcAddress(oleaut32, "SysAllocString")));
      return functions;
    }();
    const bool complete = loaded.create_standard_object && loaded.result_from_object && loaded.allocate_string;
    return complete ? &loaded : nullptr;
  }
};

// The button as the system describes it to a screen reader, with the style's
// description, which screen readers say after the name.
class DescribedButton final : public IAccessible {
 public:
  // Takes over the caller's reference to standard, without an AddRef; the destructor gives it
  // back. functions is kept as a reference and must outlive the object, which the static in Loaded
  // does.
  DescribedButton(IAccessible* standard, std::wstring description, const Accessibility& functions)
      : standard_(standard), description_(std::move(description)), functions_(functions) {}

  // IUnknown, IDispatch and IAccessible must be answered here: handed on, they would give the
  // caller the standard object, without the description.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return standard_->QueryInterface(iid, object);  // the window and the children, as the system has them
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is taken from the return value, as the member is gone once the object has deleted
    // itself.
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argument_error) override {
    return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argument_error);
  }

  // Answers only for the button itself, which is VT_I4 with CHILDID_SELF; other children go to the
  // standard object. The caller frees the string with SysFreeString, so it must come from
  // SysAllocString.
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return standard_->get_accDescription(child, description);
    if (description == nullptr) return E_POINTER;
    *description = functions_.allocate_string(description_.c_str());
    return *description ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  ~DescribedButton() { standard_->Release(); }

  IAccessible* standard_;
  std::wstring description_;
  const Accessibility& functions_;
  LONG references_ = 1;
};

// The description in UTF-16, from the code page the program's texts are in.
std::wstring Utf16(const std::string& text) {
  // The first call, without a buffer, only counts. The length is given, so no ending zero is
  // counted: one ASCII letter and one two-byte character, 3 bytes, make 2 wide characters. Empty
  // text gives 0 and an empty result.
  const int length = MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

}  // namespace

// The system draws no hot face on an owner-drawn button: the button follows
// the mouse itself and is drawn again as it comes and goes. A window
// procedure of its own in front of the system's, as user32 alone provides
// it: the common controls' subclassing would load them at start-up.
LRESULT CALLBACK TButton::Impl::TrackHover(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto& button = *static_cast<TButton::Impl*>(Control::Of(hwnd));
  switch (message) {
    case WM_MOUSEMOVE:
      // Only a move while not hot asks for WM_MOUSELEAVE, which Windows sends once per request. If
      // the request fails, hot stays false and the next move tries again, so the button cannot
      // stay lit with no leave message to come.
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
    case WM_GETOBJECT:
      // Object ids are negative 32-bit numbers, and lparam may carry them without the sign
      // extended to 64 bits, so only the low 32 are compared. Without a description, or without
      // the standard object, the system answers.
      if (static_cast<LONG>(lparam) == OBJID_CLIENT && !button.style.description.empty()) {
        if (const Accessibility* functions = Accessibility::Loaded()) {
          IAccessible* standard = nullptr;
          if (SUCCEEDED(functions->create_standard_object(hwnd, OBJID_CLIENT, IID_IAccessible,
                                                          reinterpret_cast<void**>(&standard)))) {
            auto* described = new DescribedButton(standard, Utf16(button.style.description), *functions);
            // Takes its own reference for the client, so the one held here is dropped right after.
            // The result stands for the object and must be returned unchanged.
            const LRESULT result = functions->result_from_object(IID_IAccessible, wparam, described);
            described->Release();
            return result;
          }
        }
      }
      break;
    default: break;
  }
  // The stored value may be a handle rather than an address, so it goes through CallWindowProcA,
  // never a direct call.
  return CallWindowProcA(button.system_procedure, hwnd, message, wparam, lparam);
}

// The order counts: the base makes the window and stores this in its user data, and only then does
// system_procedure's initialiser put TrackHover in front. TrackHover needs both, so ApplyDpi,
// which sends messages, waits for the body. The window has no size until then.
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

// Scales from the bounds in style, not from the window's present size, so repeated DPI changes add
// up no rounding errors.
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
    // Pressed beats hot, and hot beats focused: a focused button under the mouse looks hot, and
    // looks defaulted again once the mouse has left.
    const int state = pressed ? PBS_PRESSED : hot ? PBS_HOT : focused ? PBS_DEFAULTED : PBS_NORMAL;
    // A themed face can leave its corners transparent. This has the parent paint there first,
    // through WM_ERASEBKGND, in the form's colour.
    DrawThemeParentBackground(hwnd(), dc, &face);
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &face, nullptr);
    GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &face, &content);
    CloseThemeData(theme);
  } else {
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    // With an edge of 2, a face of 100 by 30 leaves content from 2, 2 to 98, 28; pressed, that
    // moves to 3, 3 and 99, 29, so the caption goes down with the face.
    const int inset = GetSystemMetrics(SM_CXEDGE);
    InflateRect(&content, -inset, -inset);
    if (pressed) OffsetRect(&content, 1, 1);
  }

  // Read from the window, as SetCaption changes the text there and not in style.
  const std::string caption = win32::WindowText(hwnd());
  const HGDIOBJ previous_font = SelectObject(dc, font.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, win32::NativeColor(style.text_color));
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  // Without keyboard cues, "&Play" is drawn as "Play" with no underline.
  if (item.itemState & ODS_NOACCEL) format |= DT_HIDEPREFIX;
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &content, format);
  SelectObject(dc, previous_font);

  if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
    RECT focus_frame = content;
    InflateRect(&focus_frame, -1, -1);
    DrawFocusRect(dc, &focus_frame);
  }
}

// Set through impl_, as the parameter is empty after the move.
TButton::TButton(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->owner = this; }

TButton::~TButton() = default;

void TButton::SetCaption(const std::string& caption) {
  SetWindowTextA(impl_->hwnd(), caption.c_str());
  InvalidateRect(impl_->hwnd(), nullptr, TRUE);
}

std::string TButton::Caption() const { return win32::WindowText(impl_->hwnd()); }

}  // namespace ui
