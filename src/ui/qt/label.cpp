#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "ui/qt/controls.h"

namespace ui {

namespace {

// "&" underlines the next character and "&&" shows one "&".
constexpr int kMnemonicFlags = Qt::TextShowMnemonic;

// To a screen reader the heading is a label that reads its caption as shown,
// with one action: what its double-click does.
class AccessibleLabel final : public QAccessibleWidget {
 public:
  explicit AccessibleLabel(qt::Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return qt::WithoutAccessKeyMarks(label().caption());
    }
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action != pressAction() || qt::BlockedByModalBox(label())) return;
    // Queued, as a button's press is: the handler may show a modal box,
    // which must not keep the screen reader waiting for this call's answer.
    QMetaObject::invokeMethod(
        &label(), [label = &label()] { label->RunDblClick(); }, Qt::QueuedConnection);
  }

 private:
  qt::Label& label() const { return *static_cast<qt::Label*>(widget()); }
};

QAccessibleInterface* AccessibleLabelFor(const QString&, QObject* object) {
  auto* label = dynamic_cast<qt::Label*>(object);
  return label ? new AccessibleLabel(label) : nullptr;
}

}  // namespace

namespace qt {

Label::Label(QWidget* parent, const LabelStyle& style)
    : QWidget(parent),
      text_color_(NativeColor(style.text_color)),
      background_(NativeColor(style.background)) {
  QAccessible::installFactory(AccessibleLabelFor);  // once per application; again it does nothing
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
  QAccessibleEvent renamed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  // The heading is the window's text, which screen readers say as the window
  // opens: Orca reads a label of a dialog that belongs to no control only
  // when it has three words or more, which a Japanese heading seldom has.
  window()->setAccessibleDescription(WithoutAccessKeyMarks(caption_));
}

// A screen reader's click on the heading may come as clicks and the label's
// action together, one command: within a second of a run, another is taken
// for the same.
void Label::RunDblClick() {
  if (!owner || !owner->OnDblClick || FormBusy(*this)) return;
  const auto now = clock();
  if (last_run_ && now - *last_run_ <= kSameActivation) return;
  last_run_ = now;
  owner->OnDblClick(owner);
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  painter.setPen(text_color_);
  painter.drawText(rect(), Qt::AlignCenter | kMnemonicFlags, caption_);
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) RunDblClick();
}

}  // namespace qt

TLabel::TLabel(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->label.owner = this; }

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
  impl_->label.SetCaption(QString::fromStdString(caption));
}

std::string TLabel::Caption() const { return impl_->label.caption().toStdString(); }

}  // namespace ui
