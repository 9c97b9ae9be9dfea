// What the launcher runs itself, and what everything it starts inherits, on
// each way it starts one: a program directly, the application of a document
// through GIO, and a desktop entry's application. The test's own parent is
// made a rough one first: signals ignored and blocked, a descriptor left open
// to children, startup ids in the environment.

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/linux/gio.h"
#include "platform/linux/launch.h"
#include "support/started_processes.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::linux_gio::Gio;
using platform::linux_gio::ObjectUnref;
using platform::linux_gio::Owned;

std::string work;  // everything the test writes
std::string record;

constexpr fs::perms kExecutable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

void WriteFile(const std::string& path, const std::string& text, fs::perms mode = kReadable) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, mode);
}

const Gio& LoadedGio() {
  std::string why;
  const Gio* gio = platform::linux_gio::LoadGio(why);
  if (gio == nullptr) throw std::runtime_error(why);
  return *gio;
}

// The first bytes of the test's own ELF program, enough for a file to start as one.
std::string ElfStart() {
  std::ifstream program(TESVANI_INHERITANCE_PROBE, std::ios::binary);
  std::string start(64, '\0');
  program.read(start.data(), start.size());
  return start;
}

using platform::linux_launch::FileKind;
constexpr FileKind kDocument = FileKind::kDocument, kProgram = FileKind::kProgram,
                   kEntry = FileKind::kDesktopEntry;

struct KindCase {
  const char* name;
  std::string content;
  fs::perms mode;
  FileKind kind;
};

// Documents by name never run, whatever their mode and first bytes, even
// where the MIME database makes their type a kind of program's; programs and
// scripts run when their name has no extension or a program's.
TEST(KindOfFileTest, OnlyProgramsAndEntriesWithTheExecBitWhoseNameNamesNoDocument) {
  const std::string elf = ElfStart();
  const std::string script = "#!/bin/sh\necho ran\n";
  const std::string entry = "[Desktop Entry]\nType=Application\nName=Ledger\nExec=true\n";
  const KindCase cases[] = {
      {"売上.csv", script, kExecutable, kDocument},
      {"メモ.txt", "#!/usr/bin/env python3\nprint()\n", kExecutable, kDocument},
      {"tesvani.ini", "#! /bin/bash -e\r\n[Form]\r\n", kExecutable, kDocument},
      {"台帳.xls", "#!/usr/bin/perl\n", kExecutable, kDocument},
      {"報告.pdf", script, kExecutable, kDocument},
      {"売上 2026.csv", elf, kExecutable, kDocument},
      {"台帳.xls.pdf", elf, kExecutable, kDocument},
      {"月次.dat", elf, kExecutable, kDocument},
      // Types the MIME database counts as kinds of a program's.
      {"data.json", script, kExecutable, kDocument},
      {"map.geojson", elf, kExecutable, kDocument},
      {"nb.ipynb", script, kExecutable, kDocument},
      {"model.gltf", elf, kExecutable, kDocument},
      {"s.pod", "#!/usr/bin/perl\n", kExecutable, kDocument},
      {"s.t", "#!/usr/bin/perl\n", kExecutable, kDocument},
      {"集計.js", "#!/usr/bin/node\n", kExecutable, kDocument},
      // Dots that look like one.
      {"売上．csv", script, kExecutable, kDocument},
      {"rep。csv", elf, kExecutable, kDocument},
      {"rep․csv", script, kExecutable, kDocument},
      {"rep﹒csv", script, kExecutable, kDocument},
      {"rep｡csv", script, kExecutable, kDocument},
      {"rep܁csv", script, kExecutable, kDocument},
      {"集計．sh", script, kExecutable, kDocument},
      {"集計.", script, kExecutable, kDocument},
      // A leading dot starts an extension too.
      {".hidden", elf, kExecutable, kDocument},
      {".profile", script, kExecutable, kDocument},
      {".hidden.sh", script, kExecutable, kProgram},
      {".sh", script, kExecutable, kProgram},
      {"月次", elf, kExecutable, kProgram},
      {"集計", script, kExecutable, kProgram},
      {"集計（env）", "#!/usr/bin/env bash\n", kExecutable, kProgram},
      {"集計（空白）", "#! /bin/sh\n", kExecutable, kProgram},
      {"集計・月次", script, kExecutable, kProgram},
      {"集計.sh", script, kExecutable, kProgram},
      {"集計.SH", script, kExecutable, kProgram},
      {"集計.py", "#!/usr/bin/python3\nprint()\n", kExecutable, kProgram},
      {"集計.pl", "#!/usr/bin/perl\n", kExecutable, kProgram},
      {"集計.rb", "#!/usr/bin/ruby\n", kExecutable, kProgram},
      {"集計.sh.csv", script, kExecutable, kDocument},
      {"月次（実行権限なし）", elf, kReadable, kDocument},
      {"集計（実行権限なし）.sh", script, kReadable, kDocument},
      {"手順", "echo ran\n", kExecutable, kDocument},
      {"手順（名前なし）", "#!\necho ran\n", kExecutable, kDocument},
      {"手順（相対）", "#!sh\necho ran\n", kExecutable, kDocument},
      {"空", "", kExecutable, kDocument},
      // Desktop entries, in every case spelling, with the exec bit.
      {"台帳.desktop", entry, kExecutable, kEntry},
      {"台帳.DESKTOP", entry, kExecutable, kEntry},
      {"台帳.Desktop", entry, kExecutable, kEntry},
      {"台帳（実行権限なし）.desktop", entry, kReadable, kDocument},
      {"台帳．desktop", entry, kExecutable, kDocument},
      {"台帳.desktop.txt", entry, kExecutable, kDocument},
  };
  const std::string folder = work + "/programs";
  fs::create_directories(folder);
  for (const KindCase& c : cases) {
    const std::string path = folder + "/" + c.name;
    WriteFile(path, c.content, c.mode);
    EXPECT_EQ(platform::linux_launch::KindOfFile(path.c_str()), c.kind) << c.name;
  }
  const std::string subfolder = folder + "/月次フォルダー";
  fs::create_directory(subfolder);
  EXPECT_EQ(platform::linux_launch::KindOfFile(subfolder.c_str()), kDocument);
  EXPECT_EQ(platform::linux_launch::KindOfFile((folder + "/ない").c_str()), kDocument);
}

