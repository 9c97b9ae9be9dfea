#pragma once
// The running program's own file.

#include <string>

namespace platform {

// The full path of the running program's file, as the system reports it.
std::string ParamStr0();

}  // namespace platform
