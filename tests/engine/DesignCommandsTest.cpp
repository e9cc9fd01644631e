// The procedures of the design commands on small hand-made data: the candidate list and its
// capacity corrections, the window-fill sweep and the electrical simulation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "engdata/Material.h"
#include "engine/DesignCommands.h"
#include "engine/EngineRules.h"
#include "support/DesignCommandsFixture.h"

namespace kolvar::test {
namespace {

using namespace DesignCol;

struct Cmd {
    AppContext ctx;
    EngineState st;
    CommandsHost host;
    DesignEngine eng{ctx, st, host};
    DesignCommands cmd{eng};

    DesignRecord& d() { return ctx.Design; }
    float& pri(int r, int c) { return ctx.Design.PrimaryTable(r, c); }
    float& sec(int r, int c) { return ctx.Design.SecondaryTable(r, c); }
    float cand(int k, int col) { return st.mCandData(k, col); }
};

// ---------------------------------------------------------------------------------------
// Candidate list

struct BobbinRow {
    const char* size;
    float stack, wy, wf, pack, ld;
    bool selected;
};
struct RefRow {
    const char* size;
    float thick, induc, power, regul, wy, wf, pack, ld;
};
struct IronRow {
    const char* size;
    float a, b, c, d, e, f, alph;
};

void setBobbins(EngCaches& c, const std::vector<BobbinRow>& rows) {
    const int n = static_cast<int>(rows.size());
    c.BobbinID.redim(0, n);
    c.BobbinSpecID.redim(0, n);
    c.BobbinData.redim(0, n, 0, 7);
    c.BobbinSelected.redim(0, n);
    c.BobbinSPSelect.redim(0, n);
    c.BobbinID(0) = n;
    c.BobbinData(0, 0) = static_cast<float>(n);
    for (int k = 1; k <= n; ++k) {
        const BobbinRow& r = rows[k - 1];
        c.BobbinID(k) = k;
        c.BobbinSpecID(k) = r.size;
        c.BobbinData(k, 1) = r.stack;
        c.BobbinData(k, 3) = r.wy;
        c.BobbinData(k, 4) = r.wf;
        c.BobbinData(k, 5) = r.pack;
        c.BobbinData(k, 6) = r.ld;
        c.BobbinSelected(k) = r.selected;
        c.BobbinSPSelect(k) = true;
    }
}

void setRefs(EngCaches& c, const std::vector<RefRow>& rows) {
    const int n = static_cast<int>(rows.size());
    c.CoreRefCount = n;
    c.CoreRefID.redim(0, n);
    c.CoreRefSpec.redim(0, n);
    c.CoreRefData.redim(0, n, 0, 27);
    c.CoreRefID(0) = n;
    for (int k = 1; k <= n; ++k) {
        const RefRow& r = rows[k - 1];
        c.CoreRefID(k) = k;
        c.CoreRefSpec(k) = r.size;
        c.CoreRefData(k, 1) = r.thick;
        c.CoreRefData(k, 2) = r.induc;
        c.CoreRefData(k, 5) = r.power;
        c.CoreRefData(k, 6) = r.regul;
        c.CoreRefData(k, 9) = r.wy;
        c.CoreRefData(k, 10) = r.wf;
        c.CoreRefData(k, 11) = r.pack;
        c.CoreRefData(k, 12) = r.ld;
    }
}

void setIron(EngCaches& c, const std::vector<IronRow>& rows) {
    const int n = static_cast<int>(rows.size());
    c.IronSpecID.redim(0, n);
    c.IronData.redim(0, n, 0, 8);
    c.IronData(0, 1) = static_cast<float>(n);
    for (int k = 1; k <= n; ++k) {
        const IronRow& r = rows[k - 1];
        c.IronSpecID(k) = r.size;
        const float v[7] = {r.a, r.b, r.c, r.d, r.e, r.f, r.alph};
        for (int j = 0; j < 7; ++j) c.IronData(k, j + 1) = v[j];
    }
}

// A design that needs no correction: class A at 40 degC, stacking factor 0.95, 50 Hz, the
// system regulation and flux density, no overload.
void neutralConditions(Cmd& b) {
    mdlData::InitMaterialTable(b.ctx);
    SettingsRecord& s = b.ctx.Settings;
    s.SheetSel = 1;
    s.PsClass = 1;
    s.MatDataSel = 0;
    s.RegulSel = 0;
    s.FluxSel = 0;
    s.OverloadSel = 0;
    DesignRecord& d = b.d();
    d.BobbinStruc = 1;
    d.IsoClass = "A";
    d.Ambient = 40;
    d.CoreMaterial = "DW36050";
    d.WorkFreq = 50;
    d.FluxDensity = 1.4f;
    d.RegulTarget = 10;
}

TEST(DesignCommandsCandidates, MatchingRatesEachCandidateByTheFirstLargeEnoughReferenceAndLeavesOutTheRest) {
    Cmd b;
    neutralConditions(b);
    setBobbins(b.ctx.Caches, {
                                 {"EI28", 10, 14, 14, 4.5f, 45, true},  // built in
                                 {"EI48", 20, 21, 21, 6, 80, true},
                                 {"EI48", 30, 21, 21, 6, 100, true},
                                 {"EI48", 40, 21, 21, 6, 120, true},  // thicker than every reference
                                 {"EI50", 20, 20, 20, 6, 80, true},   // no core data
                                 {"EI54", 20, 22, 22, 6, 90, false},  // not marked
                                 {"EI60", 20, 24, 24, 7, 0, true},    // no perimeter: no candidate
                                 {"EI66", 22, 30, 30, 9, 0.5f, true},
                             });
    setRefs(b.ctx.Caches, {
                              {"EI28", 8, 1.5f, 1.2f, 30, 14, 0, 4.5f, 41},
                              {"EI28", 12, 1.5f, 1.9f, 27, 14, 0, 4.5f, 49},
                              {"EI48", 25, 1.48f, 10, 17, 21, 0, 6, 85},
                              {"EI48", 35, 1.48f, 14, 15, 21, 0, 6, 105},
                              {"EI50", 20, 1.48f, 9, 17, 20, 0, 6, 80},
                              {"EI54", 20, 1.48f, 12, 16, 22, 0, 6, 90},
                              {"EI60", 20, 1.47f, 16, 15, 24, 0, 7, 95},
                              {"EI66", 22, 1.47f, 28, 13, 28, 0, 9, 98},
                          });
    setIron(b.ctx.Caches, {
                              {"EI48", 48, 32, 24, 16, 32, 8, 0.00127f},
                              {"EI60", 60, 40, 30, 20, 40, 10, 0.0012f},
                              {"EI66", 66, 44, 33, 22, 44, 11, 0.00117f},
                          });

    ASSERT_EQ(b.cmd.BuildCandidates(), 4);
    EXPECT_EQ(b.ctx.LastMessageCode, 0);
    struct Expect {
        const char* size;
        float stack, refPower, refInduc, perim, capacity;
    };
    // Capacity = own window / reference window x reference power.
    const Expect want[] = {
        {"EI28", 10, 1.9f, 1.5f, 45, 1.9f},
        {"EI48", 20, 10, 1.48f, 80, 10},
        {"EI48", 30, 14, 1.48f, 100, 14},
        {"EI66", 22, 28, 1.47f, 0.5f, CSng(9.0 * 30 * 28 / (9.0 * 28))},
    };
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const Expect& e = want[k - 1];
        EXPECT_EQ(b.st.mCandSpec(k), e.size);
        EXPECT_FLOAT_EQ(b.cand(k, 1), e.stack);
        EXPECT_FLOAT_EQ(b.cand(k, 2), e.refPower);
        EXPECT_FLOAT_EQ(b.cand(k, 4), e.refInduc);
        EXPECT_FLOAT_EQ(b.cand(k, 10), e.perim);
        EXPECT_FLOAT_EQ(b.cand(k, 11), e.capacity);
        EXPECT_FLOAT_EQ(b.cand(k, 12), b.cand(k, 3));
    }
    // The rows after the list carry nothing.
    EXPECT_EQ(b.st.mCandSpec(5), "");
    EXPECT_EQ(b.cand(5, 11), 0);