std::vector<std::string> RecordedLines() {
  std::ifstream file(record);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> RecordedStartAfter(const std::function<std::string()>& start) {
  WriteFile(record, "");
  const std::string why = start();
  if (!why.empty()) return {"not started: " + why};
  EXPECT_TRUE(test::StartedProcessesEnded()) << "a started process still runs";
  return RecordedLines();
}

// What a process begins with when nothing is handed down to it.
const std::string kAfresh = "|session=own|group=own|ignored=|blocked=|descriptors=0 1 2|startup ids=";

TEST(LaunchTest, ProgramStartedDirectlyBeginsAfresh) {
  const std::string program = work + "/月次";
  EXPECT_EQ(
      RecordedStartAfter([&] { return platform::linux_launch::StartProgram(LoadedGio(), program.c_str()); }),
      std::vector<std::string>{"-" + kAfresh});
}

TEST(LaunchTest, ApplicationOfADocumentBeginsAfresh) {
  const std::string document = work + "/売上.csv";
  const Gio& gio = LoadedGio();
  const Owned<GFile> file(gio.file_new_for_path(document.c_str()), ObjectUnref{&gio});
  const platform::linux_gio::OwnedText uri(gio.file_get_uri(file.get()), platform::linux_gio::Free{&gio});
  EXPECT_EQ(RecordedStartAfter([&] { return platform::linux_launch::OpenUri(gio, uri.get()); }),
            std::vector<std::string>{document + kAfresh});
}

TEST(LaunchTest, DesktopEntryBeginsAfresh) {
  const Gio& gio = LoadedGio();
  const std::string entry_path = work + "/台帳.desktop";
  const Owned<GDesktopAppInfo> entry(gio.desktop_app_info_new_from_filename(entry_path.c_str()),
                                     ObjectUnref{&gio});
  ASSERT_TRUE(entry);
  EXPECT_EQ(RecordedStartAfter([&] {
              return platform::linux_launch::LaunchApp(gio, reinterpret_cast<GAppInfo*>(entry.get()),
                                                       nullptr);
            }),
            std::vector<std::string>{"-" + kAfresh});
}

TEST(LaunchTest, WhyAProgramDidNotStart) {
  const std::string script = work + "/壊れた";
  WriteFile(script, "#!/nonexistent/sh\n", kExecutable);
  EXPECT_EQ(platform::linux_launch::StartProgram(LoadedGio(), script.c_str()),
            "プログラムを起動できませんでした。プログラムのファイルと実行権限を確認してください。"
            "わからないときは、システム管理者に問い合わせてください。\n"
            "（詳細: No such file or directory）");
}

// A desktop whose one application, the probe, opens CSV files; the probe as
// a program of its own; an entry that starts it.
void WriteDesktop() {
  const std::string data = work + "/data", config = work + "/config", runtime = work + "/runtime";
  for (const std::string& folder : {data + "/applications", config, work + "/cache", runtime}) {
    fs::create_directories(folder);
  }
  fs::permissions(runtime, fs::perms::owner_all);
  WriteFile(data + "/applications/tesvani-test-probe.desktop",
            std::string("[Desktop Entry]\nType=Application\nName=Probe\nExec=") + TESVANI_INHERITANCE_PROBE +
                " %f\nMimeType=text/csv;\nNoDisplay=true\n");
  WriteFile(config + "/mimeapps.list", "[Default Applications]\ntext/csv=tesvani-test-probe.desktop\n");
  WriteFile(work + "/台帳.desktop", std::string("[Desktop Entry]\nType=Application\nName=Ledger\nExec=") +
                                        TESVANI_INHERITANCE_PROBE + "\n");
  WriteFile(work + "/売上.csv", "a,b\n");
  fs::copy_file(TESVANI_INHERITANCE_PROBE, work + "/月次");
  fs::permissions(work + "/月次", kExecutable);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_CACHE_HOME", (work + "/cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("TESVANI_TEST_RECORD", record.c_str(), 1);
}

// As a careless parent leaves a program: signals ignored and blocked, a
// descriptor open across exec, and the startup ids a desktop gives.
void RoughenInheritance() {
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM}) ::signal(signal, SIG_IGN);
  // The C library's own two, which its sigaction refuses to touch, as a
  // parent of another C library can leave them.
  struct {
    void (*handler)(int);
    unsigned long flags;
    void (*restorer)();
    unsigned long long mask;
  } kernel_ignore = {SIG_IGN, 0, nullptr, 0};
  for (int signal : {32, 33}) syscall(SYS_rt_sigaction, signal, &kernel_ignore, nullptr, sizeof kernel_ignore.mask);
  const unsigned long long kernel_blocked = 3ULL << 31;  // 32 and 33
  syscall(SYS_rt_sigprocmask, SIG_BLOCK, &kernel_blocked, nullptr, sizeof kernel_blocked);
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int signal : {SIGUSR1, SIGUSR2, SIGCHLD}) sigaddset(&blocked, signal);
  sigprocmask(SIG_BLOCK, &blocked, nullptr);
  dup2(open("/dev/null", O_RDONLY), 9);
  setenv("DESKTOP_STARTUP_ID", "tesvani-test_TIME0", 1);
  setenv("XDG_ACTIVATION_TOKEN", "tesvani-test-token", 1);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const test::TempFolder folder("launch");
  work = fs::canonical(folder.path()).string();
  record = work + "/record";
  WriteDesktop();
  RoughenInheritance();
  if (chdir(work.c_str()) != 0 || !test::AdoptOrphans()) return 1;
  return RUN_ALL_TESTS();
}
