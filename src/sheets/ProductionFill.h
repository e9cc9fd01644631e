// The fill of the production sheet: the three winding grids (MSFlexGrid7 primaries,
// MSFlexGrid8 shields, MSFlexGrid9 secondaries), the order header boxes and the insulation
// layers of the design's configuration (MSFlexGrid10).
#pragma once

#include <string>

#include "base/DateText.h"
#include "engdata/AppContext.h"
#include "uikit/TextGrid.h"

namespace kolvar::sheets {

// Lead numbers, mark texts and colours, turns (nearest, halves to even), wire and layers of
// every winding row; the shields only with an electrostatic shield. Every cell text of the three
// grids is emptied first, so a cell that gets no text is empty; the mark cells always take their
// colours (the shield grid's without a shield keep theirs).
void MakeGridsFill(const DesignRecord& d, uikit::TextGrid& g7, uikit::TextGrid& g8, uikit::TextGrid& g9);

// The texts of the order header boxes. quantity is empty when the box keeps its text.
struct ProductionHeader {
    std::string orderNo;     // Text1
    std::string quantity;    // Text2, "" to keep
    std::string finishDate;  // Text3, "" for no date
    std::string team;        // Text4
    std::string wireSpec;    // txtLSP
    std::string coilChange;  // txtCoilChange
    std::string windMethod;  // txtMakeModule
};
// An empty winding method becomes "顺绕" in the record.
ProductionHeader MakeHeader(DesignRecord& d, const SettingsRecord& s, const DateLocale& locale);

// Fills the insulation layers (18 rows, 4 columns) from the design's configuration table of
// the insulation database; a 19th record's cost becomes the design's insulation cost. A
// missing database sets msg::IsoLibMissing, an unnamed table msg::IsoTableMissing, and the grid
// keeps what it held; a library that cannot be opened or holds no such table leaves the grid
// cleared. The layers are read and judged as every reader of a configuration reads them
// (mdlData::ReadIsoConfiguration): a table that breaks the configurations' rule is told with 1315
// (library, table, row) and leaves the grid cleared.
void IsoDataFlash(AppContext& ctx, uikit::TextGrid& g10);

}  // namespace kolvar::sheets
