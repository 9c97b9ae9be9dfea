// Cutting values to the buffer: limits count bytes of code page 932 whatever
// the file's encoding, and a cut never ends inside a character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_files.h"

namespace {

using test::FileEncoding;

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct CutCase {
  const char* name;
  std::string value;  // as written after "Title=", UTF-8
  int buffer_size;
  std::string expected;
};

// Cases every encoding can write: ASCII, two-byte characters, half-width katakana.
std::vector<CutCase> CutCases() {
  const std::string a = "a";
  const std::string kanji = "漢";
  const std::string kana = "ｱ";  // one byte in code page 932, three in UTF-8
  return {
      {"Ascii49Whole", Repeat(a, 49), 50, Repeat(a, 49)},
      {"Ascii50Cut", Repeat(a, 50), 50, Repeat(a, 49)},
      {"Ascii249Whole", Repeat(a, 249), 250, Repeat(a, 249)},
      {"Ascii250Cut", Repeat(a, 250), 250, Repeat(a, 249)},
      {"TwoByte24Whole", Repeat(kanji, 24), 50, Repeat(kanji, 24)},
      {"TwoByte25Cut", Repeat(kanji, 25), 50, Repeat(kanji, 24)},
      {"TwoByteFitsAt49", a + Repeat(kanji, 24), 50, a + Repeat(kanji, 24)},
      {"TwoByteCutEndsBeforeIt", "ab" + Repeat(kanji, 24), 50, "ab" + Repeat(kanji, 23)},
      {"TwoByteCutEndsBeforeItAt249", "ab" + Repeat(kanji, 124), 250, "ab" + Repeat(kanji, 123)},
      {"TwoByte124And1Whole", a + Repeat(kanji, 124), 250, a + Repeat(kanji, 124)},
      {"HalfWidthKana49Whole", Repeat(kana, 49), 50, Repeat(kana, 49)},
      {"HalfWidthKana50Cut", Repeat(kana, 50), 50, Repeat(kana, 49)},
      {"QuotesOffBeforeTheCut", "\"" + Repeat(a, 49) + "\"", 50, Repeat(a, 49)},
      {"QuotedCut", "'" + Repeat(kanji, 30) + "'", 50, Repeat(kanji, 24)},
      {"UnclosedQuoteCounts", "\"" + Repeat(a, 49), 50, "\"" + Repeat(a, 48)},
      {"TrailingBlanksOffBeforeTheCut", Repeat(a, 49) + "   \t", 50, Repeat(a, 49)},
      {"InnerBlanksCount", Repeat(a, 48) + "  b", 50, Repeat(a, 48) + " "},
      {"BufferOfOneDeliversNothing", "abc", 1, ""},
      {"BufferOfZeroDeliversNothing", "abc", 0, ""},
  };
}

// Characters code page 932 lacks count two bytes.
std::vector<CutCase> UnicodeOnlyCutCases() {
  const std::string accented = "é";
  const std::string emoji = "😀";  // a surrogate pair in UTF-16
  return {
      {"Missing24Whole", Repeat(accented, 24), 50, Repeat(accented, 24)},
      {"Missing25Cut", Repeat(accented, 25), 50, Repeat(accented, 24)},
      {"MissingCutEndsBeforeIt", "ab" + Repeat(emoji, 24), 50, "ab" + Repeat(emoji, 23)},
      {"Astral24Whole", Repeat(emoji, 24), 50, Repeat(emoji, 24)},
  };
}

struct CutParam {
  FileEncoding encoding;
  CutCase cut;
};

void PrintTo(const CutParam& param, std::ostream* out) {
  *out << test::NameOf(param.encoding) << " " << param.cut.name;
}

class CutTest : public testing::TestWithParam<CutParam> {};

TEST_P(CutTest, DeliversWholeCharactersUpToTheLimit) {
  const CutParam& param = GetParam();
  test::TempDir dir;
  const std::string path = dir.Write(
      "cut.ini", test::Encode("[Form]\r\nTitle=" + param.cut.value + "\r\nNext=x\r\n", param.encoding));
  const test::Read read = test::ReadSetting(path, "Form", "Title", param.cut.buffer_size);
  EXPECT_EQ(read.value, param.cut.expected);
  EXPECT_EQ(read.count, param.cut.expected.size());
}

std::vector<CutParam> AllCutParams() {
  std::vector<CutParam> params;
  for (const FileEncoding encoding : {FileEncoding::kCp932, FileEncoding::kUtf8, FileEncoding::kUtf8WithBom,
                                      FileEncoding::kUtf16LeWithBom, FileEncoding::kUtf16BeWithBom}) {
    for (const CutCase& cut : CutCases()) params.push_back({encoding, cut});
    if (encoding != FileEncoding::kCp932) {
      for (const CutCase& cut : UnicodeOnlyCutCases()) params.push_back({encoding, cut});
    }
  }
  return params;
}

INSTANTIATE_TEST_SUITE_P(Encodings, CutTest, testing::ValuesIn(AllCutParams()),
                         [](const testing::TestParamInfo<CutParam>& info) {
                           return test::NameOf(info.param.encoding) + "_" + info.param.cut.name;
                         });

// The cut happens on the value's own characters: a two-byte character whose
// trail byte looks like a blank, quote or letter is never split or trimmed.
TEST(Cp932CutTest, StepsOverTrailBytes) {
  test::TempDir dir;
  // ソ is 83 5C; "a" + 24 of them is 49 bytes, "ab" + 24 is 50.
  const std::string so = "\x83\x5C";
  const std::string path =
      dir.Write("so.ini", "[S]\nfits=a" + Repeat(so, 24) + "\ncut=ab" + Repeat(so, 24) + "\n");
  EXPECT_EQ(test::ReadSetting(path, "S", "fits", 50).value, "a" + Repeat("ソ", 24));
  EXPECT_EQ(test::ReadSetting(path, "S", "cut", 50).value, "ab" + Repeat("ソ", 23));
}

}  // namespace
