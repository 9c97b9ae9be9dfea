// The project's own settings reader (the one the Linux build uses), built for
// Windows, against the system's GetPrivateProfileStringA as the Windows
// launcher calls it, on the settings files below, with an ANSI code page of
// 932. Both must deliver the same value, and both something or both nothing.
// Where they may not, known_differences.txt says why; a listed difference
// that no longer shows fails too, so that the list stays true.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "encoding/conversion.h"
#include "settings_reader/read_value.h"
#include "support/text.h"
#include "support/unmarked_menus.h"

namespace {

using test::Repeat;

// One key to look up, read once for each buffer size by both readers.
struct Query {
  std::string section;
  std::string key;
  std::vector<int> buffer_sizes;
};

// A settings file given as exact bytes. The name becomes part of the temporary file's name and is
// the first field of a line in known_differences.txt, so renaming an entry means changing its
// lines there.
struct CorpusFile {
  std::string name;
  std::string bytes;
  std::vector<Query> queries;
};

// The sizes include the closing NUL, so they leave room for 49 and 249 bytes of value.
const std::vector<int> kLauncherSizes{50, 250};

// Code page 932 bytes of the texts used below.
const std::string kUriage = "\x94\x84\x8f\xe3";                // 売上
// A reader that goes byte by byte could take such a second byte for a path separator or an escape.
const std::string kHyou = "\x95\x5c";                          // 表, its second byte is "\"
const std::string kSo = "\x83\x5c";                            // ソ, likewise
const std::string kMenu = "\x83\x81\x83\x6a\x83\x85\x81\x5b";  // メニュー
const std::string kKoumoku = "\x8d\x80\x96\xda";               // 項目
const std::string kKana = "\xb1";                              // half-width ｱ
const std::string kKanji = "\x8a\xbf";                         // 漢
// The same menu line in UTF-8 and UTF-16.
const std::string kUriageUtf8 = "\xe5\xa3\xb2\xe4\xb8\x8a";

// Turns UTF-8 into UTF-16 bytes with a byte order mark in front. 売 is U+58F2, so it becomes F2 58
// in little-endian order and 58 F2 in big-endian order.
std::string Utf16(const std::string& ascii_or_utf8, bool big_endian) {
  std::wstring wide(ascii_or_utf8.size(), L'\0');
  // A text never has more UTF-16 units than UTF-8 bytes, so the first size is large enough; the
  // count returned then cuts it to fit. The six bytes of 売上 end up as two units.
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, ascii_or_utf8.data(), static_cast<int>(ascii_or_utf8.size()),
                                  wide.data(), static_cast<int>(wide.size())));
  std::string out = big_endian ? "\xfe\xff" : "\xff\xfe";
  for (const wchar_t unit : wide) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xff);
    out += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

// Builds one query for each key of a section, by default with the launcher's two buffer sizes.
std::vector<Query> Keys(const std::string& section, const std::vector<std::string>& keys,
                        const std::vector<int>& sizes = kLauncherSizes) {
  std::vector<Query> queries;
  for (const std::string& key : keys) queries.push_back({section, key, sizes});
  return queries;
}

// The old code page 932 menus whose bytes are well-formed UTF-8: the own
// reader reads them as the system does.
std::vector<CorpusFile> OldCp932Menus() {
  std::vector<CorpusFile> files;
  for (const unmarked_menus::Menu& menu : unmarked_menus::Menus()) {
    if (!menu.cp932) continue;
    CorpusFile file{menu.name, encoding::NativeFromUtf8(menu.text), {}};
    for (const unmarked_menus::Read& read : menu.reads) {
      file.queries.push_back({read.section, read.key, {read.buffer_size}});
    }
    files.push_back(file);
  }
  return files;
}

