// Steel grades and their laws: the grade table, the material data of a design, the loss law,
// the flux-density cap, the magnetisation curves and the empirical loss tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engdata/AppContext.h"
#include "engdata/Material.h"
#include "support/FakeHost.h"

namespace kolvar {
namespace {

AppContext withGrades() {
    AppContext ctx;
    mdlData::InitMaterialTable(ctx);
    return ctx;
}

TEST(GradeTable, HoldsTheFiveGradesInListOrder) {
    AppContext ctx = withGrades();
    const auto& c = ctx.Caches;
    EXPECT_EQ(c.GradeData(0, 0), 5.0f);
    struct Row {
        const char* name;
        float sf, density, typ, max, limit;
    };
    const Row rows[] = {{"DW36050", 0.95f, 7.65f, 3.22f, 3.6f, 1.6f},
                        {"50WW1000", 0.96f, 7.85f, 6.7f, 10.f, 1.7f},
                        {"B50A1000", 0.97f, 7.85f, 6.51f, 10.f, 1.75f},
                        {"H50", 0.96f, 7.85f, 7.f, 10.f, 1.7f},
                        {"50H1000", 0.96f, 7.85f, 7.f, 10.f, 1.7f}};
    for (int i = 1; i <= 5; ++i) {
        const Row& r = rows[i - 1];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(c.GradeName(i), r.name);
        EXPECT_EQ(c.GradeData(i, 1), r.sf);
        EXPECT_EQ(c.GradeData(i, 2), r.density);
        EXPECT_EQ(c.GradeData(i, 3), r.typ);
        EXPECT_EQ(c.GradeData(i, 4), r.max);
        EXPECT_EQ(c.GradeData(i, 5), r.limit);
        EXPECT_EQ(c.GradeData(i, 0), 0.0f);
    }
}

TEST(LimitB, CapsAtTheGradeLimitOverTheOverloadVoltage) {
    struct Case {
        const char* grade;
        float overVolt, B, expected, overVoltAfter;
    };
    const Case cases[] = {
        {"DW36050", 110, 1.5f, 1.454f, 110},  // 1.6 / 1.1 = 1.4545.. truncated
        {"50WW1000", 100, 1.5f, 1.5f, 100},   // cap 1.7 above B
        {"50WW1000", 100, 1.75f, 1.7f, 100},
        {"B50A1000", 115, 1.6f, 1.521f, 115},
        {"H50", 115, 1.4f, 1.4f, 115},
        {"DW36050", 99, 1.5f, 1.454f, 110},  // out of range: repaired to 110 first
        {"DW36050", 116, 1.5f, 1.454f, 110},
        {"DW36050", 100, 1.7f, 1.6f, 100},
        {"Z11", 110, 1.5f, 1.5f, 110},  // not in the table: B stands (never 0)
        {"Z11", 120, 1.5f, 1.5f, 110},  // ... and the setting is still repaired
        {"", 110, 1.62f, 1.62f, 110},
        {" H50", 110, 1.9f, 1.9f, 110},  // no trimming here
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.grade) + " at " + std::to_string(k.overVolt));
        AppContext ctx = withGrades();
        ctx.Design.CoreMaterial = k.grade;
        ctx.Settings.OverVolt = k.overVolt;
        EXPECT_FLOAT_EQ(mdlData::LimitB(ctx, k.B), k.expected);
        EXPECT_EQ(ctx.Settings.OverVolt, k.overVoltAfter);
        EXPECT_EQ(ctx.LastMessageCode, 0);
    }
}

TEST(IronLossCalc, BuiltInDataScalesWithTheSquareOfB) {
    struct Case {
        const char* grade;
        float B, Ps;
        double expected;
    };
    const double r17 = (1.5 / 1.7) * (1.5 / 1.7);
    const Case cases[] = {
        {"50WW1000", 1.5f, 6.7f, 6.7},  // at the reference flux density
        {"50WW1000", 1.2f, 6.7f, 6.7 * 0.64},
        {"Z11", 1.5f, 6.7f, 6.7 * r17},  // grain-oriented names refer to 1.7 T
        {"35Z135", 1.5f, 6.7f, 6.7 * r17},
        {"DQ151", 1.5f, 6.7f, 6.7 * r17},
        {"DQ1", 1.7f, 5.0f, 5.0},
        {"z11", 1.5f, 6.7f, 6.7},   // case counts
        {" Z11", 1.5f, 6.7f, 6.7},  // not trimmed
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.grade);
        AppContext ctx = withGrades();
        ctx.Design.CoreMaterial = k.grade;
        ctx.Settings.MatDataSel = 0;
        EXPECT_NEAR(mdlData::IronLossCalc(ctx, k.B, k.Ps), k.expected, 2e-6 * k.expected);
    }
}

