// Opening a value on Linux through the real GIO and the real Qt error box.
// A private desktop (XDG data and config folders) sends every file type and
// URL scheme the cases use to a recorder, which writes down what it was given
// and where it ran; programs and entries that the launcher starts itself
// record their own start the same way. Every case runs in a process of its
// own, in a working folder that holds the files it names.

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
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

#include <gtest/gtest.h>

#include "platform/shell_open.h"
#include "support/shown_box.h"
#include "support/temp_folder.h"
#include "ui/ui.h"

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
    "text/plain;text/csv;application/x-shellscript;application/x-desktop;inode/directory;";
constexpr char kUrlSchemes[] = "x-scheme-handler/smb;x-scheme-handler/https;x-scheme-handler/mailto;";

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
  for (const char* name : {"日報.csv", "手順.txt", "tesvani.ini"})
    WriteFile(cwd + "/" + name, posing, kExecutable);
  WriteFile(cwd + "/整理.sh", script);
  WriteFile(cwd + "/壊れた.sh", "#!/nonexistent/sh\n", kExecutable);
  fs::copy_file(TESVANI_RECORDING_PROGRAM, cwd + "/月次");
  fs::permissions(cwd + "/月次", kExecutable);
  WriteFile(cwd + "/台帳.desktop", Expand("[Desktop Entry]\nType=Application\nName=Ledger\n"
                                          "Exec={work}/recorder entry\nPath={work}/entry\n"));
  WriteFile(cwd + "/リンク.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com/\n");
  WriteFile(cwd + "/\\\\server\\share\\在庫.csv", "a,b\n");
  WriteFile(cwd + "/データ/売上.csv", "a,b\n");
  WriteFile(cwd + "/データ/月次/売上.csv", "a,b\n");
  WriteFile(cwd + "/メモ\\今日.txt", "memo\n");
  WriteFile(cwd + "/メモ/今日.txt", "memo\n");
  WriteFile(cwd + "/notes:2024.txt", "notes\n");
}

