/*
 * Joins bytes into 16-bit units and units into code points, writing each code point as UTF-8. An
 * odd byte or a high surrogate at the end of one Convert call is kept in members and completed by
 * the next, so pieces must arrive in stream order. Finish comes last and turns what is still kept
 * into U+FFFD.
 */
#include "encoding/utf16.h"

namespace encoding {
namespace {

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Writes code point in UTF-8 to out; returns its length.
std::size_t EncodeUtf8(std::uint32_t code_point, unsigned char* out) {
  if (code_point < 0x80) {
    out[0] = static_cast<unsigned char>(code_point);
    return 1;
  }
  if (code_point < 0x800) {
    out[0] = static_cast<unsigned char>(0xC0 | (code_point >> 6));
    out[1] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
    return 2;
  }
  if (code_point < 0x10000) {
    out[0] = static_cast<unsigned char>(0xE0 | (code_point >> 12));
    out[1] = static_cast<unsigned char>(0x80 | ((code_point >> 6) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
    return 3;
  }
  out[0] = static_cast<unsigned char>(0xF0 | (code_point >> 18));
  out[1] = static_cast<unsigned char>(0x80 | ((code_point >> 12) & 0x3F));
  out[2] = static_cast<unsigned char>(0x80 | ((code_point >> 6) & 0x3F));
  out[3] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
  return 4;
}

constexpr std::uint32_t kReplacement = 0xFFFD;

}  // namespace

std::size_t Utf16ToUtf8::ConvertUnit(std::uint16_t unit, unsigned char* out) {
  std::size_t written = 0;
  if (high_surrogate_ != 0) {
    if (IsLowSurrogate(unit)) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as
      // F0 9F 98 80.
      const std::uint32_t code_point =
          0x10000 + ((static_cast<std::uint32_t>(high_surrogate_) - 0xD800) << 10) + (unit - 0xDC00);
      high_surrogate_ = 0;
      return EncodeUtf8(code_point, out);
    }
    // The kept surrogate got no partner, but unit itself is still handled below, so one call can
    // write two characters, up to six bytes.
    high_surrogate_ = 0;
    written = EncodeUtf8(kReplacement, out);
  }
  if (IsHighSurrogate(unit)) {
    high_surrogate_ = unit;
    return written;
  }
  return written + EncodeUtf8(IsLowSurrogate(unit) ? kReplacement : unit, out + written);
}

std::size_t Utf16ToUtf8::Convert(const unsigned char* data, std::size_t size, unsigned char* out) {
  std::size_t written = 0;
  std::size_t i = 0;
  auto unit_of = [this](unsigned char first, unsigned char second) {
    return static_cast<std::uint16_t>(big_endian_ ? (first << 8) | second : (second << 8) | first);
  };
  // The kept byte pairs with data[0], which shifts the remaining pairs to start at index 1; an
  // empty piece leaves it kept.
  if (has_odd_byte_ && size > 0) {
    written += ConvertUnit(unit_of(odd_byte_, data[0]), out);
    has_odd_byte_ = false;
    i = 1;
  }
  for (; i + 1 < size; i += 2) written += ConvertUnit(unit_of(data[i], data[i + 1]), out + written);
  if (i < size) {
    has_odd_byte_ = true;
    odd_byte_ = data[i];
  }
  return written;
}

// The surrogate came before the odd byte in the stream, so its replacement is written first; with
// both left over, out receives six bytes.
std::size_t Utf16ToUtf8::Finish(unsigned char* out) {
  std::size_t written = 0;
  if (high_surrogate_ != 0) {
    high_surrogate_ = 0;
    written += EncodeUtf8(kReplacement, out);
  }
  if (has_odd_byte_) {
    has_odd_byte_ = false;
    written += EncodeUtf8(kReplacement, out + written);
  }
  return written;
}

}  // namespace encoding
