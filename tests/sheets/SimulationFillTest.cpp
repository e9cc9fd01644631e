#include <gtest/gtest.h>

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "sheets/NumberText.h"
#include "sheets/SimulationFill.h"
#include "uikit/Colors.h"

namespace kolvar::sheets {
namespace {

using uikit::TextGrid;

float single(double x) {
    return CSng(x);
}

TEST(SimulationSteps, EveryRuleByItsSize) {
    struct Case {
        std::string (*rule)(double);
        double value;
        const char* text;
    };
    const Case cases[] = {
        {PowerText, 123.456, "123.5"},     {PowerText, 456.7, "457"},
        {PowerText, 0.5, "0.5"},           {LoadLossText, 35.9, "35"},
        {LoadLossText, 29.96, "30"},       {NoLoadLossText, 150.6, "151"},
        {CoreWeightText, 0.4567, "456.7"}, {CoreWeightText, 150.9, "150"},
        {CopperWeightText, 0.05, "50"},    {CopperWeightText, 0.5, "500"},
        {CopperWeightText, 12.34, "12.3"}, {SecondaryVoltText, 20, "20"},
        {SecondaryVoltText, 20.04, "20"},  {SecondaryVoltText, 235.67, "235.7"},
        {SecondaryVoltText, 300.4, "300"}, {ResistanceText, 0.1234, "0.1234"},
        {ResistanceText, 1234.4, "1234"},  {PowerText, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rule(single(c.value)), c.text) << c.value;
}

TEST(NumberText, DecimalWholeAndRoundedForms) {
    EXPECT_EQ(PlainDecimal(0.315f), "0.315");
    EXPECT_EQ(PlainDecimal(1.2f), "1.2");
    EXPECT_EQ(PlainDecimal(0.05f), "0.05");
    EXPECT_EQ(PlainDecimal(0.00005f), "0.00005");
    EXPECT_EQ(WholeText(12.5), "12");
    EXPECT_EQ(WholeText(13.5), "14");
    EXPECT_EQ(WholeText(0.4), "");
    EXPECT_EQ(RoundedText(2.5, 2), "2.5");
    EXPECT_EQ(RoundedText(3, 2), "3");
    EXPECT_EQ(RoundedText(-1, 2), "");
    EXPECT_EQ(CutText(35.9), "35");
}

DesignRecord design() {
    DesignRecord d;
    d.OutPower = 30;
    d.BuildLimit = 2;
    d.BobbinStruc = 1;
    d.HotFactor = 1.2f;
    d.PowerFactor = single(1.02);
    d.CoreSpec = "EI35";
    d.StackThick = 17.5f;
    d.PriLeadNo(0, 0) = fixedText("1", 6);
    d.PriLeadNo(0, 1) = fixedText("2", 6);
    d.PrimaryTable(0, DesignCol::PriVolt) = 220;
    d.PrimaryTable(0, DesignCol::PriTurns) = 1500;
    for (int i = 0; i < 2; ++i) {
        d.SecLeadNo(i, 0) = fixedText(std::to_string(3 + 2 * i), 6);
        d.SecLeadNo(i, 1) = fixedText(std::to_string(4 + 2 * i), 6);
        d.SecondaryTable(i, DesignCol::SecTurns) = 80;
        d.SecondaryTable(i, DesignCol::SecFullVolt) = 10;
        d.SecondaryTable(i, DesignCol::SecLoadRes) = 10;  // 10 W each
    }
    return d;
}

struct Grids {
    TextGrid g12, g11, g13;
    Grids() {
        g12.setRows(8);
        g12.setCols(11);
        g11.setRows(4);
        g11.setCols(12);
        g13.setRows(12);
        g13.setCols(12);
        for (TextGrid* g : {&g12, &g11, &g13}) {
            g->setFixedRows(0);
            g->setFixedCols(0);
        }
    }
    void fill(const DesignRecord& d, SimulationInputs in = {}) { EmulDataFlash(d, in, g12, g11, g13); }
    bool red(int r, int c) const { return g12.cellForeColor(r, c) == kRedText; }
};

TEST(SimulationFill, OutputPowerRedBelowNinetyFivePercentAndTapsCountedOnce) {
    DesignRecord d = design();
    // 20 W simulated: exactly 0.95 x OutPower is not red; just below is.
    d.OutPower = single(20 / 0.95);
    Grids g;
    g.fill(d);
    EXPECT_EQ(g.g12.TextMatrix(0, 4), "20");
    EXPECT_EQ(SimulatedOutputPower(d), 20);
    d.OutPower = 21.06f;  // 0.95 x 21.06 = 20.007 > 20
    g.fill(d);
    EXPECT_TRUE(g.red(0, 4));
    d.OutPower = 21;  // 19.95 < 20
    g.fill(d);
    EXPECT_FALSE(g.red(0, 4));
    // OutPower 20: a simulated 19 W (exactly 0.95 x 20) is not red, 18.9 W is.
    d.OutPower = 20;
    d.SecondaryTable(1, DesignCol::SecFullVolt) = 3;
    d.SecondaryTable(1, DesignCol::SecLoadRes) = 1;  // 10 + 9
    g.fill(d);
    EXPECT_EQ(g.g12.TextMatrix(0, 4), "19");
    EXPECT_FALSE(g.red(0, 4));
    d.SecondaryTable(1, DesignCol::SecLoadRes) = 1;
    d.SecondaryTable(0, DesignCol::SecLoadRes) = single(100 / 9.9);  // 9.9 + 9
    g.fill(d);
    EXPECT_EQ(g.g12.TextMatrix(0, 4), "18.9");
    EXPECT_TRUE(g.red(0, 4));
    // A tap (same end number as the row above) adds nothing.
    d = design();
    d.SecLeadNo(1, 1) = d.SecLeadNo(0, 1);
    EXPECT_EQ(SimulatedOutputPower(d), 10);
    // Twelve separate windings all count.
    DesignRecord t = design();
    for (int i = 0; i < 12; ++i) {
        t.SecLeadNo(i, 1) = fixedText(std::to_string(100 + i), 6);
        t.SecondaryTable(i, DesignCol::SecTurns) = 5;
        t.SecondaryTable(i, DesignCol::SecFullVolt) = 1;
        t.SecondaryTable(i, DesignCol::SecLoadRes) = 1;
    }
    EXPECT_EQ(SimulatedOutputPower(t), 12);
}

TEST(SimulationFill, BuildsAndFillRatiosAreRedOnlyPastTheLimit) {
    DesignRecord d = design();
    d.PriBuild = single(2.004);
    d.SecBuild = single(2.004);
    Grids g;
    g.fill(d);
    EXPECT_EQ(g.g12.TextMatrix(2, 8), "2");
    EXPECT_TRUE(g.red(2, 8));  // the unrounded primary build
    EXPECT_EQ(g.g12.TextMatrix(4, 8), "2");
    EXPECT_FALSE(g.red(4, 8));    // the shown secondary build
    d.PriBuild = single(2.0008);  // 100.04 %
    g.fill(d);
    EXPECT_EQ(g.g12.TextMatrix(3, 8), "100");
    EXPECT_FALSE(g.red(3, 8));
    d.PriBuild = single(2.0012);  // 100.06 %
    g.fill(d);
    EXPECT_EQ(g.g12.TextMatrix(3, 8), "100.1");
    EXPECT_TRUE(g.red(3, 8));
    // Two-section bobbins leave the totals empty.
    for (int s : {2, 3}) {
        d.BobbinStruc = s;
        g.fill(d);
        EXPECT_EQ(g.g12.TextMatrix(6, 8), "");
        EXPECT_EQ(g.g12.TextMatrix(7, 8), "");
    }
}

TEST(SimulationFill, GivenDensitiesTurnsColumnsStopsAndOtherFigures) {
    DesignRecord d = design();
    d.PriDensity = 2.5f;
    d.SecDensity = 3;
    Grids g;
    g.fill(d, {1, false, 1});
    EXPECT_EQ(g.g12.TextMatrix(1, 3), "");
    EXPECT_EQ(g.g12.TextMatrix(2, 3), "");
    g.fill(d, {1, false, 3});
    EXPECT_EQ(g.g12.TextMatrix(1, 3), "2.5");
    EXPECT_EQ(g.g12.TextMatrix(2, 3), "3");
    EXPECT_EQ(g.g12.TextMatrix(3, 6), "1");  // power factor 1.02 taken as 1
    EXPECT_EQ(g.g12.TextMatrix(1, 1), "35×17.5");
    EXPECT_EQ(g.g11.TextMatrix(0, 0), "1 - 2");
    EXPECT_EQ(g.g13.TextMatrix(1, 0), "5 - 6");
    EXPECT_EQ(g.g13.TextMatrix(0, 3), "80");
    EXPECT_EQ(g.g13.TextMatrix(1, 3), "80");
    // Autotransformer: row 0 of the turns columns only.
    g.fill(d, {1, true, 1});
    EXPECT_EQ(g.g13.TextMatrix(0, 3), "80");
    EXPECT_EQ(g.g13.TextMatrix(1, 3), "");
    // A column stops at its first empty row, whatever follows.
    d.SecondaryTable(0, DesignCol::SecNoLoadVolt) = 12;
    d.SecondaryTable(1, DesignCol::SecNoLoadVolt) = 6;
    d.SecondaryTable(3, DesignCol::SecNoLoadVolt) = 5;
    d.SecLeadNo(2, 0) = fixedText("7", 6);
    d.SecLeadNo(2, 1) = fixedText("8", 6);
    d.SecLeadNo(3, 0) = fixedText("9", 6);
    d.SecLeadNo(3, 1) = fixedText("10", 6);
    g.fill(d);
    EXPECT_EQ(g.g13.TextMatrix(1, 1), "6");
    EXPECT_EQ(g.g13.TextMatrix(2, 1), "");
    EXPECT_EQ(g.g13.TextMatrix(3, 1), "");
    EXPECT_EQ(g.g13.TextMatrix(3, 0), "9 - 10");
    // No primary lead numbers: both winding grids stay empty.
    d.PriLeadNo(0, 0) = fixedText("", 6);
    g.fill(d);
    EXPECT_EQ(g.g11.TextMatrix(0, 2), "");
    EXPECT_EQ(g.g13.TextMatrix(0, 0), "");
}

// A value of 0 or below leaves its cell empty, given and simulated alike: a design whose results
// were dropped (every figure 0, the coil-rise limit with them) shows none of them, not even "0",
// over a sheet that showed a design before. Only the item names, the bobbin size and the lead
// numbers stay.
TEST(SimulationFill, AValueOfZeroOrBelowLeavesItsCellEmpty) {
    for (const float v : {0.0f, -1.0f}) {
        SCOPED_TRACE(v);
        DesignRecord d = design();
        d.RiseLimit = 90;
        d.CoilRise = 60;
        d.RegulTarget = 10;
        d.NoLoadCurReq = 50;
        Grids g;
        g.fill(d, {1, false, 3});
        ASSERT_EQ(g.g12.TextMatrix(6, 3), "90");
        for (float* f : {&d.FluxDensity,     &d.PriWidth,       &d.SecWidth,         &d.BuildLimit,
                         &d.BobbinPerim,     &d.CoreCoolArea,   &d.CoilCoolArea,     &d.OutPower,
                         &d.PriDensity,      &d.SecDensity,     &d.RegulTarget,      &d.NoLoadCurReq,
                         &d.PriDensityCalc,  &d.SecDensityCalc, &d.RegulMax,         &d.NoLoadCurCalc,
                         &d.InputCurrent,    &d.CoilRise,       &d.CoreRise,         &d.PriTurnsPerVolt,
                         &d.SecTurnsPerVolt, &d.Efficiency,     &d.PowerFactor,      &d.PriCopperLoss,
                         &d.SecCopperLoss,   &d.IronLoss,       &d.NoLoadCopperLoss, &d.NoLoadIronLoss,
                         &d.HotFactor,       &d.PriBuild,       &d.SecBuild,         &d.CoreWeight,
                         &d.PriCopperWeight, &d.SecCopperWeight})
            *f = v;
        d.RiseLimit = static_cast<int32_t>(v);
        for (int r = 0; r <= 3; ++r)
            for (int c = d.PrimaryTable.lower2(); c <= d.PrimaryTable.upper2(); ++c) d.PrimaryTable(r, c) = v;
        for (int r = 0; r <= 11; ++r)
            for (int c = d.SecondaryTable.lower2(); c <= d.SecondaryTable.upper2(); ++c)
                d.SecondaryTable(r, c) = v;
        g.fill(d, {1, false, 3});
        for (int r = 0; r < 8; ++r)
            for (int c : {1, 3, 4, 6, 8, 10}) {
                if (!(r == 1 && c == 1)) {
                    EXPECT_EQ(g.g12.TextMatrix(r, c), "") << r << "," << c;
                }
            }
        EXPECT_EQ(g.g12.TextMatrix(1, 1), "35×17.5");
        for (int c = 1; c < 12; ++c) {
            EXPECT_EQ(g.g11.TextMatrix(0, c), "") << "primary column " << c;
            EXPECT_EQ(g.g13.TextMatrix(0, c), "") << "secondary column " << c;
        }
        EXPECT_EQ(g.g13.TextMatrix(0, 0), "3 - 4");
    }
}

// A row without lead numbers is no winding: what a design once computed for it (a winding the
// user has since emptied, kept in the file) shows in no column, the turns column included.
TEST(SimulationFill, ARowWithoutLeadNumbersShowsNoResults) {
    DesignRecord d = design();
    using namespace DesignCol;
    // Row 1 emptied after a design: no lead numbers, its results still in the table.
    d.SecLeadNo(1, 0) = fixedText("", 6);
    d.SecLeadNo(1, 1) = fixedText("", 6);
    for (int r = 0; r <= 1; ++r) {
        d.SecondaryTable(r, SecNoLoadVolt) = 9.65f;
        d.SecondaryTable(r, SecWireDia) = 0.67f;
        d.SecondaryTable(r, SecTurns) = 39;
        d.SecondaryTable(r, SecCurDens) = 2.5f;
        d.SecondaryTable(r, SecWeight) = 0.2f;
    }
    // The primary likewise: row 1 without numbers, with results.
    d.PrimaryTable(1, PriVolt) = 110;
    d.PrimaryTable(1, PriTurns) = 700;
    d.PrimaryTable(1, PriWireDia) = 0.3f;
    d.PrimaryTable(0, PriWireDia) = 0.3f;
    for (int turnsDisplay : {1, 2}) {
        d.SecondaryTable(1, SecSectTurns) = 39;
        d.PrimaryTable(1, PriSectTurns) = 700;
        Grids g;
        g.fill(d, {turnsDisplay, false, 1});
        EXPECT_EQ(g.g13.TextMatrix(0, 0), "3 - 4");
        EXPECT_EQ(g.g13.TextMatrix(0, 4), "0.67");
        EXPECT_EQ(g.g11.TextMatrix(0, 4), "0.3");
        for (int c = 0; c < 12; ++c) {
            EXPECT_EQ(g.g13.TextMatrix(1, c), "") << "secondary column " << c;
            EXPECT_EQ(g.g11.TextMatrix(1, c), "") << "primary column " << c;
        }
    }
}

TEST(SimulationFill, BobbinSizeFromTheCoreName) {
    DesignRecord d;
    d.StackThick = 12;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"EI28", "28×12"}, {"GE10", "10×12"}, {"EI48", "48×12"}, {"GEB19", "19×12"}, {"", ""}, {"EIx", ""}};
    for (const auto& [sizeName, text] : cases) {
        d.CoreSpec = sizeName;
        EXPECT_EQ(GetBobbinSize(d), text) << sizeName;
    }
    // No stack, no bobbin size.
    d.CoreSpec = "EI48";
    d.StackThick = 0;
    EXPECT_EQ(GetBobbinSize(d), "");
}

}  // namespace
}  // namespace kolvar::sheets
