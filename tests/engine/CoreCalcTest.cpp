#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "EngineFixture.h"
#include "base/Fault.h"

namespace kolvar::test {
namespace {

TEST(MountingHole, DiameterBySizeName) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"GE19", 4},    {"GB22", 5},    {"GE26", 5},   {"GE30", 6},   {"GE35", 6},      {"GE40", 6},
        {"GE14", 0},    {"G", 0},       {"EI66", 5},   {"EI76", 5},   {"EI86", 6.5},    {"EI96", 6.5},
        {"EI105", 6.5}, {"EI114", 6.5}, {"EI133", 7},  {"EI150", 8},  {"EI152", 8},     {"EI162", 8},
        {"EI168", 10},  {"EI180", 10},  {"EI190", 10}, {"EI192", 10}, {"EI216", 10},    {"EI222", 12},
        {"EI228", 12},  {"EI270", 12},  {"EI300", 12}, {"EI305", 12}, {"  EI133  ", 7},  // trimmed first
        {"ei66", 0},                                                                     // compared exactly
        {"EI28", 0},    {"EI57", 0},    {"", 0},
    };
    for (const auto& [name, dia] : cases) EXPECT_EQ(MountingHoleDia(name), dia) << name;
}

// A core of scrapless proportions (tongue 32 mm, window 16 x 48 mm) named after a size with
// a hole and after one without: the weights differ by one hole through the stack.
TEST(CoreCalc, CoreWeightLessOneMountingHole) {
    auto weigh = [](const std::string& name) {
        EngineBench b;
        setupSmallTransformer(b);
        DesignRecord& d = b.d();
        d.DimA = 96;
        d.DimB = 64;
        d.DimC = 48;
        d.DimD = 32;
        d.DimE = 64;
        d.DimF = 16;
        d.StackThick = 16;  // below 1 kg: weighed to 1 g
        d.CoreSpec = name;
        b.eng.CoreCalc();
        return d.CoreWeight;
    };
    const double plain = weigh("EI95");
    const double holed = weigh("EI96");
    // 96 x 80 less two windows 16 x 48, 16 mm deep at 7.65 g/cm3.
    EXPECT_NEAR(plain, (96.0 * 80 - 2 * 16 * 48) * 16 * 7.65e-6, 0.0005);
    const double hole = 0.25 * M_PI * 6.5 * 6.5 * 16 * 7.65e-6;  // kg
    EXPECT_NEAR(plain - holed, hole, 0.0011);                    // both rounded to 0.001 kg
}

TEST(CoreCalc, MagneticPathAgreesInBothBranches) {
    // With f = d/2 the outer-leg branch and the symmetric branch give the same path.
    auto path = [](float f) {
        EngineBench b;
        setupSmallTransformer(b);
        b.d().DimF = f;
        b.eng.CoreCalc();
        return b.d().PathLength;
    };
    const float half = path(6.4f);  // EI38: d = 12.8, f = d/2
    // s = 2 (c + (e - d)/2) = 2 (19.2 + 6.4) = 51.2; + pi x = 3.14159 * 6.4
    EXPECT_NEAR(half, (51.2 + 3.14159 * 6.4) * 0.1, 1e-5);
    const float other = path(6.4001f);
    EXPECT_NEAR(other, half, 1e-3);
}

TEST(CoreCalc, CoolingAreasAndWindowFaceOfBothHeatModels) {
    EngineBench b;
    setupSmallTransformer(b);
    DesignRecord& d = b.d();
    b.eng.CoreCalc();
    // EI38, stack 15: w = 6.4; working model.
    const double w = 6.4, c = 19.2, dd = 12.8, a = 38.4, bb = 25.6, f = 6.4, t = 15;
    const double coilWork = 0.01 * (2 * dd * w + 3.14159 * w * w) + 0.02 * c * (3.14159 * w + dd);
    EXPECT_FLOAT_EQ(d.CoilCoolArea, CSng(RoundTo(CSng(coilWork), 2)));
    EXPECT_FLOAT_EQ(d.CoreCoolArea,
                    CSng(RoundTo(CSng(0.01 * (2 * bb + a + 2 * f) * t + 0.04 * (a + c) * f), 2)));
    EXPECT_FLOAT_EQ(b.st.mWinArea, 5.76f);  // Int(2 * 19.2 * 15 + 0.5) * 0.01
    b.ctx.Settings.HeatModel = -1;
    b.eng.CoreCalc();
    const double coilIdeal = 0.02 * (2 * dd * w + 3.14159 * w * w) + 0.02 * c * (3.14159 * w + dd);
    EXPECT_FLOAT_EQ(d.CoilCoolArea, CSng(RoundTo(CSng(coilIdeal), 2)));
    EXPECT_FLOAT_EQ(d.CoreCoolArea, CSng(RoundTo(CSng(0.02 * (a + bb + f) * t + 0.04 * (a + c) * f), 2)));
}

