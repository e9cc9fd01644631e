// Structure codes of the two sides of a winding table: one character per winding group, in
// row order, giving the number of rows (sections) of the group. A group is a run of
// consecutive drawn rows whose end lead numbers are equal (a tapped winding).
//
// The electrical schematic draws by these codes and keeps them in DesignRecord::PriStrucCode
// and SecStrucCode; the turns calculation derives the reference primary from the primary
// code. The primary code has the digits "1".."4", the secondary one "1".."9", "A", "B", "C".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record/DesignRecord.h"

namespace kolvar {

// One row of a side as the code sees it: its lead numbers (compared after trimming blanks)
// and whether a value (voltage, or voltage or current) is entered.
struct StructureRow {
    std::string startNo;
    std::string endNo;
    bool hasValue = false;
};

// The code of one side. Rows are drawn from the first one on while each has a start number,
// an end number (not blank after trimming) or a value; the first row that has none ends the
// list. Two blank end numbers are equal. An empty list gives the empty code. hexDigits
// writes group sizes 10..12 as "A".."C"; decimal digits are used otherwise.
std::string StructureCode(const std::vector<StructureRow>& rows, bool hexDigits);

// Number of drawn rows of a side (the rows the code covers).
int DrawnRowCount(const std::vector<StructureRow>& rows);

// The rows of the two sides of a design record: the primary rows that are windings (rows 0..3,
// or 0..1 while the primaries are combined; value: voltage above 0), secondary rows 0..11
// (value: voltage or current above 0).
std::vector<StructureRow> PrimaryStructureRows(const DesignRecord& d);
std::vector<StructureRow> SecondaryStructureRows(const DesignRecord& d);

// The codes the schematic builds for the design record.
std::string PrimaryStructureCode(const DesignRecord& d);
std::string SecondaryStructureCode(const DesignRecord& d);

}  // namespace kolvar
