#include "tabulo/CoreCosts.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "db/TableSave.h"
#include "engdata/TableRules.h"
#include "engdata/TableSaves.h"
#include "tabulo/PositionalSave.h"

namespace kolvar::tabulo {

namespace {

// The costs stand in the order of the core table's money fields after the price.
constexpr bool costsInFieldOrder() {
    for (size_t c = 0; c < 10; ++c)
        if (std::string_view(kCostFields[c]) != engdata::kSysIronMoneyFields[c + 1]) return false;
    return true;
}
static_assert(costsInFieldOrder());

// SysIron as every reader and writer of it takes it (engdata::sysIronTable); a table without
// records is none to edit.
std::vector<engdata::SysIronRecord> readSysIron(db::Database& database) {
    std::vector<engdata::SysIronRecord> all = engdata::sysIronTable().read(database);
    if (all.empty()) throw db::DbError("table SysIron holds no record");
    return all;
}

std::vector<CorePriceRow> readCorePrices(db::Database& database) {
    const std::vector<engdata::SysIronRecord> all = readSysIron(database);
    std::vector<CorePriceRow> rows;
    for (size_t k = 0; k < all.size() && k < static_cast<size_t>(kMaxPriceRows); ++k) {
        CorePriceRow r;
        r.specId = all[k].specId.toText();
        r.price = all[k].money[0].toDouble();
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<CostRow> readOtherCosts(db::Database& database) {
    std::vector<CostRow> rows;
    for (const engdata::SysIronRecord& record : readSysIron(database)) {
        CostRow r;
        r.specId = record.specId.toText();
        for (size_t c = 0; c < 10; ++c) r.cost[c] = CSng(record.money[c + 1].toDouble());
        rows.push_back(std::move(r));
    }
    return rows;
}

// Where each size loaded stands now: its record as the core table finds a size's record, each
// size its own record (StoredTableChanged when one is no longer in the table).
std::vector<size_t> recordsOfSizes(const db::LibraryTable<engdata::SysIronRecord>& cores,
                                   const std::vector<std::string>& sizes,
                                   const std::vector<engdata::SysIronRecord>& now) {
    std::vector<engdata::SysIronRecord> wanted(sizes.size());
    for (size_t k = 0; k < sizes.size(); ++k) wanted[k].figures.sizeName = Trim(sizes[k]);
    return db::pairRecords(cores.name(), wanted, now, cores.isRecord);
}

}  // namespace

std::vector<CorePriceRow> loadCorePrices(const std::string& libPath) {
    db::Database database = db::Database::open(libPath);
    return readCorePrices(database);
}

std::vector<CorePriceRow> saveCorePrices(const std::string& libPath,
                                         const std::vector<std::string>& loadedSizes,
                                         const std::vector<PriceEdit>& edits, int busyTimeoutMs) {
    db::Database database = db::Database::open(libPath, busyTimeoutMs);
    std::vector<CorePriceRow> stored;
    const auto cores = engdata::sysIronTable();
    db::inTransaction(database, [&] {
        db::saveRows(database, cores, [&](const std::vector<engdata::SysIronRecord>& now) {
            // The rows are the sizes loaded, each found wherever it stands.
            const std::vector<size_t> at = recordsOfSizes(cores, loadedSizes, now);
            db::TableAfter<engdata::SysIronRecord> after = db::asStored(now);
            for (const PriceEdit& e : edits) {
                if (e.position < 1 || e.position > static_cast<int>(at.size()) || !priceTextTaken(e.text))
                    continue;
                db::Value& stored = after.rows[at[static_cast<size_t>(e.position - 1)]].money[0];
                if (e.loaded) {
                    float price = CSng(Val(e.text));
                    if (!db::mergeValue(cores.name(), price, CSng(*e.loaded), CSng(stored.toDouble()),
                                        sameShown))
                        continue;  // left as loaded
                }
                stored = db::Value(Val(e.text));
            }
            return after;
        });
        stored = readCorePrices(database);
    });
    return stored;
}

bool priceTextTaken(const std::string& text) {
    const std::string t = Trim(text);
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i < t.size() && t[i] == '.') ++i;
    return i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]));
}

int firstPriceBeyondADouble(const std::vector<PriceEdit>& edits) {
    for (size_t i = 0; i < edits.size(); ++i) {
        if (!priceTextTaken(edits[i].text)) continue;
        try {
            (void)Val(edits[i].text);  // only whether a Double holds it
        } catch (const RuntimeFault&) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CostCell firstCostUnheld(const std::vector<CostRow>& rows, const std::vector<int>& positions) {
    for (int p : positions) {
        if (p < 1 || p > static_cast<int>(rows.size())) continue;
        const CostRow& r = rows[static_cast<size_t>(p - 1)];
        for (size_t c = 0; c < 10; ++c)
            if (!r.unheld[c].empty()) return {p, static_cast<int>(c)};
    }
    return {};
}

std::vector<CostRow> loadOtherCosts(const std::string& libPath) {
    db::Database database = db::Database::open(libPath);
    return readOtherCosts(database);
}

std::vector<CostRow> saveOtherCosts(const std::string& libPath, const std::vector<CostRow>& rows,
                                    const std::vector<CostRow>& loaded, int busyTimeoutMs) {
    db::Database database = db::Database::open(libPath, busyTimeoutMs);
    std::vector<CostRow> stored;
    const auto cores = engdata::sysIronTable();
    db::inTransaction(database, [&] {
        db::saveRows(database, cores, [&](const std::vector<engdata::SysIronRecord>& now) {
            // Each size loaded is found wherever it stands now.
            std::vector<std::string> sizes;
            for (const CostRow& r : loaded) sizes.push_back(r.specId);
            const std::vector<size_t> at = recordsOfSizes(cores, sizes, now);
            db::TableAfter<engdata::SysIronRecord> after = db::asStored(now);
            const size_t n = std::min(rows.size(), loaded.size());
            for (size_t k = 0; k < n; ++k)
                for (size_t c = 0; c < 10; ++c) {
                    db::Value& stored = after.rows[at[k]].money[c + 1];
                    float cost = rows[k].cost[c];
                    if (db::mergeValue(cores.name(), cost, loaded[k].cost[c], CSng(stored.toDouble()),
                                       sameShown))
                        stored = db::Value(static_cast<double>(cost));  // else left as loaded
                }
            return after;
        });
        stored = readOtherCosts(database);
    });
    return stored;
}

}  // namespace kolvar::tabulo
