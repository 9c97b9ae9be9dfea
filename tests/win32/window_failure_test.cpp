// When the system refuses the launcher its window class or one of its windows,
// the launcher says so in an error box and ends with status 1 instead of
// going on with a null handle. A CBT hook makes the system refuse, and reads
// and closes the box, printing its title and text (in hex) to stderr.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/win32_windows.h"
#include "ui/ui.h"

namespace {

using test::ClassOf;

// The form's windows of this class are not made: the form itself, or its
// children (a message box's own are).
const char* refused_class = nullptr;

std::string Hex(const std::string& bytes) {
  std::string hex;
  char digits[3];
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    hex += digits;
  }
  return hex;
}

LRESULT CALLBACK RefuseAndReadBoxes(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND && refused_class) {
    const CREATESTRUCTA& create = *reinterpret_cast<CBT_CREATEWNDA*>(lparam)->lpcs;
    const bool in_form = !create.hwndParent || ClassOf(create.hwndParent) == "TesvaniForm";
    if (in_form && !IS_INTRESOURCE(create.lpszClass) && lstrcmpiA(create.lpszClass, refused_class) == 0) {
      return 1;
    }
  }
  if (code == HCBT_ACTIVATE) {
    const HWND box = reinterpret_cast<HWND>(wparam);
    if (ClassOf(box) == "#32770") {
      char title[64] = "", text[512] = "";
      GetWindowTextA(box, title, sizeof title);
      GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // a message box's text
      std::fprintf(stderr, "box title=%s text=%s\n", title, Hex(text).c_str());
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// A form with a heading and a button, as the launcher makes its own.
[[noreturn]] void MakeFormRefusing(const char* window_class) {
  refused_class = window_class;
  SetWindowsHookExA(WH_CBT, RefuseAndReadBoxes, nullptr, GetCurrentThreadId());
  ui::Application->Initialize();
  ui::Application->SetTitle("Tesvani");
  const ui::Font font{"MS UI Gothic", 12, false, false};
  ui::TForm form({"Tesvani", 296, 419, ui::kButtonFaceColor, font});
  form.AddLabel({{56, 8, 177, 17}, "Heading", font, ui::kWindowTextColor, ui::FixedColor(192, 192, 192)});
  form.AddButton({{16, 40, 265, 32}, "Button1", font, ui::kWindowTextColor, ""});
  std::exit(0);
}

[[noreturn]] void MakeFormWithItsClassTaken() {
  WNDCLASSEXA taken{};
  taken.cbSize = sizeof taken;
  taken.lpfnWndProc = DefWindowProcA;
  taken.hInstance = GetModuleHandleA(nullptr);
  taken.lpszClassName = "TesvaniForm";
  RegisterClassExA(&taken);
  MakeFormRefusing(nullptr);
}

// The box of a refused CALL, its text in code page 932 as the launcher shows it.
std::string BoxNaming(const std::string& call) {
  return "box title=Tesvani text=" +
         Hex("Tesvani のウィンドウを作成できませんでした。"
             "ほかのプログラムを閉じてから、もう一度起動してください。（詳細: " +
             call + "、エラー ") +
         "\\w*" + Hex("）");
}

constexpr char kCreateWindowExA[] = "CreateWindowExA";
constexpr char kRegisterClassExA[] = "RegisterClassExA";

TEST(WindowFailureDeathTest, TheFormWindowRefused) {
  EXPECT_EXIT(MakeFormRefusing("TesvaniForm"), testing::ExitedWithCode(1), BoxNaming(kCreateWindowExA));
}

TEST(WindowFailureDeathTest, TheHeadingRefused) {
  EXPECT_EXIT(MakeFormRefusing("STATIC"), testing::ExitedWithCode(1), BoxNaming(kCreateWindowExA));
}

TEST(WindowFailureDeathTest, AButtonRefused) {
  EXPECT_EXIT(MakeFormRefusing("BUTTON"), testing::ExitedWithCode(1), BoxNaming(kCreateWindowExA));
}

TEST(WindowFailureDeathTest, TheFormClassNotRegistered) {
  EXPECT_EXIT(MakeFormWithItsClassTaken(), testing::ExitedWithCode(1), BoxNaming(kRegisterClassExA));
}

TEST(WindowFailureDeathTest, NothingRefusedShowsNoBox) {
  EXPECT_EXIT(MakeFormRefusing(nullptr), testing::ExitedWithCode(0), "^$");
}

}  // namespace
