#pragma once
// Opening a file with the program the desktop associates with it.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// What a network share asks for before it lets the user in: message says
// what the server asked, or that the password was wrong; user and domain
// come filled in; can_remember offers to keep the password in the desktop's
// keyring.
struct PasswordRequest {
  std::string message, user, domain;
  bool can_remember;
};
struct PasswordAnswer {
  std::string user, domain, password;
  bool remember;
};

// How an open talks back; each handler runs on the user-interface thread.
// Exactly one of done and cancelled ends the open.
struct OpenHandlers {
  // Asks the user for a share's credentials; false when the user cancels.
  std::function<bool(const PasswordRequest& request, PasswordAnswer& answer)> ask_password;
  // The open is over: why is what the user should be told, in the platform's
  // own encoding; empty when the file opened, or when the desktop has already
  // told the user in a box of its own.
  std::function<void(const std::string& why)> done;
  // The user cancelled a password request: nothing opened, nothing to tell.
  std::function<void()> cancelled;
};

// Hands file to the desktop's open action; any box the desktop shows belongs
// to the window owner. The handlers may run before this returns, or later
// from the message loop while the desktop waits for a network.
void OpenWithAssociatedProgram(std::uintptr_t owner, const std::string& file, OpenHandlers handlers);

}  // namespace platform
