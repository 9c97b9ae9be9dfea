#pragma once
// What a modal message box showed, for Qt tests: run the action that opens
// it, and the box is read and dismissed with its OK button once it is up.

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

struct ShownBox {
  QWidget* owner;
  QString title;
  QString text;
  QMessageBox::Icon icon;
  bool has_icon_picture;
  QMessageBox::StandardButtons buttons;
  qsizetype button_count;
  QPoint offset_from_screen_centre;
  QFont font;      // of the box's text
  QImage picture;  // the box as drawn
};

// Runs action; if it opens a modal box, there and then or from the message
// loop within a few seconds (a press reads the settings file aside), notes
// what the box shows and dismisses it with its OK button.
inline std::optional<ShownBox> DismissBoxOpenedBy(const std::function<void()>& action) {
  std::optional<ShownBox> shown;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    timer.stop();
    shown = ShownBox{box->parentWidget(),
                     box->windowTitle(),
                     box->text(),
                     box->icon(),
                     !box->iconPixmap().isNull(),
                     box->standardButtons(),
                     box->buttons().size(),
                     box->frameGeometry().center() - box->screen()->geometry().center(),
                     box->findChild<QLabel*>("qt_msgbox_label")->font(),
                     box->grab().toImage()};
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
    } else {
      box->reject();
    }
  });
  timer.start();
  action();
  static_cast<void>(QTest::qWaitFor([&] { return shown.has_value(); }, 5000));  // none: shown stays empty
  return shown;
}
