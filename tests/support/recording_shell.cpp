#include <utility>

#include "platform/shell_open.h"
#include "support/test_desktop.h"

namespace {

std::vector<test_desktop::ShellRequest> requests;
std::string answer;  // why each open fails, "" for success
bool hold = false;
platform::OpenHandlers held;

}  // namespace

const std::vector<test_desktop::ShellRequest>& test_desktop::ShellRequests() { return requests; }

void test_desktop::ClearShellRequests() {
  requests.clear();
  answer.clear();
  hold = false;
  held = {};
}

void test_desktop::AnswerOpensWith(const std::string& why) { answer = why; }
void test_desktop::HoldOpens() { hold = true; }

bool test_desktop::AskPasswordForHeldOpen(const platform::PasswordRequest& request,
                                          platform::PasswordAnswer& given) {
  return held.ask_password(request, given);
}

void test_desktop::FinishHeldOpen(const std::string& why) { std::exchange(held, {}).done(why); }
void test_desktop::CancelHeldOpen() { std::exchange(held, {}).cancelled(); }

void platform::OpenWithAssociatedProgram(std::uintptr_t owner, const std::string& file,
                                         OpenHandlers handlers) {
  requests.push_back({owner, file});
  if (hold) {
    held = std::move(handlers);
  } else {
    handlers.done(answer);
  }
}
