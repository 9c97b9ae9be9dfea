// The password dialog of the Windows build, worked from a second thread as
// a user works it from the keyboard, and read as a screen reader reads it
// through Active Accessibility. Under an ANSI code page of 932.

#include <gtest/gtest.h>
#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <string>
#include <vector>

#include "support/native_text.h"
#include "ui/win32/controls.h"

namespace {

// "ＭＳ Ｐゴシック" in code page 932.
const char kLauncherFace[] = "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";

std::string Utf8(const wchar_t* text) {
  if (!text) return "";
  char utf8[1024];
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  return utf8;
}

std::string ClassOf(HWND hwnd) {
  char name[64];
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found) {
  if (ClassOf(hwnd) != "#32770" || !IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

// The name a screen reader reads for a window's client area.
std::string AccessibleName(HWND hwnd) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, IID_IAccessible,
                                        reinterpret_cast<void**>(&object))) ||
      !object) {
    return "(none)";
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string read;
  if (object->get_accName(self, &name) == S_OK) read = Utf8(name);
  SysFreeString(name);
  object->Release();
  return read;
}

class PasswordDialogTest : public testing::Test {
 protected:
  PasswordDialogTest()
      : owner_({"Tesvani", 296, 419, ui::kButtonFaceColor, {kLauncherFace, 12, false, false}}) {}

  static void SetUpTestSuite() { ui::Application->SetTitle("Tesvani"); }

  // Asks; once the dialog is up, work runs on it from a thread of its own and
  // ends it, or the dialog is cancelled.
  bool Ask(const ui::PasswordRequest& request, std::function<void(HWND)> work) {
    work_ = std::move(work);
    dialog_thread_ = GetCurrentThreadId();
    const HANDLE worker = CreateThread(nullptr, 0, Work, this, 0, nullptr);
    const bool accepted = ui::AskForPassword(&owner_, request, answer_);
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
    EXPECT_TRUE(found_) << "no dialog came up";
    return accepted;
  }

  static DWORD WINAPI Work(void* test_pointer) {
    auto& test = *static_cast<PasswordDialogTest*>(test_pointer);
    CoInitialize(nullptr);
    HWND dialog = nullptr;
    for (int i = 0; i < 500 && !dialog; ++i, Sleep(20)) {
      EnumThreadWindows(test.dialog_thread_, FindDialog, reinterpret_cast<LPARAM>(&dialog));
    }
    test.found_ = dialog != nullptr;
    if (dialog) {
      test.dialog_ = dialog;
      // Keys go where the focus is: wait until the dialog has set it.
      for (int i = 0; i < 250 && !IsChild(dialog, test.Focus()); ++i) Sleep(20);
      test.work_(dialog);
      // Without a window manager Wine takes up to two seconds to take a
      // closed window off the screen.
      for (int i = 0; i < 250 && IsWindow(dialog); ++i) Sleep(20);
      if (IsWindow(dialog)) {
        ADD_FAILURE() << "the dialog stayed open";
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      }
    }
    CoUninitialize();
    return 0;
  }

  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(dialog_thread_, &info);
    return info.hwndFocus;
  }
  // A key pressed where the focus is, as the dialog's message loop gets it.
  // Each returns once the dialog has taken the keys in, however slow the
  // machine: Tab once the focus has moved, typing once the field holds it.
  void Press(UINT key) const {
    const HWND focus = Focus();
    PostMessageA(focus, WM_KEYDOWN, key, 1);
    PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
    if (key != VK_TAB) return Sleep(50);
    for (int i = 0; i < 100 && Focus() == focus; ++i) Sleep(20);
  }
  void Type(const std::string& text) const {
    const HWND focus = Focus();
    const int before = GetWindowTextLengthA(focus);
    for (char character : text) PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(character), 1);
    const int expected = before + static_cast<int>(text.size());
    for (int i = 0; i < 100 && GetWindowTextLengthA(focus) < expected; ++i) Sleep(20);
  }
  // The dialog's children as a screen reader reaches them: in tab order.
  std::vector<HWND> Children() const {
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      children.push_back(child);
    }
    return children;
  }
  HWND ChildWithText(const std::string& utf8) const {
    for (HWND child : Children()) {
      if (ui::win32::WindowText(child) == Native(utf8)) return child;
    }
    return nullptr;
  }
  // The edit fields, from the top.
  std::vector<HWND> Fields() const {
    std::vector<HWND> fields;
    for (HWND child : Children()) {
      if (ClassOf(child) == "Edit") fields.push_back(child);
    }
    return fields;
  }
  std::string Describe(HWND hwnd) const {
    if (!hwnd) return "none";
    const std::vector<HWND> fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i] == hwnd) return "field" + std::to_string(i + 1);
    }
    return ClassOf(hwnd) + " " + ui::win32::WindowText(hwnd);
  }

  ui::TForm owner_;
  ui::PasswordAnswer answer_{"before", "before", "before", true};
  std::function<void(HWND)> work_;
  DWORD dialog_thread_ = 0;
  HWND dialog_ = nullptr;
  bool found_ = false;
};

