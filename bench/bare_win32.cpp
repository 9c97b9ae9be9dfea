// The floor the Windows launcher's start-up is compared with: a bare Win32
// window with what the launcher shows for its example menu and nothing else:
// the same client size and dialog frame, the heading as a static control in
// its font and colours, and ten plain push buttons in theirs, centred, the
// first one focused. No manifest, no owner drawing, no settings file.

#include <windows.h>

namespace {

// The example menu's heading and captions, in code page 932.
constexpr char kHeading[] =
    "\x8b\xc6\x96\xb1\x83\x66\x81\x5b\x83\x5e\x83\x78\x81\x5b\x83\x58\x20\x83\x81\x83\x6a\x83\x85\x81\x5b";
constexpr char kUnset[] = "\x81\x69\x96\xa2\x90\xdd\x92\xe8\x81\x6a";  // （未設定）
constexpr const char* kCaptions[10] = {
    "\x94\x84\x8f\xe3\x91\xe4\x92\xa0",                                          // 売上台帳
    "\x8d\xdd\x8c\xc9\x88\xea\x97\x97",                                          // 在庫一覧
    "\x8c\xda\x8b\x71\x96\xbc\x95\xeb",                                          // 顧客名簿
    "\x8e\xd0\x93\xe0\x83\x7c\x81\x5b\x83\x5e\x83\x8b\x20\x28\x57\x65\x62\x29",  // 社内ポータル (Web)
    "\x83\x81\x83\x6a\x83\x85\x81\x5b\x82\xcc\x8e\x67\x82\xa2\x95\xfb",          // メニューの使い方
    kUnset,
    kUnset,
    kUnset,
    kUnset,
    kUnset,
};
constexpr int kButtonTops[10] = {40, 77, 114, 152, 189, 226, 264, 301, 338, 376};
constexpr char kGothic[] = "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ Ｐゴシック
constexpr char kRoundGothic[] = "HG\x8a\xdb\xba\xde\xbc\xaf\xb8M-PRO";  // HG丸ｺﾞｼｯｸM-PRO

HBRUSH silver;

HFONT Font(const char* face, int height, bool italic) {
  return CreateFontA(-height, 0, 0, 0, FW_BOLD, italic, FALSE, FALSE, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      SetTextColor(reinterpret_cast<HDC>(wparam), RGB(0, 0, 255));
      SetBkColor(reinterpret_cast<HDC>(wparam), RGB(192, 192, 192));
      return reinterpret_cast<LRESULT>(silver);
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  silver = CreateSolidBrush(RGB(192, 192, 192));
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = Procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = "BareWin32";
  if (!RegisterClassExA(&window_class)) return 1;

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, 296, 419};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const HWND form = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, "BareWin32", "Tesvani", style,
                                    (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                    (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr,
                                    nullptr, instance, nullptr);
  if (!form) return 1;

  const HFONT heading_font = Font(kRoundGothic, 17, true);
  const HWND heading =
      CreateWindowExA(0, "STATIC", kHeading, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, 56, 8, 177,
                      17, form, nullptr, instance, nullptr);
  SendMessageA(heading, WM_SETFONT, reinterpret_cast<WPARAM>(heading_font), FALSE);
  const HFONT button_font = Font(kGothic, 16, false);
  HWND first = nullptr;
  for (int i = 0; i < 10; ++i) {
    const HWND button = CreateWindowExA(
        0, "BUTTON", kCaptions[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 16, kButtonTops[i],
        265, 32, form, reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance, nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(button_font), FALSE);
    if (!first) first = button;
  }
  ShowWindow(form, SW_SHOW);
  SetFocus(first);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
