#include <fcntl.h>
#include <unistd.h>

#include <QAccessibleObject>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>

#include "ui/qt/controls.h"
#include "window_icon_pixels.h"

namespace ui {

namespace {

// The command line is never read: Qt gets an argument list of our own, so no
// -style, -platform or -display given to the program changes anything.
int argument_count = 1;
char program_name[] = "tesvani";
char* arguments[] = {program_name, nullptr};

// Torn down by Run, never at exit: by then Qt's own statics are gone.
QApplication* qt_application = nullptr;

// The icon's pixels as the build decoded them: reading the PNG would have
// Qt look through every image plugin (gif, ico, jpeg with libjpeg) first.
QPixmap WindowIcon() {
  const QImage icon(reinterpret_cast<const uchar*>(kWindowIconPixels), kWindowIconSize, kWindowIconSize,
                    QImage::Format_ARGB32);
  return QPixmap::fromImage(icon);
}

// A parent may start the launcher with any of descriptors 0 to 2 closed
// (2>&-); the next file opened would then take that number. Were it the
// X connection, the first warning on stderr would go into it and the window
// would never show, and every program started would get it as its stdin,
// stdout or stderr. Each closed one is opened on /dev/null first.
void OpenClosedStandardDescriptors() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) == -1) open("/dev/null", O_RDWR);  // takes the lowest free number
  }
}

// To a screen reader, and on the braille line, the application is named
// as the program is titled: Qt would name it by the application name, the
// desktop id that the window class must carry.
class AccessibleApplication final : public QAccessibleApplication {
 public:
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QString::fromStdString(Application->Title());
    return QAccessibleApplication::text(kind);
  }
};

QAccessibleInterface* AccessibleApplicationFor(const QString&, QObject* object) {
  return object != nullptr && object == QCoreApplication::instance() ? new AccessibleApplication : nullptr;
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
  // Qt runs on X11 unless told otherwise, or in a Wayland session of a
  // desktop other than GNOME.
  const bool x11 = platform.isEmpty() ? session_type != "wayland" || gnome : platform.startsWith("xcb");
  return gtk_desktop && x11;
}

}  // namespace qt

// Never destroyed, for the same reason: only Run tears the forms down.
TApplication* const Application = new TApplication;

void TApplication::Initialize() {
  OpenClosedStandardDescriptors();
  // The window class on X11 and the application id on Wayland: the name of
  // the menu entry, so that a taskbar finds its icon.
  QCoreApplication::setApplicationName(TESVANI_APP_ID);
  QGuiApplication::setDesktopFileName(TESVANI_APP_ID);
  QAccessible::installFactory(AccessibleApplicationFor);
  // On GTK-based desktops Qt loads its GTK 3 theme before the window shows,
  // for nothing the window shows (docs/performance.md): that theme has no
  // palette (the colours are Qt's own either way) and each control has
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
  qt::GuardDisplay();
  qt_application = new QApplication(argument_count, arguments);
  // The plugins Qt loads later (a box's icon engine) come from Qt's own
  // folder only: Qt also looks in the program's folder, for a menu on a file
  // server the share's, and would wait there on a server that does not answer.
  QCoreApplication::setLibraryPaths({QLibraryInfo::path(QLibraryInfo::PluginsPath)});
  qt::DisplayStarted();
  if (keeps_from_gtk) {
    // The programs a press opens choose their own theme; with the desktop's
    // settings the boxes take their icons from the icon theme.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QGuiApplication::setDesktopSettingsAware(true);
    qt::TakeGtkSettings();
  }
  qt::InstallCaptionColourStyle();
  QApplication::setQuitOnLastWindowClosed(false);  // only the main form ends the run
  QApplication::setWindowIcon(QIcon(WindowIcon()));
}

void TApplication::Run() {
  if (TForm* main_form = MainForm()) {
    main_form->impl().window.show();
    QApplication::exec();
  }
  forms_.clear();
  const std::lock_guard<std::mutex> lock(qt::ApplicationLifetime());
  delete qt_application;
  qt_application = nullptr;
}

}  // namespace ui