    b.d().OutPower = 12;
    EXPECT_EQ(b.cmd.StartCandidate(), 3);
    b.d().OutPower = 30;
    EXPECT_EQ(b.cmd.StartCandidate(), 4);
    b.d().OutPower = 30.5f;
    EXPECT_EQ(b.cmd.StartCandidate(), 0);
}

// One candidate of regulation `regul`, capacity 10 W, reference flux 1.5 T.
void oneCandidate(Cmd& b, float regul, float induc = 1.5f) {
    setBobbins(b.ctx.Caches, {{"EI28", 10, 14, 14, 4.5f, 45, true}});
    setRefs(b.ctx.Caches, {{"EI28", 10, induc, 10, regul, 14, 0, 4.5f, 45}});
    setIron(b.ctx.Caches, {});
}

TEST(DesignCommandsCandidates, CorrectionsOfCapacityAndRegulation) {
    struct Case {
        const char* what;
        const char* cls;
        int ambient;
        const char* grade;
        int regulSel;
        float target;
        int freq;
        int fluxSel;
        float flux;
        float candRegul;
        double capacity;
        double regul;
    };
    const double kT = std::sqrt(1.5);
    const double fs = CSng(0.96 / 0.95);
    const Case cases[] = {
        {"class A at 40 degC: none", "A", 40, "DW36050", 0, 10, 50, 0, 1.4f, 20, 10, 20},
        {"class E at 55 degC: none", "E", 55, "DW36050", 0, 10, 50, 0, 1.4f, 20, 10, 20},
        {"class A at 10 degC", "A", 10, "DW36050", 0, 10, 50, 0, 1.4f, 20, 10 * kT, 20 * kT},
        {"class A at 10 degC, 28 % stops at 30", "A", 10, "DW36050", 0, 10, 50, 0, 1.4f, 28, 10 * 30.0 / 28,
         30},
        {"stacking factor 0.96", "A", 40, "50WW1000", 0, 10, 50, 0, 1.4f, 20, 10 * fs,
         (1 + (fs - 1) * 0.5) * 20},
        {"user regulation 5 %", "A", 40, "DW36050", 1, 5, 50, 0, 1.4f, 10,
         (1 - 5 / 200.0) * 5 * 10 / ((1 - 10 / 200.0) * 10), 10},
        {"user regulation, candidate without one", "A", 40, "DW36050", 1, 5, 50, 0, 1.4f, 0, 10, 0},
        {"60 Hz, 30 % stays", "A", 40, "DW36050", 0, 10, 60, 0, 1.4f, 30, 12, 30},
        {"60 Hz, 28 %", "A", 40, "DW36050", 0, 10, 60, 0, 1.4f, 28, 12, 28 / 1.05},
        {"60 Hz, 9.9 %", "A", 40, "DW36050", 0, 10, 60, 0, 1.4f, 9.9f, 12, 9.9 / 1.2},
        {"59 Hz: none", "A", 40, "DW36050", 0, 10, 59, 0, 1.4f, 20, 10, 20},
        {"user flux density 1.2 T", "A", 40, "DW36050", 0, 10, 50, 1, 1.2f, 20,
         10 * (1.2 / 1.5) * (1.2 / 1.5), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cmd b;
        neutralConditions(b);
        b.d().IsoClass = c.cls;
        b.d().Ambient = c.ambient;
        b.d().CoreMaterial = c.grade;
        b.ctx.Settings.RegulSel = c.regulSel;
        b.d().RegulTarget = c.target;
        b.d().WorkFreq = c.freq;
        b.ctx.Settings.FluxSel = c.fluxSel;
        b.d().FluxDensity = c.flux;
        oneCandidate(b, c.candRegul);
        ASSERT_EQ(b.cmd.BuildCandidates(), 1);
        EXPECT_EQ(b.ctx.LastMessageCode, 0);
        EXPECT_NEAR(b.cand(1, 11), c.capacity, 1e-5 * c.capacity);
        EXPECT_NEAR(b.cand(1, 12), c.regul, 1e-5 * (c.regul + 1));
    }
}

TEST(DesignCommandsCandidates, SourcesThatLackTheirValueStopWithTheirMessage) {
    struct Case {
        const char* what;
        int regulSel, fluxSel;
        float target, flux, induc;
        int code;
    };
    const Case cases[] = {
        {"user regulation of 0", 1, 0, 0, 1.4f, 1.5f, 1017},
        {"file regulation of 0", 2, 0, 0, 1.4f, 1.5f, 1017},
        {"user flux density of 0", 0, 1, 10, 0, 1.5f, 1018},
        {"reference flux density of 0", 0, 2, 10, 1.4f, 0, 1308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cmd b;
        neutralConditions(b);
        b.ctx.Settings.RegulSel = c.regulSel;
        b.ctx.Settings.FluxSel = c.fluxSel;
        b.d().RegulTarget = c.target;
        b.d().FluxDensity = c.flux;
        oneCandidate(b, 20, c.induc);
        b.cmd.BuildCandidates();
        EXPECT_EQ(b.ctx.LastMessageCode, c.code);
    }
}

TEST(DesignCommandsCandidates, OverloadFromTheDesignFileCapsTheFluxDensity) {
    Cmd b;
    neutralConditions(b);
    b.ctx.Settings.OverloadSel = 2;
    b.ctx.Settings.OverVolt = 100;
    b.d().OverloadSrc = 1;
    b.d().OverloadPct = 110;
    b.d().FluxDensity = 1.5f;
    oneCandidate(b, 20);
    ASSERT_EQ(b.cmd.BuildCandidates(), 1);
    EXPECT_EQ(b.ctx.Settings.OverloadSel, 1);
    EXPECT_FLOAT_EQ(b.ctx.Settings.OverVolt, 110);
    EXPECT_FLOAT_EQ(b.d().FluxDensity, 1.454f);  // 1.6 T x 100 / 110, cut to 0.001
    EXPECT_EQ(b.host.box("txtB"), "1.454");
}

TEST(DesignCommandsCandidates, SixtyHertzDividesEachRegulationByTheFactorOfItsBand) {
    struct Case {
        float regul;
        double divisor;
    };
    // The lower edge of every band, and a value just below it.
    const Case cases[] = {
        {29.9f, 1.05}, {28, 1.05},  {27.9f, 1.08}, {25, 1.08}, {24.9f, 1.1},  {22, 1.1},
        {21.9f, 1.12}, {19, 1.12},  {18.9f, 1.15}, {15, 1.15}, {14.9f, 1.18}, {10, 1.18},
        {9.9f, 1.2},   {0.5f, 1.2}, {30, 1},       {31, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regul);
        Cmd b;
        neutralConditions(b);
        b.d().WorkFreq = 60;
        oneCandidate(b, c.regul);
        ASSERT_EQ(b.cmd.BuildCandidates(), 1);
        EXPECT_FLOAT_EQ(b.cand(1, 12), CSng(c.regul / c.divisor));
        EXPECT_FLOAT_EQ(b.cand(1, 11), 12);
    }
}

TEST(DesignCommandsRules, TurnsPerVoltStepsAndClassTemperatures) {
    // Kv2 of the two regulation models: to 0.001 below 10 turns per volt, to 0.0001 from 10 on.
    EXPECT_FLOAT_EQ(RoundTurnsPerVolt(5 / (1 - 8 * 0.01)), 5.435f);
    EXPECT_FLOAT_EQ(RoundTurnsPerVolt(5 * (1 + 8 * 0.01)), 5.4f);
    EXPECT_FLOAT_EQ(RoundTurnsPerVolt(12 / (1 - 8 * 0.01)), 13.0435f);
    EXPECT_FLOAT_EQ(RoundTurnsPerVolt(9.99949), 9.999f);
    EXPECT_FLOAT_EQ(RoundTurnsPerVolt(10.00006), 10.0001f);

    struct Case {
        const char* cls;
        int rise, capacity;
    };
    const Case cases[] = {{"E", 120, 120}, {"B", 130, 125}, {"F", 155, 145},  {"H", 180, 170},
                          {"A", 105, 105}, {"b", 105, 105}, {"B ", 105, 105}, {"", 105, 105}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(ClassRiseBase(c.cls), c.rise);
        EXPECT_EQ(ClassCapacityBase(c.cls), c.capacity);
    }
    // A secondary of 1 A at a design density of 2.7 A/mm2: 0.687 mm bare.
    EXPECT_FLOAT_EQ(WireForDensity(1, 2.7f), 0.687f);
}

// ---------------------------------------------------------------------------------------
// Window-fill sweep

// The worked layout: one-section bobbin, build limit 10 mm, width 20 mm (200 mm2); one
// primary of 500 turns at 0.5 A, one secondary of 50 turns at 5 A. The wire tables are
// empty, so every wire is the formula wire of its target diameter (to 0.001 mm).
void fillExample(Cmd& b) {
    DesignRecord& d = b.d();
    b.ctx.Settings.WindSkill = 3;
    d.BobbinStruc = 1;
    d.BuildLimit = 10;
    d.PriWidth = 20;
    d.SecWidth = 20;
    d.BobbinPerim = 60;
    d.InputCurrent = 0.5f;
    d.WindMethod = "顺绕";
    for (int i = 1; i <= 18; ++i) d.IsoThick(i) = (i % 2 == 1) ? 0.05f : 0;
    b.pri(0, PriTurns) = 500;
    b.pri(0, PriSectTurns) = 500;
    b.pri(0, PriFullCur) = 0.5f;
    b.sec(0, SecTurns) = 50;
    b.sec(0, SecSectTurns) = 50;
    b.sec(0, SecCur) = 5;
}

TEST(DesignCommandsFill, SweepRunsEightyEightFractionsDownToJustAboveOneTenth) {
    Cmd b;
    fillExample(b);
    b.d().IsoThick(1) = 12;  // more insulation than the allowed build: the coil never fits
    b.cmd.LineDiaCalc();
    EXPECT_EQ(b.cmd.LastFillSteps(), 88);
    EXPECT_EQ(Str(b.cmd.LastFillFraction()), ".1000007");
    EXPECT_FALSE(b.cmd.LastFillFitted());  // the automatic design passes over this candidate
    // The wires of the last fraction stay; each winding takes half of T = 200 f in N D^2.
    const double f = 0.1000007;
    EXPECT_FLOAT_EQ(b.pri(0, PriOuterDia), CSng(RoundTo(std::sqrt(200 * f / 1000), 3)));
    EXPECT_FLOAT_EQ(b.sec(0, SecOuterDia), CSng(RoundTo(std::sqrt(200 * f / 1000 * 10), 3)));
}

TEST(DesignCommandsFill, StopsAtTheFirstFractionThatFitsWithTargetsFromTheAmpereTurns) {
    Cmd b;
    fillExample(b);
    b.cmd.LineDiaCalc();
    const float f = b.cmd.LastFillFraction();
    ASSERT_GT(f, 0.1f);
    ASSERT_LT(f, 0.97f);
    // At f = 0.97 the targets would be 0.4405 and 1.3928 mm (T = 194 mm2, u = 0.194); the
    // sweep kept those of its own fraction: D^2 = 200 f / 1000 x (I / I_in).
    EXPECT_NEAR(b.pri(0, PriOuterDia), std::sqrt(0.2 * f), 0.0006);
    EXPECT_NEAR(b.sec(0, SecOuterDia), std::sqrt(0.2 * f * 10), 0.0006);
    EXPECT_NEAR(std::sqrt(0.194), 0.4405, 1e-4);
    EXPECT_NEAR(std::sqrt(0.194 * 10), 1.3928, 1e-4);
    // It fits: build within the limit, area within the window.
    EXPECT_TRUE(b.cmd.LastFillFitted());
    EXPECT_LE(b.d().PriBuild + b.d().SecBuild, b.d().BuildLimit);
    EXPECT_LT(b.d().CalcTable(2, 1), 100);
    EXPECT_GT(b.d().CalcTable(1, 1), 0);
    // One step earlier it did not fit: sweeping from there must give the same fraction.
    Cmd again;
    fillExample(again);
    again.cmd.LineDiaCalc();
    EXPECT_EQ(again.cmd.LastFillFraction(), f);
    EXPECT_EQ(again.cmd.LastFillSteps(), b.cmd.LastFillSteps());
}

TEST(DesignCommandsFill, TargetDiametersFollowTheSquareRootOfTheCurrent) {
    Cmd b;
    fillExample(b);
    b.sec(0, SecCur) = 2;
    b.sec(1, SecCur) = 1;
    b.sec(1, SecTurns) = 50;
    b.sec(1, SecSectTurns) = 50;
    b.cmd.LineDiaCalc();
    EXPECT_NEAR(b.sec(0, SecOuterDia) / b.sec(1, SecOuterDia), std::sqrt(2.0), 0.01);
    EXPECT_EQ(b.sec(2, SecOuterDia), 0);  // no current, no wire
}

TEST(DesignCommandsFill, AFaultEndsTheSweepSilently) {
    Cmd b;
    fillExample(b);
    b.d().InputCurrent = 0;  // nothing to share the window by
    EXPECT_NO_THROW(b.cmd.LineDiaCalc());
    EXPECT_EQ(b.cmd.LastFillSteps(), 1);
    EXPECT_EQ(b.ctx.LastMessageCode, 0);
}

TEST(DesignCommandsFill, TwoSectionBobbinKeepsTheSideThatFitsFirst) {
    Cmd b;
    fillExample(b);
    b.d().BobbinStruc = 2;
    b.d().SecWidth = 6;
    b.d().IsoThick(13) = 0.4f;  // thick insulation between secondary layers: the secondary
                                // section needs smaller fractions than the primary one
    b.cmd.LineDiaCalc();
    const double fPri = 500.0 * b.pri(0, PriOuterDia) * b.pri(0, PriOuterDia) / 200;
    const double fSec = 50.0 * b.sec(0, SecOuterDia) * b.sec(0, SecOuterDia) / 60;
    EXPECT_GT(fPri, fSec + 0.05);
    EXPECT_NEAR(fSec, b.cmd.LastFillFraction(), 0.01);
    EXPECT_TRUE(b.cmd.LastFillFitted());
    EXPECT_LE(b.d().PriBuild, b.d().BuildLimit);
    EXPECT_LE(b.d().SecBuild, b.d().BuildLimit);
}

// ---------------------------------------------------------------------------------------
// Electrical simulation

// A lossless 220 V / 12 V 1 A transformer on a 22 mm x 32 mm core: 1100 primary turns,
// 60 secondary turns, secondary winding 0.5 ohm, load 12 ohm.
void simulationExample(Cmd& b) {
    mdlData::InitMaterialTable(b.ctx);
    DesignRecord& d = b.d();
    b.ctx.Settings.SheetSel = 1;
    b.ctx.Settings.MatDataSel = 0;
    d.CoreFamily = 1;
    d.CoreSpec = "EI66";
    d.CoreMaterial = "DW36050";
    d.RefPrimary = 1;
    d.WorkFreq = 50;
    d.StackFactor = 0.95f;
    d.DimD = 22;
    d.StackThick = 32;
    d.PathLength = 13.2f;
    d.CoreWeight = 0.75f;
    d.CalcTable(1, 10) = 3.22f;
    d.HotFactor = 1;
    d.PrimaryTable(0, PriVolt) = 220;
    d.PrimaryTable(0, PriTurns) = 1100;
    d.PrimaryTable(0, PriWireDia) = 0.3f;
    d.PrimaryTable(0, PriLoadCur) = CSng(60.0 / 1100);
    d.SecondaryTable(0, SecVolt) = 12;
    d.SecondaryTable(0, SecCur) = 1;
    d.SecondaryTable(0, SecTurns) = 60;
    d.SecondaryTable(0, SecRes) = 0.5f;
    d.SecondaryTable(0, SecLoadRes) = 12;
    d.SecondaryTable(0, SecWireDia) = 0.6f;
}

TEST(DesignCommandsEmulation, LosslessPrimaryGivesTheEmfEquationAndAVoltageDividerOnTheLoad) {
    Cmd b;
    simulationExample(b);
    const float bLoad = b.cmd.EmulCalc();
    // B = V / (4.44 f N A_fe): 220 V, 50 Hz, 1100 turns, 0.95 x 22 mm x 32 mm.
    const double K = 4.44 * 50 * static_cast<double>(0.95f) * 22 * 32;
    EXPECT_NEAR(bLoad, 220e6 / (1100 * K), 2e-6);
    EXPECT_NEAR(bLoad, 1.3470, 1e-4);
    // Secondary: 12 V induced; 12 x 12 / 12.5 = 11.52 V at the load; 4 % regulation.
    EXPECT_FLOAT_EQ(b.sec(0, SecIdealVolt), 12);
    EXPECT_FLOAT_EQ(b.sec(0, SecNoLoadVolt), 12);
    EXPECT_FLOAT_EQ(b.sec(0, SecEmf), 12);
    EXPECT_NEAR(b.sec(0, SecFullVolt), 11.52, 1e-5);
    EXPECT_FLOAT_EQ(b.sec(0, SecRegul), 4);
    EXPECT_FLOAT_EQ(b.sec(0, SecCurDens), 3.54f);  // 1 A / (pi/4 x 0.36 mm2) = 3.537
    // Primary: no drop, so the EMF is the supply; the input current holds the load current
    // and the magnetising and loss currents.
    EXPECT_FLOAT_EQ(b.pri(0, PriEmf), 220);
    const double im = b.d().LoadField * b.d().PathLength / 1100.0;
    const double ia = b.d().IronLoss / 220.0 + 60.0 / 1100;
    EXPECT_NEAR(b.d().InputCurrent, std::sqrt(im * im + ia * ia), 1e-6);
    EXPECT_GT(b.d().InputCurrent, 60.0 / 1100);
    EXPECT_GT(b.d().NoLoadCurCalc, 0);
    EXPECT_LT(b.d().NoLoadCurCalc, b.d().InputCurrent);
    // Iron loss at the simulated flux density: (B / 1.5)^2 x Ps x weight.
    const double ps = CSng(CSng(bLoad / 1.5) * CSng(bLoad / 1.5)) * 3.22;
    EXPECT_NEAR(b.d().IronLoss, ps * 0.75, 1e-4);
    EXPECT_EQ(b.d().PriCopperLoss, 0);
}

TEST(DesignCommandsEmulation, PrimaryResistanceLowersTheFluxDensityAndTheSecondaryVoltages) {
    Cmd b;
    simulationExample(b);
    const float lossless = b.cmd.EmulCalc();
    const float ideal = b.sec(0, SecFullVolt);
    Cmd r;
    simulationExample(r);
    r.pri(0, PriRes) = 20;
    r.d().HotFactor = 1.25f;
    const float withDrop = r.cmd.EmulCalc();
    EXPECT_LT(withDrop, lossless);
    EXPECT_LT(r.sec(0, SecFullVolt), ideal);
    EXPECT_LT(r.pri(0, PriEmf), 220);
    EXPECT_GT(r.d().PriCopperLoss, 0);
    // The no-load voltage takes the cold resistance and the loss current only.
    EXPECT_GT(r.sec(0, SecNoLoadVolt), r.sec(0, SecFullVolt));
    EXPECT_LT(r.sec(0, SecNoLoadVolt), 12);
    EXPECT_NEAR(r.d().PriCopperLoss, r.d().InputCurrent * r.d().InputCurrent * 20, 1e-4);
    EXPECT_NEAR(r.d().NoLoadCopperLoss, r.d().NoLoadCurCalc * r.d().NoLoadCurCalc * 20 / 1.25, 1e-6);
}

TEST(DesignCommandsEmulation, TapChainsAddTheLaterSectionsOfAWinding) {
    Cmd b;
    simulationExample(b);
    DesignRecord& d = b.d();
    // Rows 0..2: one winding tapped twice (common end "9"); row 3 its own; row 4 has no turns,
    // row 5 shares row 3's end but lies beyond the gap.
    const char* ends[] = {"9", "9", "9", "7", "7", "7"};
    const float res[] = {0.5f, 0.3f, 0.2f, 0.4f, 0.6f, 0.7f};
    const float turns[] = {60, 40, 20, 30, 0, 25};
    for (int i = 0; i < 6; ++i) {
        d.SecLeadNo(i, 1) = fixedText(ends[i], kLeadNoBytes);
        b.sec(i, SecRes) = res[i];
        b.sec(i, SecTurns) = turns[i];
        b.sec(i, SecLoadRes) = 10;
        b.sec(i, SecCur) = 0.5f;
        b.sec(i, SecWireDia) = 0.4f;
    }
    b.sec(11, SecRes) = 0.9f;
    b.cmd.EmulCalc();
    EXPECT_FLOAT_EQ(b.sec(0, SecWindRes), 1.0f);
    EXPECT_FLOAT_EQ(b.sec(1, SecWindRes), 0.5f);
    EXPECT_FLOAT_EQ(b.sec(2, SecWindRes), 0.2f);
    EXPECT_FLOAT_EQ(b.sec(3, SecWindRes), 0.4f);  // the chain breaks at the row without turns
    EXPECT_EQ(b.sec(5, SecWindRes), 0);           // rows after the gap are not reached
    EXPECT_FLOAT_EQ(b.sec(11, SecWindRes), 0.9f);
    // Simulated voltages stop at the first row without turns too.
    EXPECT_GT(b.sec(3, SecFullVolt), 0);
    EXPECT_EQ(b.sec(5, SecFullVolt), 0);
}

TEST(DesignCommandsEmulation, CombinedPrimariesTakeHalfTheIronLossAndRowZerosResistance) {
    // Two halves of 110 V, 550 turns each; resistances 6 and 9 ohm; 2 W of iron loss before.
    auto run = [](bool combined) {
        Cmd b;
        simulationExample(b);
        b.ctx.Settings.PriCombSel = combined ? -1 : 0;
        b.pri(0, PriVolt) = 220;
        b.pri(0, PriTurns) = 1100;
        b.pri(0, PriRes) = 6;
        b.pri(1, PriVolt) = 220;
        b.pri(1, PriTurns) = 1100;
        b.pri(1, PriRes) = 9;
        b.pri(1, PriWireDia) = 0.3f;
        b.d().NoLoadIronLoss = 2;
        b.cmd.EmulCalc();
        return b.d().NoLoadIronLoss;
    };
    const double K = 4.44 * 50 * static_cast<double>(0.95f) * 22 * 32;
    auto lossAt = [&](double b0) {
        const float x = CSng(b0 / 1.5);
        return CSng(static_cast<double>(CSng(static_cast<double>(x) * x)) * 3.22) * 0.75;
    };
    const double b0Combined = CSng((220 - 6 * (0.5 * 2 / 220)) * 1e6 / (1100 * K));
    const double b0Independent = CSng((220 - (2.0 / 220) * 6) * 1e6 / (1100 * K));
    EXPECT_NEAR(run(true), lossAt(b0Combined), 1e-6);
    EXPECT_NEAR(run(false), lossAt(b0Independent), 1e-6);
}

}  // namespace
}  // namespace kolvar::test
