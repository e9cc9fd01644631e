// The rules of the bobbin dialog: the bobbins that the family's bobbin table holds for the
// design's core size and stack thickness, the choice of one (taken into the design record),
// and the storing of a corrected or new bobbin into the table.
//
// Table order: a bobbin table lists its records grouped by core size in ascending size
// (CompareSize) and, within a size, by ascending stack thickness. A new bobbin is stored so
// that the order holds; listed bobbins are written back by their ID. Every change to the
// table runs in one transaction: it is either made whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Numbers.h"

namespace kolvar {

struct AppContext;

namespace engdata {

// One bobbin as the table holds it (sizes in mm, price in yuan per piece).
struct BobbinEntry {
    int64_t id = 0;  // the record's ID; 0 for a bobbin not yet in the table
    std::string sizeName;
    float stack = 0;
    float widthy = 0;  // PackWidthy: primary winding width
    float widthf = 0;  // PackWidthf: secondary winding width
    float thick = 0;   // PackThick: build limit
    float ld = 0;      // Ld: outer perimeter
    Currency price;
    bool selected = false;  // Selected
    bool chosen = false;    // SPSelect
};

// The price as the list shows it: "0" for 0 or less, a leading "0" before the point below 1.
std::string bobbinPriceText(double price);

// The bobbin widths taken into the design record as the core lookup takes them: a one-section
// bobbin (structure 1) has one width for both windings; with two sections the widths are
// exchanged when the coil positions are (DesignRecord::CoilSwap).
void takeBobbinIntoDesign(AppContext& ctx, const BobbinEntry& b);

// The bobbins of DesignRecord::CoreSpec and StackThick in table order. The design record then
// holds the last one listed. Sets 1301 / 1302 for a GEB core with structure 2 / 3 (empty list);
// a library that cannot be read leaves the rows read so far and no code.
std::vector<BobbinEntry> listBobbins(AppContext& ctx);

// OK of the dialog. `typed` holds the five numbers of the boxes; `listed` the bobbins of the
// list; `row` is the chosen list row, listed.size() (or beyond) for a new bobbin. The design
// record takes the typed bobbin first; then the list's mark moves to `row`, which takes the
// typed sizes. A size of 0 or below: 1040, a stack thickness (DesignRecord::StackThick) of 0
// or below: 1015; nothing written either way. GEB with structure 2 / 3: 1301 / 1302.
// Otherwise the new bobbin is inserted in table order, or the listed bobbins are written back
// by ID; a failure rolls back and sets 1337. Returns the code (0: stored).
int storeBobbin(AppContext& ctx, std::vector<BobbinEntry>& listed, size_t row, const BobbinEntry& typed);

// True when storeBobbin refused the typed bobbin before anything changed (1040, 1015): the
// list keeps its mark and its rows.
bool typedBobbinRefused(int code);

}  // namespace engdata
}  // namespace kolvar
