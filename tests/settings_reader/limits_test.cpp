// Cutting values to the buffer: limits count bytes of code page 932 whatever
// the file's encoding, and a cut never ends inside a character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text.h"
#include "test_files.h"

namespace {

using test::Repeat;

using test::FileEncoding;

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
  const std::string so = "ソ";    // 83 5C in code page 932: its trail byte is a "\"
  const std::string kana = "ｱ";   // one byte in code page 932, three in UTF-8
  const std::string first = "｡";  // U+FF61, the first of the half-width range
  const std::string last = "ﾟ";   // U+FF9F, its last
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
      {"AsciiTrailByteFitsAt49", a + Repeat(so, 24), 50, a + Repeat(so, 24)},
      {"AsciiTrailByteCutEndsBeforeIt", "ab" + Repeat(so, 24), 50, "ab" + Repeat(so, 23)},
      {"HalfWidthKana49Whole", Repeat(kana, 49), 50, Repeat(kana, 49)},
      {"HalfWidthKana50Cut", Repeat(kana, 50), 50, Repeat(kana, 49)},
      {"HalfWidthFirstFF61Is1Byte", Repeat(first, 50), 50, Repeat(first, 49)},
      {"HalfWidthLastFF9FIs1Byte", Repeat(last, 50), 50, Repeat(last, 49)},
      {"QuotesOffBeforeTheCut", "\"" + Repeat(a, 49) + "\"", 50, Repeat(a, 49)},
      {"QuotedCut", "'" + Repeat(kanji, 30) + "'", 50, Repeat(kanji, 24)},
      {"UnclosedQuoteCounts", "\"" + Repeat(a, 49), 50, "\"" + Repeat(a, 48)},
      {"TrailingBlanksOffBeforeTheCut", Repeat(a, 49) + "   \t", 50, Repeat(a, 49)},
      {"InnerBlanksCount", Repeat(a, 48) + "  b", 50, Repeat(a, 48) + " "},
      {"BufferOfOneDeliversNothing", "abc", 1, ""},
      {"BufferOfZeroDeliversNothing", "abc", 0, ""},
  };
}

// Characters code page 932 lacks count two bytes, those just outside the
// half-width range too.
std::vector<CutCase> UnicodeOnlyCutCases() {
  const std::string accented = "é";
  const std::string emoji = "😀";              // a surrogate pair in UTF-16
  const std::string before = "\xEF\xBD\xA0";  // U+FF60, just before the half-width range
  const std::string after = "\xEF\xBE\xA0";   // U+FFA0, just after it
  return {
      {"Missing24Whole", Repeat(accented, 24), 50, Repeat(accented, 24)},
      {"Missing25Cut", Repeat(accented, 25), 50, Repeat(accented, 24)},
      {"MissingCutEndsBeforeIt", "ab" + Repeat(emoji, 24), 50, "ab" + Repeat(emoji, 23)},
      {"Astral24Whole", Repeat(emoji, 24), 50, Repeat(emoji, 24)},
      {"BeforeHalfWidthFF60Is2Bytes", Repeat(before, 25), 50, Repeat(before, 24)},
      {"AfterHalfWidthFFA0Is2Bytes", Repeat(after, 25), 50, Repeat(after, 24)},
  };
}

struct CutParam {
  FileEncoding encoding;
  CutCase cut;
};

void PrintTo(const CutParam& param, std::ostream* out) {
  *out << test::NameOf(param.encoding) << " " << param.cut.name;
}

// Latin letters alone, such as é, read as code page 932's half-width katakana
// in a file without a mark (C3 A9 is ﾃｩ): the UTF-8 file holds a Japanese
// comment, as one a Japanese office saves does, that outweighs them.
std::string CutFile(const CutParam& param) {
  const std::string comment = param.encoding == FileEncoding::kUtf8 ? "; 表題は全角24文字までで、長い表題は49バイトで切られます。文字の途中では切られません。\r\n" : "";
  return test::Encode(comment + "[Form]\r\nTitle=" + param.cut.value + "\r\nNext=x\r\n", param.encoding);
}

class CutTest : public testing::TestWithParam<CutParam> {};

TEST_P(CutTest, DeliversWholeCharactersUpToTheLimit) {
  const CutParam& param = GetParam();
  test::TempFolder dir;
  const std::string path = dir.Write("cut.ini", CutFile(param));
  const std::string read = test::ReadSetting(path, "Form", "Title", param.cut.buffer_size);
  EXPECT_EQ(read, param.cut.expected);
}

// Each case in every encoding that makes a file of its own: an ASCII value
// without byte-order mark is the same file in code page 932 and in UTF-8.
std::vector<CutParam> AllCutParams() {
  std::vector<CutParam> params;
  auto add = [&params](FileEncoding encoding, const CutCase& cut) {
    const CutParam param{encoding, cut};
    for (const CutParam& earlier : params) {
      if (std::string(earlier.cut.name) == cut.name && CutFile(earlier) == CutFile(param)) return;
    }
    params.push_back(param);
  };
  for (const FileEncoding encoding : {FileEncoding::kCp932, FileEncoding::kUtf8, FileEncoding::kUtf8WithBom,
                                      FileEncoding::kUtf16LeWithBom, FileEncoding::kUtf16BeWithBom}) {
    for (const CutCase& cut : CutCases()) add(encoding, cut);
    if (encoding != FileEncoding::kCp932) {
      for (const CutCase& cut : UnicodeOnlyCutCases()) add(encoding, cut);
    }
  }
  return params;
}

INSTANTIATE_TEST_SUITE_P(Encodings, CutTest, testing::ValuesIn(AllCutParams()),
                         [](const testing::TestParamInfo<CutParam>& info) {
                           return test::NameOf(info.param.encoding) + "_" + info.param.cut.name;
                         });

}  // namespace
