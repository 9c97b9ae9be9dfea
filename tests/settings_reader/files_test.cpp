// Reading from the file system: paths that are no settings file, edits seen
// at once, and files larger than any buffer the reader holds.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/shared_menu.h"
#include "support/unmarked_menus.h"
#include "support/text.h"
#include "test_files.h"

namespace {

using test::Repeat;

using test::FileEncoding;
using test::ReadSetting;

TEST(PathTest, WhatIsNoRegularFileOrIsEmptyReadsAsNothing) {
  test::TempFolder dir;
  const std::string fifo = (dir.path() / "fifo.ini").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = (dir.path() / "folder.ini").string();
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  for (const std::string& path : {(dir.path() / "missing.ini").string(), folder, fifo,
                                  std::string("/dev/null"), std::string(), dir.Write("empty.ini", "")}) {
    SCOPED_TRACE(path);
    const std::string read = ReadSetting(path, "Form", "Title", 50);
    EXPECT_EQ(read, "");
  }
}

TEST(PathTest, EveryReadSeesTheFileAsItIsNow) {
  test::TempFolder dir;
  const std::string path = dir.Write("edit.ini", "[DBFile]\n1=old.csv\n");
  EXPECT_EQ(ReadSetting(path, "DBFile", "1", 250), "old.csv");
  dir.Write("edit.ini", "[DBFile]\n1=new.csv\n");
  EXPECT_EQ(ReadSetting(path, "DBFile", "1", 250), "new.csv");
  dir.Write("edit.ini", "[DBFile]\n");
  EXPECT_EQ(ReadSetting(path, "DBFile", "1", 250), "");
}

// Many sections and keys, so that names, values and two-byte characters lie
// across every boundary of the reader's buffer somewhere in the file.
class LargeFileTest : public testing::TestWithParam<FileEncoding> {};

TEST_P(LargeFileTest, FindsEveryKeyWhereverItLies) {
  constexpr int kSections = 40;
  constexpr int kKeys = 60;
  std::string text = "; " + Repeat("ゾーンの説明 ", 500) + "\r\n";
  for (int s = 0; s < kSections; ++s) {
    text += "[ゾーン" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < kKeys; ++k) {
      text += "キー" + std::to_string(k) + "=値" + std::to_string(s * kKeys + k) + "\r\n";
    }
  }
  test::TempFolder dir;
  const std::string path = dir.Write("large.ini", test::Encode(text, GetParam()));
  for (int s = 0; s < kSections; ++s) {
    for (int k = 0; k < kKeys; ++k) {
      const std::string section = "ゾーン" + std::to_string(s);
      const std::string key = "キー" + std::to_string(k);
      ASSERT_EQ(ReadSetting(path, section, key, 50), "値" + std::to_string(s * kKeys + k))
          << section << " " << key;
    }
  }
  EXPECT_EQ(ReadSetting(path, "ゾーン0", "キー" + std::to_string(kKeys), 50), "");
}

INSTANTIATE_TEST_SUITE_P(Encodings, LargeFileTest,
                         testing::Values(FileEncoding::kCp932, FileEncoding::kUtf8,
                                         FileEncoding::kUtf8WithBom, FileEncoding::kUtf16LeWithBom,
                                         FileEncoding::kUtf16BeWithBom),
                         [](const testing::TestParamInfo<FileEncoding>& info) {
                           return test::NameOf(info.param);
                         });

// Lines far longer than the reader's buffer are read to their end.
TEST(LongLineTest, TrimsUnquotesAndCutsAValueOfAnyLength) {
  const std::string long_text = Repeat("x", 3 * 1024 * 1024);
  std::string text = "[S]\n";
  text += "quoted=\"" + long_text + "\"" + Repeat(" ", 100000) + "\n";
  text += "open=\"" + long_text + "\n";
  text += "tail=" + Repeat("y", 49) + Repeat(" ", 1000000) + "\n";
  test::TempFolder dir;
  const std::string path = dir.Write("long.ini", text);
  EXPECT_EQ(ReadSetting(path, "S", "quoted", 250), Repeat("x", 249));
  EXPECT_EQ(ReadSetting(path, "S", "open", 250), "\"" + Repeat("x", 248));
  EXPECT_EQ(ReadSetting(path, "S", "tail", 50), Repeat("y", 49));
}

TEST(LongLineTest, LongNamesAndLinesWithoutEqualsAreSteppedOver) {
  const std::string long_text = Repeat("k", 3 * 1024 * 1024);
  std::string text = "[" + long_text + "]\nk=in the long section\n";
  text += "[S]\n" + long_text + "=long key\n" + long_text + "\nk=after the long lines\n";
  test::TempFolder dir;
  const std::string path = dir.Write("long.ini", text);
  EXPECT_EQ(ReadSetting(path, "S", "k", 50), "after the long lines");
  EXPECT_EQ(ReadSetting(path, long_text, "k", 50), "in the long section");
  EXPECT_EQ(ReadSetting(path, "S", long_text, 50), "long key");
}

