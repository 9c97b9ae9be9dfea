#include <unistd.h>

#include <QGuiApplication>
#include <QString>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "ui/qt/controls.h"
#include "ui/qt/xcb.h"

// Without a display Qt aborts, after two lines of its own; when the display
// goes away, Qt's X11 platform calls exit() from inside the event loop, which
// runs every static destructor under windows still open, and its Wayland
// platform may say so from two threads at once. The launcher says it once and
// ends with status 1 instead.

namespace ui::qt {
namespace {

// "Tesvani: ディスプレイ（X11 または Wayland）に接続できないため、起動できません。"
constexpr char kNoDisplay[] =
    "Tesvani: \xe3\x83\x87\xe3\x82\xa3\xe3\x82\xb9\xe3\x83\x97\xe3\x83\xac\xe3\x82\xa4\xef\xbc\x88X11 "
    "\xe3\x81\xbe\xe3\x81\x9f\xe3\x81\xaf Wayland\xef\xbc\x89\xe3\x81\xab\xe6\x8e\xa5\xe7\xb6\x9a\xe3\x81"
    "\xa7\xe3\x81\x8d\xe3\x81\xaa\xe3\x81\x84\xe3\x81\x9f\xe3\x82\x81\xe3\x80\x81\xe8\xb5\xb7\xe5\x8b\x95"
    "\xe3\x81\xa7\xe3\x81\x8d\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93\xe3\x80\x82\n";
// "Tesvani: ディスプレイ（X11 または Wayland）との接続が切れたため、閉じます。"
constexpr char kDisplayLost[] =
    "Tesvani: \xe3\x83\x87\xe3\x82\xa3\xe3\x82\xb9\xe3\x83\x97\xe3\x83\xac\xe3\x82\xa4\xef\xbc\x88X11 "
    "\xe3\x81\xbe\xe3\x81\x9f\xe3\x81\xaf Wayland\xef\xbc\x89\xe3\x81\xa8\xe3\x81\xae\xe6\x8e\xa5\xe7\xb6"
    "\x9a\xe3\x81\x8c\xe5\x88\x87\xe3\x82\x8c\xe3\x81\x9f\xe3\x81\x9f\xe3\x82\x81\xe3\x80\x81\xe9\x96\x89"
    "\xe3\x81\x98\xe3\x81\xbe\xe3\x81\x99\xe3\x80\x82\n";

QtMessageHandler qt_handler = nullptr;
std::atomic<bool> started{false};

// What Qt said while it started, said once it has: a start that fails says
// one line alone.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::mutex held_lock;
std::vector<HeldMessage> held;

const Xcb* xcb = nullptr;
xcb_connection_t* x11_connection = nullptr;
bool on_wayland = false;

// Ends the program with line on standard error, from whichever thread comes
// first; any other waits for the end.
[[noreturn]] void EndSaying(const char* line) {
  static std::atomic_flag ending = ATOMIC_FLAG_INIT;
  if (ending.test_and_set()) {
    for (;;) pause();
  }
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
  _exit(1);
}

// On X11 the connection itself tells; Qt's Wayland platform gives no public
// way to its connection, only its own message when it ends for a lost one.
bool TellsOfLostDisplay(const QString& message) {
  if (x11_connection != nullptr) return xcb->connection_has_error(x11_connection) != 0;
  return on_wayland && message.startsWith(QLatin1String("The Wayland connection"));
}

void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!started) {
    const std::lock_guard<std::mutex> lock(held_lock);
    if (!started) {
      if (type == QtFatalMsg) EndSaying(kNoDisplay);
      held.push_back({type, context.category, message});
      return;
    }
  }
  if (TellsOfLostDisplay(message)) EndSaying(kDisplayLost);
  qt_handler(type, context, message);
}

}  // namespace

void GuardDisplay() {
  // Qt's own handler, kept from the first call: a run after another installs
  // nothing twice.
  if (qt_handler == nullptr) qt_handler = qInstallMessageHandler(HandleMessage);
  started = false;
}

void DisplayStarted() {
  if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
    xcb = LoadedXcb();
    if (xcb != nullptr) x11_connection = x11->connection();
  }
  on_wayland = QGuiApplication::platformName().startsWith("wayland");
  std::vector<HeldMessage> said;
  {
    const std::lock_guard<std::mutex> lock(held_lock);
    said.swap(held);
    started = true;
  }
  for (const HeldMessage& message : said) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    qt_handler(message.type, context, message.text);
  }
}

}  // namespace ui::qt
