#include <QKeyEvent>

#include "ui/qt/controls.h"

namespace ui {

namespace qt {

PushButton::PushButton(QWidget* parent, const ButtonStyle& style) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
  setGeometry(style.bounds.left, style.bounds.top, style.bounds.width, style.bounds.height);
  setFont(NativeFont(style.font));
  QPalette colours = palette();
  colours.setColor(QPalette::ButtonText, NativeColor(style.text_color));
  setPalette(colours);
  // Also sets the access key that "&" marks.
  setText(QString::fromStdString(style.caption));
}

void PushButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace qt

TButton::TButton(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  QObject::connect(&impl_->button, &QAbstractButton::clicked, [this] {
    if (OnClick) OnClick(this);
  });
}

TButton::~TButton() = default;

void TButton::SetCaption(const std::string& caption) {
  impl_->button.setText(QString::fromStdString(caption));
}

std::string TButton::Caption() const { return impl_->button.text().toStdString(); }

}  // namespace ui
