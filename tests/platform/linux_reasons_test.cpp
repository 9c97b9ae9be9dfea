// What the launcher says when an open fails on Linux: its own texts, and
// which of them a GIO failure gets.

#include <string>

#include <gtest/gtest.h>

#include "platform/linux/gio.h"
#include "platform/linux/reasons.h"

namespace {

using platform::linux_open::Failure;

const std::string kServerUnreachable =
    "サーバーに接続できません。ネットワークにつながっているか、サーバー名と共有名が正しいかを確認してください"
    "。";
const std::string kNotOpened = "ファイルを開けませんでした。";

TEST(ReasonTest, SaysWhatWentWrongAndWhatToDoThenTheDetail) {
  const struct {
    Failure failure;
    std::string detail;
    std::string text;
  } cases[] = {
      {Failure::kServerUnreachable, "Connection refused",
       "サーバーに接続できません。ネットワークにつながっているか、サーバー名と共有名が正しいかを確認してくだ"
       "さい。\n"
       "（詳細: Connection refused）"},
      {Failure::kServerSilent, "",
       "サーバーが応答しません。ネットワークにつながっているか、サーバーが動いているかを確認してください。"},
      {Failure::kAccessDenied, "Permission denied",
       "このファイルを開く権限がありません。ユーザー名とパスワードを確認するか、システム管理者に問い合わせて"
       "ください。\n"
       "（詳細: Permission denied）"},
      {Failure::kNotOpened, "", "ファイルを開けませんでした。"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::linux_open::ReasonText(c.failure, c.detail), c.text);
}

TEST(ReasonTest, PasswordRequestsNameTheShareAndSayWhenTheLastAnswerWasWrong) {
  EXPECT_EQ(platform::linux_open::PasswordMessage("\\\\server\\共有", false),
            "\\\\server\\共有 に接続するには、ユーザー名とパスワードが必要です。");
  EXPECT_EQ(platform::linux_open::PasswordMessage("\\\\server\\共有", true),
            "ユーザー名またはパスワードが正しくありません。もう一度入力してください。\n"
            "\\\\server\\共有 に接続するには、ユーザー名とパスワードが必要です。");
}

TEST(ReasonTest, AGioFailureGetsTheTextOfWhatWentWrong) {
  std::string why;
  const platform::linux_gio::Gio* gio = platform::linux_gio::LoadGio(why);
  ASSERT_NE(gio, nullptr) << why;
  const struct {
    GQuark domain;
    int code;
    Failure fallback;
    std::string text;
  } cases[] = {
      {G_IO_ERROR, G_IO_ERROR_NOT_FOUND, Failure::kNotOpened,
       "ファイルが見つかりません。ファイル名とフォルダーを確認してください。\n（詳細: GLib says）"},
      {G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED, Failure::kNotOpened,
       "この種類のファイルを開くプログラムが決まっていません。"
       "ファイルマネージャーでファイルを右クリックし、開くプログラムを選んでください。\n（詳細: GLib says）"},
      {G_IO_ERROR, G_IO_ERROR_TIMED_OUT, Failure::kNotOpened,
       "サーバーが応答しません。ネットワークにつながっているか、サーバーが動いているかを確認してください。\n"
       "（詳細: GLib says）"},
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
    GError* error = g_error_new_literal(c.domain, c.code, "GLib says");
    EXPECT_EQ(platform::linux_gio::ReasonOfGioError(*gio, error, c.fallback), c.text) << c.code;
  }
}

}  // namespace
