#include "tabulo/PositionalSave.h"

#include <algorithm>

#include "base/Numbers.h"

namespace kolvar::tabulo {

namespace {

// Rolls the open transaction back when it goes out of scope before commit() has succeeded, so
// that whatever ends the work early (a database error, a run-time fault, anything else) leaves
// no transaction open and goes on to the caller untouched.
class RollbackUnlessCommitted {
public:
    explicit RollbackUnlessCommitted(db::Database& database) : database_(database) {}
    RollbackUnlessCommitted(const RollbackUnlessCommitted&) = delete;
    RollbackUnlessCommitted& operator=(const RollbackUnlessCommitted&) = delete;
    ~RollbackUnlessCommitted() {
        if (committed_) return;
        try {
            database_.rollback();
        } catch (const db::DbError&) {
            // Silently: the connection is gone, and closing it has rolled back already.
        }
    }

    // A commit that fails leaves the transaction open, and the destructor rolls it back.
    void commit() {
        database_.commit();
        committed_ = true;
    }

private:
    db::Database& database_;
    bool committed_ = false;
};

}  // namespace

void inTransaction(db::Database& database, const std::function<void()>& work) {
    database.begin();
    RollbackUnlessCommitted transaction(database);
    work();
    transaction.commit();
}

void writeByPosition(db::Database& database, const std::string& table, int count,
                     const std::function<void(db::Recordset&, int row)>& writeRow) {
    if (count < 1) return;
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
}

bool sameShown(float a, float b) {
    return Str(a) == Str(b);
}

}  // namespace kolvar::tabulo
