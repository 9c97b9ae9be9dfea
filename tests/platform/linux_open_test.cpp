// Opening a value on Linux through the real GIO, and why it failed as the
// open reports it. A private desktop (XDG data and config folders) sends
// every file type and URL scheme the cases use to a recorder, which writes
// down what it was given and where it ran; programs and entries that the
// launcher starts itself record their own start the same way. Every case
// runs in a process of its own, in a working folder that holds the files it
// names; GIO reaches no network folders.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glib.h>
#include <gtest/gtest.h>

#include "platform/shell_open.h"
#include "support/started_processes.h"
#include "support/temp_folder.h"

namespace {

// The test's folders, fixed for the run.
std::string work;  // everything the test writes
std::string cwd;   // the launcher's working folder
std::string record;

namespace fs = std::filesystem;
constexpr fs::perms kExecutable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

void WriteFile(const std::string& path, const std::string& text, fs::perms mode = kReadable) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, mode);
}

// Replaces "{work}" and "{cwd}" with the test's folders.
std::string Expand(std::string text) {
  for (const auto& [mark, folder] : {std::pair<std::string, std::string>{"{work}", work}, {"{cwd}", cwd}}) {
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), folder);
  }
  return text;
}

// The recorder: "<name>|<working folder>|<argument>…", one line a start.
constexpr char kRecorder[] = R"sh(#!/bin/sh
name=$1
shift
line="$name|$(pwd -P)"
for argument do line="$line|$argument"; done
printf '%s\n' "$line" >>"$TESVANI_TEST_RECORD"
)sh";

// Every file type the cases open goes to "document" (%f: a path), every URL
// scheme to "url" (%u). A folder counts too: the empty value must not open
// the working folder.
constexpr char kDocumentTypes[] =
    "text/plain;text/csv;application/json;application/x-shellscript;application/x-executable;"
    "application/x-desktop;inode/directory;";
constexpr char kUrlSchemes[] = "x-scheme-handler/https;x-scheme-handler/mailto;";

void WriteDesktop() {
  const std::string data = work + "/data", config = work + "/config", runtime = work + "/runtime";
  for (const std::string& folder :
       {data + "/applications", config, work + "/cache", work + "/entry", runtime}) {
    fs::create_directories(folder);
  }
  fs::permissions(runtime, fs::perms::owner_all);
  WriteFile(work + "/recorder", kRecorder, kExecutable);
  std::string defaults = "[Default Applications]\n";
  for (const auto& [id, name, code, types] : {std::tuple<std::string, std::string, std::string, std::string>{
                                                  "tesvani-test-document", "document", "%f", kDocumentTypes},
                                              {"tesvani-test-url", "url", "%u", kUrlSchemes}}) {
    WriteFile(data + "/applications/" + id + ".desktop",
              "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + work + "/recorder " + name +
                  " " + code + "\nMimeType=" + types + "\nNoDisplay=true\n");
    std::istringstream list(types);
    for (std::string type; std::getline(list, type, ';');) defaults += type + "=" + id + ".desktop\n";
  }
  WriteFile(config + "/mimeapps.list", defaults);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_CACHE_HOME", (work + "/cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("TESVANI_TEST_RECORD", record.c_str(), 1);
}

// The files the cases name, in the working folder.
void WriteWorkingFolder() {
  for (const std::string& folder : {cwd + "/データ/月次", cwd + "/メモ"}) fs::create_directories(folder);
  const std::string script = Expand("#!/bin/sh\nexec {work}/recorder script \"$@\"\n");
  WriteFile(cwd + "/売上.csv", "a,b\n");
  // Were it run, a shell would read it as a command that records a start.
  WriteFile(cwd + "/請求.csv", Expand("{work}/recorder ran\n"), kExecutable);
  WriteFile(cwd + "/集計.sh", script, kExecutable);
  WriteFile(cwd + "/集計", script, kExecutable);
  // Documents that a shell would run, as a colleague could leave them on a
  // share where every file carries the exec bit.
  const std::string posing = Expand("#!/bin/sh\nexec {work}/recorder ran\n");
  for (const char* name : {"日報.csv", "手順.txt", "tesvani.ini", "data.json", "売上．csv", ".hidden"})
    WriteFile(cwd + "/" + name, posing, kExecutable);
  fs::copy_file(TESVANI_RECORDING_PROGRAM, cwd + "/map.geojson");
  fs::permissions(cwd + "/map.geojson", kExecutable);
  WriteFile(cwd + "/整理.sh", script);
  WriteFile(cwd + "/壊れた.sh", "#!/nonexistent/sh\n", kExecutable);
  fs::copy_file(TESVANI_RECORDING_PROGRAM, cwd + "/月次");
  fs::permissions(cwd + "/月次", kExecutable);
  const std::string entry = Expand(
      "[Desktop Entry]\nType=Application\nName=Ledger\nExec={work}/recorder entry\nPath={work}/entry\n");
  WriteFile(cwd + "/台帳.desktop", entry, kExecutable);
  WriteFile(cwd + "/台帳.DESKTOP", entry, kExecutable);
  WriteFile(cwd + "/台帳（実行権限なし）.desktop", entry);
  WriteFile(cwd + "/リンク.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com/\n",
            kExecutable);
  WriteFile(cwd + "/\\\\server\\share\\在庫.csv", "a,b\n");
  WriteFile(cwd + "/データ/売上.csv", "a,b\n");
  WriteFile(cwd + "/データ/月次/売上.csv", "a,b\n");
  WriteFile(cwd + "/メモ\\今日.txt", "memo\n");
  WriteFile(cwd + "/メモ/今日.txt", "memo\n");
  WriteFile(cwd + "/帳票\\月末.txt", "memo\n");
  WriteFile(cwd + "/図面.tesvani-unknown", std::string("\0\x01\x02\xff", 4));
  WriteFile(cwd + "/notes:2024.txt", "notes\n");
}