// The user's figure is stated at its reference point; the law gives the loss at 50 Hz, as a
// grade's, and the design scales it to its working frequency once, whatever that is.
TEST(IronLossCalc, UserMaterialGivesTheLossAt50HzFromItsReferencePoint) {
    struct Case {
        float ref;
        float B;
        double expected;
    };
    const double from60 = std::pow(50.0 / 60.0, 1.316);  // about 1 / 1.2713
    const Case cases[] = {
        {0, 1.5f, 7.2},  {0, 1.2f, 7.2 * 0.64},   {1, 1.5f, 7.2 * 2.25 / 2.89},
        {1, 1.7f, 7.2},  {2, 1.5f, 7.2 * from60}, {3, 1.7f, 7.2 * from60},
        {4, 1.5f, 0},  // no such reference point
        {0.5f, 1.5f, 0},
    };
    for (const Case& k : cases) {
        for (int freq : {50, 60}) {
            SCOPED_TRACE(std::to_string(k.ref) + " " + std::to_string(freq));
            AppContext ctx = withGrades();
            ctx.Design.CoreMaterial = "anything";
            ctx.Design.WorkFreq = freq;
            ctx.Settings.MatDataSel = 1;
            ctx.Settings.UserPs = 7.2f;
            ctx.Settings.UserPsRef = k.ref;
            EXPECT_NEAR(mdlData::IronLossCalc(ctx, k.B, 99.f), k.expected, 1e-5 * (1 + k.expected));
        }
    }

    // At its reference of 1.5 T / 50 Hz the user's law is the grade's, to the last bit.
    for (float B : {0.8f, 1.2f, 1.45f, 1.5f, 1.63f}) {
        AppContext grade = withGrades();
        grade.Design.CoreMaterial = "DW36050";
        AppContext user = grade;
        user.Settings.MatDataSel = 1;
        user.Settings.UserPs = 3.6f;
        EXPECT_EQ(mdlData::IronLossCalc(user, B, 99.f), mdlData::IronLossCalc(grade, B, 3.6f)) << B;
    }

    AppContext other = withGrades();
    other.Settings.MatDataSel = 2;
    EXPECT_EQ(mdlData::IronLossCalc(other, 1.5f, 6.7f), 0.0f);
}

TEST(GetMaterialData, CopiesTheTrimmedGradesFigures) {
    struct Case {
        const char* grade;
        int sheet, psClass;
        float sf, density, specLoss;
    };
    const Case cases[] = {
        {" H50 ", 2, 1, 0.96f, 7.85f, 7.f},
        {"H50", 2, 2, 0.96f, 7.85f, 10.f},
        {"B50A1000", 2, 0, 0.97f, 7.85f, 7.44f},  // empirical: 0.93 x 8.0 on EI35, white sheet
        {"DW36050", 1, 1, 0.95f, 7.65f, 3.22f},
        {"DW36050", 1, 7, 0.95f, 7.65f, 2.5f},  // unknown class: Ps as it was
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.grade);
        AppContext ctx = withGrades();
        ctx.Design.CoreMaterial = k.grade;
        ctx.Design.CoreSpec = "EI35";
        ctx.Design.SpecLoss = 2.5f;
        ctx.Settings.SheetSel = k.sheet;
        ctx.Settings.PsClass = k.psClass;
        mdlData::GetMaterialData(ctx);
        EXPECT_FLOAT_EQ(ctx.Design.StackFactor, k.sf);
        EXPECT_FLOAT_EQ(ctx.Design.Density, k.density);
        EXPECT_FLOAT_EQ(ctx.Design.SpecLoss, k.specLoss);
        EXPECT_EQ(ctx.Design.CalcTable(1, 10), ctx.Design.SpecLoss);
        EXPECT_EQ(ctx.LastMessageCode, 0);
    }
}

TEST(GetMaterialData, SheetKindOutsideOneTwoOnlyCopiesTheLoss) {
    AppContext ctx = withGrades();
    ctx.Design.CoreMaterial = "H50";
    ctx.Design.StackFactor = 0.9f;
    ctx.Design.Density = 7.5f;
    ctx.Design.SpecLoss = 4.4f;
    ctx.Settings.SheetSel = 0;
    ctx.Settings.PsClass = 1;
    mdlData::GetMaterialData(ctx);
    EXPECT_EQ(ctx.Design.StackFactor, 0.9f);
    EXPECT_EQ(ctx.Design.SpecLoss, 4.4f);
    EXPECT_EQ(ctx.Design.CalcTable(1, 10), 4.4f);
    EXPECT_EQ(ctx.LastMessageCode, 0);
}

