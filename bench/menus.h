#pragma once
// The settings files the read benchmarks read: a menu as users write one,
// and large files that end in it.

#include <cstddef>
#include <string>

#include "encoding/conversion.h"

namespace bench {

constexpr std::size_t kMiB = 1024 * 1024;

// A menu as users write one: comments, the heading, ten captions and ten
// files, in CRLF lines; about 2 KiB in code page 932.
inline std::string TypicalMenu() {
  std::string text =
      "; 業務データベース メニュー\r\n"
      "; ボタンの表示名は [DBName]、開くファイルは [DBFile] に書きます。\r\n"
      "; 使わないボタンのファイルは Non にします。\r\n"
      "; 変更した表示名は次の起動から、ファイルは次のクリックから反映されます。\r\n"
      "; 2026年4月 総務部 情報システム課 更新\r\n"
      ";\r\n"
      "; [Form]   Title  … メニューの見出し（全角24文字まで）\r\n"
      "; [DBName] 1～10  … ボタンの表示名（全角24文字まで）。& の次の文字がアクセスキーになります。\r\n"
      "; [DBFile] 1～10  … ボタンで開くファイルのパス、または URL（半角249文字まで）\r\n"
      ";\r\n"
      "; ファイルサーバーの場所が変わったときは、[DBFile] のパスをまとめて書き換えてください。\r\n"
      "; 保存するときは文字コードを Shift-JIS のままにしてください。\r\n"
      "; 問い合わせ先: 情報システム課 内線 1234\r\n"
      ";\r\n"
      "; 変更履歴\r\n"
      ";   2024/04/01 初版（売上台帳、在庫一覧、顧客名簿）\r\n"
      ";   2025/04/01 仕入先一覧と月次報告書を追加、ファイルサーバーを移行\r\n"
      ";   2025/10/01 経費精算と勤怠管理を追加\r\n"
      ";   2026/04/01 社内規程集を追加、年度フォルダーを 2026年度 に変更\r\n"
      ";   2026/05/15 社内ポータルの URL を変更、メニューの使い方を最新版に差し替え\r\n"
      ";   2026/06/01 表示名の全角・半角をそろえ、使わないボタンを Non に統一\r\n"
      "\r\n[Form]\r\nTitle=業務データベース メニュー\r\n\r\n[DBName]\r\n";
  const char* const captions[] = {"売上台帳",   "在庫一覧", "顧客名簿", "仕入先一覧", "&Web ポータル",
                                  "月次報告書", "経費精算", "勤怠管理", "社内規程集", "メニューの使い方"};
  for (int entry = 1; entry <= 10; ++entry) {
    text += std::to_string(entry) + "=" + captions[entry - 1] + "\r\n";
  }
  text += "\r\n[DBFile]\r\n";
  for (int entry = 1; entry <= 9; ++entry) {
    text += std::to_string(entry) + "=\\\\fileserver\\業務\\データベース\\2026年度\\" + captions[entry - 1] +
            "\\" + captions[entry - 1] + "_最新版.mdb\r\n";
  }
  text += "10=\"C:\\Program Files\\Tesvani\\メニューの使い方.txt\"\r\n";
  return text;
}

inline std::string Encode(const std::string& utf8_text, bool cp932) {
  return cp932 ? *encoding::Cp932FromNative(utf8_text) : utf8_text;
}

// A file of at least size bytes in its encoding: sections that are not
// sought, then the menu, so that the value read is at the very end.
inline std::string LargeMenu(std::size_t size, bool cp932) {
  const std::string menu = Encode(TypicalMenu(), cp932);
  std::string file;
  file.reserve(size + 4096);
  for (int section = 1; file.size() + menu.size() < size; ++section) {
    std::string text = "[Archive" + std::to_string(section) + "]\r\n";
    for (int entry = 1; entry <= 20; ++entry) {
      text += std::to_string(entry) + "=\\\\fileserver\\保管庫\\" + std::to_string(2000 + section % 27) +
              "年度\\売上台帳_" + std::to_string(entry) + "月.xls\r\n";
    }
    file += Encode(text, cp932);
  }
  return file + menu;
}

}  // namespace bench
