#include <QGuiApplication>
#include <QScreen>

#include "ui/qt/controls.h"

// On Wayland the compositor alone places windows.
bool ui::qt::CanPlaceWindows() { return !QGuiApplication::platformName().startsWith("wayland"); }

// The screen the window opens on, which is the primary screen at start.
QPoint ui::qt::CentredOnScreen(const QWidget& window) {
  const QRect frame(QPoint(0, 0), window.frameGeometry().size());
  return window.screen()->geometry().center() - frame.center();
}