std::vector<CorpusFile> Corpus() {
  const std::string menu_text = "[DBName]\r\n1=" + kUriageUtf8 + "\r\n2=Orders\r\n";
  std::vector<CorpusFile> files = OldCp932Menus();
  std::vector<CorpusFile> more = {
      {"line_ends", "[S]\r\ncrlf=one\r\nlf=two\ncr=three\rmixed=four\n\r\nlast=five",
       Keys("S", {"crlf", "lf", "cr", "mixed", "last"})},
      {"blanks",
       "  [ Sp ]  \r\n  key  =  value  \r\n\tk2\t=\tv2\t\r\nk3 = a  b \r\n[Two Words]\r\nk=tw\r\n \r\n",
       [] {
         auto q = Keys("Sp", {"key", "k2", "k3", " key "});
         for (auto& extra : Keys(" Sp ", {"key"})) q.push_back(extra);
         for (auto& extra : Keys("Two Words", {"k"})) q.push_back(extra);
         return q;
       }()},
      {"quotes",
       "[S]\r\nq1=\"quoted\"\r\nq2='single'\r\nq3=\"unclosed\r\nq4=a\"b\"c\r\nq5=\"\"\r\n"
       "q6=\" padded \"\r\nq7=\"a\"  \r\nq8=\"a\" b\r\nq9=\"\r\nq10='mixed\"\r\n",
       Keys("S", {"q1", "q2", "q3", "q4", "q5", "q6", "q7", "q8", "q9", "q10"})},
      {"case", "[form]\r\ntitle=lower\r\n[DBNAME]\r\nAbC=mixed\r\n",
       [] {
         auto q = Keys("Form", {"Title", "TITLE"});
         for (auto& extra : Keys("dbname", {"abc", "ABC"})) q.push_back(extra);
         return q;
       }()},
      {"repeated",
       "[S]\r\nk=first\r\nk=second\r\n[T]\r\nk=other\r\n[S]\r\nk=third\r\nonly2=in the second [S]\r\n",
       Keys("S", {"k", "only2"})},
      {"comments",
       ";[S]\r\n[S] ; after the header\r\n;k1=semicolon\r\n#k2=hash\r\nk3=v ;not a comment\r\n"
       "  ;k4=indented\r\nk5=ok\r\n",
       Keys("S", {"k1", ";k1", "k2", "#k2", "k3", "k4", "k5"})},
      {"no_equals",
       "[S]\r\njusttext\r\nk\r\nk=after\r\n=novalue\r\nk2==two\r\n[unclosed\r\nk3=x\r\n[S]x\r\nk4=y\r\n",
       [] {
         auto q = Keys("S", {"justtext", "k", "", "k2", "k3", "k4"});
         for (auto& extra : Keys("unclosed", {"k3"})) q.push_back(extra);
         return q;
       }()},
      {"empty_and_missing", "[S]\r\nempty=\r\nblank=   \r\n[Empty]\r\n",
       [] {
         auto q = Keys("S", {"empty", "blank", "missing"});
         for (auto& extra : Keys("Empty", {"k"})) q.push_back(extra);
         for (auto& extra : Keys("Nowhere", {"k"})) q.push_back(extra);
         return q;
       }()},
      {"long_values",
       "[S]\r\nv49=" + Repeat("a", 49) + "\r\nv50=" + Repeat("b", 50) + "\r\nv249=" + Repeat("c", 249) +
           "\r\nv250=" + Repeat("d", 250) + "\r\nv3000=" + Repeat("e", 3000) + "\r\n" + Repeat("x", 5000) +
           "\r\n" + Repeat("k", 300) + "=longkey\r\nafter=ok\r\n",
       Keys("S", {"v49", "v50", "v249", "v250", "v3000", "after", Repeat("k", 300)})},
      {"two_byte",
       "[S]\r\njp=" + kUriage + "\r\nsep=" + kHyou + kSo + "\\" + kHyou + "\r\nkana=" + Repeat(kKana, 60) +
           "\r\nodd49=a" + Repeat(kKanji, 30) + "\r\nodd249=a" + Repeat(kKanji, 130) +
           "\r\neven=" + Repeat(kKanji, 30) + "\r\n[" + kMenu + "]\r\n" + kKoumoku + "=" + kUriage + "\r\n" +
           kHyou + "=trail\r\n",
       [] {
         auto q = Keys("S", {"jp", "sep", "kana", "odd49", "odd249", "even"});
         for (auto& extra : Keys(kMenu, {kKoumoku, kHyou})) q.push_back(extra);
         return q;
       }()},
      {"nul_byte", std::string("[S]\r\nk=a\0b\r\nk2=after\r\n", 23), Keys("S", {"k", "k2"})},
      {"bom_utf8_ascii", "\xef\xbb\xbf[DBName]\r\n1=Sales\r\n", Keys("DBName", {"1"})},
      {"bom_utf8", "\xef\xbb\xbf" + menu_text, Keys("DBName", {"1", "2"})},
      {"utf8_no_bom", menu_text, Keys("DBName", {"1", "2"})},
      {"bom_utf16le", Utf16(menu_text, false), Keys("DBName", {"1", "2"})},
      {"bom_utf16be", Utf16(menu_text, true), Keys("DBName", {"1", "2"})},
      {"empty_file", "", Keys("S", {"k"})},
  };
  files.insert(files.end(), more.begin(), more.end());
  return files;
}

// "file<TAB>section<TAB>key<TAB>buffer size<TAB>reason", \xHH for bytes.
using DifferenceKey = std::tuple<std::string, std::string, std::string, int>;

