#include "settings_reader/read_value.h"

#include <cstring>
#include <optional>
#include <utility>

#include "encoding/conversion.h"
#include "encoding/utf16.h"
#include "encoding/utf8.h"
#include "settings_reader/value_finder.h"

namespace settings_reader {
namespace {

constexpr std::size_t kChunkSize = 16 * 1024;

using Cp932Finder = ValueFinder<TextEncoding::kCp932>;
using Utf8Finder = ValueFinder<TextEncoding::kUtf8>;

// The value a finder settled on, read from the file's encoding.
struct Found {
  std::string text;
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

// Reads a file with no byte-order mark: code page 932, unless all of it is
// well-formed UTF-8 and not all ASCII. Both readings run side by side, so one
// pass decides; the file is read on only while the choice can still matter.
std::optional<Found> ReadUnmarked(std::FILE* file, unsigned char* chunk, std::size_t size,
                                  std::string_view section, std::string_view key, std::size_t limit) {
  std::optional<SoughtNames> cp932_names;
  const std::optional<std::string> cp932_section = encoding::Cp932FromNative(section);
  const std::optional<std::string> cp932_key = encoding::Cp932FromNative(key);
  if (cp932_section && cp932_key) cp932_names = SoughtNames{*cp932_section, *cp932_key};
  Cp932Finder cp932(std::move(cp932_names), limit);
  Utf8Finder utf8(SoughtNames{encoding::Utf8FromNative(section), encoding::Utf8FromNative(key)}, limit);
  encoding::Utf8Validator validator;

  for (;;) {
    validator.Feed(chunk, size);
    cp932.Feed(chunk, size);
    if (!validator.invalid()) utf8.Feed(chunk, size);
    if (cp932.done() && validator.invalid()) break;
    if (cp932.done() && utf8.done() && cp932.value() == utf8.value() && IsAscii(cp932.value())) break;
    if (size < kChunkSize) {
      validator.Finish();
      cp932.Finish();
      utf8.Finish();
      break;
    }
    if (!ReadChunk(file, chunk, size)) return std::nullopt;
  }
  if (!validator.invalid() && validator.saw_non_ascii()) return Found{utf8.value(), TextEncoding::kUtf8};
  return Found{cp932.value(), TextEncoding::kCp932};
}

// Reads a file after its UTF-8 byte-order mark.
std::optional<Found> ReadUtf8(std::FILE* file, unsigned char* chunk, std::size_t size, std::size_t skip,
                              std::string_view section, std::string_view key, std::size_t limit) {
  Utf8Finder finder(SoughtNames{encoding::Utf8FromNative(section), encoding::Utf8FromNative(key)}, limit);
  finder.Feed(chunk + skip, size - skip);
  while (!finder.done() && size == kChunkSize) {
    if (!ReadChunk(file, chunk, size)) return std::nullopt;
    finder.Feed(chunk, size);
  }
  finder.Finish();
  return Found{finder.value(), TextEncoding::kUtf8};
}

// Reads a file after its UTF-16 byte-order mark, turned into UTF-8 on the way.
std::optional<Found> ReadUtf16(std::FILE* file, unsigned char* chunk, std::size_t size, bool big_endian,
                               std::string_view section, std::string_view key, std::size_t limit) {
  Utf8Finder finder(SoughtNames{encoding::Utf8FromNative(section), encoding::Utf8FromNative(key)}, limit);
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
  return Found{finder.value(), TextEncoding::kUtf8};
}

}  // namespace

std::size_t ReadValue(std::FILE* file, std::string_view section, std::string_view key, int buffer_size,
                      std::string& value) {
  value.clear();
  // The buffer's last byte holds the terminating NUL: a buffer of 50
  // delivers at most 49 bytes, counted in code page 932.
  if (buffer_size < 1) return 0;
  const auto limit = static_cast<std::size_t>(buffer_size - 1);

  unsigned char chunk[kChunkSize];
  std::size_t size = 0;
  if (!ReadChunk(file, chunk, size)) return 0;
  std::optional<Found> found;
  if (StartsWith(chunk, size, "\xEF\xBB\xBF")) {
    found = ReadUtf8(file, chunk, size, 3, section, key, limit);
  } else if (StartsWith(chunk, size, "\xFF\xFE")) {
    found = ReadUtf16(file, chunk, size, false, section, key, limit);
  } else if (StartsWith(chunk, size, "\xFE\xFF")) {
    found = ReadUtf16(file, chunk, size, true, section, key, limit);
  } else {
    found = ReadUnmarked(file, chunk, size, section, key, limit);
  }
  if (!found || found->text.empty()) return 0;
  value = found->encoding == TextEncoding::kCp932 ? encoding::NativeFromCp932(found->text)
                                                  : encoding::NativeFromUtf8(found->text);
  return value.size();
}

}  // namespace settings_reader
