#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPalette>

#include "ui/qt/qt_controls.h"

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

// The layout's Windows fonts are not found on Linux; these share their
// metrics (IPAPGothic) or their rounded style (MotoyaLMaru), and a Japanese
// gothic comes last so the texts never fall to a font without kana and kanji.
void SubstituteWindowsFonts() {
  const QStringList japanese_gothic{"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"};
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐゴシック"), japanese_gothic);
  QFont::insertSubstitutions(QString::fromUtf8("HG丸ｺﾞｼｯｸM-PRO"),
                             QStringList{"MotoyaLMaru"} + japanese_gothic);
}

}  // namespace

TApplication* const Application = &application;

void TApplication::Initialize() {
  // The window class on X11 and the application id on Wayland: the id the
  // menu entry is named by.
  QCoreApplication::setApplicationName(TESVANI_APP_ID);
  QGuiApplication::setDesktopFileName(TESVANI_APP_ID);
  qt_application = new QApplication(argument_count, arguments);
  QApplication::setQuitOnLastWindowClosed(false);  // only the main form ends the run
  QApplication::setWindowIcon(QIcon(":/tesvani.png"));
  SubstituteWindowsFonts();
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

namespace qt {

QFont ToQFont(const Font& font) {
  QFont qfont(QString::fromStdString(font.name));
  qfont.setPixelSize(font.height);
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  return qfont;
}

QColor ToQColor(const Color& color) {
  switch (color.system) {
    case Color::System::kWindowText:
      return QGuiApplication::palette().color(QPalette::WindowText);
    case Color::System::kButtonFace:
      return QGuiApplication::palette().color(QPalette::Button);
    case Color::System::kNone:
      break;
  }
  return QColor(color.rgb.red, color.rgb.green, color.rgb.blue);
}

}  // namespace qt

}  // namespace ui
