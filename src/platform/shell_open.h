#pragma once
// Opening a file with the program the desktop associates with it.

#include <cstdint>
#include <string>

namespace platform {

// Hands file to the desktop's open action; any box reporting a failure
// belongs to the window owner. Returns once the request has been dealt with.
void OpenWithAssociatedProgram(std::uintptr_t owner, const std::string& file);

}  // namespace platform
