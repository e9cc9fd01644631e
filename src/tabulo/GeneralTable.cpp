#include "tabulo/GeneralTable.h"

#include <algorithm>

#include "base/Text.h"
#include "engdata/TableSaves.h"
#include "tabulo/PositionalSave.h"

namespace kolvar::tabulo {

LibraryKind libraryKindOf(const std::string& fileName) {
    if (fileName == "TechLib.mdb") return LibraryKind::Tech;
    if (fileName == "WorkLib.mdb") return LibraryKind::Work;
    if (fileName == "IsoMLib.mdb") return LibraryKind::Iso;
    return LibraryKind::None;
}

std::vector<std::string> listGeneralTables(const std::string& path, LibraryKind kind) {
    db::Database database = db::Database::open(path);
    std::vector<std::string> out;
    if (kind == LibraryKind::None) return out;
    for (const auto& name : database.tableNames()) {
        const std::string head = name.substr(0, 4);
        if (head == "MSys") continue;
        if (kind == LibraryKind::Tech && head == "Tran") continue;
        if (kind == LibraryKind::Work && head == "Colo") continue;
        out.push_back(name);
    }
    return out;
}

void GeneralTable::release() {
    rs_.reset();
    db_.reset();
    recCount_ = 0;
    curRec_ = 0;
    deletePending_ = false;
}

bool GeneralTable::open(const std::string& path, const std::string& table, int busyTimeoutMs) {
    release();
    busyTimeoutMs_ = busyTimeoutMs;
    tooManyFields_ = false;
    table_ = table;
    fieldNames_.clear();
    idField_.clear();
    try {
        db_ = std::make_unique<db::Database>(db::Database::open(path, busyTimeoutMs));
        rs_ = std::make_unique<db::Recordset>(db_->openTable(table));
        recCount_ = static_cast<int>(rs_->RecordCount());
        curRec_ = recCount_ > 0 ? 1 : 0;
        const auto& defs = rs_->fieldDefs();
        for (size_t i = 0; i < defs.size(); ++i) {
            if (i == 0) {
                idField_ = defs[i].name;
                continue;
            }
            if (defs[i].name.empty() || defs[i].name == "ID") continue;
            fieldNames_.push_back(defs[i].name);
        }
        if (static_cast<int>(fieldNames_.size()) > kMaxFields) {
            // More than the boxes hold: shown in part, a save would write the boxes under
            // captions that are not the table's. The table is not held.
            release();
            fieldNames_.clear();
            tooManyFields_ = true;
            return false;
        }
        return recCount_ > 0;
    } catch (const db::DbError&) {
        // Not opened, silently: the editor shows no record and offers no record command.
        if (!rs_) db_.reset();
        return false;
    }
}

void GeneralTable::moveToCurrent() {
    rs_->MoveFirst();
    if (curRec_ > 1) rs_->Move(curRec_ - 1);
}

// A connection that could not write its library when it was opened (a file without write
// permission, or one the database engine keeps read-only) never writes it, though the user has
// made the library writable since: before a write the library is opened again, and the current
// record found again by what identifies it (kDbErrRecordDeleted when another program deleted
// it meanwhile). A library still read-only keeps the connection, whose write is refused by its
// cause.
void GeneralTable::reopenIfReadOnly(bool keepCurrent) {
    if (!db_->readOnly()) return;
    db_->requireFileInPlace();
    auto again = std::make_unique<db::Database>(db::Database::open(db_->path(), busyTimeoutMs_));
    if (again->readOnly()) return;
    auto rs = std::make_unique<db::Recordset>(again->openTable(table_));
    int at = 0;
    if (keepCurrent && curRec_ >= 1) {
        moveToCurrent();
        const int64_t mark = rs_->bookmark();
        int i = 1;
        for (rs->MoveFirst(); !rs->EOF_() && at == 0; rs->MoveNext(), ++i)
            if (rs->bookmark() == mark) at = i;
        if (at == 0) throw db::DbError("the record has been deleted", db::kDbErrRecordDeleted);
    }
    rs_ = std::move(rs);
    db_ = std::move(again);
    recCount_ = static_cast<int>(rs_->RecordCount());
    curRec_ = keepCurrent ? at : std::min(curRec_, recCount_);
}

db::LibraryTable<GeneralRecord> generalTable(const std::string& table, const std::vector<std::string>& fields,
                                             std::vector<int>* refused) {
    db::TableLayout<GeneralRecord> l{table,
                                     [table, fields](db::Database& d) {
                                         std::vector<GeneralRecord> all;
                                         db::Recordset rs = d.openTable(table);
                                         if (rs.RecordCount() > 0)
                                             for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
                                                 GeneralRecord r{rs.bookmark(), {}};
                                                 for (const auto& f : fields) r.values.push_back(rs.get(f));
                                                 all.push_back(std::move(r));
                                             }
                                         return all;
                                     },
                                     {}};
    for (size_t k = 0; k < fields.size(); ++k) {
        const std::string field = fields[k];
        l.cells.push_back({field, [k](const GeneralRecord& r) { return r.values[k]; },
                           [field, k, refused](db::Recordset& rs, const db::Value& v) {
                               try {
                                   rs.set(field, v);
                               } catch (const db::DbError&) {
                                   if (!refused) throw;
                                   refused->push_back(static_cast<int>(k) + 1);
                               }
                           }});
    }
    // A configuration is judged by the configurations' rule; nothing bounds any other table.
    auto rule =
        [judge = engdata::insulationRule(fields)](const std::vector<GeneralRecord>& rows) -> db::RuleResult {
        if (!judge) return std::nullopt;
        std::vector<std::vector<db::Value>> values;
        values.reserve(rows.size());
        for (const GeneralRecord& r : rows) values.push_back(r.values);
        return (*judge)(values);
    };
    return {std::move(l), std::move(rule),
            [](const GeneralRecord& a, const GeneralRecord& b) { return a.mark == b.mark; }};
}

