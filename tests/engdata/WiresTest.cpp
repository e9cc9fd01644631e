// Wire tables: the load from LineLib.mdb and the lookups by bare and by outer diameter,
// within the table, at both of its ends and beyond it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "EngFixture.h"
#include "engdata/Wires.h"

namespace kolvar {
namespace {

using namespace DesignCol;

// Primary side: copper (the default table); secondary side: the aluminium table.
class WireTest : public ::testing::Test {
protected:
    // Primary uses the default table (empty name) and secondary uses "Al". The load must succeed,
    // so every test starts from both tables filled.
    void SetUp() override {
        f.makeLib("LineLib.mdb", "LineLib.sql");
        f.ctx.Design.PriLineLib = "";
        f.ctx.Design.SecLineLib = "Al";
        mdlData::LoadLineLib(f.ctx);
        ASSERT_EQ(f.ctx.LastMessageCode, 0);
    }
    DesignRecord& d() { return f.ctx.Design; }
    // Marks a primary / secondary winding so that an untouched winding shows.
    void stalePri(int w) {
        // -7 marks the four derived columns. A winding that still shows -7 afterwards was never
        // looked up.
        for (int c : {PriLineRes, PriLineMass, PriLinePrice, PriOuterDia}) d().PrimaryTable(w, c) = -7;
    }
    void staleSec(int w) {
        for (int c : {SecLineRes, SecLineMass, SecLinePrice, SecOuterDia}) d().SecondaryTable(w, c) = -7;
    }
    // Exact equality holds because table rows are copied, not computed.
    void expectPriRow(int w, float dia, float outer, float res, float mass, float price) {
        SCOPED_TRACE("primary " + std::to_string(w));
        EXPECT_EQ(d().PrimaryTable(w, PriWireDia), dia);
        EXPECT_EQ(d().PrimaryTable(w, PriOuterDia), outer);
        EXPECT_EQ(d().PrimaryTable(w, PriLineRes), res);
        EXPECT_EQ(d().PrimaryTable(w, PriLineMass), mass);
        EXPECT_EQ(d().PrimaryTable(w, PriLinePrice), price);
    }
    test::EngFolder f;
};

// Row 0, column 5 holds the row count (7 for copper, 2 for Al). Rows 1 onward hold bare diameter,
// outer diameter, resistance, mass and price in columns 1 to 5.
TEST_F(WireTest, LoadsBothTablesWithTheirCounts) {
    const auto& p = f.ctx.Caches.PriLineData;
    const auto& s = f.ctx.Caches.SecLineData;
    EXPECT_EQ(p(0, 5), 7.0f);
    EXPECT_EQ(p.upper1(), 7);
    EXPECT_EQ(p(1, 1), 0.10f);
    EXPECT_EQ(p(7, 1), 2.5f);
    EXPECT_EQ(p(7, 2), 2.618f);
    EXPECT_EQ(p(3, 3), 243.9f);
    EXPECT_EQ(p(5, 5), 68.0f);
    EXPECT_EQ(s(0, 5), 2.0f);
    EXPECT_EQ(s(2, 4), 2.18f);
}

// A missing file gives 2001 and empties both tables: the count becomes 0 and the upper bound 0.
TEST_F(WireTest, MissingLibraryEmptiesBothTables) {
    std::filesystem::remove(f.ctx.Dirs.LibDir + "LineLib.mdb");
    mdlData::LoadLineLib(f.ctx);
    EXPECT_EQ(f.ctx.LastMessageCode, 2001);
    EXPECT_EQ(f.ctx.Caches.PriLineData(0, 5), 0.0f);
    EXPECT_EQ(f.ctx.Caches.PriLineData.upper1(), 0);
    EXPECT_EQ(f.ctx.Caches.SecLineData.upper1(), 0);
}

// A bad name on either side gives 1315 and leaves both caches equal to the snapshot, even when the
// other side names a good table. The bad names are an empty table, a bad row, an absent table, a
// title format and a quoted name.
TEST_F(WireTest, DamagedTableKeepsBothTablesAsTheyWere) {
    const EngCaches before = f.ctx.Caches;
    struct Case {
        const char* pri;
        const char* sec;
    };
    const Case cases[] = {{"Empty", "Al"},
                          {"BadRow", "Al"},
                          {"", "NoSuchTable"},
                          {"", "TitleFormat"},
                          {"GB6109_1_90-2\"; DROP TABLE \"Al", "Al"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.pri) + " / " + k.sec);
        d().PriLineLib = k.pri;
        d().SecLineLib = k.sec;
        mdlData::LoadLineLib(f.ctx);
        EXPECT_EQ(f.ctx.LastMessageCode, 1315);
        EXPECT_TRUE(f.ctx.Caches == before);
    }
    // After the failures, a good pair still loads: CCA10 holds one row, and Al was not dropped by
    // the quoted name.
    d().PriLineLib = "CCA10";
    d().SecLineLib = "Al";  // still there
    mdlData::LoadLineLib(f.ctx);
    EXPECT_EQ(f.ctx.LastMessageCode, 0);
    EXPECT_EQ(f.ctx.Caches.PriLineData(0, 5), 1.0f);
}

TEST_F(WireTest, SelLineYTakesTheFirstRowNotBelowTheDiameter) {
    struct Case {
        float dia;
        int row;
    };
    // The first row whose bare diameter is not below the given one is taken. 0.30 gives row 3
    // exactly, 0.305 rounds up to row 4, and 0.05 below the smallest gives row 1.
    const Case cases[] = {{0.30f, 3}, {0.305f, 4}, {0.31f, 4}, {0.10f, 1}, {0.05f, 1}, {2.5f, 7}, {1.0f, 6}};
    const auto& t = f.ctx.Caches.PriLineData;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dia);
        d().PrimaryTable(0, PriWireDia) = k.dia;
        mdlData::SelLineY(f.ctx);
        expectPriRow(0, t(k.row, 1), t(k.row, 2), t(k.row, 3), t(k.row, 4), t(k.row, 5));
    }
}

