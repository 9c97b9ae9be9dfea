// Working the window from the keyboard, as users know it from Windows dialogs.

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <vector>

#include "qt_fixture.h"

namespace {

// Records whose click handler runs instead of opening anything.
class KeyboardTest : public LauncherWindowTest {
 protected:
  // Clears the clicks before showing, so each row of a table test starts from an empty record. The
  // handlers put on Button1 to the last entry replace the launcher's own, and they write into this
  // fixture. Callers count their Tabs from Button1, so every call has to bring the window up with
  // the focus there.
  TForm1& ShowRecording() {
    clicked_.clear();
    TForm1& form = Show();
    for (int entry = 1; entry <= kEntryCount; ++entry) {
      ButtonOf(form, entry)->OnClick = [this](ui::TObject* sender) { clicked_.push_back(sender); };
    }
    return form;
  }

  // The key goes to the native window, not to a chosen widget, so Qt itself finds the focused
  // widget or the access key it belongs to. Call it after Show, since it reaches through form_.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(WindowOf(*form_).windowHandle(), key, modifiers);
  }

  // Access keys press their button after a short animation, which holds the
  // button down from its start.
  bool WaitForClick() {
    // A press must show at once, as a button held down or a click already recorded; only then is
    // up to a second allowed for the click itself.
    EXPECT_FALSE(NothingPressed()) << "no button held down";
    return QTest::qWaitFor([this] { return !clicked_.empty(); }, 1000);
  }
  // Looks at the held buttons as well as the record, because during the animation clicked_ is
  // still empty and would by itself suggest that the key did nothing.
  bool NothingPressed() const {
    for (int entry = 1; entry <= kEntryCount; ++entry) {
      if (WidgetOf(ButtonOf(*form_, entry)).isDown()) return false;
    }
    return clicked_.empty();
  }

  // Senders in click order. Comparing it with a vector of one button also proves that the button
  // was clicked once and no other was.
  std::vector<ui::TObject*> clicked_;
};

TEST_F(KeyboardTest, Button1HoldsTheFocusAndTabWalksTheButtonsInOrder) {
  TForm1& form = ShowRecording();
  EXPECT_EQ(QApplication::focusWidget(), &WidgetOf(form.Button1));
  // Starts at 2 because Button1 already has the focus, and ends with 1 to show that Tab wraps
  // round after Button10.
  for (int entry : {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) {
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &WidgetOf(ButtonOf(form, entry))) << "Tab to Button" << entry;
  }
  // From Button1 backwards, the first step wraps to Button10 and the second reaches Button9.
  for (int entry : {10, 9}) {
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &WidgetOf(ButtonOf(form, entry)))
        << "Shift+Tab to Button" << entry;
  }
  EXPECT_TRUE(clicked_.empty());
}

TEST_F(KeyboardTest, SpaceAndEnterPressTheFocusedButtonNotADefaultOne) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {
      {"Space", Qt::Key_Space, Qt::NoModifier},
      {"Return", Qt::Key_Return, Qt::NoModifier},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    TForm1& form = ShowRecording();
    // Two Tabs lead from Button1 to Button3. If Enter went to a default button instead of the
    // focused one, another sender would be recorded.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    Press(key.key, key.modifiers);
    EXPECT_EQ(clicked_, std::vector<ui::TObject*>{form.Button3});
  }
}

TEST_F(KeyboardTest, AltWithTheMarkedLetterPressesThatButton) {
  const struct {
    const char* caption;
    Qt::Key key;
    bool presses;
  } cases[] = {
      {"&Open", Qt::Key_O, true},
      {"&Open", Qt::Key_P, false},
      {"Save && &Quit", Qt::Key_Q, true},
      {"Save && &Quit", Qt::Key_S, false},  // "&&" is a plain "&"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " with Alt+" + QKeySequence(c.key).toString().toStdString());
    TForm1& form = ShowRecording();
    // The caption changes while the window is already showing, so the access key has to follow the
    // new caption.
    form.Button3->SetCaption(c.caption);
    Press(c.key, Qt::AltModifier);
    if (c.presses) {
      EXPECT_TRUE(WaitForClick());
      EXPECT_EQ(clicked_, std::vector<ui::TObject*>{form.Button3});
    } else {
      // Needs no waiting: a key that was taken would already be holding its button down.
      EXPECT_TRUE(NothingPressed());
    }
  }
}

