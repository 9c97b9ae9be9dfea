#pragma once
// A class-library layer without a screen: controls keep their styles and
// captions, and tests work them as a user would.

#include <optional>
#include <string>
#include <vector>

#include "ui/ui.h"

struct ui::TForm::Impl {
  FormStyle style;
  bool closed = false;
  bool busy = false;
};

struct ui::TLabel::Impl {
  LabelStyle style;
};

struct ui::TButton::Impl {
  ButtonStyle style;
};

namespace fake_ui {

// Every text shown by ShowMessage, and by ShowError, since the last
// ClearMessages, which also forgets the password requests and answers and
// lets work run aside return at once again.
const std::vector<std::string>& Messages();
const std::vector<std::string>& Errors();
void ClearMessages();

// What AskForPassword answers, one at each request, in order: an answer, or
// nothing for a cancel; a request beyond them is cancelled.
void AnswerPasswordRequests(std::vector<std::optional<platform::PasswordAnswer>> answers);
// Every request AskForPassword was given.
const std::vector<platform::PasswordRequest>& PasswordRequests();

// Work run aside from now on waits until the test returns it or lets its
// time run out; the limit it was given, while one waits.
void HoldAsideWork();
std::optional<int> HeldWorkLimit();
void ReturnHeldWork();
void TimeOutHeldWork();

// Runs the button's click handler, as a press would; a busy form ignores it.
void Click(ui::TButton& button);
// Runs the label's double-click handler; a busy form ignores it.
void DoubleClick(ui::TLabel& label);

}  // namespace fake_ui
