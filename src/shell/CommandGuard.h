// The guard around a command of a window: a run-time fault (or any other exception) that ends
// the command is written to the standard error stream with what it was, and the user is told
// in a message box (1338) that the operation was not completed. The command is abandoned where
// the fault arose; nothing escapes into the window's event loop and the program goes on.
#pragma once

#include <functional>

#include "shell/MessageBoxSeam.h"

namespace kolvar {

// True when the command ran to its end.
bool runCommandGuarded(MessageBoxSeam& box, const std::function<void()>& command);

}  // namespace kolvar
