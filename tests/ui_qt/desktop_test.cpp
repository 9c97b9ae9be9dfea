// What the application takes from the desktop on GTK-based desktops: Qt's
// own theme, and the settings such a desktop publishes on X11.

#include <QApplication>
#include <QIcon>
#include <QStyleHints>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "qt_fixture.h"

namespace {

// The desktop may be one of several names parted by colons, and its case doesn't matter, as
// "ubuntu:GNOME" and "gnome" show. A chosen theme gives false, even when it is gtk3 itself. With
// no platform chosen, a Wayland session still gives true for GNOME but false for Xfce, and asking
// for wayland turns GNOME's true into false.
TEST(DesktopThemeTest, QtIsKeptFromItsGtkThemeOnlyOnGtkDesktopsOnX11WithNoThemeChosen) {
  const struct {
    const char* what;
    const char* current_desktop;
    const char* chosen_theme;
    const char* platform;
    const char* session_type;
    bool kept;
  } cases[] = {
      {"GNOME on X11", "GNOME", "", "", "x11", true},
      {"Ubuntu's GNOME", "ubuntu:GNOME", "", "", "x11", true},
      {"GNOME Flashback", "GNOME-Flashback:GNOME", "", "", "x11", true},
      {"in lower case, no session type", "gnome", "", "", "", true},
      {"GNOME's Wayland session, where Qt 6.4 stays on X11", "GNOME", "", "", "wayland", true},
      {"GNOME, X11 asked for", "GNOME", "", "xcb", "wayland", true},
      {"Xfce", "XFCE", "", "", "x11", true},
      {"Cinnamon", "X-Cinnamon", "", "", "x11", true},
      {"MATE", "MATE", "", "", "x11", true},
      {"Unity", "Unity", "", "", "x11", true},
      {"LXDE", "LXDE", "", "", "x11", true},
      {"GNOME, GTK's theme chosen", "GNOME", "gtk3", "", "x11", false},
      {"GNOME, another theme chosen", "GNOME", "qt6ct", "", "x11", false},
      {"GNOME, Wayland asked for", "GNOME", "", "wayland", "wayland", false},
      {"Xfce's Wayland session", "XFCE", "", "", "wayland", false},
      {"KDE", "KDE", "", "", "x11", false},
      {"LXQt", "LXQt", "", "", "x11", false},
      {"no desktop", "", "", "", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::qt::KeepsQtFromGtkTheme(c.current_desktop, c.chosen_theme, c.platform, c.session_type),
              c.kept)
        << c.what;
  }
}

// An XSETTINGS property as a manager writes it, least significant byte first
// unless most_significant_first.
class XSettingsProperty {
 public:
  // Writes the 12-byte header: the byte-order flag, three bytes of padding, a serial and the
  // count. The count is the caller's word and isn't checked against the settings added later,
  // which lets a test declare too many or too few.
  explicit XSettingsProperty(int count, bool most_significant_first = false)
      : msb_first_(most_significant_first) {
    bytes_.append(static_cast<char>(msb_first_ ? 1 : 0)).append(3, '\0');
    Card32(7);  // serial
    Card32(static_cast<quint32>(count));
  }
  // With its 19-letter name, "Net/DoubleClickTime" takes 32 bytes: 4 for type and name length, 20
  // for the padded name, 4 for the serial and 4 for the value.
  XSettingsProperty& Integer(const QByteArray& name, qint32 value) {
    Header(0, name);
    Card32(static_cast<quint32>(value));
    return *this;
  }
  XSettingsProperty& String(const QByteArray& name, const QByteArray& value) {
    Header(1, name);
    // The length leaves out the padding: "Sans 10" is written as 7, then its 7 bytes and one zero.
    Card32(static_cast<quint32>(value.size()));
    bytes_.append(value).append(Padding(value.size()), '\0');
    return *this;
  }
  XSettingsProperty& Colour(const QByteArray& name) {
    Header(2, name);
    // A colour's value has a fixed size of eight bytes; what they hold doesn't matter, as the
    // parser is expected to step over them.
    bytes_.append(8, '\x7f');
    return *this;
  }
  QByteArray bytes() const { return bytes_; }

 private:
  // Zero bytes that bring length up to a multiple of four: 19 needs 1, 7 needs 1 and 12 needs
  // none, where the outer remainder turns 4 into 0.
  static qsizetype Padding(qsizetype length) { return (4 - length % 4) % 4; }
  void Card16(quint32 value) {
    const char high = static_cast<char>(value >> 8), low = static_cast<char>(value);
    bytes_.append(msb_first_ ? high : low).append(msb_first_ ? low : high);
  }
  // The order of the halves has to follow the flag as well as the bytes within each. 900, or
  // 0x384, becomes 84 03 00 00 with the least significant byte first and 00 00 03 84 the other
  // way.
  void Card32(quint32 value) {
    if (msb_first_) Card16(value >> 16);
    Card16(value & 0xffff);
    if (!msb_first_) Card16(value >> 16);
  }
  void Header(char type, const QByteArray& name) {
    bytes_.append(type).append('\0');
    Card16(static_cast<quint32>(name.size()));
    bytes_.append(name).append(Padding(name.size()), '\0');
    Card32(3);  // serial of the last change
  }