TEST_F(PasswordDialogTest, TypedAnswerIsTakenWithEnterAndMasked) {
  bool masked = false;
  const bool accepted = Ask(
      {Native("\\\\server\\経理 に接続するには、パスワードが必要です。"), "", "OFFICE", false}, [&](HWND) {
        Type("tanaka");
        Press(VK_TAB);
        Press(VK_TAB);
        masked = (GetWindowLongA(Focus(), GWL_STYLE) & ES_PASSWORD) != 0;
        Type("p@ss word");
        Press(VK_RETURN);
      });
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(masked);
  EXPECT_EQ(answer_.user, "tanaka");
  EXPECT_EQ(answer_.domain, "OFFICE");
  EXPECT_EQ(answer_.password, "p@ss word");
  EXPECT_FALSE(answer_.remember);
}

TEST_F(PasswordDialogTest, EscapeAndCancelAnswerNothing) {
  const struct {
    const char* name;
    std::function<void()> end;
  } cases[] = {
      {"Escape", [this] { Press(VK_ESCAPE); }},
      {"キャンセル", [this] { SendMessageA(ChildWithText("キャンセル"), BM_CLICK, 0, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool accepted = Ask({"", "tanaka", "", true}, [&](HWND) {
      Type("secret");
      c.end();
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(answer_.user, "before");
    EXPECT_EQ(answer_.password, "before");
  }
}

// The focus starts at the first field left to fill; Tab walks down.
TEST_F(PasswordDialogTest, FocusStartsAtTheFirstFieldToFillAndTabWalksDown) {
  const struct {
    const char* user;
    bool can_remember;
    std::vector<std::string> order;
  } cases[] = {
      {"",
       true,
       {"field1", "field2", "field3", Native("Button パスワードを記憶する(&R)"), "Button OK",
        Native("Button キャンセル"), "field1"}},
      {"tanaka", false, {"field3", "Button OK", Native("Button キャンセル"), "field1", "field2", "field3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    std::vector<std::string> order;
    Ask({"", c.user, "", c.can_remember}, [&](HWND) {
      for (std::size_t i = 0; i < c.order.size(); ++i) {
        order.push_back(Describe(Focus()));
        Press(VK_TAB);
      }
      Press(VK_ESCAPE);
    });
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(PasswordDialogTest, RememberIsOfferedOnlyWhenTheKeyringCanKeepIt) {
  EXPECT_TRUE(Ask({"", "tanaka", "", true}, [&](HWND) {
    Type("secret");
    SendMessageA(ChildWithText("パスワードを記憶する(&R)"), BM_CLICK, 0, 0);
    Press(VK_RETURN);
  }));
  EXPECT_TRUE(answer_.remember);

  bool shown = true;
  EXPECT_TRUE(Ask({"", "tanaka", "", false}, [&](HWND) {
    shown = ChildWithText("パスワードを記憶する(&R)") != nullptr;
    Press(VK_RETURN);
  }));
  EXPECT_FALSE(shown);
  EXPECT_FALSE(answer_.remember);
}

TEST_F(PasswordDialogTest, ScreenReadersNameTheDialogAndEveryField) {
  std::vector<std::string> names;
  Ask({Native("パスワードが違います。もう一度入力してください。"), "tanaka", "OFFICE", true},
      [&](HWND dialog) {
        names.push_back(AccessibleName(dialog));
        for (HWND field : Fields()) names.push_back(AccessibleName(field));
        names.push_back(AccessibleName(ChildWithText("パスワードを記憶する(&R)")));
        Press(VK_ESCAPE);
      });
  EXPECT_EQ(names, (std::vector<std::string>{"Tesvani", "ユーザー名(U):", "ドメイン(D):", "パスワード(P):",
                                             "パスワードを記憶する(R)"}));
}

// The launcher window's face at its 12 pixels; a long message wraps and the
// fields move down under it, still inside the dialog.
TEST_F(PasswordDialogTest, DialogTakesTheLauncherFontAndFitsItsMessage) {
  LOGFONTA font{};
  RECT client{}, message{}, last_button{};
  HWND owner = nullptr;
  Ask({Native(std::string(12, 'x') +
              " \\\\fileserver\\経理 に接続するには、ユーザー名とパスワードが必要です。" +
              "ユーザー名とパスワードを入力してください。"),
       "", "", false},
      [&](HWND dialog) {
        owner = GetWindow(dialog, GW_OWNER);
        GetClientRect(dialog, &client);
        const std::vector<HWND> children = Children();
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(Fields().front(), WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        GetWindowRect(children.front(), &message);
        GetWindowRect(children.back(), &last_button);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&message), 2);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&last_button), 2);
        Press(VK_ESCAPE);
      });
  EXPECT_EQ(owner, owner_.impl().hwnd);
  EXPECT_STREQ(font.lfFaceName, kLauncherFace);
  EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_GT(message.bottom - message.top, 3 * 12) << "the message wraps to more than three lines";
  EXPECT_LE(last_button.bottom, client.bottom);
  EXPECT_GT(last_button.top, message.bottom);
}

}  // namespace
