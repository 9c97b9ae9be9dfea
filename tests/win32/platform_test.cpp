// The Windows platform pieces under an ANSI code page of 932: the program's
// own path, text conversion and the profile reader's results as the launcher
// takes them.

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

#include "core/file_ext.h"
#include "encoding/conversion.h"
#include "platform/own_path.h"
#include "platform/path_syntax.h"
#include "platform/profile_reader.h"

namespace {

TEST(AnsiCodePage, Is932) { ASSERT_EQ(GetACP(), 932u) << "run with LANG=ja_JP.UTF-8"; }

TEST(OwnPath, IsTheFullPathOfThisProgram) {
  std::string expected = std::string("Z:") + TESVANI_TEST_PROGRAM;
  for (char& c : expected) {
    if (c == '/') c = '\\';
  }
  EXPECT_EQ(platform::ParamStr0(), expected);
}

TEST(OwnPath, SettingsPathReplacesOrAppendsTheExtension) {
  const struct {
    const char* path;
    const char* settings;
  } cases[] = {
      {"C:\\Tools\\tesvani.exe", "C:\\Tools\\tesvani.ini"},
      {"C:\\Tools\\tesvani", "C:\\Tools\\tesvani.ini"},
      {"C:\\My.Tools\\tesvani", "C:\\My.Tools\\tesvani.ini"},
      {"C:\\Tools\\tesvani.old.exe", "C:\\Tools\\tesvani.old.ini"},
      {"C:tesvani", "C:tesvani.ini"},
      {"C:", "C:.ini"},
      {"C:a.b:c", "C:a.b:c.ini"},
      {"\\\\server\\share.x\\tesvani.exe", "\\\\server\\share.x\\tesvani.ini"},
      {"\\\\server\\share.x\\tesvani", "\\\\server\\share.x\\tesvani.ini"},
      // "ソ" is 0x83 0x5C and "表" 0x95 0x5C: a "\" only as a second byte.
      {"C:\\menu.\x83\x5c", "C:\\menu.ini"},
      {"C:\\menu.\x95\x5c", "C:\\menu.ini"},
      {"C:\\a.b\\\x95\x5c", "C:\\a.b\\\x95\x5c.ini"},
      {"C:\\a.b\\\x83\x5c\x83\x74\x83\x67", "C:\\a.b\\\x83\x5c\x83\x74\x83\x67.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChangeFileExt(c.path, ".ini", platform::OwnPathSyntax()), c.settings) << c.path;
  }
}

TEST(Codepage, Cp932TextIsKeptByteForByte) {
  // Valid text, a pair that maps to nothing and a lone lead byte alike.
  for (const std::string text : {"\x94\x84\x8f\xe3 abc", "\x85\x40", "a\x82"}) {
    EXPECT_EQ(encoding::NativeFromCp932(text), text);
  }
}

TEST(Codepage, Utf8BecomesTheAnsiCodePage) {
  EXPECT_EQ(encoding::NativeFromUtf8("\xe5\xa3\xb2\xe4\xb8\x8a"), "\x94\x84\x8f\xe3");  // 売上
  EXPECT_EQ(encoding::NativeFromUtf8("\xef\xbd\xb1"), "\xb1");                          // half-width ｱ
  // No U+FFFD in code page 932: invalid bytes and characters it lacks become
  // the code page's stand-in.
  EXPECT_EQ(encoding::NativeFromUtf8("a\xff"
                                     "b"),
            "a?b");
  EXPECT_EQ(encoding::NativeFromUtf8("\xc3\xa9"), "?");  // é
  EXPECT_EQ(encoding::Utf8FromNative("\x94\x84\x8f\xe3"), "\xe5\xa3\xb2\xe4\xb8\x8a");
}

TEST(Codepage, Cp932FromNativeRefusesWhatIsNoText) {
  EXPECT_EQ(encoding::Cp932FromNative("\x8d\xdd\x8c\xc9"), "\x8d\xdd\x8c\xc9");
  EXPECT_EQ(encoding::Cp932FromNative(""), "");
  EXPECT_EQ(encoding::Cp932FromNative("\x85\x40"), std::nullopt);  // maps to no character
  EXPECT_EQ(encoding::Cp932FromNative("a\x82"), std::nullopt);     // lead byte at the end
}

class ProfileReader : public testing::Test {
 protected:
  void SetUp() override {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    path_ = std::string(folder) + "tesvani-platform-test.ini";
  }
  void TearDown() override { DeleteFileA(path_.c_str()); }

  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  std::size_t Read(const char* key, int buffer_size, std::string& value) {
    value = "left over";
    return platform::ReadProfileString("S", key, value, buffer_size, path_);
  }

  std::string path_;
};

TEST_F(ProfileReader, NothingReadLeavesTheValueEmpty) {
  std::string value;
  EXPECT_EQ(Read("k", 50, value), 0u);  // no file yet
  EXPECT_EQ(value, "");
  Write("[S]\r\nempty=\r\n");
  EXPECT_EQ(Read("empty", 50, value), 0u);
  EXPECT_EQ(value, "");
  EXPECT_EQ(Read("missing", 50, value), 0u);
  EXPECT_EQ(value, "");
}

TEST_F(ProfileReader, ACutInsideATwoByteCharacterEndsBeforeIt) {
  // "あいう": cut to 5 bytes, half of "う" would remain.
  Write("[S]\r\nk=\x82\xa0\x82\xa2\x82\xa4\r\nfits=\x82\xa0\x82\xa2\r\n");
  std::string value;
  EXPECT_GT(Read("k", 6, value), 0u);
  EXPECT_EQ(value, "\x82\xa0\x82\xa2");
  EXPECT_EQ(Read("fits", 5, value), 4u);
  EXPECT_EQ(value, "\x82\xa0\x82\xa2");
}

}  // namespace
