#include "core/layout.h"

#include <iterator>
#include <string>

namespace {

constexpr char kGothic[] = "ＭＳ Ｐゴシック";

constexpr ui::Color kBlue = ui::FixedColor(0, 0, 255);
constexpr ui::Color kNavy = ui::FixedColor(0, 0, 128);
constexpr ui::Color kSilver = ui::FixedColor(192, 192, 192);

struct ButtonRow {
  ui::Bounds bounds;
  const char* caption;
  ui::Color text_color;
};

// The rows differ where the design does: Button9 and Button10 sit one pixel
// further left and keep the window-text colour, and the tops step by 37 or 38.
constexpr ButtonRow kButtonRows[] = {
    {{16, 40, 265, 32}, "Button1", kNavy},
    {{16, 77, 265, 32}, "Button2", kNavy},
    {{16, 114, 265, 32}, "Button3", kNavy},
    {{16, 152, 265, 32}, "Button4", kNavy},
    {{16, 189, 265, 32}, "Button5", kNavy},
    {{16, 226, 265, 32}, "Button6", kNavy},
    {{16, 264, 265, 32}, "Button7", kNavy},
    {{16, 301, 265, 32}, "Button8", kNavy},
    {{15, 338, 265, 32}, "Button9", ui::kWindowTextColor},
    {{15, 376, 265, 32}, "Button10", ui::kWindowTextColor},
};
static_assert(std::size(kButtonRows) == kEntryCount, "one button row per entry");

}  // namespace

WindowLayout DesignLayout() {
  WindowLayout layout{
      {"Tesvani", 296, 419, ui::kButtonFaceColor, {kGothic, 12, false, false}},
      {{56, 8, 177, 17}, "Ormelin データベース ", {"HG丸ｺﾞｼｯｸM-PRO", 17, true, true}, kBlue, kSilver},
      {},
  };
  for (int i = 0; i < kEntryCount; ++i) {
    const ButtonRow& row = kButtonRows[i];
    // The number of the button's lines in the settings file.
    layout.buttons[i] = {row.bounds, row.caption, {kGothic, 16, true, false}, row.text_color,
                         "ボタン " + std::to_string(i + 1)};
  }
  return layout;
}
