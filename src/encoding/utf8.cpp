#include "encoding/utf8.h"

#include <cstdint>
#include <cstring>

namespace encoding {
namespace {

constexpr int kIncomplete = -1;

// Checks the UTF-8 sequence at the start of text: its length (1 to 4) when
// well-formed, 0 when not, kIncomplete when text ends inside a sequence that
// is well-formed so far. The narrower ranges for the second byte after some
// lead bytes rule out overlong forms, surrogates and code points past U+10FFFF.
int CheckSequence(const unsigned char* text, std::size_t size) {
  const unsigned char lead = text[0];
  if (lead < 0x80) return 1;
  int length;
  unsigned char second_min = 0x80;
  unsigned char second_max = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_min = 0xA0;
    if (lead == 0xED) second_max = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_min = 0x90;
    if (lead == 0xF4) second_max = 0x8F;
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) == size) return kIncomplete;
    const unsigned char min = i == 1 ? second_min : 0x80;
    const unsigned char max = i == 1 ? second_max : 0xBF;
    if (text[i] < min || text[i] > max) return 0;
  }
  return length;
}

bool EightAsciiBytes(const unsigned char* data) {
  std::uint64_t word;
  std::memcpy(&word, data, sizeof word);
  return (word & 0x8080808080808080ULL) == 0;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  const int length = CheckSequence(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  return length > 0 ? static_cast<std::size_t>(length) : 0;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) {
      out += kReplacementCharacter;
      text.remove_prefix(1);
    } else {
      out.append(text.data(), length);
      text.remove_prefix(length);
    }
  }
  return out;
}

void Utf8Validator::Feed(const unsigned char* data, std::size_t size) {
  std::size_t i = 0;
  while (pending_size_ > 0 && i < size && !invalid_) {
    pending_[pending_size_++] = data[i++];
    const int length = CheckSequence(pending_, pending_size_);
    if (length == 0) invalid_ = true;
    if (length > 0) pending_size_ = 0;
  }
  while (i < size && !invalid_) {
    while (i + 8 <= size && EightAsciiBytes(data + i)) i += 8;
    if (i == size) return;
    if (data[i] < 0x80) {
      ++i;
      continue;
    }
    saw_non_ascii_ = true;
    // Most text past ASCII is three-byte sequences: checked here at once.
    const unsigned char lead = data[i];
    if (lead >= 0xE1 && lead != 0xED && lead <= 0xEF && i + 3 <= size) {
      if ((data[i + 1] & 0xC0) != 0x80 || (data[i + 2] & 0xC0) != 0x80) {
        invalid_ = true;
        return;
      }
      i += 3;
      continue;
    }
    const int length = CheckSequence(data + i, size - i);
    if (length == 0) {
      invalid_ = true;
    } else if (length == kIncomplete) {
      pending_size_ = size - i;
      std::memcpy(pending_, data + i, pending_size_);
      return;
    } else {
      i += static_cast<std::size_t>(length);
    }
  }
}

void Utf8Validator::Finish() {
  if (pending_size_ != 0) invalid_ = true;
}

}  // namespace encoding
