/*
 * Looks up one key in the bytes of an INI-style file and returns its value as UTF-8. ReadValue
 * settles the encoding, first by byte-order mark and then by comparing reading costs, and brings
 * the section and key names to the same encoding. UTF-16 is turned into UTF-8 beforehand, so
 * ReadText and its helpers walk just two encodings. The length limit counts code page 932 bytes in
 * both. The conversions share two iconv descriptors kept for the life of the process, so they must
 * not run in two threads at once.
 */
#include "reference_reader.h"

#include <iconv.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace reference {
namespace {

enum class Encoding { kCp932, kUtf8 };

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The gap from 0xA0 to 0xDF keeps half-width katakana, single bytes from 0xA1 to 0xDF, from being
// taken for lead bytes.
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Trail bytes overlap ASCII: "]" (0x5D) can be the second half of a character, so a search for it
// must step by whole characters. "=", quotes, blanks and line ends lie below 0x40 and can be
// sought byte by byte.
bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Where char is signed, a byte such as 0x81 would be negative and fail every range test. The
// caller must keep at below text.size().
unsigned char Byte(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// Converts text with iconv as a whole; nullopt when any of it fails.
std::optional<std::string> Iconv(iconv_t descriptor, std::string_view text) {
  if (descriptor == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Puts the shared descriptor back in its initial state, so that a conversion that failed earlier
  // can't affect this one.
  iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  // Four bytes for each input byte are ample: the largest growth is a half-width katakana, one
  // byte that becomes three in UTF-8.
  std::string out(text.size() * 4 + 16, '\0');
  char* source = const_cast<char*>(text.data());
  std::size_t source_left = text.size();
  char* target = out.data();
  std::size_t target_left = out.size();
  const std::size_t result = iconv(descriptor, &source, &source_left, &target, &target_left);
  // A positive result counts irreversible conversions and is accepted.
  if (result == static_cast<std::size_t>(-1) || source_left != 0) return std::nullopt;
  out.resize(out.size() - target_left);
  return out;
}

// Each descriptor is opened once: opening costs more than converting.
std::optional<std::string> Cp932FromUtf8(std::string_view text) {
  static const iconv_t descriptor = iconv_open("CP932", "UTF-8");
  return Iconv(descriptor, text);
}

std::optional<std::string> Utf8FromCp932(std::string_view text) {
  static const iconv_t descriptor = iconv_open("UTF-8", "CP932");
  return Iconv(descriptor, text);
}

// Expects no surrogates; Utf16ToUtf8 sorts them out first. U+3042 takes the three-byte branch and
// becomes E3 81 82.
void AppendUtf8(std::uint32_t code_point, std::string& out) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

// UTF-16 to UTF-8; a surrogate without its partner and an odd last byte each
// become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool big_endian) {
  std::vector<std::uint32_t> units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t first = Byte(bytes, i);
    const std::uint32_t second = Byte(bytes, i + 1);
    units.push_back(big_endian ? (first << 8) | second : (second << 8) | first);
  }
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t unit = units[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The low
      // half is then skipped, or it would add a U+FFFD of its own.
      AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00), out);
      ++i;
    } else if (high || low) {
      out += kReplacement;
    } else {
      AppendUtf8(unit, out);
    }
  }
  if (bytes.size() % 2 != 0) out += kReplacement;
  return out;
}

bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool HasNonAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// The cost of a code page 932 character by its code, as
// encoding/unmarked_text.h lists them.
unsigned Cp932Cost(unsigned code) {
  if (code < 0x100) return 1;  // half-width katakana
  const unsigned lead = code >> 8;
  // Must come before the next test, which charges four for whatever else has lead 0x83.
  if (lead == 0x81 || lead == 0x82 || (code >= 0x8340 && code <= 0x8396)) return 1;
  if (lead == 0x83 || lead == 0x84) return 4;
  if (lead == 0x87) return 2;
  if (code >= 0x889F && code <= 0x9872) return 2;
  if (code >= 0x989F && code <= 0xEAA4) return 3;
  if (code >= 0xF040 && code <= 0xF9FC) return 8;
  return 4;
}

