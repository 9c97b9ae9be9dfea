#pragma once
// The running program's own file.

#include <string>

#include "core/file_ext.h"

namespace platform {

// The full path of the running program's file, as the system reports it.
std::string ParamStr0();

// How this platform writes that path.
const PathSyntax& OwnPathSyntax();

}  // namespace platform
