// A private program folder for the engineering-data tests: Lib/ and Data/ in a temporary
// folder, libraries built from the SQL fixtures of tests/data/engdata, and a context whose
// folders point there.
#pragma once

#include <filesystem>
#include <string>

#include "db/Database.h"
#include "engdata/AppContext.h"
#include "support/TestSupport.h"

namespace kolvar::test {

inline std::string fixtureSql(const std::string& name) {
    return readBytes(std::filesystem::path(KOLVAR_TEST_DATA) / "engdata" / name);
}

class EngFolder {
public:
    EngFolder() {
        std::filesystem::create_directories(tmp.path() / "Lib");
        std::filesystem::create_directories(tmp.path() / "Data");
        ctx.Dirs.setProgramDir(tmp.str());
    }
    // Builds Lib/<fileName> from a fixture script, plus an optional script run after it.
    void makeLib(const std::string& fileName, const std::string& sqlFile, const std::string& extra = "") {
        db::Database d = db::Database::create(ctx.Dirs.LibDir + fileName);
        d.execScript(fixtureSql(sqlFile));
        if (!extra.empty()) d.execScript(extra);
        d.close();
    }
    // Runs a script on an existing library (to damage it).
    void alterLib(const std::string& fileName, const std::string& sql) {
        db::Database d = db::Database::open(ctx.Dirs.LibDir + fileName);
        d.execScript(sql);
        d.close();
    }
    void writeData(const std::string& fileName, const std::string& bytes) {
        writeBytes(tmp.path() / "Data" / fileName, bytes);
    }

    TempDir tmp;
    AppContext ctx;
};

}  // namespace kolvar::test
