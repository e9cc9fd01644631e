// The one way the editors write a row table back: row i over the i-th stored record of the
// table, surplus records deleted, missing ones appended, all in one transaction. A failure at
// any point rolls back and leaves the table exactly as it was.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "db/Database.h"
#include "tabulo/RowTable.h"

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

// Two values that read the same in the editors' number text.
bool sameShown(float a, float b);

// Keeps what another program saved into a table since the editor loaded it. `loaded` holds the
// table's records as the load read them and `stored` as they are now, both in stored order.
// Each row still tied to the record it was loaded from (Row::origin, 1-based; 0 for a row added
// since) goes to keep(row, asLoaded, asStored), which gives every value the user left as it was
// loaded the value its record holds now.
template <class Row, class Keep>
void keepStoredValues(RowTable<Row>& rows, const std::vector<Row>& loaded, const std::vector<Row>& stored,
                      Keep keep) {
    for (int i = 1; i <= rows.count(); ++i) {
        const size_t o = static_cast<size_t>(rows[i].origin);
        if (o < 1 || o > loaded.size() || o > stored.size()) continue;
        keep(rows[i], loaded[o - 1], stored[o - 1]);
    }
}

}  // namespace kolvar::tabulo
