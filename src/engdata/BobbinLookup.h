// The bobbin a design uses: in a bobbin table, the first record (stored order) of the design's
// core size and stack thickness whose bobbin-selection flag SPSelect is set. The design's
// bobbin data and the cost report's bobbin price both come from this one record.
#pragma once

#include <string>

namespace kolvar::db {
class Recordset;
}  // namespace kolvar::db

namespace kolvar::engdata {

// Moves the table's cursor to the design's bobbin record: SpecID equal to `coreSpec` (exact),
// IronThick equal to `stackThick` as a Single, SPSelect set (an empty flag is not set). False,
// with the cursor past the end, when no record matches or the table is empty. Database errors
// (a missing field, a value that is not a number) are thrown to the caller.
bool seekDesignBobbin(db::Recordset& rs, const std::string& coreSpec, float stackThick);

// Whether two bobbin records, read at different times, are the same bobbin: a bobbin is its core
// size and stack thickness (and its place among the bobbins of that size and stack), not its
// ID, since both Kolvar's bobbin dialog and Tabulo's bobbin editor move record contents from one
// ID to another.
inline bool sameBobbin(const std::string& sizeA, float stackA, const std::string& sizeB, float stackB) {
    return sizeA == sizeB && stackA == stackB;
}

}  // namespace kolvar::engdata
