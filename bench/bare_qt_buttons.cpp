// The floor for the launcher's window: a bare Qt Widgets window of its size
// holding a label and ten push buttons where the launcher has them, showing
// the example menu's texts in the launcher's faces and sizes (the gothic and
// the rounded gothic its package depends on, each named by its English and
// its Japanese family name, as fontconfig gives one or the other by locale),
// with the heading blue on silver. Written as anybody would write it with Qt,
// and no more.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

QFont Face(const char* english, const char* japanese, int pixels, bool bold, bool italic = false) {
  QFont font;
  font.setFamilies({english, QString::fromUtf8(japanese)});
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("bare_qt_buttons");
  window.setFixedSize(296, 419);
  window.setFont(Face("IPAPGothic", "IPA Pゴシック", 12, false));
  QLabel heading("業務データベース メニュー", &window);
  heading.setFont(Face("MotoyaLMaru", "モトヤLマルベリ3等幅", 17, true, true));
  heading.move(56, 8);
  heading.adjustSize();
  heading.setAutoFillBackground(true);
  QPalette colours = heading.palette();
  colours.setColor(QPalette::WindowText, Qt::blue);
  colours.setColor(QPalette::Window, QColor(192, 192, 192));
  heading.setPalette(colours);
  // The example menu's captions.
  const char* const captions[] = {
      "売上台帳",   "在庫一覧",   "顧客名簿",   "社内ポータル（Web）", "メニューの使い方",
      "（未設定）", "（未設定）", "（未設定）", "（未設定）",          "（未設定）",
  };
  const int tops[] = {40, 77, 114, 152, 189, 226, 264, 301, 338, 376};
  const QFont button_font = Face("IPAPGothic", "IPA Pゴシック", 16, true);
  for (int i = 0; i < 10; ++i) {
    auto* button = new QPushButton(captions[i], &window);
    button->setFont(button_font);
    button->setGeometry(i < 8 ? 16 : 15, tops[i], 265, 32);
  }
  window.show();
  return QApplication::exec();
}
