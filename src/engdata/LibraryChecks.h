// What a library file and its rows must be before the program uses them.
//
// A file: a library of the Lib folder is a regular file the user may read that holds a database;
// a file that is there but is none of these is told by its cause (1380 cannot be read, 1381 no
// database, 1382 no regular file: a folder, a named pipe, a device), never as missing or as
// damaged, and nothing of it is read. What the database engine then meets in it (another
// program's lock, a file it cannot open, damaged pages) is told by its cause too
// (engdata/LibraryFaults.h).
//
// A row: a row that breaks its table's rule (engdata/TableRules.h) is damaged. Kolvar's loaders
// refuse the whole table for it (1315, with the table, the row and the rule in the detail) and
// keep their caches; Tabulo's editors and Kolvar's bobbin dialog refuse to store such a row.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engdata/TableRules.h"

namespace kolvar {

struct AppContext;

namespace engdata {

// ---- Files ----

enum class LibraryState { Missing, Usable, NotAFile, Unreadable, NotADatabase };

struct LibraryFile {
    LibraryState state = LibraryState::Missing;
    std::string path;  // the file found (its name as the folder spells it); empty when missing
};

// The file `fileName` of `folder` (ending with "/"), found regardless of letter case whatever
// kind of entry it is, and what it is. A link counts as what it names. Nothing of the file is
// read beyond its first bytes, and a named pipe is never opened for reading.
LibraryFile inspectLibraryFile(const std::string& folder, const std::string& fileName);

// The message of a file that is there but cannot be used (1380, 1381, 1382); 0 for a usable or
// a missing one.
int unusableFileCode(LibraryState state);

// The pending code with what it is about (AppContext::LastMessageDetail).
void setPending(AppContext& ctx, int code, std::string detail);

// The texts that name a file of the Lib or Data folder, and a table and row in a library:
// "Lib 文件夹中的 LineLib.mdb", "…，数据表 GB6109_1_90-2，第 5 行".
std::string fileDetail(const std::string& folderName, const std::string& path);
std::string tableDetail(const std::string& path, const std::string& table);
std::string rowDetail(const std::string& path, const std::string& table, int row);
// The table and the rule it broke: "…，数据表 EIG，第 5 行：骨架外周长 …" (the whole table: "…，数据表
// EIG：…").
std::string ruleDetail(const std::string& path, const std::string& table, const RuleBreak& broken);

// The Lib folder's library `fileName`, usable: its path. Otherwise nothing, with the pending
// code set: `missingCode` for a missing file (left as it was when `missingCode` is 0), the
// file's cause (unusableFileCode) with the file named in the detail for one that cannot be used.
std::optional<std::string> usableLibrary(AppContext& ctx, const std::string& fileName, int missingCode);
// The same for the core library of the design (DesignRecord::IronLib, as ironLibPath finds it).
std::optional<std::string> usableIronLibrary(AppContext& ctx, int missingCode);

// ---- Rows ----

// What a row must be is each table's rule (engdata/TableRules.h).

}  // namespace engdata
}  // namespace kolvar
