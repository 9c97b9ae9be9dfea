#pragma once
// Controls for the test stand-ins of the program's path and of the shell.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/shell_open.h"

namespace test_desktop {

// Makes the program report path as its own file.
void SetProgramPath(const std::string& path);

struct ShellRequest {
  std::uintptr_t owner;
  std::string file;
};

// Every request handed to the shell since the last ClearShellRequests, which
// also brings back the shell's default answer: every open succeeds at once.
const std::vector<ShellRequest>& ShellRequests();
void ClearShellRequests();

// Every open from now on ends at once with why ("" for success).
void AnswerOpensWith(const std::string& why);
// Every open from now on waits, as one on a network does, until the test
// ends the last one with FinishHeldOpen or CancelHeldOpen; meanwhile it may
// ask for a password through the launcher.
void HoldOpens();
bool AskPasswordForHeldOpen(const platform::PasswordRequest& request, platform::PasswordAnswer& given);
void FinishHeldOpen(const std::string& why);
void CancelHeldOpen();

}  // namespace test_desktop
