// Thermal model: coil and core temperature rise from the losses and the cooling areas,
// corrected for ambient temperature, atmospheric pressure and the rise itself, and the
// iteration of copper losses (resistance at coil temperature) and rise until they agree.
#include "engdata/Thermal.h"

#include <cmath>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "engdata/Material.h"
#include "engine/DesignEngine.h"
#include "shell/MessageIds.h"

namespace kolvar {

using namespace DesignCol;

bool DesignEngine::TempCalc() {
    DesignRecord& d = ctx.Design;
    if (st.mFreeWin > 0.5f) st.mFreeWin = 0.5f;
    // Effective cooling of the core side: the free part of the window faces plus the core. A
    // coil that overfills its window leaves a negative free part, which takes from the core's.
    const double A = 3.0 * st.mFreeWin * st.mWinArea + d.CoreCoolArea;
    const double pfe = d.IronLoss;
    const double pcu1 = d.PriCopperLoss;
    const double pcu2 = d.SecCopperLoss;
    const double coilArea = d.CoilCoolArea;

    // Ratio of coil to core rise from the ratio e of copper to iron loss per cooling area. An
    // iron loss of 0 (a small core at a low flux density rounds its loss to 0) is the limit of
    // a falling one: e without bound, and the ratio its limit sqrt(2) (sqrt(0.5) with no loss
    // at all, as for e = 0).
    const double copperSide = (pcu2 + pcu1) * 1.5 * A;
    const double ironSide = pfe * coilArea;
    // The further the coil overfills the window, the smaller the cooling below: the rise grows
    // without bound as it nears 0 and has no value past it (nor where e leaves the rise ratio
    // no root, which lies past it). A coil that far over its window has run away, as a rise
    // over kRunawayRise has: the rise is left as it was.
    float ratio;
    if (ironSide == 0) {
        if (copperSide < 0) return false;
        ratio = CSng(Sqrt(copperSide > 0 ? 2.0 : 0.5));
    } else {
        const double e = Div(copperSide, ironSide);
        if (!(e > -1)) return false;
        ratio = e < 1 ? CSng(Sqrt(e / 2 + 0.5)) : e == 1 ? 1.0f : CSng(Sqrt(Div(2, Div(1, e) + 1)));
    }
    const double cooling = Div(1.5 * A, ratio * coilArea) + 1;
    if (!(cooling > 0)) return false;
    d.RiseRatio = ratio;

    const double t = Div(pfe + pcu1 + pcu2, cooling * (d.HeatCoef * coilArea));
    const double g = AmbientFactor(d.Ambient);
    d.CoilRise = CSng(Div(t, mdlData::PressureCoef(ctx, d.Pressure) * g));
    d.CoilRise = CSng(Div(d.CoilRise, mdlData::TempRiseCoef(ctx, d.CoilRise)));
    d.CoreRise = CSng(Div(d.CoilRise, d.RiseRatio));

    d.CoilRise = CSng(RoundTo(d.CoilRise, 1));
    d.CoreRise = CSng(RoundTo(d.CoreRise, 1));
    d.RiseRatio = CSng(RoundTo(d.RiseRatio, 3));
    return true;
}

void DesignEngine::TempIterate() {
    DesignRecord& d = ctx.Design;
    st.mLastRise = 0;
    st.mHotRes = false;
    ctx.LastMessageCode = 0;
    int repeats = 0;
    float d0 = 0, d1 = 0, d2 = 0;  // the last rise changes, d0 the newest kept

    // The first pass takes the copper at the class temperature; later passes at ambient
    // plus the rise of the pass before. Every stored rise is a finite Single (CSng faults
    // on anything else), so the comparisons below always decide.
    for (int pass = 1; pass <= kTempIterateMaxPasses; ++pass) {
        PriCopperCalc();
        SecCopperCalc();
        if (!TempCalc() || d.CoilRise > kRunawayRise) {
            ctx.LastMessageCode = runawayCode();
            return;
        }
        const float change = CSng(static_cast<double>(d.CoilRise) - st.mLastRise);
        if (std::fabs(change) <= 0.1f) return;  // settled
        d2 = d1;
        d1 = d0;
        if (d2 != change) {
            d0 = change;
        } else {
            // The rise alternates between two values: give up quietly after 30 repeats.
            if (++repeats > 30) return;
        }
        st.mHotRes = true;
        st.mLastRise = d.CoilRise;
    }
    // Still moving after the last allowed pass: as good as a runaway.
    ctx.LastMessageCode = runawayCode();
}

int DesignEngine::runawayCode() const {
    // What the core drives: the iron loss, and the primary copper of the core's own current.
    // The primary carries the load current with the magnetising and the iron-loss current
    // (I1^2 = Im^2 + (Ife + IL)^2), so that only IL^2 of its I1^2 is the load's copper: above
    // the knee the magnetising current sizes the primary wire and fills the coil. Where the
    // core drives the rise, or the flux density is beyond what the grade is worked at, a lower
    // flux density is a cure (1107, whose causes name it with the core too small). Where the
    // load drives it, a lower flux density would only add turns and copper: the core is too
    // small for the coil (1109), or, short of the steel's knee, the flux density is too low for
    // it (1114).
    const DesignRecord& d = ctx.Design;
    const Array2<float>& pt = d.PrimaryTable;
    double core = d.IronLoss;
    double load = d.SecCopperLoss;
    for (int i = 0; i <= 3; ++i) {
        if (!(pt(i, PriSectTurns) >= 1)) break;
        const double full = pt(i, PriFullCur);
        const double ofLoad = static_cast<double>(pt(i, PriLoadCur)) * pt(i, PriLoadCur);
        const double share = full * full > ofLoad ? ofLoad / (full * full) : 1.0;
        load += share * pt(i, PriLoadLoss);
        core += (1 - share) * pt(i, PriLoadLoss);
    }
    const float limit = mdlData::GradeFluxLimit(ctx);
    if (core >= load || (limit > 0 && d.FluxDensity > limit)) return msg::RiseRunaway;
    return d.FluxDensity < kKneeFluxDensity ? msg::LowFluxRiseRunaway : msg::CopperRiseRunaway;
}

}  // namespace kolvar
