#include "encoding/conversion.h"

#include <windows.h>

namespace encoding {

namespace {

constexpr UINT kCp932 = 932;
constexpr wchar_t kReplacement = 0xFFFD;

// Decodes text character by character, so that bytes forming no character
// become U+FFFD each and the characters around them survive.
std::wstring WideFromMultiByte(UINT code_page, std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    if (IsDBCSLeadByteEx(code_page, static_cast<BYTE>(text[i])) && i + 1 < text.size()) length = 2;
    wchar_t decoded[2];
    int count = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data() + i,
                                    static_cast<int>(length), decoded, 2);
    if (count == 0 && length == 2) {
      // A lead byte whose trail byte is none stands alone; a valid pair
      // that maps to nothing is one unknown character.
      const BYTE trail = static_cast<BYTE>(text[i + 1]);
      const bool valid_trail = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
      if (code_page != kCp932 || !valid_trail) length = 1;
    }
    if (count > 0) {
      wide.append(decoded, static_cast<std::size_t>(count));
    } else {
      wide.push_back(kReplacement);
    }
    i += length;
  }
  return wide;
}

std::wstring WideFromUtf8(std::string_view utf8) {
  // Without MB_ERR_INVALID_CHARS each invalid sequence becomes U+FFFD.
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
                    L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

// Characters the code page lacks become its default character when
// unrepresentable is null; otherwise *unrepresentable tells whether any did.
std::string MultiByteFromWide(UINT code_page, const std::wstring& wide, BOOL* unrepresentable) {
  const DWORD flags = code_page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int size = static_cast<int>(wide.size());
  std::string text(static_cast<std::size_t>(WideCharToMultiByte(code_page, flags, wide.data(), size, nullptr,
                                                                0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(code_page, flags, wide.data(), size, text.data(), static_cast<int>(text.size()),
                      nullptr, unrepresentable);
  return text;
}

bool AnsiIsCp932() { return GetACP() == kCp932; }

}  // namespace

std::string NativeFromCp932(std::string_view cp932) {
  // Texts read as 932 bytes reach the A functions as those very bytes.
  if (AnsiIsCp932()) return std::string(cp932);
  return MultiByteFromWide(CP_ACP, WideFromMultiByte(kCp932, cp932), nullptr);
}

std::string NativeFromUtf8(std::string_view utf8) {
  return MultiByteFromWide(CP_ACP, WideFromUtf8(utf8), nullptr);
}

std::optional<std::string> Cp932FromNative(std::string_view native) {
  const int size = static_cast<int>(native.size());
  if (size > 0 && MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, native.data(), size, nullptr, 0) == 0) {
    return std::nullopt;
  }
  // Round-tripping could change the bytes of characters that code page 932
  // has twice (NEC and IBM extensions): keep them as they are.
  if (AnsiIsCp932()) return std::string(native);
  BOOL unrepresentable = FALSE;
  std::string cp932 = MultiByteFromWide(kCp932, WideFromMultiByte(GetACP(), native), &unrepresentable);
  if (unrepresentable) return std::nullopt;
  return cp932;
}

std::string Utf8FromNative(std::string_view native) {
  return MultiByteFromWide(CP_UTF8, WideFromMultiByte(GetACP(), native), nullptr);
}

}  // namespace encoding
