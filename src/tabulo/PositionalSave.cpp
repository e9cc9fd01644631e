#include "tabulo/PositionalSave.h"

#include <algorithm>

namespace kolvar::tabulo {

void inTransaction(db::Database& database, const std::function<void()>& work) {
    database.begin();
    try {
        work();
        database.commit();
    } catch (...) {
        // Whatever ends the work, the transaction must not stay open; nothing is swallowed here.
        try {
            database.rollback();
        } catch (const db::DbError&) {
            // Silently: the connection is gone, and closing it has rolled back already.
        }
        throw;
    }
}

void positionalSave(db::Database& database, const std::string& table, int count,
                    const std::function<void(db::Recordset&, int row)>& writeRow) {
    if (count < 1) return;
    inTransaction(database, [&] {
        db::Recordset rs = database.openTable(table);
        rs.MoveLast();
        const int stored = static_cast<int>(rs.RecordCount());
        rs.MoveFirst();
        const int common = std::min(stored, count);
        for (int row = 1; row <= common; ++row) {
            rs.Edit();
            writeRow(rs, row);
            rs.Update();
            rs.MoveNext();
        }
        for (int row = stored + 1; row <= count; ++row) {
            rs.AddNew();
            writeRow(rs, row);
            rs.Update();
        }
        for (int k = count + 1; k <= stored; ++k) {
            rs.Delete();
            rs.MoveNext();
        }
        rs.Close();
    });
}

}  // namespace kolvar::tabulo
