#include "encoding/conversion.h"

#include <iconv.h>

#include <cerrno>

#include "encoding/cp932.h"
#include "encoding/utf8.h"

namespace encoding {
namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// One iconv conversion, opened once per thread and kept: opening costs more
// than most conversions of a settings value.
class Converter {
 public:
  Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
  ~Converter() {
    if (usable()) iconv_close(descriptor_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool usable() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of in as converts, appending to out; stops at the first
  // byte sequence that has no conversion and returns false, with in left at it.
  bool Convert(std::string_view& in, std::string& out) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    char buffer[1024];
    while (!in.empty()) {
      char* source = const_cast<char*>(in.data());
      std::size_t source_left = in.size();
      char* target = buffer;
      std::size_t target_left = sizeof buffer;
      const std::size_t result = iconv(descriptor_, &source, &source_left, &target, &target_left);
      const int error = errno;
      out.append(buffer, sizeof buffer - target_left);
      in.remove_prefix(in.size() - source_left);
      if (result == static_cast<std::size_t>(-1) && error != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t descriptor_;
};

// Bytes of the code page 932 character at the start of text that count as
// one character where they have no conversion.
std::size_t Cp932CharLength(std::string_view text) {
  const auto first = static_cast<unsigned char>(text[0]);
  return encoding::IsCp932LeadByte(first) && text.size() > 1 &&
                 encoding::IsCp932TrailByte(static_cast<unsigned char>(text[1]))
             ? 2
             : 1;
}

}  // namespace

std::string NativeFromCp932(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  thread_local Converter converter("UTF-8", "CP932");
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  while (!cp932.empty()) {
    if (converter.usable() && converter.Convert(cp932, out)) break;
    if (static_cast<unsigned char>(cp932[0]) < 0x80) {  // only without a converter
      out += cp932[0];
      cp932.remove_prefix(1);
    } else {
      out += encoding::kReplacementCharacter;
      cp932.remove_prefix(Cp932CharLength(cp932));
    }
  }
  return out;
}

std::string NativeFromUtf8(std::string_view utf8) { return encoding::ReplaceInvalidUtf8(utf8); }

std::optional<std::string> Cp932FromNative(std::string_view native) {
  if (IsAscii(native)) return std::string(native);
  thread_local Converter converter("CP932", "UTF-8");
  std::string out;
  if (!converter.usable() || !converter.Convert(native, out)) return std::nullopt;
  return out;
}

std::string Utf8FromNative(std::string_view native) { return encoding::ReplaceInvalidUtf8(native); }

}  // namespace encoding
