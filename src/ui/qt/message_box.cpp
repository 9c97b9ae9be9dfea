#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QShowEvent>

#include "ui/qt/controls.h"

namespace ui {

// Qt keeps the mouse and the keyboard from a window behind a modal box; the
// window's controls ask this before anything else presses them.
bool qt::BlockedByModalBox(const QWidget& widget) {
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != widget.window();
}

namespace {

// Centred on the screen rather than on its owner.
class ScreenCentredMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box to its text
    if (!event->spontaneous() && qt::CanPlaceWindows()) move(qt::CentredOnScreen(*this));
  }
};

// Plain text always: a file name that looks like markup is shown as it is.
void ShowModalBox(const std::string& text, QMessageBox::Icon icon) {
  TForm* main_form = Application->MainForm();
  QWidget* owner = main_form ? &main_form->impl().window : nullptr;
  ScreenCentredMessageBox box(owner);
  // A window does not take its owner's font by itself, and the
  // application's would differ by locale (the fixed-pitch IPAGothic under
  // ja_JP, DejaVu Sans under C): the box takes the window's family, in
  // regular weight at the size boxes have.
  if (owner) {
    QFont font = owner->font();
    font.setBold(false);
    font.setItalic(false);
    const QFont own = box.font();
    if (own.pixelSize() > 0) {
      font.setPixelSize(own.pixelSize());
    } else {
      font.setPointSizeF(own.pointSizeF());
    }
    box.setFont(font);
  }
  box.setWindowTitle(QString::fromStdString(Application->Title()));
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  box.setIcon(icon);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

}  // namespace

void ShowMessage(const std::string& text) { ShowModalBox(text, QMessageBox::NoIcon); }

void ShowError(const std::string& text) { ShowModalBox(text, QMessageBox::Critical); }

}  // namespace ui
