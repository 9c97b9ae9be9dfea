#pragma once
// UTF-8 byte structure: validating whole streams and single sequences.

#include <cstddef>
#include <string>
#include <string_view>

namespace encoding {

// The UTF-8 form of U+FFFD, which stands for bytes that are no character.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at the start of text (1 to 4), or
// 0 when it starts with a byte that begins none.
std::size_t Utf8SequenceLength(std::string_view text);

// Returns text with each byte that is no part of a well-formed sequence
// replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text);

// Tells whether a stream fed in pieces of any size is well-formed UTF-8, and
// whether it holds anything but ASCII.
class Utf8Validator {
 public:
  void Feed(const unsigned char* data, std::size_t size);
  // Ends the stream: a sequence left incomplete makes it invalid.
  void Finish();
  bool invalid() const { return invalid_; }
  bool saw_non_ascii() const { return saw_non_ascii_; }

 private:
  // The start of a sequence that the piece before ended inside.
  unsigned char pending_[4] = {};
  std::size_t pending_size_ = 0;
  bool invalid_ = false;
  bool saw_non_ascii_ = false;
};

}  // namespace encoding
