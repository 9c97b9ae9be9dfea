#pragma once
// The launcher window as designed: the form, its heading and its ten buttons.

#include <array>

#include "ui/ui.h"

constexpr int kEntryCount = 10;

struct WindowLayout {
  ui::FormStyle form;
  ui::LabelStyle heading;
  std::array<ui::ButtonStyle, kEntryCount> buttons;
};

// The design layout, its texts in the platform's own encoding.
WindowLayout DesignLayout();
