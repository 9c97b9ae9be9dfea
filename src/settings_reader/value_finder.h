#pragma once
// Finding values in a settings file fed in pieces of any size, read as
// text in one encoding.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace settings_reader {

// The encodings a finder reads a file in; UTF-16 files reach it as UTF-8.
enum class TextEncoding { kCp932, kUtf8 };

// The section and key of one value a finder looks for, in the finder's
// encoding.
struct SoughtNames {
  std::string section;
  std::string key;
};

// Looks for each value sought in the first section of its name, on the
// first line whose key is its key; names match without regard to ASCII
// case. One pass finds every value as a finder of that value alone would.
// Keeps only what can still matter, so its memory does not grow with the
// file.
template <TextEncoding kEncoding>
class ValueFinder {
 public:
  // limit counts bytes of code page 932. A value without names is never
  // found (its names could not be written in kEncoding).
  ValueFinder(const std::vector<std::optional<SoughtNames>>& sought, std::size_t limit);

  void Feed(const unsigned char* data, std::size_t size);
  // Ends the file: its last line needs no line end.
  void Finish();
  // True once more of the file can change nothing.
  bool done() const { return unsettled_ == 0; }
  // The values found, in the order sought, cut to the limit, in kEncoding
  // (UTF-8 with each invalid byte replaced by U+FFFD); empty where a value
  // reads as nothing.
  const std::vector<std::string>& values() const { return values_; }

 private:
  enum class SectionState { kAhead, kIn, kPassed };
  enum class Line { kStart, kHeader, kKey, kValue, kSkipToEnd };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct Section {
    std::string name;
    SectionState state = SectionState::kAhead;
    std::size_t unsettled = 0;
  };
  struct Value {
    std::string key;
    std::size_t section = kNone;
    bool settled = false;
  };

  const unsigned char* SeekHeader(const unsigned char* p, const unsigned char* end);
  bool StartsLineText(const unsigned char* p, const unsigned char* at) const;
  void Step(unsigned char byte);
  void StartName();
  void AppendName(unsigned char byte);
  bool NameIs(const std::string& sought) const;
  void OnHeader();
  void PassSection(std::size_t section);
  void Settle(std::size_t value);
  void OnKey();
  void AppendValue(unsigned char byte);
  void FinishValue();
  std::string CutToLimit(const unsigned char* text, std::size_t size) const;

  std::vector<Section> sections_;
  std::vector<Value> sought_;
  std::size_t unsettled_ = 0;
  std::size_t limit_;
  // The section sought that the line being read lies in, or kNone.
  std::size_t section_ = kNone;
  Line line_ = Line::kStart;

  // The name being read: leading blanks dropped, kept up to the length of
  // the longest name it may match; too_long_ once it can match none.
  std::string name_;
  std::size_t name_capacity_ = 0;
  bool name_too_long_ = false;
  bool after_lead_byte_ = false;

  // The value being read, from its first non-blank byte: its first bytes up
  // to what the limit can use, and enough of the rest to trim and unquote
  // it; and the values sought on its line.
  std::vector<std::size_t> reading_;
  std::string value_head_;
  std::size_t value_head_capacity_;
  std::uint64_t value_length_ = 0;
  std::uint64_t value_trimmed_length_ = 0;
  unsigned char value_first_byte_ = 0;
  unsigned char value_last_non_blank_ = 0;

  std::vector<std::string> values_;
};

extern template class ValueFinder<TextEncoding::kCp932>;
extern template class ValueFinder<TextEncoding::kUtf8>;

}  // namespace settings_reader
