// The rows of one wire table of LineLib.mdb as the wire editor holds them: gauge number, bare
// and maximum enamelled diameter (mm), resistance (ohm/km), mass (kg/km) and price (yuan/kg),
// single precision. The editor never sorts: row i is the i-th stored record.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "db/TableSave.h"
#include "engdata/TableSaves.h"
#include "tabulo/RowTable.h"

namespace kolvar::tabulo {

// Columns of a wire row: the fields of the wire record.
using WireCol = engdata::WireField;
using enum engdata::WireField;
using engdata::isNumberedWireTable;

// A wire record (engdata::WireRow, read and written through engdata::wireTable) as the editor holds
// it, with what only the editor holds besides.
struct WireRow : engdata::WireRow {
    int origin = 0;  // the stored record (1-based) the row was loaded from; 0 for a row added since
    // By column, the text typed into a cell whose number a Single cannot hold (empty: the cell
    // holds what was typed). The save refuses the row while one is left.
    std::array<std::string, 6> unheld{};
};
using WireRows = RowTable<WireRow>;

// The wire tables of the library: every table but those beginning "MSys". Throws DbError.
std::vector<std::string> listWireTables(const std::string& libPath);

// Every record of the table in stored order, read through engdata::wireTable. Throws on any
// failure (missing table or field, a field without a value or with a text that is no number, a
// table without records).
std::vector<WireRow> loadWireTable(const std::string& libPath, const std::string& table);

// Writes the rows over the table by position in one transaction (Number only in a numbered
// table), only the cells that differ from what is stored, through the one save (db/TableSave.h)
// of engdata::wireTable. `loaded` holds the rows as the load read them: a value that a row still
// holds as it was loaded takes the value its record holds now, so that what another program
// (Kolvar's cost report) saved since the load is kept, never undone. The rows are left holding
// what was written. Throws after rolling back (the rows then as they were): StoredTableChanged,
// with nothing written, when the table no longer holds the records loaded, each with its number
// and bare diameter, or another program changed a value the user changed too, to another value
// (db::mergeValue); RowsBreakRule, with nothing written, when the table as the save would leave
// it breaks the table's rule, saying whose the break is: the rows' own (a value left 0 is a figure
// missing), one that stood before, or where two editors' changes meet (each keeping the diameters
// in order may together not).
// `busyTimeoutMs`: how long the save waits for another program's lock (tests shorten it).
void saveWireTable(const std::string& libPath, const std::string& table, WireRows& rows,
                   const std::vector<WireRow>& loaded, int busyTimeoutMs = db::kDefaultBusyTimeoutMs);

// Fills the prices downward: the first row's price (rounded to 4 decimals) must be above 0,
// else nothing changes and the result is false (message 1033). Each later row with a price
// above 0 takes over; every row gets the running price, rounded to 4 decimals.
bool fillPricesDown(WireRows& rows);

// Sets every price to 0 (a price typed beyond a Single included).
void clearPrices(WireRows& rows);

}  // namespace kolvar::tabulo
