// Reports, one "name=value" a line, what the system knows of the visible
// top-level windows and their children: class, text, styles, owner, where
// they are and what holds the focus, and the screen's size. Texts in UTF-8,
// rectangles as left,top,width,height in screen pixels, handles in hex.

#include <windows.h>

#include <cstdio>
#include <string>

#include "support/win32_windows.h"

namespace {

using test::ClassOf;
using test::TextOf;

void PrintRect(const std::string& name, const RECT& r) {
  std::printf("%s=%ld,%ld,%ld,%ld\n", name.c_str(), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int window_count = 0;

// Children are numbered in the order the system lists them, per window.
struct ChildList {
  std::string prefix;
  int count = 0;
};

BOOL CALLBACK PrintChild(HWND child, LPARAM list_pointer) {
  auto& list = *reinterpret_cast<ChildList*>(list_pointer);
  const std::string name = list.prefix + ".child" + std::to_string(list.count++);
  const LONG style = GetWindowLongA(child, GWL_STYLE);
  RECT r;
  GetWindowRect(child, &r);
  std::printf("%s.class=%s\n%s.text=%s\n%s.style=%08lx\n%s.visible=%d\n", name.c_str(),
              ClassOf(child).c_str(), name.c_str(), TextOf(child).c_str(), name.c_str(), style, name.c_str(),
              IsWindowVisible(child) ? 1 : 0);
  if (ClassOf(child) == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
    std::printf("%s.icon=%d\n", name.c_str(), SendMessageA(child, STM_GETICON, 0, 0) ? 1 : 0);
  }
  PrintRect(name + ".rect", r);
  return TRUE;
}

BOOL CALLBACK PrintTopLevel(HWND hwnd, LPARAM) {
  if (!IsWindowVisible(hwnd) || ClassOf(hwnd) == "IME") return TRUE;
  const std::string name = "window" + std::to_string(window_count++);
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(hwnd, &process);
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  GetGUIThreadInfo(thread, &gui);
  std::printf("%s.hwnd=%p\n%s.class=%s\n%s.text=%s\n%s.style=%08lx\n%s.exstyle=%08lx\n%s.owner=%p\n",
              name.c_str(), static_cast<void*>(hwnd), name.c_str(), ClassOf(hwnd).c_str(), name.c_str(),
              TextOf(hwnd).c_str(), name.c_str(), GetWindowLongA(hwnd, GWL_STYLE), name.c_str(),
              GetWindowLongA(hwnd, GWL_EXSTYLE), name.c_str(), static_cast<void*>(GetWindow(hwnd, GW_OWNER)));
  PrintRect(name + ".rect", window);
  PrintRect(name + ".client", {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
  std::printf("%s.focus=%s\n", name.c_str(), gui.hwndFocus ? TextOf(gui.hwndFocus).c_str() : "");
  ChildList children{name};
  EnumChildWindows(hwnd, PrintChild, reinterpret_cast<LPARAM>(&children));
  return TRUE;
}

}  // namespace

int main() {
  std::printf("screen=%d,%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  EnumWindows(PrintTopLevel, 0);
  std::printf("windows=%d\n", window_count);
  return 0;
}