std::vector<std::string> RecordedLines() {
  std::ifstream file(record);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The starts recorded once count have arrived (or after ten seconds), and
// anything more that follows within a moment.
std::vector<std::string> RecordedStarts(std::size_t count) {
  QElapsedTimer waited;
  waited.start();
  while (RecordedLines().size() < count && waited.elapsed() < 10000) QThread::msleep(20);
  QThread::msleep(count == 0 ? 600 : 300);
  return RecordedLines();
}

struct OpenCase {
  const char* name;
  const char* value;
  std::vector<std::string> starts;  // what the recorders wrote, in order
  std::string box;                  // the error box's text, or "" for none
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

// The reason the box gives for a drive-letter path, after the value.
const std::string kDrivePathReason =
    "\n\nドライブ名で始まる Windows のパスは、Linux ではどこを指すか分かりません。"
    "UNC パス（\\\\サーバー\\共有\\…）か相対パスで書いてください。";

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
    {"ScriptWhoseInterpreterIsMissing", "壊れた.sh", {}, "壊れた.sh\n\nNo such file or directory"},
    {"ElfProgramRunsInTheWorkingFolderWithNoArguments", "月次", {"program|{cwd}"}, ""},
    {"AbsoluteElfProgram", "{cwd}/月次", {"program|{cwd}"}, ""},
    {"DesktopEntryStartsInItsOwnFolder", "台帳.desktop", {"entry|{work}/entry"}, ""},
    {"LinkEntryOpensAsAFile", "リンク.desktop", {"document|{cwd}|{cwd}/リンク.desktop"}, ""},
    {"UncPathOpensAsAnSmbUrl",
     "\\\\server\\share\\台帳\\売上 1.xls",
     {"url|{cwd}|smb://server/share/%E5%8F%B0%E5%B8%B3/%E5%A3%B2%E4%B8%8A%201.xls"},
     ""},
    {"UncFormNameOfALinuxFile",
     "\\\\server\\share\\在庫.csv",
     {"document|{cwd}|{cwd}/\\\\server\\share\\在庫.csv"},
     ""},
    {"BackslashRelativePath", "データ\\売上.csv", {"document|{cwd}|{cwd}/データ/売上.csv"}, ""},
    {"BackslashNameOfALinuxFile", "メモ\\今日.txt", {"document|{cwd}|{cwd}/メモ\\今日.txt"}, ""},
    {"BackslashBesideASlashIsPartOfTheName",
     "データ/月次\\売上.csv",
     {},
     "データ/月次\\売上.csv\n\nError when getting information for file “{cwd}/データ/月次\\売上.csv”: "
     "No such file or directory"},
    {"DrivePath", "S:\\台帳\\売上.xls", {}, "S:\\台帳\\売上.xls" + kDrivePathReason},
    {"DrivePathWithSlashes", "c:/データ/売上.csv", {}, "c:/データ/売上.csv" + kDrivePathReason},
    {"PathFromTheRootOfADrive", "\\データ\\売上.csv", {}, "\\データ\\売上.csv" + kDrivePathReason},
    {"HttpsUrl", "https://example.com/台帳?q=1&r=2", {"url|{cwd}|https://example.com/台帳?q=1&r=2"}, ""},
    {"MailtoUrl", "mailto:office@example.com", {"url|{cwd}|mailto:office@example.com"}, ""},
    {"FileUrl", "file://{cwd}/%E5%A3%B2%E4%B8%8A.csv", {"document|{cwd}|{cwd}/売上.csv"}, ""},
    {"RelativeNameThatLooksLikeAUrl", "notes:2024.txt", {"document|{cwd}|{cwd}/notes:2024.txt"}, ""},
    {"EmptyValue", "", {}, "\n\nファイル名がありません"},
};

class OpenTest : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenTest, StartsOrOpensWhatTheValueNames) {
  const OpenCase& c = GetParam();
  WriteFile(record, "");
  const std::string value = Expand(c.value);
  const std::optional<ShownBox> box =
      DismissBoxOpenedBy([&] { platform::OpenWithAssociatedProgram(0, value); });
  if (c.box.empty()) {
    EXPECT_FALSE(box) << box->text.toStdString();
  } else {
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Tesvani");
    EXPECT_EQ(box->text.toStdString(), Expand(c.box));
  }
  std::vector<std::string> starts;
  for (const std::string& start : c.starts) starts.push_back(Expand(start));
  EXPECT_EQ(RecordedStarts(starts.size()), starts);
}

INSTANTIATE_TEST_SUITE_P(Values, OpenTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OpenCase>& info) {
                           return std::string(info.param.name);
                         });

// Run with a library of GIO's name that cannot load ahead of the real one.
TEST(OpenWithoutGioTest, SaysWhyInTheErrorBox) {
  if (std::getenv("TESVANI_TEST_WITHOUT_GIO") == nullptr) GTEST_SKIP() << "needs the unloadable GIO";
  WriteFile(record, "");
  const std::optional<ShownBox> box =
      DismissBoxOpenedBy([] { platform::OpenWithAssociatedProgram(0, "売上.csv"); });
  ASSERT_TRUE(box);
  const std::string text = box->text.toStdString();
  const std::string start = "売上.csv\n\nGIO を読み込めませんでした: ";
  EXPECT_EQ(text.substr(0, start.size()), start);
  EXPECT_NE(text.find("libgio-2.0.so.0: file too short"), std::string::npos) << text;
  EXPECT_EQ(RecordedStarts(0), std::vector<std::string>{});
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests happens at build time: no folders, no screen.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const test::TempFolder folder("open");
  // As the working folder reads: no symbolic link on the way.
  work = fs::canonical(folder.path()).string();
  cwd = work + "/cwd";
  record = work + "/record";
  WriteDesktop();
  WriteWorkingFolder();
  if (chdir(cwd.c_str()) != 0) return 1;
  ui::Application->Initialize();
  ui::Application->SetTitle("Tesvani");
  const int result = RUN_ALL_TESTS();
  ui::Application->Run();  // no main form: only ends the Qt application
  return result;
}
