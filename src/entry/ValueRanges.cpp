#include "entry/ValueRanges.h"

#include <limits>

#include "engdata/Material.h"
#include "shell/Quantity.h"

namespace kolvar::entry {

namespace {

using enum RangedInput;

// The ranges, in the order of RangedInput. The gather's own rules for an input left empty or at 0
// (a default, or the field kept) stand beside them: a range says which given values a transformer
// of this program can have.
constexpr std::array<ValueRange, kRangedInputs> kRanges = {{
    // Every number: the gather holds a regulation to 0.1 .. 40 % (0 gives 10), so any value
    // designs with a regulation a transformer can have. Only a text beyond a Double is refused.
    {Regulation, "txtBio", "RegulTarget", -std::numeric_limits<double>::max(),
     std::numeric_limits<double>::max(), msg::RegulationOutOfRange},
    // Laminated silicon-steel cores serve supplies from 16 2/3 Hz railway to 400 Hz aircraft
    // and ship networks; beyond 1 kHz their eddy losses leave the loss law (f / 50)^1.316
    // meaningless, and below 10 Hz there is no supply to design for. The rounded value counts,
    // so 0.3 Hz (stored as 0) is refused too.
    {Frequency, "txtFrq", "WorkFreq", 10, 1000, msg::FrequencyOutOfRange},
    // mA. 100 A lies above the input current at full load of the largest transformer the core
    // tables hold (EI305, a few kVA, on 110 V), let alone its no-load current.
    {NoLoadCurrent, "txtCurNo", "NoLoadCurReq", 0, 100000, msg::NoLoadCurrentOutOfRange},
    // T. The range the design engine reads its steel curves over (engdata/Material.h): the
    // load flux density of every regulation the gather holds stays on them. The catalogue's
    // own message for a flux density out of range, as the engine tells it.
    {FluxDensity, "txtB", "FluxDensity", kLeastFluxDensity, kMostFluxDensity, msg::FluxDensityOutOfRange},
    // A/mm2. Windings are laid out at 1.5 to 6 A/mm2 and short-time duty reaches about 20; a
    // coil at 30 A/mm2 burns. 0.1 A/mm2 asks a wire thicker than every wire table's. The
    // catalogue's own messages of the two boxes.
    {PriDensity, "txtJY", "PriDensity", 0.1, 30, msg::PriCurrentDensityInvalid},
    {SecDensity, "txtJF", "SecDensity", 0.1, 30, msg::SecCurrentDensityInvalid},
    // mm. From a few laminations to 2.5 times the deepest stack the shipped bobbin tables
    // offer (twice the 101.6 mm tongue of EI305).
    {StackThickness, "txtIrWidthE", "StackThick", 1, 500, msg::StackOutOfRange},
    // mm. Flying leads of up to 10 m.
    {LeadLength, "txtLineLength", "LeadLength", 0, 10000, msg::LeadLengthOutOfRange},
    // kg. Ten times the weight of the largest transformer of the core tables (about 100 kg).
    {WeightLimit, "txtWeitE", "WeightLimit", 0, 1000, msg::WeightLimitOutOfRange},
    // mm. More than six times the widest lamination (EI305, 305 mm).
    {LengthLimit, "txtLenE", "LengthLimit", 0, 2000, msg::SizeLimitOutOfRange},
    {WidthLimit, "txtWidE", "WidthLimit", 0, 2000, msg::SizeLimitOutOfRange},
    {HeightLimit, "txtHeiE", "HeightLimit", 0, 2000, msg::SizeLimitOutOfRange},
    // Pieces: the bound the order book shares (shell/Quantity.h).
    {Quantity, "Text2", "Quantity", kLeastQuantity, kMostQuantity, msg::QuantityOutOfRange},
    // degC. Below 1 the gather takes 40 (none given); above 100 the thermal model has no
    // ambient factor (the design commands refuse it with the same message).
    {Ambient, "MSFlexGrid4(1,1)", "Ambient", 1, 100, msg::AmbientOutOfRange},
    // V, one minute. Safety standards ask mains transformers for at most about 5 kV.
    {TestVoltPS, "MSFlexGrid4(2,1)", "TestVoltPS", 0, 10000, msg::TestVoltageOutOfRange},
    {TestVoltPC, "MSFlexGrid4(3,1)", "TestVoltPC", 0, 10000, msg::TestVoltageOutOfRange},
    // mm. Shield foils and wires are hundredths to tenths of a millimetre thick; 10 mm of
    // shield fills a good part of the deepest window.
    {ShieldSize, "MSFlexGrid2(r,3)", "ShieldData", 0, 10, msg::ShieldSizeOutOfRange},
}};

constexpr bool inEnumOrder() {
    for (size_t i = 0; i < kRanges.size(); ++i)
        if (static_cast<size_t>(kRanges[i].input) != i) return false;
    return true;
}
static_assert(inEnumOrder(), "one row per input, in the order of RangedInput");

}  // namespace

const std::array<ValueRange, kRangedInputs>& valueRanges() {
    return kRanges;
}

const ValueRange& valueRange(RangedInput input) {
    return valueRanges()[static_cast<size_t>(input)];
}

}  // namespace kolvar::entry
