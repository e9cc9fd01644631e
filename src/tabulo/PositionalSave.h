// How the editors that hold a whole table as rows (wire, colour, bobbin) save it: through the one
// save of the libraries (db/TableSave.h), their rows laid over the records by place, each row
// still tied to the record it was loaded from keeping what another program saved since in the
// values the user left, and the table judged by its rule as it will stand.
#pragma once

#include <string>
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

// Saves the editor's rows (`rows`, each tied to its record by Row::origin) over the table by
// place in one transaction: db::mergeByPlace pairs the records loaded (`loaded`) with those stored
// now by what identifies one (the table's sameRecord), keep(row, asLoaded, asStored) gives the
// values the user left as loaded what is stored now, only the cells that differ are written, and
// the table read back must pass the table's rule. On success the rows hold what the table holds, row i tied
// to record i, the same row current; on a failure (thrown after the rollback) they are as they were. Nothing
// happens to a table without rows.
template <class Row, class Keep>
void saveRowsByPlace(db::Database& database, const db::LibraryTable<Row>& table, RowTable<Row>& rows,
                     const std::vector<Row>& loaded, Keep keep) {
    if (rows.count() < 1) return;
    const std::vector<Row> edited = rows.rows();
    std::vector<Row> standing = db::saveTable(database, table, [&](const std::vector<Row>& stored) {
        return db::mergeByPlace(
            table.name(), loaded, edited, stored, [](const Row& r) { return r.origin; }, table.sameRecord,
            keep);
    });
    const int current = rows.current();
    rows.assign(std::move(standing));
    rows.setCurrent(current);
}

}  // namespace kolvar::tabulo
