#pragma once
// The launcher's buttons by entry number, as the tests reach them.

#include "core/main.h"

namespace test {

// The button of entry 1 to 10.
inline ui::TButton* ButtonOf(TForm1& form, int entry) {
  ui::TButton* const buttons[] = {form.Button1, form.Button2, form.Button3, form.Button4, form.Button5,
                                  form.Button6, form.Button7, form.Button8, form.Button9, form.Button10};
  static_assert(std::size(buttons) == kEntryCount, "one button per entry");
  return buttons[entry - 1];
}

}  // namespace test
