// The guard around a command of a window: a run-time fault (or any other exception) that ends
// the command is written to the standard error stream with what it was, and the user is told
// in a message box (1338) that the operation was not completed. The command is abandoned where
// the fault arose; nothing escapes into the window's event loop and the program goes on.
#pragma once

#include <functional>
#include <type_traits>

#include "shell/MessageBoxSeam.h"
#include "shell/Problem.h"

namespace kolvar {

// True when the command ran to its end.
bool runCommandGuarded(MessageBoxSeam& box, const std::function<void()>& command);

// The same for a command that returns a Problem: what it returns is told once, after it. (A
// command of this kind never passes as one that returns nothing, which would drop its Problem.)
template <class Command>
requires std::is_same_v<std::invoke_result_t<Command&>, Problem>
bool runCommandGuarded(MessageBoxSeam& box, Command&& command) {
    Problem problem;
    const bool ran = runCommandGuarded(box, [&] { problem = command(); });
    tell(box, problem);
    return ran;
}

}  // namespace kolvar