// The cost of a well-formed UTF-8 text read as UTF-8.
std::uint64_t Utf8ReadingCost(std::string_view text) {
  std::uint64_t cost = 0;
  bool shape = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text, i);
    const std::string_view character = text.substr(i, length);
    i += length;
    if (length == 1) {
      // An ASCII byte in this range would be swallowed as a trail byte if the text were code page
      // 932, so it counts against UTF-8.
      if (shape && character[0] >= 0x40 && character[0] <= 0x7E) cost += 3;
      shape = false;
      continue;
    }
    // True when the last byte of a three-byte character would be a lead byte in code page 932. In
    // E3 81 82 41 the pairs would be E381 and 8241, so the "A" after the character costs 3.
    shape = length == 3 && Byte(character, 2) >= 0x81 && Byte(character, 2) <= 0x9F;
    const std::optional<std::string> cp932 = Cp932FromUtf8(character);
    // Stays 8 for a character that code page 932 lacks.
    unsigned char_cost = 8;
    if (cp932 && cp932->size() == 2) char_cost = Cp932Cost(Byte(*cp932, 0) << 8 | Byte(*cp932, 1));
    if (cp932 && cp932->size() == 1 && Byte(*cp932, 0) >= 0xA1) char_cost = 1;
    // Two-byte sequences start with C2 to DF, which code page 932 reads as half-width katakana, so
    // they are weak evidence for UTF-8. U+00D7 is 0x817E there and rises from 1 to 4.
    if (length == 2 && char_cost < 4) char_cost = 4;
    cost += char_cost;
  }
  return cost;
}

// The cost of a text read as code page 932: a lead byte takes the byte after
// it, whatever that is.
std::uint64_t Cp932ReadingCost(std::string_view text) {
  std::uint64_t cost = 0;
  std::size_t kana_run = 0;
  auto end_run = [&] {
    // A lone katakana costs 2, as much as a run of two; longer runs cost one each. An empty run
    // adds nothing, so this can be called at every other byte.
    cost += kana_run == 1 ? 2 : kana_run;
    kana_run = 0;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = Byte(text, i);
    if (byte >= 0xA1 && byte <= 0xDF) {
      ++kana_run;
      continue;
    }
    end_run();
    if (byte < 0x80) continue;
    if (!IsLeadByte(byte) || i + 1 == text.size()) {
      cost += 10;
      continue;
    }
    // The index moves on even if the pair turns out invalid. CharLength differs: it leaves a byte
    // that is no trail byte to stand alone.
    const unsigned char trail = Byte(text, ++i);
    const bool character = IsTrailByte(trail) && Utf8FromCp932(text.substr(i - 1, 2)).has_value();
    cost += character ? Cp932Cost(byte << 8 | trail) : 10;
  }
  end_run();
  return cost;
}

// A file without a byte-order mark is UTF-8 when all of it is well-formed
// UTF-8, not all ASCII, and its UTF-8 reading costs less than its code page
// 932 reading.
bool ReadsAsUtf8(std::string_view file) {
  // The order matters: Utf8ReadingCost advances by Utf8Length and would not move on at an invalid
  // byte. A tie goes to code page 932. The bytes E3 81 82 cost 1 as UTF-8, but 3 for E381 plus 10
  // for the cut-off lead byte 82 otherwise, so they read as UTF-8.
  return IsWellFormedUtf8(file) && HasNonAscii(file) && Utf8ReadingCost(file) < Cp932ReadingCost(file);
}

// Every invalid UTF-8 byte replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) {
      out += kReplacement;
      // Moves on by one byte, so a sequence cut short after E3 81 yields two replacements.
      ++i;
    } else {
      out += text.substr(i, length);
      i += length;
    }
  }
  return out;
}

// Bytes of the character at text[at]: in code page 932 two for a lead byte
// with a trail byte after it, in UTF-8 a well-formed sequence; else one.
std::size_t CharLength(std::string_view text, std::size_t at, Encoding encoding) {
  if (encoding == Encoding::kCp932) {
    return IsLeadByte(Byte(text, at)) && at + 1 < text.size() && IsTrailByte(Byte(text, at + 1)) ? 2 : 1;
  }
  const std::size_t length = Utf8Length(text, at);
  // Never 0, so loops that add the result always advance.
  return length == 0 ? 1 : length;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// ASCII letters of single-byte characters match either case; the bytes of
// two-byte characters match exactly.
bool NamesMatch(std::string_view name, std::string_view sought, Encoding encoding) {
  // Equal sizes keep every index into sought in range below, where the steps follow name alone.
  if (name.size() != sought.size()) return false;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = CharLength(name, i, encoding);
    if (length == 1) {
      if (FoldCase(name[i]) != FoldCase(sought[i])) return false;
    } else if (name.substr(i, length) != sought.substr(i, length)) {
      return false;
    }
    i += length;
  }
  return true;
}

// Width in code page 932 of one UTF-8 character read from a file: one for
// ASCII and half-width katakana (U+FF61 to U+FF9F), two for all else.
std::size_t Utf8CharWidth(std::string_view character) {
  if (character.size() == 1) return 1;
  if (character.size() == 3) {
    // The bytes EF BD B1 give U+FF71, which is one wide.
    const std::uint32_t code_point = ((Byte(character, 0) & 0x0F) << 12) |
                                     ((Byte(character, 1) & 0x3F) << 6) | (Byte(character, 2) & 0x3F);
    if (code_point >= 0xFF61 && code_point <= 0xFF9F) return 1;
  }
  return 2;
}

