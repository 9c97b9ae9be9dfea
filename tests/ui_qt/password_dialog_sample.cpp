// The launcher window with the password dialog over it, as a share that wants
// a password brings it up, for scripts/screenshots.sh; ends with the dialog.
// Usage: tesvani_password_dialog_sample PROGRAM (whose settings file it reads)

#include <QApplication>
#include <QTimer>

#include "core/main.h"
#include "support/test_desktop.h"
#include "ui/qt/controls.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  test_desktop::SetProgramPath(argv[1]);
  ui::Application->Initialize();
  ui::Application->SetTitle("Tesvani");
  ui::Application->CreateForm(Form1);
  QTimer::singleShot(500, [] {
    platform::PasswordAnswer answer;
    ui::AskForPassword(
        Form1,
        {"\\\\fileserver\\経理 に接続するには、ユーザー名とパスワードが必要です。", "tanaka", "OFFICE", true},
        answer);
    Form1->Close();
  });
  ui::Application->Run();
  return 0;
}
