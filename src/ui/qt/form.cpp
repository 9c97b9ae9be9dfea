#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>

#include "ui/qt/controls.h"

namespace ui {

namespace {

// To a screen reader the window is a dialog, named by its title.
QAccessibleInterface* AccessibleFormFor(const QString&, QObject* object) {
  auto* window = dynamic_cast<qt::FormWindow*>(object);
  return window ? new QAccessibleWidget(window, QAccessible::Dialog) : nullptr;
}

}  // namespace

namespace qt {

FormWindow::FormWindow(TForm& form, const FormStyle& style) : form_(form) {
  QAccessible::installFactory(AccessibleFormFor);  // once per application; again it does nothing
  // A dialog frame: a title and the close box, neither minimise nor maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromStdString(style.caption));
  setFixedSize(style.client_width, style.client_height);
  setFont(NativeFont(style.font));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, NativeColor(style.color));
  setPalette(colours);
  setAutoFillBackground(true);
}

void FormWindow::SetFirstButton(QWidget* button) {
  if (!first_button_) first_button_ = button;
}

// The cursor of the whole window, its controls too; the event loop keeps
// running, so the window goes on painting.
void FormWindow::SetBusy(bool busy) {
  busy_ = busy;
  if (busy) {
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
}

bool FormBusy(const QWidget& widget) {
  const auto* window = dynamic_cast<const FormWindow*>(widget.window());
  return window && window->busy();
}

void FormWindow::showEvent(QShowEvent* event) {
  if (!shown_before_ && !event->spontaneous()) {
    shown_before_ = true;
    if (CanPlaceWindows()) move(CentredOnScreen(*this));
    // As in a Windows dialog, the focused button shows its focus mark from
    // the start, not only once a key has moved the focus.
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (first_button_) first_button_->setFocus(Qt::ActiveWindowFocusReason);
  }
  QWidget::showEvent(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (&form_ == Application->MainForm()) QCoreApplication::exit(0);
}

}  // namespace qt

TForm::TForm(const FormStyle& style) : impl_(std::make_unique<Impl>(*this, style)) {}

TForm::~TForm() = default;

TLabel* TForm::AddLabel(const LabelStyle& style) {
  auto label = std::make_unique<TLabel>(std::make_unique<TLabel::Impl>(&impl_->window, style));
  TLabel* added = label.get();
  controls_.push_back(std::move(label));
  return added;
}

TButton* TForm::AddButton(const ButtonStyle& style) {
  auto button = std::make_unique<TButton>(std::make_unique<TButton::Impl>(&impl_->window, style));
  TButton* added = button.get();
  impl_->window.SetFirstButton(&added->impl().button);
  controls_.push_back(std::move(button));
  return added;
}

void TForm::Close() { impl_->window.close(); }

void TForm::SetBusy(bool busy) { impl_->window.SetBusy(busy); }

std::uintptr_t TForm::Handle() const {
  return reinterpret_cast<std::uintptr_t>(static_cast<QWidget*>(&impl_->window));
}

}  // namespace ui
