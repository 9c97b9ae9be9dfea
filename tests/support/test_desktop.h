#pragma once
// Controls for the test stand-ins of the program's path and of the shell.

#include <cstdint>
#include <string>
#include <vector>

namespace test_desktop {

// Makes the program report path as its own file.
void SetProgramPath(const std::string& path);

struct ShellRequest {
  std::uintptr_t owner;
  std::string file;
};

// Every request handed to the shell since the last ClearShellRequests.
const std::vector<ShellRequest>& ShellRequests();
void ClearShellRequests();

}  // namespace test_desktop
