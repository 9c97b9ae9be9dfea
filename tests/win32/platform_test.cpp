// The Windows platform pieces under an ANSI code page of 932: the program's
// own path, text conversion and the profile reader's results as the launcher
// takes them.

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/file_ext.h"
#include "core/settings.h"
#include "encoding/conversion.h"
#include "platform/own_path.h"
#include "platform/path_syntax.h"
#include "platform/profile_reader.h"
#include "support/shared_menu.h"
#include "support/unmarked_menus.h"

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
  bool Read(const char* key, int buffer_size, std::string& value) {
    value = "left over";
    return ReadIniString("S", key, value, path_, buffer_size);
  }

  std::string path_;
};

TEST_F(ProfileReader, NothingReadLeavesTheValueEmpty) {
  std::string value;
  EXPECT_FALSE(Read("k", 50, value));  // no file yet
  EXPECT_EQ(value, "");
  Write("[S]\r\nempty=\r\n");
  EXPECT_FALSE(Read("empty", 50, value));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(Read("missing", 50, value));
  EXPECT_EQ(value, "");
}

TEST_F(ProfileReader, ACutInsideATwoByteCharacterEndsBeforeIt) {
  // "あいう": cut to 5 bytes, half of "う" would remain.
  Write("[S]\r\nk=\x82\xa0\x82\xa2\x82\xa4\r\nfits=\x82\xa0\x82\xa2\r\n");
  std::string value;
  EXPECT_TRUE(Read("k", 6, value));
  EXPECT_EQ(value, "\x82\xa0\x82\xa2");
  EXPECT_TRUE(Read("fits", 5, value));
  EXPECT_EQ(value, "\x82\xa0\x82\xa2");
}

// The menu the Linux tests read too, saved by each editor's choice of
// encoding in a folder with a Japanese name: both builds read the same
// values, a UTF-8 file (Notepad's default) as much as a code page 932 one.
enum class Saved { kCp932, kUtf8, kUtf8WithBom, kUtf16LeWithBom, kUtf16BeWithBom };

std::string Encode(const std::string& utf8, Saved saved) {
  if (saved == Saved::kCp932) return encoding::NativeFromUtf8(utf8);
  if (saved == Saved::kUtf8) return utf8;
  if (saved == Saved::kUtf8WithBom) return "\xEF\xBB\xBF" + utf8;
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                  static_cast<int>(wide.size())));
  const bool big_endian = saved == Saved::kUtf16BeWithBom;
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (const wchar_t unit : wide) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

class SharedMenu : public testing::TestWithParam<Saved> {};

TEST_P(SharedMenu, ReadsTheValuesBothBuildsRead) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = temp + encoding::NativeFromUtf8(shared_menu::kFolder);
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "\\" + encoding::NativeFromUtf8(shared_menu::kFile);
  std::ofstream(path, std::ios::binary) << Encode(shared_menu::kText, GetParam());

  std::map<int, std::vector<const shared_menu::Read*>> by_buffer_size;
  for (const shared_menu::Read& read : shared_menu::kReads) {
    std::string value = "left over";
    const bool delivered = ReadIniString(read.section, read.key, value, path, read.buffer_size);
    const std::string expected = encoding::NativeFromUtf8(read.expected);
    EXPECT_EQ(value, expected) << "[" << read.section << "] " << read.key;
    EXPECT_EQ(delivered, !expected.empty()) << "[" << read.section << "] " << read.key;
    by_buffer_size[read.buffer_size].push_back(&read);
  }
  // The start-up read: one pass for all values of one buffer size.
  for (const auto& [buffer_size, reads] : by_buffer_size) {
    std::vector<settings_reader::ValueName> names;
    for (const shared_menu::Read* read : reads) names.push_back({read->section, read->key});
    const std::vector<std::string> values = platform::ReadProfileStrings(names, buffer_size, path);
    ASSERT_EQ(values.size(), reads.size());
    for (std::size_t i = 0; i < reads.size(); ++i) {
      EXPECT_EQ(values[i], encoding::NativeFromUtf8(reads[i]->expected))
          << "one pass: [" << reads[i]->section << "] " << reads[i]->key;
    }
  }
  DeleteFileA(path.c_str());
  RemoveDirectoryA(folder.c_str());
}

std::string NameOf(const testing::TestParamInfo<Saved>& info) {
  const char* names[] = {"Cp932", "Utf8", "Utf8WithBom", "Utf16LeWithBom", "Utf16BeWithBom"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Encodings, SharedMenu,
                         testing::Values(Saved::kCp932, Saved::kUtf8, Saved::kUtf8WithBom,
                                         Saved::kUtf16LeWithBom, Saved::kUtf16BeWithBom),
                         NameOf);

// The menus without a mark the Linux tests read too: old code page 932 ones
// that are well-formed UTF-8 (the system's reader has them, as before UTF-8
// was read at all), and UTF-8 ones as Notepad and gedit save them.
TEST(UnmarkedMenus, ReadAsTheLinuxBuildReadsThem) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string path = std::string(temp) + "tesvani-unmarked.ini";
  for (const unmarked_menus::Menu& menu : unmarked_menus::Menus()) {
    SCOPED_TRACE(menu.name);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << Encode(menu.text, menu.cp932 ? Saved::kCp932
                                                                                          : Saved::kUtf8);
    for (const unmarked_menus::Read& read : menu.reads) {
      std::string value;
      ReadIniString(read.section, read.key, value, path, read.buffer_size);
      EXPECT_EQ(value, encoding::NativeFromUtf8(read.expected)) << "[" << read.section << "] " << read.key;
    }
  }
  DeleteFileA(path.c_str());
}

}  // namespace
