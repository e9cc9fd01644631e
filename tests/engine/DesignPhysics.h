// Physical checks of a finished design, each on the design record alone, so that any test
// (a single case or a sweep over many requirement sets) can ask them of every design it
// completes. Each returns a GoogleTest assertion result that says what was measured.
//
// The input figures are stated for one supply: the reference primary row (row 0 of an
// interactive "[1+dU]" design), or the pair of combined primaries in series.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engdata/AppContext.h"

namespace kolvar::test::physics {

// The primary row whose voltage the input current and power factor are stated for.
inline int inputRow(const AppContext& ctx) {
    if (ctx.Settings.PriCombSel != 0 || ctx.DesignTask == 4) return 0;
    return ctx.Design.RefPrimary - 1;
}

// The supply voltage (V) of the input figures: combined primaries are in series.
inline double inputVoltage(const AppContext& ctx) {
    const Array2<float>& pt = ctx.Design.PrimaryTable;
    if (ctx.Settings.PriCombSel != 0)
        return static_cast<double>(pt(0, DesignCol::PriVolt)) + pt(1, DesignCol::PriVolt);
    return pt(inputRow(ctx), DesignCol::PriVolt);
}

// Volt-amperes the transformer takes at no load: the supply voltage times the no-load
// current. It belongs to the core and its flux density, not to the primary voltage.
inline double noLoadVoltAmperes(const AppContext& ctx) {
    return inputVoltage(ctx) * ctx.Design.NoLoadCurCalc;
}

// The active input (supply voltage x input current x power factor) equals the output and
// the iron and copper losses within `tol` (a fraction).
inline ::testing::AssertionResult inputPowerBalances(const AppContext& ctx, double tol = 0.02) {
    const DesignRecord& d = ctx.Design;
    const double active = inputVoltage(ctx) * d.InputCurrent * d.PowerFactor;
    const double wanted = static_cast<double>(d.OutPower) + d.IronLoss + d.PriCopperLoss + d.SecCopperLoss;
    std::ostringstream what;
    what << "V x I x pf = " << inputVoltage(ctx) << " x " << d.InputCurrent << " x " << d.PowerFactor << " = "
         << active << " W against output " << d.OutPower << " + iron " << d.IronLoss << " + copper "
         << d.PriCopperLoss << " + " << d.SecCopperLoss << " = " << wanted << " W";
    if (!(wanted > 0) || std::abs(active - wanted) > tol * wanted)
        return ::testing::AssertionFailure() << what.str();
    if (!(d.PowerFactor > 0) || d.PowerFactor > 1.0f)
        return ::testing::AssertionFailure() << "power factor " << d.PowerFactor << "; " << what.str();
    return ::testing::AssertionSuccess() << what.str();
}

// Turns of secondary row i that its own current flows through: its section of a tapped
// winding (rows ending on the same lead), from the final turns.
inline double secondarySectionTurns(const DesignRecord& d, int i) {
    const Array2<float>& sc = d.SecondaryTable;
    if (i < 11 && d.SecLeadNo(i, 1) == d.SecLeadNo(i + 1, 1) && sc(i + 1, DesignCol::SecTurns) >= 1)
        return static_cast<double>(sc(i, DesignCol::SecTurns)) - sc(i + 1, DesignCol::SecTurns);
    return sc(i, DesignCol::SecTurns);
}

// The load current of every primary row with turns is the secondaries' currents reflected
// through the final turns (ampere-turns balance) within `tol` (a fraction).
inline ::testing::AssertionResult priLoadCurMatchesTurns(const AppContext& ctx, double tol = 0.02) {
    const DesignRecord& d = ctx.Design;
    const Array2<float>& pt = d.PrimaryTable;
    const Array2<float>& sc = d.SecondaryTable;
    double ampereTurns = 0;
    for (int i = 0; i <= 11; ++i)
        if (sc(i, DesignCol::SecTurns) >= 1)
            ampereTurns += static_cast<double>(sc(i, DesignCol::SecCur)) * secondarySectionTurns(d, i);
    const bool combined = ctx.Settings.PriCombSel != 0;
    std::ostringstream what;
    bool ok = true;
    for (int k = 0; k <= (combined ? 1 : 3); ++k) {
        if (pt(k, DesignCol::PriTurns) < 1) break;
        const double turns =
            combined ? static_cast<double>(pt(0, DesignCol::PriTurns)) + pt(1, DesignCol::PriTurns)
                     : pt(k, DesignCol::PriTurns);
        const double reflected = ampereTurns / turns;
        const double stated = pt(k, DesignCol::PriLoadCur);
        what << "primary " << k << ": load current " << stated << " A, reflected " << reflected << " A; ";
        if (std::abs(stated - reflected) > tol * reflected) ok = false;
    }
    if (!ok) return ::testing::AssertionFailure() << what.str();
    return ::testing::AssertionSuccess() << what.str();
}

// The winding that takes the supply (primary row 0 of an autotransformer, whose current is the
// input current) is sized for what it carries: its current, its stated current density and
// its copper loss are those of the input current, the current and density within `tol` (a
// fraction), the loss within twice that. The winding's current is the reflected load, the
// magnetizing and the iron-loss current; the input's active part also covers the copper loss
// of the magnetizing current, a few per cent on a small core.
inline ::testing::AssertionResult lineWindingCarriesTheInputCurrent(const AppContext& ctx,
                                                                    double tol = 0.05) {
    const DesignRecord& d = ctx.Design;
    const Array2<float>& pt = d.PrimaryTable;
    const double input = d.InputCurrent;
    const double dia = pt(0, DesignCol::PriWireDia);
    const double density = input / (0.785398 * dia * dia);
    const double loss = input * input * pt(0, DesignCol::PriWindRes);
    std::ostringstream what;
    what << "input current " << input << " A; winding current " << pt(0, DesignCol::PriFullCur)
         << " A; stated density " << pt(0, DesignCol::PriCurDens) << " A/mm2 against " << density
         << "; copper loss " << d.PriCopperLoss << " W against " << loss << " W";
    const bool ok = std::abs(pt(0, DesignCol::PriFullCur) - input) <= tol * input &&
                    std::abs(pt(0, DesignCol::PriCurDens) - density) <= tol * density + 0.006 &&
                    std::abs(d.PriCopperLoss - loss) <= 2 * tol * loss + 0.0006;
    if (!ok) return ::testing::AssertionFailure() << what.str();
    return ::testing::AssertionSuccess() << what.str();
}

}  // namespace kolvar::test::physics
