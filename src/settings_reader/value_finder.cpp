#include "settings_reader/value_finder.h"

#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "encoding/cp932.h"
#include "encoding/utf8.h"

namespace settings_reader {
namespace {

bool IsBlank(unsigned char byte) { return byte == ' ' || byte == '\t'; }
bool IsLineEnd(unsigned char byte) { return byte == '\n' || byte == '\r'; }

unsigned char FoldAsciiCase(unsigned char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Bytes of the kept head of a value per byte of code page 932 the limit
// allows: one in code page 932; in UTF-8 at most three (a half-width
// katakana takes three bytes and counts one), with room to spare.
template <TextEncoding kEncoding>
constexpr std::size_t kHeadBytesPerLimitByte = kEncoding == TextEncoding::kCp932 ? 1 : 4;

// Finds line ends (CR or LF) in one piece of the file, remembering where the
// next of each lies so that each part of the piece is searched once.
class LineEndSearch {
 public:
  explicit LineEndSearch(const unsigned char* end) : end_(end) {}

  // The first CR or LF at or after from, or the piece's end.
  const unsigned char* Next(const unsigned char* from) {
    if (next_lf_ == nullptr || next_lf_ < from) next_lf_ = Find(from, '\n');
    if (next_cr_ == nullptr || next_cr_ < from) next_cr_ = Find(from, '\r');
    return next_lf_ < next_cr_ ? next_lf_ : next_cr_;
  }

 private:
  const unsigned char* Find(const unsigned char* from, unsigned char byte) const {
    const void* found = std::memchr(from, byte, static_cast<std::size_t>(end_ - from));
    return found != nullptr ? static_cast<const unsigned char*>(found) : end_;
  }

  const unsigned char* end_;
  const unsigned char* next_lf_ = nullptr;
  const unsigned char* next_cr_ = nullptr;
};

// Whether a name read (less its blanks) is sought. Only ASCII letters fold:
// in code page 932 a trail byte is compared as it is.
template <TextEncoding kEncoding>
bool SameName(std::string_view name, std::string_view sought) {
  if (name.size() != sought.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    const auto wanted = static_cast<unsigned char>(sought[i]);
    if (kEncoding == TextEncoding::kCp932 && encoding::IsCp932LeadByte(byte) && i + 1 < name.size() &&
        encoding::IsCp932TrailByte(static_cast<unsigned char>(name[i + 1]))) {
      if (byte != wanted || name[i + 1] != sought[i + 1]) return false;
      ++i;
    } else if (FoldAsciiCase(byte) != FoldAsciiCase(wanted)) {
      return false;
    }
  }
  return true;
}

}  // namespace

template <TextEncoding kEncoding>
ValueFinder<kEncoding>::ValueFinder(const std::vector<std::optional<SoughtNames>>& sought, std::size_t limit)
    : sought_(sought.size()), limit_(limit), values_(sought.size()) {
  constexpr std::size_t per_byte = kHeadBytesPerLimitByte<kEncoding>;
  const std::size_t most = std::numeric_limits<std::size_t>::max() / per_byte - 2;
  value_head_capacity_ = per_byte * ((limit < most ? limit : most) + 2);
  for (std::size_t i = 0; i < sought.size(); ++i) {
    if (!sought[i]) {
      sought_[i].settled = true;
      continue;
    }
    // Sections whose names match alike are one section.
    std::size_t section = 0;
    while (section < sections_.size() && !SameName<kEncoding>(sought[i]->section, sections_[section].name)) {
      ++section;
    }
    if (section == sections_.size()) sections_.push_back({sought[i]->section});
    ++sections_[section].unsettled;
    sought_[i].key = sought[i]->key;
    sought_[i].section = section;
    ++unsettled_;
  }
}

template <TextEncoding kEncoding>
void ValueFinder<kEncoding>::Feed(const unsigned char* data, std::size_t size) {
  const unsigned char* p = data;
  const unsigned char* const end = data + size;
  LineEndSearch line_ends(end);
  while (p != end && !done()) {
    if (section_ == kNone && (line_ == Line::kStart || line_ == Line::kSkipToEnd)) {
      p = SeekHeader(p, end);
    } else if (line_ == Line::kSkipToEnd) {
      p = line_ends.Next(p);
      if (p == end) return;
      line_ = Line::kStart;
      ++p;
    } else if (line_ == Line::kValue && value_head_.size() == value_head_capacity_) {
      // Past the kept head only the value's end and its last non-blank byte matter.
      for (; p != end && !IsLineEnd(*p) && *p != 0; ++p) {
        ++value_length_;
        if (!IsBlank(*p)) {
          value_trimmed_length_ = value_length_;
          value_last_non_blank_ = *p;
        }
      }
      if (p != end) Step(*p++);
    } else {
      Step(*p++);
    }
  }
}

// Outside the sections sought only headers matter: moves on to the next "["
// that starts a line's text. In code page 932 a trail byte "[" always follows
// its lead byte, so it never starts a line's text.
template <TextEncoding kEncoding>
const unsigned char* ValueFinder<kEncoding>::SeekHeader(const unsigned char* p, const unsigned char* end) {
  for (const unsigned char* from = p; from != end;) {
    const auto* bracket =
        static_cast<const unsigned char*>(std::memchr(from, '[', static_cast<std::size_t>(end - from)));
    if (bracket == nullptr) break;
    if (StartsLineText(p, bracket)) {
      line_ = Line::kHeader;
      StartName();
      return bracket + 1;
    }
    from = bracket + 1;
  }
  line_ = StartsLineText(p, end) ? Line::kStart : Line::kSkipToEnd;
  return end;
}

// Whether only blanks lie before at on its line, for at in [p, end] where the
// line was in state line_ at p.
template <TextEncoding kEncoding>
bool ValueFinder<kEncoding>::StartsLineText(const unsigned char* p, const unsigned char* at) const {
  while (at != p && IsBlank(at[-1])) --at;
  return at == p ? line_ == Line::kStart : IsLineEnd(at[-1]);
}

template <TextEncoding kEncoding>
void ValueFinder<kEncoding>::Finish() {
  if (done()) return;
  if (line_ == Line::kValue) FinishValue();
  for (std::size_t i = 0; i < sought_.size(); ++i) Settle(i);
}

// Advances the line being read by one byte. A NUL ends the line's text: the
// rest of the line is skipped.
template <TextEncoding kEncoding>
void ValueFinder<kEncoding>::Step(unsigned char byte) {
  switch (line_) {
    case Line::kStart:
      if (IsBlank(byte) || IsLineEnd(byte)) return;
      if (byte == '[') {
        line_ = Line::kHeader;
        StartName();
      } else if (byte != 0 && section_ != kNone) {
        line_ = Line::kKey;
        StartName();
        Step(byte);  // as any byte of the key: it may be the "=" of an empty one
      } else {
        line_ = Line::kSkipToEnd;
      }
      return;

    case Line::kHeader:
      // In code page 932 a trail byte may have the value of "]".
      if (after_lead_byte_ && encoding::IsCp932TrailByte(byte)) {
        after_lead_byte_ = false;
      } else if (byte == ']') {
        OnHeader();
        line_ = Line::kSkipToEnd;
        return;
      } else if (IsLineEnd(byte)) {
        line_ = Line::kStart;  // "[" without "]": no section header, and no key
        return;
      } else if (byte == 0) {
        line_ = Line::kSkipToEnd;
        return;
      } else {
        after_lead_byte_ = kEncoding == TextEncoding::kCp932 && encoding::IsCp932LeadByte(byte);
      }
      // Inside a section sought any header ends it, whatever its name.
      AppendName(byte);
      if (name_too_long_ && section_ == kNone) line_ = Line::kSkipToEnd;
      return;

    case Line::kKey:
      if (byte == '=') {
        OnKey();
      } else if (IsLineEnd(byte)) {
        line_ = Line::kStart;  // no "=": no key
      } else if (byte == 0) {
        line_ = Line::kSkipToEnd;
      } else {
        AppendName(byte);
        if (name_too_long_) line_ = Line::kSkipToEnd;
      }
      return;

    case Line::kValue:
      if (IsLineEnd(byte) || byte == 0) {
        FinishValue();
        line_ = byte == 0 ? Line::kSkipToEnd : Line::kStart;
      } else {
        AppendValue(byte);
      }
      return;

    case Line::kSkipToEnd:  // Feed steps over these lines itself
      return;
  }
}

// A header can match the sections not yet met, a key the values of its
// section not yet found.
template <TextEncoding kEncoding>
void ValueFinder<kEncoding>::StartName() {
  name_.clear();
  name_capacity_ = 0;
  if (line_ == Line::kHeader) {
    for (const Section& section : sections_) {
      if (section.state == SectionState::kAhead && section.name.size() > name_capacity_) {
        name_capacity_ = section.name.size();
      }
    }
  } else {
    for (const Value& value : sought_) {
      if (!value.settled && value.section == section_ && value.key.size() > name_capacity_) {
        name_capacity_ = value.key.size();
      }
    }
  }
  name_too_long_ = false;
  after_lead_byte_ = false;
}

// Keeps a byte of a name; bytes past the length sought can only be trailing
// blanks of a name that still matches.
template <TextEncoding kEncoding>
void ValueFinder<kEncoding>::AppendName(unsigned char byte) {
  if (name_.empty() && IsBlank(byte)) return;
  if (name_.size() < name_capacity_) {
    name_.push_back(static_cast<char>(byte));
  } else if (!IsBlank(byte)) {
    name_too_long_ = true;
  }
}

// Compares the name read, less trailing blanks, with sought.
template <TextEncoding kEncoding>
bool ValueFinder<kEncoding>::NameIs(const std::string& sought) const {
  if (name_too_long_) return false;
  std::string_view name = name_;
  while (!name.empty() && IsBlank(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
  return SameName<kEncoding>(name, sought);
}

// A header ends the section sought it lies in, and starts the first section
// of its name. Only the first section of a name is searched, and a section
// with nothing left to find is passed at once.
template <TextEncoding kEncoding>
void ValueFinder<kEncoding>::OnHeader() {
  if (section_ != kNone) PassSection(section_);
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (sections_[i].state == SectionState::kAhead && NameIs(sections_[i].name)) {
      sections_[i].state = SectionState::kIn;
      section_ = i;
      break;
    }
  }
}

template <TextEncoding kEncoding>
void ValueFinder<kEncoding>::PassSection(std::size_t section) {
  sections_[section].state = SectionState::kPassed;
  if (section_ == section) section_ = kNone;
  for (std::size_t i = 0; i < sought_.size(); ++i) {
    if (sought_[i].section == section) Settle(i);
  }
}

template <TextEncoding kEncoding>
void ValueFinder<kEncoding>::Settle(std::size_t value) {
  if (sought_[value].settled) return;
  sought_[value].settled = true;
  --unsettled_;
  if (--sections_[sought_[value].section].unsettled == 0) PassSection(sought_[value].section);
}

// The first line of a key gives its value to every value sought under that
// key, even when empty.
template <TextEncoding kEncoding>
void ValueFinder<kEncoding>::OnKey() {
  reading_.clear();
  for (std::size_t i = 0; i < sought_.size(); ++i) {
    if (!sought_[i].settled && sought_[i].section == section_ && NameIs(sought_[i].key)) {
      reading_.push_back(i);
    }
  }
  if (reading_.empty()) {
    line_ = Line::kSkipToEnd;
    return;
  }
  line_ = Line::kValue;
  value_head_.clear();
  value_length_ = 0;
  value_trimmed_length_ = 0;
  value_first_byte_ = 0;
  value_last_non_blank_ = 0;
}

template <TextEncoding kEncoding>
void ValueFinder<kEncoding>::AppendValue(unsigned char byte) {
  if (value_length_ == 0) {
    if (IsBlank(byte)) return;
    value_first_byte_ = byte;
  }
  if (value_head_.size() < value_head_capacity_) value_head_.push_back(static_cast<char>(byte));
  ++value_length_;
  if (!IsBlank(byte)) {
    value_trimmed_length_ = value_length_;
    value_last_non_blank_ = byte;
  }
}

// Trims the value, takes off one pair of matching quotes around all of it,
// and cuts it to the limit.
// Neither blanks nor quotes are ever trail bytes, so this works on bytes.
template <TextEncoding kEncoding>
void ValueFinder<kEncoding>::FinishValue() {
  std::uint64_t begin = 0;
  std::uint64_t end = value_trimmed_length_;
  if (end >= 2 && (value_first_byte_ == '"' || value_first_byte_ == '\'') &&
      value_last_non_blank_ == value_first_byte_) {
    begin = 1;
    --end;
  }
  if (end > value_head_.size()) end = value_head_.size();
  const std::string value = CutToLimit(reinterpret_cast<const unsigned char*>(value_head_.data()) + begin,
                                       static_cast<std::size_t>(end - begin));
  for (const std::size_t i : reading_) {
    values_[i] = value;
    Settle(i);
  }
}

// The longest run of whole characters from the start of text that code page
// 932 holds in limit_ bytes, the buffer size less the terminating NUL's byte:
// a buffer of 50 delivers at most 49 bytes, counted in code page 932.
template <TextEncoding kEncoding>
std::string ValueFinder<kEncoding>::CutToLimit(const unsigned char* text, std::size_t size) const {
  std::string cut;
  std::size_t width = 0;
  std::size_t i = 0;
  while (i < size) {
    if constexpr (kEncoding == TextEncoding::kCp932) {
      const std::size_t length =
          encoding::IsCp932LeadByte(text[i]) && i + 1 < size && encoding::IsCp932TrailByte(text[i + 1]) ? 2
                                                                                                        : 1;
      if (width + length > limit_) break;
      width += length;
      i += length;
    } else {
      const std::size_t length =
          encoding::Utf8SequenceLength(std::string_view(reinterpret_cast<const char*>(text + i), size - i));
      const std::size_t char_width = length == 0 ? 2 : encoding::Cp932WidthOfUtf8(text + i, length);
      if (width + char_width > limit_) break;
      width += char_width;
      if (length == 0) {
        cut += encoding::kReplacementCharacter;
        ++i;
      } else {
        cut.append(reinterpret_cast<const char*>(text + i), length);
        i += length;
      }
    }
  }
  if constexpr (kEncoding == TextEncoding::kCp932) cut.assign(reinterpret_cast<const char*>(text), i);
  return cut;
}

template class ValueFinder<TextEncoding::kCp932>;
template class ValueFinder<TextEncoding::kUtf8>;

}  // namespace settings_reader
