/*
 * Converts code page 932 text to UTF-8 in one iconv pass over a worst-case buffer, then trims the
 * unwritten tail.
 */
#include "platform/codepage.h"

#include <iconv.h>

namespace codepage {

std::string NativeFromCp932(std::string_view cp932) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  // Half-width katakana grow the most, from one byte to three.
  std::string out(cp932.size() * 3, '\0');
  char* in = const_cast<char*>(cp932.data());
  std::size_t in_left = cp932.size();
  char* dst = out.data();
  std::size_t out_left = out.size();
  iconv(cd, &in, &in_left, &dst, &out_left);
  iconv_close(cd);
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace codepage