// Every write of the editor goes through the one save of the libraries, judged by the table's
// rule; the open table is then opened again on the records as they stand.
void GeneralTable::saveChange(
    const std::function<db::TableAfter<GeneralRecord>(const std::vector<GeneralRecord>&)>& change,
    std::vector<int>* refused) {
    db::saveTable(*db_, generalTable(table_, fieldNames_, refused), change);
    rs_ = std::make_unique<db::Recordset>(db_->openTable(table_));
    recCount_ = static_cast<int>(rs_->RecordCount());
}

// The bookmark of the record at the current position.
int64_t GeneralTable::currentMark() {
    moveToCurrent();
    return rs_->bookmark();
}

std::optional<GeneralTable::Shown> GeneralTable::shown() {
    if (!rs_ || curRec_ < 1 || curRec_ > recCount_) return std::nullopt;
    try {
        moveToCurrent();
        Shown s;
        s.id = idField_.empty() ? std::string() : rs_->get(idField_).textOrEmpty();
        for (const auto& f : fieldNames_) s.values.push_back(rs_->get(f).textOrEmpty());
        return s;
    } catch (const db::DbError&) {
        return std::nullopt;  // a record that cannot be read shows nothing, silently
    }
}

bool GeneralTable::first() {
    if (!rs_ || recCount_ < 1) return false;
    curRec_ = 1;
    return true;
}

bool GeneralTable::previous() {
    if (!rs_ || curRec_ < 2) return false;
    --curRec_;
    return true;
}

bool GeneralTable::next() {
    if (!rs_ || curRec_ >= recCount_) return false;
    ++curRec_;
    return true;
}

bool GeneralTable::last() {
    if (!rs_ || recCount_ < 1) return false;
    curRec_ = recCount_;
    return true;
}

bool GeneralTable::go(int position) {
    if (!rs_ || recCount_ < 1) return false;
    curRec_ = std::clamp(position, 1, recCount_);
    return true;
}

void GeneralTable::add() {
    if (!rs_) throw db::DbError("no table is open");
    db_->requireFileInPlace();
    reopenIfReadOnly(false);
    saveChange([this](const std::vector<GeneralRecord>& stored) {
        db::TableAfter<GeneralRecord> after = db::asStored(stored);
        after.rows.push_back(GeneralRecord{0, std::vector<db::Value>(fieldNames_.size())});
        after.over.push_back(db::kNewRecord);
        return after;
    });
    curRec_ = recCount_;
}

void GeneralTable::remove() {
    if (!rs_ || curRec_ < 1) throw db::DbError("no current record");
    db_->requireFileInPlace();
    reopenIfReadOnly(true);
    const int64_t mark = currentMark();
    saveChange([&](const std::vector<GeneralRecord>& stored) {
        auto after = db::withoutRecord(stored, [mark](const GeneralRecord& r) { return r.mark == mark; });
        if (!after) throw db::DbError("the record has been deleted", db::kDbErrRecordDeleted);
        return std::move(*after);
    });
    if (curRec_ > recCount_) curRec_ = recCount_;
    deletePending_ = true;
}

std::vector<int> GeneralTable::save(const std::vector<std::string>& boxes,
                                    const std::vector<std::string>& shown) {
    std::vector<int> refused;
    if (!rs_ || deletePending_) {
        deletePending_ = false;
        return refused;
    }
    if (curRec_ < 1) return refused;
    try {
        reopenIfReadOnly(true);
        const int64_t mark = currentMark();
        saveChange(
            [&](const std::vector<GeneralRecord>& stored) {
                db::TableAfter<GeneralRecord> after = db::asStored(stored);
                for (GeneralRecord& r : after.rows) {
                    if (r.mark != mark) continue;
                    for (size_t k = 0; k < fieldNames_.size() && k < boxes.size(); ++k) {
                        const std::string text = Trim(boxes[k]);
                        if (text.empty()) continue;
                        // Compared as the box shows a value: a box left as shown keeps what is
                        // stored now, another program's change since included.
                        const std::string was = k < shown.size() ? Trim(shown[k]) : std::string();
                        std::string mine = text;
                        if (db::mergeValue(table_, mine, was, Trim(r.values[k].textOrEmpty())))
                            r.values[k] = db::Value(text);
                    }
                    return after;
                }
                // The record shown is no longer stored: another program deleted it since the open.
                throw StoredTableChanged(table_);
            },
            &refused);
    } catch (const db::DbError& e) {
        if (e.number() == db::kDbErrRecordDeleted) throw StoredTableChanged(table_);
        throw;
    }
    return refused;
}

}  // namespace kolvar::tabulo
