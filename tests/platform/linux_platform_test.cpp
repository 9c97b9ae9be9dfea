// The Linux build's own path and the settings path it derives from it.
// Folder and file names there are bytes, often no UTF-8 (copied from old
// machines in Latin-1 or code page 932): "/" separates and "." marks an
// extension wherever they stand, and "\" and ":" are ordinary characters of
// a name.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/file_ext.h"
#include "platform/path_syntax.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A path of exactly length bytes below folder: folders of 99 bytes, then a
// file name of what is left (at least 1, at most 200 bytes).
std::string PathOfLength(const std::string& folder, std::size_t length, char folder_byte, char file_byte) {
  std::string path = folder;
  while (length - path.size() > 201) path += "/" + std::string(99, folder_byte);
  return path + "/" + std::string(length - path.size() - 1, file_byte);
}

// Runs the program at path with argv[0] "tesvani"; what it wrote to standard
// output, or why it did not run cleanly.
std::string OutputOf(const std::string& path) {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return "no pipe";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  char argv0[] = "tesvani";
  char* argv[] = {argv0, nullptr};
  pid_t child;
  const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
  close(pipe_ends[0]);
  if (spawned != 0) return "not started: " + std::to_string(spawned);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "exit " + std::to_string(status);
  return output;
}

// Runs the program at path with argv[0] "tesvani" and an argument, so that
// it waits once started; runs between meanwhile, then lets it write its own
// path and returns that.
std::string OwnPathAround(const std::string& path, const std::function<void()>& between) {
  int output[2], input[2];
  if (pipe2(output, O_CLOEXEC) != 0 || pipe2(input, O_CLOEXEC) != 0) return "no pipe";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  char argv0[] = "tesvani", wait[] = "wait";
  char* argv[] = {argv0, wait, nullptr};
  pid_t child;
  const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  close(input[0]);
  std::string text;
  char buffer[4096];
  const std::string started = "started\n";
  for (ssize_t got;
       text.find(started) == std::string::npos && (got = read(output[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, got);
  }
  if (text.find(started) != std::string::npos) between();
  const bool told = write(input[1], "\n", 1) == 1;
  close(input[1]);
  for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  close(output[0]);
  if (spawned != 0 || !told) return "not started: " + std::to_string(spawned);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "exit " + std::to_string(status);
  return text.compare(0, started.size(), started) == 0 ? text.substr(started.size()) : "unstarted: " + text;
}

// An upgrade puts a new file in the old one's place while the program runs.
TEST(OwnPathTest, StaysThePathStartedFromWhenTheFileIsReplaced) {
  const test::TempFolder dir("own-path");
  const std::string folder = dir.path().string();
  const std::string program = folder + "/メニュー/tesvani";
  fs::create_directories(folder + "/メニュー");
  fs::copy_file(TESVANI_OWN_PATH_PROBE, program);
  EXPECT_EQ(OwnPathAround(program,
                          [&] {
                            fs::copy_file(TESVANI_OWN_PATH_PROBE, program + ".new");
                            fs::rename(program + ".new", program);
                          }),
            program);
}

// As documented: a link to the program reads the target's settings file.
TEST(OwnPathTest, IsTheTargetsPathWhenStartedThroughALink) {
  const test::TempFolder dir("own-path");
  const std::string folder = dir.path().string();
  const std::string program = folder + "/共通メニュー/tesvani";
  fs::create_directories(folder + "/共通メニュー");
  fs::create_directories(folder + "/デスクトップ");
  fs::copy_file(TESVANI_OWN_PATH_PROBE, program);
  fs::create_symlink(program, folder + "/デスクトップ/メニュー");
  EXPECT_EQ(OutputOf(folder + "/デスクトップ/メニュー"), program);
}

// The read starts with a buffer of 256 bytes and doubles it while a path fills
// it: paths that fill each of the first sizes, one byte either side, and the
// longest path Linux starts a program from (4095 bytes). The last two hold
// "\", ":" and bytes that are no UTF-8, which are bytes of a name as any other.
TEST(OwnPathTest, IsTheRunningFilesFullPathWhateverItsLength) {
  const struct {
    std::size_t length;
    char folder_byte;
    char file_byte;
  } cases[] = {
      {60, 'd', 'p'},   {255, 'd', 'p'},  {256, 'd', 'p'},       {257, 'd', 'p'},
      {511, 'd', 'p'},  {512, 'd', 'p'},  {513, 'd', 'p'},       {1500, 'd', 'p'},
      {4095, 'd', 'p'}, {300, '\\', ':'}, {300, '\xe9', '\x83'},
  };
  test::TempFolder dir("own-path");
  for (const auto& c : cases) {
    const std::string program =
        PathOfLength(dir.path().string() + "/" + std::to_string(c.length) + c.folder_byte, c.length,
                     c.folder_byte, c.file_byte);
    SCOPED_TRACE(std::to_string(c.length) + " bytes: " + program);
    ASSERT_EQ(program.size(), c.length);
    fs::create_directories(fs::path(program).parent_path());
    fs::copy_file(TESVANI_OWN_PATH_PROBE, program);
    fs::permissions(program, fs::perms::owner_all);
    EXPECT_EQ(OutputOf(program), program);
  }
}

struct SettingsPathCase {
  const char* name;
  const char* program;
  const char* settings;
};

void PrintTo(const SettingsPathCase& c, std::ostream* out) { *out << c.name; }

class LinuxSettingsPath : public testing::TestWithParam<SettingsPathCase> {};

TEST_P(LinuxSettingsPath, ReplacesOrAppendsTheExtension) {
  EXPECT_EQ(ChangeFileExt(GetParam().program, ".ini", platform::OwnPathSyntax()), GetParam().settings);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LinuxSettingsPath,
    testing::Values(
        SettingsPathCase{"NoExtension", "/usr/lib/tesvani/tesvani", "/usr/lib/tesvani/tesvani.ini"},
        SettingsPathCase{"DotInAFolder", "/opt/tesvani.d/tesvani", "/opt/tesvani.d/tesvani.ini"},
        SettingsPathCase{"Extension", "/opt/tesvani/tesvani.bin", "/opt/tesvani/tesvani.ini"},
        SettingsPathCase{"LastOfTwoDots", "/opt/tesvani.old.bin", "/opt/tesvani.old.ini"},
        SettingsPathCase{"Utf8Name", "/home/u/\xe3\x83\xa1\xe3\x83\x8b\xe3\x83\xa5\xe3\x83\xbc.bin",
                         "/home/u/\xe3\x83\xa1\xe3\x83\x8b\xe3\x83\xa5\xe3\x83\xbc.ini"},
        SettingsPathCase{"ColonIsNoSeparator", "/opt/a.b:c", "/opt/a.ini"},
        SettingsPathCase{"BackslashIsNoSeparator", "/opt/a.b\\c", "/opt/a.ini"},
        // "old.café" in Latin-1: E9 would start a three-byte UTF-8 sequence
        // that swallowed the "/" after it.
        SettingsPathCase{"Latin1FolderWithDot", "/srv/old.caf\xe9/tesvani", "/srv/old.caf\xe9/tesvani.ini"},
        SettingsPathCase{"Latin1Name", "/srv/caf\xe9.bin", "/srv/caf\xe9.ini"},
        SettingsPathCase{"LeadByteOfFourBeforeDot", "/opt/menu\xf0.v2", "/opt/menu\xf0.ini"},
        // "ソ" in code page 932 is 83 5C: to Linux a byte and a backslash.
        SettingsPathCase{"Cp932Name", "/srv/\x83\x5c.exe", "/srv/\x83\x5c.ini"}),
    [](const testing::TestParamInfo<SettingsPathCase>& info) { return std::string(info.param.name); });

}  // namespace
