#pragma once
// The byte structure of code page 932: which bytes start and which end a
// two-byte character, and how many bytes a character takes there.

#include <cstddef>

namespace encoding {

// True for the first byte of a two-byte character.
constexpr bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// True for a byte that may follow a lead byte as the character's second byte.
constexpr bool IsCp932TrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Bytes code page 932 takes for the well-formed UTF-8 sequence of length
// bytes: one for ASCII and half-width katakana (U+FF61 to U+FF9F), two for
// all else, including characters code page 932 lacks.
constexpr std::size_t Cp932WidthOfUtf8(const unsigned char* sequence, std::size_t length) {
  if (length == 1) return 1;
  if (length == 3 && sequence[0] == 0xEF &&
      ((sequence[1] == 0xBD && sequence[2] >= 0xA1) || (sequence[1] == 0xBE && sequence[2] <= 0x9F))) {
    return 1;
  }
  return 2;
}

}  // namespace encoding
