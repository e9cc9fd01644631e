#include "tabulo/CoreCosts.h"

#include <algorithm>
#include <cctype>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "tabulo/PositionalSave.h"

namespace kolvar::tabulo {

namespace {

// Moves to the record at a 1-based position.
void moveTo(db::Recordset& rs, int position) {
    rs.MoveFirst();
    if (position > 1) rs.Move(position - 1);
    if (rs.EOF_()) throw db::DbError("no record at position " + std::to_string(position));
}

// The SpecID of the first `limit` records, in stored order.
std::vector<std::string> readSizes(db::Database& database, long limit) {
    db::Recordset rs = database.openTable("SysIron");
    rs.MoveLast();
    const long n = std::min<long>(rs.RecordCount(), limit);
    rs.MoveFirst();
    std::vector<std::string> sizes;
    for (long k = 0; k < n; ++k) {
        sizes.push_back(rs.get("SpecID").toText());
        rs.MoveNext();
    }
    return sizes;
}

// The rows are tied to the records by position: the records must still be the sizes loaded.
void requireLoadedSizes(db::Database& database, const std::vector<std::string>& loaded, long limit) {
    requireLoadedRecords("SysIron", loaded, readSizes(database, limit),
                         [](const std::string& a, const std::string& b) { return a == b; });
}

std::vector<CorePriceRow> readCorePrices(db::Database& database) {
    db::Recordset rs = database.openTable("SysIron");
    rs.MoveLast();
    const long n = std::min<long>(rs.RecordCount(), kMaxPriceRows);
    rs.MoveFirst();
    std::vector<CorePriceRow> rows;
    for (long k = 0; k < n; ++k) {
        CorePriceRow r;
        r.specId = rs.get("SpecID").toText();
        r.price = rs.get("PriceI").toDouble();
        rows.push_back(std::move(r));
        rs.MoveNext();
    }
    return rows;
}

std::vector<CostRow> readOtherCosts(db::Database& database) {
    db::Recordset rs = database.openTable("SysIron");
    rs.MoveLast();
    const long n = rs.RecordCount();
    rs.MoveFirst();
    std::vector<CostRow> rows;
    for (long k = 0; k < n; ++k) {
        CostRow r;
        r.specId = rs.get("SpecID").toText();
        for (int c = 0; c < 10; ++c) r.cost[static_cast<size_t>(c)] = CSng(rs.get(kCostFields[c]).toDouble());
        rows.push_back(std::move(r));
        rs.MoveNext();
    }
    return rows;
}

}  // namespace

std::vector<CorePriceRow> loadCorePrices(const std::string& libPath) {
    db::Database database = db::Database::open(libPath);
    return readCorePrices(database);
}

std::vector<CorePriceRow> saveCorePrices(const std::string& libPath,
                                         const std::vector<std::string>& loadedSizes,
                                         const std::vector<PriceEdit>& edits) {
    db::Database database = db::Database::open(libPath);
    std::vector<CorePriceRow> stored;
    db::inTransaction(database, [&] {
        requireLoadedSizes(database, loadedSizes, kMaxPriceRows);
        db::Recordset rs = database.openTable("SysIron");
        rs.MoveLast();
        for (const PriceEdit& e : edits) {
            if (e.position < 1 || e.position > kMaxPriceRows || !priceTextTaken(e.text)) continue;
            moveTo(rs, e.position);
            rs.Edit();
            rs.set("PriceI", db::Value(Val(e.text)));
            rs.Update();
        }
        rs.Close();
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

int firstPriceOutOfRange(const std::vector<PriceEdit>& edits) {
    for (size_t i = 0; i < edits.size(); ++i) {
        if (!priceTextTaken(edits[i].text)) continue;
        try {
            if (!db::fitsCurrencyField(Val(edits[i].text))) return static_cast<int>(i);
        } catch (const RuntimeFault&) {
            return static_cast<int>(i);  // beyond a Double
        }
    }
    return -1;
}

CostCell firstCostOutOfRange(const std::vector<CostRow>& rows, const std::vector<int>& positions) {
    for (int p : positions) {
        if (p < 1 || p > static_cast<int>(rows.size())) continue;
        const CostRow& r = rows[static_cast<size_t>(p - 1)];
        for (size_t c = 0; c < 10; ++c)
            if (!r.unheld[c].empty() || !db::fitsCurrencyField(r.cost[c])) return {p, static_cast<int>(c)};
    }
    return {};
}

std::vector<CostRow> loadOtherCosts(const std::string& libPath) {
    db::Database database = db::Database::open(libPath);
    return readOtherCosts(database);
}

std::vector<CostRow> saveOtherCosts(const std::string& libPath, const std::vector<CostRow>& rows,
                                    const std::vector<CostRow>& loaded) {
    db::Database database = db::Database::open(libPath);
    std::vector<CostRow> stored;
    db::inTransaction(database, [&] {
        requireLoadedRecords("SysIron", loaded, readOtherCosts(database),
                             [](const CostRow& a, const CostRow& b) { return a.specId == b.specId; });
        db::Recordset rs = database.openTable("SysIron");
        rs.MoveFirst();
        const size_t n = std::min(rows.size(), loaded.size());
        for (size_t k = 0; k < n; ++k, rs.MoveNext()) {
            bool editing = false;
            for (size_t c = 0; c < 10; ++c) {
                if (sameShown(rows[k].cost[c], loaded[k].cost[c])) continue;  // left as loaded
                if (!editing) rs.Edit();
                editing = true;
                rs.set(kCostFields[c], db::Value::single(rows[k].cost[c]));
            }
            if (editing) rs.Update();
        }
        rs.Close();
        stored = readOtherCosts(database);
    });
    return stored;
}

}  // namespace kolvar::tabulo
