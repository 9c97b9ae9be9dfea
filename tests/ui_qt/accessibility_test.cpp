// What a screen reader is told of the window and its controls through Qt's
// accessibility interfaces; tests/e2e/accessibility.sh reads them through
// AT-SPI.

#include <QAccessible>

#include "qt_fixture.h"

namespace {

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

// A screen reader tells the key that presses the button.
TEST_F(LauncherWindowTest, ButtonsTellTheirAccessKey) {
  TForm1& form = Create();
  QAccessibleActionInterface& button = *AccessibleOf(WidgetOf(form.Button3)).actionInterface();
  const QString press = QAccessibleActionInterface::pressAction();
  EXPECT_EQ(button.keyBindingsForAction(press), QStringList{});
  form.Button3->SetCaption("&Gamma");
  EXPECT_EQ(button.keyBindingsForAction(press), QStringList{"Alt+G"});
}

}  // namespace
