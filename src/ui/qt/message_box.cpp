#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include "ui/qt/qt_controls.h"

namespace ui {

namespace {

// Centred on the screen rather than on its owner.
class ScreenCentredMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box to its text
    if (!event->spontaneous()) move(qt::CentredOnScreen(*this));
  }
};

}  // namespace

void ShowMessage(const std::string& text) {
  TForm* main_form = Application->MainForm();
  ScreenCentredMessageBox box(main_form ? &main_form->impl().window : nullptr);
  box.setWindowTitle(QString::fromStdString(Application->Title()));
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  box.setIcon(QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

}  // namespace ui
