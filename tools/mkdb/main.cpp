// mkdb: builds one library database from its schema and its seed rows.
//
//   mkdb OUTPUT SCHEMA.sql SEED.sql
//
// Any old OUTPUT is deleted first; the schema and the seed run in one transaction, so the
// file is either complete or, after any error, removed again. Talks to SQLite directly:
// this tool runs at build time, below the program's own recordset layer.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

bool exec(sqlite3* db, const std::string& sql, const std::string& what) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::cerr << "mkdb: " << what << ": " << (err ? err : "unknown error") << "\n";
        sqlite3_free(err);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: mkdb OUTPUT SCHEMA.sql SEED.sql\n";
        return 2;
    }
    const std::string out = argv[1];
    std::string schema, seed;
    if (!readText(argv[2], schema)) {
        std::cerr << "mkdb: cannot read " << argv[2] << "\n";
        return 1;
    }
    if (!readText(argv[3], seed)) {
        std::cerr << "mkdb: cannot read " << argv[3] << "\n";
        return 1;
    }

    std::remove(out.c_str());
    std::remove((out + "-journal").c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(out.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::cerr << "mkdb: cannot create " << out << ": " << sqlite3_errmsg(db) << "\n";
        sqlite3_close(db);
        std::remove(out.c_str());
        return 1;
    }
    const bool ok = exec(db, "BEGIN", "begin") && exec(db, schema, argv[2]) && exec(db, seed, argv[3]) &&
                    exec(db, "COMMIT", "commit");
    if (!ok) exec(db, "ROLLBACK", "rollback");
    if (sqlite3_close(db) != SQLITE_OK) {
        std::cerr << "mkdb: cannot close " << out << "\n";
        std::remove(out.c_str());
        return 1;
    }
    if (!ok) {
        std::remove(out.c_str());
        return 1;
    }
    return 0;
}