// Turns per volt on a core of d = t = 10 mm, stacking factor 1, 50 Hz: Kv1 = 45.045.../B.
struct KvCase {
    double kv1;  // wanted unrounded Kv1
    int task;
    float regul;  // RegulKv for tasks 1/3, RegulTarget for 2/4
    float wantKv1;
    float wantKv2;
};

TEST(CoreCalc, TurnsPerVoltRoundingFollowsTheLargerOfBoth) {
    const std::vector<KvCase> cases = {
        {9.99963, 2, 4.0042f, 9.9996f, 10.4f},  // Kv2 >= 10: both to 0.0001
        {9.91234, 2, 0.38f, 9.912f, 9.95f},     // both below 10: 0.001
        {5.0, 1, 8, 5.0f, 5.435f},              // 5 / 0.92 = 5.4348
        {5.0, 3, 8, 5.0f, 5.435f},
        {5.0, 2, 8, 5.0f, 5.4f},  // 5 * 1.08
        {5.0, 4, 8, 5.0f, 5.4f},
        {12.0, 1, 8, 12.0f, 13.0435f},  // 12 / 0.92 = 13.04348
    };
    for (const KvCase& c : cases) {
        EngineBench b;
        setupSmallTransformer(b);
        DesignRecord& d = b.d();
        d.DimD = 10;
        d.StackThick = 10;
        d.StackFactor = 1;
        d.FluxDensity = CSng(1e6 / (50 * 4.44 * 100) / c.kv1);
        b.ctx.DesignTask = c.task;
        d.RegulKv = (c.task == 1 || c.task == 3) ? c.regul : 0;
        d.RegulTarget = (c.task == 2 || c.task == 4) ? c.regul : 10;
        b.eng.CoreCalc();
        EXPECT_EQ(d.PriTurnsPerVolt, c.wantKv1) << c.kv1 << " task " << c.task;
        EXPECT_EQ(d.SecTurnsPerVolt, c.wantKv2) << c.kv1 << " task " << c.task;
    }
}

TEST(CoreCalc, WithoutADesignTaskTheSecondaryTurnsPerVoltStay) {
    EngineBench b;
    setupSmallTransformer(b);
    b.ctx.DesignTask = 0;
    b.d().SecTurnsPerVolt = 7.25f;
    b.eng.CoreCalc();
    EXPECT_EQ(b.d().SecTurnsPerVolt, 7.25f);
    EXPECT_GT(b.d().PriTurnsPerVolt, 10.0f);
}

TEST(CoreCalc, TurnsPerVoltIsTheEmfEquation) {
    EngineBench b;
    setupSmallTransformer(b);
    b.eng.CoreCalc();
    const DesignRecord& d = b.d();
    // N/U = 1 / (4.44 f B A Kc), A in m2.
    const double area = 12.8e-3 * 15e-3;
    const double kv1 = 1 / (4.44 * 50 * 1.5 * area * 0.95);
    EXPECT_NEAR(d.PriTurnsPerVolt, kv1, 6e-5);
    EXPECT_NEAR(d.SecTurnsPerVolt, kv1 / 0.92, 6e-5);  // RegulKv 8 %, task 3
    EXPECT_EQ(b.pri(0, PriTurns), std::floor(115 * d.PriTurnsPerVolt + 0.5));
    EXPECT_EQ(b.sec(0, SecTurns), std::floor(12 * d.SecTurnsPerVolt + 0.5));
    // The core: EI38 lamination less both windows, no hole; volume of the whole transformer.
    EXPECT_NEAR(d.CoreWeight, (38.4 * (25.6 + 6.4) - 19.2 * 12.8) * 15 * 7.65e-6, 0.0005);
    EXPECT_NEAR(b.sec(0, SecVolume), 15 * 32 * 38.4 * 0.001 + 25.6 * 0.001 * 19.2 * 12.8, 1e-4);
}

