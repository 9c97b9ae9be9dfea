// The toolkit's floor: an empty Qt Widgets window of the launcher's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("bare_qt");
  window.setFixedSize(296, 419);
  window.show();
  return QApplication::exec();
}
