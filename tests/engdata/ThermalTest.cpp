// Thermal correction curves and the insulation layers of a configuration.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "EngFixture.h"
#include "engdata/Thermal.h"

namespace kolvar {
namespace {

// Quiet NaN fails every comparison, so these inputs miss every range of the curves and reach each
// function's own NaN branch.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// In-range rises from 0 to 180 give the curve value with code 0. The curve drops at the 85 break:
// 85 gives 1.085 but 85.001 gives 1.083. Past 180 the result is 1 with 1103, below 0 it is 1 with
// 1102, and NaN gives 1 with 1104.
TEST(TempRiseCoef, PiecewiseCurveAndItsLimits) {
    struct Case {
        float rise;
        double expected;
        int code;
    };
    const Case cases[] = {
        {10, 0.77, 0},   {12.5f, 0.79, 0},  {0, 0.69, 0},        {15, 0.81, 0},   {40, 0.955, 0},
        {80, 1.075, 0},  {85, 1.085, 0},    {85.001f, 1.083, 0}, {100, 1.1, 0},   {125, 1.145, 0},
        {180, 1.204, 0}, {180.5f, 1, 1103}, {-1, 1, 1102},       {kNaN, 1, 1104},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rise);
        AppContext ctx;
        // A fresh context each case, preset to 77, so a 0 afterwards shows the function wrote the
        // code rather than left it.
        ctx.LastMessageCode = 77;  // cleared on entry
        EXPECT_NEAR(mdlData::TempRiseCoef(ctx, k.rise), k.expected, 5e-6);
        EXPECT_EQ(ctx.LastMessageCode, k.code);
    }
}

// Both out-of-range sides give 0 with the same code 1100. Below 0 and above 180 are not told
// apart, while NaN gives 1 with 1101. At the 20 break the curve steps down: 20 gives 0.731, and
// 20.001 gives 0.730005.
TEST(PressureCoef, PiecewiseCurveAndItsLimits) {
    struct Case {
        float pressure;
        double expected;
        int code;
    };
    const Case cases[] = {
        {101.3f, 1.00025, 0}, {0, 0.505, 0},    {0.5f, 0.5275, 0},      {10, 0.661, 0},
        {15, 0.696, 0},       {20, 0.731, 0},   {20.001f, 0.730005, 0}, {100, 0.999, 0},
        {180, 1.197, 0},      {-0.5f, 0, 1100}, {181, 0, 1100},         {kNaN, 1, 1101},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pressure);
        AppContext ctx;
        // For every case but NaN, which expects 1101 itself, a pass proves the earlier code was
        // overwritten.
        ctx.LastMessageCode = 1101;  // a code from before is replaced
        EXPECT_NEAR(mdlData::PressureCoef(ctx, k.pressure), k.expected, 5e-6);
        EXPECT_EQ(ctx.LastMessageCode, k.code);
    }
}

// The layer thicknesses are indexed 1 to 18. Index 0 stays 0 and is not a layer.
TEST(LoadIsoMt, EighteenLayerThicknessesOfTheConfiguration) {
    test::EngFolder f;
    f.makeLib("IsoMLib.mdb", "IsoMLib.sql");
    f.ctx.Design.IsoTable = "EI1";
    mdlData::LoadIsoMt(f.ctx);
    EXPECT_EQ(f.ctx.LastMessageCode, 0);
    const auto& t = f.ctx.Caches.IsoLibThick;
    EXPECT_FLOAT_EQ(t(3), 0.1f);    // 2 x 0.05
    EXPECT_FLOAT_EQ(t(1), 0.05f);   // 2 x 0.025
    EXPECT_FLOAT_EQ(t(2), 0.075f);  // 3 x 0.025
    EXPECT_FLOAT_EQ(t(18), 0.025f);
    EXPECT_EQ(t(0), 0.0f);
    EXPECT_EQ(t.upper(), 18);
}

// On every failure the cached thickness at index 4 (0.33) must survive untouched, both for a
// missing library (2002) and for each bad table name (1315).
TEST(LoadIsoMt, MissingOrDamagedConfigurationKeepsTheThicknesses) {
    test::EngFolder f;
    AppContext& ctx = f.ctx;
    ctx.Caches.IsoLibThick(4) = 0.33f;

    ctx.Design.IsoTable = "EI1";
    mdlData::LoadIsoMt(ctx);  // no library yet
    EXPECT_EQ(ctx.LastMessageCode, 2002);
    EXPECT_EQ(ctx.Caches.IsoLibThick(4), 0.33f);

    f.makeLib("IsoMLib.mdb", "IsoMLib.sql");
    // These are a short table, one without thickness, an absent one, an empty name and a name
    // carrying quotes. Each must give the same code, 1315.
    const char* damaged[] = {"Short", "NoThick", "Nope", "", "EI1\"; DROP TABLE \"EI1"};
    for (const char* table : damaged) {
        SCOPED_TRACE(table);
        ctx.LastMessageCode = 0;
        ctx.Design.IsoTable = table;
        mdlData::LoadIsoMt(ctx);
        EXPECT_EQ(ctx.LastMessageCode, 1315);
        EXPECT_EQ(ctx.Caches.IsoLibThick(4), 0.33f);
    }

    // The quoted name above reached no SQL: the configuration is still there.
    ctx.LastMessageCode = 0;
    // Reloading EI1 afterwards proves the quoted name dropped no table; index 4 then takes the
    // library's 0.05.
    ctx.Design.IsoTable = "EI1";
    mdlData::LoadIsoMt(ctx);
    EXPECT_EQ(ctx.LastMessageCode, 0);
    EXPECT_FLOAT_EQ(ctx.Caches.IsoLibThick(4), 0.05f);
}

}  // namespace
}  // namespace kolvar
