#include "engdata/BobbinLookup.h"

#include "db/Database.h"
#include "engdata/DbRead.h"

namespace kolvar::engdata {

bool seekDesignBobbin(db::Recordset& rs, const std::string& coreSpec, float stackThick) {
    if (rs.RecordCount() <= 0) return false;
    rs.MoveFirst();
    while (!rs.EOF_()) {
        if (readText(rs, "SpecID") == coreSpec && readSingle(rs, "IronThick") == stackThick &&
            readFlagOrFalse(rs, "SPSelect"))
            return true;
        rs.MoveNext();
    }
    return false;
}

}  // namespace kolvar::engdata
