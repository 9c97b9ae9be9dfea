#include "settings_reader/read_value.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "encoding/conversion.h"
#include "encoding/unmarked_text.h"
#include "encoding/utf16.h"
#include "settings_reader/value_finder.h"

namespace settings_reader {
namespace {

constexpr std::size_t kChunkSize = 16 * 1024;

using Cp932Finder = ValueFinder<TextEncoding::kCp932>;
using Utf8Finder = ValueFinder<TextEncoding::kUtf8>;

// The values a finder settled on, read from the file's encoding.
struct Found {
  std::vector<std::string> texts;
  TextEncoding encoding;
};

// Reads up to kChunkSize bytes; false on a read error.
bool ReadChunk(std::FILE* file, unsigned char* chunk, std::size_t& size) {
  size = std::fread(chunk, 1, kChunkSize, file);
  return std::ferror(file) == 0;
}

bool StartsWith(const unsigned char* data, std::size_t size, std::string_view prefix) {
  return size >= prefix.size() && std::memcmp(data, prefix.data(), prefix.size()) == 0;
}

bool IsAscii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool AllAscii(const std::vector<std::string>& texts) {
  return std::all_of(texts.begin(), texts.end(), IsAscii);
}

std::vector<std::optional<SoughtNames>> Utf8Names(const std::vector<ValueName>& names) {
  std::vector<std::optional<SoughtNames>> sought;
  for (const ValueName& name : names) {
    sought.push_back(SoughtNames{encoding::Utf8FromNative(name.section), encoding::Utf8FromNative(name.key)});
  }
  return sought;
}

// Names code page 932 can't write are never found in it.
std::vector<std::optional<SoughtNames>> Cp932Names(const std::vector<ValueName>& names) {
  std::vector<std::optional<SoughtNames>> sought;
  for (const ValueName& name : names) {
    const std::optional<std::string> section = encoding::Cp932FromNative(name.section);
    const std::optional<std::string> key = encoding::Cp932FromNative(name.key);
    sought.push_back(section && key ? std::optional(SoughtNames{*section, *key}) : std::nullopt);
  }
  return sought;
}

// Reads a file with no byte-order mark: UTF-8 where encoding::UnmarkedTextJudge
// tells so, else code page 932. Both readings run side by side, so one pass
// decides; the file is read on only while the choice can still matter.
std::optional<Found> ReadUnmarked(std::FILE* file, unsigned char* chunk, std::size_t size,
                                  const std::vector<ValueName>& names, std::size_t limit) {
  Cp932Finder cp932(Cp932Names(names), limit);
  Utf8Finder utf8(Utf8Names(names), limit);
  encoding::UnmarkedTextJudge judge;

  for (;;) {
    judge.Feed(chunk, size);
    cp932.Feed(chunk, size);
    if (!judge.invalid_utf8()) utf8.Feed(chunk, size);
    if (cp932.done() && judge.invalid_utf8()) break;
    if (cp932.done() && utf8.done() && cp932.values() == utf8.values() && AllAscii(cp932.values())) break;
    if (size < kChunkSize) {
      judge.Finish();
      cp932.Finish();
      utf8.Finish();
      break;
    }
    if (!ReadChunk(file, chunk, size)) return std::nullopt;
  }
  if (judge.IsUtf8()) return Found{utf8.values(), TextEncoding::kUtf8};
  return Found{cp932.values(), TextEncoding::kCp932};
}

// Reads a file after its UTF-8 byte-order mark, or a UTF-8 file without one.
std::optional<Found> ReadUtf8(std::FILE* file, unsigned char* chunk, std::size_t size, std::size_t skip,
                              const std::vector<ValueName>& names, std::size_t limit) {
  Utf8Finder finder(Utf8Names(names), limit);
  finder.Feed(chunk + skip, size - skip);
  while (!finder.done() && size == kChunkSize) {
    if (!ReadChunk(file, chunk, size)) return std::nullopt;
    finder.Feed(chunk, size);
  }
  finder.Finish();
  return Found{finder.values(), TextEncoding::kUtf8};
}

// Reads a file after its UTF-16 byte-order mark, turned into UTF-8 on the way.
std::optional<Found> ReadUtf16(std::FILE* file, unsigned char* chunk, std::size_t size, bool big_endian,
                               const std::vector<ValueName>& names, std::size_t limit) {
  Utf8Finder finder(Utf8Names(names), limit);
  encoding::Utf16ToUtf8 converter(big_endian);
  unsigned char utf8[encoding::Utf16ToUtf8::MaxOutput(kChunkSize)];
  std::size_t skip = 2;
  for (;;) {
    finder.Feed(utf8, converter.Convert(chunk + skip, size - skip, utf8));
    skip = 0;
    if (finder.done() || size < kChunkSize) break;
    if (!ReadChunk(file, chunk, size)) return std::nullopt;
  }
  finder.Feed(utf8, converter.Finish(utf8));
  finder.Finish();
  return Found{finder.values(), TextEncoding::kUtf8};
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The buffer's last byte holds the terminating NUL: a buffer of 50 delivers
// at most 49 bytes, counted in code page 932.
std::size_t LimitOf(int buffer_size) { return static_cast<std::size_t>(buffer_size - 1); }

std::vector<std::string> InNativeEncoding(const std::optional<Found>& found, std::size_t count) {
  std::vector<std::string> values(count);
  if (!found) return values;
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = found->encoding == TextEncoding::kCp932 ? encoding::NativeFromCp932(found->texts[i])
                                                        : encoding::NativeFromUtf8(found->texts[i]);
  }
  return values;
}

}  // namespace

std::vector<std::string> ReadValues(std::FILE* file, const std::vector<ValueName>& names, int buffer_size) {
  if (buffer_size < 1) return std::vector<std::string>(names.size());
  const std::size_t limit = LimitOf(buffer_size);
  unsigned char chunk[kChunkSize];
  std::size_t size = 0;
  if (!ReadChunk(file, chunk, size)) return std::vector<std::string>(names.size());
  std::optional<Found> found;
  if (StartsWith(chunk, size, kUtf8Mark)) {
    found = ReadUtf8(file, chunk, size, kUtf8Mark.size(), names, limit);
  } else if (StartsWith(chunk, size, "\xFF\xFE")) {
    found = ReadUtf16(file, chunk, size, false, names, limit);
  } else if (StartsWith(chunk, size, "\xFE\xFF")) {
    found = ReadUtf16(file, chunk, size, true, names, limit);
  } else {
    found = ReadUnmarked(file, chunk, size, names, limit);
  }
  return InNativeEncoding(found, names.size());
}

// UTF-16's byte-order marks are no UTF-8, so the judge refuses them.
bool IsUtf8File(std::FILE* file) {
  unsigned char chunk[kChunkSize];
  std::size_t size = 0;
  if (!ReadChunk(file, chunk, size)) return false;
  if (StartsWith(chunk, size, kUtf8Mark)) return true;
  encoding::UnmarkedTextJudge judge;
  for (;;) {
    judge.Feed(chunk, size);
    if (judge.invalid_utf8()) return false;
    if (size < kChunkSize) break;
    if (!ReadChunk(file, chunk, size)) return false;
  }
  judge.Finish();
  return judge.IsUtf8();
}

std::vector<std::string> ReadUtf8Values(std::FILE* file, const std::vector<ValueName>& names,
                                        int buffer_size) {
  if (buffer_size < 1) return std::vector<std::string>(names.size());
  unsigned char chunk[kChunkSize];
  std::size_t size = 0;
  if (!ReadChunk(file, chunk, size)) return std::vector<std::string>(names.size());
  const std::size_t skip = StartsWith(chunk, size, kUtf8Mark) ? kUtf8Mark.size() : 0;
  return InNativeEncoding(ReadUtf8(file, chunk, size, skip, names, LimitOf(buffer_size)), names.size());
}

}  // namespace settings_reader