TEST_F(KeyboardTest, AccessKeyAloneOrWithAltPressesItsButtonAndTakesTheFocusThere) {
  const struct {
    const char* caption;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool presses;
  } cases[] = {
      {"&Open", Qt::Key_O, Qt::NoModifier, true},          {"&Open", Qt::Key_O, Qt::ShiftModifier, true},
      {"&Open", Qt::Key_O, Qt::AltModifier, true},         {"&Open", Qt::Key_O, Qt::ControlModifier, false},
      {"&Open", Qt::Key_P, Qt::NoModifier, false},         {"Save && &Quit", Qt::Key_Q, Qt::NoModifier, true},
      {"Save && &Quit", Qt::Key_S, Qt::NoModifier, false},
  };
  for (const auto& c : cases) {
    // Serves only to name the key in the trace, for example "&Open with Ctrl+O".
    const QKeySequence keys(QKeyCombination(c.modifiers, c.key));
    SCOPED_TRACE(std::string(c.caption) + " with " + keys.toString().toStdString());
    TForm1& form = ShowRecording();
    form.Button3->SetCaption(c.caption);
    Press(c.key, c.modifiers);
    if (c.presses) {
      EXPECT_TRUE(WaitForClick());
      EXPECT_EQ(clicked_, std::vector<ui::TObject*>{form.Button3});
      EXPECT_EQ(QApplication::focusWidget(), &WidgetOf(form.Button3));
    } else {
      EXPECT_TRUE(NothingPressed());
      // A letter that presses nothing must also leave the focus where the window started it.
      EXPECT_EQ(QApplication::focusWidget(), &WidgetOf(form.Button1));
    }
  }
}

// As in a Windows dialog: the search for the letter starts at the focused
// button and goes on in tab order.
TEST_F(KeyboardTest, AnAccessKeyAloneThatButtonsSharePressesTheNextInTabOrder) {
  TForm1& form = ShowRecording();
  form.Button2->SetCaption("&Alpha");
  form.Button5->SetCaption("&Apple");
  // The focus is on Button3 when A arrives, so the search passes Button4 and meets Button5 before
  // it could wrap round to Button2. A search from the top would press Button2 instead.
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  Press(Qt::Key_A);
  EXPECT_TRUE(WaitForClick());
  EXPECT_EQ(clicked_, std::vector<ui::TObject*>{form.Button5});
  EXPECT_EQ(QApplication::focusWidget(), &WidgetOf(form.Button5));
}

TEST_F(KeyboardTest, Button1ShowsItsFocusMarkFromTheFirstPaint) {
  TForm1& form = ShowRecording();
  QWidget& button1 = WidgetOf(form.Button1);
  // Taken before any key is sent, because a style may hold back the focus mark until the keyboard
  // has moved the focus. The later picture, with the focus brought back by Shift+Tab, is the
  // measure for this one.
  const QImage first_paint = button1.grab().toImage();
  Press(Qt::Key_Tab);
  const QImage without_focus = button1.grab().toImage();
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  const QImage focused_by_key = button1.grab().toImage();
  // Proves that the mark can be seen at all; without it, the equality below would also hold for a
  // button that never draws one.
  EXPECT_NE(first_paint, without_focus);
  EXPECT_EQ(first_paint, focused_by_key);
}

TEST_F(KeyboardTest, HeadingAccessKeyNeitherMovesTheFocusNorPresses) {
  TForm1& form = ShowRecording();
  form.Label1->SetCaption("&Heading");
  // Moves the focus off Button1 first, so that a heading key that sent it back to the start would
  // be noticed.
  Press(Qt::Key_Tab);
  Press(Qt::Key_H, Qt::AltModifier);
  EXPECT_TRUE(NothingPressed());
  EXPECT_EQ(QApplication::focusWidget(), &WidgetOf(form.Button2));
}

}  // namespace
