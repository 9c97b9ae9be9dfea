#pragma once
// A class-library layer without a screen: controls keep their styles and
// captions, and tests work them as a user would.

#include <string>
#include <vector>

#include "ui/ui.h"

struct ui::TForm::Impl {
  FormStyle style;
  bool closed = false;
};

struct ui::TLabel::Impl {
  LabelStyle style;
};

struct ui::TButton::Impl {
  ButtonStyle style;
};

namespace fake_ui {

// Every text shown by ShowMessage since the last ClearMessages.
const std::vector<std::string>& Messages();
void ClearMessages();

// Runs the button's click handler, as a press would.
void Click(ui::TButton& button);
// Runs the label's double-click handler.
void DoubleClick(ui::TLabel& label);

}  // namespace fake_ui
