// The floor for the launcher's window: a bare Qt Widgets window of its size
// holding a label and ten push buttons where the launcher has them, showing
// the example menu's texts in Qt's default font.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("bare_qt_buttons");
  window.setFixedSize(296, 419);
  QLabel heading("業務データベース メニュー", &window);
  heading.setGeometry(56, 8, 177, 17);
  // The example menu's captions.
  const char* const captions[] = {
      "売上台帳",   "在庫一覧",   "顧客名簿",   "社内ポータル（Web）", "メニューの使い方",
      "（未設定）", "（未設定）", "（未設定）", "（未設定）",          "（未設定）",
  };
  const int tops[] = {40, 77, 114, 152, 189, 226, 264, 301, 338, 376};
  QPushButton* buttons[10];
  for (int i = 0; i < 10; ++i) {
    buttons[i] = new QPushButton(captions[i], &window);
    buttons[i]->setGeometry(i < 8 ? 16 : 15, tops[i], 265, 32);
  }
  window.show();
  return QApplication::exec();
}
