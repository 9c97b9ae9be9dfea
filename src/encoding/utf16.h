#pragma once
// Turning a UTF-16 stream, fed in pieces of any size, into UTF-8.

#include <cstddef>
#include <cstdint>

namespace encoding {

class Utf16ToUtf8 {
 public:
  explicit Utf16ToUtf8(bool big_endian) : big_endian_(big_endian) {}

  // The most bytes Convert writes for size bytes of input.
  static constexpr std::size_t MaxOutput(std::size_t size) { return size * 2 + 8; }

  // Writes the UTF-8 form of data to out and returns its length; a unit or
  // surrogate pair split between pieces is completed by the next call. A
  // surrogate without its partner becomes U+FFFD.
  std::size_t Convert(const unsigned char* data, std::size_t size, unsigned char* out);
  // Ends the stream: a lone byte or a high surrogate left over becomes U+FFFD.
  std::size_t Finish(unsigned char* out);

 private:
  std::size_t ConvertUnit(std::uint16_t unit, unsigned char* out);

  bool big_endian_;
  bool has_odd_byte_ = false;
  unsigned char odd_byte_ = 0;
  std::uint16_t high_surrogate_ = 0;  // 0: none pending
};

}  // namespace encoding
