#include "tabulo/BobbinTable.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "engdata/BobbinLookup.h"
#include "engdata/CoreData.h"
#include "engdata/TableRules.h"
#include "tabulo/PositionalSave.h"
#include "tabulo/TabuloCatalog.h"
#include "tabulo/TabuloMessageIds.h"

namespace kolvar::tabulo {

namespace {

constexpr const char* kTableNames[] = {"EIW", "EIC", "EIG", "EIFC", "EIFW", "EIFG", "GEBC", "GEBW", "GEBG"};
constexpr const char* kNumberFields[7] = {"",          "IronThick", "PackWidthy", "PackWidthf",
                                          "PackThick", "Ld",        "Price"};

float readSingle(const db::Recordset& rs, const char* field) {
    return CSng(Val(rs.get(field).toText()));
}

BobbinTableData readTable(db::Database& database, const std::string& table) {
    db::Recordset rs = database.openTable(table);
    rs.MoveLast();
    const long n = rs.RecordCount();
    rs.MoveFirst();
    BobbinTableData data;
    for (long k = 0; k < n; ++k) {
        BobbinRow r;
        data.ids.push_back(CLng(Val(rs.get("ID").toText())));
        r.specId = rs.get("SpecID").textOrEmpty();
        for (int c = 1; c <= 6; ++c) r.v[static_cast<size_t>(c)] = readSingle(rs, kNumberFields[c]);
        r.selected = rs.get("Selected").toDouble() != 0;
        r.spSelect = rs.get("SPSelect").toDouble() != 0;
        r.origin = static_cast<int>(k) + 1;
        data.rows.push_back(std::move(r));
        rs.MoveNext();
    }
    return data;
}

}  // namespace

bool isBobbinTableName(const std::string& name) {
    for (const char* n : kTableNames)
        if (name == n) return true;
    return false;
}

std::vector<std::string> listBobbinTables(const std::string& libPath) {
    db::Database database = db::Database::open(libPath);
    std::vector<std::string> out;
    for (const auto& name : database.tableNames()) {
        if (!isBobbinTableName(name)) continue;
        if (out.size() == 3) throw db::DbError("more than three bobbin tables in " + libPath);
        out.push_back(name);
    }
    return out;
}

bool isOneSectionTable(const std::string& table) {
    return !table.empty() && (table.back() == 'G' || table.back() == 'g');
}

BobbinTableData loadBobbinTable(const std::string& libPath, const std::string& table) {
    db::Database database = db::Database::open(libPath);
    return readTable(database, table);
}

bool runMarkChangedByBoth(const BobbinRows& rows, const BobbinRows& merged,
                          const std::vector<BobbinRow>& loaded, const std::vector<BobbinRow>& stored) {
    // By run: the records marked at the load (L) and now (S), by their place (1-based), and the
    // rows marked by the user (U) and as they will be stored (M), by the record each row was
    // loaded from (a row added since counts as a record of its own, never loaded).
    struct Marks {
        std::set<int> loaded, stored, user, merged;
    };
    std::map<std::pair<std::string, float>, Marks> runs;
    const size_t n = std::min(loaded.size(), stored.size());
    for (size_t k = 0; k < n; ++k) {
        Marks& m = runs[{loaded[k].specId, loaded[k].v[kBobThick]}];
        const int place = static_cast<int>(k) + 1;
        if (loaded[k].spSelect) m.loaded.insert(place);
        if (stored[k].spSelect) m.stored.insert(place);
    }
    const auto rowMarks = [&runs](const BobbinRows& table, std::set<int> Marks::*into) {
        for (int i = 1; i <= table.count(); ++i) {
            const BobbinRow& r = table[i];
            if (r.spSelect) (runs[{r.specId, r.v[kBobThick]}].*into).insert(r.origin > 0 ? r.origin : -i);
        }
    };
    rowMarks(rows, &Marks::user);
    rowMarks(merged, &Marks::merged);
    for (const auto& [run, m] : runs) {
        if (m.stored == m.loaded) continue;  // another program left this run's mark alone
        if (m.user != m.loaded && m.user != m.stored) return true;
        if (m.merged != m.stored) return true;
    }
    return false;
}

engdata::BobbinRecord bobbinRecordOf(const BobbinRow& r) {
    return {r.specId,
            {r.v[kBobThick], r.v[kBobWidthY], r.v[kBobWidthF], r.v[kBobPackThick], r.v[kBobLd]},
            r.v[kBobPrice],
            r.spSelect};
}

db::LibraryTable<BobbinRow> bobbinTable(db::Database& database, const std::string& table) {
    db::TableLayout<BobbinRow> layout{table,
                                      [table](db::Database& d) { return readTable(d, table).rows; },
                                      {{"SpecID", [](const BobbinRow& r) { return db::Value(r.specId); }}}};
    for (int c = 1; c <= 6; ++c)
        layout.cells.push_back({kNumberFields[c], [c](const BobbinRow& r) {
                                    return db::Value::single(r.v[static_cast<size_t>(c)]);
                                }});
    layout.cells.push_back({"Selected", [](const BobbinRow& r) { return db::Value(r.selected ? -1 : 0); }});
    layout.cells.push_back({"SPSelect", [](const BobbinRow& r) { return db::Value(r.spSelect ? -1 : 0); }});
    auto rule = [judge = engdata::bobbinRule(database, isOneSectionTable(table))](
                    const std::vector<BobbinRow>& rows) {
        std::vector<engdata::BobbinRecord> records;
        records.reserve(rows.size());
        for (const BobbinRow& r : rows) records.push_back(bobbinRecordOf(r));
        return engdata::verdictOf(judge(records));
    };
    // Kolvar's bobbin dialog inserts a bobbin by moving the later ones down a record each.
    return {std::move(layout), std::move(rule), [](const BobbinRow& a, const BobbinRow& b) {
                return engdata::sameBobbin(a.specId, a.v[kBobThick], b.specId, b.v[kBobThick]);
            }};
}

void saveBobbinTable(const std::string& libPath, const std::string& table, BobbinRows& rows,
                     const std::vector<BobbinRow>& loaded) {
    if (rows.count() < 1) return;
    const std::vector<BobbinRow> edited = rows.rows();
    db::Database database = db::Database::open(libPath);
    const db::LibraryTable<BobbinRow> bobbins = bobbinTable(database, table);
    std::vector<BobbinRow> standing =
        db::saveTable(database, bobbins, [&](const std::vector<BobbinRow>& stored) {
            db::TableAfter<BobbinRow> after =
                db::mergeByPlace(table, loaded, edited, stored, originsOf(edited), bobbins.sameRecord,
                                 [](BobbinRow& r, const BobbinRow& was, const BobbinRow& now) {
                                     if (r.specId == was.specId) r.specId = now.specId;
                                     for (size_t c = 1; c <= 6; ++c)
                                         if (sameShown(r.v[c], was.v[c])) r.v[c] = now.v[c];
                                     if (r.selected == was.selected) r.selected = now.selected;
                                     if (r.spSelect == was.spSelect) r.spSelect = now.spSelect;
                                 });
            // A run's mark moved by both programs: neither choice is the user's to override unseen.
            BobbinRows merged;
            merged.assign(after.rows);
            if (runMarkChangedByBoth(rows, merged, loaded, stored)) throw StoredTableChanged(table);
            return after;
        });
    const int current = rows.current();
    rows.assign(std::move(standing));
    rows.setCurrent(current);
}

UnheldCell firstBobbinCellOutOfRange(const BobbinRows& rows) {
    for (int i = 1; i <= rows.count(); ++i) {
        const BobbinRow& r = rows[i];
        for (int c = 1; c <= 6; ++c) {
            const size_t k = static_cast<size_t>(c);
            if (!r.unheld[k].empty()) return {i, c, Trim(r.unheld[k])};
            if (c == kBobPrice && !db::fitsCurrencyField(r.v[k])) return {i, c, shownNumber(r.v[k])};
        }
    }
    return {};
}

}  // namespace kolvar::tabulo
