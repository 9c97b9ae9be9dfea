/*
 * Records the owner and file of each open request in call order and starts no program; requests
 * pile up until ClearShellRequests.
 */
#include "platform/shell_open.h"
#include "support/test_desktop.h"

namespace {

std::vector<test_desktop::ShellRequest> requests;

}  // namespace

const std::vector<test_desktop::ShellRequest>& test_desktop::ShellRequests() { return requests; }
void test_desktop::ClearShellRequests() { requests.clear(); }

void platform::OpenWithAssociatedProgram(std::uintptr_t owner, const std::string& file) {
  requests.push_back({owner, file});
}
