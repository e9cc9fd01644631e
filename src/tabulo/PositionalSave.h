// How the editors that hold a whole table as rows (wire, colour, bobbin) save it: through the one
// save of the libraries (db/TableSave.h), their rows laid over the records by place, each row
// still tied to the record it was loaded from keeping what another program saved since in the
// values the user left, and the table judged by its rule as it will stand.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "db/Database.h"
#include "db/StoredTable.h"
#include "db/TableSave.h"
#include "tabulo/RowTable.h"

namespace kolvar::tabulo {

// Two values that read the same in the editors' number text.
bool sameShown(float a, float b);

// A save that finds the table no longer holding the records the editor loaded writes nothing and
// throws StoredTableChanged (RowsBreakRule when the rows as they would stand break the table's
// rule); the editor offers to load the table again.
using db::RowsBreakRule;
using db::StoredTableChanged;

// The record each row was loaded from (Row::origin), by row.
template <class Row>
std::vector<int> originsOf(const std::vector<Row>& rows) {
    std::vector<int> origins;
    origins.reserve(rows.size());
    for (const Row& r : rows) origins.push_back(r.origin);
    return origins;
}

// Saves the editor's rows (`rows`, each tied to its record by Row::origin) over the table by
// place in one transaction: db::mergeByPlace pairs the records loaded (`loaded`) with those stored
// now by what identifies one (the table's sameRecord), keep(record, asLoaded, asStored) gives the
// values the user left as loaded what is stored now, only the cells that differ are written, and
// the table read back must pass the table's rule. A row is the table's record (Record), or holds
// it as its base beside what only the editor holds (the record it came from, the texts typed that
// no value holds): the save hands the table the records alone. On success the rows hold what the
// table holds, row i tied to record i, the same row current; on a failure (thrown after the
// rollback) they are as they were. Nothing happens to a table without rows.
template <class Record, class Row, class Keep>
void saveRowsByPlace(db::Database& database, const db::LibraryTable<Record>& table, RowTable<Row>& rows,
                     const std::vector<Row>& loaded, Keep keep) {
    static_assert(std::is_base_of_v<Record, Row> || std::is_same_v<Record, Row>);
    if (rows.count() < 1) return;
    const std::vector<Row> edited = rows.rows();
    const std::vector<Record> loadedRecords(loaded.begin(), loaded.end());
    const std::vector<Record> editedRecords(edited.begin(), edited.end());
    std::vector<Record> standing = db::saveTable(database, table, [&](const std::vector<Record>& stored) {
        return db::mergeByPlace(table.name(), loadedRecords, editedRecords, stored, originsOf(edited),
                                table.sameRecord, keep);
    });
    std::vector<Row> saved(standing.size());
    for (size_t i = 0; i < standing.size(); ++i) {
        static_cast<Record&>(saved[i]) = std::move(standing[i]);
        saved[i].origin = static_cast<int>(i) + 1;
    }
    const int current = rows.current();
    rows.assign(std::move(saved));
    rows.setCurrent(current);
}

}  // namespace kolvar::tabulo