TEST(CoreCalc, FieldsAndIronLossesAtNoLoadAndLoad) {
    EngineBench b;
    setupSmallTransformer(b);
    b.eng.CoreCalc();
    const DesignRecord& d = b.d();
    ASSERT_EQ(b.ctx.LastMessageCode, 0);
    // DW36050 at 1.5 T: 8.84 At/cm, the steel's whatever the 115 V primary.
    EXPECT_NEAR(d.NoLoadField, 8.84, 0.0006);
    // Load flux 1.5 * (1 - 8/200) = 1.44 T: between 1.40 (6.18) and 1.45 (7.4).
    EXPECT_NEAR(d.LoadField, 6.18 + (7.4 - 6.18) * 0.8, 0.001);
    // Loss per kg at B grows as (B/1.5)^2 from the reference 3.22 W/kg.
    EXPECT_NEAR(d.NoLoadIronLoss, 3.22 * d.CoreWeight, 0.001);
    EXPECT_NEAR(d.IronLoss, 3.22 * 0.96 * 0.96 * d.CoreWeight, 0.001);
    EXPECT_NEAR(d.SpecLoss, 3.22 * 0.96 * 0.96, 1e-5);  // left at the load value
}

TEST(CoreCalc, IronLossIsRoundedByItsSize) {
    // With user material at its reference point (1.5 T, 50 Hz) the loss per kg is the user Ps,
    // so the iron loss is Ps times the core weight.
    struct Band {
        double loss;
        float want;
    };
    const std::vector<Band> bands = {
        {0.99949, 0.999f},                    // below 1 W: 0.001 W steps
        {1.00630, 1.01f},                     // from 1 W: 0.01 W steps
        {9.99600, 10.0f},  {10.0400, 10.0f},  // from 10 W: 0.1 W steps
        {10.0600, 10.1f},
    };
    for (const Band& band : bands) {
        EngineBench b;
        setupSmallTransformer(b);
        b.ctx.Settings.MatDataSel = 1;
        b.ctx.Settings.UserPsRef = 0;
        b.d().RegulTarget = 0;  // load flux = no-load flux
        b.eng.CoreCalc();
        b.ctx.Settings.UserPs = CSng(band.loss / b.d().CoreWeight);
        b.eng.CoreCalc();
        EXPECT_EQ(b.d().NoLoadIronLoss, band.want) << band.loss;
        EXPECT_EQ(b.d().IronLoss, band.want) << band.loss;
    }
}

// The loss of a steel at a frequency is its figure scaled once, from the frequency it is stated
// at to the working one. The user's figures of DW36050 (3.6 W/kg at 1.5 T / 50 Hz) give the
// grade's own losses at 50 and at 60 Hz (at 60 Hz they came out 1.2^1.316 times the grade's),
// and a figure stated at 60 Hz is the loss of a 60 Hz design at that point.
TEST(CoreCalc, TheUsersSteelIsScaledToTheWorkingFrequencyOnce) {
    auto losses = [](int freq, auto set) {
        EngineBench b;
        setupSmallTransformer(b);
        b.d().WorkFreq = freq;
        b.d().RegulTarget = 0;  // load flux = no-load flux
        b.d().CalcTable(1, 10) = 3.6f;
        set(b.ctx.Settings, b.d());
        b.eng.CoreCalc();
        EXPECT_EQ(b.ctx.LastMessageCode, 0);
        return std::tuple{b.d().NoLoadIronLoss, b.d().IronLoss, b.d().CoreWeight};
    };
    auto user = [](float ps, float ref, float flux) {
        return [=](SettingsRecord& s, DesignRecord& d) {
            s.MatDataSel = 1;
            s.UserPs = ps;
            s.UserPsRef = ref;
            d.FluxDensity = flux;
        };
    };
    for (int freq : {50, 60}) {
        SCOPED_TRACE(freq);
        const auto grade = losses(freq, [](SettingsRecord& s, DesignRecord&) { s.MatDataSel = 0; });
        EXPECT_EQ(losses(freq, user(3.6f, 0, 1.5f)), grade);
        // At the point the figure is stated for: that figure per kg.
        for (const auto& [ps, ref, flux, stated] :
             {std::tuple{4.5f, 2.f, 1.5f, 60}, std::tuple{6.f, 3.f, 1.7f, 60},
              std::tuple{4.5f, 0.f, 1.5f, 50}, std::tuple{6.f, 1.f, 1.7f, 50}}) {
            const auto [noLoad, load, weight] = losses(freq, user(ps, ref, flux));
            const double want = ps * std::pow(static_cast<double>(freq) / stated, 1.316) * weight;
            EXPECT_NEAR(load, want, 0.001 + 1e-5 * want) << ps << " W/kg at reference point " << ref;
            EXPECT_EQ(noLoad, load);
        }
    }
}

