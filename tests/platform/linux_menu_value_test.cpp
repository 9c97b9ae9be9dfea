// What a settings value names on Linux.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/linux/menu_value.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::linux_open::MenuValue;
using Kind = MenuValue::Kind;

// A working folder with the files the values name, as a share's folder holds
// them: "台帳/売上.csv" in a folder, and names that hold a backslash, one of
// them the same path as that file.
class MenuValueTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<test::TempFolder>("menu-value");
    fs::create_directories(folder_->path() / "台帳");
    for (const char* name : {"台帳/売上.csv", "台帳\\売上.csv", "メモ\\今日.txt", "売上.csv",
                             "notes:2024.txt", "\\\\server\\share\\在庫.csv"}) {
      std::ofstream(folder_->path() / name) << "a\n";
    }
    previous_ = fs::current_path();
    fs::current_path(folder_->path());
  }
  static void TearDownTestSuite() {
    fs::current_path(previous_);
    folder_.reset();
  }
  static std::unique_ptr<test::TempFolder> folder_;
  static fs::path previous_;
};
std::unique_ptr<test::TempFolder> MenuValueTest::folder_;
fs::path MenuValueTest::previous_;

TEST_F(MenuValueTest, ReadsWhatTheValueNames) {
  const struct {
    std::string value;
    Kind kind;
    std::string name;
    std::string unc;
  } cases[] = {
      {"", Kind::kNothing, "", ""},
      {"/srv/台帳/売上.csv", Kind::kFile, "/srv/台帳/売上.csv", ""},
      {"売上.csv", Kind::kFile, "売上.csv", ""},
      // A backslash path is the file it names with slashes where that exists,
      {"台帳\\売上.csv", Kind::kFile, "台帳/売上.csv", ""},
      // else a file whose name holds the backslash,
      {"メモ\\今日.txt", Kind::kFile, "メモ\\今日.txt", ""},
      // else the file it would name with slashes, to say that is missing.
      {"無い\\帳票.csv", Kind::kFile, "無い/帳票.csv", ""},
      // With a slash beside it, a backslash is part of a name.
      {"台帳/月次\\売上.csv", Kind::kFile, "台帳/月次\\売上.csv", ""},
      {"\\\\server\\share\\台帳\\売上 1.xls", Kind::kShare,
       "smb://server/share/%E5%8F%B0%E5%B8%B3/%E5%A3%B2%E4%B8%8A%201.xls", "\\\\server\\share"},
      {"\\\\サーバー\\共有/a~b_c.d-e(1)", Kind::kShare,
       "smb://%E3%82%B5%E3%83%BC%E3%83%90%E3%83%BC/%E5%85%B1%E6%9C%89/a~b_c.d-e%281%29",
       "\\\\サーバー\\共有"},
      {"\\\\server", Kind::kShare, "smb://server", "\\\\server"},
      // ".." and "." as Windows takes them, never above the share.
      {"\\\\server\\share\\台帳\\..\\.\\在庫\\..\\a.csv", Kind::kShare, "smb://server/share/a.csv",
       "\\\\server\\share"},
      {"\\\\server\\share\\..\\..\\a.csv", Kind::kShare, "smb://server/share/a.csv", "\\\\server\\share"},
      // An smb: URL, encoded or not, and "//" for "\\", are UNC paths too.
      {"smb://server/share/台帳/売上%201.xls", Kind::kShare,
       "smb://server/share/%E5%8F%B0%E5%B8%B3/%E5%A3%B2%E4%B8%8A%201.xls", "\\\\server\\share"},
      {"SMB://サーバー/%E5%85%B1%E6%9C%89/a.csv", Kind::kShare,
       "smb://%E3%82%B5%E3%83%BC%E3%83%90%E3%83%BC/%E5%85%B1%E6%9C%89/a.csv", "\\\\サーバー\\共有"},
      {"//server/share/台帳/a.csv", Kind::kShare, "smb://server/share/%E5%8F%B0%E5%B8%B3/a.csv",
       "\\\\server\\share"},
      {"//tmp", Kind::kFile, "//tmp", ""},  // a Linux folder that is there
      {"\\\\server\\share\\在庫.csv", Kind::kFile, "\\\\server\\share\\在庫.csv", ""},
      {"S:\\台帳\\売上.xls", Kind::kDrivePath, "S:\\台帳\\売上.xls", ""},
      {"c:/台帳/売上.xls", Kind::kDrivePath, "c:/台帳/売上.xls", ""},
      {"\\台帳\\売上.xls", Kind::kDrivePath, "\\台帳\\売上.xls", ""},
      {"https://example.com/台帳?q=1", Kind::kUrl, "https://example.com/台帳?q=1", ""},
      {"notes:2024.txt", Kind::kFile, "notes:2024.txt", ""},
  };
  for (const auto& c : cases) {
    const MenuValue read = platform::linux_open::ReadMenuValue(c.value);
    EXPECT_EQ(read.kind, c.kind) << c.value;
    EXPECT_EQ(read.name, c.name) << c.value;
    EXPECT_EQ(read.unc, c.unc) << c.value;
  }
}

}  // namespace
