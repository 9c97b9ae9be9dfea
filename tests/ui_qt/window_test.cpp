// The application, the window and its controls as they appear.

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QScreen>
#include <algorithm>
#include <clocale>
#include <string_view>

#include "core/layout.h"
#include "qt_fixture.h"

namespace {

// How many pixels of the widget, as painted, have exactly this colour.
int PixelsOf(QWidget& widget, const QColor& colour) {
  // grab() paints the widget into a pixmap even when its window has not been shown, so the tests
  // can count on what Create() returns.
  const QImage image = widget.grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    // Each match adds 1, each mismatch 0. The comparison is exact, so the blended pixels at the
    // edge of smoothed text do not count; callers can ask for "more than none" or for a share of
    // the area, not for an exact number.
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y).rgb() == colour.rgb();
  }
  return count;
}

TEST(ApplicationTest, TakesNothingFromTheCommandLine) {
  // The tests run with -platform and -style options that Qt would obey.
  EXPECT_EQ(QCoreApplication::arguments(), QStringList{"tesvani"});
  EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
  EXPECT_EQ(QGuiApplication::desktopFileName(), TESVANI_APP_ID);
  EXPECT_EQ(QCoreApplication::applicationName(), TESVANI_APP_ID);
}

TEST(ApplicationTest, IconIs32By32In256Colours) {
  // ":/" names a resource built into the program. If it were absent the image would be null and
  // the size check would fail with 0 by 0.
  const QImage icon(":/tesvani.png");
  EXPECT_EQ(icon.size(), QSize(32, 32));
  EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
  EXPECT_LE(icon.colorCount(), 256);
  EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST_F(LauncherWindowTest, WindowIsAFixedDialogFrameOf296By419) {
  TForm1& form = Create();
  ui::qt::FormWindow& window = WindowOf(form);
  EXPECT_TRUE(window.isWindow());
  // The cast to QWidget* comes first because a base part may lie at another address than the whole
  // object; the handle is compared with the address of the QWidget part.
  EXPECT_EQ(form.Handle(), reinterpret_cast<std::uintptr_t>(static_cast<QWidget*>(&window)));
  EXPECT_EQ(window.windowTitle(), "Tesvani");
  EXPECT_EQ(window.size(), QSize(296, 419));
  // Minimum and maximum both equal to the current size are what keeps the user from resizing the
  // window.
  EXPECT_EQ(window.minimumSize(), window.size());
  EXPECT_EQ(window.maximumSize(), window.size());
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  // Equal cache keys mean that both icons share the same data, so the window shows the
  // application's icon and not a look-alike.
  EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

TEST_F(LauncherWindowTest, WindowIsCentredOnTheScreenWhenShown) {
  ui::qt::FormWindow& window = WindowOf(Show());
  // The frame is centred, not the client area, and on the whole screen, not on the part that
  // panels leave free. QRect::center() works in whole pixels, so the sum of both offsets may be 1:
  // one pixel off in one direction passes, one in each does not.
  const QPoint offset = window.frameGeometry().center() - window.screen()->geometry().center();
  EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
  EXPECT_EQ(window.size(), QSize(296, 419));
}

TEST_F(LauncherWindowTest, ButtonsTakeTheirDesignBoundsInTheClientArea) {
  TForm1& form = Create();
  // Top left corners for entries 1 to 10, looked up with entry - 1. Button1 covers rows 40 to 71,
  // which leaves 5 free rows before Button2 at 77. The last two start at x 15 instead of 16.
  const QPoint top_lefts[] = {{16, 40},  {16, 77},  {16, 114}, {16, 152}, {16, 189},
                              {16, 226}, {16, 264}, {16, 301}, {15, 338}, {15, 376}};
  for (int entry = 1; entry <= 10; ++entry) {
    const ui::qt::PushButton& button = WidgetOf(ButtonOf(form, entry));
    // geometry() is relative to the parent, so the bounds below are client coordinates only if the
    // window itself is the parent.
    EXPECT_EQ(button.parentWidget(), &WindowOf(form)) << "Button" << entry;
    EXPECT_EQ(button.geometry(), QRect(top_lefts[entry - 1], QSize(265, 32))) << "Button" << entry;
  }
}

TEST_F(LauncherWindowTest, HeadingSizesItselfToItsTextKeepingItsLeftEdge) {
  TForm1& form = Create();
  ui::qt::Label& heading = WidgetOf(form.Label1);
  // Sizes as the heading's rounded gothic at 17 pixels, bold italic, draws
  // each text ("&" marks the next character and "&&" shows one), give or
  // take the pixel that rounding at other scale factors makes.
  const struct {
    const char* caption;
    QSize size;
  } cases[] = {
      {"Ormelin データベース ", {179, 17}},
      {"Ormelin データベース 業務メニュー 2024 年度", {372, 17}},
      {"DB", {21, 17}},
      {"&Sales && Stock", {115, 17}},
  };
  const auto expect_shown_at = [&](const QSize& size, const char* caption) {
    EXPECT_EQ(heading.pos(), QPoint(56, 8)) << caption;
    EXPECT_NEAR(heading.width(), size.width(), 1) << caption;
    EXPECT_NEAR(heading.height(), size.height(), 1) << caption;
  };
  expect_shown_at(cases[0].size, "at creation");  // the design caption
  for (const auto& c : cases) {
    form.Label1->SetCaption(c.caption);
    EXPECT_EQ(form.Label1->Caption(), c.caption);
    expect_shown_at(c.size, c.caption);
  }
  form.Label1->SetCaption(cases[1].caption);
  EXPECT_GT(heading.geometry().right(), WindowOf(form).width());  // passes the window's edge
  form.Label1->SetCaption(cases[2].caption);
  EXPECT_LT(heading.width(), 177 / 2);  // shrunk from the left edge, not re-centred
}

// fontconfig gives a face's Japanese family name under a Japanese locale.
struct FaceName {
  const char* english;
  const char* japanese;
};
constexpr FaceName kIpaPGothic{"IPAPGothic", "IPA Pゴシック"};
constexpr FaceName kIpaGothic{"IPAGothic", "IPAゴシック"};
constexpr FaceName kMotoya{"MotoyaLMaru", "モトヤLマルベリ3等幅"};

QString NameUnderThisLocale(const FaceName& face) {
  return QString::fromUtf8(std::string_view(std::setlocale(LC_CTYPE, nullptr)).substr(0, 3) == "ja_"
                               ? face.japanese
                               : face.english);
}

TEST_F(LauncherWindowTest, FontsResolveToJapaneseFacesAtTheirPixelHeights) {
  TForm1& form = Create();
  const struct {
    const char* control;
    QWidget* widget;
    FaceName family;
    int pixel_size;
    bool bold, italic;
  } cases[] = {
      {"Form1", &WindowOf(form), kIpaPGothic, 12, false, false},
      {"Label1", &WidgetOf(form.Label1), kMotoya, 17, true, true},
      {"Button1", &WidgetOf(form.Button1), kIpaPGothic, 16, true, false},
      {"Button10", &WidgetOf(form.Button10), kIpaPGothic, 16, true, false},
  };
  for (const auto& c : cases) {
    const QFontInfo font(c.widget->font());
    EXPECT_EQ(font.family(), NameUnderThisLocale(c.family)) << c.control;
    EXPECT_EQ(font.pixelSize(), c.pixel_size) << c.control;
    EXPECT_EQ(font.bold(), c.bold) << c.control;
    EXPECT_EQ(font.italic(), c.italic) << c.control;
  }
}

// Run by ui_qt.*.fonts.* under font sets that hold only some of the families.
TEST_F(LauncherWindowTest, MissingFamiliesFallToTheNextOfTheirList) {
  const QByteArray set = qgetenv("TESVANI_TEST_FONT_SET");
  if (set.isEmpty()) GTEST_SKIP() << "runs as ui_qt.*.fonts.*";
  const struct {
    const char* set;
    FaceName gothic;
    FaceName rounded;
  } cases[] = {
      {"ipagothic", kIpaGothic, kIpaGothic},
      {"ipapgothic", kIpaPGothic, kIpaPGothic},
      {"motoya-ipagothic", kIpaGothic, kMotoya},
  };
  const auto c =
      std::find_if(std::begin(cases), std::end(cases), [&](const auto& c) { return set == c.set; });
  ASSERT_NE(c, std::end(cases)) << set.constData();
  TForm1& form = Create();
  EXPECT_EQ(QFontInfo(WindowOf(form).font()).family(), NameUnderThisLocale(c->gothic));
  EXPECT_EQ(QFontInfo(WidgetOf(form.Button1).font()).family(), NameUnderThisLocale(c->gothic));
  EXPECT_EQ(QFontInfo(WidgetOf(form.Label1).font()).family(), NameUnderThisLocale(c->rounded));
}

TEST_F(LauncherWindowTest, HeadingIsBlueOnItsOwnOpaqueSilver) {
  TForm1& form = Create();
  ui::qt::Label& heading = WidgetOf(form.Label1);
  const int area = heading.width() * heading.height();
  // The letters cover less than half of the label, so more than half must be background in the
  // exact colour. Smoothed edges count neither as silver nor as blue.
  EXPECT_GT(PixelsOf(heading, QColor(192, 192, 192)), area / 2);
  EXPECT_GT(PixelsOf(heading, QColor(0, 0, 255)), 0);
}

TEST_F(LauncherWindowTest, ButtonTextsAreNavyButTheLastTwo) {
  TForm1& form = Create();
  for (int entry = 1; entry <= kEntryCount; ++entry) {
    const int navy = PixelsOf(WidgetOf(ButtonOf(form, entry)), QColor(0, 0, 128));
    if (entry <= 8) {
      EXPECT_GT(navy, 0) << "Button" << entry;
    } else {
      EXPECT_EQ(navy, 0) << "Button" << entry;
    }
  }
}

// A palette whose system colours no fixed colour of the layout shares.
class SystemColoursTest : public LauncherWindowTest {
 protected:
  // The palette belongs to the whole application and is set before the test body calls Create(),
  // so the form is built with it. The old palette has to be saved before the change.
  void SetUp() override {
    LauncherWindowTest::SetUp();
    saved_ = QApplication::palette();
    QPalette system = saved_;
    system.setColor(QPalette::Button, kButtonFace);
    system.setColor(QPalette::WindowText, kWindowText);
    QApplication::setPalette(system);
  }
  // Runs after a failed test too; otherwise the altered palette would reach the tests that follow.
  // The form goes first, so that it does not live through the change back.
  void TearDown() override {
    form_.reset();
    QApplication::setPalette(saved_);
  }

  static inline const QColor kButtonFace{200, 120, 40};
  static inline const QColor kWindowText{20, 140, 30};
  QPalette saved_;
};

TEST_F(SystemColoursTest, WindowIsButtonFaceAndTheLastTwoButtonsWindowText) {
  TForm1& form = Create();
  ui::qt::FormWindow& window = WindowOf(form);
  const QImage picture = window.grab().toImage();
  // Both points miss every control: x 4 is left of the buttons, which start at 15 or 16, and x 290
  // is past their right edge at 16 + 265 = 281, with y 4 above the heading's top at 8.
  EXPECT_EQ(picture.pixelColor(4, 200).rgb(), kButtonFace.rgb());  // left of the buttons
  EXPECT_EQ(picture.pixelColor(290, 4).rgb(), kButtonFace.rgb());  // right of the heading
  for (int entry : {9, 10}) {
    EXPECT_GT(PixelsOf(WidgetOf(ButtonOf(form, entry)), kWindowText), 0) << "Button" << entry;
  }
  // The counter-check: Button1 has a fixed text colour and must not follow the system palette.
  EXPECT_EQ(PixelsOf(WidgetOf(form.Button1), kWindowText), 0);
}

}  // namespace
