// Reports what a screen reader learns through Active Accessibility of the
// visible top-level windows and their child windows: the name, description,
// role number and default action of each one's client area, one "name=value" a line,
// windows and children numbered as window_probe numbers them. Texts in UTF-8.

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/win32_windows.h"

namespace {

using test::ClassOf;
using test::Utf8;

void PrintObject(const std::string& name, HWND hwnd) {
  IAccessible* object = nullptr;
  AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object));
  if (!object) {
    std::printf("%s.object=none\n", name.c_str());
    return;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  const HRESULT named = object->get_accName(self, &text);
  std::printf("%s.name=%s\n", name.c_str(), SUCCEEDED(named) ? Utf8(text).c_str() : "");
  SysFreeString(text);
  text = nullptr;
  const HRESULT described = object->get_accDescription(self, &text);
  std::printf("%s.description=%s\n", name.c_str(), described == S_OK && text ? Utf8(text).c_str() : "");
  SysFreeString(text);
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) {
    std::printf("%s.role=%ld\n", name.c_str(), role.lVal);
  }
  VariantClear(&role);
  text = nullptr;
  const HRESULT action = object->get_accDefaultAction(self, &text);
  std::printf("%s.action=%s\n", name.c_str(), action == S_OK ? Utf8(text).c_str() : "");
  SysFreeString(text);
  object->Release();
}

std::vector<HWND> top_levels;

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM) {
  // Returning TRUE keeps the enumeration going, also after a window that is skipped.
  if (IsWindowVisible(hwnd) && ClassOf(hwnd) != "IME") top_levels.push_back(hwnd);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM children) {
  reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
  return TRUE;
}

std::vector<HWND> ChildrenOf(HWND hwnd) {
  std::vector<HWND> children;
  // Windows nested deeper are enumerated too, so the list is flat and "child" numbers count all
  // descendants.
  EnumChildWindows(hwnd, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

}  // namespace

int main() {
  // COM has to be ready on this thread before any accessible object is asked for.
  CoInitialize(nullptr);
  EnumWindows(CollectTopLevel, 0);
  for (std::size_t index = 0; index < top_levels.size(); ++index) {
    const std::string name = "window" + std::to_string(index);
    std::printf("%s.class=%s\n", name.c_str(), ClassOf(top_levels[index]).c_str());
    PrintObject(name, top_levels[index]);
    const std::vector<HWND> children = ChildrenOf(top_levels[index]);
    for (std::size_t child = 0; child < children.size(); ++child) {
      PrintObject(name + ".child" + std::to_string(child), children[child]);
    }
  }
  return 0;
}
