// How the main program tells a library write that the database refused: by its cause, read
// from the database's error (db::DbError::number) in one place. A library that cannot be written
// (a read-only file or folder) and one moved or deleted since it was opened have their own
// messages, with the library named; every other refusal keeps the message of the command that
// wrote.
#pragma once

#include <string>

#include "db/Database.h"
#include "engdata/LibraryChecks.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"

namespace kolvar::engdata {

inline MessageId libraryWriteRefusal(const db::DbError& e, MessageId otherwise) {
    switch (e.number()) {
        case db::kDbErrReadOnly:
            return msg::LibraryReadOnly;
        case db::kDbErrFileNotFound:
            return msg::LibraryGone;
        default:
            return otherwise;
    }
}

// The refusal as the user is told it: 1372 and 1373 name the library of the cause (the file the
// database error names, else `library`, the one the command wrote), so that a command writing
// into two libraries says which of them it may not write.
inline Problem libraryWriteProblem(const db::DbError& e, MessageId otherwise, const std::string& library) {
    const MessageId code = libraryWriteRefusal(e, otherwise);
    if (code == otherwise) return Problem{code};
    return Problem{code, 0, {}, fileDetail("Lib", e.path().empty() ? library : e.path())};
}

}  // namespace kolvar::engdata
