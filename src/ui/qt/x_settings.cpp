#include <QApplication>
#include <QIcon>
#include <QStyleHints>
#include <cstdlib>

#include "ui/qt/controls.h"
#include "ui/qt/xcb.h"

// The desktop's settings on X11, read where GTK reads them: from the
// XSETTINGS manager's property on the X server.

namespace ui::qt {
namespace {

// The settings the desktop's XSETTINGS manager publishes on the X server the
// application runs on, where GTK reads them; empty without X11 or a manager.
QByteArray XSettingsProperty() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return {};
  const Xcb* xcb = LoadedXcb();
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
void TakeSettings(const std::map<QByteArray, QVariant>& settings) {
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

void TakeGtkSettings() { TakeSettings(ParseXSettings(XSettingsProperty())); }

}  // namespace ui::qt
