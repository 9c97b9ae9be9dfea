#pragma once
// What a value of the settings file names on Linux. Menus shared with the
// Windows build hold values written the Windows way; where such a value
// cannot be the Linux name of a file that exists, it is read as Windows
// would read it.

#include <string>

namespace platform::linux_open {

struct MenuValue {
  enum class Kind {
    kNothing,    // the value is empty
    kFile,       // name: a path, relative to the working folder or absolute
    kUrl,        // name: the value, a URL
    kShare,      // name: the smb:// URL of a UNC path; unc: "\\server\share"
    kDrivePath,  // "C:\…", "C:…" or "\…": a place on a drive only Windows knows
  };
  Kind kind;
  std::string name;
  std::string unc;
};

// Reads value; whether a file exists decides between a Linux name and a
// Windows one.
MenuValue ReadMenuValue(const std::string& value);

}  // namespace platform::linux_open
