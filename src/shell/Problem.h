// What went wrong in a window's command or a part's operation: the catalogue message the user is
// to be told (or, where no catalogue message words it, the database engine's own error), or
// nothing. Commands and part operations return it, and one call tells it; a Problem may not be
// dropped unseen ([[nodiscard]]): a caller tells it, returns it, or writes it off with (void) and
// a comment saying why. A Problem is made from a name of the message table
// (`Problem{msg::CoreSizeMissing}`), never from a number; a database error carries the engine's
// own number and description (`databaseProblem`).
//
// The system's own procedures (the engine, the loaders, the gather, the order book) keep their
// pending code (AppContext::LastMessageCode) as they always did; takePending is the one bridge
// from that code to a Problem.
#pragma once

#include <string>

#include "base/Record.h"
#include "shell/MessageBoxSeam.h"
#include "shell/MessageIds.h"

namespace kolvar {

struct [[nodiscard]] Problem {
    MessageId message;  // none (0): no catalogue message
    // An error of the database engine that the program tells in the engine's words (a library
    // held exclusively elsewhere, 3356): its number and its description; 0 for none.
    int databaseError = 0;
    std::string description{};
    // What the message is about, where its text cannot name it (the library file, its table and
    // row): shown under the message's text. Empty for most messages.
    std::string detail{};

    constexpr explicit operator bool() const { return message.number() != 0 || databaseError != 0; }
    bool operator==(const Problem&) const = default;
};

inline constexpr Problem kNoProblem{};

// The database engine's error `number` with its description, as a problem.
Problem databaseProblem(int number, std::string description);

// The code a system procedure left pending, as a problem; the pending code is cleared.
Problem takePending(int& lastMessageCode);

// What a pending code is about beyond its message (AppContext::LastMessageDetail): the file, the
// table and the row a library loader found unusable. It belongs to the code it was left with.
struct PendingDetail {
    int code = 0;
    std::string text{};
};
// The pending code as a problem with its detail, when the detail was left with that code; the
// code and the detail are both cleared.
Problem takePending(int& lastMessageCode, PendingDetail& detail);

// A save of the file `path` that did not write (`why`, saveFile's answer), told by the save's own
// message (`code`: a design's 1334, a remark file's 1344) with the file and the cause under it:
// a file or folder the user may not write, a link on the path the system does not follow for the
// user, a full disk, no file at the name, or a write that failed otherwise.
Problem fileNotSaved(MessageId code, const std::string& path, FileSave why);

// Tells the user the problem in the catalogue's information box, as composeMessage words its
// code; no problem shows nothing. A database error has its own box (composeDatabaseMessage).
void tell(MessageBoxSeam& box, const Problem& problem);

}  // namespace kolvar
