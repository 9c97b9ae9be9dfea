// Derives the settings path from a random program path, in the Windows form
// (code page 932, "\" and ":") and the Linux form (the platform's own syntax),
// and holds it against the rule as it reads: scan back from the end, by whole
// characters, for the last ".", or separator.
//
// Input: one byte choosing the form (even: Windows, odd: Linux), then the path.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_ext.h"
#include "encoding/cp932.h"
#include "platform/path_syntax.h"

namespace {

int Cp932CharLength(unsigned char first_byte) { return encoding::IsCp932LeadByte(first_byte) ? 2 : 1; }

const platform::PathSyntax kWindows{"\\:", Cp932CharLength};

// Where each character starts: in the Windows form a lead byte takes the byte
// after it, whatever it is; in the Linux form every byte stands alone, as the
// kernel reads paths.
std::vector<std::size_t> CharacterStarts(std::string_view path, bool windows) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < path.size();) {
    starts.push_back(i);
    i += windows && encoding::IsCp932LeadByte(static_cast<unsigned char>(path[i])) ? 2 : 1;
  }
  return starts;
}

std::string ReferenceSettingsPath(std::string_view path, bool windows) {
  const std::string_view separators = windows ? "\\:" : "/";
  const std::vector<std::size_t> starts = CharacterStarts(path, windows);
  for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
    const char c = path[*start];
    if (c == '.') return std::string(path.substr(0, *start)) + ".ini";
    if (separators.find(c) != std::string_view::npos) break;
  }
  return std::string(path) + ".ini";
}

void PrintEscaped(const char* label, std::string_view text) {
  std::fprintf(stderr, "%s: \"", label);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
      std::fputc(byte, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", byte);
    }
  }
  std::fputs("\"\n", stderr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool windows = data[0] % 2 == 0;
  const std::string_view path(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string derived = ChangeFileExt(path, ".ini", windows ? kWindows : platform::OwnPathSyntax());
  const std::string expected = ReferenceSettingsPath(path, windows);
  if (derived != expected) {
    std::fprintf(stderr, "settings_path_fuzzer: %s form\n", windows ? "Windows" : "Linux");
    PrintEscaped("program", path);
    PrintEscaped("derived", derived);
    PrintEscaped("expected", expected);
    std::abort();
  }
  return 0;
}
