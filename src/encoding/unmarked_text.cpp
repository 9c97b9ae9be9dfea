#include "encoding/unmarked_text.h"

#include <algorithm>
#include <cstring>

#include "encoding/cp932.h"

namespace encoding {
namespace {

#include "encoding/cp932_repertoire.inc"

// The kinds of character that scripts/cp932-repertoire.py numbers.
enum Kind : unsigned char { kAbsent, kCommon, kNec, kForeign, kLevel1, kLevel2, kExtension, kUser };

constexpr unsigned kCostOf[] = {8, 1, 2, 4, 2, 3, 4, 8};
constexpr unsigned kUndefinedCost = 10;
constexpr unsigned kBelowU0800Cost = 4;
constexpr unsigned kLeadAndTrailShapeCost = 3;
constexpr unsigned kLoneHalfWidthKanaCost = 2;

constexpr Kind KindOfCodePoint(char32_t code_point) {
  if (code_point > 0xFFFF) return kAbsent;
  const unsigned char packed = kBlocks[kBlockOf[code_point >> 8]][(code_point & 0xFF) >> 1];
  return static_cast<Kind>((code_point & 1) != 0 ? packed >> 4 : packed & 0x0F);
}

// The kind of the code page 932 character of lead and trail, as the
// repertoire's script tells it.
constexpr Kind KindOfCp932(unsigned char lead, unsigned char trail) {
  const unsigned code = lead << 8 | trail;
  if (lead == 0x81 || lead == 0x82 || (code >= 0x8340 && code <= 0x8396)) return kCommon;
  if (lead == 0x83 || lead == 0x84) return kForeign;
  if (lead == 0x87) return kNec;
  if (code >= 0x889F && code <= 0x9872) return kLevel1;
  if (code >= 0x989F && code <= 0xEAA4) return kLevel2;
  if (code >= 0xF040 && code <= 0xF9FC) return kUser;
  return kExtension;
}

constexpr int kLeadBytes = sizeof kDefinedCodes / sizeof kDefinedCodes[0];

constexpr int RowOf(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1); }

// The cost of each lead byte with each trail byte from 0x40 on, worked out
// once at compile time.
struct Cp932Costs {
  unsigned char of[kLeadBytes][0x100 - 0x40];
};

constexpr Cp932Costs MakeCp932Costs() {
  Cp932Costs costs{};
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
    const int row = RowOf(static_cast<unsigned char>(lead));
    for (int bit = 0; bit < 0x100 - 0x40; ++bit) {
      const bool defined = (kDefinedCodes[row][bit / 8] >> (bit % 8) & 1) != 0;
      costs.of[row][bit] = static_cast<unsigned char>(
          defined ? kCostOf[KindOfCp932(static_cast<unsigned char>(lead), static_cast<unsigned char>(bit + 0x40))]
                  : kUndefinedCost);
    }
  }
  return costs;
}

constexpr Cp932Costs kCp932Costs = MakeCp932Costs();

unsigned Cp932Cost(unsigned char lead, unsigned char trail) {
  return trail < 0x40 ? kUndefinedCost : kCp932Costs.of[RowOf(lead)][trail - 0x40];
}

unsigned Utf8Cost(char32_t code_point) {
  const unsigned cost = kCostOf[KindOfCodePoint(code_point)];
  return code_point < 0x800 ? std::max(cost, kBelowU0800Cost) : cost;
}

bool IsHalfWidthKatakana(unsigned char byte) { return byte >= 0xA1 && byte <= 0xDF; }

std::size_t SkipAscii(const unsigned char* data, std::size_t i, std::size_t size) {
  while (i + 8 <= size) {
    std::uint64_t word;
    std::memcpy(&word, data + i, sizeof word);
    if ((word & 0x8080808080808080ULL) != 0) break;
    i += 8;
  }
  while (i < size && data[i] < 0x80) ++i;
  return i;
}

}  // namespace

void UnmarkedTextJudge::Feed(const unsigned char* data, std::size_t size) {
  validator_.Feed(data, size);
  if (validator_.invalid()) return;
  FeedUtf8(data, size);
  FeedCp932(data, size);
}

// Well-formed so far (the validator tells), so each lead byte's length holds.
void UnmarkedTextJudge::FeedUtf8(const unsigned char* data, std::size_t size) {
  std::size_t i = 0;
  while (i < size) {
    if (bytes_left_ == 0) {
      if (data[i] < 0x80) {
        if (lead_and_trail_shape_ && data[i] >= 0x40 && data[i] <= 0x7E) utf8_cost_ += kLeadAndTrailShapeCost;
        lead_and_trail_shape_ = false;
        i = SkipAscii(data, i + 1, size);
        continue;
      }
      const unsigned char lead = data[i];
      // Most text past ASCII is three-byte characters: taken here at once.
      if (lead >= 0xE0 && lead < 0xF0 && i + 3 <= size) {
        const char32_t code_point = (lead & 0x0F) << 12 | (data[i + 1] & 0x3F) << 6 | (data[i + 2] & 0x3F);
        utf8_cost_ += Utf8Cost(code_point);
        lead_and_trail_shape_ = data[i + 2] >= 0x81 && data[i + 2] <= 0x9F;
        i += 3;
        continue;
      }
      ++i;
      length_ = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      bytes_left_ = length_ - 1;
      code_point_ = lead & (0x7F >> length_);
      continue;
    }
    last_byte_ = data[i++];
    code_point_ = code_point_ << 6 | (last_byte_ & 0x3F);
    if (--bytes_left_ > 0) continue;
    utf8_cost_ += Utf8Cost(code_point_);
    lead_and_trail_shape_ = length_ == 3 && last_byte_ >= 0x81 && last_byte_ <= 0x9F;
  }
}

void UnmarkedTextJudge::FeedCp932(const unsigned char* data, std::size_t size) {
  std::size_t i = 0;
  while (i < size) {
    const unsigned char byte = data[i++];
    if (lead_ != 0) {
      cp932_cost_ += Cp932Cost(lead_, byte);
      lead_ = 0;
    } else if (IsHalfWidthKatakana(byte)) {
      ++kana_run_;
    } else {
      if (kana_run_ != 0) EndKanaRun();
      if (IsCp932LeadByte(byte)) {
        if (i < size) {
          cp932_cost_ += Cp932Cost(byte, data[i++]);
        } else {
          lead_ = byte;
        }
      } else if (byte >= 0x80) {
        cp932_cost_ += kUndefinedCost;
      } else {
        i = SkipAscii(data, i, size);
      }
    }
  }
}

void UnmarkedTextJudge::EndKanaRun() {
  cp932_cost_ += kana_run_ == 1 ? kLoneHalfWidthKanaCost : kana_run_;
  kana_run_ = 0;
}

void UnmarkedTextJudge::Finish() {
  validator_.Finish();
  EndKanaRun();
  if (lead_ != 0) cp932_cost_ += kUndefinedCost;
  lead_ = 0;
}

bool UnmarkedTextJudge::IsUtf8() const {
  return !validator_.invalid() && validator_.saw_non_ascii() && utf8_cost_ < cp932_cost_;
}

}  // namespace encoding
