#pragma once
// Telling UTF-8 from code page 932 in text without a byte-order mark.
//
// Code page 932 text can be well-formed UTF-8: half-width katakana in pairs
// (ﾄｳ = C4 B3 reads as U+0133) and old-form kanji before another character
// (辭表 = E7 86 95 5C reads as U+7195 and a backslash). So well-formed UTF-8
// is not enough: both readings of the text are scored, each character by how
// rare it is in Japanese text, and the text is UTF-8 only where its UTF-8
// reading scores strictly less. Where both score alike, code page 932 wins,
// the reading that files without a mark always had. The costs of a character:
//
//   kana, CJK punctuation, full-width letters and digits, half-width katakana  1
//   kanji of JIS level 1; circled digits, units and Roman numerals (NEC's row)  2
//   kanji of JIS level 2                                                         3
//   Greek, Cyrillic, box drawing; kanji of the NEC and IBM extensions            4
//   a code point code page 932 lacks; a user-defined character                   8
//   bytes that are no character of code page 932                                10
//
// and, in UTF-8, every character below U+0800 costs at least 4; a
// three-byte character whose last byte is 0x81 to 0x9F costs 3 more when an
// ASCII byte 0x40 to 0x7E follows (the shape of a code page 932 lead byte and
// its trail); in code page 932, a half-width katakana alone between other
// characters costs 2. bench/encoding_corpus.sh measures the rule on menus made
// from a Japanese word list. The costs of a whole file are summed, so the
// rule takes constant memory and one pass.

#include <cstddef>
#include <cstdint>

#include "encoding/utf8.h"

namespace encoding {

class UnmarkedTextJudge {
 public:
  void Feed(const unsigned char* data, std::size_t size);
  // Ends the text.
  void Finish();
  // Whether the text holds bytes that are no UTF-8: then it is code page 932.
  bool invalid_utf8() const { return validator_.invalid(); }
  // After Finish: whether the text reads as UTF-8. All-ASCII text does not.
  bool IsUtf8() const;

 private:
  void FeedUtf8(const unsigned char* data, std::size_t size);
  void FeedCp932(const unsigned char* data, std::size_t size);
  void EndKanaRun();

  Utf8Validator validator_;
  std::uint64_t utf8_cost_ = 0;
  std::uint64_t cp932_cost_ = 0;
  // The UTF-8 character being decoded.
  char32_t code_point_ = 0;
  int bytes_left_ = 0;
  int length_ = 0;
  unsigned char last_byte_ = 0;
  bool lead_and_trail_shape_ = false;
  // Code page 932: a lead byte waiting for its trail, and the half-width
  // katakana just read in a row.
  unsigned char lead_ = 0;
  std::size_t kana_run_ = 0;
};

}  // namespace encoding
