#include "tabulo/PositionalSave.h"

#include <algorithm>

#include "base/Numbers.h"

namespace kolvar::tabulo {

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
