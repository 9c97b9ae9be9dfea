#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "ui/qt/controls.h"

namespace ui {

namespace {

// The command line is never read: Qt gets an argument list of our own, so no
// -style, -platform or -display given to the program changes anything.
int argument_count = 1;
char program_name[] = "tesvani";
char* arguments[] = {program_name, nullptr};

// Torn down by Run, never at exit: by then Qt's own statics are gone.
QApplication* qt_application = nullptr;
TApplication application;

// Read as the PNG it is: finding out its format would load every image
// plugin (gif, ico, jpeg with libjpeg) to ask each whether it is theirs.
QPixmap WindowIcon() {
  QImageReader reader(":/tesvani.png", "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace

TApplication* const Application = &application;

void TApplication::Initialize() {
  // The window class on X11 and the application id on Wayland: the name of
  // the menu entry, so that a taskbar finds its icon.
  QCoreApplication::setApplicationName(TESVANI_APP_ID);
  QGuiApplication::setDesktopFileName(TESVANI_APP_ID);
  qt_application = new QApplication(argument_count, arguments);
  QApplication::setQuitOnLastWindowClosed(false);  // only the main form ends the run
  QApplication::setWindowIcon(QIcon(WindowIcon()));
}

void TApplication::Run() {
  if (TForm* main_form = MainForm()) {
    main_form->impl().window.show();
    QApplication::exec();
  }
  forms_.clear();
  delete qt_application;
  qt_application = nullptr;
}

}  // namespace ui
