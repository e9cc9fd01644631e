// What the sheets keep between commands of the main window, which owns one instance: the
// stock picture of the lead-out figure that the last schematic chose, and what the figure was
// computed for.
#pragma once

#include <optional>
#include <string>

namespace kolvar::sheets {

struct SheetsState {
    // File name, without folder, of the lead-out base picture ("mk240.gif"); empty until a
    // drawing chooses one, kept through autotransformer drawings.
    std::string mMarkFigName;
    // What the lead-out figure was computed (and its stock picture loaded) for: the structure
    // codes and the base picture, as markFigKey gives them; none since a design command made it
    // stale. It is current for the design shown while the codes and the picture are those
    // (markFigCurrent, sheets/Schematic.h): a redraw that changes them makes it stale, and one
    // that gives them back (inputs typed on the way and back again) finds it current again. The
    // first showing of a stale figure computes it, later showings restore what is stored (hand
    // moves and a changed picture included).
    std::optional<std::string> markFigLaidOutFor = std::nullopt;
};

}  // namespace kolvar::sheets
