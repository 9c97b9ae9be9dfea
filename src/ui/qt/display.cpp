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

constexpr char kNoDisplay[] =
    "Tesvani: ディスプレイ（X11 または Wayland）に接続できないため、起動できません。"
    "デスクトップにログインした画面から起動してください。\n";
constexpr char kDisplayLost[] =
    "Tesvani: ディスプレイ（X11 または Wayland）との接続が切れたため、閉じます。\n";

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