// Reads the form that Escape writes: "\x95\x5c" becomes the two bytes of 表. A "\x" with fewer than
// two characters after it is copied as it stands.
std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field.compare(i, 2, "\\x") == 0 && i + 3 < field.size()) {
      out += static_cast<char>(std::stoi(field.substr(i + 2, 2), nullptr, 16));
      // With the loop's own step this passes the four characters of one escape.
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// Keeps messages and list lines in plain ASCII. The backslash is escaped as well, as \x5c, so that
// Unescape always gives back the original bytes.
std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Where char is signed, 0x95 would be negative and print as ffffff95 instead of 95.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::map<DifferenceKey, std::string> KnownDifferences() {
  std::map<DifferenceKey, std::string> known;
  std::ifstream in(TESVANI_KNOWN_DIFFERENCES);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = test::SplitTabs(line);
    if (fields.size() != 5) {
      ADD_FAILURE() << "known_differences.txt: not 5 fields: " << line;
      continue;
    }
    known[{fields[0], Unescape(fields[1]), Unescape(fields[2]), std::stoi(fields[3])}] = fields[4];
  }
  return known;
}

// What the launcher can notice of a read: whether anything came, and the text. The returned
// lengths themselves are not compared.
struct Result {
  bool delivered;
  std::string value;
};

Result OwnReader(const std::string& path, const Query& query, int size) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {false, ""};
  const std::string value = settings_reader::ReadValues(file, {{query.section, query.key}}, size).front();
  std::fclose(file);
  return {!value.empty(), value};
}

// GetPrivateProfileStringA itself, as the Windows launcher calls it for the
// files it leaves to the system: into a zero-filled buffer.
Result SystemReader(const std::string& path, const Query& query, int size) {
  std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
  const DWORD count = GetPrivateProfileStringA(query.section.c_str(), query.key.c_str(), "", buffer.data(),
                                               static_cast<DWORD>(size), path.c_str());
  return {count > 0, buffer.data()};
}

// The value is shown even when nothing was delivered, since two such results can still differ in
// the text they leave.
std::string Describe(const Result& result) {
  return result.delivered ? "\"" + Escape(result.value) + "\"" : "nothing (\"" + Escape(result.value) + "\")";
}

TEST(ProfileReaders, AgreeOnTheCorpusButForTheKnownDifferences) {
  ASSERT_EQ(GetACP(), 932u) << "run with LANG=ja_JP.UTF-8";
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::map<DifferenceKey, std::string> known = KnownDifferences();
  // "compared" holds every read made, "seen" those that differed, listed or not.
  std::set<DifferenceKey> compared, seen;
  for (const CorpusFile& file : Corpus()) {
    const std::string path = std::string(folder) + "tesvani-diff-" + file.name + ".ini";
    // Binary mode keeps "\r\n" from being written as "\r\r\n". The stream is a temporary, closed
    // at the end of this statement, so the file is complete before either reader opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file.bytes;
    for (const Query& query : file.queries) {
      for (const int size : query.buffer_sizes) {
        const Result own = OwnReader(path, query, size);
        const Result system = SystemReader(path, query, size);
        const bool same = own.delivered == system.delivered && own.value == system.value;
        const DifferenceKey key{file.name, query.section, query.key, size};
        compared.insert(key);
        const std::string where =
            file.name + " [" + Escape(query.section) + "] " + Escape(query.key) + " " + std::to_string(size);
        if (!same) {
          seen.insert(key);
          // Does not stop the test, so one run shows all unlisted differences. The message ends in
          // a line in the list's own format, with the last tab waiting for the reason.
          EXPECT_TRUE(known.count(key))
              << where << ": own reader " << Describe(own) << ", system " << Describe(system)
              << "\n  list it with its reason:\n  " << file.name << "\t" << Escape(query.section) << "\t"
              << Escape(query.key) << "\t" << size << "\t";
        } else if (known.count(key)) {
          // The readers now agree on this read, so its line has to leave the list.
          ADD_FAILURE() << where << ": listed as a difference but both read " << Describe(own);
        }
      }
    }
    DeleteFileA(path.c_str());
  }
  // Finds lines that match no read at all, such as a misspelt key, a size that is not used or an
  // entry since removed from the corpus. The loop above cannot notice them, as it only looks up
  // reads it makes.
  for (const auto& [key, reason] : known) {
    EXPECT_TRUE(compared.count(key)) << "listed, but no such read: " << std::get<0>(key) << " ["
                                     << Escape(std::get<1>(key)) << "] " << Escape(std::get<2>(key)) << " "
                                     << std::get<3>(key);
  }
  std::printf("%zu reads compared, %zu differ, %zu listed\n", compared.size(), seen.size(), known.size());
}

}  // namespace
