#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QProxyStyle>
#include <QStyleOptionButton>

#include "ui/qt/controls.h"

namespace ui {

namespace {

// To a screen reader a button reads its caption as shown and offers Press
// and SetFocus, as Qt's own push buttons do; but, unlike theirs, its Press
// does nothing while a modal box keeps the user from the window.
class AccessibleButton final : public QAccessibleWidget {
 public:
  explicit AccessibleButton(qt::PushButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return qt::WithoutAccessKeyMarks(button().text());
    }
    if (kind == QAccessible::Accelerator) return AccessKey();
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button().isDown();
    return state;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (button().isEnabled()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != pressAction()) {
      QAccessibleWidget::doAction(action);
    } else if (button().isEnabled() && !qt::BlockedByModalBox(button())) {
      button().animateClick();
    }
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == pressAction() && !AccessKey().isEmpty()) return {AccessKey()};
    return {};
  }

 private:
  qt::PushButton& button() const { return *static_cast<qt::PushButton*>(widget()); }
  QString AccessKey() const {
    return QKeySequence::mnemonic(button().text()).toString(QKeySequence::NativeText);
  }
};

QAccessibleInterface* AccessibleButtonFor(const QString&, QObject* object) {
  auto* button = dynamic_cast<qt::PushButton*>(object);
  return button ? new AccessibleButton(button) : nullptr;
}

// Paints each launcher button's caption in its own colour. A palette of the
// button's own would do the same, but the style keys its cached button
// panels by palette, and every button would then paint its panel afresh.
class CaptionColourStyle final : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* button = dynamic_cast<const qt::PushButton*>(widget);
    const auto* button_option = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButtonLabel || button == nullptr || button_option == nullptr) {
      return QProxyStyle::drawControl(element, option, painter, widget);
    }
    QStyleOptionButton label = *button_option;
    label.palette.setColor(QPalette::ButtonText, button->caption_colour());
    QProxyStyle::drawControl(element, &label, painter, widget);
  }
};

}  // namespace

namespace qt {

void InstallCaptionColourStyle() { QApplication::setStyle(new CaptionColourStyle); }

PushButton::PushButton(QWidget* parent, const ButtonStyle& style)
    : QPushButton(parent), caption_colour_(NativeColor(style.text_color)) {
  QAccessible::installFactory(AccessibleButtonFor);  // once per application; again it does nothing
  setAutoDefault(false);
  setDefault(false);
  setGeometry(style.bounds.left, style.bounds.top, style.bounds.width, style.bounds.height);
  setFont(NativeFont(style.font));
  setAccessibleDescription(QString::fromStdString(style.description));
  // Also sets the access key that "&" marks.
  setText(QString::fromStdString(style.caption));
}

bool PushButton::event(QEvent* event) {
  // Alt with the access key: Qt presses the button; the focus goes with it.
  // An access key that several buttons share only moves the focus, as Qt has it.
  if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous() &&
      isEnabled()) {
    setFocus(Qt::ShortcutFocusReason);
  }
  return QPushButton::event(event);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  if (PushButton* target = ButtonWithAccessKey(*event)) {
    target->setFocus(Qt::ShortcutFocusReason);
    target->animateClick();
    return;
  }
  QPushButton::keyPressEvent(event);
}

// Space stays the key that presses the focused button.
PushButton* PushButton::ButtonWithAccessKey(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return nullptr;
  if (event.key() == Qt::Key_Space) return nullptr;
  const QKeySequence access_key(QKeyCombination(Qt::AltModifier, Qt::Key(event.key())));
  QWidget* widget = this;
  do {
    auto* button = dynamic_cast<PushButton*>(widget);
    if (button && button->isVisible() && button->isEnabled() &&
        QKeySequence::mnemonic(button->text()) == access_key) {
      return button;
    }
    widget = widget->nextInFocusChain();
  } while (widget && widget != this);
  return nullptr;
}

}  // namespace qt

TButton::TButton(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  QObject::connect(&impl_->button, &QAbstractButton::clicked, [this] {
    if (OnClick && !qt::FormBusy(impl_->button)) OnClick(this);
  });
}

TButton::~TButton() = default;

void TButton::SetCaption(const std::string& caption) {
  impl_->button.setText(QString::fromStdString(caption));
}

std::string TButton::Caption() const { return impl_->button.text().toStdString(); }

}  // namespace ui
