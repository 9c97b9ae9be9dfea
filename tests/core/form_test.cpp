/*
 * Drives the launcher's form from start-up to a finished press, with fakes standing in for the
 * user interface and the shell. A test writes a settings file, creates the form, clicks its
 * controls, and then checks the recorded shell requests and boxes together with the form's busy
 * and closed flags. The application object, Form1 and those records are global, so the fixture
 * empties the records before a test and destroys the forms after it. Anything that holds or
 * answers an open or a settings read has to be set up before the click that triggers it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/main.h"
#include "support/entries.h"
#include "support/fake_ui.h"
#include "support/native_text.h"
#include "support/temp_folder.h"
#include "support/test_desktop.h"

namespace {

using test::ButtonOf;

namespace fs = std::filesystem;

// A launcher whose program file lies in a fresh folder, so its settings file
// is <folder>/tesvani.ini.
class LauncherTest : public testing::Test {
 protected:
  // The program path comes first, because the launcher derives its settings path from it:
  // "tesvani" has no extension, so ".ini" is appended. The records outlive a test and would
  // otherwise add to the counts of the next one.
  void SetUp() override {
    test_desktop::SetProgramPath((folder_.path() / "tesvani").string());
    test_desktop::ClearShellRequests();
    fake_ui::ClearMessages();
  }

  // Runs before the fixture's members are destroyed, so the forms are gone before the folder is.
  void TearDown() override {
    ui::Application->Run();  // destroys the forms
  }

  std::string SettingsFile() const { return (folder_.path() / "tesvani.ini").string(); }

  // Replaces the whole file on each call. Binary mode keeps line ends and code page 932 bytes as
  // given, and the temporary stream closes at the end of the statement, so the next statement
  // already finds the text on disk.
  void WriteSettings(const std::string& bytes) const {
    std::ofstream(SettingsFile(), std::ios::binary) << bytes;
  }

  // Captions are read here, so settings that affect them must be written first. The reference is
  // good only until Application->Run() destroys the form.
  TForm1& Start() {
    ui::Application->CreateForm(Form1);
    return *Form1;
  }

  // Both flags are read from the form itself, so ask before Application->Run().
  bool Closed(TForm1& form) { return form.impl().closed; }
  bool Busy(TForm1& form) { return form.impl().busy; }

  // GoogleTest builds a new fixture for each test, so no settings file carries over to the next.
  test::TempFolder folder_{"core"};
};

TEST_F(LauncherTest, WithoutSettingsFileKeepsTheDesignCaptions) {
  TForm1& form = Start();
  EXPECT_EQ(form.impl().style.caption, "Tesvani");
  // The trailing space belongs to the design caption.
  EXPECT_EQ(form.Label1->Caption(), Native("Ormelin データベース "));
  for (int entry = 1; entry <= 10; ++entry) {
    EXPECT_EQ(ButtonOf(form, entry)->Caption(), "Button" + std::to_string(entry));
  }
}

TEST_F(LauncherTest, TakesHeadingAndCaptionsFromTheSettingsFile) {
  // Code page 932: "在庫管理" as the heading, "売上" as caption 1.
  WriteSettings(
      "[Form]\r\nTitle=\x8d\xdd\x8c\xc9\x8a\xc7\x97\x9d\r\n"
      "[DBName]\r\n1=\x94\x84\x8f\xe3\r\n2=Orders\r\n3=\r\n10=Last\r\n");
  TForm1& form = Start();
  // The Title value goes to the heading label; the window keeps its own caption.
  EXPECT_EQ(form.impl().style.caption, "Tesvani");
  EXPECT_EQ(form.Label1->Caption(), Native("在庫管理"));
  EXPECT_EQ(form.Button1->Caption(), Native("売上"));
  EXPECT_EQ(form.Button2->Caption(), "Orders");
  EXPECT_EQ(form.Button3->Caption(), "Button3");  // an empty value leaves the design caption
  EXPECT_EQ(form.Button4->Caption(), "Button4");
  // Keys match as a whole: "1" and "10" each get their own value.
  EXPECT_EQ(form.Button10->Caption(), "Last");
}

TEST_F(LauncherTest, CaptionsAreCutAt49Bytes) {
  const std::string fits(49, 'a');
  // The heading is exactly 49 bytes and stays whole; the caption is 50 bytes and loses its final
  // "b".
  WriteSettings("[Form]\nTitle=" + fits + "\n[DBName]\n1=" + fits + "b\n");
  TForm1& form = Start();
  EXPECT_EQ(form.Label1->Caption(), fits);
  EXPECT_EQ(form.Button1->Caption(), fits);
}

TEST_F(LauncherTest, EachButtonOpensTheFileOfItsEntryAndCloses) {
  std::string settings = "[DBFile]\n";
  for (int entry = 1; entry <= 10; ++entry) {
    settings += std::to_string(entry) + "=C:\\Data\\book" + std::to_string(entry) + ".xls\n";
  }
  // One file serves all ten passes; only the form is made anew, since a press that opens something
  // closes it.
  WriteSettings(settings);
  for (int entry = 1; entry <= 10; ++entry) {
    test_desktop::ClearShellRequests();
    TForm1& form = Start();
    fake_ui::Click(*ButtonOf(form, entry));
    // An assertion that stops the test, as the lines below index the first request.
    ASSERT_EQ(test_desktop::ShellRequests().size(), 1u) << "entry " << entry;
    EXPECT_EQ(test_desktop::ShellRequests()[0].file, "C:\\Data\\book" + std::to_string(entry) + ".xls");
    EXPECT_EQ(test_desktop::ShellRequests()[0].owner, ui::Application->MainForm()->Handle());
    EXPECT_TRUE(Closed(form));
    // Destroys the closed form before the next pass creates another.
    ui::Application->Run();
  }
  EXPECT_TRUE(fake_ui::Messages().empty());
}

TEST_F(LauncherTest, NonMarksAVacantEntry) {
  WriteSettings("[DBFile]\n1=Non\n");
  TForm1& form = Start();
  // Two presses give two boxes, which shows that the first one left the form ready for use.
  fake_ui::Click(*form.Button1);
  fake_ui::Click(*form.Button1);
  EXPECT_TRUE(test_desktop::ShellRequests().empty());
  EXPECT_EQ(fake_ui::Messages(), std::vector<std::string>(2, Native("ﾌｧｲﾙが指定されていません")));
  EXPECT_FALSE(Closed(form));
}

// Only the exact spelling "Non" marks a vacant entry, so "non", "NON" and "None" go to the shell
// as file names. The "2=elsewhere" row leaves entry 1 without a line, which reads the same as an
// empty value.
TEST_F(LauncherTest, EveryOtherValueIsHandedToTheShellUnchanged) {
  // "C:\" is 3 bytes and the filler 246, which is exactly the limit; with "yz" the value has 251
  // bytes and loses those two.
  const std::string long_file = "C:\\" + std::string(246, 'x');  // 249 bytes
  const struct {
    std::string line;
    std::string file;
  } cases[] = {
      {"1=non", "non"},
      {"1=NON", "NON"},
      {"1=None", "None"},
      {"1=data\\sales.mdb", "data\\sales.mdb"},  // relative: no folder is added
      {"1=", ""},
      {"2=elsewhere", ""},
      {"1=http://intranet/menu", "http://intranet/menu"},
      {"1=" + long_file + "yz", long_file},  // cut at 249 bytes
  };
  for (const auto& c : cases) {
    WriteSettings("[DBFile]\n" + c.line + "\n");
    test_desktop::ClearShellRequests();
    TForm1& form = Start();
    fake_ui::Click(*form.Button1);
    ASSERT_EQ(test_desktop::ShellRequests().size(), 1u) << c.line;
    EXPECT_EQ(test_desktop::ShellRequests()[0].file, c.file) << c.line;
    EXPECT_TRUE(Closed(form)) << c.line;
    ui::Application->Run();
  }
  EXPECT_TRUE(fake_ui::Messages().empty());
}

// A missing file acts like a missing line: the empty name still goes to the shell, no box appears
// and the form closes.
TEST_F(LauncherTest, WithoutSettingsFileAPressHandsOnAnEmptyName) {
  TForm1& form = Start();
  fake_ui::Click(*form.Button4);
  ASSERT_EQ(test_desktop::ShellRequests().size(), 1u);
  EXPECT_EQ(test_desktop::ShellRequests()[0].file, "");
  EXPECT_TRUE(Closed(form));
  EXPECT_TRUE(fake_ui::Messages().empty());
}

TEST_F(LauncherTest, AFileEditedWhileRunningIsUsedAtTheNextPress) {
  // The first value has to be "Non", because a press that opened a file would close the form
  // before the second press.
  WriteSettings("[DBName]\n1=Old\n[DBFile]\n1=Non\n");
  TForm1& form = Start();
  fake_ui::Click(*form.Button1);
  EXPECT_EQ(fake_ui::Messages().size(), 1u);

  WriteSettings("[DBName]\n1=New\n[DBFile]\n1=C:\\Data\\new.mdb\n");
  fake_ui::Click(*form.Button1);
  ASSERT_EQ(test_desktop::ShellRequests().size(), 1u);
  EXPECT_EQ(test_desktop::ShellRequests()[0].file, "C:\\Data\\new.mdb");
  EXPECT_EQ(form.Button1->Caption(), "Old");  // captions are read once, at start-up
}

TEST_F(LauncherTest, DoubleClickOnTheHeadingOpensTheSettingsFileAndStays) {
  WriteSettings("[Form]\nTitle=Menu\n");
  TForm1& form = Start();
  fake_ui::DoubleClick(*form.Label1);
  fake_ui::DoubleClick(*form.Label1);
  // The second request shows that the form is not left busy after the first open.
  ASSERT_EQ(test_desktop::ShellRequests().size(), 2u);
  EXPECT_EQ(test_desktop::ShellRequests()[0].file, SettingsFile());
  EXPECT_EQ(test_desktop::ShellRequests()[1].file, SettingsFile());
  EXPECT_FALSE(Closed(form));
}

TEST_F(LauncherTest, APressKeepsTheFormBusyUntilTheOpenEndsThenCloses) {
  WriteSettings("[DBFile]\n1=\\\\server\\share\\sales.csv\n2=stock.csv\n");
  // Keeps the open pending after the click, so the busy state can be observed.
  test_desktop::HoldOpens();
  TForm1& form = Start();
  fake_ui::Click(*form.Button1);
  EXPECT_TRUE(Busy(form));
  EXPECT_FALSE(Closed(form));
  fake_ui::Click(*form.Button2);  // ignored while the first press waits
  fake_ui::DoubleClick(*form.Label1);
  // Still one request: neither the second button nor the heading got through.
  EXPECT_EQ(test_desktop::ShellRequests().size(), 1u);

  test_desktop::FinishHeldOpen("");
  EXPECT_FALSE(Busy(form));
  EXPECT_TRUE(Closed(form));
  EXPECT_TRUE(fake_ui::Errors().empty());
}

TEST_F(LauncherTest, APressReadsTheSettingsFileAsideWithTheFormBusy) {
  WriteSettings("[DBFile]\n1=sales.csv\n2=Non\n");
  // Holds back the settings read itself, an earlier stage of the press than the shell open.
  fake_ui::HoldAsideWork();
  TForm1& form = Start();
  fake_ui::Click(*form.Button1);
  EXPECT_TRUE(Busy(form));
  EXPECT_EQ(fake_ui::HeldWorkLimit(), 12000);
  EXPECT_TRUE(test_desktop::ShellRequests().empty()) << "nothing opens before the file is read";
  fake_ui::Click(*form.Button2);  // ignored while the first press waits
  WriteSettings("[DBFile]\n1=stock.csv\n");  // what the file says once read counts
  fake_ui::ReturnHeldWork();
  EXPECT_FALSE(Busy(form));
  ASSERT_EQ(test_desktop::ShellRequests().size(), 1u);
  EXPECT_EQ(test_desktop::ShellRequests()[0].file, "stock.csv");
  EXPECT_TRUE(Closed(form));

  fake_ui::ClearMessages();
  fake_ui::HoldAsideWork();
  TForm1& vacant = Start();
  // Written after start-up and before the press. A vacant entry takes the same path through the
  // held read, but ends with a message and an open form.
  WriteSettings("[DBFile]\n2=Non\n");
  fake_ui::Click(*vacant.Button2);
  fake_ui::ReturnHeldWork();
  EXPECT_EQ(fake_ui::Messages(), std::vector<std::string>{Native("ﾌｧｲﾙが指定されていません")});
  EXPECT_FALSE(Busy(vacant));
  EXPECT_FALSE(Closed(vacant));
}

// A settings file on a share whose server keeps silent: the box says so, not
// that the button has no file, and the press ends as a failed open does.
TEST_F(LauncherTest, ASettingsFileThatDoesNotAnswerInTimeGetsTheSilentServerBox) {
  WriteSettings("[DBFile]\n1=sales.csv\n");
  fake_ui::HoldAsideWork();
  TForm1& form = Start();
  fake_ui::Click(*form.Button1);
  // The read ends without a value, so there is no file name to hand to the shell.
  fake_ui::TimeOutHeldWork();
  ASSERT_EQ(fake_ui::Errors().size(), 1u);
  const std::string box = fake_ui::Errors()[0];
  // rfind with position 0 tests for a prefix: the box must begin with the label, the path and the
  // silent-server text, while more may follow.
  EXPECT_EQ(box.rfind(Native("設定ファイル: ") + SettingsFile() + "\n" + Native("サーバーが応答しません。"), 0), 0u)
      << box;
  EXPECT_EQ(box.find(Native("[DBFile]")), std::string::npos) << box;
  EXPECT_TRUE(test_desktop::ShellRequests().empty());
  EXPECT_FALSE(Busy(form));
  EXPECT_TRUE(Closed(form));
}

// The box shows the caption as the user sees it: in "&Sales && more" the single "&" is dropped and
// the doubled one becomes one. With an empty value the colon and the value are left out, and the
// button goes by its design caption.
TEST_F(LauncherTest, AFailureBoxNamesTheButtonAndTheValue) {
  const struct {
    std::string settings;
    std::string box;
  } cases[] = {
      {"[DBName]\n1=&Sales && more\n[DBFile]\n1=sales.csv\n",
       "ボタン「Sales & more」: sales.csv\nWhy.\nDetail"},
      {"[DBName]\n1=\x94\x84\x8f\xe3\n[DBFile]\n1=\\\\s\\\x8b\xa4\x97\x4c\\a.csv\n",
       "ボタン「売上」: \\\\s\\共有\\a.csv\nWhy.\nDetail"},
      {"[DBFile]\n1=\n", "ボタン「Button1」\nWhy.\nDetail"},
  };
  for (const auto& c : cases) {
    WriteSettings(c.settings);
    // Each pass expects exactly one error box, so that of the pass before must go.
    fake_ui::ClearMessages();
    test_desktop::AnswerOpensWith(Native("Why.\nDetail"));
    TForm1& form = Start();
    fake_ui::Click(*form.Button1);
    EXPECT_EQ(fake_ui::Errors(), std::vector<std::string>{Native(c.box)}) << c.settings;
    EXPECT_FALSE(Busy(form));
    EXPECT_TRUE(Closed(form)) << "the launcher closes after a failed open too";
    ui::Application->Run();
  }
  // Error boxes and plain messages are recorded apart, so the failure above does not show up here.
  EXPECT_TRUE(fake_ui::Messages().empty());
}

// Unlike a failed button press, a failed open from the heading leaves the launcher open.
TEST_F(LauncherTest, AFailedOpenOfTheSettingsFileNamesItAndStays) {
  test_desktop::AnswerOpensWith(Native("Why."));
  TForm1& form = Start();
  fake_ui::DoubleClick(*form.Label1);
  EXPECT_EQ(fake_ui::Errors(),
            std::vector<std::string>{Native("設定ファイル: ") + SettingsFile() + "\n" + Native("Why.")});
  EXPECT_FALSE(Busy(form));
  EXPECT_FALSE(Closed(form));
}

TEST_F(LauncherTest, PasswordRequestsReachTheDialogAndItsAnswerComesBack) {
  WriteSettings("[DBFile]\n1=\\\\server\\share\\sales.csv\n");
  test_desktop::HoldOpens();
  // The answers are used in order: the first request is filled in, the second is cancelled.
  fake_ui::AnswerPasswordRequests(
      {platform::PasswordAnswer{"tanaka", "OFFICE", "secret", true}, std::nullopt});
  TForm1& form = Start();
  fake_ui::Click(*form.Button1);

  // Starts with values that differ from the queued answer, so the checks below prove that each
  // field was overwritten.
  platform::PasswordAnswer given{"guest", "WORKGROUP", "", false};
  ASSERT_TRUE(test_desktop::AskPasswordForHeldOpen({"Sign in", "guest", "WORKGROUP", true}, given));
  EXPECT_EQ(given.user, "tanaka");
  EXPECT_EQ(given.domain, "OFFICE");
  EXPECT_EQ(given.password, "secret");
  EXPECT_TRUE(given.remember);
  EXPECT_FALSE(test_desktop::AskPasswordForHeldOpen({"Wrong", "tanaka", "OFFICE", false}, given));

  // The cancelled request is recorded too.
  ASSERT_EQ(fake_ui::PasswordRequests().size(), 2u);
  const platform::PasswordRequest& first = fake_ui::PasswordRequests()[0];
  EXPECT_EQ(first.message, "Sign in");
  EXPECT_EQ(first.user, "guest");
  EXPECT_EQ(first.domain, "WORKGROUP");
  EXPECT_TRUE(first.can_remember);
  EXPECT_EQ(fake_ui::PasswordRequests()[1].message, "Wrong");
  EXPECT_FALSE(fake_ui::PasswordRequests()[1].can_remember);
  // Answering or cancelling the dialog does not end the open by itself; the form stays busy while
  // the open is held.
  EXPECT_TRUE(Busy(form));
}

TEST_F(LauncherTest, ACancelledPasswordRequestLeavesTheMenuAsItWas) {
  WriteSettings("[DBFile]\n1=\\\\server\\share\\sales.csv\n");
  test_desktop::HoldOpens();
  TForm1& form = Start();
  fake_ui::Click(*form.Button1);
  // Cancelling is an outcome of its own: no error box as after a failure, and no closing as after
  // a finished open.
  test_desktop::CancelHeldOpen();
  EXPECT_FALSE(Busy(form));
  EXPECT_FALSE(Closed(form));
  EXPECT_TRUE(fake_ui::Errors().empty());

  fake_ui::Click(*form.Button1);  // the user can choose again
  // The count includes the cancelled first press, as the records were not cleared in between.
  EXPECT_EQ(test_desktop::ShellRequests().size(), 2u);
}

}  // namespace