TEST(GetMaterialData, AGradeWithoutFiguresStopsWithBuiltInDataOnly) {
    // Unknown grade, nothing in the design: the engine would divide by 0.
    AppContext ctx = withGrades();
    ctx.Design.CoreMaterial = "M19";
    ctx.Settings.SheetSel = 2;
    ctx.Settings.PsClass = 1;
    mdlData::GetMaterialData(ctx);
    EXPECT_EQ(ctx.LastMessageCode, 1303);

    // The same with user material: the user's figures serve it afterwards (TakeUserSteel).
    AppContext user = withGrades();
    user.Design.CoreMaterial = "M19";
    user.Settings.SheetSel = 2;
    user.Settings.MatDataSel = 1;
    mdlData::GetMaterialData(user);
    EXPECT_EQ(user.LastMessageCode, 0);

    // Unknown grade whose figures came with the design file: kept, no message.
    AppContext kept = withGrades();
    kept.Design.CoreMaterial = "M19";
    kept.Design.StackFactor = 0.95f;
    kept.Design.Density = 7.6f;
    kept.Settings.SheetSel = 2;
    mdlData::GetMaterialData(kept);
    EXPECT_EQ(kept.LastMessageCode, 0);
    EXPECT_EQ(kept.Design.StackFactor, 0.95f);
    EXPECT_EQ(kept.Design.Density, 7.6f);
}

// The user's steel as a design takes it: judged first, then the user's Ps, and the density
// and stacking factor where they serve (an interactive design always, an automatic one for a
// grade the table lacks; its own grade's otherwise). A figure no steel has is refused with 1052,
// the figure and its bound under it, and nothing is taken.
TEST(TakeUserSteel, TakesWhatTheDesignReadsAndRefusesAFigureNoSteelHas) {
    struct Case {
        const char* grade;
        bool overGrade;
        float ps, ref, density, stackFactor;
        const char* refused;  // the detail, "" when taken
        float takenDensity = 0, takenStackFactor = 0;
    };
    const Case cases[] = {
        {"DW36050", false, 4.1f, 0, 7.7f, 0.93f, "", 7.65f, 0.95f},
        {"DW36050", true, 4.1f, 0, 7.7f, 0.93f, "", 7.7f, 0.93f},
        {"50WW1300", false, 13, 2, 7.8f, 0.96f, "", 7.8f, 0.96f},
        {"DW36050", false, 4.1f, 0, 0, 96, "", 7.65f, 0.95f},  // not read
        {"DW36050", false, 0, 0, 7.7f, 0.93f, "单位铁损 Ps 0 W/kg 不在 0.3～25 W/kg 之间"},
        {"DW36050", true, 4.1f, 4, 7.7f, 0.93f, "单位铁损 Ps 的参考点 4 不是 0～3 之一"},
        {"DW36050", true, 4.1f, 0, 7.7f, 96, "叠装系数 96 不在 0.8～1 之间"},
        {"50WW1300", false, 13, 0, 0, 0.96f, "材料密度 0 g/cm3 不在 7.4～7.9 g/cm3 之间"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.grade) + " " + std::to_string(k.ps) + " " + std::to_string(k.density) +
                     " " + std::to_string(k.stackFactor));
        AppContext ctx = withGrades();
        ctx.Design.CoreMaterial = k.grade;
        ctx.Settings.SheetSel = 1;
        ctx.Settings.PsClass = 2;
        ctx.Settings.MatDataSel = 1;
        ctx.Settings.UserPs = k.ps;
        ctx.Settings.UserPsRef = k.ref;
        ctx.Settings.UserDensity = k.density;
        ctx.Settings.UserStackFactor = k.stackFactor;
        mdlData::GetMaterialData(ctx);
        ASSERT_EQ(ctx.LastMessageCode, 0);
        const DesignRecord before = ctx.Design;
        const bool taken = mdlData::TakeUserSteel(ctx, k.overGrade);
        if (*k.refused != 0) {
            EXPECT_FALSE(taken);
            EXPECT_EQ(ctx.LastMessageCode, 1052);
            EXPECT_EQ(ctx.LastMessageDetail.text, k.refused);
            EXPECT_TRUE(ctx.Design == before);
            continue;
        }
        EXPECT_TRUE(taken);
        EXPECT_EQ(ctx.LastMessageCode, 0);
        EXPECT_EQ(ctx.Design.SpecLoss, k.ps);
        EXPECT_EQ(ctx.Design.CalcTable(1, 10), k.ps);
        EXPECT_EQ(ctx.Design.Density, k.takenDensity);
        EXPECT_EQ(ctx.Design.StackFactor, k.takenStackFactor);
    }
}

