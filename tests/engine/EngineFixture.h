// Shared set-up of the engine tests: a context with the engine and a fake window, a
// copper wire table built from the resistivity and density of copper, an insulation scheme,
// and a small realistic transformer on the built-in core EI38 (115 V to 12 V 0.3 A).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/Wires.h"
#include "engine/DesignEngine.h"
#include "record/LeadFixture.h"
#include "record/StructureCode.h"
#include "support/FakeHost.h"

namespace kolvar::test {

using namespace DesignCol;

// Copper at 20 degC: 1/58 ohm mm2/m; 8.89 g/cm3.
inline constexpr double kRho20 = 1.0 / 58.0;
inline constexpr double kCopperDensity = 8.89;

struct EngineBench {
    AppContext ctx;
    EngineState st;
    FakeHost host;
    DesignEngine eng{ctx, st, host};

    DesignRecord& d() { return ctx.Design; }
    float& pri(int row, int col) { return ctx.Design.PrimaryTable(row, col); }
    float& sec(int row, int col) { return ctx.Design.SecondaryTable(row, col); }
};

// A wire table of enamelled copper wire (bare and grade-1 outer diameter, mm), resistance
// and mass per km from the copper constants, price 60 yuan/kg.
inline void fillCopperTable(Array2<float>& t) {
    static const std::vector<std::pair<double, double>> kWires = {
        {0.10, 0.117}, {0.12, 0.139}, {0.13, 0.150}, {0.15, 0.171}, {0.17, 0.191}, {0.19, 0.213},
        {0.20, 0.226}, {0.21, 0.236}, {0.23, 0.258}, {0.25, 0.281}, {0.28, 0.312}, {0.30, 0.334},
        {0.33, 0.365}, {0.35, 0.387}, {0.38, 0.418}, {0.40, 0.439}, {0.45, 0.490}, {0.50, 0.544},
        {0.56, 0.606}, {0.63, 0.679}, {0.71, 0.762}, {0.80, 0.855}, {0.90, 0.959}, {1.00, 1.062}};
    const int n = static_cast<int>(kWires.size());
    t.redim(0, n, 0, 5);
    t(0, 5) = static_cast<float>(n);
    for (int r = 1; r <= n; ++r) {
        const double dia = kWires[r - 1].first;
        const double area = 0.785398163397448 * dia * dia;  // mm2
        t(r, 1) = static_cast<float>(dia);
        t(r, 2) = static_cast<float>(kWires[r - 1].second);
        t(r, 3) = static_cast<float>(1000 * kRho20 / area);   // ohm per km
        t(r, 4) = static_cast<float>(kCopperDensity * area);  // kg per km
        t(r, 5) = 60;
    }
}

// A plain insulation scheme (mm): film under, between and over the windings.
inline void setIsoScheme(DesignRecord& d) {
    const float iso[19] = {0, 0.1f,  0.05f, 0.03f, 0, 0.05f, 0.05f, 0.1f, 0.05f, 0.05f,
                           0, 0.05f, 0,     0.03f, 0, 0.05f, 0.05f, 0.1f, 0.05f};
    for (int i = 1; i <= 18; ++i) d.IsoThick(i) = iso[i];
}

// EI38, stack 15 mm, grade DW36050 at 1.5 T, 50 Hz; primary 115 V, secondary 12 V 0.25 A on
// a one-section bobbin, 3.5 A/mm2; class B at 40 degC and 101.3 kPa; regulation 8 %.
// Requirements only: nothing computed.
inline void setupSmallTransformer(EngineBench& b) {
    AppContext& ctx = b.ctx;
    DesignRecord& d = ctx.Design;
    SettingsRecord& s = ctx.Settings;
    s.WindSkill = 3;
    s.HeatModel = 0;
    s.PriCombSel = 0;
    s.AutoTrans = 0;
    s.SheetSel = 1;
    s.PsClass = 1;
    s.MatDataSel = 0;
    blankLeads(d);
    d.CoreFamily = 1;
    d.BobbinStruc = 1;
    d.CoreSpec = "EI38";
    d.StackThick = 15;
    d.CoreMaterial = "DW36050";
    d.StackFactor = 0.95f;
    d.Density = 7.65f;
    d.CalcTable(1, 10) = 3.22f;
    d.FluxDensity = 1.5f;
    d.WorkFreq = 50;
    d.RegulTarget = 8;
    d.RegulKv = 8;
    d.IsoClass = "B";
    d.Ambient = 40;
    d.Pressure = 101.3f;
    d.WindMethod = "顺绕";
    d.PriWidth = 17;
    d.SecWidth = 17;
    d.BuildLimit = 6;
    d.PriDensity = 3.5f;
    d.SecDensity = 3.5f;
    d.RefPrimary = 1;
    d.BobbinPerim = 0;
    mdlData::SetBuiltinIron(ctx, d.CoreSpec);  // dimensions, bobbin perimeter, heat coefficient
    setIsoScheme(d);
    fillCopperTable(ctx.Caches.PriLineData);
    fillCopperTable(ctx.Caches.SecLineData);
    setPriLeads(d, 0, "1", "2");
    setSecLeads(d, 0, "3", "4");
    b.pri(0, PriVolt) = 115;
    b.sec(0, SecVolt) = 12;
    b.sec(0, SecCur) = 0.25f;
    b.sec(0, SecLoadRes) = CSng(12.0 / b.sec(0, SecCur));
    d.PriStrucCode = PrimaryStructureCode(d);
    d.SecStrucCode = SecondaryStructureCode(d);
    ctx.DesignTask = 3;
}

// Wire diameters from the current densities (bare diameter to 0.001 mm), then standard wires.
inline void sizeWires(EngineBench& b) {
    DesignRecord& d = b.d();
    for (int i = 0; i <= 3 && b.pri(i, PriFullCur) > 0; ++i)
        b.pri(i, PriWireDia) =
            CSng(Int(std::sqrt(b.pri(i, PriFullCur) / d.PriDensity) * 1128.38 + 0.5) * 0.001);
    for (int i = 0; i <= 11 && b.sec(i, SecCur) > 0; ++i)
        b.sec(i, SecWireDia) = CSng(Int(std::sqrt(b.sec(i, SecCur) / d.SecDensity) * 1128.38 + 0.5) * 0.001);
    mdlData::SelLineY(b.ctx);
    mdlData::SelLineF(b.ctx);
}

// One design step as the interactive design runs it, without the simulation: core and
// currents, wires, coil, copper and rise (then, in runDesignStep, the window fill). The
// secondaries are taken at their rated terminal voltage.
inline void runToRise(EngineBench& b) {
    b.eng.CoreCalc();
    b.eng.PriCurrentCalc();
    sizeWires(b);
    b.eng.LayPrimaries();
    b.eng.LaySecondaries();
    for (int i = 0; i <= 11 && b.sec(i, SecTurns) >= 1; ++i) b.sec(i, SecFullVolt) = b.sec(i, SecVolt);
    b.eng.TempIterate();
}

inline void runDesignStep(EngineBench& b) {
    runToRise(b);
    b.eng.FillRateCalc();
}

}  // namespace kolvar::test
