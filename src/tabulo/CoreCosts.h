// The prices and costs of each core size in table SysIron of a core library, as the core-price
// and other-cost editors hold them: rows by position in stored order. A save writes only the
// values the user changed since the load, through the one save of the libraries (db/TableSave.h),
// so that what Kolvar's cost report saved meanwhile survives and every price and cost stays a sum
// its field holds, and gives back what the library then holds, for the editor to show.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "db/Database.h"

namespace kolvar::tabulo {

// The three libraries the cost editors offer, in this order.
inline constexpr const char* kCoreLibraries[3] = {"EIIronLib.MDB", "EIFIronLib.MDB", "GEBIronLib.MDB"};
inline constexpr int kMaxPriceRows = 30;

struct CorePriceRow {
    std::string specId;
    double price = 0;  // PriceI, yuan per kg
};

// The first 30 records' SpecID and PriceI. Throws on any failure (no records, a Null value).
std::vector<CorePriceRow> loadCorePrices(const std::string& libPath);

// One changed row: its position (1-based), the price box's text and the price as the editor loaded
// it (a price another program changed since to something else than the text is not written over:
// nothing is, StoredTableChanged).
struct PriceEdit {
    int position = 0;
    std::string text;
    std::optional<double> loaded{};
};
// Writes PriceI (as a double) of the given positions; a text that is empty or does not begin
// with a number leaves that size's stored price. `loadedSizes` are the SpecIDs the load read, row
// by row: each row's price goes to the record of its size wherever it stands now; when a size is
// no longer in the table, nothing is written (StoredTableChanged).
// Returns the first 30 records as the library holds them after the save, read under the save's
// lock. Throws after rolling back. `busyTimeoutMs`: how long the save waits for another program's
// lock (tests shorten it).
std::vector<CorePriceRow> saveCorePrices(const std::string& libPath,
                                         const std::vector<std::string>& loadedSizes,
                                         const std::vector<PriceEdit>& edits,
                                         int busyTimeoutMs = db::kDefaultBusyTimeoutMs);

// True when the text will be written: it begins (after blanks) with a number.
bool priceTextTaken(const std::string& text);

// The first edit (index into edits) whose text begins with a number beyond a Double, which no save
// could carry; -1 when there is none. Whether a price fits PriceI is the core table's rule's, which
// the save judges (RuleKind::Money).
int firstPriceBeyondADouble(const std::vector<PriceEdit>& edits);

// The ten costs per transformer, in the order of the editor's boxes.
inline constexpr const char* kCostFields[10] = {"OFixed", "Adhesivetape", "IsoLacquer", "OShield",  "Other",
                                                "OPower", "OEquipment",   "OField",     "OManHour", "OManag"};
struct CostRow {
    std::string specId;
    std::array<float, 10> cost{};
    // By cost, the text typed into a box whose number a Single cannot hold (empty: the cost holds
    // what was typed). The save refuses the size while one is left.
    std::array<std::string, 10> unheld{};
};
// Every record's SpecID and ten costs. Throws on any failure.
std::vector<CostRow> loadOtherCosts(const std::string& libPath);
// Writes each cost of `rows` that differs from what the load read (`loaded`: every record as
// loaded, or as the last save gave it back; `rows` the same records with the user's edits) into
// its record, and nothing else: a cost the user left as loaded keeps what the library holds,
// also what another program saved since the load. Each row goes to the record of its size wherever
// it stands now; when a size loaded is no longer in the table, or another program changed a cost
// the user changed too, to another value (db::mergeValue), nothing is written
// (StoredTableChanged). Returns every record as
// the library holds it after the save, read under the save's lock. Throws after rolling back.
// `busyTimeoutMs`: how long the save waits for another program's lock (tests shorten it).
std::vector<CostRow> saveOtherCosts(const std::string& libPath, const std::vector<CostRow>& rows,
                                    const std::vector<CostRow>& loaded,
                                    int busyTimeoutMs = db::kDefaultBusyTimeoutMs);

// The first cost among the given positions whose typed text a Single could not hold (no value the
// save could carry): its position (1-based) and cost number (0..9); position 0 when every one is
// held. Whether a cost fits its money field is the core table's rule's, which the save judges.
struct CostCell {
    int position = 0;
    int cost = 0;
};
CostCell firstCostUnheld(const std::vector<CostRow>& rows, const std::vector<int>& positions);

}  // namespace kolvar::tabulo
