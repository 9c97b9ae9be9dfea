// The window and its message box on a Wayland compositor, which alone places
// windows: the launcher leaves them where Qt puts windows that nobody places.
// Run on a compositor of the test's own (tests/e2e/wayland.sh).

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>

#include "qt_fixture.h"

namespace {

std::string At(const QPoint& position) {
  return std::to_string(position.x()) + "," + std::to_string(position.y());
}

// Where the centre of the modal box that action opens shows (the boxes'
// sizes differ with their fonts); closes it.
QPoint PositionOfBoxOpenedBy(const std::function<void()>& action) {
  QPoint position(-1, -1);
  bool closed = false;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      timer.stop();
      position = box->geometry().center();
      box->close();
      closed = true;
    }
  });
  timer.start();
  action();
  // A press's box comes from the message loop; none leaves the position at -1.
  static_cast<void>(QTest::qWaitFor([&] { return closed; }, 5000));
  return position;
}

// The shown window against a window of its size that nobody placed, and the
// vacant entry's box against a box of its kind and owner.
void ExpectLeftWhereQtPutsThem(TForm1& form) {
  QWidget& window = WindowOf(form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget unplaced;
  unplaced.setFixedSize(296, 419);
  unplaced.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&unplaced));
  EXPECT_EQ(At(window.pos()), At(unplaced.pos()));

  const QPoint box =
      PositionOfBoxOpenedBy([&] { QTest::mouseClick(&WidgetOf(form.Button1), Qt::LeftButton); });
  const QPoint unplaced_box = PositionOfBoxOpenedBy([&] {
    QMessageBox same(QMessageBox::NoIcon, "Tesvani", QString::fromUtf8("ﾌｧｲﾙが指定されていません"),
                     QMessageBox::Ok, &window);
    same.exec();
  });
  EXPECT_EQ(At(box), At(unplaced_box));
}

TEST_F(LauncherWindowTest, WindowAndBoxAreLeftWhereQtPutsThem) {
  ASSERT_EQ(QGuiApplication::platformName(), "wayland");
  WriteSettings("[DBFile]\n1=Non\n");
  ui::Application->CreateForm(Form1);
  QTimer::singleShot(0, [] {
    ExpectLeftWhereQtPutsThem(*Form1);
    WindowOf(*Form1).close();  // ends the run
  });
  ui::Application->Run();
}

}  // namespace
