// The bobbin tables of the three core libraries as the bobbin editor holds them: one row per
// bobbin (core size name, stack thickness, primary and secondary winding widths, pack
// thickness, perimeter in mm, price per bobbin in yuan, and the two selection flags), and the
// record IDs by position. The checks a table must pass before it is written keep Kolvar's
// automatic design and bobbin lookup working.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "db/TableSave.h"
#include "engdata/TableRules.h"
#include "engdata/TableSaves.h"
#include "tabulo/NumberText.h"
#include "tabulo/RowTable.h"
#include "tabulo/TabuloMessageIds.h"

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
    // the cell holds what was typed). The save refuses the row while one is left.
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
// The 47 accepted core size names, compared exactly.
bool isAcceptedSizeName(const std::string& name);

// Every record of the table in stored order. Throws on any failure (no records included).
BobbinTableData loadBobbinTable(const std::string& libPath, const std::string& table);

struct BobbinCheck {
    MessageId code;  // none passed, else the failed check: size name, zero dimension, order, selection
    int row = 0;     // the first row that failed
};
// The checks, row by row (name, dimensions, then what Kolvar's readers rely on: rows of one
// size together, sizes ascending, stacks ascending within a size, SPSelect on at most one row,
// any row, of a run of one size and stack: the bobbin chosen for it). The first failing row
// ends them.
BobbinCheck checkBobbinRows(const BobbinRows& rows, const std::string& table);

// What of the bobbin tables' rule the rows break (engdata::checkBobbinTable, the rule Kolvar's
// bobbin loader refuses a table by): the first row and the bound; nothing when they pass. The
// windows are those of the library's core table (SysIron, read here), a built-in size's own
// before it; a size of neither breaks the rule. Throws DbError when the library cannot be opened.
engdata::RuleResult bobbinRuleBreak(const BobbinRows& rows, const std::string& table,
                                    const std::string& libPath);
// The core windows of a library's core table by size (trimmed), the first record of a size
// counting; none when the table cannot be read. Throws DbError when the library cannot be opened.
using CoreWindows = engdata::CoreWindowLookup;
CoreWindows coreWindows(const std::string& libPath);
// The same over windows read before.
engdata::RuleResult bobbinRuleBreak(const BobbinRows& rows, const std::string& table,
                                    const CoreWindows& windows);

// The rule of a bobbin table, as its rows stand: the checks of checkBobbinRows (size names,
// dimensions, order, one mark in a run) and bobbinRuleBreak over the core windows of the
// library (read when the rule is made). The one place that says what a bobbin table must hold when
// Tabulo saves it. Throws DbError when the library cannot be opened.
db::TableRule<BobbinRow> bobbinTableRule(const std::string& table, const std::string& libPath);

// The first number cell that the table cannot hold: a text typed beyond a Single, or a price
// beyond its Currency field; its text as typed, or the price's text. Row 0 when every one fits.
UnheldCell firstBobbinCellOutOfRange(const BobbinRows& rows);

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

// Writes the nine fields (never ID) of every row by position in one transaction, through the one
// save (db/TableSave.h): only the cells that differ from what is stored. `loaded` holds
// the rows as the load read them: a field that a row still holds as it was loaded takes the
// value its record holds now, so that what another program (Kolvar's cost report, its bobbin
// dialog) saved since the load is kept, never undone. The rows as they will be stored are
// checked again inside the transaction: by bobbinTableRule (so two marks in one run, or widths
// that together leave the window, are never written, whichever program set them) and by
// runMarkChangedByBoth. The rows are
// left holding what was written. Throws after rolling back (the rows then as they were):
// StoredTableChanged, with nothing written, when the table no longer holds the records loaded,
// each with its size and stack (Kolvar's bobbin dialog has added a bobbin, say), when another
// program moved the mark of a run the user changed too; RowsBreakRule, naming the row and the rule,
// when the rows as they will be stored break bobbinTableRule.
void saveBobbinTable(const std::string& libPath, const std::string& table, BobbinRows& rows,
                     const std::vector<BobbinRow>& loaded);

}  // namespace kolvar::tabulo
