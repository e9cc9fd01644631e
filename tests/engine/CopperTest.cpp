/*
 * Tests the copper and fill stages. PriCopperCalc and SecCopperCalc turn each row's wire length
 * and its per-length resistance, mass and price into resistance at the working temperature,
 * weight, cost and losses, and add them into the design record. FillRateCalc turns the copper
 * areas and builds into window fill and build ratios. Each test fills rows of an EngineBench,
 * calls one engine method and checks the fields it wrote. Both copper passes set the same
 * HotFactor, which scales every hot resistance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "base/Fault.h"

namespace kolvar::test {
namespace {

// Derives the per-length values from the diameter, so resistance, weight and losses can be checked
// against closed forms. Resistance comes out as PriLineRes × PriWireLen / 1000 × HotFactor.
void setCopperRow(EngineBench& b, int row, float turns, float dia, float len) {
    b.pri(row, PriSectTurns) = turns;
    b.pri(row, PriWireDia) = dia;
    b.pri(row, PriWireLen) = len;
    b.pri(row, PriLineRes) = CSng(1000 * kRho20 / (0.785398163397448 * dia * dia));
    b.pri(row, PriLineMass) = CSng(kCopperDensity * 0.785398163397448 * dia * dia);
    // With 0.1 A full-load current the load loss is 0.1² = 0.01 times the hot resistance.
    b.pri(row, PriLinePrice) = 60;
    b.pri(row, PriFullCur) = 0.1f;
    b.pri(row, PriNoLoadCur) = 0.02f;
}

TEST(CopperCalc, TemperatureFactorOfClassAndCoilTemperature) {
    struct Case {
        bool hot;
        std::string isoClass;
        int32_t ambient;
        float rise;
        float factor;
    };
    // Factor = (234.5 + T) / 254.5 to three places. T is fixed by the class, or is ambient plus
    // rise when hot resistance is chosen.
    const std::vector<Case> cases = {
        {false, "F", 40, 60, 1.413f},  // (125 + 234.5) / 254.5 = 1.41257
        {true, "F", 40, 60, 1.314f},   // (40 + 234.5 + 60) / 254.5 = 1.31434
        {false, "A", 25, 0, 1.216f},   // 75 degC
        {false, "E", 25, 0, 1.275f},   // 90 degC: 1.27505
        {false, "B", 25, 0, 1.314f},   // 100 degC
        {false, "H", 25, 0, 1.511f},   // 150 degC
        {false, "a", 25, 0, 0.921f},   // unknown class: 0 degC
    };
    for (const Case& c : cases) {
        EngineBench b;
        b.st.mHotRes = c.hot;
        b.d().IsoClass = c.isoClass;
        b.d().Ambient = c.ambient;
        b.d().CoilRise = c.rise;
        b.eng.PriCopperCalc();
        EXPECT_EQ(b.d().HotFactor, c.factor) << c.isoClass << (c.hot ? " hot" : " cold");
        // Cleared so the next check proves that SecCopperCalc sets the factor itself.
        b.d().HotFactor = 0;
        b.eng.SecCopperCalc();
        EXPECT_EQ(b.d().HotFactor, c.factor);
    }
}

TEST(PriCopperCalc, ResistanceWeightCostAndLosses) {
    EngineBench b;
    b.d().IsoClass = "F";
    setCopperRow(b, 0, 500, 0.3f, 40);
    b.eng.PriCopperCalc();
    const double area = 0.785398163397448 * 0.09;  // mm2
    // rho l / A at 125 degC: the 20 degC resistivity times (234.5 + 125) / 254.5 (to 0.001).
    EXPECT_NEAR(b.pri(0, PriRes), kRho20 * 40 / area * 1.413, 1e-5);
    // The ratio to the unrounded factor allows for rounding 1.41257 to 1.413.
    EXPECT_NEAR(b.pri(0, PriRes) / (kRho20 * 40 / area * (234.5 + 125) / 254.5), 1, 5e-4);
    // Copper weight: density times volume.
    EXPECT_NEAR(b.pri(0, PriWeight), 8890 * area * 1e-6 * 40, 1e-7);
    EXPECT_EQ(b.d().PriCopperWeight, b.pri(0, PriWeight));
    // Cost is price per weight times weight, rounded to two decimals.
    EXPECT_FLOAT_EQ(b.pri(0, PriCost), CSng(RoundTo(60.0 * b.pri(0, PriWeight), 2)));
    // Copper area is bare cross-section times section turns: 0.0707 × 500 = 35.34 mm².
    EXPECT_NEAR(b.d().PriCopperArea, 0.785398 * 0.09 * 500, 1e-4);
    EXPECT_FLOAT_EQ(b.pri(0, PriLoadLoss), 0.01f * b.pri(0, PriRes));
    EXPECT_EQ(b.d().PriCopperLoss, b.pri(0, PriLoadLoss));
}

TEST(PriCopperCalc, NoLoadLossAtTheColdResistance) {
    EngineBench b;
    b.d().IsoClass = "F";  // factor 1.413
    setCopperRow(b, 0, 500, 0.3f, 0);
    b.pri(0, PriLineRes) = 1000;
    // Chosen so that 1000 × length / 1000 × 1.413 = 2 ohm.
    b.pri(0, PriWireLen) = CSng(2 / 1.413);  // 2 ohm at the working temperature
    b.pri(0, PriNoLoadCur) = 0.5f;
    b.eng.PriCopperCalc();
    EXPECT_NEAR(b.pri(0, PriRes), 2, 1e-6);
    // No-load loss uses the resistance before the factor: 0.5² × 2 / 1.413 = 0.354 W.
    EXPECT_NEAR(b.pri(0, PriNoLoadLoss), 0.25 * 2 / 1.413, 1e-6);  // 1.415 ohm cold
    EXPECT_EQ(b.d().NoLoadCopperLoss, b.pri(0, PriNoLoadLoss));
}

TEST(PriCopperCalc, ASectionOfOneTurnIsInUse) {
    EngineBench b;
    b.d().IsoClass = "B";
    setCopperRow(b, 0, 500, 0.3f, 40);
    setCopperRow(b, 1, 1, 0.3f, 0.08f);
    setCopperRow(b, 2, 200, 0.3f, 20);
    // Overwritten because row 2 still lies before the first row not in use.
    b.pri(2, PriWeight) = 99;  // stale
    setCopperRow(b, 3, 0.5f, 0.3f, 20);
    b.pri(3, PriWeight) = 77;
    b.eng.PriCopperCalc();
    EXPECT_GT(b.pri(1, PriWeight), 0);
    EXPECT_NEAR(b.pri(2, PriWeight), 8890 * 0.785398163397448 * 0.09e-6 * 20, 1e-7);
    EXPECT_EQ(b.pri(3, PriWeight), 77);  // not in use: the loop ends there
    // The total sums rows 0 to 2 only.
    EXPECT_NEAR(b.d().PriCopperWeight, (40 + 0.08 + 20) * 8890 * 0.785398163397448 * 0.09e-6, 1e-6);
}

TEST(PriCopperCalc, ShieldWeights) {
    auto weights = [](const std::string& matl, int32_t structure, int16_t shield) {
        EngineBench b;
        blankLeads(b.d());
        b.d().StaticShield = shield;
        b.d().BobbinStruc = structure;
        b.d().ShieldMatl(0) = fixedText(matl, kShieldMatlBytes);
        b.d().ShieldData(0) = 0.1f;
        b.d().ShieldData(1) = 0.2f;
        b.d().ShieldData(2) = 80;
        b.d().ShieldData(3) = 100;
        // The -1 values show which shield weights PriCopperCalc writes.
        b.d().ShieldData(4) = -1;
        b.d().ShieldData(5) = -1;
        b.d().ShieldData(6) = -1;
        b.d().PriWidth = 20;
        b.d().SecWidth = 10;
        b.eng.PriCopperCalc();
        return std::array<float, 3>{b.d().ShieldData(4), b.d().ShieldData(5), b.d().ShieldData(6)};
    };
    const auto foil = weights("铜箔", 1, -1);
    // Foil weight is thickness × 8.89 × length × width × 1e-6, with entries 0 and 2 for the first
    // shield.
    EXPECT_NEAR(foil[0], 0.1 * 8.89 * 80 * 20 * 1e-6, 1e-9);
    EXPECT_NEAR(foil[1], 0.2 * 8.89 * 100 * 20 * 1e-6, 1e-9);  // one-section: primary width
    EXPECT_NEAR(foil[2], foil[0] + foil[1], 1e-9);
    const auto wire = weights("漆包线一层", 1, -1);  // one layer of round wire: pi/4 of foil
    EXPECT_NEAR(wire[0] / foil[0], 0.785398, 1e-6);
    EXPECT_NEAR(wire[1] / foil[1], 0.785398, 1e-6);
    const auto split = weights("铜箔", 2, -1);
    EXPECT_NEAR(split[1], 0.2 * 8.89 * 100 * 10 * 1e-6, 1e-9);  // own section: secondary width
    // With no static shield the -1 values stay.
    const auto none = weights("铜箔", 1, 0);
    EXPECT_EQ(none[0], -1);
    EXPECT_EQ(none[2], -1);
}

TEST(SecCopperCalc, LoadLossFromTheTerminalVoltage) {
    EngineBench b;
    b.d().IsoClass = "A";
    // A reference, so the values written here are the ones the engine reads.
    Array2<float>& sc = b.d().SecondaryTable;
    sc(0, SecSectTurns) = 60;
    sc(0, SecWireDia) = 0.5f;
    sc(0, SecWireLen) = 5;
    sc(0, SecLineRes) = 89.3f;
    sc(0, SecLineMass) = 1.746f;
    sc(0, SecLinePrice) = 60;
    sc(0, SecFullVolt) = 11.5f;
    sc(0, SecLoadRes) = 12;
    b.eng.SecCopperCalc();
    const double res = 89.3 * 0.005 * 1.216;
    EXPECT_NEAR(sc(0, SecRes), res, 1e-6);
    // The load current is terminal voltage over load resistance: (11.5 / 12)² × R.
    EXPECT_NEAR(sc(0, SecLoadLoss), std::pow(11.5 / 12, 2) * res, 1e-6);
    EXPECT_EQ(b.d().SecCopperLoss, sc(0, SecLoadLoss));
    EXPECT_NEAR(b.d().SecCopperWeight, 1.746 * 0.005, 1e-8);

    sc(0, SecLoadRes) = 0;  // a row in use without a load resistance
    EXPECT_THROW(b.eng.SecCopperCalc(), RuntimeFault);
}

TEST(FillRateCalc, BuildRatiosAndFreeWindow) {
    EngineBench b;
    DesignRecord& d = b.d();
    d.DimC = 19.2f;
    d.DimD = 12.8f;
    // The window width is (E − D) / 2 = 6.4 mm.
    d.DimE = 25.6f;  // window 6.4 x 19.2 = 122.88 mm2
    d.PriCopperArea = 20;
    d.SecCopperArea = 25;
    d.BuildLimit = 10;
    d.PriBuild = 4;
    d.SecBuild = 3;
    d.PriWidth = 8;
    d.SecWidth = 8;
    d.BobbinStruc = 2;
    b.eng.FillRateCalc();
    EXPECT_FLOAT_EQ(d.WindowFill, 36.6f);  // 45 / 122.88 = 36.62 %
    // Build ratio is build over limit in percent: 4 / 10 gives 40. The one-section bobbin below
    // adds both builds: 7 / 10 gives 70.
    EXPECT_EQ(d.BuildRatio, 40);
    EXPECT_EQ(d.SecBuildRatio, 30);
    EXPECT_FLOAT_EQ(b.st.mFreeWin, 0.65f);
    // The wind-area ratio uses the sum of both widths here, but only the primary width for
    // structure 1.
    EXPECT_EQ(d.WindAreaRatio, std::floor(16.0 * 100 * 10 / 122.88 + 0.5));

    d.BobbinStruc = 1;
    d.SecBuildRatio = 0;
    b.eng.FillRateCalc();
    EXPECT_EQ(d.BuildRatio, 70);
    EXPECT_FLOAT_EQ(b.st.mFreeWin, 0.3f);
    EXPECT_EQ(d.SecBuildRatio, 0);
    EXPECT_EQ(d.WindAreaRatio, std::floor(8.0 * 100 * 10 / 122.88 + 0.5));

    // Only the fill is recomputed, so the free window keeps its set value. 25 / 122.88 gives 20.3
    // %.
    d.BobbinStruc = 4;  // unknown structure: only the fill
    d.PriCopperArea = 0;
    b.st.mFreeWin = 0.123f;
    b.eng.FillRateCalc();
    EXPECT_FLOAT_EQ(d.WindowFill, 20.3f);
    EXPECT_EQ(b.st.mFreeWin, 0.123f);

    // A zero build limit makes FillRateCalc throw.
    d.BuildLimit = 0;
    d.BobbinStruc = 1;
    EXPECT_THROW(b.eng.FillRateCalc(), RuntimeFault);
}

}  // namespace
}  // namespace kolvar::test