// The value as delivered: whole characters up to the limit, in UTF-8.
std::string CutAndConvert(std::string_view value, std::size_t limit, Encoding encoding) {
  std::string out;
  std::size_t width = 0;
  for (std::size_t i = 0; i < value.size();) {
    const std::size_t length = CharLength(value, i, encoding);
    const std::string_view character = value.substr(i, length);
    const bool valid = encoding == Encoding::kCp932 || Utf8Length(value, i) != 0;
    const std::size_t char_width = encoding == Encoding::kCp932 ? length
                                   : valid                      ? Utf8CharWidth(character)
                                                                : 2;
    // Stops for good, so a narrower character further on can't fill the gap: with a limit of 3,
    // two characters of width 2 deliver just the first.
    if (width + char_width > limit) break;
    width += char_width;
    if (encoding == Encoding::kUtf8) {
      out += valid ? std::string(character) : std::string(kReplacement);
    } else if (Byte(character, 0) < 0x80) {
      out += character;
    } else {
      out += Utf8FromCp932(character).value_or(std::string(kReplacement));
    }
    i += length;
  }
  return out;
}

std::string ReadText(std::string_view text, Encoding encoding, std::string_view section, std::string_view key,
                     std::size_t limit) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Runs one step past the end to store the last line without a line end. CR LF yields an empty
  // line in between, which is skipped later.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  bool in_section = false;
  for (std::string_view line : lines) {
    // A NUL hides the rest of its own line only; the next line is read as usual.
    line = line.substr(0, line.find('\0'));
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty()) continue;
    if (line.front() == '[') {
      std::size_t close = 1;
      while (close < line.size() && line[close] != ']') close += CharLength(line, close, encoding);
      if (close >= line.size()) continue;  // no "]": no header
      // Any further complete header ends the search, even one that repeats the section's name.
      if (in_section) return "";
      in_section = NamesMatch(Trim(line.substr(1, close - 1)), section, encoding);
      continue;
    }
    if (!in_section) continue;
    // The first "=" divides the line, so "a=b=c" has the key "a" and the value "b=c". The first
    // matching key wins over later duplicates.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    if (!NamesMatch(Trim(line.substr(0, equals)), key, encoding)) continue;
    std::string_view value = Trim(line.substr(equals + 1));
    // The size test keeps a single quote character from serving as both ends. One pair is removed,
    // after trimming, so blanks inside the quotes survive.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return CutAndConvert(value, limit, encoding);
  }
  return "";
}

}  // namespace

std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const unsigned char lead = Byte(text, at);
  std::size_t length;
  // Bounds for the second byte alone; some lead bytes narrow them. E0 80 80 fails because 80 lies
  // below A0.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char byte = Byte(text, at + i);
    if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

std::size_t Cp932WidthAtLeast(std::string_view utf8) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8Length(utf8, i);
    if (length == 0) return SIZE_MAX;  // no UTF-8 at all
    const std::string_view character = utf8.substr(i, length);
    // Tested before converting, so the count of one doesn't depend on what iconv makes of U+FFFD.
    if (character == kReplacement) {
      width += 1;
    } else {
      // The two blanks only supply a size of 2.
      width += Cp932FromUtf8(character).value_or("  ").size();
    }
    i += length;
  }
  return width;
}

std::string ReadValue(std::string_view file, std::string_view section, std::string_view key,
                      int buffer_size) {
  if (buffer_size < 1) return "";
  // One byte is set aside from the buffer, so a size of 1 gives a limit of 0 and an empty value.
  // The check above keeps the subtraction from wrapping to a huge limit.
  const auto limit = static_cast<std::size_t>(buffer_size - 1);
  const std::string utf8_section = ReplaceInvalidUtf8(section);
  const std::string utf8_key = ReplaceInvalidUtf8(key);
  if (file.substr(0, 3) == "\xEF\xBB\xBF") {
    return ReadText(file.substr(3), Encoding::kUtf8, utf8_section, utf8_key, limit);
  }
  if (file.substr(0, 2) == "\xFF\xFE" || file.substr(0, 2) == "\xFE\xFF") {
    const std::string text = Utf16ToUtf8(file.substr(2), file[0] == '\xFE');
    return ReadText(text, Encoding::kUtf8, utf8_section, utf8_key, limit);
  }
  if (ReadsAsUtf8(file)) {
    return ReadText(file, Encoding::kUtf8, utf8_section, utf8_key, limit);
  }
  // Converts the names as given, not their repaired copies: one that is ill-formed or has no code
  // page 932 form makes the result empty.
  const std::optional<std::string> cp932_section = Cp932FromUtf8(section);
  const std::optional<std::string> cp932_key = Cp932FromUtf8(key);
  if (!cp932_section || !cp932_key) return "";
  return ReadText(file, Encoding::kCp932, *cp932_section, *cp932_key, limit);
}

}  // namespace reference
