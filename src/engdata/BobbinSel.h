// The rules of the bobbin dialog: the bobbins that the family's bobbin table holds for the
// design's core size and stack thickness, the choice of one (taken into the design record),
// and the storing of a corrected or new bobbin into the table.
//
// Table order: a bobbin table lists its records grouped by core size in ascending size
// (CompareSize) and, within a size, by ascending stack thickness. A new bobbin is stored so
// that the order holds; a listed bobbin is written back into the record that holds it now. Every
// change to the table runs in one transaction: it is either made whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Numbers.h"

namespace kolvar {

struct AppContext;

namespace db {
class Recordset;
}  // namespace db

namespace engdata {

// One bobbin record as the table holds it (sizes in mm, price in yuan per piece): the one record
// type of a bobbin table, which Kolvar's bobbin loader, its bobbin dialog, its cost report,
// `calibrate` and Tabulo's bobbin editor read and write (engdata::bobbinTable, TableSaves.h).
struct BobbinEntry {
    std::string sizeName;
    float stack = 0;
    float widthy = 0;  // PackWidthy: primary winding width
    float widthf = 0;  // PackWidthf: secondary winding width
    float thick = 0;   // PackThick: build limit
    float ld = 0;      // Ld: outer perimeter
    // Price (yuan), as its money field stores it (four decimals); a writer may hold a sum the field
    // cannot, which the table's rule refuses.
    double price = 0;
    bool selected = false;  // Selected
    bool chosen = false;    // SPSelect
    int32_t id = 0;         // ID: the record's own, read and never written
};

// The bobbin of the record the cursor stands on: the one reader of a bobbin record. The size name
// is a text; the figures Singles and the price a sum its money field holds, each a number or a text that is
// one; the flags numbers (non-zero: set). A Null, a text that is no number or a number its field cannot hold
// throws (DbError, or the run-time fault): the table cannot be read, whichever program reads it.
BobbinEntry readBobbinEntry(const db::Recordset& rs);

// What tells one bobbin record from another: its size, stack, figures and price, as a window read
// them or last wrote them (the flags are no part of it, the ID moves with the contents). Kolvar's
// bobbin dialog and its cost report pair a bobbin with its record by it.
bool sameStoredBobbin(const BobbinEntry& a, const BobbinEntry& b);

// What the dialog holds of the bobbins of the design's size and stack: the listed rows, and the
// bobbins added since the listing. A bobbin is paired with its record by what identifies it (its
// size, stack, figures and price, as listed or as last written in this opening), wherever the
// record stands now, never by ID or by place: the records' contents move between IDs and places
// when a bobbin is added here or another program saves the table. A new bobbin goes before every
// record of its size and stack, so the table holds them as `added` (the last added first)
// followed by `listed`.
struct BobbinList {
    std::vector<BobbinEntry> listed;  // the list's rows, as read at the listing or written since
    std::vector<BobbinEntry> added;   // the bobbins added since the listing, the last added first

    size_t size() const { return listed.size(); }
    // The rows of the dialog's list that hold a bobbin: the listed rows, then the bobbins added
    // since the listing in the order they were added (row size() + k holds
    // added[added.size() - 1 - k]); the row after them is the add row.
    size_t rows() const { return listed.size() + added.size(); }
    // The bobbins of the size and stack as the table holds them, as far as the dialog knows.
    std::vector<BobbinEntry> stored() const;
};

// The price as the list shows it: "0" for 0 or less, a leading "0" before the point below 1.
std::string bobbinPriceText(double price);

// The bobbin widths taken into the design record as the core lookup takes them: a one-section
// bobbin (structure 1) has one width for both windings; with two sections the widths are
// exchanged when the coil positions are (DesignRecord::CoilSwap).
void takeBobbinIntoDesign(AppContext& ctx, const BobbinEntry& b);

// The bobbins of DesignRecord::CoreSpec and StackThick in table order. Looking at them changes
// nothing: the design record takes a bobbin only when one is stored (storeBobbin). A list that
// cannot be read is empty and leaves its code: 1301 / 1302 for a GEB core with structure 2 / 3,
// 2023 / 2024 / 2025 for a missing library, a library that cannot be read by its cause
// (readLibrary), 1315 for a table that cannot be read whole (nothing read part-way is listed).
BobbinList listBobbins(AppContext& ctx);

// OK of the dialog. `typed` holds the five numbers of the boxes; `row` is the chosen list row
// (a listed bobbin, or one added since the listing), list.rows() (or beyond) for a new bobbin. Refused before
// anything changes: a stack thickness (DesignRecord::StackThick) of 0 or below (1015), a GEB core with
// structure 2 / 3 (1301 / 1302). Otherwise, in one transaction, the new bobbin is
// inserted in table order and takes the mark of its size and stack; or the chosen listed bobbin takes the
// typed figures (a figure left as listed keeps its stored value) and the mark, the
// other bobbins of its size and stack lose the mark, and the listed ones are marked selectable.
// A bobbin added since the listing and chosen again is written into its own record, never
// added a second time.
// When the records of the size and stack no longer pair one for one with the bobbins the dialog
// holds (another program added, deleted or changed one of them since the listing), nothing is
// written: 1350. So too when another program moved the mark of the size and stack since the
// listing, unless the bobbin chosen here is the one marked now, and it alone: a run never ends
// with two marks, and a mark another program moved is never overridden unseen.
// The table as the save would leave it is read back inside the transaction and judged by the
// bobbin table's rule alone (bobbinTable, engdata/TableSaves.h, on the windows of the library's core
// records as they stand: through the one save of the libraries, db/TableSave.h), and a row that breaks
// it refuses the save, nothing written, told by whose the break is (the save's answer): the bobbin
// stored here, on a size no core record holds (1306) or with a figure 0 or past its bound (1040; a
// one-section bobbin's second width is none, and 0 passes), the bobbin and the bound in the pending
// detail; a row that broke the rule before, the library's damage (1315, the library, table, row and
// rule as the loaders tell them); a row where this bobbin meets another program's change, 1350 with
// the table, row and rule as the pending detail.
// A write the library refuses rolls back, told by its cause with the library named (libraryProblem:
// in use, cannot be opened or written, gone, a full disk, no database), 1337 for a refusal of the
// database layer's own. Only when the bobbin is stored do the design record and `list` take it.
// Returns the code (0: stored).
int storeBobbin(AppContext& ctx, BobbinList& list, size_t row, const BobbinEntry& typed);

}  // namespace engdata
}  // namespace kolvar
