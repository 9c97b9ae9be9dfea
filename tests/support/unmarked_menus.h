#pragma once
// Menus without a byte-order mark whose encoding takes telling: old code
// page 932 menus whose bytes are all well-formed UTF-8 (half-width katakana
// in pairs such as ﾄｳ = C4 B3, old-form kanji before another character such as
// 辭表 = E7 86 95 5C), and UTF-8 menus as today's Notepad (CR LF) and gedit
// (LF) save them. The Linux and the Windows tests hold their builds to these
// same values.

#include <vector>

namespace unmarked_menus {

struct Read {
  const char* section;
  const char* key;
  int buffer_size;
  const char* expected;  // UTF-8; empty: the read delivers nothing
};

struct Menu {
  const char* name;
  const char* text;  // UTF-8, saved as code page 932 where cp932 is set
  bool cp932;
  std::vector<Read> reads;
};

inline std::vector<Menu> Menus() {
  return {
      {"OldShiftJisMenu",
       "[Form]\r\nTitle=ﾄｳﾛｸ\r\n[DBName]\r\n1=槇田ﾂｰﾙｽ\r\n2=發行ﾄｳﾛｸ\r\n3=關係ﾄｳﾛｸ\r\n4=辭表\r\n5=豐田\r\n"
       "6=驛前\r\n7=續行\r\n[DBFile]\r\n1=發行.csv\r\n2=關係\\辭表.xls\r\n",
       true,
       {{"Form", "Title", 50, "ﾄｳﾛｸ"},
        {"DBName", "1", 50, "槇田ﾂｰﾙｽ"},
        {"DBName", "2", 50, "發行ﾄｳﾛｸ"},
        {"DBName", "3", 50, "關係ﾄｳﾛｸ"},
        {"DBName", "4", 50, "辭表"},
        {"DBName", "5", 50, "豐田"},
        {"DBName", "6", 50, "驛前"},
        {"DBName", "7", 50, "續行"},
        {"DBFile", "1", 250, "發行.csv"},
        {"DBFile", "2", 250, "關係\\辭表.xls"}}},
      // As UTF-8 these bytes read 萌W, as likely a text: the reading such
      // files always had wins.
      {"OldShiftJisKanjiPair", "[DBName]\r\n1=關係\r\n", true, {{"DBName", "1", 50, "關係"}}},
      {"OldShiftJisFileName", "[DBFile]\r\n1=發行.csv\r\n", true, {{"DBFile", "1", 250, "發行.csv"}}},
      {"NotepadUtf8",
       "; 営業部のメニュー\r\n[Form]\r\nTitle=業務メニュー\r\n[DBName]\r\n1=売上台帳\r\n2=ｶﾀｶﾅ ﾒﾆｭｰ\r\n"
       "3=Café の予約\r\n[DBFile]\r\n1=データ\\売上.csv\r\n",
       false,
       {{"Form", "Title", 50, "業務メニュー"},
        {"DBName", "1", 50, "売上台帳"},
        {"DBName", "2", 50, "ｶﾀｶﾅ ﾒﾆｭｰ"},
        {"DBName", "3", 50, "Café の予約"},
        {"DBFile", "1", 250, "データ\\売上.csv"}}},
      {"NotepadUtf8OneCaption", "[DBName]\r\n1=売上\r\n", false, {{"DBName", "1", 50, "売上"}}},
      {"GeditUtf8", "[DBName]\n1=在庫一覧\n2=①受注\n[DBFile]\n1=在庫.xlsx\n", false,
       {{"DBName", "1", 50, "在庫一覧"}, {"DBName", "2", 50, "①受注"}, {"DBFile", "1", 250, "在庫.xlsx"}}},
  };
}

}  // namespace unmarked_menus
