// Field reads shared by the library loaders. Each read throws (db::DbError for a missing
// field, a Null or a text that is not a number; RuntimeFault for a number that does not fit
// a Single or a 32-bit integer); the loaders run their reads through readLibrary, which tells
// such a table as damaged and any other failure by its cause.
#pragma once

#include <cstdint>
#include <string>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "db/Database.h"
#include "engdata/LibraryChecks.h"
#include "engdata/LibraryFaults.h"
#include "engdata/LibraryPaths.h"
#include "engdata/TableSaves.h"
#include "shell/MessageIds.h"

namespace kolvar::engdata {

inline float readSingle(const db::Recordset& rs, const char* field) {
    return CSng(rs.get(field).toDouble());
}

inline double readDouble(const db::Recordset& rs, const char* field) {
    const double v = rs.get(field).toDouble();
    if (v != v) raiseFault(FaultKind::InvalidValue, field);
    return v;
}

inline int32_t readLong(const db::Recordset& rs, const char* field) {
    return CLng(rs.get(field).toDouble());
}

inline bool readFlag(const db::Recordset& rs, const char* field) {
    return readDouble(rs, field) != 0;
}

// An empty (Null) flag reads as not set.
inline bool readFlagOrFalse(const db::Recordset& rs, const char* field) {
    const db::Value v = rs.get(field);
    return !v.isNull() && v.toDouble() != 0;
}

inline std::string readText(const db::Recordset& rs, const char* field) {
    return rs.get(field).toText();
}

// Runs one read of the library `path` and gives whether it went through. A read that fails is
// told by its cause, left pending with the library named (libraryProblem): in use by another
// program, one the engine cannot open, a file that is no database, ...; a table, field or value
// the read cannot take (a DbError of the layer's own, a value that does not fit: RuntimeFault) is
// the table's damage, 1315 naming `table` as it stands when the read fails (and the row and field
// of a value its reader cannot take). The caller then keeps its caches as they were.
template <class Read>
bool readLibrary(AppContext& ctx, const std::string& path, const std::string& table, Read&& read) {
    try {
        read();
        return true;
    } catch (const UnreadableValue& e) {
        setPending(ctx, msg::LibraryDamaged, tableDetail(path, table) + "，" + e.text());
    } catch (const db::DbError& e) {
        setLibraryPending(ctx, e, path, Problem{msg::LibraryDamaged, 0, {}, tableDetail(path, table)});
    } catch (const RuntimeFault&) {
        setPending(ctx, msg::LibraryDamaged, tableDetail(path, table));
    }
    return false;
}

}  // namespace kolvar::engdata
