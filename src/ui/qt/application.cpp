#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyleHints>
#include <cstdlib>
#include <optional>
#include <type_traits>

#include "ui/qt/controls.h"

namespace ui {

namespace {

// The command line is never read: Qt gets an argument list of our own, so no
// -style, -platform or -display given to the program changes anything.
int argument_count = 1;
char program_name[] = "tesvani";
char* arguments[] = {program_name, nullptr};

// Torn down by Run, never at exit: by then Qt's own statics are gone.
QApplication* qt_application = nullptr;
TApplication application;

// Read as the PNG it is: finding out its format would load every image
// plugin (gif, ico, jpeg with libjpeg) to ask each whether it is theirs.
QPixmap WindowIcon() {
  QImageReader reader(":/tesvani.png", "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

// The functions of libxcb that read the desktop's settings, taken from the
// library Qt's X11 platform has loaded rather than linked: the launcher needs
// it only where Qt runs on X11.
struct Xcb {
  decltype(&xcb_parse_display) parse_display;
  decltype(&xcb_intern_atom) intern_atom;
  decltype(&xcb_intern_atom_reply) intern_atom_reply;
  decltype(&xcb_get_selection_owner) get_selection_owner;
  decltype(&xcb_get_selection_owner_reply) get_selection_owner_reply;
  decltype(&xcb_get_property) get_property;
  decltype(&xcb_get_property_reply) get_property_reply;
  decltype(&xcb_get_property_value) get_property_value;
  decltype(&xcb_get_property_value_length) get_property_value_length;
};

std::optional<Xcb> LoadedXcb() {
  void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return std::nullopt;
  bool found = true;
  const auto function = [&](auto& pointer, const char* name) {
    pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(dlsym(library, name));
    found = found && pointer != nullptr;
  };
  Xcb xcb;
  function(xcb.parse_display, "xcb_parse_display");
  function(xcb.intern_atom, "xcb_intern_atom");
  function(xcb.intern_atom_reply, "xcb_intern_atom_reply");
  function(xcb.get_selection_owner, "xcb_get_selection_owner");
  function(xcb.get_selection_owner_reply, "xcb_get_selection_owner_reply");
  function(xcb.get_property, "xcb_get_property");
  function(xcb.get_property_reply, "xcb_get_property_reply");
  function(xcb.get_property_value, "xcb_get_property_value");
  function(xcb.get_property_value_length, "xcb_get_property_value_length");
  dlclose(library);  // Qt holds it
  if (!found) return std::nullopt;
  return xcb;
}

// The settings the desktop's XSETTINGS manager publishes on the X server the
// application runs on, where GTK reads them; empty without X11 or a manager.
QByteArray XSettingsProperty() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return {};
  const std::optional<Xcb> xcb = LoadedXcb();
  if (!xcb) return {};
  xcb_connection_t* connection = x11->connection();
  char* host = nullptr;
  int display = 0, screen = 0;
  if (xcb->parse_display(nullptr, &host, &display, &screen)) std::free(host);
  const auto atom = [&](const QByteArray& name) {
    xcb_intern_atom_reply_t* reply = xcb->intern_atom_reply(
        connection, xcb->intern_atom(connection, false, name.size(), name.constData()), nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply) atom = reply->atom;
    std::free(reply);
    return atom;
  };
  const xcb_atom_t selection = atom("_XSETTINGS_S" + QByteArray::number(screen));
  const xcb_atom_t settings = atom("_XSETTINGS_SETTINGS");
  xcb_get_selection_owner_reply_t* owner =
      xcb->get_selection_owner_reply(connection, xcb->get_selection_owner(connection, selection), nullptr);
  xcb_window_t manager = XCB_WINDOW_NONE;
  if (owner) manager = owner->owner;
  std::free(owner);
  if (manager == XCB_WINDOW_NONE) return {};
  // Up to 256 KiB, counted in 32-bit units; a desktop's take a few hundred bytes.
  xcb_get_property_reply_t* reply = xcb->get_property_reply(
      connection, xcb->get_property(connection, false, manager, settings, settings, 0, 65536), nullptr);
  QByteArray property;
  if (reply && reply->format == 8) {
    property = QByteArray(static_cast<const char*>(xcb->get_property_value(reply)),
                          xcb->get_property_value_length(reply));
  }
  std::free(reply);
  return property;
}

// Of what GTK's theme would give, the launcher uses the double-click time (the
// heading's), and in its boxes the font and the icon theme.
void TakeGtkSettings(const std::map<QByteArray, QVariant>& settings) {
  const auto setting = [&settings](const char* name) {
    const auto found = settings.find(name);
    return found == settings.end() ? QVariant() : found->second;
  };
  const QVariant time = setting("Net/DoubleClickTime");
  if (time.typeId() == QMetaType::Int && time.toInt() > 0) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(time.toInt());
  }
  // "Family Size" in whole points, as Qt's GTK theme takes it; GTK's own
  // default where no manager runs.
  const QVariant font = setting("Gtk/FontName");
  const QString name =
      font.typeId() == QMetaType::QByteArray ? QString::fromUtf8(font.toByteArray()) : QString("Sans 10");
  const qsizetype space = name.lastIndexOf(' ');
  bool is_size = false;
  const double size = name.mid(space + 1).toDouble(&is_size);
  if (space > 0 && is_size && size >= 1) {
    QApplication::setFont(QFont(name.left(space), static_cast<int>(size)));
  }
  const QVariant icons = setting("Net/IconThemeName");
  if (icons.typeId() == QMetaType::QByteArray) QIcon::setThemeName(QString::fromUtf8(icons.toByteArray()));
}

}  // namespace

namespace qt {

bool KeepsQtFromGtkTheme(const QByteArray& current_desktop, const QByteArray& chosen_theme,
                         const QByteArray& platform, const QByteArray& session_type) {
  if (!chosen_theme.isEmpty()) return false;
  bool gtk_desktop = false, gnome = false;
  for (const QByteArray& name : current_desktop.toUpper().split(':')) {
    gtk_desktop = gtk_desktop || name == "GNOME" || name == "X-CINNAMON" || name == "UNITY" ||
                  name == "MATE" || name == "XFCE" || name == "LXDE";
    gnome = gnome || name == "GNOME";
  }
  // Qt 6.4 runs on X11 unless told otherwise, or in a Wayland session of a
  // desktop other than GNOME.
  const bool x11 = platform.isEmpty() ? session_type != "wayland" || gnome : platform.startsWith("xcb");
  return gtk_desktop && x11;
}

std::map<QByteArray, QVariant> ParseXSettings(const QByteArray& property) {
  std::map<QByteArray, QVariant> settings;
  const auto* bytes = reinterpret_cast<const unsigned char*>(property.constData());
  const qsizetype size = property.size();
  if (size < 12) return settings;
  const bool msb_first = bytes[0] == 1;
  const auto card16 = [&](qsizetype at) -> quint32 {
    return msb_first ? bytes[at] << 8 | bytes[at + 1] : bytes[at + 1] << 8 | bytes[at];
  };
  const auto card32 = [&](qsizetype at) -> quint32 {
    return msb_first ? card16(at) << 16 | card16(at + 2) : card16(at + 2) << 16 | card16(at);
  };
  const auto padded = [](qsizetype length) { return (length + 3) / 4 * 4; };
  // A byte order, three unused bytes, a serial and the count; then each
  // setting: its type, an unused byte, the name's length, the name padded to
  // four bytes, the serial of its last change, and its value.
  const quint32 count = card32(8);
  qsizetype at = 12;
  for (quint32 i = 0; i < count && size - at >= 4; ++i) {
    const unsigned char type = bytes[at];
    const qsizetype name_length = card16(at + 2);
    at += 4;
    if (size - at < padded(name_length) + 4) break;
    const QByteArray name = property.mid(at, name_length);
    at += padded(name_length) + 4;
    if (type == 0 && size - at >= 4) {  // an integer
      settings[name] = static_cast<qint32>(card32(at));
      at += 4;
    } else if (type == 1 && size - at >= 4 && size - at - 4 >= padded(card32(at))) {  // a string
      settings[name] = property.mid(at + 4, card32(at));
      at += 4 + padded(card32(at));
    } else if (type == 2 && size - at >= 8) {  // a colour, which the launcher never takes
      at += 8;
    } else {
      break;
    }
  }
  return settings;
}

}  // namespace qt

TApplication* const Application = &application;

void TApplication::Initialize() {
  // The window class on X11 and the application id on Wayland: the name of
  // the menu entry, so that a taskbar finds its icon.
  QCoreApplication::setApplicationName(TESVANI_APP_ID);
  QGuiApplication::setDesktopFileName(TESVANI_APP_ID);
  // On GTK-based desktops Qt 6.4 loads its GTK 3 theme, about 40 ms and
  // 13 MiB before the window shows, for nothing the window shows: that theme
  // has no palette (the colours are Qt's own either way) and each control has
  // its own font. What it took from GTK's settings, the heading's double-click
  // time and the boxes' font and icons, comes from where GTK reads it. Qt
  // tries the theme plugins of all the names it has before its own themes,
  // so it takes its GNOME theme, as named, only while the desktop's settings
  // are left aside. Elsewhere Qt chooses: KDE's theme gives that desktop's
  // colours.
  const bool keeps_from_gtk =
      qt::KeepsQtFromGtkTheme(qgetenv("XDG_CURRENT_DESKTOP"), qgetenv("QT_QPA_PLATFORMTHEME"),
                              qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"));
  if (keeps_from_gtk) {
    QGuiApplication::setDesktopSettingsAware(false);
    qputenv("QT_QPA_PLATFORMTHEME", "gnome");
  }
  qt_application = new QApplication(argument_count, arguments);
  if (keeps_from_gtk) {
    // The programs a press opens choose their own theme; with the desktop's
    // settings the boxes take their icons from the icon theme.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QGuiApplication::setDesktopSettingsAware(true);
    TakeGtkSettings(qt::ParseXSettings(XSettingsProperty()));
  }
  QApplication::setQuitOnLastWindowClosed(false);  // only the main form ends the run
  QApplication::setWindowIcon(QIcon(WindowIcon()));
}

void TApplication::Run() {
  if (TForm* main_form = MainForm()) {
    main_form->impl().window.show();
    QApplication::exec();
  }
  forms_.clear();
  delete qt_application;
  qt_application = nullptr;
}

}  // namespace ui
