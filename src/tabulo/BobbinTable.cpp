#include "tabulo/BobbinTable.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "base/Numbers.h"
#include "db/Database.h"
#include "engdata/BobbinLookup.h"
#include "engdata/CoreData.h"
#include "engdata/TableRules.h"
#include "engdata/TableSaves.h"
#include "shell/TabuloMessageIds.h"
#include "tabulo/PositionalSave.h"
#include "tabulo/TabuloCatalog.h"

namespace kolvar::tabulo {

namespace {

constexpr const char* kTableNames[] = {"EIW", "EIC", "EIG", "EIFC", "EIFW", "EIFG", "GEBC", "GEBW", "GEBG"};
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
    const std::vector<engdata::BobbinEntry> records =
        engdata::bobbinTable(database, table, isOneSectionTable(table)).read(database);
    if (records.empty()) throw db::DbError("table " + table + " holds no records");
    BobbinTableData data;
    for (size_t k = 0; k < records.size(); ++k) {
        data.rows.push_back(bobbinRowOf(records[k], static_cast<int>(k) + 1));
        data.ids.push_back(records[k].id);
    }
    return data;
}

BobbinRow bobbinRowOf(const engdata::BobbinEntry& b, int origin) {
    BobbinRow r;
    r.specId = b.sizeName;
    r.v[kBobThick] = b.stack;
    r.v[kBobWidthY] = b.widthy;
    r.v[kBobWidthF] = b.widthf;
    r.v[kBobPackThick] = b.thick;
    r.v[kBobLd] = b.ld;
    r.v[kBobPrice] = CSng(b.price);
    r.selected = b.selected;
    r.spSelect = b.chosen;
    r.origin = origin;
    return r;
}

engdata::BobbinEntry bobbinEntryOf(const BobbinRow& r) {
    engdata::BobbinEntry b;
    b.sizeName = r.specId;
    b.stack = r.v[kBobThick];
    b.widthy = r.v[kBobWidthY];
    b.widthf = r.v[kBobWidthF];
    b.thick = r.v[kBobPackThick];
    b.ld = r.v[kBobLd];
    b.price = r.v[kBobPrice];  // the field keeps four decimals; the table's rule bounds the sum
    b.selected = r.selected;
    b.chosen = r.spSelect;
    return b;
}

std::vector<engdata::BobbinEntry> bobbinEntriesOf(const std::vector<BobbinRow>& rows) {
    std::vector<engdata::BobbinEntry> out;
    out.reserve(rows.size());
    for (const BobbinRow& r : rows) out.push_back(bobbinEntryOf(r));
    return out;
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
    return engdata::bobbinRecordOf(bobbinEntryOf(r));
}

void saveBobbinTable(const std::string& libPath, const std::string& table, BobbinRows& rows,
                     const std::vector<BobbinRow>& loaded, int busyTimeoutMs) {
    if (rows.count() < kLeastBobbinRows) return;
    const std::vector<BobbinRow> edited = rows.rows();
    db::Database database = db::Database::open(libPath, busyTimeoutMs);
    const db::LibraryTable<engdata::BobbinEntry> bobbins =
        engdata::bobbinTable(database, table, isOneSectionTable(table));
    const auto rowsOf = [](const std::vector<engdata::BobbinEntry>& records) {
        std::vector<BobbinRow> out;
        out.reserve(records.size());
        for (size_t k = 0; k < records.size(); ++k)
            out.push_back(bobbinRowOf(records[k], static_cast<int>(k) + 1));
        return out;
    };
    std::vector<engdata::BobbinEntry> standing =
        db::saveTable(database, bobbins, [&](const std::vector<engdata::BobbinEntry>& stored) {
            db::TableAfter<engdata::BobbinEntry> after = db::mergeByPlace(
                table, bobbinEntriesOf(loaded), bobbinEntriesOf(edited), stored, originsOf(edited),
                bobbins.sameRecord,
                [&table](engdata::BobbinEntry& r, const engdata::BobbinEntry& was,
                         const engdata::BobbinEntry& now) {
                    db::mergeValue(table, r.sizeName, was.sizeName, now.sizeName);
                    for (float engdata::BobbinEntry::*f :
                         {&engdata::BobbinEntry::stack, &engdata::BobbinEntry::widthy,
                          &engdata::BobbinEntry::widthf, &engdata::BobbinEntry::thick,
                          &engdata::BobbinEntry::ld})
                        db::mergeValue(table, r.*f, was.*f, now.*f, sameShown);
                    // The editor holds a price as a Single.
                    db::mergeValue(table, r.price, was.price, now.price,
                                   [](double a, double b) { return sameShown(CSng(a), CSng(b)); });
                    db::mergeValue(table, r.selected, was.selected, now.selected);
                    db::mergeValue(table, r.chosen, was.chosen, now.chosen);
                });
            // A run's mark moved by both programs: neither choice is the user's to override unseen.
            BobbinRows merged;
            merged.assign(rowsOf(after.rows));
            if (runMarkChangedByBoth(rows, merged, loaded, rowsOf(stored))) throw StoredTableChanged(table);
            return after;
        });
    const int current = rows.current();
    rows.assign(rowsOf(standing));
    rows.setCurrent(current);
}

}  // namespace kolvar::tabulo
