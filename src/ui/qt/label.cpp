#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "ui/qt/controls.h"

namespace ui {

namespace {

// "&" underlines the next character and "&&" shows one "&".
constexpr int kMnemonicFlags = Qt::TextShowMnemonic;

}  // namespace

namespace qt {

Label::Label(QWidget* parent, const LabelStyle& style)
    : QWidget(parent),
      text_color_(NativeColor(style.text_color)),
      background_(NativeColor(style.background)) {
  setFont(NativeFont(style.font));
  move(style.bounds.left, style.bounds.top);
  SetCaption(QString::fromStdString(style.caption));
}

// Keeps its left edge, so a longer heading grows to the right; the window
// cuts off what passes its edge.
void Label::SetCaption(const QString& caption) {
  caption_ = caption;
  resize(fontMetrics().size(kMnemonicFlags, caption_));
  update();
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  painter.setPen(text_color_);
  painter.drawText(rect(), Qt::AlignCenter | kMnemonicFlags, caption_);
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && owner && owner->OnDblClick) owner->OnDblClick(owner);
}

}  // namespace qt

TLabel::TLabel(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->label.owner = this; }

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
  impl_->label.SetCaption(QString::fromStdString(caption));
}

std::string TLabel::Caption() const { return impl_->label.caption().toStdString(); }

}  // namespace ui
