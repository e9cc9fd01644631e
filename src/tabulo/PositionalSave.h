// The one way the editors write a row table back: row i over the i-th stored record of the
// table, surplus records deleted, missing ones appended, all in one transaction. A failure at
// any point rolls back and leaves the table exactly as it was. Rows are tied to records only by
// position, so a save first makes sure the table still holds the records the editor loaded.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "db/Database.h"
#include "db/StoredTable.h"
#include "tabulo/RowTable.h"

namespace kolvar::tabulo {

// Writes rows 1..count through writeRow (called on a record being edited or added; it sets
// the row's fields and never `ID`) inside the transaction the caller has open
// (db::inTransaction). Does nothing when count < 1. Throws DbError, or the run-time fault of a
// value that does not fit; a table without records cannot be written (the move to its last
// record fails).
void writeByPosition(db::Database& database, const std::string& table, int count,
                     const std::function<void(db::Recordset&, int row)>& writeRow);

// Two values that read the same in the editors' number text.
bool sameShown(float a, float b);

// A save that finds the table no longer holding the records the editor loaded writes nothing
// and throws StoredTableChanged; the editor offers to load the table again (db/StoredTable.h).
using db::requireLoadedRecords;
using db::StoredTableChanged;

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

// The save of an editor whose table another program writes too: in one transaction, which
// holds the table's write lock from before the read on, the records are read as they are now
// (read(database, table) gives them in stored order), requireLoadedRecords makes sure they are
// still the records loaded (sameRecord), keepStoredValues gives the rows what was saved since
// the load in values left untouched, check(rows as they will be stored, records as stored now)
// sees them before anything is written and throws (StoredTableChanged) where the table's rules
// across records do not hold for them, and the rows are written by position
// (writeRow(recordset, row)). So nothing the other program writes can land between the read and
// the write and be undone: its write waits for the commit; a row is never written over a record
// other than the one it was loaded from; and what is written has passed the table's rules as it
// stands, not only as the user's rows were. On success the rows hold what was written, row i tied
// to record i; on a failure (thrown after the rollback; StoredTableChanged when the records are no
// longer those loaded) they are as they were. Nothing happens to a table without rows.
template <class Row, class Read, class Same, class Keep, class Check, class WriteRow>
void saveKeepingStored(db::Database& database, const std::string& table, RowTable<Row>& rows,
                       const std::vector<Row>& loaded, Read read, Same sameRecord, Keep keep, Check check,
                       WriteRow writeRow) {
    if (rows.count() < 1) return;
    RowTable<Row> out = rows;
    db::inTransaction(database, [&] {
        const std::vector<Row> stored = read(database, table);
        requireLoadedRecords(table, loaded, stored, sameRecord);
        keepStoredValues(out, loaded, stored, keep);
        check(std::as_const(out), stored);
        writeByPosition(database, table, out.count(),
                        [&](db::Recordset& rs, int row) { writeRow(rs, std::as_const(out)[row]); });
    });
    for (int i = 1; i <= out.count(); ++i) out[i].origin = i;
    rows = std::move(out);
}

// The same for a table with no rule across its records.
template <class Row, class Read, class Same, class Keep, class WriteRow>
void saveKeepingStored(db::Database& database, const std::string& table, RowTable<Row>& rows,
                       const std::vector<Row>& loaded, Read read, Same sameRecord, Keep keep,
                       WriteRow writeRow) {
    saveKeepingStored(
        database, table, rows, loaded, read, sameRecord, keep,
        [](const RowTable<Row>&, const std::vector<Row>&) {}, writeRow);
}

}  // namespace kolvar::tabulo
