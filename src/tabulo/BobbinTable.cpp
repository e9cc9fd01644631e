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
constexpr const char* kSizeNames[] = {"EI28",  "EI30",  "EI35",  "EI38",  "EI41",  "EI42",  "EI48",  "EI54",
                                      "EI57",  "EI60",  "EI66",  "EI75",  "EI76",  "EI84",  "EI86",  "EI96",
                                      "EI105", "EI108", "EI114", "EI120", "EI133", "EI150", "EI152", "EI162",
                                      "EI168", "EI171", "EI180", "EI190", "EI192", "EI216", "EI222", "EI228",
                                      "EI240", "EI270", "EI288", "EI300", "EI305", "GEB19", "GEB22", "GEB26",
                                      "GEB30", "GEB35", "GEB40", "GE10",  "GE12",  "GE14",  "GE16"};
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

bool isAcceptedSizeName(const std::string& name) {
    for (const char* n : kSizeNames)
        if (name == n) return true;
    return false;
}

BobbinTableData loadBobbinTable(const std::string& libPath, const std::string& table) {
    db::Database database = db::Database::open(libPath);
    return readTable(database, table);
}

BobbinCheck checkBobbinRows(const BobbinRows& rows, const std::string& table) {
    const bool oneSection = isOneSectionTable(table);
    std::set<std::string> closed;  // sizes whose rows have ended
    bool runMarked = false;        // a row of the run of this size and stack carries SPSelect
    for (int i = 1; i <= rows.count(); ++i) {
        const BobbinRow& r = rows[i];
        if (!isAcceptedSizeName(r.specId)) return {msg::BobbinSizeInvalid, i};
        const auto& v = r.v;
        if (v[kBobThick] == 0 || v[kBobWidthY] == 0 || (!oneSection && v[kBobWidthF] == 0) ||
            v[kBobPackThick] == 0 || v[kBobLd] == 0)
            return {msg::BobbinDataEmpty, i};
        const bool sameRun =
            i > 1 && r.specId == rows[i - 1].specId && v[kBobThick] == rows[i - 1].v[kBobThick];
        if (sameRun && r.spSelect && runMarked) return {msg::BobbinSelectTwiceInRun, i};
        runMarked = (sameRun && runMarked) || r.spSelect;
        if (i == 1) continue;
        const BobbinRow& p = rows[i - 1];
        if (r.specId != p.specId) {
            closed.insert(p.specId);
            if (closed.count(r.specId) || mdlData::CompareSize(p.specId, r.specId) != -1)
                return {msg::BobbinOrder, i};
        } else if (v[kBobThick] < p.v[kBobThick]) {
            return {msg::BobbinOrder, i};
        }
    }
    return {};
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

db::TableRule<BobbinRow> bobbinTableRule(const std::string& table, const std::string& libPath) {
    return [table, windows = coreWindows(libPath)](const std::vector<BobbinRow>& stored) {
        BobbinRows rows;
        rows.assign(stored);
        if (const BobbinCheck check = checkBobbinRows(rows, table); check.code.number() != 0)
            return db::rowBreaks(check.row, ruleText(check.code));
        if (const engdata::RuleResult bad = bobbinRuleBreak(rows, table, windows))
            return db::rowBreaks(bad->row, bad->text);
        return db::soundRows();
    };
}

void saveBobbinTable(const std::string& libPath, const std::string& table, BobbinRows& rows,
                     const std::vector<BobbinRow>& loaded) {
    if (rows.count() < 1) return;
    db::TableLayout<BobbinRow> layout{table,
                                      [&](db::Database& d) { return readTable(d, table).rows; },
                                      {{"SpecID", [](const BobbinRow& r) { return db::Value(r.specId); }}}};
    for (int c = 1; c <= 6; ++c)
        layout.cells.push_back({kNumberFields[c], [c](const BobbinRow& r) {
                                    return db::Value::single(r.v[static_cast<size_t>(c)]);
                                }});
    layout.cells.push_back({"Selected", [](const BobbinRow& r) { return db::Value(r.selected ? -1 : 0); }});
    layout.cells.push_back({"SPSelect", [](const BobbinRow& r) { return db::Value(r.spSelect ? -1 : 0); }});
    const db::TableRule<BobbinRow> rule = bobbinTableRule(table, libPath);
    const std::vector<BobbinRow> edited = rows.rows();
    db::Database database = db::Database::open(libPath);
    std::vector<BobbinRow> standing =
        db::saveTable(database, layout, rule, [&](const std::vector<BobbinRow>& stored) {
            db::TableAfter<BobbinRow> after = db::mergeByPlace(
                table, loaded, edited, stored, [](const BobbinRow& r) { return r.origin; },
                // Kolvar's bobbin dialog inserts a bobbin by moving the later ones down a record each.
                [](const BobbinRow& a, const BobbinRow& b) {
                    return engdata::sameBobbin(a.specId, a.v[kBobThick], b.specId, b.v[kBobThick]);
                },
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

CoreWindows coreWindows(const std::string& libPath) {
    db::Database database = db::Database::open(libPath);
    return engdata::libraryCoreWindows(database);
}

engdata::RuleResult bobbinRuleBreak(const BobbinRows& rows, const std::string& table,
                                    const std::string& libPath) {
    return bobbinRuleBreak(rows, table, coreWindows(libPath));
}

engdata::RuleResult bobbinRuleBreak(const BobbinRows& rows, const std::string& table,
                                    const CoreWindows& windows) {
    std::vector<engdata::BobbinRecord> records;
    for (int i = 1; i <= rows.count(); ++i) {
        const BobbinRow& r = rows[i];
        records.push_back(
            {r.specId,
             {r.v[kBobThick], r.v[kBobWidthY], r.v[kBobWidthF], r.v[kBobPackThick], r.v[kBobLd]},
             r.v[kBobPrice],
             r.spSelect});
    }
    return engdata::checkBobbinTable(records, isOneSectionTable(table), windows);
}

}  // namespace kolvar::tabulo
