// Wire sizing by window fill and the wire economy loops.
#include <array>
#include <cmath>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "engdata/EngineSettings.h"
#include "engdata/Wires.h"
#include "engine/DesignCommands.h"

namespace kolvar {

using namespace DesignCol;

namespace {

// Area (mm2) a winding row takes across the winding space: D^2 N fa fc with the insulated
// diameter of its wire, its section turns and its winding factors.
float rowArea(const DesignEngine& eng, float outerDia, float sectTurns, float bareDia) {
    const WindFactors w = eng.windFactors(bareDia);
    return CSng(static_cast<double>(outerDia) * outerDia * sectTurns * w.fa * w.fc);
}

float primaryArea(const DesignEngine& eng) {
    const Array2<float>& pt = eng.ctx.Design.PrimaryTable;
    float s = 0;
    for (int i = 0; i <= 3; ++i)
        s = CSng(static_cast<double>(s) +
                 rowArea(eng, pt(i, PriOuterDia), pt(i, PriSectTurns), pt(i, PriWireDia)));
    return s;
}

float secondaryArea(const DesignEngine& eng) {
    const Array2<float>& sc = eng.ctx.Design.SecondaryTable;
    float s = 0;
    for (int j = 0; j <= 11; ++j)
        s = CSng(static_cast<double>(s) +
                 rowArea(eng, sc(j, SecOuterDia), sc(j, SecSectTurns), sc(j, SecWireDia)));
    return s;
}

// Fill of an area in %, 0.1 steps.
float fillPercent(double used, double area) {
    return CSng(Int(Div(used * 1000, area) + 0.5) * 0.1);
}

// Ampere-turn share of `rows` winding rows (section turns and current in two columns),
// each row's current relative to `base`, added to u.
float ampereTurnShare(const Array2<float>& t, int rows, int turnsCol, int curCol, double base, float u) {
    const float* turns = t.run(0, rows - 1, turnsCol);
    const float* cur = t.run(0, rows - 1, curCol);
    for (int i = 0; i < rows; ++i)
        if (turns[i] > 0) u = CSng(u + Div(static_cast<double>(turns[i]) * cur[i], base));
    return u;
}

float primaryShare(const Array2<float>& pt, double base) {
    return ampereTurnShare(pt, 4, PriSectTurns, PriFullCur, base, 0);
}

float secondaryShare(const Array2<float>& sc, double base, float u = 0) {
    return ampereTurnShare(sc, 12, SecSectTurns, SecCur, base, u);
}

// The outer diameter each row's wire may reach: sqrt(u I / base).
void outerTargets(Array2<float>& t, int rows, int curCol, int outerCol, double u, double base) {
    const float* cur = t.run(0, rows - 1, curCol);
    float* outer = t.run(0, rows - 1, outerCol);
    for (int i = 0; i < rows; ++i) outer[i] = CSng(Sqrt(Div(u * cur[i], base)));
}

void primaryTargets(Array2<float>& pt, double u, double base) {
    outerTargets(pt, 4, PriFullCur, PriOuterDia, u, base);
}

void secondaryTargets(Array2<float>& sc, double u, double base) {
    outerTargets(sc, 12, SecCur, SecOuterDia, u, base);
}

// The standard wires the lookups gave one side: bare and outer diameter, resistance, mass
// and price of every row. The layout of a side depends on nothing else that changes from
// one fill fraction to the next, so equal wires give an equal layout.
template <int Rows>
struct SideWires {
    std::array<float, Rows * 5> v{};
    bool valid = false;

