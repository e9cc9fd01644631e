#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "base/Fault.h"

namespace kolvar::test {
namespace {

// A 20 mm wide winding space on a bobbin of 60 mm perimeter, ordinary winder, layered
// winding; 0.1 mm under the first winding, 0.05 mm between layers, nothing else.
void setupBuild(EngineBench& b) {
    blankLeads(b.d());
    b.ctx.Settings.WindSkill = 3;
    b.d().WindMethod = "顺绕";
    b.d().PriWidth = 20;
    b.d().SecWidth = 20;
    b.d().BobbinPerim = 60;
    b.d().BobbinStruc = 1;
    b.d().IsoThick(1) = 0.1f;
    b.d().IsoThick(3) = 0.05f;
}

void setPri(EngineBench& b, int row, float turns, float bare, float outer) {
    b.pri(row, PriTurns) = turns;
    b.pri(row, PriSectTurns) = turns;
    b.pri(row, PriWireDia) = bare;
    b.pri(row, PriOuterDia) = outer;
}

void setSec(EngineBench& b, int row, float turns, float bare, float outer) {
    b.sec(row, SecTurns) = turns;
    b.sec(row, SecSectTurns) = turns;
    b.sec(row, SecWireDia) = bare;
    b.sec(row, SecOuterDia) = outer;
}

double turnMm(double r) {
    return 6.28318 * r + 60;
}

TEST(WindingFactors, ByBareDiameterAndSkill) {
    struct Case {
        float dia;
        int32_t skill;
        float fa, fc;
    };
    const std::vector<Case> cases = {
        {0.10f, 3, 1.12f, 1.13f},
        {0.11f, 3, 1.08f, 1.1f},
        {0.149f, 3, 1.08f, 1.1f},
        {0.15f, 3, 1.05f, 1.07f},
        {0.3f, 0, 1.05f, 1.07f},
        {0.3f, 1, CSng(static_cast<double>(1.05f) * 1.05f), CSng(static_cast<double>(1.07f) * 1.05f)},
        {0.3f, 5, CSng(static_cast<double>(1.05f) * 0.97f), CSng(static_cast<double>(1.07f) * 0.97f)},
    };
    for (const Case& c : cases) {
        const WindFactors wf = WindingFactors(c.dia, c.skill);
        EXPECT_EQ(wf.fa, c.fa) << c.dia << " " << c.skill;
        EXPECT_EQ(wf.fc, c.fc) << c.dia << " " << c.skill;
    }
}

TEST(PriLayerCalc, WorkedLayerExample) {
    EngineBench b;
    setupBuild(b);
    setPri(b, 0, 100, 0.3f, 0.35f);
    b.eng.PriLayerCalc();
    EXPECT_EQ(b.pri(0, PriTurnsLayer), 54);
    EXPECT_EQ(b.pri(0, PriLayers), 2);
    EXPECT_NEAR(b.d().PriBuild, 0.899, 1e-6);
    EXPECT_NEAR(b.d().PriIsoBuild, 0.15, 1e-6);
    // Layer centres at 0.28725 and 0.71175 mm: 54 and 46 turns.
    const double length = 54 * turnMm(0.28725) + 46 * turnMm(0.71175);
    EXPECT_NEAR(b.pri(0, PriWireLen), length * 0.001, 2e-6);
    EXPECT_NEAR(b.pri(0, PriWireLen), 6.3032, 5e-5);
    EXPECT_NEAR(b.pri(0, PriTurnLen), 0.063032, 5e-7);
    EXPECT_EQ(b.d().IsoThick(0), b.d().PriBuild);

    // The free width left is 20 - 20 * 47 / 54 = 2.593 mm: seven more turns of the same wire
    // (2.593 / 20 * 54 = 7.0) finish the last layer without a new one.
    setPri(b, 1, 7, 0.3f, 0.35f);
    b.eng.PriLayerCalc();
    EXPECT_NEAR(b.d().PriBuild, 0.899, 1e-6);
    EXPECT_EQ(b.pri(1, PriLayers), 1);
    EXPECT_NEAR(b.pri(1, PriWireLen), 7 * turnMm(0.71175) * 0.001, 2e-6);
    // An eighth turn needs a layer of its own.
    setPri(b, 1, 8, 0.3f, 0.35f);
    b.eng.PriLayerCalc();
    EXPECT_NEAR(b.d().PriBuild, 0.899 + 0.05 + 0.35 * 1.07, 1e-5);
}

TEST(PriLayerCalc, LayerCountsAndMeanTurns) {
    // One layer: the mean turn lies half a wire above the under-winding insulation.
    EngineBench one;
    setupBuild(one);
    setPri(one, 0, 30, 0.3f, 0.35f);
    one.eng.PriLayerCalc();
    EXPECT_EQ(one.pri(0, PriLayers), 1);
    EXPECT_NEAR(one.pri(0, PriTurnLen), turnMm(0.1 + 0.5 * 1.07 * 0.35) * 0.001, 1e-7);

    // An exact multiple of the turns per layer fills its last layer: no empty one.
    EngineBench full;
    setupBuild(full);
    setPri(full, 0, 108, 0.3f, 0.35f);
    full.eng.PriLayerCalc();
    EXPECT_EQ(full.pri(0, PriLayers), 2);
    EXPECT_NEAR(full.d().PriBuild, 0.1 + 0.05 + 2 * 0.35 * 1.07, 1e-5);
    EXPECT_NEAR(full.pri(0, PriWireLen), (54 * turnMm(0.28725) + 54 * turnMm(0.71175)) * 0.001, 2e-6);

    // Random winding takes 5 % more wire; any other method does not.
    EngineBench random;
    setupBuild(random);
    random.d().WindMethod = "乱绕";
    setPri(random, 0, 100, 0.3f, 0.35f);
    random.eng.PriLayerCalc();
    EXPECT_NEAR(random.pri(0, PriWireLen), 6.3032 * 1.05, 1e-4);
    random.d().WindMethod = "";
    random.eng.PriLayerCalc();
    EXPECT_NEAR(random.pri(0, PriWireLen), 6.3032, 5e-5);
}

TEST(PriLayerCalc, ASectionTakesTheLayersItsTurnsNeed) {
    // 54 turns a layer of the 0.35 mm wire on the 20 mm width: ceil(N / 54) layers, exact
    // multiples and not, on both sides; the build counts those layers and their insulation.
    struct Case {
        float turns;
        float layers;
    };
    const std::vector<Case> cases = {{1, 1},   {53, 1},  {54, 1},  {55, 2},
                                     {107, 2}, {108, 2}, {109, 3}, {162, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        EngineBench b;
        setupBuild(b);
        setPri(b, 0, c.turns, 0.3f, 0.35f);
        b.eng.PriLayerCalc();
        EXPECT_EQ(b.pri(0, PriTurnsLayer), 54);
        EXPECT_EQ(b.pri(0, PriLayers), c.layers);
        EXPECT_NEAR(b.d().PriBuild, 0.1 + (c.layers - 1) * 0.05 + c.layers * 0.35 * 1.07, 1e-5);
        EXPECT_NEAR(b.d().PriIsoBuild, 0.1 + (c.layers - 1) * 0.05, 1e-6);

        setSec(b, 0, c.turns, 0.3f, 0.35f);
        b.eng.SecLayerCalc();
        EXPECT_EQ(b.sec(0, SecTurnsLayer), 54);
        EXPECT_EQ(b.sec(0, SecLayers), c.layers);
    }

    // A later winding after a full layer starts a layer of its own; after a part-filled one
    // it first finishes that layer (the worked example: 7 more turns fit after 100).
    EngineBench b;
    setupBuild(b);
    setPri(b, 0, 108, 0.3f, 0.35f);
    setPri(b, 1, 7, 0.3f, 0.35f);
    b.eng.PriLayerCalc();
    EXPECT_EQ(b.pri(1, PriLayers), 1);
    EXPECT_NEAR(b.d().PriBuild, 0.1 + 0.05 + 2 * 0.35 * 1.07 + 0.05 + 0.35 * 1.07, 1e-5);
}

TEST(PriLayerCalc, LaterWindingsAndTheDiameterStep) {
    EngineBench b;
    setupBuild(b);
    b.d().IsoThick(5) = 0.05f;  // between windings
    setPri(b, 0, 100, 0.3f, 0.35f);
    setPri(b, 1, 60, 0.4f, 0.45f);  // thicker: a step of 0.1 mm
    b.eng.PriLayerCalc();
    // tpl of row 1 = Int(20 / (1.05 * 0.45)) = 42; k = CInt(2.593 / 20 * 42) = 5 turns on the
    // old layer, 55 on two new layers.
    EXPECT_EQ(b.pri(1, PriTurnsLayer), 42);
    EXPECT_NEAR(b.d().PriStepBuild, 0.1, 1e-6);
    const double build = 0.899 + 0.05 + 0.1 + 2 * 0.05 + 2 * 0.45 * 1.07;
    EXPECT_NEAR(b.d().PriBuild, build, 1e-5);
    EXPECT_NEAR(b.d().PriIsoBuild, 0.15 + 0.05 + 2 * 0.05, 1e-6);
    // The 5 turns on the old layer lie at r - 0.5 fc D with r the top of row 0 plus the
    // winding insulation and the step; then 42 turns and 13 turns on the new layers.
    const double r = 0.899 + 0.05 + 0.1;
    const double r1 = r + 0.05 + 0.5 * 1.07 * 0.45;
    const double r2 = r1 + 1.07 * 0.45 + 0.05;
    const double len = 5 * turnMm(r - 0.5 * 1.07 * 0.45) + 42 * turnMm(r1) + 13 * turnMm(r2);
    EXPECT_NEAR(b.pri(1, PriWireLen), len * 0.001, 3e-6);
    EXPECT_NEAR(b.pri(1, PriTurnLen), len * 0.001 / 60, 1e-7);

    // A thinner later winding adds no step.
    setPri(b, 1, 60, 0.25f, 0.29f);
    b.eng.PriLayerCalc();
    EXPECT_EQ(b.d().PriStepBuild, 0);
}

TEST(PriLayerCalc, RowsAreLaidUpToTheFirstRowNotInUse) {
    EngineBench b;
    setupBuild(b);
    setPri(b, 0, 100, 0.3f, 0.35f);
    setPri(b, 1, 1, 0.3f, 0.35f);  // a section of exactly one turn is in use
    setPri(b, 2, 0.5f, 0.3f, 0.35f);
    setPri(b, 3, 40, 0.3f, 0.35f);
    b.pri(3, PriWireLen) = 77;
    b.eng.PriLayerCalc();
    EXPECT_NEAR(b.pri(1, PriWireLen), turnMm(0.71175) * 0.001, 1e-6);
    EXPECT_NEAR(b.pri(1, PriTurnLen), turnMm(0.71175) * 0.001, 1e-6);
    EXPECT_EQ(b.pri(3, PriWireLen), 77);  // row 3 is not laid after row 2
}

TEST(PriLayerCalc, BuildSumsStartFromNothingEveryCall) {
    EngineBench b;
    setupBuild(b);
    b.d().IsoThick(7) = 0.2f;
    b.d().PriBuild = 5;
    b.d().PriIsoBuild = 3;
    b.d().PriStepBuild = 1;
    setPri(b, 0, 0, 0.3f, 0.35f);  // no first winding
    setPri(b, 1, 50, 0.3f, 0.35f);
    b.eng.PriLayerCalc();
    EXPECT_NEAR(b.d().PriBuild, 0.2, 1e-7);  // only the insulation over the primaries
    EXPECT_NEAR(b.d().PriIsoBuild, 0.2, 1e-7);
    EXPECT_EQ(b.d().PriStepBuild, 0);
    EXPECT_EQ(b.pri(1, PriWireLen), 0);
    EXPECT_EQ(b.d().IsoThick(0), b.d().PriBuild);

    // Comb and secondary variants alike.
    b.ctx.Settings.PriCombSel = -1;
    b.d().PriBuild = 5;
    b.eng.PriLayerCalcComb();
    EXPECT_NEAR(b.d().PriBuild, 0.2, 1e-7);
    b.d().SecBuild = 4;
    b.d().SecIsoBuild = 2;
    b.d().SecStepBuild = 1;
    b.eng.SecLayerCalc();
    EXPECT_EQ(b.d().SecBuild, 0);
    EXPECT_EQ(b.d().SecIsoBuild, 0);
    EXPECT_EQ(b.d().SecStepBuild, 0);
    b.d().SecBuild = 4;
    b.eng.SecLayerCalcSplit();
    EXPECT_EQ(b.d().SecBuild, 0);
}

TEST(PriLayerCalc, ShieldOneNeedsALeadNumber) {
    EngineBench b;
    setupBuild(b);
    b.d().StaticShield = -1;
    b.d().ShieldData(0) = 0.05f;
    b.d().ShieldData(2) = 123;
    b.d().IsoThick(9) = 0.05f;
    setPri(b, 0, 100, 0.3f, 0.35f);
    b.eng.PriLayerCalc();
    EXPECT_NEAR(b.d().PriBuild, 0.899, 1e-6);
    EXPECT_EQ(b.d().ShieldData(2), 123);

    b.d().ShieldLeadNo(0) = leadNo("9");
    b.eng.PriLayerCalc();
    EXPECT_NEAR(b.d().PriBuild, 0.899 + 0.05 * 1.07 + 0.05, 1e-6);
    EXPECT_NEAR(b.d().ShieldData(2), (0.899 + 0.05 + 0.5 * 1.07 * 0.05) * 6.28318 + 60, 1e-4);
}

TEST(PriLayerCalc, AutotransformerLaysOnlyTheFirstWinding) {
    EngineBench b;
    setupBuild(b);
    b.ctx.Settings.AutoTrans = -1;
    b.d().IsoThick(7) = 0.2f;
    setPri(b, 0, 100, 0.3f, 0.35f);
    setPri(b, 1, 50, 0.3f, 0.35f);
    b.eng.PriLayerCalc();
    EXPECT_NEAR(b.d().IsoThick(0), 0.899, 1e-6);
    EXPECT_EQ(b.pri(1, PriWireLen), 0);

    const float before = b.d().PriBuild;
    b.eng.PriLayerCalcComb();
    EXPECT_EQ(b.ctx.LastMessageCode, 2050);
    EXPECT_EQ(b.d().PriBuild, before);
}

// A wire wider than its winding section lays nothing further and is told by its cause: a wire
// beyond the largest of its side's wire table (1304, 1305: two wires in parallel carry it), or
// a wire of the table that the bobbin's section cannot hold once across (1040), whichever row
// and build-up meets it.
TEST(PriLayerCalc, AWireWiderThanItsSectionIsToldByItsCause) {
    struct Case {
        const char* name;
        bool primary;
        int bobbin;  // 1 one-section (secondaries over the primaries), 3 drawer
        int row;     // the row whose wire is too wide
        float bare;  // its wire
        int code;
    };
    const float largest = 3.15f;  // the largest wire of both tables below
    const Case cases[] = {
        {"first primary beyond the table", true, 1, 0, 55.4f, 1304},
        {"later primary beyond the table", true, 1, 1, 25.0f, 1304},
        {"first secondary beyond the table, over the primaries", false, 1, 0, 25.0f, 1305},
        {"later secondary beyond the table, in its own section", false, 3, 1, 25.0f, 1305},
        {"first secondary of the table, section narrower than it", false, 3, 0, largest, 1040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineBench b;
        setupBuild(b);
        for (Array2<float>* t : {&b.ctx.Caches.PriLineData, &b.ctx.Caches.SecLineData}) {
            *t = Array2<float>(0, 2, 0, 5);
            (*t)(0, 5) = 2;
            (*t)(1, 1) = 0.3f;
            (*t)(1, 2) = 0.35f;
            (*t)(2, 1) = largest;
            (*t)(2, 2) = 3.3f;
        }
        b.d().BobbinStruc = c.bobbin;
        b.d().SecWidth = c.code == 1040 ? 3.0f : 20;
        setPri(b, 0, 100, 0.3f, 0.35f);
        setSec(b, 0, 40, 0.3f, 0.35f);
        if (c.row == 1) {
            setPri(b, 1, 30, 0.3f, 0.35f);
            setSec(b, 1, 30, 0.3f, 0.35f);
        }
        if (c.primary)
            setPri(b, c.row, c.row == 0 ? 100 : 30, c.bare, c.bare * 1.005f);
        else
            setSec(b, c.row, c.row == 0 ? 40 : 30, c.bare, c.bare * 1.005f);
        const bool laid = b.eng.LayPrimaries() && b.eng.LaySecondaries();
        EXPECT_FALSE(laid);
        EXPECT_EQ(b.ctx.LastMessageCode, c.code);
        if (c.primary)
            EXPECT_EQ(b.pri(c.row, PriTurnsLayer), 0);
        else
            EXPECT_EQ(b.sec(c.row, SecTurnsLayer), 0);
    }
    // The same coil on wires that fit lays whole.
    EngineBench b;
    setupBuild(b);
    setPri(b, 0, 100, 0.3f, 0.35f);
    setSec(b, 0, 40, 0.3f, 0.35f);
    EXPECT_TRUE(b.eng.LayPrimaries() && b.eng.LaySecondaries());
    EXPECT_EQ(b.ctx.LastMessageCode, 0);
}

TEST(PriLayerCalcComb, ThePairSharesTheWidth) {
    EngineBench b;
    setupBuild(b);
    b.ctx.Settings.PriCombSel = -1;
    setPri(b, 0, 100, 0.45f, 0.5f);
    setPri(b, 1, 100, 0, 0);
    b.eng.LayPrimaries();
    EXPECT_EQ(b.pri(0, PriTurnsLayer), 19);  // 38 for a single wire
    for (int col : {PriTurnLen, PriTurnsLayer, PriWireDia, PriWireLen, PriOuterDia, PriLayers})
        EXPECT_EQ(b.pri(1, col), b.pri(0, col)) << col;
    EXPECT_EQ(b.pri(0, PriLayers), 6);
}

TEST(SecLayerCalc, OneSectionBobbinWithShieldTwo) {
    EngineBench b;
    setupBuild(b);
    b.d().IsoThick(0) = 1.2f;  // the primary side
    b.d().IsoThick(11) = 0.05f;
    b.d().IsoThick(13) = 0.03f;
    b.d().IsoThick(17) = 0.1f;
    b.d().StaticShield = -1;
    b.d().ShieldLeadNo(1) = leadNo("10");
    b.d().ShieldData(1) = 0.05f;
    setSec(b, 0, 30, 0.5f, 0.544f);  // one layer: tpl = Int(20 / (0.544 * 1.05)) = 35
    b.eng.SecLayerCalc();
    const double shield = 0.05 * 1.07 + 0.05;
    EXPECT_NEAR(b.d().PriBuild, 1.2 + shield, 1e-6);
    EXPECT_NEAR(b.d().SecBuild, 0.544 * 1.07 + 0.1, 1e-6);
    EXPECT_NEAR(b.d().SecIsoBuild, shield + 0.1, 1e-6);
    // The first layer still starts from the primary build, not above the shield.
    EXPECT_NEAR(b.sec(0, SecTurnLen), turnMm(1.2 + 0.5 * 1.07 * 0.544) * 0.001, 1e-6);
    EXPECT_NEAR(b.d().ShieldData(3), (1.2 + 0.05 + 0.5 * 1.07 * 0.05) * 6.28318 + 60, 1e-4);

    // A second call gives the same builds (the shield is not added twice).
    const float pri = b.d().PriBuild, sec = b.d().SecBuild, iso = b.d().SecIsoBuild;
    b.eng.LaySecondaries();
    EXPECT_EQ(b.d().PriBuild, pri);
    EXPECT_EQ(b.d().SecBuild, sec);
    EXPECT_EQ(b.d().SecIsoBuild, iso);
}

TEST(SecLayerCalc, DiameterStepWithAndWithoutNewLayers) {
    EngineBench b;
    setupBuild(b);
    b.d().IsoThick(0) = 1;
    setSec(b, 0, 30, 0.3f, 0.35f);  // one layer of 54, free width 20 - 20 * 31 / 54
    setSec(b, 1, 5, 0.4f, 0.45f);   // fits on the old layer: plain step
    b.eng.SecLayerCalc();
    EXPECT_NEAR(b.d().SecStepBuild, 0.1, 1e-6);
    EXPECT_NEAR(b.d().SecBuild, 0.35 * 1.07 + 0.1, 1e-6);

    setSec(b, 1, 100, 0.4f, 0.45f);  // needs new layers: the step counts with fc
    b.eng.SecLayerCalc();
    EXPECT_NEAR(b.d().SecStepBuild, 0.1, 1e-6);
    // k = CInt((20 - 20 * 31 / 54) / 20 * 42) = 18 on the old layer, 82 on two new ones.
    EXPECT_NEAR(b.d().SecBuild, 0.35 * 1.07 + 0.1 * 1.07 + 2 * 0.45 * 1.07, 1e-5);
}

TEST(SecLayerCalc, RowsAreLaidUpToTheFirstRowNotInUse) {
    EngineBench b;
    setupBuild(b);
    b.d().IsoThick(0) = 1;
    setSec(b, 0, 30, 0.3f, 0.35f);
    setSec(b, 1, 1, 0.3f, 0.35f);  // one turn: in use
    setSec(b, 2, 0, 0, 0);
    setSec(b, 3, 20, 0.3f, 0.35f);
    b.sec(3, SecWireLen) = 55;
    b.eng.SecLayerCalc();
    EXPECT_GT(b.sec(1, SecWireLen), 0);
    EXPECT_EQ(b.sec(3, SecWireLen), 55);
}

TEST(SecLayerCalcSplit, OwnSectionWithShieldOverTheSecondaries) {
    EngineBench b;
    setupBuild(b);
    b.d().BobbinStruc = 2;
    b.d().SecWidth = 10;
    b.d().PriBuild = 2.5f;
    b.d().IsoThick(11) = 0.05f;
    b.d().IsoThick(13) = 0.05f;
    b.d().IsoThick(17) = 0.1f;
    b.d().StaticShield = -1;
    b.d().ShieldLeadNo(1) = leadNo("10");
    b.d().ShieldData(1) = 0.05f;
    setSec(b, 0, 30, 0.5f, 0.544f);  // tpl = Int(10 / (0.544 * 1.05)) = 17: two layers
    b.eng.LaySecondaries();
    const double coil = 0.1 + 0.05 + 2 * 0.544 * 1.07;  // under, between layers, wire
    const double b0 = coil + 0.1;                       // with the outer wrap
    EXPECT_NEAR(b.d().SecBuild, b0 + 0.05 * 1.07 + 0.05, 1e-5);
    EXPECT_NEAR(b.d().ShieldData(3), (b0 + 0.05 + 0.5 * 1.07 * 0.05) * 6.28318 + 60, 1e-3);
    EXPECT_EQ(b.d().PriBuild, 2.5f);  // not touched

    // Autotransformer: neither the outer wrap nor the shield.
    b.ctx.Settings.AutoTrans = -1;
    b.eng.SecLayerCalcSplit();
    EXPECT_NEAR(b.d().SecBuild, coil, 1e-5);
}

}  // namespace
}  // namespace kolvar::test
