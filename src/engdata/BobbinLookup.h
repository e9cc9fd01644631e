// The bobbin a design uses: in a bobbin table, the record of the design's core size and stack
// thickness whose bobbin-selection flag SPSelect is set (a run of one size and stack carries at
// most one mark, on any of its records; of a table with two, the first in stored order). The design's
// bobbin data and the cost report's bobbin price both come from this one record.
#pragma once

#include <string>

namespace kolvar::engdata {

// Whether a record read now still stands for the one read at that place before, as Tabulo's
// positional save checks its rows: the same core size and stack thickness (the other values may
// have been saved since by Kolvar, and are merged field by field). Not the ID: both Kolvar's
// bobbin dialog and Tabulo's bobbin editor move record contents from one ID to another.
inline bool sameBobbin(const std::string& sizeA, float stackA, const std::string& sizeB, float stackB) {
    return sizeA == sizeB && stackA == stackB;
}

}  // namespace kolvar::engdata
