// Reading from the file system: paths that are no settings file, edits seen
// at once, and files larger than any buffer the reader holds.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "test_files.h"

namespace {

using test::FileEncoding;
using test::ReadSetting;

std::string Repeat(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

TEST(PathTest, WhatIsNoRegularFileReadsAsNothing) {
  test::TempDir dir;
  const std::string fifo = (dir.path() / "fifo.ini").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = (dir.path() / "folder.ini").string();
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  for (const std::string& path :
       {(dir.path() / "missing.ini").string(), folder, fifo, std::string("/dev/null"), std::string()}) {
    SCOPED_TRACE(path);
    const test::Read read = ReadSetting(path, "Form", "Title", 50);
    EXPECT_EQ(read.count, 0u);
    EXPECT_EQ(read.value, "");
  }
}

TEST(PathTest, EmptyFileReadsAsNothing) {
  test::TempDir dir;
  const test::Read read = ReadSetting(dir.Write("empty.ini", ""), "Form", "Title", 50);
  EXPECT_EQ(read.count, 0u);
  EXPECT_EQ(read.value, "");
}

TEST(PathTest, EveryReadSeesTheFileAsItIsNow) {
  test::TempDir dir;
  const std::string path = dir.Write("edit.ini", "[DBFile]\n1=old.csv\n");
  EXPECT_EQ(ReadSetting(path, "DBFile", "1", 250).value, "old.csv");
  dir.Write("edit.ini", "[DBFile]\n1=new.csv\n");
  EXPECT_EQ(ReadSetting(path, "DBFile", "1", 250).value, "new.csv");
  dir.Write("edit.ini", "[DBFile]\n");
  EXPECT_EQ(ReadSetting(path, "DBFile", "1", 250).count, 0u);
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
  test::TempDir dir;
  const std::string path = dir.Write("large.ini", test::Encode(text, GetParam()));
  for (int s = 0; s < kSections; ++s) {
    for (int k = 0; k < kKeys; ++k) {
      const std::string section = "ゾーン" + std::to_string(s);
      const std::string key = "キー" + std::to_string(k);
      ASSERT_EQ(ReadSetting(path, section, key, 50).value, "値" + std::to_string(s * kKeys + k))
          << section << " " << key;
    }
  }
  EXPECT_EQ(ReadSetting(path, "ゾーン0", "キー" + std::to_string(kKeys), 50).count, 0u);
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
  test::TempDir dir;
  const std::string path = dir.Write("long.ini", text);
  EXPECT_EQ(ReadSetting(path, "S", "quoted", 250).value, Repeat("x", 249));
  EXPECT_EQ(ReadSetting(path, "S", "open", 250).value, "\"" + Repeat("x", 248));
  EXPECT_EQ(ReadSetting(path, "S", "tail", 50).value, Repeat("y", 49));
}

TEST(LongLineTest, LongNamesAndLinesWithoutEqualsAreSteppedOver) {
  const std::string long_text = Repeat("k", 3 * 1024 * 1024);
  std::string text = "[" + long_text + "]\nk=in the long section\n";
  text += "[S]\n" + long_text + "=long key\n" + long_text + "\nk=after the long lines\n";
  test::TempDir dir;
  const std::string path = dir.Write("long.ini", text);
  EXPECT_EQ(ReadSetting(path, "S", "k", 50).value, "after the long lines");
  EXPECT_EQ(ReadSetting(path, long_text, "k", 50).value, "in the long section");
  EXPECT_EQ(ReadSetting(path, "S", long_text, 50).value, "long key");
}

// Whether a file without byte-order mark is UTF-8 depends on all of it: bytes
// that are no UTF-8 at its very end make all of it code page 932.
TEST(EncodingChoiceTest, LastBytesDecideForCodePage932) {
  const std::string start = "[S]\nk=é\n; " + Repeat("説明", 100000) + "\n";
  test::TempDir dir;
  EXPECT_EQ(ReadSetting(dir.Write("utf8.ini", start), "S", "k", 50).value, "é");
  // あ in code page 932, and the start of a UTF-8 sequence left incomplete.
  for (const char* end : {"\x82\xA0", "\xE3\x81"}) {
    EXPECT_EQ(ReadSetting(dir.Write("cp932.ini", start + end), "S", "k", 50).value, "ﾃｩ");
  }
}

TEST(EncodingChoiceTest, AsciiFileReadsTheSameEitherWay) {
  test::TempDir dir;
  const std::string path = dir.Write("ascii.ini", "[S]\nk=plain\n" + Repeat("; filler\n", 50000));
  EXPECT_EQ(ReadSetting(path, "S", "k", 50).value, "plain");
}

}  // namespace
