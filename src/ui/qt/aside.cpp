#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "ui/qt/controls.h"

namespace ui {

std::mutex& qt::ApplicationLifetime() {
  static std::mutex lifetime;
  return lifetime;
}

namespace {

// What one piece of work answers, on the window's thread only.
struct Answer {
  std::function<void(bool in_time)> answered;
  bool given = false;
  void Give(bool in_time) {
    if (std::exchange(given, true)) return;
    std::exchange(answered, {})(in_time);
  }
};

}  // namespace

void RunAside(std::function<void()> work, int limit_ms, std::function<void(bool in_time)> answered) {
  const auto answer = std::make_shared<Answer>(Answer{std::move(answered)});
  QTimer::singleShot(limit_ms, QCoreApplication::instance(), [answer] { answer->Give(false); });
  std::thread([work = std::move(work), answer] {
    work();
    // A thread that comes back after the run ended has nobody to tell.
    const std::lock_guard<std::mutex> lock(qt::ApplicationLifetime());
    if (QCoreApplication* application = QCoreApplication::instance()) {
      QMetaObject::invokeMethod(application, [answer] { answer->Give(true); }, Qt::QueuedConnection);
    }
  }).detach();
}

}  // namespace ui
