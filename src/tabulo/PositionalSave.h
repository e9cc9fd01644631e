// The one way the editors write a row table back: row i over the i-th stored record of the
// table, surplus records deleted, missing ones appended, all in one transaction. A failure at
// any point rolls back and leaves the table exactly as it was.
#pragma once

#include <functional>
#include <string>

#include "db/Database.h"

namespace kolvar::tabulo {

// Writes rows 1..count through writeRow (called on a record being edited or added; it sets
// the row's fields and never `ID`). Does nothing when count < 1. Throws DbError, or the
// run-time fault of a value that does not fit, after rolling back; a table without records
// cannot be written (the move to its last record fails).
void positionalSave(db::Database& database, const std::string& table, int count,
                    const std::function<void(db::Recordset&, int row)>& writeRow);

// Runs work inside one transaction of the database: committed when it returns, rolled back
// when it throws (the exception goes on).
void inTransaction(db::Database& database, const std::function<void()>& work);

}  // namespace kolvar::tabulo
