#include "ui/ui.h"

namespace ui {

// Until the launcher has a dialog of its own for it, a share that wants a
// password is left unconnected, as a cancel leaves it.
bool AskForPassword(TForm* /*owner*/, const PasswordRequest& /*request*/, PasswordAnswer& /*answer*/) {
  return false;
}

}  // namespace ui
