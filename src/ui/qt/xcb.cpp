#include "ui/qt/xcb.h"

const ui::qt::Xcb* ui::qt::LoadedXcb() {
  static Xcb xcb;
  static const bool loaded = [] {
    void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return false;
    const bool complete = xcb.TakeFrom(library);
    dlclose(library);  // Qt holds it
    return complete;
  }();
  return loaded ? &xcb : nullptr;
}
