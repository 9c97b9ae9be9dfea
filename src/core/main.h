#pragma once
// The launcher window: a heading and ten buttons, each opening the file its
// entry in the settings file names.

#include <functional>
#include <string>

#include "core/layout.h"
#include "ui/ui.h"

class TForm1 : public ui::TForm {
 public:
  // Builds the controls from the design layout, then runs FormCreate.
  TForm1();

  ui::TLabel* Label1;
  ui::TButton* Button1;
  ui::TButton* Button2;
  ui::TButton* Button3;
  ui::TButton* Button4;
  ui::TButton* Button5;
  ui::TButton* Button6;
  ui::TButton* Button7;
  ui::TButton* Button8;
  ui::TButton* Button9;
  ui::TButton* Button10;

  void FormCreate(ui::TObject* Sender);
  void Button1Click(ui::TObject* Sender);
  void Button2Click(ui::TObject* Sender);
  void Button3Click(ui::TObject* Sender);
  void Button4Click(ui::TObject* Sender);
  void Button5Click(ui::TObject* Sender);
  void Button6Click(ui::TObject* Sender);
  void Button7Click(ui::TObject* Sender);
  void Button8Click(ui::TObject* Sender);
  void Button9Click(ui::TObject* Sender);
  void Button10Click(ui::TObject* Sender);
  void Label1DblClick(ui::TObject* Sender);

 private:
  explicit TForm1(const WindowLayout& layout);
  // What pressing the button of an entry (1 to 10) does.
  void OpenEntry(int entry);
};

extern TForm1* Form1;

// Hands File to the desktop to open with its associated program, the main
// form busy while the open waits. A failure is shown in a box that names What (which
// button or file asked for File); then Then runs, unless the user cancelled
// a password request, which leaves everything as it was.
void ShellOpen(const std::string& File, const std::string& What, const std::function<void()>& Then);
