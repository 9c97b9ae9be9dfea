#include <windows.h>

#include <map>
#include <memory>
#include <utility>

#include "ui/win32/controls.h"

namespace ui {
namespace {

// A posted message that a piece of work has returned; its lparam is the
// work's Job, handed back to the window's thread.
constexpr UINT kWorkReturned = WM_APP + 1;

struct Job {
  std::function<void()> work;
  HWND answer_window;
};

// The pieces of work not answered yet, by their timer's id; the window's
// thread only.
std::map<UINT_PTR, std::function<void(bool in_time)>>& Waiting() {
  static std::map<UINT_PTR, std::function<void(bool in_time)>> waiting;
  return waiting;
}

void Answer(HWND window, UINT_PTR id, bool in_time) {
  KillTimer(window, id);
  const auto found = Waiting().find(id);
  if (found == Waiting().end()) return;  // answered before: the time ran out
  std::function<void(bool in_time)> answered = std::move(found->second);
  Waiting().erase(found);
  answered(in_time);
}

LRESULT CALLBACK AnswerProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_TIMER: Answer(hwnd, wparam, false); return 0;
    case kWorkReturned: {
      std::unique_ptr<Job> job(reinterpret_cast<Job*>(lparam));
      Answer(hwnd, reinterpret_cast<UINT_PTR>(job.get()), true);
      return 0;
    }
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
  }
}

// A message-only window of the window's thread: what it is posted reaches
// it from every message loop, a box's too.
HWND AnswerWindow() {
  static const HWND window = [] {
    WNDCLASSA answer_class{};
    answer_class.lpfnWndProc = AnswerProcedure;
    answer_class.hInstance = GetModuleHandleA(nullptr);
    answer_class.lpszClassName = "TesvaniAside";
    RegisterClassA(&answer_class);
    return win32::Created(CreateWindowExA(0, "TesvaniAside", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          answer_class.hInstance, nullptr));
  }();
  return window;
}

DWORD WINAPI RunJob(void* data) {
  auto* job = static_cast<Job*>(data);
  job->work();
  job->work = nullptr;
  if (!PostMessageA(job->answer_window, kWorkReturned, 0, reinterpret_cast<LPARAM>(job))) delete job;
  return 0;
}

}  // namespace

void RunAside(std::function<void()> work, int limit_ms, std::function<void(bool in_time)> answered) {
  const HWND window = AnswerWindow();
  auto job = std::make_unique<Job>(Job{std::move(work), window});
  // The job's address names it until it is answered: the timer's id, and
  // the key of its answer.
  const auto id = reinterpret_cast<UINT_PTR>(job.get());
  Waiting()[id] = std::move(answered);
  SetTimer(window, id, static_cast<UINT>(limit_ms), nullptr);
  const HANDLE thread = CreateThread(nullptr, 0, RunJob, job.get(), 0, nullptr);
  if (thread == nullptr) {
    // No thread to be had: the work runs here, as it would without one.
    RunJob(job.release());
    return;
  }
  job.release();
  CloseHandle(thread);
}

}  // namespace ui
