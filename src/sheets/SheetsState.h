// What the sheets keep between commands of the main window, which owns one instance: the
// stock picture of the lead-out figure that the last schematic chose.
#pragma once

#include <string>

namespace kolvar::sheets {

struct SheetsState {
    // File name, without folder, of the lead-out base picture ("mk240.gif"); empty until a
    // drawing chooses one, kept through autotransformer drawings.
    std::string mMarkFigName;
};

}  // namespace kolvar::sheets
