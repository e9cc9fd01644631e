#include "tabulo/WireTable.h"

#include "base/Numbers.h"
#include "db/Database.h"
#include "engdata/TableRules.h"
#include "tabulo/PositionalSave.h"
#include "tabulo/TabuloCatalog.h"

namespace kolvar::tabulo {

namespace {

constexpr const char* kFieldOf[6] = {"Number", "LineDia", "LineDiaMax", "Resistance", "Mass", "Price"};

// A stored value through its text form into single precision.
float readSingle(const db::Recordset& rs, const char* field) {
    return CSng(Val(rs.get(field).toText()));
}

// Every record of the table in stored order, each row knowing its record.
std::vector<WireRow> readRows(db::Database& database, const std::string& table) {
    const bool numbered = isNumberedWireTable(table);
    db::Recordset rs = database.openTable(table);
    rs.MoveLast();
    const long n = rs.RecordCount();
    rs.MoveFirst();
    std::vector<WireRow> rows;
    rows.reserve(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        WireRow r;
        for (int c = numbered ? 0 : 1; c < 6; ++c) r.v[static_cast<size_t>(c)] = readSingle(rs, kFieldOf[c]);
        r.origin = static_cast<int>(i) + 1;
        rows.push_back(r);
        rs.MoveNext();
    }
    return rows;
}

}  // namespace

bool isNumberedWireTable(const std::string& table) {
    return table == "AWG" || table == "SWG";
}

std::vector<std::string> listWireTables(const std::string& libPath) {
    db::Database database = db::Database::open(libPath);
    return database.tableNames();
}

std::vector<WireRow> loadWireTable(const std::string& libPath, const std::string& table) {
    db::Database database = db::Database::open(libPath);
    return readRows(database, table);
}

int firstIncompleteWireRow(const WireRows& rows) {
    for (int i = 1; i <= rows.count(); ++i) {
        const auto& v = rows[i].v;
        if (v[kWireDia] == 0 || v[kWireDiaMax] == 0 || v[kWireResistance] == 0 || v[kWireMass] == 0) return i;
    }
    return 0;
}

db::LibraryTable<WireRow> wireTable(const std::string& table) {
    const bool numbered = isNumberedWireTable(table);
    db::TableLayout<WireRow> layout{table, [table](db::Database& d) { return readRows(d, table); }, {}};
    for (int c = numbered ? 0 : 1; c < 6; ++c)
        layout.cells.push_back(
            {kFieldOf[c], [c](const WireRow& r) { return db::Value::single(r.v[static_cast<size_t>(c)]); }});
    auto rule = [](const std::vector<WireRow>& rows) {
        std::vector<engdata::WireFigures> figures;
        figures.reserve(rows.size());
        for (const WireRow& r : rows)
            figures.push_back(
                {r.v[kWireDia], r.v[kWireDiaMax], r.v[kWireResistance], r.v[kWireMass], r.v[kWirePrice]});
        return engdata::verdictOf(engdata::checkWireTable(figures));
    };
    // A wire record is its gauge number and bare diameter.
    return {std::move(layout), std::move(rule), [](const WireRow& a, const WireRow& b) {
                return a.v[kWireNumber] == b.v[kWireNumber] && a.v[kWireDia] == b.v[kWireDia];
            }};
}

void saveWireTable(const std::string& libPath, const std::string& table, WireRows& rows,
                   const std::vector<WireRow>& loaded) {
    db::Database database = db::Database::open(libPath);
    saveRowsByPlace(database, wireTable(table), rows, loaded,
                    [](WireRow& r, const WireRow& was, const WireRow& now) {
                        for (size_t c = 0; c < 6; ++c)
                            if (sameShown(r.v[c], was.v[c])) r.v[c] = now.v[c];
                    });
}

bool fillPricesDown(WireRows& rows) {
    if (rows.count() < 1) return false;
    const double first = RoundTo(rows[1].v[kWirePrice], 4);
    if (!(first > 0)) return false;
    double running = first;
    rows[1].v[kWirePrice] = CSng(first);
    for (int i = 2; i <= rows.count(); ++i) {
        const double p = RoundTo(rows[i].v[kWirePrice], 4);
        if (p > 0) running = p;
        rows[i].v[kWirePrice] = CSng(running);
    }
    return true;
}

void clearPrices(WireRows& rows) {
    for (int i = 1; i <= rows.count(); ++i) {
        rows[i].v[kWirePrice] = 0;
        rows[i].unheld[kWirePrice].clear();
    }
}

}  // namespace kolvar::tabulo