TEST(MagnetisationCurves, GridPointsAndClamps) {
    struct Case {
        float (*curve)(float);
        float B, expected;
    };
    using namespace mdlMaterial;
    const Case cases[] = {
        {VATabDW36050, 0.6f, 1.2f},     {VATabDW36050, 0.55f, 1.2f},    {VATabDW36050, 1.5f, 8.84f},
        {VATabDW36050, 1.8f, 38.f},     {VATabDW36050, 1.85f, 38.f},    {VATabEI28Black, 1.5f, 3.7f},
        {VATabEI28Black, 1.95f, 13.5f}, {VATabEI28Black, 2.0f, 13.5f},  {VATabEI28White, 1.5f, 5.5f},
        {VATabEI28White, 2.0f, 16.f},   {VATabEI35Black, 1.5f, 2.3f},   {VATabEI35Black, 1.9f, 14.5f},
        {VATabEI35Black, 1.95f, 14.5f}, {VATabEI35White, 1.5f, 5.f},    {VATabEI35White, 1.9f, 17.5f},
        {VATabEI38Black, 1.5f, 3.05f},  {VATabEI38Black, 1.95f, 17.1f}, {VATabEI38White, 1.5f, 5.9f},
        {VATabEI38White, 1.95f, 21.5f}, {VATabEI38White, 0.65f, 1.42f}, {VATabGEB, 1.0f, 1.3f},
        {VATabGEB, 1.8f, 10.f},         {VATabGEB, 1.9f, 10.f},         {VATabGEB, 0.f, 0.4f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.B);
        EXPECT_EQ(k.curve(k.B), k.expected);
    }
}

// An EI design with grade, size and reference primary voltage.
AppContext excitDesign(const char* grade, const char* size, float u1, int sheet = 2) {
    AppContext ctx = withGrades();
    ctx.Design.CoreFamily = 1;
    ctx.Design.CoreMaterial = grade;
    ctx.Design.CoreSpec = size;
    ctx.Design.RefPrimary = 1;
    ctx.Design.PrimaryTable(0, 1) = u1;
    ctx.Settings.SheetSel = sheet;
    return ctx;
}

TEST(ExcitVACalc, InterpolatesBetweenGridPointsWhateverThePrimaryVoltage) {
    struct Case {
        const char* name;
        const char* grade;
        const char* size;
        int family, sheet;
        float u1;
        int comb;
        float B;
        double expected;
        int code;
    };
    const Case cases[] = {
        // The field is the steel's at B: the primary voltage and connection do not scale it
        // (the turns, which grow with the voltage, make the current fall as 1 / U1).
        {"DW36050 220 V", "DW36050", "EI66", 1, 2, 220, 0, 1.52f, 9.704, 0},
        {"DW36050 110 V", "DW36050", "EI66", 1, 2, 110, 0, 1.52f, 9.704, 0},
        {"DW36050 380 V", "DW36050", "EI66", 1, 2, 380, 0, 1.52f, 9.704, 0},
        {"DW36050 110 V combined", "DW36050", "EI66", 1, 2, 110, -1, 1.52f, 9.704, 0},
        {"DW36050 220 V combined", "DW36050", "EI66", 1, 2, 220, -1, 1.52f, 9.704, 0},
        {"above the top point", "DW36050", "EI66", 1, 2, 220, 0, 2.1f, 38, 0},
        {"below 0.60", "DW36050", "EI66", 1, 2, 220, 0, 0.57f, 1.2, 0},
        {"no primary voltage", "DW36050", "EI66", 2, 2, 0, 0, 1.5f, 8.84, 0},
        {"EI30 black blend", "50WW1000", "EI30", 1, 1, 220, 0, 1.5f, 2.7, 0},
        {"EI38 white mean", "H60", "EI38", 2, 2, 220, 0, 1.9f, (17.5 + 15.8) / 2, 0},
        {"EI28 white top", "B50A1300", "EI28", 1, 2, 220, 0, 2.0f, 16, 0},
        {"EI35 black", "50H1000", "EI35", 1, 1, 220, 0, 1.525f, 2.3 + 0.4 * 0.5, 0},
        {"no curve for EI48", "50WW1000", "EI48", 1, 2, 110, 0, 1.5f, 1.5, 0},
        {"no curve, combined", "50WW1000", "EI48", 1, 2, 110, -1, 1.5f, 1.5, 0},
        {"GEB GE12, no scaling", "DW36050", "GE12", 3, 2, 110, -1, 1.0f, 1.3, 0},
        {"GEB GE16 between points", "anything", "GE16", 3, 2, 220, 0, 1.02f, 1.3 + 0.14 * 0.4, 0},
        {"GEB other size", "DW36050", "GEB22", 3, 2, 220, 0, 1.2f, 1.2, 0},
        {"grade without curve", "M19", "EI35", 1, 2, 220, 0, 1.2f, 1.2, 1303},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AppContext ctx = excitDesign(k.grade, k.size, k.u1, k.sheet);
        ctx.Design.CoreFamily = k.family;
        ctx.Settings.PriCombSel = static_cast<int16_t>(k.comb);
        EXPECT_NEAR(mdlMaterial::ExcitVACalc(ctx, k.B), k.expected, 2e-5 * (1 + k.expected));
        EXPECT_EQ(ctx.LastMessageCode, k.code);
    }
}

