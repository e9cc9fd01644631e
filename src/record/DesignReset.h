// The record side of the main window's resets of the design. The window clears its
// production-sheet grids itself after calling ClearDesign; the remark boxes keep the user's text
// through a design (New and Open empty them).
#pragma once

#include "record/DesignRecord.h"
#include "record/SettingsRecord.h"

namespace kolvar {

inline constexpr int32_t kColorWhite = 0xFFFFFF;
inline constexpr int32_t kColorBlack = 0;

// Before every design and at New: lead numbers, marks and shield materials blank, lead
// colours white back / black text, both winding tables, the safety notes, the lead-out
// figure's labels and dots, every calculated value and cost, the core size and the structure
// codes cleared. Settings' working copies, requirement flags and the inputs the gather reads
// as they stand are kept (see the .cpp for the exact list).
void ClearDesign(DesignRecord& d);

// The record side of New (and of Open before the file's record replaces it): ClearDesign, then
// the order, customer, quantity, dates and reserved fields of the design back to a fresh
// record's, no structure sketch, the customer shown by name or code as the settings say, and a
// design-file overload choice ("文件设置", 2) falls back to "启用" (0). The order number itself is
// stepped afterwards (nextOrderNumber).
void ClearForNewDesign(DesignRecord& d, SettingsRecord& s);

// What a design computed and nothing the user entered: the winding tables but the voltages,
// secondary currents and wire diameters (which the simulation sheet takes typed, and the
// interactive designs read back while they are locked), the lead-out figure's labels and dots, every
// calculated value, the core figures the design took from the libraries and the costs it priced (the
// insulation cost, which follows the configuration in force, stays). The lead numbers, marks and colours, the
// requirements, the core size, the stack thickness, the design's bobbin (its two winding
// widths, build limit, perimeter and price, as the bobbin dialog or a design took them), the
// lead-out style and the structure codes of the schematic stay. Clears nothing that
// ClearDesign leaves.
void ClearDesignResults(DesignRecord& d);

// Exchanges what a design computed (all that ClearDesignResults clears) between two records,
// each keeping everything else it holds.
void SwapDesignResults(DesignRecord& a, DesignRecord& b);

// The design's bobbin (its two winding widths, build limit, perimeter and price): chosen by the
// user in the bobbin dialog, or taken by a design from the bobbin table for its core size and
// stack. An input like the core size and the stack, not a result: it goes at New, before a design
// looks it up, and when the core size or stack it belongs to is no longer the design's, never with
// the results.
void ClearBobbin(DesignRecord& d);

// Between candidate cores of an automatic design: result columns of both tables and the
// build, fill, loss and rise results. Voltages, secondary currents, load resistances and
// cold no-load voltages stay.
void ClearResults(DesignRecord& d);

// Before the wires are sized again at raised current densities: as ClearResults but wider in
// the tables and in the core results; keeps the load resistances, copper weights, fill and
// build ratios and the work cells.
void ClearResultsAll(DesignRecord& d);

}  // namespace kolvar