TEST(CoreCalc, AMaterialCodeEndsTheCalculationAfterTheCurve) {
    EngineBench b;
    setupSmallTransformer(b);
    b.d().CoreMaterial = "XYZ";  // no magnetisation curve for this grade
    b.d().IronLoss = 123;
    b.eng.CoreCalc();
    EXPECT_EQ(b.ctx.LastMessageCode, 1303);
    EXPECT_EQ(b.d().IronLoss, 123);    // not reached
    EXPECT_GT(b.pri(0, PriTurns), 0);  // turns were computed before
}

TEST(CoreCalc, AZeroDimensionRaisesTheRunTimeFault) {
    EngineBench b;
    setupSmallTransformer(b);
    b.d().DimF = 0;
    EXPECT_THROW(b.eng.CoreCalc(), RuntimeFault);
    setupSmallTransformer(b);
    b.d().StackFactor = 0;
    EXPECT_THROW(b.eng.CoreCalc(), RuntimeFault);
}

TEST(PriCurrentCalc, IndependentPrimariesEachCarryTheWholeMagnetisingCurrent) {
    EngineBench b;
    setupSmallTransformer(b);
    DesignRecord& d = b.d();
    d.PathLength = 8;
    d.NoLoadField = 4;
    d.LoadField = 3;
    d.NoLoadIronLoss = 1.2f;
    d.IronLoss = 1.1f;
    b.pri(0, PriTurns) = 2000;
    b.pri(0, PriVolt) = 230;
    b.pri(0, PriLoadCur) = 0.05f;
    b.pri(1, PriTurns) = 1000;
    b.pri(1, PriVolt) = 115;
    b.pri(1, PriLoadCur) = 0.1f;
    b.pri(2, PriTurns) = 0.5f;  // not in use: the loop stops here
    b.pri(3, PriTurns) = 500;
    b.pri(3, PriFullCur) = 9;
    b.eng.PriCurrentCalc();
    const double i0 = std::sqrt(std::pow(8.0 * 4 / 2000, 2) + std::pow(1.2 / 230, 2));
    EXPECT_NEAR(b.pri(0, PriNoLoadCur), i0, 1e-7);
    EXPECT_NEAR(b.pri(0, PriLossCur), 1.1 / 230, 1e-8);
    EXPECT_NEAR(b.pri(0, PriFullCur), std::sqrt(std::pow(8.0 * 3 / 2000, 2) + std::pow(1.1 / 230 + 0.05, 2)),
                1e-7);
    EXPECT_NEAR(b.pri(1, PriFullCur), std::sqrt(std::pow(8.0 * 3 / 1000, 2) + std::pow(1.1 / 115 + 0.1, 2)),
                1e-7);
    EXPECT_EQ(b.pri(3, PriFullCur), 9);  // later rows keep their old currents
}

TEST(PriCurrentCalc, CombinedPrimariesShareOneCurrent) {
    EngineBench b;
    setupSmallTransformer(b);
    b.ctx.Settings.PriCombSel = -1;
    DesignRecord& d = b.d();
    d.PathLength = 8;
    d.NoLoadField = 4;
    d.LoadField = 3;
    d.NoLoadIronLoss = 1.2f;
    d.IronLoss = 1.1f;
    for (int i = 0; i <= 1; ++i) {
        b.pri(i, PriTurns) = 1000;
        b.pri(i, PriVolt) = 115;
    }
    b.pri(0, PriLoadCur) = 0.05f;
    b.pri(1, PriLoadCur) = 7;  // only row 0's reflected current counts
    b.eng.PriCurrentCalc();
    const double i1 = std::sqrt(std::pow(8.0 * 3 / 2000, 2) + std::pow(0.05 + 1.1 / 230, 2));
    EXPECT_NEAR(b.pri(0, PriFullCur), i1, 1e-7);
    for (int col : {PriNoLoadCur, PriLossCur, PriFullCur}) EXPECT_EQ(b.pri(0, col), b.pri(1, col));

    b.pri(1, PriTurns) = 0.5f;
    b.pri(0, PriFullCur) = 42;
    b.eng.PriCurrentCalc();
    EXPECT_EQ(b.ctx.LastMessageCode, 1019);
    EXPECT_EQ(b.pri(0, PriFullCur), 42);
}

}  // namespace
}  // namespace kolvar::test
