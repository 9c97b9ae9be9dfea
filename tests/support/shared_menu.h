#pragma once
// A menu as an office keeps it on a share that Windows and Linux PCs read,
// with CR LF line ends, in UTF-8, and what both builds read from it in
// whichever encoding an editor saved it: the Linux tests and the Windows
// tests hold their builds to these same values.

namespace shared_menu {

// "表" and "ソ" end in the byte of "\" in code page 932; the heading is cut
// at 49 bytes, after its 24th kanji.
inline constexpr char kText[] =
    "; 営業部のメニュー（共有フォルダー）\r\n"
    "[Form]\r\n"
    "Title=a営業部データベース営業部データベース営業部データベース営業部データベース\r\n"
    "[DBName]\r\n"
    "1=売上台帳\r\n"
    "2=在庫表\r\n"
    "3=ソフト一覧\r\n"
    "4=Customers\r\n"
    "5=\r\n"
    "[DBFile]\r\n"
    "1=\\\\server\\営業\\売上台帳.xls\r\n"
    "2=C:\\表計算\\在庫表.csv\r\n"
    "3=Non\r\n";

struct Read {
  const char* section;
  const char* key;
  int buffer_size;
  const char* expected;  // UTF-8; empty: the read delivers nothing
};

inline constexpr Read kReads[] = {
    {"Form", "Title", 50, "a営業部データベース営業部データベース営業部データ"},
    {"DBName", "1", 50, "売上台帳"},
    {"DBName", "2", 50, "在庫表"},
    {"DBName", "3", 50, "ソフト一覧"},
    {"DBName", "4", 50, "Customers"},
    {"DBName", "5", 50, ""},
    {"DBName", "6", 50, ""},
    {"DBFile", "1", 250, "\\\\server\\営業\\売上台帳.xls"},
    {"DBFile", "2", 250, "C:\\表計算\\在庫表.csv"},
    {"DBFile", "3", 250, "Non"},
    {"DBFile", "4", 250, ""},
};

// The folder and file the menu is saved as.
inline constexpr char kFolder[] = "営業部の共有";
inline constexpr char kFile[] = "売上メニュー.ini";

}  // namespace shared_menu
