// What went wrong in a window's command or a part's operation: the catalogue message the user is
// to be told, or nothing. Commands and part operations return it, and one call tells it; a
// Problem may not be dropped unseen ([[nodiscard]]): a caller tells it, returns it, or writes it
// off with (void) and a comment saying why. A Problem is made from a name of the message table
// (`Problem{msg::CoreSizeMissing}`), never from a number.
//
// The system's own procedures (the engine, the loaders, the gather, the order book) keep their
// pending code (AppContext::LastMessageCode) as they always did; takePending is the one bridge
// from that code to a Problem.
#pragma once

#include "shell/MessageBoxSeam.h"
#include "shell/MessageIds.h"

namespace kolvar {

struct [[nodiscard]] Problem {
    MessageId message;  // none (0): nothing went wrong
    constexpr explicit operator bool() const { return message.number() != 0; }
    bool operator==(const Problem&) const = default;
};

inline constexpr Problem kNoProblem{};

// The code a system procedure left pending, as a problem; the pending code is cleared.
Problem takePending(int& lastMessageCode);

// Tells the user the problem in the catalogue's information box; no problem shows nothing.
void tell(MessageBoxSeam& box, Problem problem);

}  // namespace kolvar
