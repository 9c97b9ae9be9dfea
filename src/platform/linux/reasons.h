#pragma once
// What the launcher tells the user when an open fails on Linux: what went
// wrong and what to do, in Japanese, then the system's own words as detail.

#include <string>

namespace platform::linux_open {

enum class Failure {
  kNoFileNamed,        // the value is empty
  kDrivePath,          // a Windows drive letter path, which Linux has not
  kGioNotLoaded,       // the library that opens files is missing
  kNotFound,           // no such file or folder
  kNoProgram,          // nothing is set up to open this kind of file
  kServerUnreachable,  // the share could not be connected
  kServerSilent,       // the server did not answer in time
  kShareLost,          // the folder of a connected share reads no more
  kNoNetworkFolders,   // the desktop has no SMB support (gvfs-backends)
  kAccessDenied,       // the server or the file system refused
  kNotStarted,         // a program could not be started
  kNotOpened,          // any other failure
};

// The text of failure; detail, the system's own message, follows in
// brackets unless it is empty.
std::string ReasonText(Failure failure, const std::string& detail = "");

// What the user is asked when the share at unc (as the value writes it,
// "\\server\share") wants a password; wrong_before when the last answer was
// turned down.
std::string PasswordMessage(const std::string& unc, bool wrong_before);

}  // namespace platform::linux_open
