// What went wrong in a window's command or a part's operation: the catalogue message the user is
// to be told, or nothing. Commands and part operations return it, and one call tells it. The
// system's own procedures keep their pending code (AppContext::LastMessageCode) as they always
// did; takePending is the one bridge from that code to a Problem.
#pragma once

#include "shell/MessageBoxSeam.h"

namespace kolvar {

struct Problem {
    int message = 0;  // catalogue id; 0: nothing went wrong
    explicit operator bool() const { return message != 0; }
    bool operator==(const Problem&) const = default;
};

inline constexpr Problem kNoProblem{};

// The code a system procedure left pending, as a problem; the pending code is cleared.
Problem takePending(int& lastMessageCode);

// Tells the user the problem in the catalogue's information box; no problem shows nothing.
void tell(MessageBoxSeam& box, Problem problem);

}  // namespace kolvar
