// What the sheets keep between commands of the main window, which owns one instance: the
// stock picture of the lead-out figure that the last schematic chose, and whether the figure
// is current for the design shown.
#pragma once

#include <string>

namespace kolvar::sheets {

struct SheetsState {
    // File name, without folder, of the lead-out base picture ("mk240.gif"); empty until a
    // drawing chooses one, kept through autotransformer drawings.
    std::string mMarkFigName;
    // The lead-out figure was computed (and its stock picture loaded) for the design shown. A
    // design command, and a redraw that changes the structure codes or the base picture, make
    // it stale; the first showing after that computes the figure, later showings restore what
    // is stored (hand moves and a changed picture included).
    bool markFigCurrent = false;
};

}  // namespace kolvar::sheets
