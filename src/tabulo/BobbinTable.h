// The bobbin tables of the three core libraries as the bobbin editor holds them: one row per
// bobbin (core size name, stack thickness, primary and secondary winding widths, pack
// thickness, perimeter in mm, price per bobbin in yuan, and the two selection flags), and the
// record IDs by position. The checks a table must pass before it is written keep Kolvar's
// automatic design and bobbin lookup working.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "db/TableSave.h"
#include "engdata/TableRules.h"
#include "engdata/TableSaves.h"
#include "shell/TabuloMessageIds.h"
#include "tabulo/NumberText.h"
#include "tabulo/RowTable.h"

namespace kolvar::tabulo {

// Number columns of a bobbin row (1..6; 0 unused).
enum BobbinCol {
    kBobThick = 1,
    kBobWidthY = 2,
    kBobWidthF = 3,
    kBobPackThick = 4,
    kBobLd = 5,
    kBobPrice = 6
};

struct BobbinRow {
    std::string specId;
    std::array<float, 7> v{};
    bool selected = false;
    bool spSelect = false;
    int origin = 0;  // the stored record (1-based) the row was loaded from; 0 for a row added since
    // By number column, the text typed into a cell whose number a Single cannot hold (empty:
    // the cell holds what was typed). The save refuses the row while one is left; a price the
    // cell holds but its money field does not is the table's rule's to refuse (RuleKind::Money).
    std::array<std::string, 7> unheld{};
};
using BobbinRows = RowTable<BobbinRow>;

// What a load reads: the rows and the IDs of the records by position.
struct BobbinTableData {
    std::vector<BobbinRow> rows;
    std::vector<int> ids;
};

// The names a bobbin table may have: the family's name and G, W or C, in capitals.
bool isBobbinTableName(const std::string& name);
// The bobbin tables of a library file, exactly named, in the file's order; more than three is
// a failure (throws). Throws DbError when the file cannot be opened.
std::vector<std::string> listBobbinTables(const std::string& libPath);
// A table of the one-section structure: its name ends in "G" or "g".
bool isOneSectionTable(const std::string& table);

// Every record of the table in stored order, read through engdata::bobbinTable. Throws on any
// failure (no records included).
BobbinTableData loadBobbinTable(const std::string& libPath, const std::string& table);

// A bobbin record (engdata::BobbinEntry, read and written through engdata::bobbinTable) as the
// editor shows it, tied to the record it was loaded from (`origin`), and back. The editor holds
// the price as a Single.
BobbinRow bobbinRowOf(const engdata::BobbinEntry& b, int origin);
engdata::BobbinEntry bobbinEntryOf(const BobbinRow& r);
std::vector<engdata::BobbinEntry> bobbinEntriesOf(const std::vector<BobbinRow>& rows);

// A bobbin row as the bobbin tables' rule reads it.
engdata::BobbinRecord bobbinRecordOf(const BobbinRow& r);

// Whether the chosen bobbins (SPSelect) of a run, a size and stack, were changed since the load
// by another program in a way this save cannot keep. `loaded` and `stored` are the table's
// records as the load read them and as they stand now (the same records place by place, by size
// and stack), `rows` the user's rows, `merged` those rows as they will be stored (every value the
// user left as loaded taking its record's value now). True when, in some run, the records marked
// now are not those marked at the load, and either the user changed which bobbins of that run
// are marked (unless to just those marked now), or the rows as they will be stored do not mark
// just those (the user deleted the bobbin marked since, or moved it to another size or stack).
// A mark is one run's: a change of it in another run is kept as the merge keeps any value.
bool runMarkChangedByBoth(const BobbinRows& rows, const BobbinRows& merged,
                          const std::vector<BobbinRow>& loaded, const std::vector<BobbinRow>& stored);

// The fewest rows a bobbin table is saved with: a save of fewer writes nothing.
inline constexpr int kLeastBobbinRows = 2;

// Writes the nine fields (never ID) of every row by position in one transaction, through the one
// save (db/TableSave.h) of engdata::bobbinTable, which the save hands the rows' records: only the cells that
// differ from what is stored. `loaded` holds the rows as the load read them: a field that a row still holds
// as it was loaded takes the value its record holds now, so that what another program (Kolvar's cost report,
// its bobbin dialog) saved since the load is kept, never undone. The rows as they will be stored are checked
// inside the transaction: by the table's rule (engdata::bobbinTable: so two marks in one run, or widths that
// together leave the window, are never written, whichever program set them) and by runMarkChangedByBoth. The
// rows are left holding what was written. Throws after rolling back (the rows then as they were):
// StoredTableChanged, with nothing written, when the table no longer holds the records loaded,
// each with its size and stack (Kolvar's bobbin dialog has added a bobbin, say), when another
// program moved the mark of a run the user changed too, or changed a field the user changed too, to
// another value (db::mergeValue); RowsBreakRule, naming the row and the rule
// and whose the break is, when the rows as they will be stored break the table's rule. Fewer rows
// than kLeastBobbinRows: nothing happens.
// `busyTimeoutMs`: how long the save waits for another program's lock (tests shorten it).
void saveBobbinTable(const std::string& libPath, const std::string& table, BobbinRows& rows,
                     const std::vector<BobbinRow>& loaded, int busyTimeoutMs = db::kDefaultBusyTimeoutMs);

}  // namespace kolvar::tabulo
