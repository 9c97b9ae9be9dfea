// What the launcher says when an open fails on Linux: its own texts, and
// which of them a GIO failure gets.

#include <string>

#include <gtest/gtest.h>

#include "platform/linux/gio.h"
#include "platform/linux/reasons.h"

namespace {

using platform::linux_open::Failure;

// The three texts below stand without a detail line, so a row adds "\n（詳細: …）" itself where it
// expects one. Both tables use them, so a change of wording in the launcher is followed here in
// one place.
const std::string kServerUnreachable =
    "サーバーに接続できません。"
    "ネットワークに接続されているか、"
    "設定ファイルの [DBFile] に書いたサーバー名と共有名が正しいかを確認してください。";
const std::string kServerSilent =
    "サーバーが応答しません。"
    "ネットワークに接続されているかを確認し、しばらくしてからもう一度押してください。"
    "解決しないときは、システム管理者に問い合わせてください。";
const std::string kNotOpened =
    "ファイルを開けませんでした。"
    "下の詳細をシステム管理者に伝えてください。";

TEST(ReasonTest, SaysWhatWentWrongAndWhatToDoThenTheDetail) {
  const struct {
    Failure failure;
    // Empty means the failure has no detail: the text then ends at its last sentence, with no line
    // break and no empty brackets.
    std::string detail;
    std::string text;
  } cases[] = {
      {Failure::kServerUnreachable, "Connection refused",
       kServerUnreachable + "\n（詳細: Connection refused）"},
      {Failure::kServerSilent, "", kServerSilent},
      {Failure::kAccessDenied, "Permission denied",
       "このファイルを開く権限がありません。"
       "ユーザー名とパスワードを確認するか、システム管理者に問い合わせてください。\n"
       "（詳細: Permission denied）"},
      {Failure::kNotStarted, "",
       "プログラムを起動できませんでした。"
       "プログラムのファイルと実行権限を確認してください。"
       "わからないときは、システム管理者に問い合わせてください。"},
      {Failure::kNotOpened, "", kNotOpened},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::linux_open::ReasonText(c.failure, c.detail), c.text);
}

TEST(ReasonTest, PasswordRequestsNameTheShareAndSayWhenTheLastAnswerWasWrong) {
  // The share is shown as the user would write it, in UNC form with its Japanese name unencoded.
  // The flag only puts one more line in front.
  EXPECT_EQ(platform::linux_open::PasswordMessage("\\\\server\\共有", false),
            "\\\\server\\共有 に接続するには、ユーザー名とパスワードが必要です。");
  EXPECT_EQ(platform::linux_open::PasswordMessage("\\\\server\\共有", true),
            "ユーザー名またはパスワードが正しくありません。もう一度入力してください。\n"
            "\\\\server\\共有 に接続するには、ユーザー名とパスワードが必要です。");
}

TEST(ReasonTest, AGioFailureGetsTheTextOfWhatWentWrong) {
  std::string why;
  const platform::linux_gio::Gio* gio = platform::linux_gio::LoadGio(why);
  // Stops the test here on null, since the loop below dereferences gio; why then tells what kept
  // it from loading.
  ASSERT_NE(gio, nullptr) << why;
  const struct {
    // A code has a meaning only within its domain: NOT_FOUND in G_IO_ERROR gets the text for a
    // missing file, while NOENT in G_FILE_ERROR gets the fallback's.
    GQuark domain;
    int code;
    // Decides the text only where the error itself does not: G_IO_ERROR_FAILED reads as
    // unreachable with one fallback and as not opened with the other, but TIMED_OUT gives the
    // silent server's text despite kNotOpened.
    Failure fallback;
    std::string text;
  } cases[] = {
      {G_IO_ERROR, G_IO_ERROR_NOT_FOUND, Failure::kNotOpened,
       "ファイルが見つかりません。ファイル名とフォルダーを確認してください。\n（詳細: GLib says）"},
      {G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED, Failure::kNotOpened,
       "この種類のファイルを開くプログラムが設定されていません。"
       "ファイルマネージャーでこのファイルを右クリックし、開くプログラムを選んでください。\n"
       "（詳細: GLib says）"},
      {G_IO_ERROR, G_IO_ERROR_TIMED_OUT, Failure::kNotOpened, kServerSilent + "\n（詳細: GLib says）"},
      {G_IO_ERROR, G_IO_ERROR_HOST_NOT_FOUND, Failure::kNotOpened,
       kServerUnreachable + "\n（詳細: GLib says）"},
      {G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, Failure::kNotOpened,
       kServerUnreachable + "\n（詳細: GLib says）"},
      {G_IO_ERROR, G_IO_ERROR_FAILED, Failure::kServerUnreachable,
       kServerUnreachable + "\n（詳細: GLib says）"},
      {G_IO_ERROR, G_IO_ERROR_FAILED, Failure::kNotOpened, kNotOpened + "\n（詳細: GLib says）"},
      {G_FILE_ERROR, G_FILE_ERROR_NOENT, Failure::kNotOpened, kNotOpened + "\n（詳細: GLib says）"},
  };
  for (const auto& c : cases) {
    // The made-up message shows that GLib's own words reach the detail unchanged.
    GError* error = g_error_new_literal(c.domain, c.code, "GLib says");
    EXPECT_EQ(platform::linux_gio::ReasonOfGioError(*gio, error, c.fallback), c.text) << c.code;
  }
}

}  // namespace
