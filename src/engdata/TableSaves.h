// How Kolvar's library writers read and write a table through the one save (db/TableSave.h), and
// the rule each save judges the table by as it will stand: the table's own rule
// (engdata/TableRules.h), over every row.
#pragma once

#include <array>
#include <string>

#include "db/TableSave.h"
#include "engdata/BobbinSel.h"
#include "engdata/LibraryChecks.h"
#include "engdata/TableRules.h"

namespace kolvar::engdata {

// The windows of the core sizes of a core library (open as `database`), as a design takes them: a
// built-in size's own, else that of the first record of the size in the library's core table
// (SysIron, the names trimmed); none for a size of neither, or when the core table cannot be read.
CoreWindowLookup libraryCoreWindows(db::Database& database);

// The rule of a bobbin table of the core library open as `database` (one section when
// `oneSection`): checkBobbinTable on the windows of the core records of that library, read when the
// rule judges (inside the save, so the bobbins are judged by the core records they will stand
// beside, whatever the program has loaded); a size no core record holds breaks it. The words of the
// bound broken are what the reload question names.
db::TableRule<BobbinEntry> bobbinTableRule(db::Database& database, bool oneSection);
// How Kolvar's writers read and write a bobbin table: every record's sizes, price and flags (the ID
// is the record's own and is not written).
db::TableLayout<BobbinEntry> bobbinTableLayout(const std::string& table);

// A wire record as Kolvar's cost report saves its price.
struct WireRecord {
    WireFigures figures;
    db::Value price;
};
// The rule of a wire table: checkWireTable.
db::TableRule<WireRecord> wireTableRule();
// A wire table of the wire library attached to a connection as `alias`; only Price is written.
db::TableLayout<WireRecord> wirePriceLayout(const std::string& alias, const std::string& table);

// The money fields of a core table's (SysIron) record, each value as stored: PriceI, then the ten
// costs per transformer.
inline constexpr const char* kSysIronMoneyFields[11] = {"PriceI",  "OFixed",   "Adhesivetape", "IsoLacquer",
                                                        "OShield", "Other",    "OPower",       "OEquipment",
                                                        "OField",  "OManHour", "OManag"};
struct SysIronMoney {
    db::Value specId;
    std::array<db::Value, 11> money{};  // by kSysIronMoneyFields
};
// The rule of SysIron's prices and costs: each a sum its money field holds. Both programs' writers
// of prices and costs judge SysIron by it.
db::TableRule<SysIronMoney> sysIronMoneyRule();
// SysIron as the writers of prices and costs read and write it: only the money fields are written.
db::TableLayout<SysIronMoney> sysIronMoneyLayout();

}  // namespace kolvar::engdata