// Winding 1 with no diameter ends the walk: winding 2 keeps -7 despite its 0.5. The code 5 is
// reset to 0.
TEST_F(WireTest, SelLineYEndsAtAWindingWithoutDiameter) {
    d().PrimaryTable(0, PriWireDia) = 0.2f;
    d().PrimaryTable(1, PriWireDia) = 0;
    d().PrimaryTable(2, PriWireDia) = 0.5f;
    stalePri(2);
    f.ctx.LastMessageCode = 5;
    mdlData::SelLineY(f.ctx);
    EXPECT_EQ(f.ctx.LastMessageCode, 0);
    EXPECT_EQ(d().PrimaryTable(0, PriOuterDia), 0.239f);
    EXPECT_EQ(d().PrimaryTable(2, PriOuterDia), -7.0f);
}

// 3.0 is beyond 2.5, so formulas apply. Resistance is 21.76477854 / 9 = 2.41831, giving 2.4183 to
// four places. Mass is d² times 7.0659759764 and price is 0. The walk then goes on: winding 1
// takes its table row.
TEST_F(WireTest, BeyondTheTableFormulasThenTheNextWinding) {
    d().PrimaryTable(0, PriWireDia) = 3.0f;  // beyond the copper table (2.5)
    d().PrimaryTable(1, PriWireDia) = 0.5f;
    d().PrimaryTable(2, PriWireDia) = 4.2f;  // beyond again
    stalePri(1);
    stalePri(2);
    mdlData::SelLineY(f.ctx);
    expectPriRow(0, 3.0f, 3.093f, 2.4183f, static_cast<float>(9 * 7.0659759764), 0);
    EXPECT_NEAR(9 * 7.0659759764, 63.5938, 1e-4);
    expectPriRow(1, 0.5f, 0.566f, 87.8f, 1.75f, 68);  // not left with stale values
    EXPECT_EQ(d().PrimaryTable(2, PriWireDia), 4.2f);
    // k = 1.02832 - 0.2 x 0.0065921, outer rounded to 0.001
    EXPECT_FLOAT_EQ(d().PrimaryTable(2, PriOuterDia), 4.313f);
    EXPECT_EQ(d().PrimaryTable(2, PriLinePrice), 0.0f);
}

