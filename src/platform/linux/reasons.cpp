/*
 * Words the Japanese messages for a failed open and for a share's password request. ReasonText
 * takes a fixed text from Text and adds the system's detail; PasswordMessage builds its sentence
 * around the share's name. Neither keeps state, so threads other than the window's can call them
 * too.
 */
#include "platform/linux/reasons.h"

namespace platform::linux_open {
namespace {

// Each text says what went wrong, then what to do; a line breaks only where
// a sentence or a clause does.
const char* Text(Failure failure) {
  switch (failure) {
    case Failure::kNoFileNamed:
      return "このボタンには開くファイルが設定されていません。"
             "設定ファイルの [DBFile] に書いてください。";
    case Failure::kDrivePath:
      return "ドライブ文字（S: など）で始まるパスは、Linux では開けません。"
             "設定ファイルの [DBFile] には、"
             "UNC パス（\\\\サーバー名\\共有名\\…）か相対パスを書いてください。";
    case Failure::kGioNotLoaded:
      return "ファイルを開くためのライブラリ（GIO）を読み込めませんでした。"
             "libglib2.0-0 パッケージを確認してください。";
    case Failure::kNotFound:
      return "ファイルが見つかりません。"
             "ファイル名とフォルダーを確認してください。";
    case Failure::kNoProgram:
      return "この種類のファイルを開くプログラムが設定されていません。"
             "ファイルマネージャーでこのファイルを右クリックし、開くプログラムを選んでください。";
    // Asks to check the configured names as well, which kShareLost leaves out because that share
    // had been connected.
    case Failure::kServerUnreachable:
      return "サーバーに接続できません。"
             "ネットワークに接続されているか、"
             "設定ファイルの [DBFile] に書いたサーバー名と共有名が正しいかを確認してください。";
    case Failure::kServerSilent:
      return "サーバーが応答しません。"
             "ネットワークに接続されているかを確認し、しばらくしてからもう一度押してください。"
             "解決しないときは、システム管理者に問い合わせてください。";
    case Failure::kShareLost:
      return "サーバーに接続できません。"
             "ネットワークに接続されているかを確認し、しばらくしてからもう一度押してください。"
             "解決しないときは、システム管理者に問い合わせてください。";
    case Failure::kNoNetworkFolders:
      return "ネットワーク上のフォルダーを開くには gvfs-backends パッケージが必要です。"
             "システム管理者にインストールを依頼してください。";
    case Failure::kAccessDenied:
      return "このファイルを開く権限がありません。"
             "ユーザー名とパスワードを確認するか、システム管理者に問い合わせてください。";
    case Failure::kNotStarted:
      return "プログラムを起動できませんでした。"
             "プログラムのファイルと実行権限を確認してください。"
             "わからないときは、システム管理者に問い合わせてください。";
    case Failure::kNotOpened:
      // Points to the detail below, which ReasonText adds only when the caller passes one.
      return "ファイルを開けませんでした。"
             "下の詳細をシステム管理者に伝えてください。";
  }
  // Reached only by a value outside the enumerators, as each case returns; kNotOpened has its own
  // case, so the call goes one level deep.
  return Text(Failure::kNotOpened);
}

}  // namespace

std::string ReasonText(Failure failure, const std::string& detail) {
  std::string text = Text(failure);
  // With detail "Input/output error", a second line reads （詳細: Input/output error）.
  if (!detail.empty()) text += "\n（詳細: " + detail + "）";
  return text;
}

std::string PasswordMessage(const std::string& unc, bool wrong_before) {
  std::string message = unc + " に接続するには、ユーザー名とパスワードが必要です。";
  // The notice goes in front, so the rejection is read before the repeated request.
  if (wrong_before)
    message = "ユーザー名またはパスワードが正しくありません。もう一度入力してください。\n" + message;
  return message;
}

}  // namespace platform::linux_open
