// What a screen reader is told of the window and its controls through Qt's
// accessibility interfaces; tests/e2e/accessibility.sh reads them through
// AT-SPI.

#include <QAccessible>
#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <vector>

#include "qt_fixture.h"

namespace {

using test_desktop::ShellRequests;

QAccessibleInterface& AccessibleOf(QWidget& widget) {
  return *QAccessible::queryAccessibleInterface(&widget);
}

TEST_F(LauncherWindowTest, ControlsReadTheirCaptionsAsShown) {
  const struct {
    const char* caption;
    const char* name;
  } cases[] = {
      {"&Open", "Open"}, {"Save && &Quit", "Save & Quit"}, {"&&&x", "&x"}, {"売上台帳(&U)", "売上台帳(U)"},
      {"100%&", "100%"},  // a last "&" is painted as nothing
  };
  TForm1& form = Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    form.Label1->SetCaption(c.caption);
    form.Button2->SetCaption(c.caption);
    EXPECT_EQ(AccessibleOf(WidgetOf(form.Label1)).text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_EQ(AccessibleOf(WidgetOf(form.Button2)).text(QAccessible::Name), QString::fromUtf8(c.name));
  }
}

// Screen readers name the program, on the braille line too, by the
// application's accessible name; the application name stays the desktop id.
TEST(AccessibleApplicationTest, IsNamedAsTheProgramIsTitled) {
  QAccessibleInterface& application = *QAccessible::queryAccessibleInterface(QCoreApplication::instance());
  EXPECT_EQ(application.role(), QAccessible::Application);
  EXPECT_EQ(application.text(QAccessible::Name), "Tesvani");
  EXPECT_EQ(QCoreApplication::applicationName(), TESVANI_APP_ID);
}

// Buttons with the same caption, vacant ones say, are told apart by ear:
// a screen reader says each one's number after its caption.
TEST_F(LauncherWindowTest, ButtonsTellTheirNumberAfterTheCaption) {
  TForm1& form = Create();
  const std::vector<ui::TButton*> buttons{form.Button1, form.Button2, form.Button3, form.Button4,
                                          form.Button5, form.Button6, form.Button7, form.Button8,
                                          form.Button9, form.Button10};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(AccessibleOf(WidgetOf(buttons[i])).text(QAccessible::Description),
              QString::fromUtf8("ボタン ") + QString::number(i + 1));
  }
}

// A screen reader tells the key that presses the button.
TEST_F(LauncherWindowTest, ButtonsTellTheirAccessKey) {
  TForm1& form = Create();
  QAccessibleActionInterface& button = *AccessibleOf(WidgetOf(form.Button3)).actionInterface();
  const QString press = QAccessibleActionInterface::pressAction();
  EXPECT_EQ(button.keyBindingsForAction(press), QStringList{});
  form.Button3->SetCaption("&Gamma");
  EXPECT_EQ(button.keyBindingsForAction(press), QStringList{"Alt+G"});
}

// Screen readers say a dialog's description as it opens; the heading is it.
TEST_F(LauncherWindowTest, WindowReadsTheHeadingAsItsDescription) {
  WriteSettings("[Form]\nTitle=営業 && 経理 &メニュー\n");
  TForm1& form = Create();
  QAccessibleInterface& window = AccessibleOf(WindowOf(form));
  EXPECT_EQ(window.text(QAccessible::Name), "Tesvani");
  EXPECT_EQ(window.text(QAccessible::Description), QString::fromUtf8("営業 & 経理 メニュー"));
  form.Label1->SetCaption("売上台帳");
  EXPECT_EQ(window.text(QAccessible::Description), QString::fromUtf8("売上台帳"));
}

// Orca's click on the heading sends clicks and calls the label's action for
// one command; the settings file opens once, and again a second later.
TEST_F(LauncherWindowTest, HeadingOpensTheSettingsFileOncePerActivation) {
  auto now = std::chrono::steady_clock::now();  // the labels' clock, which the test moves on
  const auto double_click = [](TForm1& form) { QTest::mouseDClick(&WidgetOf(form.Label1), Qt::LeftButton); };
  const auto action = [](TForm1& form) {
    AccessibleOf(WidgetOf(form.Label1))
        .actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // The action's run is queued: run it now.
    QCoreApplication::sendPostedEvents(&WidgetOf(form.Label1), QEvent::MetaCall);
  };
  const struct {
    const char* name;
    std::vector<std::function<void(TForm1&)>> activations;
  } cases[] = {
      {"double-click, then the action", {double_click, action}},
      {"the action, then a double-click", {action, double_click}},
      {"the action twice", {action, action}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_desktop::ClearShellRequests();
    TForm1& form = Show();
    WidgetOf(form.Label1).clock = [&now] { return now; };
    for (const auto& activate : c.activations) activate(form);
    EXPECT_EQ(ShellRequests().size(), 1u);
  }
  // A run not taken does not move the second on.
  now += std::chrono::milliseconds(900);
  action(*form_);
  EXPECT_EQ(ShellRequests().size(), 1u);
  now += std::chrono::milliseconds(200);
  action(*form_);
  EXPECT_EQ(ShellRequests().size(), 2u);
}

}  // namespace
