// Settings files as users may leave them: far too large, garbled, cut off, or
// no file at all behind the path. Whatever the path holds, a read ends, keeps
// what can be read and delivers nothing for the rest.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/text.h"
#include "test_files.h"

namespace {

using test::Repeat;

using test::FileEncoding;
using test::ReadSetting;

constexpr std::size_t kMiB = 1024 * 1024;

// Bytes that follow no format, the same on every run.
std::string Garbage(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(random() & 0xFF);
  return out;
}

struct Reading {
  std::string section;
  std::string key;
  int buffer_size;
  std::string expected;  // UTF-8; empty: the read delivers nothing
};

struct HostileContent {
  const char* name;
  std::function<void(std::ostream&)> write;
  std::vector<Reading> readings;
};

void PrintTo(const HostileContent& content, std::ostream* out) { *out << content.name; }

// 100 MiB of sections nobody asks for, between a heading at the start and the
// files at the very end.
void WriteHugeFile(std::ostream& out) {
  out << test::Encode("[Form]\r\nTitle=始めの見出し\r\n", FileEncoding::kCp932);
  std::string block;
  for (int section = 0; block.size() < kMiB; ++section) {
    block += "[Archive" + std::to_string(section) + "]\r\n";
    for (int entry = 1; entry <= 10; ++entry) {
      block +=
          std::to_string(entry) + "=" +
          test::Encode("\\\\server\\保管庫\\" + std::to_string(section) + ".xls\r\n", FileEncoding::kCp932);
    }
  }
  for (int i = 0; i < 100; ++i) out << block;
  out << test::Encode("[DBFile]\r\n1=最後の行.csv\r\n", FileEncoding::kCp932);
}

std::vector<HostileContent> HostileContents() {
  const std::string utf16_menu = test::Encode("[S]\nk=ab", FileEncoding::kUtf16LeWithBom);
  return {
      {"Huge100MiB",
       WriteHugeFile,
       {{"Form", "Title", 50, "始めの見出し"},
        {"DBFile", "1", 250, "最後の行.csv"},
        {"DBFile", "2", 250, ""}}},
      {"Line10MiB",
       [](std::ostream& out) {
         out << "[S]\nlong=" << Repeat(test::Encode("ab漢 ", FileEncoding::kCp932), 2 * kMiB) << "\nk=after\n"
             << std::string(10 * kMiB, 'x');
       },
       {{"S", "long", 50, Repeat("ab漢 ", 9) + "ab漢"}, {"S", "k", 50, "after"}, {"S", "absent", 50, ""}}},
      {"BinaryGarbageAroundSettings",
       [](std::ostream& out) { out << Garbage(kMiB, 1) << "\r\n[S]\r\nk=found\r\n"
                                   << Garbage(kMiB, 2); },
       {{"S", "k", 50, "found"}, {"S", "absent", 50, ""}}},
      {"BinaryGarbageAfterUtf16Mark",
       [](std::ostream& out) {
         out << "\xFF\xFE" << Garbage(kMiB, 3)
             << test::Encode("\n[S]\nk=found\n", FileEncoding::kUtf16LeWithBom).substr(2);
       },
       {{"S", "k", 50, "found"}}},
      {"OnlyNulBytes", [](std::ostream& out) { out << std::string(kMiB, '\0'); }, {{"S", "k", 50, ""}}},
      {"NulBytesBeforeSettings",
       [](std::ostream& out) { out << std::string(kMiB, '\0') << "\n[S]\nk=after the NUL bytes\n"; },
       {{"S", "k", 50, "after the NUL bytes"}}},
      // The file ends inside a character: what comes before it is kept.
      {"EndsInLoneCp932LeadByte",
       [](std::ostream& out) { out << "[S]\r\nk=ab\x81"; },
       {{"S", "k", 50, "ab\uFFFD"}}},
      {"EndsInCutUtf8Sequence",
       [](std::ostream& out) { out << "\xEF\xBB\xBF[S]\nk=ab\xE3\x81"; },
       {{"S", "k", 50, "ab\uFFFD\uFFFD"}}},
      {"EndsInOddUtf16Byte",
       [utf16_menu](std::ostream& out) { out << utf16_menu << "c"; },
       {{"S", "k", 50, "ab\uFFFD"}}},
      {"EndsInUtf16HighSurrogate",
       [utf16_menu](std::ostream& out) { out << utf16_menu << "\x3D\xD8"; },
       {{"S", "k", 50, "ab\uFFFD"}}},
      {"OnlyUtf8Mark", [](std::ostream& out) { out << "\xEF\xBB\xBF"; }, {{"S", "k", 50, ""}}},
      {"OnlyUtf16LeMark", [](std::ostream& out) { out << "\xFF\xFE"; }, {{"S", "k", 50, ""}}},
      {"OnlyUtf16BeMark", [](std::ostream& out) { out << "\xFE\xFF"; }, {{"S", "k", 50, ""}}},
      {"Utf16MarkAndOneByte", [](std::ostream& out) { out << "\xFF\xFE["; }, {{"S", "k", 50, ""}}},
      {"CutUtf8Mark", [](std::ostream& out) { out << "\xEF\xBB"; }, {{"S", "k", 50, ""}}},
  };
}

class HostileContentTest : public testing::TestWithParam<HostileContent> {};

TEST_P(HostileContentTest, ReadsWhatCanBeRead) {
  test::TempFolder dir;
  const std::string path = (dir.path() / "settings.ini").string();
  {
    std::ofstream out(path, std::ios::binary);
    GetParam().write(out);
    ASSERT_TRUE(out.good());
  }
  for (const Reading& reading : GetParam().readings) {
    SCOPED_TRACE("[" + reading.section + "] " + reading.key);
    const std::string read = ReadSetting(path, reading.section, reading.key, reading.buffer_size);
    EXPECT_EQ(read, reading.expected);
  }
  std::map<int, std::vector<test::Sought>> by_buffer_size;
  for (const Reading& reading : GetParam().readings) {
    by_buffer_size[reading.buffer_size].push_back({reading.section, reading.key, reading.expected});
  }
  for (const auto& [buffer_size, sought] : by_buffer_size) {
    test::ExpectOnePassReadsAsEachAlone(path, sought, buffer_size);
  }
}

INSTANTIATE_TEST_SUITE_P(Contents, HostileContentTest, testing::ValuesIn(HostileContents()),
                         [](const testing::TestParamInfo<HostileContent>& info) { return info.param.name; });

struct HostilePath {
  const char* name;
  // Makes the path in dir, beside a readable settings.ini; returns it.
  std::function<std::string(const std::filesystem::path& dir)> make;
  std::string expected;
};

void PrintTo(const HostilePath& path, std::ostream* out) { *out << path.name; }

std::string LinkTo(const std::filesystem::path& dir, const std::string& target, const char* name) {
  const std::string link = (dir / name).string();
  if (symlink(target.c_str(), link.c_str()) != 0) throw std::runtime_error("can't link " + link);
  return link;
}

std::vector<HostilePath> HostilePaths() {
  return {
      {"LinkToSettingsFile", [](const auto& dir) { return LinkTo(dir, "settings.ini", "link.ini"); }, "v"},
      {"LinkToDevZero", [](const auto& dir) { return LinkTo(dir, "/dev/zero", "link.ini"); }, ""},
      {"LinkToDevUrandom", [](const auto& dir) { return LinkTo(dir, "/dev/urandom", "link.ini"); }, ""},
      {"LinkToFolder", [](const auto& dir) { return LinkTo(dir, dir.string(), "link.ini"); }, ""},
      {"LinkToFifo",
       [](const auto& dir) {
         const std::string fifo = (dir / "fifo").string();
         if (mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("no FIFO");
         return LinkTo(dir, fifo, "link.ini");
       },
       ""},
      {"DanglingLink", [](const auto& dir) { return LinkTo(dir, "gone.ini", "link.ini"); }, ""},
      {"LinkToItself", [](const auto& dir) { return LinkTo(dir, "link.ini", "link.ini"); }, ""},
      {"LinksInALoop",
       [](const auto& dir) {
         LinkTo(dir, "a.ini", "b.ini");
         return LinkTo(dir, "b.ini", "a.ini");
       },
       ""},
  };
}

class HostilePathTest : public testing::TestWithParam<HostilePath> {};

TEST_P(HostilePathTest, WhatIsNoReadableRegularFileReadsAsNothing) {
  test::TempFolder dir;
  dir.Write("settings.ini", "[S]\nk=v\n");
  const std::string read = ReadSetting(GetParam().make(dir.path()), "S", "k", 50);
  EXPECT_EQ(read, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, HostilePathTest, testing::ValuesIn(HostilePaths()),
                         [](const testing::TestParamInfo<HostilePath>& info) { return info.param.name; });

// The value read by a user without root's right to read every file: the
// test's own user, or "nobody" in a child process when the test runs as root.
// nullopt when root can't give its rights up here.
std::optional<std::string> ReadWithoutRootRights(const std::string& path) {
  if (geteuid() != 0) return ReadSetting(path, "S", "k", 50);
  int result_pipe[2];
  if (pipe(result_pipe) != 0) throw std::runtime_error("no pipe");
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    const std::string value = ReadSetting(path, "S", "k", 50);
    const bool written =
        write(result_pipe[1], value.data(), value.size()) == static_cast<ssize_t>(value.size());
    _exit(written ? 0 : 1);
  }
  close(result_pipe[1]);
  std::string value;
  char buffer[256];
  for (ssize_t got; (got = read(result_pipe[0], buffer, sizeof buffer)) > 0;) value.append(buffer, got);
  close(result_pipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the reading child failed");
  return value;
}

TEST(UnreadableFileTest, ReadsAsNothingWhereReadingIsNotAllowed) {
  test::TempFolder dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const std::string readable = dir.Write("readable.ini", "[S]\nk=v\n");
  const std::string unreadable = dir.Write("unreadable.ini", "[S]\nk=v\n");
  ASSERT_EQ(chmod(readable.c_str(), 0644), 0);
  ASSERT_EQ(chmod(unreadable.c_str(), 0200), 0);
  const std::optional<std::string> control = ReadWithoutRootRights(readable);
  if (!control) GTEST_SKIP() << "running as root without the right to become another user";
  EXPECT_EQ(*control, "v");
  EXPECT_EQ(ReadWithoutRootRights(unreadable), "");
}

// An editor saving the file in place while the launcher reads it: the file
// shrinks and grows again under the reader, its bytes never changing. The
// part no save touches always reads the same; a value past the cut reads
// whole, or as far as the file reached, or as nothing.
TEST(RewrittenFileTest, ReadsWhatTheFileHeldAsItWasRead) {
  const std::string head = "[DBFile]\n1=kept.csv\n";
  const std::string caption = Repeat("0123456789", 20);
  const std::string tail = "[DBName]\n1=" + caption + "\n; " + std::string(kMiB, '-') + "\n2=last\n";
  test::TempFolder dir;
  const std::string path = dir.Write("settings.ini", head + tail);
  const int writer_fd = open(path.c_str(), O_WRONLY);
  ASSERT_GE(writer_fd, 0);
  std::atomic<bool> stop{false};
  std::thread editor([&] {
    // Each state holds a moment, so that reads meet the short file, the
    // whole one and the file while it grows.
    while (!stop) {
      if (ftruncate(writer_fd, static_cast<off_t>(head.size())) != 0) return;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (pwrite(writer_fd, tail.data(), tail.size(), static_cast<off_t>(head.size())) < 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  const auto is_start_of = [](const std::string& whole, const std::string& part) {
    return whole.compare(0, part.size(), part) == 0;
  };
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(ReadSetting(path, "DBFile", "1", 250), "kept.csv");
    const std::string first = ReadSetting(path, "DBName", "1", 50);
    EXPECT_TRUE(is_start_of(caption.substr(0, 49), first)) << first;
    const std::string last = ReadSetting(path, "DBName", "2", 50);
    EXPECT_TRUE(is_start_of("last", last)) << last;
  }
  stop = true;
  editor.join();
  close(writer_fd);
}

}  // namespace
