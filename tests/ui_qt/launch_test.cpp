// What pressing a button or double-clicking the heading hands on, the vacant
// entry's message box, and a whole run of the program.

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "qt_fixture.h"
#include "support/shown_box.h"

namespace {

using test_desktop::ShellRequests;

// Sends press and release straight to the widget, at its centre, without going through the window.
void Click(ui::TButton* button) { QTest::mouseClick(&WidgetOf(button), Qt::LeftButton); }

// A press reads the settings file aside and goes on from the message loop.
bool Handed(std::size_t requests) {
  // Runs the event loop until the count is exactly the one asked for, or gives up after five
  // seconds. A count that has already gone past it is a failure too.
  return QTest::qWaitFor([requests] { return ShellRequests().size() == requests; }, 5000);
}

TEST_F(LauncherWindowTest, PressOpensExactlyTheNamedFileThenCloses) {
  // The space in the first name shows that the value is handed on whole, and the second entry that
  // only the pressed button's file is opened.
  WriteSettings("[DBFile]\n1=/srv/data/sales 2024.mdb\n2=other.xls\n");
  TForm1& form = Show();
  Click(form.Button1);
  ASSERT_TRUE(Handed(1));
  EXPECT_EQ(ShellRequests()[0].file, "/srv/data/sales 2024.mdb");
  EXPECT_FALSE(WindowOf(form).isVisible());
}

TEST_F(LauncherWindowTest, VacantEntryShowsTheMessageAtEveryPressAndTheWindowStays) {
  WriteSettings("[DBFile]\n2=Non\n");
  TForm1& form = Show();
  // The second press shows that the message is not given just once and that the first box left the
  // button working.
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    // The click is passed in as a callable, so the helper is at work before the box comes up. An
    // empty result means no box was caught, hence the assertion before its fields are read.
    const std::optional<ShownBox> box = DismissBoxOpenedBy([&] { Click(form.Button2); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Tesvani");
    EXPECT_EQ(box->text, QString::fromUtf8("ﾌｧｲﾙが指定されていません"));
    EXPECT_EQ(box->icon, QMessageBox::NoIcon);
    EXPECT_FALSE(box->has_icon_picture);
    EXPECT_EQ(box->buttons, QMessageBox::Ok);
    EXPECT_EQ(box->button_count, 1);
  }
  EXPECT_TRUE(ShellRequests().empty());
  EXPECT_TRUE(WindowOf(form).isVisible());
}

TEST_F(LauncherWindowTest, LeftDoubleClickOnTheHeadingOpensTheSettingsFile) {
  const struct {
    Qt::MouseButton button;
    bool opens;
  } cases[] = {{Qt::LeftButton, true}, {Qt::RightButton, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opens ? "left" : "right");
    // The requests are recorded outside the form, so the one from the left double-click would
    // otherwise still be counted in the right-button row.
    test_desktop::ClearShellRequests();
    TForm1& form = Show();
    QTest::mouseDClick(&WidgetOf(form.Label1), c.button);
    // Read without waiting, unlike after a button press: the request has to be there when the
    // double-click returns.
    ASSERT_EQ(ShellRequests().size(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(ShellRequests()[0].file, SettingsFile());
    }
    EXPECT_TRUE(WindowOf(form).isVisible());
  }
}

// Counts the paint events a widget gets.
class PaintCounter final : public QObject {
 public:
  int paints = 0;

 protected:
  // Returning false passes the event on, so the window still paints while it is being counted.
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(RunTest, PressHandsTheFileOnWithTheWindowAsOwnerAndEndsTheRun) {
  WriteSettings("[DBFile]\n3=report.xls\n");
  // What is seen during the run is kept in locals and checked afterwards, since the press ends the
  // run and the form can't be asked any more.
  std::uintptr_t handle = 0;
  bool shown = false;
  QPoint offset;
  RunWhile([&] {
    ui::qt::FormWindow& window = WindowOf(*Form1);
    handle = Form1->Handle();
    shown = window.isVisible();
    offset = window.frameGeometry().center() - window.screen()->geometry().center();
    Click(Form1->Button3);
  });
  EXPECT_TRUE(shown);
  // Centres are whole pixels, so rounding may put them one apart; the limit covers both axes
  // together.
  EXPECT_LE(offset.manhattanLength(), 1);
  ASSERT_EQ(ShellRequests().size(), 1u);
  EXPECT_EQ(ShellRequests()[0].file, "report.xls");
  EXPECT_EQ(ShellRequests()[0].owner, handle);
  EXPECT_EQ(ui::Application->MainForm(), nullptr);
}

TEST_F(RunTest, VacantEntryBoxBelongsToTheWindowButIsCentredOnTheScreen) {
  WriteSettings("[DBFile]\n2=Non\n");
  std::optional<ShownBox> box;
  // Outlives the run only as an address to compare with the box's owner; it is not dereferenced
  // after the window has closed.
  QWidget* window = nullptr;
  bool stays = false;
  RunWhile([&] {
    window = &WindowOf(*Form1);
    // In the corner, the window's centre is far from the screen's, so a box centred on its owner
    // would fail the offset check below.
    window->move(0, 0);
    box = DismissBoxOpenedBy([&] { Click(Form1->Button2); });
    // Must be read before the close on the next line, which hides the window in any case.
    stays = window->isVisible();
    window->windowHandle()->close();  // the close box ends the run
  });
  ASSERT_TRUE(box);
  EXPECT_EQ(box->owner, window);
  EXPECT_LE(box->offset_from_screen_centre.manhattanLength(), 1);
  EXPECT_TRUE(stays);
  EXPECT_TRUE(ShellRequests().empty());
}

// The boxes read in the window's family, whatever the locale's default
// face, in regular weight at the size boxes have.
TEST_F(RunTest, BoxesTakeTheWindowsFamilyInRegularWeight) {
  // Entry 1 is vacant and the open of entry 2 is answered with an error, so the two presses bring
  // up two different kinds of box.
  WriteSettings("[DBFile]\n1=Non\n2=sales.csv\n");
  test_desktop::AnswerOpensWith("Why.");
  std::vector<ShownBox> boxes;
  QFont window_font;
  qreal box_size = 0;
  RunWhile([&] {
    window_font = WindowOf(*Form1).font();
    box_size = QApplication::font("QMessageBox").pointSizeF();
    // Button1 has to come first: a vacant entry leaves the window up, while a failed open ends the
    // run after its box.
    for (ui::TButton* button : {Form1->Button1, Form1->Button2}) {
      // A box that does not appear is left out of the vector, and the size check after the run
      // reports it.
      if (auto box = DismissBoxOpenedBy([&] { Click(button); })) boxes.push_back(*box);
    }
    WindowOf(*Form1).windowHandle()->close();
  });
  ASSERT_EQ(boxes.size(), 2u);
  for (const ShownBox& box : boxes) {
    SCOPED_TRACE(box.text.toStdString());
    // The same face can be reported under its English or its Japanese name.
    EXPECT_TRUE(box.font.family() == "IPAPGothic" || box.font.family() == QString::fromUtf8("IPA Pゴシック"))
        << box.font.family().toStdString();
    EXPECT_EQ(box.font.family(), window_font.family());
    EXPECT_EQ(box.font.weight(), QFont::Normal);
    EXPECT_FALSE(box.font.italic());
    EXPECT_EQ(box.font.pointSizeF(), box_size);
  }
}

TEST_F(RunTest, WhileAnOpenWaitsTheWindowShowsItIsBusyIgnoresPressesAndPaints) {
  WriteSettings("[DBName]\n1=売上\n[DBFile]\n1=\\\\server\\share\\sales.csv\n2=stock.csv\n");
  // Set before the press, so the open is still waiting while the busy window is tried out.
  test_desktop::HoldOpens();
  // The starting values are ones the checks below refuse, so work that never ran can't pass.
  Qt::CursorShape waiting = Qt::ArrowCursor;
  bool painted = false;
  std::optional<ShownBox> box;
  RunWhile([&] {
    ui::qt::FormWindow& window = WindowOf(*Form1);
    Click(Form1->Button1);
    waiting = window.cursor().shape();
    // Tries another button, a key and the heading in turn. Any of them getting through would raise
    // the request count above one.
    Click(Form1->Button2);
    QTest::keyClick(&WidgetOf(Form1->Button1), Qt::Key_Return);
    QTest::mouseDClick(&WidgetOf(Form1->Label1), Qt::LeftButton);

    PaintCounter counter;
    window.installEventFilter(&counter);
    // Only schedules a paint; it arrives while the wait below runs the event loop.
    window.update();
    painted = QTest::qWaitFor([&] { return counter.paints > 0; }, 2000);
    window.removeEventFilter(&counter);

    // With no request there is no held open to finish. Leaving here keeps box empty, and the
    // assertion after the run reports it.
    if (!Handed(1)) return;
    box = DismissBoxOpenedBy([] { test_desktop::FinishHeldOpen("Why."); });
  });
  EXPECT_EQ(waiting, Qt::BusyCursor);
  EXPECT_EQ(ShellRequests().size(), 1u);
  EXPECT_TRUE(painted);
  ASSERT_TRUE(box);
  // The box names the button by its caption and the file by its path, then gives the reason on a
  // line of its own.
  EXPECT_EQ(box->text, QString::fromUtf8("ボタン「売上」: \\\\server\\share\\sales.csv\nWhy."));
  EXPECT_EQ(box->icon, QMessageBox::Critical);
  EXPECT_EQ(ui::Application->MainForm(), nullptr);  // the press ended the run after the box
}

}  // namespace
