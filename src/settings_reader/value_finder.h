#pragma once
// Finding one value in a settings file fed in pieces of any size, read as
// text in one encoding.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace settings_reader {

// The encodings a finder reads a file in; UTF-16 files reach it as UTF-8.
enum class TextEncoding { kCp932, kUtf8 };

// The section and key a finder looks for, in the finder's encoding.
struct SoughtNames {
  std::string section;
  std::string key;
};

// Looks in the first section named sought.section for the first line whose
// key is sought.key; names match without regard to ASCII case. Keeps only
// what can still matter, so its memory does not grow with the file.
template <TextEncoding kEncoding>
class ValueFinder {
 public:
  // limit counts bytes of code page 932. With no names the finder finds
  // nothing (the names could not be written in kEncoding).
  ValueFinder(std::optional<SoughtNames> sought, std::size_t limit);

  void Feed(const unsigned char* data, std::size_t size);
  // Ends the file: its last line needs no line end.
  void Finish();
  // True once more of the file can change nothing.
  bool done() const { return place_ == Place::kDone; }
  // The value found, cut to the limit, in kEncoding (UTF-8 with each invalid
  // byte replaced by U+FFFD); empty when the value reads as nothing.
  const std::string& value() const { return value_; }

 private:
  enum class Place { kBeforeSection, kInSection, kDone };
  enum class Line { kStart, kHeader, kKey, kValue, kSkipToEnd };

  const unsigned char* SeekHeader(const unsigned char* p, const unsigned char* end);
  bool StartsLineText(const unsigned char* p, const unsigned char* at) const;
  void Step(unsigned char byte);
  void StartName();
  void AppendName(unsigned char byte);
  bool NameIs(const std::string& sought) const;
  void OnHeader();
  void AppendValue(unsigned char byte);
  void FinishValue();
  std::string CutToLimit(const unsigned char* text, std::size_t size) const;

  SoughtNames sought_;
  std::size_t limit_;
  Place place_ = Place::kBeforeSection;
  Line line_ = Line::kStart;

  // The name being read: leading blanks dropped, kept up to the length of
  // the name sought; too_long_ once it can no longer match.
  std::string name_;
  std::size_t name_capacity_ = 0;
  bool name_too_long_ = false;
  bool after_lead_byte_ = false;

  // The value being read, from its first non-blank byte: its first bytes up
  // to what the limit can use, and enough of the rest to trim and unquote it.
  std::string value_head_;
  std::size_t value_head_capacity_;
  std::uint64_t value_length_ = 0;
  std::uint64_t value_trimmed_length_ = 0;
  unsigned char value_first_byte_ = 0;
  unsigned char value_last_non_blank_ = 0;

  std::string value_;
};

extern template class ValueFinder<TextEncoding::kCp932>;
extern template class ValueFinder<TextEncoding::kUtf8>;

}  // namespace settings_reader
