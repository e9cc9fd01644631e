// The general table editor's hold on one table of TechLib.mdb, WorkLib.mdb or IsoMLib.mdb:
// the table stays open (shared) while it is shown; records are addressed by position in
// stored order. Field 0 is the record number `ID`, never written; fields 1 to 8 are shown and
// stored as text, which the database converts to each field's type.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/TableSave.h"

namespace kolvar::tabulo {

// The library a file is, by its file name as the folder lists it, compared exactly.
enum class LibraryKind { None, Tech, Work, Iso };
LibraryKind libraryKindOf(const std::string& fileName);

// The tables the editor offers from a file of that kind, in the database's order: TechLib
// without names beginning "Tran", WorkLib without "Colo", IsoMLib all; never "MSys" ones;
// no table for a file of no kind. Throws DbError when the file cannot be opened.
std::vector<std::string> listGeneralTables(const std::string& path, LibraryKind kind);

// A record of a table as the general editor saves it: what identifies it (its bookmark) and the
// values of the fields shown, as stored.
struct GeneralRecord {
    int64_t mark = 0;
    std::vector<db::Value> values;
};

// A table as the general editor reads and writes it through the one save: every record with its
// bookmark (what identifies it) and the values of `fields`; a value the database refuses keeps the
// stored one and is counted in `refused` (by position 1..n; thrown on when `refused` is null). Its
// rule: an insulation configuration (a table with the fields LayerNumb and Thick) is judged by the
// configurations' rule as Kolvar's loader judges it (engdata::insulationRule); the pick lists and
// the other tables hold what their fields take.
db::LibraryTable<GeneralRecord> generalTable(const std::string& table, const std::vector<std::string>& fields,
                                             std::vector<int>* refused = nullptr);

class GeneralTable {
public:
    static constexpr int kMaxFields = 8;

    // Opens the table: true when its first record could be read. On false the table may still
    // be held with what was learnt (an empty table: recordCount() 0). A table with more fields
    // than the editor's boxes is not held (tooManyFields()): the editor could neither show nor
    // write it whole. Its writes wait up to `busyTimeoutMs` for another program's lock (tests
    // shorten it).
    bool open(const std::string& path, const std::string& table,
              int busyTimeoutMs = db::kDefaultBusyTimeoutMs);
    void release();
    bool isOpen() const { return rs_ != nullptr; }
    // The last open refused its table for having more than kMaxFields fields besides ID.
    bool tooManyFields() const { return tooManyFields_; }

    const std::string& tableName() const { return table_; }
    // Names of the fields shown (positions 1..fieldCount()), at most eight.
    const std::vector<std::string>& fieldNames() const { return fieldNames_; }
    int fieldCount() const { return static_cast<int>(fieldNames_.size()); }
    int recordCount() const { return recCount_; }
    int currentRecord() const { return curRec_; }

    // The shown record's values: `ID` and fields 1..fieldCount() as text, Null as "".
    struct Shown {
        std::string id;
        std::vector<std::string> values;
    };
    // The record at the current position; nothing without one.
    std::optional<Shown> shown();

    // Navigation by position (First, Previous, Next, Last); false when nothing moved.
    bool first();
    bool previous();
    bool next();
    bool last();
    // Moves to a position, the nearest record when there is none at it; false without records.
    bool go(int position);

    // Every write (add, remove, save) goes through the one save of the libraries
    // (db/TableSave.h): the table as it will stand must pass its rule (generalTable), else nothing
    // is written (RowsBreakRule, naming the row and the rule and whose the break is).
    // Stores a new empty record at the end at once; it becomes the current position. Throws
    // DbError 3024, writing nothing, when the library file was moved or deleted since the open.
    void add();
    // Deletes the record at the current position at once; 3024 as add().
    void remove();
    // True after remove() until save(): a save then writes nothing.
    bool deletePending() const { return deletePending_; }

    // Writes the non-empty boxes (after trimming) into the record at the current position in
    // one transaction, field k from boxes[k - 1], by db::mergeValue against `shown` (the record's
    // values as the boxes were given them, shown[k - 1] for field k), both compared as text after
    // trimming: a box left as shown keeps what is stored now, also another program's change since.
    // Returns the positions of the fields whose value the database refused (they keep their
    // stored value). Throws StoredTableChanged, nothing written, when another program deleted the
    // record since the table was opened, or changed a field since it was shown that the box
    // changes too, to another value; DbError when the write itself fails (rolled back), 3024 when
    // the library file was moved or deleted since the open (nothing written).
    std::vector<int> save(const std::vector<std::string>& boxes, const std::vector<std::string>& shown);

private:
    void saveChange(
        const std::function<db::TableAfter<GeneralRecord>(const std::vector<GeneralRecord>&)>& change,
        std::vector<int>* refused = nullptr);
    int64_t currentMark();
    void moveToCurrent();
    void reopenIfReadOnly(bool keepCurrent);

    std::unique_ptr<db::Database> db_;
    int busyTimeoutMs_ = db::kDefaultBusyTimeoutMs;
    std::unique_ptr<db::Recordset> rs_;
    std::string table_;
    std::vector<std::string> fieldNames_;  // by position 1..n
    std::string idField_;
    int recCount_ = 0;
    int curRec_ = 0;
    bool deletePending_ = false;
    bool tooManyFields_ = false;
};

}  // namespace kolvar::tabulo
