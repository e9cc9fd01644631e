/*
 * Checks a finished design record against circuit relations; each check returns an empty string
 * when it holds, otherwise a text of the numbers it compared. supplyOf picks which primary row
 * feeds the design, or both first rows in series when combined, and inputVoltage and the
 * Supply-taking checks follow that choice. Tolerances are fractions of the expected value.
 */
#include "support/PhysicsChecks.h"

#include <cmath>
#include <sstream>

namespace kolvar::test::physics {

using namespace DesignCol;

namespace {

// Turns of secondary row i that its own current flows through: its section of a tapped
// winding (rows ending on the same lead), from the final turns.
double secondarySectionTurns(const DesignRecord& d, int i) {
    const Array2<float>& sc = d.SecondaryTable;
    // The i < 11 guard keeps i + 1 inside rows 0 to 11. Example: rows 0 and 1 end on the same lead
    // with 100 and 60 turns, so row 0's own section is 40 turns.
    if (i < 11 && d.SecLeadNo(i, 1) == d.SecLeadNo(i + 1, 1) && sc(i + 1, SecTurns) >= 1)
        return static_cast<double>(sc(i, SecTurns)) - sc(i + 1, SecTurns);
    return sc(i, SecTurns);
}

}  // namespace

Supply supplyOf(const AppContext& ctx) {
    Supply s;
    s.combined = ctx.Settings.PriCombSel != 0;
    // An interactive "[1+dU]" design states them for row 0.
    s.row = s.combined || ctx.DesignTask == 4 ? 0 : ctx.Design.RefPrimary - 1;
    return s;
}

double inputVoltage(const DesignRecord& d, const Supply& s) {
    const Array2<float>& pt = d.PrimaryTable;
    // In series the voltages add: 110 + 110 gives 220 V.
    if (s.combined) return static_cast<double>(pt(0, PriVolt)) + pt(1, PriVolt);
    return pt(s.row, PriVolt);
}

double noLoadVoltAmperes(const DesignRecord& d, const Supply& s) {
    return inputVoltage(d, s) * d.NoLoadCurCalc;
}

std::string inputPowerFault(const DesignRecord& d, const Supply& s, double tol) {
    const double volts = inputVoltage(d, s);
    const double active = volts * d.InputCurrent * d.PowerFactor;
    const double wanted = static_cast<double>(d.OutPower) + d.IronLoss + d.PriCopperLoss + d.SecCopperLoss;
    std::ostringstream what;
    what << "V x I x pf = " << volts << " x " << d.InputCurrent << " x " << d.PowerFactor << " = " << active
         << " W against output " << d.OutPower << " + iron " << d.IronLoss << " + copper " << d.PriCopperLoss
         << " + " << d.SecCopperLoss << " = " << wanted << " W";
    // The negated comparisons make a NaN fail too, as does a wanted power of zero or less. With
    // tol 0.02 and 100 W wanted, 101.5 W passes and 103 W fails.
    if (!(wanted > 0) || !(std::abs(active - wanted) <= tol * wanted)) return what.str();
    // Reached only once the balance holds; a factor of exactly 1 passes.
    if (!(d.PowerFactor > 0) || d.PowerFactor > 1.0f) return "power factor out of (0, 1]: " + what.str();
    return {};
}

std::string primaryLoadCurrentFault(const DesignRecord& d, const Supply& s, double tol) {
    const Array2<float>& pt = d.PrimaryTable;
    const Array2<float>& sc = d.SecondaryTable;
    double ampereTurns = 0;
    // Sums current times section turns over the secondary rows with at least one turn: the
    // ampere-turns the primary must carry.
    for (int i = 0; i <= 11; ++i)
        if (sc(i, SecTurns) >= 1)
            ampereTurns += static_cast<double>(sc(i, SecCur)) * secondarySectionTurns(d, i);
    std::ostringstream what;
    bool ok = true;
    // Combined, rows 0 and 1 are each checked against their summed turns; otherwise up to four
    // primaries, stopping at the first with under one turn. Example: 500 ampere-turns on 1000
    // turns reflect 0.5 A.
    for (int k = 0; k <= (s.combined ? 1 : 3); ++k) {
        if (pt(k, PriTurns) < 1) break;
        const double turns =
            s.combined ? static_cast<double>(pt(0, PriTurns)) + pt(1, PriTurns) : pt(k, PriTurns);
        const double reflected = ampereTurns / turns;
        const double stated = pt(k, PriLoadCur);
        what << "primary " << k + 1 << ": load current " << stated << " A, reflected " << reflected << " A; ";
        // With no secondary turns the reflected current is 0 and the stated one must be exactly 0.
        if (!(std::abs(stated - reflected) <= tol * reflected)) ok = false;
    }
    return ok ? std::string() : what.str();
}

std::string lineWindingFault(const DesignRecord& d, double tol) {
    const Array2<float>& pt = d.PrimaryTable;
    const double input = d.InputCurrent;
    const double dia = pt(0, PriWireDia);
    // 0.785398 × dia² is a round wire's cross-section: 0.5 A through a 0.4 mm wire gives about
    // 3.98 A/mm2.
    const double density = input / (0.785398 * dia * dia);
    const double loss = input * input * pt(0, PriWindRes);
    // The absolute slacks of 0.006 A/mm2 and 0.0006 W let small values stored rounded in the
    // record still pass.
    const bool ok = std::abs(pt(0, PriFullCur) - input) <= tol * input &&
                    std::abs(pt(0, PriCurDens) - density) <= tol * density + 0.006 &&
                    std::abs(d.PriCopperLoss - loss) <= 2 * tol * loss + 0.0006;
    if (ok) return {};
    std::ostringstream what;
    what << "input current " << input << " A; winding current " << pt(0, PriFullCur) << " A; stated density "
         << pt(0, PriCurDens) << " A/mm2 against " << density << "; copper loss " << d.PriCopperLoss
         << " W against " << loss << " W";
    return what.str();
}

}  // namespace kolvar::test::physics
