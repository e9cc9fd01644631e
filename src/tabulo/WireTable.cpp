/*
 * Loads, saves and edits the rows of one wire table. The load copies each stored record into an
 * editor row marked with its 1-based origin. The save hands the rows, with the rows as loaded, to
 * saveRowsByPlace, which merges each of the six values by cell. The price helpers change the price
 * column in place over 1-based rows.
 */
#include "tabulo/WireTable.h"

#include "base/Numbers.h"
#include "db/Database.h"
#include "engdata/TableRules.h"
#include "tabulo/PositionalSave.h"
#include "tabulo/TabuloCatalog.h"

namespace kolvar::tabulo {

std::vector<std::string> listWireTables(const std::string& libPath) {
    db::Database database = db::Database::open(libPath);
    return database.tableNames();
}

std::vector<WireRow> loadWireTable(const std::string& libPath, const std::string& table) {
    db::Database database = db::Database::open(libPath);
    const std::vector<engdata::WireRow> records = engdata::wireTable(table).read(database);
    if (records.empty()) throw db::DbError("table " + table + " holds no records");
    std::vector<WireRow> rows(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        // Assigns only the engdata::WireRow base, so origin and unheld keep their defaults until
        // set.
        static_cast<engdata::WireRow&>(rows[i]) = records[i];
        rows[i].origin = static_cast<int>(i) + 1;
    }
    return rows;
}

void saveWireTable(const std::string& libPath, const std::string& table, WireRows& rows,
                   const std::vector<WireRow>& loaded, int busyTimeoutMs) {
    db::Database database = db::Database::open(libPath, busyTimeoutMs);
    saveRowsByPlace(database, engdata::wireTable(table), rows, loaded,
                    [&table](engdata::WireRow& r, const engdata::WireRow& was, const engdata::WireRow& now) {
                        // Each of the six values is merged against the loaded value and the value
                        // stored now.
                        for (size_t c = 0; c < 6; ++c)
                            db::mergeValue(table, r.v[c], was.v[c], now.v[c], sameShown);
                    });
}

bool fillPricesDown(WireRows& rows) {
    if (rows.count() < 1) return false;
    const double first = RoundTo(rows[1].v[kWirePrice], 4);
    // Written as !(first > 0) so that a NaN price fails too.
    if (!(first > 0)) return false;
    double running = first;
    rows[1].v[kWirePrice] = CSng(first);
    for (int i = 2; i <= rows.count(); ++i) {
        const double p = RoundTo(rows[i].v[kWirePrice], 4);
        // A zero or negative price keeps the running one: prices 2.5, 0, 3, 0 become 2.5, 2.5, 3,
        // 3.
        if (p > 0) running = p;
        rows[i].v[kWirePrice] = CSng(running);
    }
    return true;
}

void clearPrices(WireRows& rows) {
    for (int i = 1; i <= rows.count(); ++i) {
        rows[i].v[kWirePrice] = 0;
        // Dropping the typed text lets the save accept the row again.
        rows[i].unheld[kWirePrice].clear();
    }
}

}  // namespace kolvar::tabulo
