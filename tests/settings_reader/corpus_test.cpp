// Each corpus/NAME.ini is a settings file; corpus/NAME.expected lists reads of
// it, one a line: section, key, buffer size and, when the read delivers
// anything, the value, separated by tabs. In every field \xHH stands for a
// byte and \\ for a backslash; lines starting with "#" are comments.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/text.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// One read to check, its escapes already undone.
struct Expectation {
  std::string section;
  std::string key;
  int buffer_size;
  // Empty when the line has three fields. Both tests turn that into "" before comparing, so a read
  // that delivers nothing and one that delivers an empty value count as the same.
  std::optional<std::string> value;
  int line;
};

// Works in one pass from left to right and never looks at its own output again, so an escaped
// backslash can't start a new escape: the field \\x41 gives the four characters \x41, not "A".
std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] == 'x') {
      // \x82 parses as 130 and is stored as that single byte, so a field can hold text in any
      // encoding.
      out += static_cast<char>(std::stoi(field.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      // A backslash that starts neither escape, or whose escape the end of the field cuts short,
      // stays as it is.
      out += field[i];
    }
  }
  return out;
}

std::vector<Expectation> LoadExpectations(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("can't read " + path.string());
  std::vector<Expectation> expectations;
  std::string line;
  // Skipped lines are counted too, so the number in a failure matches the line in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    // Splitting comes before unescaping, so \x09 puts a tab into a field without ending it.
    const std::vector<std::string> fields = test::SplitTabs(line);
    if (fields.size() != 3 && fields.size() != 4) {
      throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": not 3 or 4 fields");
    }
    Expectation expectation{Unescape(fields[0]), Unescape(fields[1]), std::stoi(fields[2]), std::nullopt,
                            number};
    if (fields.size() == 4) expectation.value = Unescape(fields[3]);
    expectations.push_back(expectation);
  }
  return expectations;
}

std::vector<std::string> CorpusNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(TESVANI_SETTINGS_CORPUS)) {
    if (entry.path().extension() == ".ini") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps the order of the tests stable.
  std::sort(names.begin(), names.end());
  return names;
}

class CorpusTest : public testing::TestWithParam<std::string> {};

TEST_P(CorpusTest, ReadsAsExpected) {
  const fs::path corpus = TESVANI_SETTINGS_CORPUS;
  const std::string ini = (corpus / (GetParam() + ".ini")).string();
  const std::vector<Expectation> expectations = LoadExpectations(corpus / (GetParam() + ".expected"));
  // Without this, an .expected file holding only comments would pass with nothing checked.
  ASSERT_FALSE(expectations.empty());
  for (const Expectation& expected : expectations) {
    SCOPED_TRACE(GetParam() + ".expected:" + std::to_string(expected.line) + " [" + expected.section + "] " +
                 expected.key);
    const std::string read = test::ReadSetting(ini, expected.section, expected.key, expected.buffer_size);
    const std::string value = expected.value.value_or("");
    EXPECT_EQ(read, value);
  }
}

// All reads of a file with one buffer size, in one pass.
TEST_P(CorpusTest, OnePassReadsAsEachReadAlone) {
  const fs::path corpus = TESVANI_SETTINGS_CORPUS;
  const std::string ini = (corpus / (GetParam() + ".ini")).string();
  // A pass takes one buffer size for all its reads, so the reads are grouped by size and keep
  // their file order within each group.
  std::map<int, std::vector<test::Sought>> by_buffer_size;
  for (const Expectation& expected : LoadExpectations(corpus / (GetParam() + ".expected"))) {
    by_buffer_size[expected.buffer_size].push_back(
        {expected.section, expected.key, expected.value.value_or("")});
  }
  for (const auto& [buffer_size, sought] : by_buffer_size) {
    test::ExpectOnePassReadsAsEachAlone(ini, sought, buffer_size);
  }
}

// The file's stem becomes part of the test name, so it may hold only ASCII letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTest, testing::ValuesIn(CorpusNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