std::vector<std::string> RecordedLines() {
  std::ifstream file(record);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The starts recorded, once every process the open started has ended.
std::vector<std::string> RecordedStarts() {
  EXPECT_TRUE(test::StartedProcessesEnded()) << "a started process still runs";
  return RecordedLines();
}

// Opens value; returns why it failed, or "" for an open that went well.
// None of these opens waits for a network; each is over once the message
// loop has run what the open's thread hands back.
std::string WhyOpenFailed(const std::string& value) {
  std::optional<std::string> why;
  platform::OpenHandlers handlers;
  handlers.done = [&why](const std::string& reason) { why = reason; };
  platform::OpenWithAssociatedProgram(0, value, std::move(handlers));
  while (!why) g_main_context_iteration(nullptr, TRUE);
  return *why;
}

struct OpenCase {
  const char* name;
  const char* value;
  std::vector<std::string> starts;  // what the recorders wrote, in order
  std::string why;                  // why the open failed, or "" for none
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

const std::string kDrivePathReason =
    "ドライブ文字（S: など）で始まるパスは、Linux では開けません。設定ファイルの [DBFile] には、"
    "UNC パス（\\\\サーバー名\\共有名\\…）か相対パスを書いてください。";
const std::string kNotFoundReason = "ファイルが見つかりません。ファイル名とフォルダーを確認してください。";

const OpenCase kCases[] = {
    {"RelativeDocument", "売上.csv", {"document|{cwd}|{cwd}/売上.csv"}, ""},
    {"DocumentWithTheExecBitOpens", "請求.csv", {"document|{cwd}|{cwd}/請求.csv"}, ""},
    {"ScriptRunsInTheWorkingFolderWithNoArguments", "集計.sh", {"script|{cwd}"}, ""},
    {"ScriptWithoutAnExtensionRuns", "集計", {"script|{cwd}"}, ""},
    {"CsvThatNamesAnInterpreterOpens", "日報.csv", {"document|{cwd}|{cwd}/日報.csv"}, ""},
    {"TextThatNamesAnInterpreterOpens", "手順.txt", {"document|{cwd}|{cwd}/手順.txt"}, ""},
    {"SettingsFileThatNamesAnInterpreterOpens",
     "{cwd}/tesvani.ini",
     {"document|{cwd}|{cwd}/tesvani.ini"},
     ""},
    {"ScriptWithoutTheExecBitOpens", "整理.sh", {"document|{cwd}|{cwd}/整理.sh"}, ""},
    {"ScriptWhoseInterpreterIsMissing",
     "壊れた.sh",
     {},
     "プログラムを起動できませんでした。プログラムのファイルと実行権限を確認してください。"
     "わからないときは、システム管理者に問い合わせてください。\n"
     "（詳細: No such file or directory）"},
    {"ElfProgramRunsInTheWorkingFolderWithNoArguments", "月次", {"program|{cwd}"}, ""},
    {"AbsoluteElfProgram", "{cwd}/月次", {"program|{cwd}"}, ""},
    {"DesktopEntryStartsInItsOwnFolder", "台帳.desktop", {"entry|{work}/entry"}, ""},
    {"DesktopEntryInCapitalsStarts", "台帳.DESKTOP", {"entry|{work}/entry"}, ""},
    {"DesktopEntryWithoutTheExecBitOpens",
     "台帳（実行権限なし）.desktop",
     {"document|{cwd}|{cwd}/台帳（実行権限なし）.desktop"},
     ""},
    {"JsonThatNamesAnInterpreterOpens", "data.json", {"document|{cwd}|{cwd}/data.json"}, ""},
    {"ElfNamedAsGeoJsonOpens", "map.geojson", {"document|{cwd}|{cwd}/map.geojson"}, ""},
    {"FullWidthDotMakesAnExtension", "売上．csv", {"document|{cwd}|{cwd}/売上．csv"}, ""},
    {"LeadingDotMakesAnExtension", ".hidden", {"document|{cwd}|{cwd}/.hidden"}, ""},
    {"LinkEntryOpensAsAFile", "リンク.desktop", {"document|{cwd}|{cwd}/リンク.desktop"}, ""},
    {"UncPathWithoutNetworkFolders",
     "\\\\server\\share\\台帳\\売上 1.xls",
     {},
     "ネットワーク上のフォルダーを開くには gvfs-backends パッケージが必要です。"
     "システム管理者にインストールを依頼してください。"},
    {"UncFormNameOfALinuxFile",
     "\\\\server\\share\\在庫.csv",
     {"document|{cwd}|{cwd}/\\\\server\\share\\在庫.csv"},
     ""},
    {"BackslashRelativePath", "データ\\売上.csv", {"document|{cwd}|{cwd}/データ/売上.csv"}, ""},
    {"BackslashPathBeforeABackslashName", "メモ\\今日.txt", {"document|{cwd}|{cwd}/メモ/今日.txt"}, ""},
    {"BackslashNameOfALinuxFile", "帳票\\月末.txt", {"document|{cwd}|{cwd}/帳票\\月末.txt"}, ""},
    {"MissingBackslashPath",
     "データ\\週次.csv",
     {},
     kNotFoundReason + "\n（詳細: Error when getting information for file “{cwd}/データ/週次.csv”: "
                       "No such file or directory）"},
    {"BackslashBesideASlashIsPartOfTheName",
     "データ/月次\\売上.csv",
     {},
     kNotFoundReason + "\n（詳細: Error when getting information for file “{cwd}/データ/月次\\売上.csv”: "
                       "No such file or directory）"},
    {"NothingOpensThisType",
     "図面.tesvani-unknown",
     {},
     "この種類のファイルを開くプログラムが設定されていません。"
     "ファイルマネージャーでこのファイルを右クリックし、開くプログラムを選んでください。\n"
     "（詳細: No application is registered as handling this file）"},
    {"DrivePath", "S:\\台帳\\売上.xls", {}, kDrivePathReason},
    {"DrivePathWithSlashes", "c:/データ/売上.csv", {}, kDrivePathReason},
    {"PathFromTheRootOfADrive", "\\データ\\売上.csv", {}, kDrivePathReason},
    {"HttpsUrl", "https://example.com/台帳?q=1&r=2", {"url|{cwd}|https://example.com/台帳?q=1&r=2"}, ""},
    {"MailtoUrl", "mailto:office@example.com", {"url|{cwd}|mailto:office@example.com"}, ""},
    {"FileUrl", "file://{cwd}/%E5%A3%B2%E4%B8%8A.csv", {"document|{cwd}|{cwd}/売上.csv"}, ""},
    {"RelativeNameThatLooksLikeAUrl", "notes:2024.txt", {"document|{cwd}|{cwd}/notes:2024.txt"}, ""},
    {"EmptyValue",
     "",
     {},
     "このボタンには開くファイルが設定されていません。設定ファイルの [DBFile] に書いてください。"},
};

class OpenTest : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenTest, StartsOrOpensWhatTheValueNames) {
  const OpenCase& c = GetParam();
  WriteFile(record, "");
  EXPECT_EQ(WhyOpenFailed(Expand(c.value)), Expand(c.why));
  std::vector<std::string> starts;
  for (const std::string& start : c.starts) starts.push_back(Expand(start));
  EXPECT_EQ(RecordedStarts(), starts);
}

INSTANTIATE_TEST_SUITE_P(Values, OpenTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OpenCase>& info) {
                           return std::string(info.param.name);
                         });

// Run with a library of GIO's name that cannot load ahead of the real one.
TEST(OpenWithoutGioTest, SaysWhy) {
  if (std::getenv("TESVANI_TEST_WITHOUT_GIO") == nullptr) GTEST_SKIP() << "needs the unloadable GIO";
  WriteFile(record, "");
  const std::string text = WhyOpenFailed("売上.csv");
  const std::string start =
      "ファイルを開くためのライブラリ（GIO）を読み込めませんでした。libglib2.0-0 "
      "パッケージを確認してください。\n"
      "（詳細: ";
  EXPECT_EQ(text.substr(0, start.size()), start);
  EXPECT_NE(text.find("libgio-2.0.so.0: file too short"), std::string::npos) << text;
  EXPECT_EQ(RecordedStarts(), std::vector<std::string>{});
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests happens at build time: no folders.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const test::TempFolder folder("open");
  // As the working folder reads: no symbolic link on the way.
  work = fs::canonical(folder.path()).string();
  cwd = work + "/cwd";
  record = work + "/record";
  WriteDesktop();
  WriteWorkingFolder();
  if (chdir(cwd.c_str()) != 0 || !test::AdoptOrphans()) return 1;
  return RUN_ALL_TESTS();
}
