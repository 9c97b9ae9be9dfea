// The password dialog a network share's request brings up, worked from the
// keyboard and read as a screen reader reads it.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "qt_fixture.h"
#include "support/temp_folder.h"

namespace {

const char kMessage[] = "\\\\server\\経理 に接続するには、パスワードが必要です。";

// Each test hands Ask a request and a function that works the dialog. The dialog blocks the caller
// while it is up, so that function runs inside the dialog's own event loop, and Ask returns only
// once the dialog has ended.
class PasswordDialogTest : public LauncherWindowTest {
 protected:
  // Keeps the outcome apart from the answer, so a test can check that a cancelled dialog left the
  // answer as it was.
  struct Asked {
    bool accepted;
    platform::PasswordAnswer answer;
  };

  // Asks with the launcher window as owner; once the dialog is up and active,
  // work runs on it and ends it, or the dialog is rejected.
  Asked Ask(const platform::PasswordRequest& request, const std::function<void(QDialog&)>& work) {
    TForm1& form = Show();
    // Recognisable starting values: after a cancel they must still be there, and after an accepted
    // dialog they must be gone. The true for remember likewise shows whether an unticked dialog
    // really writes false.
    Asked asked{false, {"before", "before", "before", true}};
    bool worked = false;
    // Has to be queued before AskForPassword, which does not return until the dialog ends; the
    // timer then fires in the dialog's event loop.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // Leaves worked false, which is reported after the call.
      if (!dialog) return;
      worked = true;
      // Keys sent to the window reach the focused field only once the window is active.
      EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }));
      work(*dialog);
      // Without this, work that fails to end the dialog would leave the whole test run hanging.
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        dialog->reject();
      }
    });
    asked.accepted = ui::AskForPassword(&form, request, asked.answer);
    EXPECT_TRUE(worked) << "no modal dialog came up";
    return asked;
  }

  static void Press(QDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(dialog.windowHandle(), key, modifiers);
  }
  // Sends one event for each UTF-16 unit, carrying the text with an unknown key, so that kanji,
  // which have no key code, can be typed too. The text lands in whichever field has the focus.
  static void Type(QDialog& dialog, const char* text) {
    for (const QChar character : QString::fromUtf8(text)) {
      QTest::sendKeyEvent(QTest::KeyAction::Click, dialog.windowHandle(), Qt::Key_unknown, QString(character),
                          Qt::NoModifier);
    }
  }
  // The name must be the object name of a line edit in the dialog, since the result is
  // dereferenced.
  static QLineEdit& Field(QDialog& dialog, const char* name) {
    auto* field = dialog.findChild<QLineEdit*>(name);
    EXPECT_NE(field, nullptr) << name;
    return *field;
  }
};

