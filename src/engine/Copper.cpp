// Copper figures of the laid-out coil: resistance at the working temperature, copper weight,
// wire cost and copper losses of every winding, the shield weights, and the window fill.
#include "base/Fault.h"
#include "base/Numbers.h"
#include "engine/DesignEngine.h"
#include "shell/Helpers.h"

namespace kolvar {

using namespace DesignCol;

namespace {

// Copper density factors (kg per mm of thickness, mm of turn and mm of width, x 1e-6): a
// solid copper foil, or one layer of round enamelled wire (pi/4 of the foil).
constexpr double kFoilDensity = 8.89;
constexpr double kWireLayerDensity = 6.98218822;

}  // namespace

void DesignEngine::hotFactorCalc() {
    DesignRecord& d = ctx.Design;
    double factor;
    if (st.mHotRes) {
        factor = (d.Ambient + 234.5 + static_cast<double>(d.CoilRise)) / 254.5;
    } else {
        factor = (ClassWorkTemp(d.IsoClass) + 234.5) / 254.5;
    }
    d.HotFactor = CSng(RoundTo(factor, 3));
}

void DesignEngine::PriCopperCalc() {
    DesignRecord& d = ctx.Design;
    Array2<float>& pt = d.PrimaryTable;
    d.PriCopperWeight = 0;
    d.PriCopperLoss = 0;
    d.NoLoadCopperLoss = 0;
    d.PriCopperArea = 0;
    hotFactorCalc();

    for (int i = 0; i <= 3; ++i) {
        if (!(pt(i, PriSectTurns) >= 1)) break;
        const double dia = pt(i, PriWireDia);
        d.PriCopperArea = CSng(d.PriCopperArea + dia * 0.785398 * dia * pt(i, PriSectTurns));
        pt(i, PriRes) = CSng(pt(i, PriLineRes) * 0.001 * pt(i, PriWireLen) * d.HotFactor);
        pt(i, PriWeight) = CSng(pt(i, PriLineMass) * 0.001 * pt(i, PriWireLen));
        d.PriCopperWeight = CSng(static_cast<double>(d.PriCopperWeight) + pt(i, PriWeight));
        pt(i, PriCost) = CSng(RoundTo(static_cast<double>(pt(i, PriLinePrice)) * pt(i, PriWeight), 2));
        const double iFull = pt(i, PriFullCur);
        pt(i, PriLoadLoss) = CSng(iFull * iFull * pt(i, PriRes));
        d.PriCopperLoss = CSng(static_cast<double>(d.PriCopperLoss) + pt(i, PriLoadLoss));
        // No-load loss at the cold resistance.
        const double iNoLoad = pt(i, PriNoLoadCur);
        pt(i, PriNoLoadLoss) = CSng(Div(iNoLoad * iNoLoad * pt(i, PriRes), d.HotFactor));
        d.NoLoadCopperLoss = CSng(static_cast<double>(d.NoLoadCopperLoss) + pt(i, PriNoLoadLoss));
    }

    if (d.StaticShield != 0) {
        // The material of shield 1 decides the density of both shields.
        const double k =
            KolvarModule::FirstToken(d.ShieldMatl(0)) == "漆包线一层" ? kWireLayerDensity : kFoilDensity;
        d.ShieldData(4) = CSng(d.ShieldData(0) * k * d.ShieldData(2) * d.PriWidth * 0.000001);
        const double width = d.BobbinStruc == 1 ? d.PriWidth : d.SecWidth;
        d.ShieldData(5) = CSng(d.ShieldData(1) * k * d.ShieldData(3) * width * 0.000001);
        d.ShieldData(6) = CSng(static_cast<double>(d.ShieldData(5)) + d.ShieldData(4));
    }
}

void DesignEngine::SecCopperCalc() {
    DesignRecord& d = ctx.Design;
    Array2<float>& sc = d.SecondaryTable;
    d.SecCopperWeight = 0;
    d.SecCopperLoss = 0;
    d.SecCopperArea = 0;
    hotFactorCalc();

    for (int i = 0; i <= 11; ++i) {
        if (!(sc(i, SecSectTurns) >= 1)) break;
        const double dia = sc(i, SecWireDia);
        d.SecCopperArea = CSng(d.SecCopperArea + dia * 0.785398 * dia * sc(i, SecSectTurns));
        sc(i, SecRes) = CSng(sc(i, SecLineRes) * 0.001 * sc(i, SecWireLen) * d.HotFactor);
        sc(i, SecWeight) = CSng(sc(i, SecLineMass) * 0.001 * sc(i, SecWireLen));
        d.SecCopperWeight = CSng(static_cast<double>(d.SecCopperWeight) + sc(i, SecWeight));
        sc(i, SecCost) = CSng(RoundTo(static_cast<double>(sc(i, SecLinePrice)) * sc(i, SecWeight), 2));
        // Load current from the full-load terminal voltage over the load resistance.
        const double iLoad = Div(sc(i, SecFullVolt), sc(i, SecLoadRes));
        sc(i, SecLoadLoss) = CSng(iLoad * iLoad * sc(i, SecRes));
        d.SecCopperLoss = CSng(static_cast<double>(d.SecCopperLoss) + sc(i, SecLoadLoss));
    }
}

void DesignEngine::FillRateCalc() {
    DesignRecord& d = ctx.Design;
    const float area = CSng((static_cast<double>(d.DimE) - d.DimD) * 0.5 * d.DimC);  // window, mm2
    d.WindowFill =
        CSng(Int(Div((static_cast<double>(d.SecCopperArea) + d.PriCopperArea) * 100, area) * 10 + 0.5) * 0.1);
    const double limit = d.BuildLimit;
    if (d.BobbinStruc == 1) {
        d.WindAreaRatio = CSng(Int(Div(d.PriWidth * 100.0 * limit, area) + 0.5));
        const double q = Div(static_cast<double>(d.SecBuild) + d.PriBuild, limit);
        st.mFreeWin = CSng(1 - q);
        d.BuildRatio = CSng(Int(q * 100 + 0.5));
    } else if (d.BobbinStruc == 2 || d.BobbinStruc == 3) {
        d.WindAreaRatio =
            CSng(Int(Div((static_cast<double>(d.SecWidth) + d.PriWidth) * 100 * limit, area) + 0.5));
        const double qp = Div(d.PriBuild, limit);
        d.BuildRatio = CSng(Int(qp * 100 + 0.5));
        const double qs = Div(d.SecBuild, limit);
        d.SecBuildRatio = CSng(Int(qs * 100 + 0.5));
        st.mFreeWin = CSng(1 - (qp + qs) * 0.5);
    }
}

}  // namespace kolvar