TEST_F(WireTest, SecondaryBeyondTheTableKeepsTheOuterDiameterUnrounded) {
    d().SecLineLib = "";  // copper on both sides
    mdlData::LoadLineLib(f.ctx);
    d().SecondaryTable(0, SecWireDia) = 3.0f;
    d().SecondaryTable(1, SecWireDia) = 0.2f;
    mdlData::SelLineF(f.ctx);
    // The secondary keeps the formula's 3.0927212, which the primary rounds to 3.093.
    EXPECT_EQ(d().SecondaryTable(0, SecOuterDia), 3.0927212f);
    EXPECT_FLOAT_EQ(d().SecondaryTable(0, SecLineRes), 2.4183f);
    EXPECT_EQ(d().SecondaryTable(1, SecOuterDia), 0.239f);
}

// Outside the tables, each conductor has its own resistance and mass constants. CCA15 is absent
// from the library, yet it is still computed with its own constants rather than copper's.
TEST_F(WireTest, BeyondTheTableAluminiumAndCopperCladUseTheirOwnConductor) {
    // Resistance constant 4000 / (pi x conductivity), conductivity in m/(ohm mm2).
    struct Case {
        const char* table;
        double conductivity;
        double massFactor;
    };
    const Case cases[] = {{"Al", 0.61 * 58.0, 2.18419225},
                          {"CCA10", 0.629 * 58.0, 2.685747557},
                          {"CCA15", 0.644 * 58.0, 2.936525159}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.table);
        d().SecLineLib = k.table;
        d().SecondaryTable(0, SecWireDia) = 3.0f;  // beyond the small Al table (1.0); CCA15 absent
        mdlData::SelLineF(f.ctx);
        const double r = 4000.0 / (std::numbers::pi * k.conductivity) / 9.0;
        // Resistance is rounded to four places with floor(x × 10000 + 0.5).
        EXPECT_NEAR(d().SecondaryTable(0, SecLineRes), std::floor(r * 10000 + 0.5) / 10000, 1e-6);
        EXPECT_GT(d().SecondaryTable(0, SecLineRes), 3.3f);  // not copper's 2.4183
        EXPECT_FLOAT_EQ(d().SecondaryTable(0, SecLineMass), static_cast<float>(9 * k.massFactor));
    }
}

// Unlike SelLineY, a winding with no outer diameter is passed over and later windings are still
// done. 0.352 gives 0.30 and 0.36 gives 0.32.
TEST_F(WireTest, SelLineMaxByOuterDiameterPassesOverEmptyWindings) {
    d().PrimaryTable(0, PriOuterDia) = 0.352f;
    d().PrimaryTable(1, PriOuterDia) = 0;
    d().PrimaryTable(2, PriOuterDia) = 0.36f;
    d().PrimaryTable(3, PriOuterDia) = 5.5f;
    mdlData::SelLineMaxY(f.ctx);
    EXPECT_EQ(d().PrimaryTable(0, PriWireDia), 0.30f);
    EXPECT_EQ(d().PrimaryTable(1, PriWireDia), 0.0f);
    EXPECT_EQ(d().PrimaryTable(2, PriWireDia), 0.32f);
    // k = 1.02107 - 0.4 x 0.011066 = 1.0166436; 5.5 / k = 5.41
    EXPECT_FLOAT_EQ(d().PrimaryTable(3, PriWireDia), 5.41f);
    EXPECT_FLOAT_EQ(d().PrimaryTable(3, PriOuterDia), 5.5f);
    EXPECT_FLOAT_EQ(d().PrimaryTable(3, PriLineRes),
                    static_cast<float>(std::floor(21.76477854 / (5.41 * 5.41) * 10000 + 0.5) / 10000));
    EXPECT_FLOAT_EQ(d().PrimaryTable(3, PriLineMass), static_cast<float>(5.41 * 5.41 * 7.0659759764));

    // Secondary: two windings beyond the aluminium table, both computed.
    d().SecondaryTable(0, SecOuterDia) = 6.5f;
    d().SecondaryTable(1, SecOuterDia) = 2.0f;
    mdlData::SelLineMaxF(f.ctx);
    // k = max(1.01111 - 0.5 x 0.01, 1.005) = 1.00611
    EXPECT_FLOAT_EQ(d().SecondaryTable(0, SecWireDia), 6.461f);
    // 2.0 gets its own factor: 2.0 / 1.939 ≈ 1.0315, not the 1.00611 used for 6.5.
    EXPECT_FLOAT_EQ(d().SecondaryTable(1, SecWireDia), 1.939f);
    EXPECT_FLOAT_EQ(d().SecondaryTable(1, SecLineMass), static_cast<float>(1.939 * 1.939 * 2.18419225));
}