  bool msb_first_;
  QByteArray bytes_;
};

TEST(XSettingsTest, IntegersAndStringsAreReadInEitherByteOrderAndColoursPassed) {
  for (const bool msb_first : {false, true}) {
    SCOPED_TRACE(msb_first ? "most significant byte first" : "least significant byte first");
    const QByteArray property = XSettingsProperty(5, msb_first)
                                    .Integer("Net/DoubleClickTime", 900)
                                    .Colour("Gtk/ColorPalette")
                                    .String("Gtk/FontName", "Noto Sans CJK JP 11")
                                    .Integer("Net/CursorBlinkTime", -1)
                                    .String("Net/IconThemeName", "")
                                    .bytes();
    // Five settings go in and four come out. The ones after the colour are found only if it was
    // passed by its exact length, -1 shows that integers are signed, and an empty string is kept
    // as a value rather than dropped.
    const std::map<QByteArray, QVariant> expected{
        {"Net/DoubleClickTime", 900},
        {"Gtk/FontName", QByteArray("Noto Sans CJK JP 11")},
        {"Net/CursorBlinkTime", -1},
        {"Net/IconThemeName", QByteArray("")},
    };
    EXPECT_EQ(ui::qt::ParseXSettings(property), expected);
  }
}

TEST(XSettingsTest, MalformedPropertiesGiveWhatCameBeforeTheFault) {
  const auto two_settings = [](int count) {
    return XSettingsProperty(count)
        .Integer("Net/DoubleClickTime", 900)
        .String("Gtk/FontName", "Sans 10")
        .bytes();
  };
  const QByteArray two = two_settings(2);
  // The header takes 12 bytes, the integer setting 32; the string setting's
  // length is at 64.
  QByteArray overlong = two, longest = two;
  // The length's second byte becomes 1, so 7 turns into 0x0107, or 263, while only 8 bytes follow.
  overlong[65] = '\x01';
  // The largest 32-bit length would slip past a bounds check that reads it as -1 or lets a sum
  // wrap around.
  longest.replace(64, 4, QByteArray(4, '\xff'));
  // Type 5, the name "ab", its serial and four bytes.
  const QByteArray unknown_type = XSettingsProperty(2).Integer("Net/DoubleClickTime", 900).bytes() +
                                  QByteArray("\x05\0\x02\0ab\0\0\0\0\0\0\0\0\0\0", 16);
  const std::map<QByteArray, QVariant> first{{"Net/DoubleClickTime", 900}};
  const std::map<QByteArray, QVariant> both{{"Net/DoubleClickTime", 900},
                                            {"Gtk/FontName", QByteArray("Sans 10")}};
  // A header cut to 11 bytes is one short. The second setting starts at 44 and its name at 48, so
  // keeping 50 bytes leaves two letters of the name. Chopping two bytes from the whole takes the
  // padding and the last letter of "Sans 10".
  const struct {
    const char* what;
    QByteArray property;
    std::map<QByteArray, QVariant> settings;
  } cases[] = {
      {"empty", QByteArray(), {}},
      {"header cut", two.left(11), {}},
      {"whole", two, both},
      {"count past the settings", two_settings(3), both},
      {"count short of them", two_settings(1), first},
      {"cut in the second name", two.left(44 + 6), first},
      {"cut in the second value", two.chopped(2), first},
      {"string longer than what is left", overlong, first},
      {"string of the longest length", longest, first},
      {"unknown type", unknown_type, first},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::qt::ParseXSettings(c.property), c.settings) << c.what;
}

// Run on a private X server in a GNOME session's environment by
// ui_qt.gtk_desktop_published, where an XSETTINGS manager publishes the
// settings below, and by ui_qt.gtk_desktop_none, where none runs.
TEST(GtkDesktopTest, QtsOwnThemeWithTheSettingsGtkWouldGive) {
  // The variable both switches the test on and picks its row below; an ordinary run has no such
  // desktop around it and skips.
  const QByteArray manager = qgetenv("TESVANI_TEST_XSETTINGS");
  if (manager.isEmpty()) GTEST_SKIP() << "runs as ui_qt.gtk_desktop_*";
  const struct {
    const char* manager;
    int double_click_ms;
    const char* font_family;
    int font_points;
    const char* icon_theme;
  } cases[] = {
      {"published", 900, "DejaVu Serif", 14, "hicolor"},
      {"none", 400, "Sans", 10, "Adwaita"},  // GTK's defaults, and the GNOME theme's icons
  };
  const auto c =
      std::find_if(std::begin(cases), std::end(cases), [&](const auto& c) { return manager == c.manager; });
  // Has to be an ASSERT: with an unknown name c points past the table, and the checks below read
  // through it.
  ASSERT_NE(c, std::end(cases)) << manager.constData();
  // Linux lists here each file mapped into the process, so a loaded GTK theme plugin would show by
  // its file name.
  std::ifstream maps("/proc/self/maps");
  const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  EXPECT_EQ(mapped.find("libqgtk3"), std::string::npos);
  // The programs a press opens get the environment the launcher got.
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME"));
  // So that the boxes take their icons from the icon theme.
  EXPECT_TRUE(QGuiApplication::desktopSettingsAware());
  EXPECT_EQ(QGuiApplication::styleHints()->mouseDoubleClickInterval(), c->double_click_ms);
  EXPECT_EQ(QApplication::font().family(), c->font_family);
  EXPECT_EQ(QApplication::font().pointSize(), c->font_points);
  EXPECT_EQ(QIcon::themeName(), c->icon_theme);
}

}  // namespace