TEST_F(PasswordDialogTest, TypedAnswerIsTakenWithEnterFromAnyField) {
  const struct { const char* field; } cases[] = {{"user"}, {"domain"}, {"password"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // The user name is empty, so the focus starts there. Two Tabs pass over the domain, already
    // filled with OFFICE, and reach the password.
    const Asked asked = Ask({kMessage, "", "OFFICE", false}, [&](QDialog& dialog) {
      Type(dialog, "tanaka");
      Press(dialog, Qt::Key_Tab);
      Press(dialog, Qt::Key_Tab);
      Type(dialog, "p@ss 秘密");
      // Typing is over by now, so only the place Enter is pressed from differs between the rows.
      Field(dialog, c.field).setFocus();
      Press(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(asked.accepted);
    EXPECT_EQ(asked.answer.user, "tanaka");
    EXPECT_EQ(asked.answer.domain, "OFFICE");
    EXPECT_EQ(asked.answer.password, "p@ss 秘密");
    EXPECT_FALSE(asked.answer.remember);
  }
}

TEST_F(PasswordDialogTest, EscapeCancelAndTheCloseBoxAnswerNothing) {
  const struct {
    const char* name;
    std::function<void(QDialog&)> end;
  } cases[] = {
      {"Escape", [](QDialog& dialog) { Press(dialog, Qt::Key_Escape); }},
      {"キャンセル",
       [](QDialog& dialog) {
         // The button is found by the text the user sees.
         for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
           if (button->text() == QString::fromUtf8("キャンセル")) button->click();
         }
       }},
      {"close box", [](QDialog& dialog) { dialog.close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With the user name given, the focus starts in the password field, so there is a typed
    // password for the cancel to discard.
    const Asked asked = Ask({kMessage, "tanaka", "", true}, [&](QDialog& dialog) {
      Type(dialog, "secret");
      c.end(dialog);
    });
    EXPECT_FALSE(asked.accepted);
    // Still the value Ask put in, so nothing from the dialog was copied out.
    EXPECT_EQ(asked.answer.user, "before");
    EXPECT_EQ(asked.answer.password, "before");
  }
}

// The password of the memory test, each character one past its own, so
// that the test's program holds it nowhere as it is.
constexpr char kShiftedPassword[] = "Lblvtij.8r{$Vnj";

// Takes one from each character, so "bcd" becomes "abc". The result is the clear text in one
// piece, so call it only after the memory to be searched has been read.
std::string Unshifted(const std::string& shifted) {
  std::string text = shifted;
  for (char& character : text) --character;
  return text;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Tested in two nested steps because a compiler without __has_feature could not parse the call,
// even behind a defined() on the same line.
#define TESVANI_ADDRESS_SANITIZER 1
#endif
#endif

// This process's memory as gcore writes it; empty when it cannot be written
// here (no gdb, or no right to attach), or under AddressSanitizer, whose
// shadow of the whole address space is no memory to search.
std::string CoreOfThisProcess() {
#ifdef TESVANI_ADDRESS_SANITIZER
  return "";
#endif
  const test::TempFolder folder("core");
  const std::string prefix = (folder.path() / "core").string();
  // Taken before the fork, so that the child passes on the launcher process's number and not its
  // own.
  const std::string pid = std::to_string(getpid());
  const pid_t gcore = fork();
  if (gcore == 0) {
    // Keeps gcore's messages out of the test's output.
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execlp("gcore", "gcore", "-o", prefix.c_str(), pid.c_str(), static_cast<char*>(nullptr));
    // Reached only if gcore could not be started. Unlike exit, it runs none of the exit handlers
    // and flushes none of the buffers the child inherited from the test.
    _exit(127);
  }
  int status = 0;
  // The core is complete only once gcore has ended. Its status is not looked at, because a failed
  // run leaves no file and the read below then gives an empty string.
  waitpid(gcore, &status, 0);
  std::ifstream file(prefix + "." + pid, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Moves on by one character after each find, so overlapping matches count separately: "aa" is
// found twice in "aaa".
std::size_t Occurrences(const std::string& memory, const std::string& text) {
  std::size_t count = 0;
  for (auto at = memory.begin(); (at = std::search(at, memory.end(), text.begin(), text.end())) != memory.end();
       ++at) {
    ++count;
  }
  return count;
}

// Once the dialog has ended and the caller has wiped the answer, the
// password is nowhere in the launcher's memory, in UTF-8 or in UTF-16, and
// the launcher dumps no core.
TEST_F(PasswordDialogTest, NoCopyOfThePasswordOutlivesTheDialog) {
  const struct {
    const char* name;
    Qt::Key key;
    bool accepted;
  } cases[] = {{"Escape", Qt::Key_Escape, false}, {"OK", Qt::Key_Return, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Asked asked = Ask({kMessage, "tanaka", "", false}, [&](QDialog& dialog) {
      // Shifts back and sends one character at a time, so the test itself never puts the clear
      // password together in one string here.
      for (const char shifted : std::string(kShiftedPassword)) {
        QTest::sendKeyEvent(QTest::KeyAction::Click, dialog.windowHandle(), Qt::Key_unknown,
                            QString(QChar(shifted - 1)), Qt::NoModifier);
      }
      Press(dialog, c.key);
    });
    EXPECT_EQ(asked.accepted, c.accepted);
    // Compared in shifted form: the copy is changed in place, and neither the expected value nor a
    // failure message spells out the password.
    std::string shifted = asked.answer.password;
    for (char& character : shifted) ++character;
    EXPECT_EQ(shifted, c.accepted ? kShiftedPassword : "cfgpsf");  // "before", shifted
    // The wipe is the caller's part, and the test is the caller here. It has to come before the
    // core is taken, or the answer itself would be found.
    std::fill(asked.answer.password.begin(), asked.answer.password.end(), '\0');
    // Zero means that the kernel writes no core when the process crashes. It also keeps an
    // ordinary user's debugger from attaching, which is one way the core below can come back
    // empty.
    EXPECT_EQ(prctl(PR_GET_DUMPABLE), 0);

    const std::string core = CoreOfThisProcess();
    if (core.empty()) GTEST_SKIP() << "gcore cannot write this process's core here";
    // The clear text is built only now, after the core was read, so this copy is not in the memory
    // being searched.
    const std::string utf8 = Unshifted(kShiftedPassword);
    std::string utf16;
    // Little-endian UTF-16, as QString holds it: "ab" becomes the bytes 61 00 62 00.
    for (const char character : utf8) utf16 += {character, '\0'};
    EXPECT_EQ(Occurrences(core, utf8), 0u);
    EXPECT_EQ(Occurrences(core, utf16), 0u);
  }
}

TEST_F(PasswordDialogTest, PasswordIsMaskedOnScreenAndToScreenReaders) {
  Ask({kMessage, "tanaka", "", false}, [](QDialog& dialog) {
    Type(dialog, "secret");
    QLineEdit& password = Field(dialog, "password");
    // Shows that the typing arrived; on an empty field the checks for a missing "secret" would all
    // pass.
    EXPECT_EQ(password.text(), "secret");
    EXPECT_EQ(password.echoMode(), QLineEdit::Password);
    EXPECT_FALSE(password.displayText().contains("secret"));
    // A screen reader can get at the content both as the value and through the text interface, so
    // each has to be masked.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&password);
    EXPECT_FALSE(read->text(QAccessible::Value).contains("secret"));
    EXPECT_FALSE(read->textInterface()->text(0, 6).contains("secret"));
    Press(dialog, Qt::Key_Escape);
  });
}

// Tab walks the fields as they read from the top; the focus starts at the
// first one left to fill.
TEST_F(PasswordDialogTest, FocusStartsAtTheFirstFieldToFillAndTabWalksDown) {
  const struct {
    const char* user;
    bool can_remember;
    // The last entries repeat the start to show that Tab wraps round. In the second row the focus
    // starts at the password although the domain is empty, so an empty domain does not hold it
    // back, and "remember" is missing because it isn't offered.
    std::vector<QString> order;
  } cases[] = {
      {"", true, {"user", "domain", "password", "remember", "OK", "キャンセル", "user"}},
      {"tanaka", false, {"password", "OK", "キャンセル", "user", "domain", "password"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    Ask({kMessage, c.user, "", c.can_remember}, [&](QDialog& dialog) {
      std::vector<QString> order;
      // Notes the focus before each Tab, so the first entry is where the dialog put it. Buttons
      // are noted by their text, other widgets by their object name.
      for (std::size_t i = 0; i < c.order.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        auto* button = qobject_cast<QPushButton*>(focus);
        order.push_back(!focus ? QString() : button ? button->text() : focus->objectName());
        Press(dialog, Qt::Key_Tab);
      }
      EXPECT_EQ(order, c.order);
      Press(dialog, Qt::Key_Escape);
    });
  }
}

TEST_F(PasswordDialogTest, RememberIsOfferedOnlyWhenTheKeyringCanKeepIt) {
  const Asked offered = Ask({kMessage, "tanaka", "", true}, [](QDialog& dialog) {
    auto* remember = dialog.findChild<QCheckBox*>("remember");
    // Leaves only this function when it fails; Ask then finds the dialog still open and rejects
    // it.
    ASSERT_NE(remember, nullptr);
    EXPECT_TRUE(remember->isVisible());
    EXPECT_EQ(remember->text(), QString::fromUtf8("パスワードを記憶する(&R)"));
    EXPECT_FALSE(remember->isChecked());
    Type(dialog, "secret");
    Press(dialog, Qt::Key_R, Qt::AltModifier);  // its access key ticks it, after a short animation
    EXPECT_TRUE(remember->isDown());
    // Enter must wait for the tick, or the dialog would be accepted with the box still unticked.
    EXPECT_TRUE(QTest::qWaitFor([remember] { return remember->isChecked(); }, 1000));
    Press(dialog, Qt::Key_Return);
  });
  EXPECT_TRUE(offered.accepted);
  EXPECT_TRUE(offered.answer.remember);

  const Asked not_offered = Ask({kMessage, "tanaka", "", false}, [](QDialog& dialog) {
    // Either way of not offering it will do: no check box at all, or a hidden one.
    const auto* remember = dialog.findChild<QCheckBox*>();
    EXPECT_TRUE(remember == nullptr || !remember->isVisible());
    Press(dialog, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(remember == nullptr || !remember->isDown());  // no tick under way
    Press(dialog, Qt::Key_Return);
  });
  EXPECT_TRUE(not_offered.accepted);
  // Ask starts this value as true, so false shows that the dialog wrote it.
  EXPECT_FALSE(not_offered.answer.remember);
}

TEST_F(PasswordDialogTest, ScreenReadersReadTheMessageAndNameEveryField) {
  Ask({kMessage, "tanaka", "OFFICE", true}, [](QDialog& dialog) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&dialog);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name), "Tesvani");
    // The message is the dialog's description, so a reader can give it without the user moving to
    // the label.
    EXPECT_EQ(window->text(QAccessible::Description), QString::fromUtf8(kMessage));
    const struct {
      const char* object;
      QAccessible::Role role;
      const char* name;
    } controls[] = {
        {"user", QAccessible::EditableText, "ユーザー名"},
        {"domain", QAccessible::EditableText, "ドメイン"},
        {"password", QAccessible::EditableText, "パスワード"},
        {"remember", QAccessible::CheckBox, "パスワードを記憶する(R)"},
    };
    for (const auto& control : controls) {
      SCOPED_TRACE(control.object);
      auto* widget = dialog.findChild<QWidget*>(control.object);
      ASSERT_NE(widget, nullptr);
      QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
      EXPECT_EQ(read->role(), control.role);
      // The name is read without the access key's mark: the caption's "(&R)" becomes "(R)".
      EXPECT_EQ(read->text(QAccessible::Name), QString::fromUtf8(control.name));
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Field(dialog, "user"))->text(QAccessible::Value),
              "tanaka");
    Press(dialog, Qt::Key_Escape);
  });
}

// The launcher window's font, at its 12 pixels; plain text in the message,
// which wraps rather than widening the dialog.
TEST_F(PasswordDialogTest, DialogBelongsToTheWindowAndTakesItsFont) {
  // The tags and the lone "&" would show up as changed text if the message were read as markup or
  // as a caption with an access key, and the 60 unbroken letters make it long.
  Ask({"<b>\\\\server\\share</b> & " + std::string(60, 'x'), "", "", false}, [this](QDialog& dialog) {
    EXPECT_EQ(dialog.parentWidget(), &WindowOf(*form_));
    EXPECT_EQ(dialog.windowTitle(), "Tesvani");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    for (QWidget* widget : {static_cast<QWidget*>(&Field(dialog, "user")),
                            static_cast<QWidget*>(dialog.findChild<QLabel*>("message"))}) {
      // QFontInfo tells which font is really used, where the widget's QFont only tells which was
      // asked for.
      EXPECT_EQ(QFontInfo(widget->font()).pixelSize(), 12);
      EXPECT_EQ(QFontInfo(widget->font()).family(), QFontInfo(WindowOf(*form_).font()).family());
    }
    const auto* message = dialog.findChild<QLabel*>("message");
    EXPECT_EQ(message->text(), QString::fromUtf8("<b>\\\\server\\share</b> & ") + QString(60, 'x'));
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());  // not resizable
    Press(dialog, Qt::Key_Escape);
  });
}

}  // namespace
