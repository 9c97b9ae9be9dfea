// The display's floor: a plain Xlib window of the launcher's size that draws
// one Japanese line with Xft, in the font the launcher's captions use.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <cstring>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 296, 419, 0,
                                            BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, "bare_xft");
  XSelectInput(display, window, ExposureMask);

  XftFont* font = XftFontOpenName(display, screen, "IPAPGothic:pixelsize=16:bold");
  if (font == nullptr) return 1;
  Visual* visual = DefaultVisual(display, screen);
  const Colormap colormap = DefaultColormap(display, screen);
  XftDraw* draw = XftDrawCreate(display, window, visual, colormap);
  XftColor navy;
  XftColorAllocName(display, visual, colormap, "navy", &navy);
  const char line[] = "業務データベース メニュー";

  XMapWindow(display, window);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose && event.xexpose.count == 0) {
      XftDrawStringUtf8(draw, &navy, font, 16, 40, reinterpret_cast<const FcChar8*>(line),
                        static_cast<int>(std::strlen(line)));
      XFlush(display);
    }
  }
}