TEST(ExcitVACalc, FaultsEndWith1016AndTheValueSoFar) {
    // A grid point without digits (0 <= B < 0.05).
    AppContext low = excitDesign("DW36050", "EI66", 220);
    EXPECT_EQ(mdlMaterial::ExcitVACalc(low, 0.03f), 0.0f);
    EXPECT_EQ(low.LastMessageCode, 1016);

    // Not a number.
    AppContext nan = excitDesign("DW36050", "EI66", 220);
    EXPECT_EQ(mdlMaterial::ExcitVACalc(nan, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(nan.LastMessageCode, 1016);
}

TEST(GetPsEmpiric, GradeFactorTimesTheSizeGroupValue) {
    struct Case {
        const char* grade;
        const char* size;
        int sheet;
        double expected;
    };
    const Case cases[] = {
        {"B50A1000", "EI35", 2, 7.44},
        {"DW36050", "EI66", 1, 2.7},
        {"H50", "EI28", 1, 7.0},
        {"50H1000", "EI48", 2, 6.7},
        {"50WW1000", "EI30", 2, 0.9571 * 8.4},
        {"DW36050", "EI42", 2, 3.9},
        {"DW36050", "EI41", 1, 3.3},
        {"DW36050", "EI48", 1, 2.75},
        {"H50", "EI38", 0, 8.0},   // any sheet other than 1 is white
        {"H50", "EI28 ", 2, 6.5},  // size compared exactly
        {"H60", "EI28", 2, 0},
        {"50WW1300", "EI28", 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.grade) + " " + k.size);
        AppContext ctx = excitDesign(k.grade, k.size, 220, k.sheet);
        EXPECT_NEAR(mdlMaterial::GetPsEmpiric(ctx), k.expected, 1e-5);
    }
}

TEST(TakeUserMaterial, TakesTheDialogsValuesOnlyWhenAccepted) {
    // The dialog fills in its values and closes with `code` (0 for OK).
    int code = 0;
    test::FakeHost host;
    host.userMaterialDialog = [&code](AppContext& ctx) {
        ctx.Settings.UserPs = 6.1f;
        ctx.Settings.UserDensity = 7.7f;
        ctx.Settings.UserStackFactor = 0.94f;
        ctx.LastMessageCode = code;
    };
    AppContext ctx = withGrades();
    EXPECT_TRUE(mdlData::TakeUserMaterial(ctx, host));
    EXPECT_EQ(ctx.Design.SpecLoss, 6.1f);
    EXPECT_EQ(ctx.Design.CalcTable(1, 10), 6.1f);
    EXPECT_EQ(ctx.Design.Density, 7.7f);
    EXPECT_EQ(ctx.Design.StackFactor, 0.94f);

    code = 2010;
    AppContext cancelled = withGrades();
    EXPECT_FALSE(mdlData::TakeUserMaterial(cancelled, host));
    EXPECT_EQ(cancelled.LastMessageCode, 2010);
    EXPECT_EQ(cancelled.Design.SpecLoss, 0.0f);
}

}  // namespace
}  // namespace kolvar
