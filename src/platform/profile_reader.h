#pragma once
// Reading values of an INI file.

#include <string>
#include <vector>

#include "settings_reader/read_value.h"

namespace platform {

// Reads each of names from the INI file at path, opening it and telling its
// encoding once. Each value is cut to at most buffer_size - 1 bytes of the
// ANSI code page (code page 932), never inside a character: a buffer of 50
// delivers at most 49 bytes, as the last byte holds the terminating NUL. A
// value is empty where it reads as nothing.
// Where the file is there but its file system fails to read it, as the
// folder of a share whose server is gone does, unreadable (unless null) says
// so, in the platform's encoding, with what the user can do; it is left
// empty otherwise: a missing file reads as nothing.
std::vector<std::string> ReadProfileStrings(const std::vector<settings_reader::ValueName>& names,
                                            int buffer_size, const std::string& path,
                                            std::string* unreadable = nullptr);

// What the user is told when a read of an INI file has not come back in the
// time a press waits: the server the file lies on does not answer.
std::string SilentServerReason();

}  // namespace platform
