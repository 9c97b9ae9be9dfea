/*
 * Resolves system colours from the application palette at each call; a QColor already returned
 * does not follow later palette changes.
 */
#include <QGuiApplication>
#include <QPalette>

#include "ui/qt/controls.h"

QColor ui::qt::NativeColor(const Color& color) {
  switch (color.kind) {
    case Color::Kind::kSystemWindowText: return QGuiApplication::palette().color(QPalette::WindowText);
    case Color::Kind::kSystemButtonFace: return QGuiApplication::palette().color(QPalette::Button);
    // Only this kind reads rgb.
    case Color::Kind::kFixed: break;
  }
  return QColor(color.rgb.red, color.rgb.green, color.rgb.blue);
}
