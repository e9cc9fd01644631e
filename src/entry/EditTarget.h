// What the one floating pick-list editor edits: the control and its frame, the grid cell, and
// the last mouse position over a pick-list box. The pick list owns it; the openers of the
// requirement boxes and grids set it, the commit and typing paths and the colour picker read it.
// Nothing clears it: the next opener overwrites it, and parking leaves it alone.
#pragma once

#include <string>

namespace kolvar::entry {

struct EditTarget {
    // The box or grid edited by its control name (inputBoxName, inputGridName: "txtB",
    // "MSFlexGrid3", ...).
    std::string mActCtlName;
    std::string mActFraName;  // the frame that holds it and hosts the editor ("fraData", ...)
    int mRow = 0;             // the grid cell edited, 0-based
    int mCol = 0;
    int mMouseX = 0;  // last mouse position over a pick-list box, whole pixels from its left edge
};

}  // namespace kolvar::entry
