// The library tables a design reads, kept as they were last read and judged sound, so that a
// design does not read and judge a whole table again while nothing has changed it.
//
// A table is kept with the connection it was read through, left open, and what stood at the
// library's path as the reading began (device, inode, size, time of the last change). It stands
// while the same file, unchanged, stands at the path, the connection's file is still there, and
// the database engine says that no connection committed a change to the file since (another
// program's, or one of this program's own writes, each made through a connection of its own).
// Anything else (a file replaced, moved, rewritten, a change committed) and the table is read and
// judged anew before anything is designed on it. An open connection holds no lock between reads,
// so it keeps no other program from writing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/Database.h"
#include "engdata/BobbinSel.h"

namespace kolvar::engdata {

class TableReadings {
public:
    // A reading of a library table as it begins, before anything is read through its connection.
    struct Reading {
        db::Database database;
        std::optional<db::FileStamp> stamp;
        int64_t version = 0;
    };

    TableReadings() = default;
    // A copy of the program state keeps nothing of its own: it reads the tables anew.
    TableReadings(const TableReadings&) {}
    TableReadings& operator=(const TableReadings&);
    TableReadings(TableReadings&&) noexcept = default;
    TableReadings& operator=(TableReadings&&) noexcept = default;
    ~TableReadings();

    // The bobbin table `table` of the library at `path` (one section when `oneSection`) as it was
    // last kept, when nothing changed it since; otherwise none, and nothing of it is kept any longer.
    const std::vector<BobbinEntry>* bobbinTable(const std::string& path, const std::string& table,
                                                bool oneSection);
    // Begins a reading through `database`, just opened at `path` (counted by reads()).
    Reading begin(const std::string& path, db::Database database);
    // Keeps the bobbin table read and judged sound through `reading`; gives what is kept.
    const std::vector<BobbinEntry>& keepBobbinTable(const std::string& path, const std::string& table,
                                                    bool oneSection, Reading reading,
                                                    std::vector<BobbinEntry> entries);

    // How many readings of a table from its file began.
    int reads() const { return reads_; }

private:
    struct Kept {
        std::string path;
        std::string table;
        bool oneSection = false;
        Reading reading;
        std::vector<BobbinEntry> entries;
    };
    std::vector<Kept> kept_;
    int reads_ = 0;
};

}  // namespace kolvar::engdata
