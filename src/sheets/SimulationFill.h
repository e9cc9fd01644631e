// The fill of the simulation sheet: the given and simulated figures of a design
// (MSFlexGrid12), the primary windings (MSFlexGrid11) and the secondary windings (MSFlexGrid13),
// with the red marks of the values beyond their limits. Everything is read from the design
// record; only sums, quotients, unit changes and the simulated output power are worked out.
#pragma once

#include <string>

#include "record/DesignRecord.h"
#include "uikit/TextGrid.h"

namespace kolvar::sheets {

// What the fill reads besides the record.
struct SimulationInputs {
    int defTurnsDisplay = 1;  // 1 full turns, 2 section turns
    bool autoTrans = false;   // autotransformer: only row 0 of the turns columns
    int designTask = 0;       // 3 shows the given current densities
};

// Text colour of a value beyond its limit (RGB 255, 0, 0 as a stored colour).
inline constexpr uint32_t kRedText = 0x000000FFu;

// The step rules: the text of a value by its size.
std::string PowerText(double w);
std::string LoadLossText(double w);
std::string NoLoadLossText(double w);
std::string CoreWeightText(double kg);
std::string CopperWeightText(double kg);
std::string ResistanceText(double ohm);
std::string SecondaryVoltText(double v);
// The shown value of the power steps (for the red mark of the simulated output power).
double PowerShown(double w);

// The bobbin size "35×17.5": the digits after the letters of CoreSpec and the stack
// thickness; "" when the name carries no digits or there is no stack (none given on the screen).
std::string GetBobbinSize(const DesignRecord& d);

// The simulated output power: the full-load voltage squared over the load resistance of the
// first row of every secondary winding (taps, rows with the end number of the row above, are
// passed over), from row 0 to the first row without turns.
double SimulatedOutputPower(const DesignRecord& d);

// Fills the three grids. g12 keeps the cells it does not write; g11 and g13 are cleared first.
void EmulDataFlash(const DesignRecord& d, const SimulationInputs& in, uikit::TextGrid& g12,
                   uikit::TextGrid& g11, uikit::TextGrid& g13);

}  // namespace kolvar::sheets
