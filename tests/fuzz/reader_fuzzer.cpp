// Reads one value of a random settings file and holds the result against the
// plain model of reference_reader.cpp; then reads it again in one pass with
// the launcher's own names and holds each value read to the model's.
//
// Input: buffer size (2 bytes, little-endian; 0xFFFF for the largest int,
// else taken modulo 1024, less one), filler length (2 bytes, modulo 40000:
// up to two boundaries of the reader's 16 KiB buffer), filler place
// (1 byte, a fraction of the file) and filler byte (1 byte), then the section,
// a NUL, the key, a NUL and the file's bytes. The filler carries the file's
// text across the boundaries of the reader's own buffer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "reference_reader.h"
#include "settings_reader/read_value.h"

namespace {

constexpr std::size_t kHeaderSize = 6;

void PrintEscaped(const char* label, std::string_view text) {
  std::fprintf(stderr, "%s (%zu bytes): \"", label, text.size());
  for (const char c : text.substr(0, 600)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
      std::fputc(byte, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", byte);
    }
  }
  std::fprintf(stderr, "%s\"\n", text.size() > 600 ? "..." : "");
}

[[noreturn]] void Fail(const char* what, std::string_view section, std::string_view key, int buffer_size,
                       std::string_view read, std::string_view expected) {
  std::fprintf(stderr, "reader_fuzzer: %s; buffer size %d\n", what, buffer_size);
  PrintEscaped("section", section);
  PrintEscaped("key", key);
  PrintEscaped("read", read);
  PrintEscaped("expected", expected);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderSize) return 0;
  const unsigned buffer_raw = data[0] | (data[1] << 8);
  const int buffer_size =
      buffer_raw == 0xFFFF ? std::numeric_limits<int>::max() : static_cast<int>(buffer_raw % 1024) - 1;
  const std::size_t filler_length = (data[2] | (data[3] << 8)) % 40000;
  const std::string_view rest(reinterpret_cast<const char*>(data + kHeaderSize), size - kHeaderSize);
  const std::size_t section_end = rest.find('\0');
  if (section_end == std::string_view::npos) return 0;
  const std::size_t key_end = rest.find('\0', section_end + 1);
  if (key_end == std::string_view::npos) return 0;
  const std::string_view section = rest.substr(0, section_end);
  const std::string_view key = rest.substr(section_end + 1, key_end - section_end - 1);
  const std::string_view content = rest.substr(key_end + 1);

  const std::size_t filler_at = content.size() * data[4] / 255;
  std::string file(content.substr(0, filler_at));
  file.append(filler_length, static_cast<char>(data[5]));
  file += content.substr(filler_at);

  // fmemopen wants a buffer of at least one byte, even for an empty file.
  std::string buffer = file.empty() ? std::string(1, '\0') : file;
  std::FILE* stream = fmemopen(buffer.data(), file.size(), "rb");
  if (stream == nullptr) return 0;
  const std::string value =
      settings_reader::ReadValues(stream, {{std::string(section), std::string(key)}}, buffer_size).front();
  std::fclose(stream);

  const std::string expected = reference::ReadValue(file, section, key, buffer_size);
  if (value != expected) Fail("value differs from the model", section, key, buffer_size, value, expected);
  // Checked on their own too, so that a fault the model shares still shows.
  if (buffer_size < 1 && !value.empty())
    Fail("value from no buffer", section, key, buffer_size, value, expected);
  if (buffer_size >= 1 && reference::Cp932WidthAtLeast(value) > static_cast<std::size_t>(buffer_size - 1)) {
    Fail("value is past the limit or no UTF-8", section, key, buffer_size, value, expected);
  }

  // The one pass: the value sought twice, beside names of its section and
  // the launcher's, each as the model reads it alone.
  const std::vector<settings_reader::ValueName> names{{std::string(section), std::string(key)},
                                                      {"Form", "Title"},
                                                      {std::string(section), "1"},
                                                      {std::string(section), std::string(key)},
                                                      {"DBName", "1"}};
  buffer = file.empty() ? std::string(1, '\0') : file;
  stream = fmemopen(buffer.data(), file.size(), "rb");
  if (stream == nullptr) return 0;
  const std::vector<std::string> values = settings_reader::ReadValues(stream, names, buffer_size);
  std::fclose(stream);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string alone = reference::ReadValue(file, names[i].section, names[i].key, buffer_size);
    if (values[i] != alone) {
      Fail("one pass differs from the model", names[i].section, names[i].key, buffer_size, values[i], alone);
    }
  }
  return 0;
}
