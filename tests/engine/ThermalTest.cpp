#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "base/Fault.h"
#include "engdata/Material.h"
#include "engdata/Thermal.h"
#include "shell/MessageIds.h"

namespace kolvar::test {
namespace {

TEST(AmbientFactor, PiecewiseLinearInTheAmbient) {
    const std::vector<std::pair<double, double>> cases = {
        {10, 0.94},      {25, 1.0},   {40, 1.06},  {50, 1.1},   {55, 1.1141667},
        {70, 1.1566667}, {80, 1.185}, {81, 1.203}, {100, 1.26}, {110, 1.29}};
    for (const auto& [t, g] : cases) EXPECT_NEAR(AmbientFactor(t), g, 1e-7) << t;
}

// Losses and cooling areas set by hand; no windings (the copper losses stay as set).
void setupHeat(EngineBench& b, float pfe, float pcu1, float pcu2) {
    DesignRecord& d = b.d();
    d.IronLoss = pfe;
    d.PriCopperLoss = pcu1;
    d.SecCopperLoss = pcu2;
    d.CoilCoolArea = 15;
    d.CoreCoolArea = 10;
    d.HeatCoef = 0.00134f;
    d.Ambient = 40;
    d.Pressure = 101.3f;
    b.st.mWinArea = 4;
    b.st.mFreeWin = 0.2f;
}

// The rise as the model defines it, with the correction laws of the engineering data.
double expectedRise(AppContext& ctx, double pfe, double pcu, double ratio, double A) {
    const DesignRecord& d = ctx.Design;
    const double t = (pfe + pcu) / ((1.5 * A / (ratio * d.CoilCoolArea) + 1) * (d.HeatCoef * d.CoilCoolArea));
    const float raw = CSng(t / (mdlData::PressureCoef(ctx, d.Pressure) * AmbientFactor(d.Ambient)));
    return raw / mdlData::TempRiseCoef(ctx, raw);
}

TEST(TempCalc, RiseFromLossesAndCooling) {
    EngineBench b;
    setupHeat(b, 1.0f, 0.6f, 0.4f);
    b.eng.TempCalc();
    const double A = 3 * 0.2 * 4 + 10;  // 12.4 cm2
    const double e = 1.0 * 1.5 * A / (1.0 * 15);
    const double ratio = std::sqrt(2 / (1 / e + 1));
    const double rise = expectedRise(b.ctx, 1.0, 1.0, CSng(ratio), A);
    EXPECT_FLOAT_EQ(b.d().RiseRatio, CSng(RoundTo(ratio, 3)));
    EXPECT_FLOAT_EQ(b.d().CoilRise, CSng(RoundTo(rise, 1)));
    EXPECT_FLOAT_EQ(b.d().CoreRise, CSng(RoundTo(CSng(rise) / CSng(ratio), 1)));
    EXPECT_GT(b.d().CoilRise, 20);
    EXPECT_LT(b.d().CoilRise, 60);
}

TEST(TempCalc, RiseRatioBranches) {
    EngineBench zero;
    setupHeat(zero, 1.0f, 0, 0);  // no copper loss: sqrt(0.5)
    zero.eng.TempCalc();
    EXPECT_FLOAT_EQ(zero.d().RiseRatio, 0.707f);

    EngineBench one;  // e exactly 1: 1 * 1.5 * 10 / (1 * 15)
    setupHeat(one, 1.0f, 0.5f, 0.5f);
    one.st.mFreeWin = 0;
    one.eng.TempCalc();
    EXPECT_EQ(one.d().RiseRatio, 1.0f);
    EXPECT_FLOAT_EQ(one.d().CoreRise, one.d().CoilRise);
}

TEST(TempCalc, FreeWindowIsCappedAtHalf) {
    EngineBench b;
    setupHeat(b, 1.0f, 0.5f, 0.5f);
    b.st.mFreeWin = 0.8f;
    b.eng.TempCalc();
    EXPECT_EQ(b.st.mFreeWin, 0.5f);  // and stays so
    const float capped = b.d().CoilRise;
    EngineBench c;
    setupHeat(c, 1.0f, 0.5f, 0.5f);
    c.st.mFreeWin = 0.5f;
    c.eng.TempCalc();
    EXPECT_EQ(c.d().CoilRise, capped);
}

TEST(TempCalc, NoPressureFactorRaisesTheFault) {
    EngineBench b;
    setupHeat(b, 1.0f, 0.5f, 0.5f);
    b.d().Pressure = 200;
    EXPECT_THROW(b.eng.TempCalc(), RuntimeFault);
    EXPECT_EQ(b.ctx.LastMessageCode, 1100);
}

// A one-turn primary whose copper loss at 20 degC is p20 and nothing else, all of it the
// load's current: the copper loss is p20 x HotFactor. Iron loss, areas and ambient as given;
// the usual flux density of 1.4 T.
void setupIteration(EngineBench& b, double p20, int32_t ambient) {
    setupHeat(b, 0.001f, 0, 0);
    b.d().IsoClass = "B";
    b.d().Ambient = ambient;
    b.d().HeatCoef = 0.001f;
    b.d().CoilCoolArea = 10;
    b.st.mWinArea = 0;
    b.st.mFreeWin = 0;
    b.pri(0, PriSectTurns) = 1;
    b.pri(0, PriWireDia) = 1;
    b.pri(0, PriLineRes) = 1000;
    b.pri(0, PriWireLen) = 1;
    b.pri(0, PriFullCur) = CSng(std::sqrt(p20));
    b.pri(0, PriLoadCur) = b.pri(0, PriFullCur);
    b.d().FluxDensity = 1.4f;
}

TEST(TempIterate, SettlesWithHotResistances) {
    EngineBench b;
    setupIteration(b, 0.01, 40);
    b.eng.TempIterate();
    EXPECT_EQ(b.ctx.LastMessageCode, 0);
    EXPECT_TRUE(b.st.mHotRes);
    // The copper was taken at the coil temperature of the pass before the last.
    EXPECT_NEAR(b.d().HotFactor, (40 + 234.5 + b.st.mLastRise) / 254.5, 6e-4);
    EXPECT_LE(std::fabs(b.d().CoilRise - b.st.mLastRise), 0.1f);
}

TEST(TempIterate, ASmallFirstRiseEndsAtOnceWithColdCopper) {
    EngineBench b;
    setupIteration(b, 1e-6, 40);
    b.d().IronLoss = 1e-6f;
    b.eng.TempIterate();
    EXPECT_EQ(b.ctx.LastMessageCode, 0);
    EXPECT_FALSE(b.st.mHotRes);
    EXPECT_EQ(b.d().HotFactor, 1.314f);  // class B, 100 degC
    EXPECT_LE(b.d().CoilRise, 0.1f);
}

// A runaway is told by what drives it, so that its text names what to change. The load's
// copper: the core too small for the coil (1109), or, short of the steel's knee, the flux
// density too low (1114); a lower flux density would only add turns. The core: its iron loss,
// or the primary copper of the magnetising current that sizes the primary wire above the knee,
// or a flux density above what the grade is worked at (1107, whose causes name the flux
// density). The primary copper was all taken as the load's, so that a primary carrying six
// times its load current as magnetising current was told as the core too small (1109).
TEST(TempIterate, ARunawayRiseStopsWithTheCodeOfWhatDrivesIt) {
    struct Case {
        const char* what;
        float ironLoss;
        float loadShare;  // of the primary current
        float flux;
        bool grades;
        int code;
    };
    const Case cases[] = {
        {"the load's copper", 0.001f, 1, 1.4f, false, msg::CopperRiseRunaway},
        {"the load's copper at the grade's limit", 0.001f, 1, 1.6f, true, msg::CopperRiseRunaway},
        {"the load's copper short of the knee", 0.001f, 1, 0.8f, false, msg::LowFluxRiseRunaway},
        {"the load's copper at the least flux density", 0.001f, 1, 0.0625f, false, msg::LowFluxRiseRunaway},
        {"the iron", 1e5f, 1, 1.4f, false, msg::RiseRunaway},
        {"the magnetising current", 0.001f, 1.0f / 6, 1.4f, false, msg::RiseRunaway},
        {"the magnetising current at 2 T", 0.001f, 1.0f / 6, 2.0f, false, msg::RiseRunaway},
        {"the load's copper beyond the grade's limit", 0.001f, 1, 1.8f, true, msg::RiseRunaway},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EngineBench b;
        setupIteration(b, 50, 40);
        b.d().IronLoss = k.ironLoss;
        b.d().FluxDensity = k.flux;
        b.pri(0, PriLoadCur) = b.pri(0, PriFullCur) * k.loadShare;
        if (k.grades) {
            mdlData::InitMaterialTable(b.ctx);
            b.d().CoreMaterial = "DW36050";  // worked up to 1.6 T
        }
        b.eng.TempIterate();
        EXPECT_EQ(b.ctx.LastMessageCode, k.code);
        EXPECT_GT(b.d().CoilRise, 3500);
    }
}

TEST(TempIterate, ARiseThatKeepsCreepingEndsAtTheBoundAsARunaway) {
    // Copper loss grows with the rise so that each pass closes only 1 % of the gap to a
    // fixed point near 3400 K: the rise is still moving by kelvins after the last pass.
    EngineBench b;
    setupIteration(b, 0.51932, -200);
    b.eng.TempIterate();
    EXPECT_EQ(b.ctx.LastMessageCode, msg::CopperRiseRunaway);
    const float last = b.d().CoilRise;
    EXPECT_LT(last, 3500);
    // One more pass would still move it by kelvins.
    b.eng.PriCopperCalc();
    b.eng.SecCopperCalc();
    b.eng.TempCalc();
    EXPECT_GT(b.d().CoilRise - last, 1);
}

// A coil over its window leaves a negative free window, which takes from the core side's
// cooling: the rise grows as the coil overfills, without bound where the cooling term reaches
// 0. Past it (and where the loss ratio leaves the rise ratio no root) the rise has run away:
// TempCalc says so and leaves the rise as it was, and TempIterate tells the runaway.
TEST(TempCalc, ACoilFarOverItsWindowRunsAway) {
    // 1 W of iron and 1 W of copper loss; the core side has 10 cm2 and the window faces 4 cm2:
    // the cooling term reaches 0 at a free window of -1.25, the rise ratio its root at -1.67.
    float last = 0;
    for (float freeWin : {0.0f, -0.3f, -0.8f, -1.2f}) {
        SCOPED_TRACE(freeWin);
        EngineBench b;
        setupHeat(b, 1.0f, 0.6f, 0.4f);
        b.st.mFreeWin = freeWin;
        ASSERT_TRUE(b.eng.TempCalc());
        EXPECT_GT(b.d().CoilRise, last);
        last = b.d().CoilRise;
    }
    for (float freeWin : {-1.3f, -1.5f, -2.0f, -5.0f}) {
        SCOPED_TRACE(freeWin);
        EngineBench b;
        setupHeat(b, 1.0f, 0.6f, 0.4f);
        b.st.mFreeWin = freeWin;
        b.d().CoilRise = 12.5f;
        EXPECT_FALSE(b.eng.TempCalc());
        EXPECT_EQ(b.d().CoilRise, 12.5f);
        EngineBench it;
        setupIteration(it, 0.5, 40);
        it.st.mWinArea = 4;
        it.st.mFreeWin = freeWin;
        it.eng.TempIterate();
        EXPECT_EQ(it.ctx.LastMessageCode, msg::CopperRiseRunaway);
    }
}

// An iron loss of 0 (a small core at a low flux density rounds it to 0) is the limit of a
// falling one: the rise ratio sqrt(2), the rise that of the copper loss alone.
TEST(TempCalc, NoIronLossIsTheLimitOfASmallOne) {
    EngineBench none;
    setupHeat(none, 0, 0.6f, 0.4f);
    ASSERT_TRUE(none.eng.TempCalc());
    EXPECT_FLOAT_EQ(none.d().RiseRatio, 1.414f);
    EngineBench tiny;
    setupHeat(tiny, 1e-9f, 0.6f, 0.4f);
    ASSERT_TRUE(tiny.eng.TempCalc());
    EXPECT_FLOAT_EQ(tiny.d().RiseRatio, none.d().RiseRatio);
    EXPECT_FLOAT_EQ(tiny.d().CoilRise, none.d().CoilRise);
    EXPECT_GT(none.d().CoilRise, 0);
    // No loss at all: no rise.
    EngineBench cold;
    setupHeat(cold, 0, 0, 0);
    ASSERT_TRUE(cold.eng.TempCalc());
    EXPECT_EQ(cold.d().CoilRise, 0);
}

}  // namespace
}  // namespace kolvar::test