// Whether a file without byte-order mark is UTF-8 depends on all of it: one
// sequence that is no UTF-8, wherever it lies, makes all of it code page 932.
// Bytes in the shape of a surrogate, of an overlong form or of a code point
// past U+10FFFF are no UTF-8.
struct EncodingChoiceCase {
  const char* name;
  std::string bytes;
  bool utf8;
};

void PrintTo(const EncodingChoiceCase& c, std::ostream* out) { *out << c.name; }

class EncodingChoiceTest : public testing::TestWithParam<EncodingChoiceCase> {};

// The value é (C3 A9) reads as "ﾃｩ" in code page 932; the Japanese comment
// makes UTF-8 the likelier reading of a file that is all UTF-8. The bytes lie
// in a comment: early in a short file, split at each of their bytes across the end
// of the reader's first 16 KiB with more of the file after them (the part
// after the split must not be kept as the rest of an unfinished sequence),
// and last in a long file.
TEST_P(EncodingChoiceTest, OneSequenceAnywhereDecides) {
  const std::string start = "[S]\nk=é\n; 売上台帳と在庫一覧のメニュー\n; ";
  const std::string& bytes = GetParam().bytes;
  std::vector<std::string> files = {start + bytes + "\n", start + Repeat("説明", 100000) + "\n" + bytes};
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    files.push_back(start + std::string(16 * 1024 - split - start.size(), 'x') + bytes + "\n; " +
                    Repeat("y", 40) + "\n");
  }
  const std::string expected = GetParam().utf8 ? "é" : "ﾃｩ";
  test::TempFolder dir;
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE("file " + std::to_string(i) + ", " + std::to_string(files[i].size()) + " bytes");
    EXPECT_EQ(ReadSetting(dir.Write("choice.ini", files[i]), "S", "k", 50), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, EncodingChoiceTest,
    testing::Values(EncodingChoiceCase{"Cp932Character", "\x82\xA0", false},  // あ
                    EncodingChoiceCase{"CutSequence", "\xE3\x81", false},
                    EncodingChoiceCase{"HighSurrogateD800", "\xED\xA0\x80", false},
                    EncodingChoiceCase{"LowSurrogateDFFF", "\xED\xBF\xBF", false},
                    EncodingChoiceCase{"OverlongNul", "\xC0\x80", false},
                    EncodingChoiceCase{"OverlongTwoByte7F", "\xC1\xBF", false},
                    EncodingChoiceCase{"OverlongThreeByteNul", "\xE0\x80\x80", false},
                    EncodingChoiceCase{"OverlongThreeByte7FF", "\xE0\x9F\xBF", false},
                    EncodingChoiceCase{"OverlongFourByteNul", "\xF0\x80\x80\x80", false},
                    EncodingChoiceCase{"OverlongFourByteFFFF", "\xF0\x8F\xBF\xBF", false},
                    EncodingChoiceCase{"Past10FFFF", "\xF4\x90\x80\x80", false},
                    EncodingChoiceCase{"LeadByteF5", "\xF5\x80\x80\x80", false},
                    EncodingChoiceCase{"Shortest80", "\xC2\x80", true},
                    EncodingChoiceCase{"Shortest800", "\xE0\xA0\x80", true},
                    EncodingChoiceCase{"LastBeforeSurrogatesD7FF", "\xED\x9F\xBF", true},
                    EncodingChoiceCase{"FirstAfterSurrogatesE000", "\xEE\x80\x80", true},
                    EncodingChoiceCase{"Shortest10000", "\xF0\x90\x80\x80", true},
                    EncodingChoiceCase{"Last10FFFF", "\xF4\x8F\xBF\xBF", true}),
    [](const testing::TestParamInfo<EncodingChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace unmarked_menus {
void PrintTo(const Menu& menu, std::ostream* out) { *out << menu.name; }
}  // namespace unmarked_menus

namespace {

// Old code page 932 menus that are all well-formed UTF-8 keep their reading;
// UTF-8 menus as today's editors save them read as UTF-8.
class UnmarkedMenuTest : public testing::TestWithParam<unmarked_menus::Menu> {};

TEST_P(UnmarkedMenuTest, ReadsAsItsEditorWroteIt) {
  const unmarked_menus::Menu& menu = GetParam();
  test::TempFolder dir;
  const std::string path =
      dir.Write("menu.ini", test::Encode(menu.text, menu.cp932 ? FileEncoding::kCp932 : FileEncoding::kUtf8));
  std::map<int, std::vector<test::Sought>> by_buffer_size;
  for (const unmarked_menus::Read& read : menu.reads) {
    EXPECT_EQ(ReadSetting(path, read.section, read.key, read.buffer_size), read.expected)
        << "[" << read.section << "] " << read.key;
    by_buffer_size[read.buffer_size].push_back({read.section, read.key, read.expected});
  }
  for (const auto& [buffer_size, sought] : by_buffer_size) {
    test::ExpectOnePassReadsAsEachAlone(path, sought, buffer_size);
  }
}

INSTANTIATE_TEST_SUITE_P(Menus, UnmarkedMenuTest, testing::ValuesIn(unmarked_menus::Menus()),
                         [](const testing::TestParamInfo<unmarked_menus::Menu>& info) {
                           return std::string(info.param.name);
                         });

TEST(EncodingChoiceTest, AsciiFileReadsTheSameEitherWay) {
  test::TempFolder dir;
  const std::string path = dir.Write("ascii.ini", "[S]\nk=plain\n" + Repeat("; filler\n", 50000));
  EXPECT_EQ(ReadSetting(path, "S", "k", 50), "plain");
}

}  // namespace

// The launcher's start-up read: the heading and the ten captions, in two
// sections, in one pass, where the sections come in any order, repeat, and
// hold what a read of one value alone would step over.
class OnePassTest : public testing::TestWithParam<FileEncoding> {};

TEST_P(OnePassTest, FindsEachValueAsItsOwnReadWould) {
  test::TempFolder dir;
  const std::string text =
      "[DBName]\r\n1=売上台帳\r\n2=\r\n3=\"在庫\"\r\n1=second 1\r\n[form]\r\ntitle=  メニュー  \r\n"
      "[DBName]\r\n4=in the second "
      "[DBName]\r\n[Other]\r\n5=other\r\n[DBNAME]\r\n6=x\r\n[Form]\r\nTitle=again\r\n"
      "\r\n";
  const std::string path = dir.Write("settings.ini", test::Encode(text, GetParam()));
  test::ExpectOnePassReadsAsEachAlone(path,
                                      {{"Form", "Title", "メニュー"},
                                       {"DBName", "1", "売上台帳"},
                                       {"DBName", "2", ""},
                                       {"DBName", "3", "在庫"},
                                       {"DBName", "4", ""},
                                       {"DBName", "5", ""},
                                       {"DBName", "6", ""},
                                       {"DBNAME", "1", "売上台帳"},
                                       {"Form", "Title", "メニュー"},
                                       {"Other", "5", "other"}},
                                      50);
  test::ExpectOnePassReadsAsEachAlone(path, {{"DBName", "1", "売上"}, {"Form", "Title", "メニ"}}, 5);
  test::ExpectOnePassReadsAsEachAlone(path, {}, 50);
}

// Values all ASCII early in a file whose encoding only its end decides.
TEST(OnePassTest, EncodingIsChosenForTheWholeFile) {
  test::TempFolder dir;
  const std::string path = dir.Write("settings.ini", "[Form]\nTitle=Menu\n[DBName]\n1=Sales\n[Notes]\nk=" +
                                                         test::Encode("売上", FileEncoding::kUtf8));
  test::ExpectOnePassReadsAsEachAlone(
      path, {{"Form", "Title", "Menu"}, {"DBName", "1", "Sales"}, {"Notes", "k", "売上"}}, 50);
}

INSTANTIATE_TEST_SUITE_P(Encodings, OnePassTest,
                         testing::Values(FileEncoding::kCp932, FileEncoding::kUtf8,
                                         FileEncoding::kUtf8WithBom, FileEncoding::kUtf16LeWithBom,
                                         FileEncoding::kUtf16BeWithBom),
                         [](const testing::TestParamInfo<FileEncoding>& info) {
                           return test::NameOf(info.param);
                         });

// The menu the Windows tests read too, saved by each editor's choice of
// encoding in a folder with a Japanese name.
class SharedMenuTest : public testing::TestWithParam<FileEncoding> {};

TEST_P(SharedMenuTest, ReadsTheValuesBothBuildsRead) {
  test::TempFolder dir;
  std::filesystem::create_directory(dir.path() / shared_menu::kFolder);
  const std::string path = dir.Write(std::string(shared_menu::kFolder) + "/" + shared_menu::kFile,
                                     test::Encode(shared_menu::kText, GetParam()));
  std::map<int, std::vector<test::Sought>> by_buffer_size;
  for (const shared_menu::Read& read : shared_menu::kReads) {
    const std::string alone = ReadSetting(path, read.section, read.key, read.buffer_size);
    EXPECT_EQ(alone, read.expected) << "[" << read.section << "] " << read.key;
    by_buffer_size[read.buffer_size].push_back({read.section, read.key, read.expected});
  }
  for (const auto& [buffer_size, sought] : by_buffer_size) {
    test::ExpectOnePassReadsAsEachAlone(path, sought, buffer_size);
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, SharedMenuTest,
                         testing::Values(FileEncoding::kCp932, FileEncoding::kUtf8,
                                         FileEncoding::kUtf8WithBom, FileEncoding::kUtf16LeWithBom,
                                         FileEncoding::kUtf16BeWithBom),
                         [](const testing::TestParamInfo<FileEncoding>& info) {
                           return test::NameOf(info.param);
                         });
