// Physical checks of a finished design, each on the design record alone, so that any test (a
// single case, the engine's sweep of the corners) and the calibration tool's sweep of the whole
// range can ask them of every design they complete. Each check returns what it measured when
// the design fails it, and an empty text when the design passes. Free of GoogleTest;
// `engine/DesignPhysics.h` gives the same checks as GoogleTest assertions.
//
// The input figures are stated for one supply: the reference primary row (row 0 of an
// interactive "[1+dU]" design), or the pair of combined primaries in series.
#pragma once

#include <string>

#include "engdata/AppContext.h"

namespace kolvar::test::physics {

// The supply a design's input current and power factor are stated for.
struct Supply {
    int row = 0;            // the primary row whose voltage they are stated for
    bool combined = false;  // combined primaries: rows 0 and 1 in series
};

// The supply of the design the program last made.
Supply supplyOf(const AppContext& ctx);

// The supply voltage (V) of the input figures.
double inputVoltage(const DesignRecord& d, const Supply& s);

// Volt-amperes the transformer takes at no load: the supply voltage times the no-load
// current. They belong to the core and its flux density, not to the primary voltage.
double noLoadVoltAmperes(const DesignRecord& d, const Supply& s);

// The active input (supply voltage x input current x power factor) equals the output and the
// iron and copper losses within `tol` (a fraction), at a power factor in (0, 1].
std::string inputPowerFault(const DesignRecord& d, const Supply& s, double tol = 0.02);

// The load current of every primary row with turns is the secondaries' currents reflected
// through the final turns (ampere-turns balance) within `tol` (a fraction).
std::string primaryLoadCurrentFault(const DesignRecord& d, const Supply& s, double tol = 0.02);

// The winding that takes the supply (primary row 0 of an autotransformer, whose current is the
// input current) is sized for what it carries: its current and its stated current density are
// those of the input current within `tol` (a fraction), its copper loss within twice that. The
// winding's current is the reflected load, the magnetizing and the iron-loss current; the
// input's active part also covers the copper loss of the magnetizing current, a few per cent
// on a small core.
std::string lineWindingFault(const DesignRecord& d, double tol = 0.05);

}  // namespace kolvar::test::physics
