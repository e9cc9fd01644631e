// The values each number input of the requirement entry can hold: the requirement boxes, the
// structure limits, the production quantity, the safety grid's numbers and the shield sizes. One
// table gives each input the range a transformer of this program can have and the message that
// tells a value outside it. The gather refuses such a value as that input's value (its field keeps
// what it held), so a design command, the schematic drawn at Open and a save all tell it, and no
// file stores another number in its place. The winding voltages and currents have their own bounds
// (kLeastWindingValue, kMostWindingValue).
#pragma once

#include <array>

#include "shell/MessageIds.h"

namespace kolvar::entry {

enum class RangedInput {
    Regulation,      // txtBio, %
    Frequency,       // txtFrq, Hz
    NoLoadCurrent,   // txtCurNo, mA
    FluxDensity,     // txtB, T
    PriDensity,      // txtJY, A/mm2
    SecDensity,      // txtJF, A/mm2
    StackThickness,  // txtIrWidthE, mm
    LeadLength,      // txtLineLength, mm
    WeightLimit,     // txtWeitE, kg
    LengthLimit,     // txtLenE, mm
    WidthLimit,      // txtWidE, mm
    HeightLimit,     // txtHeiE, mm
    Quantity,        // Text2, pieces
    Ambient,         // safety grid row 1, degC
    TestVoltPS,      // safety grid row 2, V
    TestVoltPC,      // safety grid row 3, V
    ShieldSize,      // shield grid column 3, mm
};

struct ValueRange {
    RangedInput input;
    const char* control;  // the box's control name, or the grid and its cell
    const char* field;    // the record's field it fills, by its name in visitDesignFields
    double least;
    double most;
    MessageId message;  // told for a value outside least .. most

    // A NaN is in no range.
    bool contains(double v) const { return v >= least && v <= most; }
};

inline constexpr int kRangedInputs = 17;
const std::array<ValueRange, kRangedInputs>& valueRanges();
const ValueRange& valueRange(RangedInput input);

}  // namespace kolvar::entry
