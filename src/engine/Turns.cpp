// Turns, tap sections, reflected currents, the reference primary and the output power.
//
// Consecutive rows whose end lead numbers are equal are the sections of one tapped winding:
// a row runs from its own start lead to the common end, so its voltage and turns include
// those of the rows after it, and its section is the part up to the next row's start lead.
#include "base/Fault.h"
#include "base/Numbers.h"
#include "engdata/EngineSettings.h"
#include "engine/DesignEngine.h"
#include "shell/MessageIds.h"

namespace kolvar {

using namespace DesignCol;

namespace {

// Section turns and reflected currents of the secondary rows 0..11 (row 11 has no row after
// it and is always a section of its own).
void secondarySections(AppContext& ctx) {
    DesignRecord& r = ctx.Design;
    Array2<float>& pt = r.PrimaryTable;
    Array2<float>& sc = r.SecondaryTable;
    const bool combined = engineSettings(ctx).PriCombSel != 0;

    auto reflect = [&](int i) {
        const double q = static_cast<double>(sc(i, SecCur)) * sc(i, SecSectTurns);
        if (combined) {
            const double n = static_cast<double>(pt(0, PriTurns)) + pt(1, PriTurns);
            if (pt(0, PriTurns) > 0) sc(i, SecReflCur + 0) = CSng(Div(q, n));
            if (pt(1, PriTurns) > 0) sc(i, SecReflCur + 1) = CSng(Div(q, n));
        } else {
            for (int k = 0; k <= 3; ++k)
                if (pt(k, PriTurns) > 0) sc(i, SecReflCur + k) = CSng(Div(q, pt(k, PriTurns)));
        }
    };

    for (int i = 0; i <= 10; ++i) {
        if (r.SecLeadNo(i, 1) != r.SecLeadNo(i + 1, 1)) {
            sc(i, SecSectTurns) = sc(i, SecTurns);
        } else if (sc(i, SecTurns) > 0) {
            sc(i, SecSectTurns) = CSng(static_cast<double>(sc(i, SecTurns)) - sc(i + 1, SecTurns));
        }
        reflect(i);
    }
    sc(11, SecSectTurns) = sc(11, SecTurns);
    reflect(11);
}

// Load current of each primary: the sum of what the secondaries reflect into it (rows 0
// and 1 with combined primaries), up to the first primary without a whole turn.
void primaryLoadCurrents(AppContext& ctx) {
    Array2<float>& pt = ctx.Design.PrimaryTable;
    const Array2<float>& sc = ctx.Design.SecondaryTable;
    for (int k = 0; k < primaryWindingRows(engineSettings(ctx).PriCombSel); ++k) {
        if (pt(k, PriTurns) < 1) break;
        double sum = 0;
        for (int j = 0; j <= 11; ++j) sum += sc(j, SecReflCur + k);
        pt(k, PriLoadCur) = CSng(sum);
    }
}

}  // namespace

void DesignEngine::TurnsCalc() {
    DesignRecord& r = ctx.Design;
    Array2<float>& pt = r.PrimaryTable;
    Array2<float>& sc = r.SecondaryTable;
    const bool combined = settings().PriCombSel != 0;

    try {
        // Turns of every row in use, from its rated voltage.
        const double kv1 = r.PriTurnsPerVolt;
        const double kv2 = r.SecTurnsPerVolt;
        if (combined) {
            if (!(pt(0, PriVolt) > 0) || !(pt(1, PriVolt) > 0)) {
                ctx.LastMessageCode = msg::PriCombNeedsTwo;
                return;
            }
            // Both halves take row 0's voltage: the pair is wound side by side.
            const float n = WindingTurns(kv1, pt(0, PriVolt));
            pt(0, PriTurns) = n;
            pt(1, PriTurns) = n;
        } else {
            for (int i = 0; i <= 3; ++i) {
                if (!(pt(i, PriVolt) > 0)) break;
                pt(i, PriTurns) = WindingTurns(kv1, pt(i, PriVolt));
            }
        }
        for (int i = 0; i <= 11; ++i) {
            if (!(sc(i, SecVolt) > 0)) break;
            sc(i, SecTurns) = WindingTurns(kv2, sc(i, SecVolt));
        }

        // Primary sections.
        if (combined) {
            pt(0, PriSectTurns) = pt(0, PriTurns);
            pt(1, PriSectTurns) = pt(1, PriTurns);
        } else {
            for (int i = 0; i <= 2; ++i) {
                if (r.PriLeadNo(i, 1) != r.PriLeadNo(i + 1, 1)) {
                    pt(i, PriSectTurns) = pt(i, PriTurns);
                } else if (pt(i, PriTurns) > 0) {
                    pt(i, PriSectTurns) = CSng(static_cast<double>(pt(i, PriTurns)) - pt(i + 1, PriTurns));
                }
            }
            pt(3, PriSectTurns) = pt(3, PriTurns);
        }

        secondarySections(ctx);

        // Reference primary adjusted to the grouping of the primary windings. An empty code
        // (an autotransformer's figure has no winding groups) names the first primary.
        const std::string& code = r.PriStrucCode;
        int32_t& ref = r.RefPrimary;
        if (code.empty() || code == "1") {
            ref = 1;
        } else if (code == "11" || code == "12" || code == "13") {
            if (ref > 2) ref = 1;
        } else if (code == "21" || code == "22") {
            if (ref == 2)
                ref = 1;
            else if (ref == 4)
                ref = 3;
        } else if (code == "31") {
            if (ref > 1) ref = 4;
        } else if (code == "111" || code == "112") {
            if (ref == 4) ref = 3;
        } else if (code == "121") {
            if (ref == 3) ref = 4;
        } else if (code == "211") {
            if (ref == 2) ref = 3;
        }

        primaryLoadCurrents(ctx);
    } catch (const RuntimeFault&) {
        // An overflow or division fault ends the calculation silently; what was computed
        // before the failing step stays.
    }
}

void DesignEngine::SecReflectCalc() {
    try {
        // Changed secondary turns change what every secondary (row 11 included) reflects,
        // and so the primaries' load currents.
        secondarySections(ctx);
        primaryLoadCurrents(ctx);
    } catch (const RuntimeFault&) {
        // Ends silently, as TurnsCalc.
    }
}

void DesignEngine::OutPowerSum() {
    DesignRecord& r = ctx.Design;
    const Array2<float>& pt = r.PrimaryTable;
    const Array2<float>& sc = r.SecondaryTable;
    r.OutPower = 0;
    if (settings().AutoTrans != 0) {
        if (sc(0, SecVolt) > 0) r.OutPower = CSng(static_cast<double>(sc(0, SecVolt)) * sc(0, SecCur));
        const double v2 = sc(0, SecVolt);
        const double v1 = pt(0, PriVolt);
        if (v2 > v1) {
            r.ThroughPower = CSng(r.OutPower * (1 - Div(v1, v2)));
        } else if (v2 < v1) {
            r.ThroughPower = CSng(r.OutPower * (1 - Div(v2, v1)));
        }
    } else {
        for (int i = 0; i <= 10; ++i) {
            if (!(sc(i, SecVolt) > 0)) break;
            // A tapped row delivers only its own section's voltage.
            double own = sc(i, SecVolt);
            if (r.SecLeadNo(i, 1) == r.SecLeadNo(i + 1, 1)) own -= sc(i + 1, SecVolt);
            r.OutPower = CSng(r.OutPower + own * sc(i, SecCur));
        }
        if (sc(11, SecVolt) > 0)
            r.OutPower = CSng(r.OutPower + static_cast<double>(sc(11, SecVolt)) * sc(11, SecCur));
    }
    // Cut down (not rounded) to 0.01 W.
    r.OutPower = CSng(Int(r.OutPower * 100.0) * 0.01);
}

}  // namespace kolvar
