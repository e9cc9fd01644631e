// Field reads shared by the library loaders. Each read throws (db::DbError for a missing
// field, a Null or a text that is not a number; RuntimeFault for a number that does not fit
// a Single or a 32-bit integer); the loaders catch both and report the library as damaged.
#pragma once

#include <cstdint>
#include <string>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "db/Database.h"
#include "engdata/LibraryPaths.h"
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

// Runs one read of a library. A missing table or field, a Null or a value that does not fit
// (DbError or RuntimeFault) reports the library as damaged and gives false; the caller then
// keeps its caches as they were.
template <class Read>
bool readLibrary(int& lastMessageCode, Read&& read) {
    try {
        read();
        return true;
    } catch (const db::DbError&) {
    } catch (const RuntimeFault&) {
    }
    lastMessageCode = msg::LibraryDamaged;
    return false;
}

}  // namespace kolvar::engdata
