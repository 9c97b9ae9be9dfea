// The launcher's entry. It reads no command line: the window and what it does
// come from the settings file alone.

#include "core/main.h"

int main() {
  ui::Application->Initialize();
  ui::Application->SetTitle("Tesvani");
  ui::Application->CreateForm(Form1);
  ui::Application->Run();
  return 0;
}
