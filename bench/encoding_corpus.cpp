// How many menus of a corpus (bench/encoding_corpus.py writes one) the
// settings reader misreads, saved as code page 932 and as UTF-8 without a
// mark; and, for comparison, how many the rule before encoding::UnmarkedTextJudge
// misread (UTF-8 wherever all of a file is well-formed UTF-8 and not all
// ASCII). A menu is misread when any value reads other than written.
//
//   encoding_corpus CORPUS
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "encoding/utf8.h"
#include "settings_reader/read_value.h"

namespace {

struct Menu {
  std::string cp932;
  std::string utf8;
  std::vector<std::string> sections, keys, values;
};

bool ReadPart(std::istream& in, std::string& part) {
  std::string line;
  if (!std::getline(in, line)) return false;
  part.assign(std::stoul(line), '\0');
  return static_cast<bool>(in.read(part.data(), static_cast<std::streamsize>(part.size())));
}

bool ReadMenu(std::istream& in, Menu& menu) {
  std::string expected;
  if (!ReadPart(in, menu.cp932) || !ReadPart(in, menu.utf8) || !ReadPart(in, expected)) return false;
  menu.sections.clear();
  menu.keys.clear();
  menu.values.clear();
  std::istringstream lines(expected);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    const std::size_t tab2 = line.find('\t', tab + 1);
    menu.sections.push_back(line.substr(0, tab));
    menu.keys.push_back(line.substr(tab + 1, tab2 - tab - 1));
    menu.values.push_back(line.substr(tab2 + 1));
  }
  return true;
}

bool ReadsRight(std::string file, const Menu& menu) {
  for (std::size_t i = 0; i < menu.keys.size(); ++i) {
    std::FILE* stream = fmemopen(file.data(), file.size(), "rb");
    const std::string value = settings_reader::ReadValues(stream, {{menu.sections[i], menu.keys[i]}},
                                                         menu.sections[i] == "DBFile" ? 250 : 50)
                                  .front();
    std::fclose(stream);
    if (value != menu.values[i]) return false;
  }
  return true;
}

bool Ascii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The rule before: well-formed UTF-8 and not all ASCII.
bool WasReadAsUtf8(const std::string& file) {
  encoding::Utf8Validator validator;
  validator.Feed(reinterpret_cast<const unsigned char*>(file.data()), file.size());
  validator.Finish();
  return !validator.invalid() && validator.saw_non_ascii();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: encoding_corpus CORPUS\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  long menus = 0, valid_utf8_cp932 = 0, cp932_misread = 0, utf8_misread = 0, cp932_before = 0, utf8_before = 0;
  Menu menu;
  while (ReadMenu(in, menu)) {
    ++menus;
    const bool japanese = !Ascii(menu.cp932);
    if (japanese && WasReadAsUtf8(menu.cp932)) {
      ++valid_utf8_cp932;
      ++cp932_before;
    }
    if (japanese && !WasReadAsUtf8(menu.utf8)) ++utf8_before;
    if (!ReadsRight(menu.cp932, menu)) {
      ++cp932_misread;
      if (cp932_misread <= 5) std::cerr << "misread as code page 932:\n" << menu.utf8 << "\n";
    }
    if (!ReadsRight(menu.utf8, menu)) {
      ++utf8_misread;
      if (utf8_misread <= 5) std::cerr << "misread as UTF-8:\n" << menu.utf8 << "\n";
    }
  }
  std::cout << argv[1] << ": " << menus << " menus, " << valid_utf8_cp932
            << " of them well-formed UTF-8 in code page 932\n"
            << "  misread, saved as code page 932: " << cp932_misread << " (before: " << cp932_before << ")\n"
            << "  misread, saved as UTF-8:         " << utf8_misread << " (before: " << utf8_before << ")\n";
  return 0;
}
