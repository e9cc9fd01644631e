// Shared helpers of the content checks: paths into the staged program folder, whole-table
// reads through the recordset layer and the few engineering constants the checks share.
// The staged folder is only read.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/Database.h"
#include "engdata/AppContext.h"

namespace kolvar::content {

inline std::string stageDir() {
    return std::string(KOLVAR_STAGE_DIR) + "/";
}
inline std::string libPath(const std::string& file) {
    return stageDir() + "Lib/" + file;
}
inline std::string dataPath(const std::string& file) {
    return stageDir() + "Data/" + file;
}

using Row = std::map<std::string, db::Value>;

// Every record of a table in stored order, each field by name.
inline std::vector<Row> readTable(db::Database& database, const std::string& table) {
    std::vector<Row> rows;
    db::Recordset rs = database.openTable(table);
    if (rs.RecordCount() == 0) return rows;
    rs.MoveFirst();
    while (!rs.EOF_()) {
        Row r;
        for (const auto& f : rs.fieldDefs()) r[f.name] = rs.get(f.name);
        rows.push_back(std::move(r));
        rs.MoveNext();
    }
    return rows;
}

inline std::vector<Row> readTable(const std::string& libFile, const std::string& table) {
    db::Database database = db::Database::open(libPath(libFile));
    return readTable(database, table);
}

inline double num(const Row& r, const std::string& field) {
    return r.at(field).toDouble();
}
inline std::string text(const Row& r, const std::string& field) {
    return r.at(field).textOrEmpty();
}

// A context whose folders are the staged program folder.
inline AppContext stagedContext() {
    AppContext ctx;
    ctx.Dirs.setProgramDir(stageDir());
    return ctx;
}

// The core families: library, reference file, bobbin tables.
struct Family {
    int code;
    const char* lib;
    const char* refFile;
    std::vector<std::string> bobbinTables;
};

inline const std::vector<Family>& families() {
    static const std::vector<Family> f = {
        {1, "EIIronLib.mdb", "EI.dat", {"EIG", "EIW", "EIC"}},
        {2, "EIFIronLib.mdb", "EIF.dat", {"EIFG", "EIFW", "EIFC"}},
        {3, "GEBIronLib.mdb", "GEB.dat", {"GEBG"}},
    };
    return f;
}

// The core size names the bobbin table editor accepts when it saves a table.
inline const std::set<std::string>& acceptedSizeNames() {
    static const std::set<std::string> names = {
        "EI28",  "EI30",  "EI35",  "EI38",  "EI41",  "EI42",  "EI48",  "EI54",  "EI57",  "EI60",
        "EI66",  "EI75",  "EI76",  "EI84",  "EI86",  "EI96",  "EI105", "EI108", "EI114", "EI120",
        "EI133", "EI150", "EI152", "EI162", "EI168", "EI171", "EI180", "EI190", "EI192", "EI216",
        "EI222", "EI228", "EI240", "EI270", "EI288", "EI300", "EI305", "GEB19", "GEB22", "GEB26",
        "GEB30", "GEB35", "GEB40", "GE10",  "GE12",  "GE14",  "GE16"};
    return names;
}

}  // namespace kolvar::content