    bool sameAs(const Array2<float>& t, int outerCol) {
        bool same = valid;
        int k = 0;
        for (int col : {4, outerCol, 12, 13, 14}) {
            const float* x = t.run(0, Rows - 1, col);
            for (int i = 0; i < Rows; ++i, ++k) {
                if (!(x[i] == v[k]) || std::signbit(x[i]) != std::signbit(v[k])) same = false;
                v[k] = x[i];
            }
        }
        valid = true;
        return same;
    }
};

}  // namespace

void DesignCommands::LineDiaCalc() {
    DesignRecord& r = ctx.Design;
    Array2<float>& pt = r.PrimaryTable;
    Array2<float>& sc = r.SecondaryTable;
    const bool shield = r.StaticShield != 0;
    mLastFill = 0;
    mFillSteps = 0;
    mLastFitted = false;
    // A wire wider than its section ends the sweep as a winding that cannot be laid: the
    // record keeps what the build-up wrote, and the caller goes on.
    auto endSweep = [this] { ctx.LastMessageCode = 0; };

    // Fill fractions 0.97, 0.96, ... in Single steps while >= 0.1: 88 values, the last 0.1000007.
    float f = 0.97f;
    try {
        if (r.BobbinStruc == 1) {
            const float A = CSng(static_cast<double>(r.BuildLimit) * r.PriWidth);
            SideWires<4> priWires;
            SideWires<12> secWires;
            while (f >= 0.1f) {
                mLastFill = f;
                ++mFillSteps;
                const double T = static_cast<double>(A) * f;
                const double in = r.InputCurrent;
                float u = secondaryShare(sc, in, primaryShare(pt, in));
                if (u > 0) u = CSng(T / u);
                primaryTargets(pt, u, in);
                secondaryTargets(sc, u, in);
                mdlData::SelLineMaxY(ctx);
                mdlData::SelLineMaxF(ctx);
                // The same wires as at the fraction before, which did not fit: the same coil.
                const bool samePri = priWires.sameAs(pt, PriOuterDia);
                const bool sameSec = secWires.sameAs(sc, SecOuterDia);
                if (samePri && sameSec) {
                    f = CSng(f - 0.01);
                    continue;
                }

                if (!eng.LayPrimaries()) return endSweep();
                const float sp = primaryArea(eng);
                r.CalcTable(1, 1) = fillPercent(sp, A);
                float b = CSng(static_cast<double>(sp) + static_cast<double>(r.PriStepBuild) * r.PriWidth);
                if (shield)
                    b = CSng(b + static_cast<double>(r.PriWidth) *
                                     (static_cast<double>(r.ShieldData(0)) * 1.15 + r.PriIsoBuild));

                if (!eng.SecLayerCalc()) return endSweep();
                b = CSng(static_cast<double>(b) + secondaryArea(eng));
                r.CalcTable(2, 1) = fillPercent(b, A);
                b = CSng(b + static_cast<double>(r.SecStepBuild) * r.PriWidth);
                if (shield)
                    b = CSng(b + static_cast<double>(r.PriWidth) *
                                     (static_cast<double>(r.ShieldData(1)) * 1.15 + r.SecIsoBuild));

                if (CSng(static_cast<double>(r.SecBuild) + r.PriBuild) <= r.BuildLimit && b < A) {
                    mLastFitted = true;
                    return;
                }
                f = CSng(f - 0.01);
            }
        } else if (r.BobbinStruc == 2 || r.BobbinStruc == 3) {
            // Each side is sized on its own until it fits and then left alone.
            const float Ap = CSng(static_cast<double>(r.BuildLimit) * r.PriWidth);
            const float As = CSng(static_cast<double>(r.SecWidth) * r.BuildLimit);
            bool priFits = false, secFits = false;
            SideWires<4> priWires;
            SideWires<12> secWires;
            while (f >= 0.1f) {
                mLastFill = f;
                ++mFillSteps;
                if (!priFits) {
                    const double in = r.InputCurrent;
                    float u = primaryShare(pt, in);
                    if (u > 0) u = CSng(Div(static_cast<double>(Ap) * f, u));
                    primaryTargets(pt, u, in);
                    mdlData::SelLineMaxY(ctx);
                }
                if (!secFits) {
                    const double base = sc(0, SecCur);
                    float u = secondaryShare(sc, base);
                    if (u > 0) u = CSng(Div(static_cast<double>(As) * f, u));
                    secondaryTargets(sc, u, base);
                    mdlData::SelLineMaxF(ctx);
                }
                // A side with the same wires as at the fraction before lays out as before:
                // it still does not fit.
                if (!priFits && !priWires.sameAs(pt, PriOuterDia)) {
                    if (!eng.LayPrimaries()) return endSweep();
                    const float sp = primaryArea(eng);
                    r.CalcTable(1, 1) = fillPercent(sp, Ap);
                    float bp =
                        CSng(static_cast<double>(sp) + static_cast<double>(r.PriStepBuild) * r.PriWidth);
                    if (shield)
                        bp = CSng(bp + static_cast<double>(r.PriWidth) *
                                           (static_cast<double>(r.ShieldData(0)) * 1.15 + r.PriIsoBuild));
                    priFits = bp < Ap && r.PriBuild <= r.BuildLimit;
                }
                if (!secFits && !secWires.sameAs(sc, SecOuterDia)) {
                    if (!eng.SecLayerCalcSplit()) return endSweep();
                    const float ss = secondaryArea(eng);
                    r.CalcTable(2, 1) = fillPercent(ss, As);
                    float bs =
                        CSng(static_cast<double>(ss) + static_cast<double>(r.SecStepBuild) * r.SecWidth);
                    if (shield)
                        bs = CSng(bs + static_cast<double>(r.SecWidth) *
                                           (static_cast<double>(r.ShieldData(1)) * 1.15 + r.SecIsoBuild));
                    secFits = bs < As && r.SecBuild <= r.BuildLimit;
                }
                if (priFits && secFits) {
                    mLastFitted = true;
                    return;
                }
                f = CSng(f - 0.01);
            }
        }
    } catch (const RuntimeFault&) {
        // A winding that cannot be laid (or no current to share by) ends the sweep; the
        // record keeps what the interrupted step wrote and the caller goes on.
    }
}

// ---- Wire economy ----

bool DesignCommands::coilFits() const {
    const DesignRecord& r = ctx.Design;
    if (r.BobbinStruc == 1) return CSng(static_cast<double>(r.SecBuild) + r.PriBuild) <= r.BuildLimit;
    return r.PriBuild <= r.BuildLimit && r.SecBuild <= r.BuildLimit;
}

bool DesignCommands::withinLimits() const {
    const DesignRecord& r = ctx.Design;
    const EngineSettings& s = eng.settings();
    return CSng(static_cast<double>(r.RegulTarget) + s.RegulMargin) >= r.RegulMax &&
           CSng(static_cast<double>(r.RiseLimit) + s.RiseMargin) >= r.CoilRise;
}

bool DesignCommands::economyWithinLimits() const {
    return withinLimits() && !trialFailed();
}

void DesignCommands::economyStep(const std::function<void(int)>& step, bool (DesignCommands::*lay)(),
                                 bool& done) {
    DesignRecord& r = ctx.Design;
    // The design before the step, with its code: what a step not taken leaves.
    const DesignRecord before = r;
    const int code = ctx.LastMessageCode;
    auto undo = [&] {
        r = before;
        ctx.LastMessageCode = code;
    };
    if (economyWithinLimits()) {
        // One size thinner, kept while the limits hold and the coil fits its bobbin; else the
        // winding keeps the wire before, and is done.
        step(-1);
        const bool laid = (this->*lay)();
        if (laid && economyWithinLimits() && coilFits()) return;
        undo();
        done = true;
        return;
    }
    // Outside the limits already: one size back, unless the thicker wire would overflow the
    // bobbin.
    done = true;
    step(+1);
    if (!(this->*lay)() || !coilFits()) undo();
}

void DesignCommands::economyTurns() {
    if (trialFailed()) {
        // Outside the limits whatever the turns: the figures of the runaway stand.
        EmulCalc();
    } else {
        (void)turnsFollowRegulation(mModel);  // a runaway on the new turns keeps its code
    }
    largestRegulFromRows();
}

void DesignCommands::largestRegulFromRows() {
    DesignRecord& r = ctx.Design;
    const Array2<float>& sc = r.SecondaryTable;
    float m = 0;
    for (int j = 0; j <= 11; ++j) {
        if (sc(j, SecRegul) == 0) break;
        if (sc(j, SecRegul) > m) m = sc(j, SecRegul);
    }
    r.RegulMax = m;
}

bool DesignCommands::recomputePrimarySave() {
    return eng.PriLayerCalc() && recomputeSecondarySave();
}

bool DesignCommands::recomputeSecondarySave() {
    if (!eng.LaySecondaries()) return false;
    eng.TempIterate();
    economyTurns();
    return true;
}

bool DesignCommands::recomputePair() {
    return eng.PriLayerCalcComb() && recomputeSecondarySave();
}

void DesignCommands::LineSaveLoop() {
    DesignRecord& r = ctx.Design;
    const Array2<float>& pt = r.PrimaryTable;
    const Array2<float>& sc = r.SecondaryTable;
    const bool combined = eng.settings().PriCombSel != 0;
    // The primary side steps in units: each primary row alone, or the pair of combined
    // primaries as one (both halves one size at a time). A pair that lacks a half is not
    // stepped, and neither are the secondaries.
    int units = 0;
    if (combined) {
        units = pt(0, PriTurns) >= 1 && pt(1, PriTurns) >= 1 ? 1 : -1;
    } else {
        while (units <= 3 && pt(units, PriTurns) > 0) ++units;
    }
    auto stepPrimary = [&](int unit, int size) {
        if (combined) {
            mdlData::StepLine(ctx, size, "Y", 0);
            mdlData::StepLine(ctx, size, "Y", 1);
        } else {
            mdlData::StepLine(ctx, size, "Y", unit);
        }
    };
    const auto layPrimary = combined ? &DesignCommands::recomputePair : &DesignCommands::recomputePrimarySave;

    bool priDone[4] = {true, true, true, true};
    for (int u = 0; u < units; ++u) priDone[u] = false;
    bool secDone[12];
    for (int j = 0; j <= 11; ++j) secDone[j] = !(sc(j, SecTurns) > 0);
    bool priAll = false, secAll = false;

    for (int pass = 1; pass <= 15 && units >= 0 && !(priAll && secAll); ++pass) {
        for (int u = 0; u < units; ++u) {
            if (priDone[u]) continue;
            economyStep([&](int size) { stepPrimary(u, size); }, layPrimary, priDone[u]);
        }
        priAll = priDone[0] && priDone[1] && priDone[2] && priDone[3];

        for (int j = 0; j <= 11; ++j) {
            if (!(sc(j, SecTurns) > 0)) break;
            if (secDone[j]) continue;
            economyStep([&](int size) { mdlData::StepLine(ctx, size, "F", j); },
                        &DesignCommands::recomputeSecondarySave, secDone[j]);
        }
        secAll = true;
        for (bool d : secDone) secAll = secAll && d;
    }
    r.RegulMax = CSng(RoundTo(r.RegulMax, 2));
    r.SecDensityCalc = CSng(RoundTo(r.SecDensityCalc, 2));
}

}  // namespace kolvar
