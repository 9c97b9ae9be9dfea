#pragma once
// The processes a test starts, however they leave it: GIO starts an
// application through a child that forks it and ends, so it is orphaned at
// once. Made the subreaper of its descendants, the test inherits every
// orphan and knows when the last of them has ended, instead of guessing how
// long a start takes.

#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace test {

// Makes the calling process the parent of every orphan among its descendants.
inline bool AdoptOrphans() { return prctl(PR_SET_CHILD_SUBREAPER, 1) == 0; }

// Waits until every process started since AdoptOrphans has ended, reaping
// each; false if one still runs at the limit.
inline bool StartedProcessesEnded(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto give_up = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const pid_t ended = waitpid(-1, nullptr, WNOHANG);
    if (ended < 0 && errno == ECHILD) return true;
    if (ended < 0 && errno != EINTR) return false;
    if (ended > 0) continue;
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace test