TEST_F(WireTest, StepLineUpDownAndAtTheEnds) {
    struct Case {
        const char* name;
        float dia;
        int step;
        float expectedDia;  // -1: unchanged
    };
    // From 0.31, which lies between rows: -1 gives the row below (0.30), 0 gives the first row not
    // below (0.32), and 1 gives the one after (0.50). Past either end, and for any other step,
    // nothing changes.
    const Case cases[] = {
        {"down from between rows", 0.31f, -1, 0.30f},
        {"own size from between rows", 0.31f, 0, 0.32f},
        {"up from between rows", 0.31f, 1, 0.50f},
        {"up from the largest", 2.5f, 1, -1},
        {"down from the smallest", 0.10f, -1, -1},
        {"down below the smallest", 0.05f, -1, -1},
        {"down from a row", 1.0f, -1, 0.50f},
        {"up from a row", 0.10f, 1, 0.20f},
        {"other step", 0.31f, 2, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        d().PrimaryTable(1, PriWireDia) = k.dia;
        stalePri(1);
        mdlData::StepLine(f.ctx, k.step, "Y", 1);
        // -1 means unchanged: the diameter stays and the outer keeps the -7 mark.
        if (k.expectedDia < 0) {
            EXPECT_EQ(d().PrimaryTable(1, PriWireDia), k.dia);
            EXPECT_EQ(d().PrimaryTable(1, PriOuterDia), -7.0f);
        } else {
            EXPECT_EQ(d().PrimaryTable(1, PriWireDia), k.expectedDia);
            EXPECT_GT(d().PrimaryTable(1, PriOuterDia), k.expectedDia);
        }
    }
}

TEST_F(WireTest, StepLineBeyondTheTableIgnoresTheStep) {
    d().PrimaryTable(0, PriWireDia) = 3.0004f;
    // Beyond the table the step is ignored and 3.0004 is rounded to 3.0, the outer diameter
    // following from it.
    mdlData::StepLine(f.ctx, -1, "Y", 0);
    EXPECT_FLOAT_EQ(d().PrimaryTable(0, PriWireDia), 3.0f);
    EXPECT_FLOAT_EQ(d().PrimaryTable(0, PriOuterDia), 3.093f);
    // Mass from the rounded bare diameter.
    EXPECT_FLOAT_EQ(d().PrimaryTable(0, PriLineMass), static_cast<float>(9 * 7.0659759764));

    // Secondary side ("F" or anything but "Y"), aluminium.
    d().SecondaryTable(3, SecWireDia) = 0.7f;
    // On Al, step 0 from 0.7 takes the first row not below it, 1.0, with its resistance 35.6.
    mdlData::StepLine(f.ctx, 0, "F", 3);
    EXPECT_EQ(d().SecondaryTable(3, SecWireDia), 1.0f);
    EXPECT_EQ(d().SecondaryTable(3, SecLineRes), 35.6f);

    // No diameter: nothing changes.
    staleSec(4);
    mdlData::StepLine(f.ctx, 1, "F", 4);
    EXPECT_EQ(d().SecondaryTable(4, SecOuterDia), -7.0f);
}

// With no tables loaded, 0.5 goes through the formula: 21.76477854 / 0.25 = 87.0591, against the
// table's 87.8, and the price is 0.
TEST(WireTablesNotLoaded, LookupsFallBackToTheFormulas) {
    AppContext ctx;
    ctx.Design.PrimaryTable(0, DesignCol::PriWireDia) = 0.5f;
    mdlData::SelLineY(ctx);
    EXPECT_EQ(ctx.Design.PrimaryTable(0, DesignCol::PriWireDia), 0.5f);
    EXPECT_FLOAT_EQ(ctx.Design.PrimaryTable(0, DesignCol::PriLineRes), 87.0591f);
    EXPECT_EQ(ctx.Design.PrimaryTable(0, DesignCol::PriLinePrice), 0.0f);
}

}  // namespace
}  // namespace kolvar
