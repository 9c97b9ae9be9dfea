#include "test_files.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "platform/profile_reader.h"

namespace test {
namespace {

std::string Iconv(std::string_view in, const char* to) {
  iconv_t descriptor = iconv_open(to, "UTF-8");
  if (descriptor == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no converter");
  // Ample for the encodings used here: in UTF-16 "A" grows from one byte to two, while "売" shrinks
  // from three to two.
  std::string out(in.size() * 4 + 4, '\0');
  char* source = const_cast<char*>(in.data());
  std::size_t source_left = in.size();
  char* target = out.data();
  std::size_t target_left = out.size();
  const std::size_t result = iconv(descriptor, &source, &source_left, &target, &target_left);
  // Closed before the result is checked, so that the throw below doesn't leak the descriptor.
  iconv_close(descriptor);
  if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("text has no conversion");
  // target_left counts the unused bytes: "A" in UTF-16LE gets 8, leaves 6 and is cut to 2.
  out.resize(out.size() - target_left);
  return out;
}

}  // namespace

std::string NameOf(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kCp932: return "Cp932";
    case FileEncoding::kUtf8: return "Utf8";
    case FileEncoding::kUtf8WithBom: return "Utf8WithBom";
    case FileEncoding::kUtf16LeWithBom: return "Utf16LeWithBom";
    case FileEncoding::kUtf16BeWithBom: return "Utf16BeWithBom";
  }
  return "";
}

void PrintTo(FileEncoding encoding, std::ostream* out) { *out << NameOf(encoding); }

std::string Encode(std::string_view utf8, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kCp932: return Iconv(utf8, "CP932");
    case FileEncoding::kUtf8: return std::string(utf8);
    case FileEncoding::kUtf8WithBom: return "\xEF\xBB\xBF" + std::string(utf8);
    // Naming the byte order keeps iconv from writing a mark of its own, so the prefix is the only
    // one.
    case FileEncoding::kUtf16LeWithBom: return "\xFF\xFE" + Iconv(utf8, "UTF-16LE");
    case FileEncoding::kUtf16BeWithBom: return "\xFE\xFF" + Iconv(utf8, "UTF-16BE");
  }
  return "";
}

std::string ReadSetting(const std::string& path, const std::string& section, const std::string& key,
                        int buffer_size) {
  return platform::ReadProfileStrings({{section, key}}, buffer_size, path).front();
}

void ExpectOnePassReadsAsEachAlone(const std::string& path, const std::vector<Sought>& sought,
                                   int buffer_size) {
  std::vector<settings_reader::ValueName> names;
  for (const Sought& value : sought) names.push_back({value.section, value.key});
  const std::vector<std::string> values = platform::ReadProfileStrings(names, buffer_size, path);
  ASSERT_EQ(values.size(), sought.size());
  for (std::size_t i = 0; i < sought.size(); ++i) {
    EXPECT_EQ(values[i], sought[i].expected) << "[" << sought[i].section << "] " << sought[i].key << " of "
                                             << sought.size() << " read with buffer " << buffer_size;
  }
}

}  // namespace test
