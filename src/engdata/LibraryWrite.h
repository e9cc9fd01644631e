// How the main program tells a library write that the database refused: by its cause, read
// from the database's error (db::DbError::number) in one place. A library that cannot be written
// (a read-only file or folder) and one moved or deleted since it was opened have their own
// messages; every other refusal keeps the message of the command that wrote.
#pragma once

#include "db/Database.h"
#include "shell/MessageIds.h"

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

}  // namespace kolvar::engdata
