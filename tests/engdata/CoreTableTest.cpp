// Core table, built-in cores, bobbin table and the core and bobbin data of a design.
#include <gtest/gtest.h>

#include <string>

#include "EngFixture.h"
#include "engdata/CoreData.h"
#include "engdata/Material.h"
#include "support/FakeHost.h"

namespace kolvar {
namespace {

using mdlData::IronDataOutcome;

// An EI design folder with the fixture core library, grade table and the core table loaded.
class CoreTest : public ::testing::Test {
protected:
    // Runs before each test: it loads the grade table, then the EI core table, into the context's
    // caches. ASSERT_EQ here is fatal, and gtest then skips the test body.
    void SetUp() override {
        f.makeLib("EIIronLib.mdb", "EIIronLib.sql");
        ctx().Design.CoreFamily = 1;
        ctx().Design.BobbinStruc = 1;
        ctx().Design.CoreMaterial = "50WW1000";
        ctx().Settings.SheetSel = 2;
        ctx().Settings.PsClass = 1;
        mdlData::InitMaterialTable(ctx());
        mdlData::LoadSysIron(ctx());
        ASSERT_EQ(ctx().LastMessageCode, 0);
    }
    AppContext& ctx() { return f.ctx; }
    DesignRecord& d() { return f.ctx.Design; }
    test::EngFolder f;
};

// LoadSysIron records the family's library name ending in ".Mdb", though the file on disk ends in
// ".mdb", because the lookup ignores case. IronData(0, 1) holds the row count, five here, and rows
// keep the table's order.
TEST_F(CoreTest, LoadSysIronKeepsStoredOrderAndTrimsTheNames) {
    const auto& c = ctx().Caches;
    EXPECT_EQ(d().IronLib, "EIIronLib.Mdb");  // found although the file is EIIronLib.mdb
    EXPECT_EQ(c.IronData(0, 1), 5.0f);
    EXPECT_EQ(c.IronSpecID(1), "EI28");
    EXPECT_EQ(c.IronSpecID(2), "EI48");
    EXPECT_EQ(c.IronSpecID(3), "EI57");
    const float ei57[8] = {57, 43.5f, 34, 19, 38, 9.5f, 0.00125f, 11.25f};
    // Row 3 is EI57, with its eight figures in columns 1 to 8; row 0, column 0 stays zero.
    for (int j = 1; j <= 8; ++j) EXPECT_EQ(c.IronData(3, j), ei57[j - 1]);
    EXPECT_EQ(c.IronData(0, 0), 0.0f);
    EXPECT_EQ(c.IronData(2, 7), 0.00128f);
}

// An empty core table is not damage: no code, a count of 0 and no name rows. An empty size file,
// by contrast, is refused.
TEST_F(CoreTest, LoadSysIronEmptyTableGivesNoRows) {
    f.alterLib("EIIronLib.mdb", "DELETE FROM \"SysIron\";");
    mdlData::LoadSysIron(ctx());
    EXPECT_EQ(ctx().LastMessageCode, 0);
    EXPECT_EQ(ctx().Caches.IronData(0, 1), 0.0f);
    EXPECT_EQ(ctx().Caches.IronSpecID.upper(), 0);
}

// Each damage gets a fresh folder whose library is built with one extra statement, and the cache
// is seeded with the sound table. Nulls, text in a number, a missing column or table, and figures
// out of range all give 1315 and leave the cache as it was.
TEST_F(CoreTest, DamagedOrMissingCoreLibraryKeepsTheCoreTable) {
    const EngCaches before = ctx().Caches;
    const char* damage[] = {
        "UPDATE \"SysIron\" SET \"a\" = NULL WHERE \"SpecID\" = 'EI66';",
        "UPDATE \"SysIron\" SET \"Alph\" = 'x' WHERE \"SpecID\" = 'EI66';",
        "UPDATE \"SysIron\" SET \"SpecID\" = NULL WHERE \"SpecID\" = 'EI66';",
        "ALTER TABLE \"SysIron\" DROP COLUMN \"PriceI\";",
        "DROP TABLE \"SysIron\";",
        // Figures no lamination has.
        "UPDATE \"SysIron\" SET \"a\" = 8 WHERE \"SpecID\" = 'EI66';",
        "UPDATE \"SysIron\" SET \"b\" = 0 WHERE \"SpecID\" = 'EI66';",
        "UPDATE \"SysIron\" SET \"f\" = -11 WHERE \"SpecID\" = 'EI66';",
        "UPDATE \"SysIron\" SET \"e\" = 20 WHERE \"SpecID\" = 'EI66';",
        "UPDATE \"SysIron\" SET \"c\" = 200 WHERE \"SpecID\" = 'EI66';",
        "UPDATE \"SysIron\" SET \"Alph\" = 0 WHERE \"SpecID\" = 'EI66';",
        "UPDATE \"SysIron\" SET \"Alph\" = -0.001 WHERE \"SpecID\" = 'EI28';",
    };
    for (const char* sql : damage) {
        SCOPED_TRACE(sql);
        test::EngFolder g;
        g.makeLib("EIIronLib.mdb", "EIIronLib.sql", sql);
        g.ctx.Design.CoreFamily = 1;
        g.ctx.Caches = before;
        mdlData::LoadSysIron(g.ctx);
        EXPECT_EQ(g.ctx.LastMessageCode, 1315);
        EXPECT_TRUE(g.ctx.Caches == before);
    }
    // A figure a tenfold slip away from any lamination's: the row and the bound are told.
    struct Slip {
        const char* sql;
        const char* told;
    };
    const Slip slips[] = {
        {"UPDATE \"SysIron\" SET \"Alph\" = 0.0117 WHERE \"SpecID\" = 'EI66';",
         "第 4 行：散热系数 0.0117 W/(cm²·K) 不在 0.0002～0.005 W/(cm²·K) 之间"},
        {"UPDATE \"SysIron\" SET \"Alph\" = 0.000117 WHERE \"SpecID\" = 'EI66';",
         "第 4 行：散热系数 0.000117"},
        {"UPDATE \"SysIron\" SET \"d\" = 44 WHERE \"SpecID\" = 'EI66';",
         "第 4 行：舌宽 d = 44 mm 不小于窗口跨度 e = 44 mm"},
        {"UPDATE \"SysIron\" SET \"a\" = 5700, \"e\" = 380 WHERE \"SpecID\" = 'EI57';",
         "第 3 行：尺寸 a 5700 mm 不在 0～1000 mm 之间"},
        {"UPDATE \"SysIron\" SET \"SpecID\" = '  ' WHERE \"SpecID\" = 'EI66';", "第 4 行：铁心规格没有名称"},
    };
    for (const Slip& k : slips) {
        SCOPED_TRACE(k.sql);
        test::EngFolder g;
        g.makeLib("EIIronLib.mdb", "EIIronLib.sql", k.sql);
        g.ctx.Design.CoreFamily = 1;
        g.ctx.Caches = before;
        mdlData::LoadSysIron(g.ctx);
        EXPECT_EQ(g.ctx.LastMessageCode, 1315);
        EXPECT_NE(g.ctx.LastMessageDetail.text.find("数据表 SysIron，" + std::string(k.told)),
                  std::string::npos)
            << g.ctx.LastMessageDetail.text;
        EXPECT_TRUE(g.ctx.Caches == before);
    }
    // A fresh folder has no library, and the code is 2022 + family: 2023, 2024 or 2025.
    for (int family = 1; family <= 3; ++family) {
        test::EngFolder g;
        g.ctx.Design.CoreFamily = family;
        g.ctx.Caches = before;
        mdlData::LoadSysIron(g.ctx);
        EXPECT_EQ(g.ctx.LastMessageCode, 2022 + family);
        EXPECT_TRUE(g.ctx.Caches == before);
    }
}

// Six distinct sizes are built in. A zero BobbinPerim is computed from the size and stack, while a
// nonzero one, 50 here, is kept. Of the sizes tried under both heat models, only EI30 changes its
// coefficient: 0.0014 under model 0 and 0.00138 under -1, while GE12 has 0.0013 under both.
TEST(SetBuiltinIron, SixSizesWithPerimeterAndHeatModel) {
    struct Case {
        const char* size;
        float stack, perimBefore;
        int heatModel;
        float dims[6];
        float perim, heat;
    };
    const Case cases[] = {
        {"EI28", 10, 0, 0, {28, 21, 17, 8, 20, 4}, 44.4f, 0.00145f},
        {"EI28", 10, 50, 0, {28, 21, 17, 8, 20, 4}, 50.f, 0.00145f},
        {"EI35", 5, 0, -1, {35, 24.5f, 19.5f, 9.6f, 25, 5}, 38.8f, 0.00135f},
        {"EI30", 10, 0, 0, {30, 20, 15, 10, 20, 5}, 48.8f, 0.0014f},
        {"EI30", 10, 0, -1, {30, 20, 15, 10, 20, 5}, 48.8f, 0.00138f},
        {"EI38", 12.8f, 0, 0, {38.4f, 25.6f, 19.2f, 12.8f, 25.6f, 6.4f}, 60.8f, 0.00134f},
        {"GE10", 12, 0, -1, {36, 24.5f, 18, 10, 23, 6.5f}, 54.f, 0.00135f},
        {"GE12", 12, 0, 0, {44, 30, 22, 12, 28, 8}, 58.f, 0.0013f},
        {"GE12", 12, 0, -1, {44, 30, 22, 12, 28, 8}, 58.f, 0.0013f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.size) + " model " + std::to_string(k.heatModel));
        AppContext ctx;
        ctx.Design.CoreSpec = k.size;
        ctx.Design.StackThick = k.stack;
        ctx.Design.BobbinPerim = k.perimBefore;
        ctx.Settings.HeatModel = static_cast<int16_t>(k.heatModel);
        EXPECT_EQ(mdlData::SetBuiltinIron(ctx, k.size), 1);
        const float got[6] = {ctx.Design.DimA, ctx.Design.DimB, ctx.Design.DimC,
                              ctx.Design.DimD, ctx.Design.DimE, ctx.Design.DimF};
        for (int j = 0; j < 6; ++j) EXPECT_EQ(got[j], k.dims[j]);
        // The perimeter is computed, so it is compared with a float tolerance; the table figures
        // are compared exactly.
        EXPECT_FLOAT_EQ(ctx.Design.BobbinPerim, k.perim);
        EXPECT_EQ(ctx.Design.HeatCoef, k.heat);
        EXPECT_EQ(ctx.LastMessageCode, 0);
    }
}

// Names match exactly, in case and in spaces, so "ei28", " EI28" and "EI28 " are not built in. The
// call returns 0, and neither the design nor the code changes.
TEST(SetBuiltinIron, OtherNamesAreNotBuiltIn) {
    for (const char* name : {"ei28", " EI28", "EI28 ", "EI40", "GE14", ""}) {
        SCOPED_TRACE(name);
        AppContext ctx;
        ctx.Design.CoreSpec = name;
        const DesignRecord before = ctx.Design;
        EXPECT_EQ(mdlData::SetBuiltinIron(ctx, name), 0);
        EXPECT_TRUE(ctx.Design == before);
        EXPECT_EQ(ctx.LastMessageCode, 0);
    }
    AppContext ctx;
    ctx.Design.CoreSpec = "EI40";
    ctx.Design.HeatCoef = 0.002f;
    // For a size that is not built in, SetHeatCoefWork sets 1112 and keeps the coefficient already
    // in the design.
    mdlData::SetHeatCoefWork(ctx);
    EXPECT_EQ(ctx.LastMessageCode, 1112);
    EXPECT_EQ(ctx.Design.HeatCoef, 0.002f);
}

// ---- Bobbin table ----

struct BobbinRow {
    int id;
    const char* sizeName;
    // col3 and col4 are the cache's columns 3 and 4, the two widths that CoilSwap exchanges; a
    // one-section table shows the same value in both.
    float stack, col3, col4;
    // Both flags use -1 for set and 0 for clear.
    int selected, spSelect;
};

// The count sits in BobbinID(0), in BobbinData(0, 0) and in the ID array's upper bound, and all
// three must agree before the rows are compared. Column 2 of each row is expected to be zero.
void expectBobbins(const EngCaches& c, const std::vector<BobbinRow>& rows) {
    const int n = static_cast<int>(rows.size());
    ASSERT_EQ(c.BobbinID(0), n);
    ASSERT_EQ(c.BobbinData(0, 0), static_cast<float>(n));
    ASSERT_EQ(c.BobbinID.upper(), n);
    for (int k = 1; k <= n; ++k) {
        const BobbinRow& r = rows[static_cast<size_t>(k - 1)];
        SCOPED_TRACE(k);
        EXPECT_EQ(c.BobbinID(k), r.id);
        EXPECT_EQ(c.BobbinSpecID(k), r.sizeName);
        EXPECT_EQ(c.BobbinData(k, 1), r.stack);
        EXPECT_EQ(c.BobbinData(k, 2), 0.0f);
        EXPECT_EQ(c.BobbinData(k, 3), r.col3);
        EXPECT_EQ(c.BobbinData(k, 4), r.col4);
        EXPECT_EQ(c.BobbinSelected(k), r.selected);
        EXPECT_EQ(c.BobbinSPSelect(k), r.spSelect);
    }
}

// The chosen bobbin of a run is the marked record, whichever it is: it stands first of its run
// in the cache with the mark, the run's other records follow it unmarked, each with its own
// values and Selected flag.
TEST_F(CoreTest, BobbinRunRuleKeepsChosenRunsWithTheChosenBobbinFirst) {
    // Structure 3 reads table EIC. Only IDs 2, 1 and 4 of its records reach the cache, and the
    // marked ID 2 is moved ahead of ID 1.
    d().BobbinStruc = 3;
    mdlData::LoadBobbinLib(ctx());
    EXPECT_EQ(ctx().LastMessageCode, 0);
    expectBobbins(
        ctx().Caches,
        {{2, "EI28", 10, 9, 6, 0, -1}, {1, "EI28", 10, 8, 7, -1, 0}, {4, "EI30", 10, 11, 4, -1, -1}});
    const auto& c = ctx().Caches;
    // Columns 5 to 7 travel with their record, so the reorder moves whole rows, not just IDs.
    EXPECT_EQ(c.BobbinData(1, 5), 5.0f);
    EXPECT_EQ(c.BobbinData(1, 6), 42.0f);
    EXPECT_EQ(c.BobbinData(1, 7), 0.32f);
    EXPECT_EQ(c.BobbinData(2, 6), 41.0f);
    EXPECT_EQ(c.BobbinData(3, 7), 0.34f);
}

TEST_F(CoreTest, BobbinRunsOfThreeAndRunsOfOneRecord) {
    d().BobbinStruc = 2;
    mdlData::LoadBobbinLib(ctx());
    EXPECT_EQ(ctx().LastMessageCode, 0) << ctx().LastMessageDetail.text;
    // EI66 x 15: the second marked, the chosen bobbin, goes first of its run; of the EI75 runs
    // only the marked one is kept.
    expectBobbins(ctx().Caches, {{1, "EI57", 10, 20, 12, -1, -1},
                                 {3, "EI66", 15, 22, 14, -1, -1},
                                 {2, "EI66", 15, 21, 13, 0, 0},
                                 {4, "EI66", 15, 23, 15, 0, 0},
                                 {7, "EI75", 30, 26, 18, 0, -1}});
}

TEST_F(CoreTest, BobbinCoilSwapAndOneSectionWidths) {
    d().BobbinStruc = 2;
    d().CoilSwap = -1;
    mdlData::LoadBobbinLib(ctx());
    // Swapped, EI57's widths 20 and 12 come out as 12 and 20.
    EXPECT_EQ(ctx().Caches.BobbinData(1, 3), 12.0f);
    EXPECT_EQ(ctx().Caches.BobbinData(1, 4), 20.0f);

    d().BobbinStruc = 1;  // the swap does not apply to one section
    mdlData::LoadBobbinLib(ctx());
    // The second load replaces the whole cache with three EIG rows. IDs 1 and 2 are both Selected,
    // and only ID 1 carries the mark.
    expectBobbins(ctx().Caches, {{1, "EI28", 10, 16.5f, 16.5f, -1, -1},
                                 {2, "EI28", 10, 17, 17, -1, 0},
                                 {4, "EI66", 22, 34, 34, -1, -1}});
}

TEST_F(CoreTest, BobbinTableWithoutChoiceIsEmpty) {
    // With every mark cleared, no run is kept: the count is 0, and this is not an error.
    f.alterLib("EIIronLib.mdb", "UPDATE \"EIG\" SET \"SPSelect\" = 0;");
    mdlData::LoadBobbinLib(ctx());
    EXPECT_EQ(ctx().LastMessageCode, 0);
    EXPECT_EQ(ctx().Caches.BobbinID(0), 0);
    EXPECT_EQ(ctx().Caches.BobbinData(0, 0), 0.0f);
}

TEST_F(CoreTest, BobbinLoadRefusalsKeepTheCaches) {
    d().BobbinStruc = 3;
    mdlData::LoadBobbinLib(ctx());
    const EngCaches before = ctx().Caches;
    ASSERT_EQ(before.BobbinID(0), 3);

    // A code pending on entry.
    ctx().LastMessageCode = 1001;
    d().BobbinStruc = 1;
    // With 1001 already set, the load does nothing even though the structure changed to 1. The
    // code stays, and the cache still holds the EIC rows.
    mdlData::LoadBobbinLib(ctx());
    EXPECT_EQ(ctx().LastMessageCode, 1001);
    EXPECT_TRUE(ctx().Caches == before);

    // Damaged bobbin tables.
    struct Case {
        int struc;
        const char* sql;
    };
    // Null flags, text in a number, a missing column or table, and stacks of zero or below all
    // give 1315 with the cache untouched.
    const Case cases[] = {
        {3, "UPDATE \"EIC\" SET \"SPSelect\" = NULL WHERE \"ID\" = 5;"},
        {3, "UPDATE \"EIC\" SET \"Ld\" = 'wide' WHERE \"ID\" = 2;"},
        {1, "ALTER TABLE \"EIG\" DROP COLUMN \"PackThick\";"},
        {2, "DROP TABLE \"EIW\";"},
        {1, "UPDATE \"EIG\" SET \"IronThick\" = 0 WHERE \"ID\" = 3;"},
        {2, "UPDATE \"EIW\" SET \"IronThick\" = -15 WHERE \"ID\" = 2;"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        test::EngFolder g;
        g.makeLib("EIIronLib.mdb", "EIIronLib.sql", k.sql);
        g.ctx.Design.CoreFamily = 1;
        // The library is named without its extension and is still found.
        g.ctx.Design.IronLib = "EIIronLib";
        g.ctx.Design.BobbinStruc = k.struc;
        g.ctx.Caches = before;
        mdlData::LoadBobbinLib(g.ctx);
        EXPECT_EQ(g.ctx.LastMessageCode, 1315);
        EXPECT_TRUE(g.ctx.Caches == before);
    }

    // Tables that break the bobbin tables' rule: the table, the row and the bound are told.
    struct Broken {
        int struc;
        const char* sql;
        const char* told;
    };
    // Worked bounds: EI66 with a 22 mm tongue and a 22 mm stack needs a perimeter of at least 2 ×
    // (22 + 22) = 88 mm. The upper bound of 176 mm adds 8 × 11 mm for an 11 mm window width.
    // EI30's sum of 114 mm is the new 110 plus its other width of 4.
    const Broken broken[] = {
        {1, "UPDATE \"EIG\" SET \"Ld\" = 1 WHERE \"ID\" = 4;",
         "数据表 EIG，第 4 行：EI66 骨架外周长 1 mm 小于 2×(舌宽+叠厚) = 88 mm"},
        {1, "UPDATE \"EIG\" SET \"Ld\" = 30 WHERE \"ID\" = 1;",
         "数据表 EIG，第 1 行：EI28 骨架外周长 30 mm 小于 2×(舌宽+叠厚) = 36 mm"},
        {1, "UPDATE \"EIG\" SET \"Ld\" = 1400 WHERE \"ID\" = 4;",
         "数据表 EIG，第 4 行：EI66 骨架外周长 1400 mm 大于 2×(舌宽+叠厚)+8×窗口宽度 = 176 mm"},
        {2, "UPDATE \"EIW\" SET \"SpecID\" = 'EI49' WHERE \"ID\" = 1;",
         "数据表 EIW，第 1 行：EI49 铁心数据库中没有该规格"},
        {2, "UPDATE \"EIW\" SET \"IronThick\" = 150 WHERE \"ID\" = 1;",
         "数据表 EIW，第 1 行：EI57 叠厚 150 mm 不在 7.6～76 mm 之间"},
        {2, "UPDATE \"EIW\" SET \"SPSelect\" = -1 WHERE \"ID\" = 4;",
         "数据表 EIW，第 4 行：EI66 叠厚 15 mm 的骨架有两个选中标记"},
        {2, "UPDATE \"EIW\" SET \"IronThick\" = 10 WHERE \"ID\" = 6;",
         "数据表 EIW，第 6 行：EI75 叠厚 10 mm 小于上一行的 20 mm"},
        {3, "UPDATE \"EIC\" SET \"SpecID\" = 'EI28' WHERE \"ID\" = 5;",
         "数据表 EIC，第 5 行：规格 EI28 排在 EI30 之后"},
        {3, "UPDATE \"EIC\" SET \"PackWidthy\" = 110 WHERE \"ID\" = 4;",
         "数据表 EIC，第 4 行：EI30 初级宽度+次级宽度 = 114 mm 大于铁心窗口高度 15 mm"},
    };
    for (const Broken& k : broken) {
        SCOPED_TRACE(k.sql);
        test::EngFolder g;
        g.makeLib("EIIronLib.mdb", "EIIronLib.sql", k.sql);
        g.ctx.Design.CoreFamily = 1;
        g.ctx.Design.IronLib = "EIIronLib";
        // The core table is loaded first, so `loaded` holds it; a refused bobbin table must leave
        // that cache unchanged too.
        mdlData::LoadSysIron(g.ctx);
        ASSERT_EQ(g.ctx.LastMessageCode, 0);
        const EngCaches loaded = g.ctx.Caches;
        g.ctx.Design.BobbinStruc = k.struc;
        mdlData::LoadBobbinLib(g.ctx);
        EXPECT_EQ(g.ctx.LastMessageCode, 1315);
        // The detail begins with the library, table, row and bound (the rule's values follow).
        EXPECT_EQ(
            g.ctx.LastMessageDetail.text.rfind("Lib 文件夹中的 EIIronLib.mdb，" + std::string(k.told), 0), 0u)
            << g.ctx.LastMessageDetail.text;
        EXPECT_TRUE(g.ctx.Caches == loaded);
    }

    // Missing library, and GEB with two sections or a drawer.
    test::EngFolder geb;
    geb.ctx.Caches = before;
    geb.ctx.Design.CoreFamily = 3;
    geb.ctx.Design.IronLib = "GEBIronLib.Mdb";
    geb.ctx.Design.BobbinStruc = 1;
    // This folder has no GEB library yet, which gives 2025, the same code LoadSysIron gives for
    // family 3.
    mdlData::LoadBobbinLib(geb.ctx);
    EXPECT_EQ(geb.ctx.LastMessageCode, 2025);
    geb.makeLib("GEBIronLib.mdb", "GEBIronLib.sql");
    // GEB has no two-section or drawer table, so structures 2 and 3 give 1301 and 1302 and change
    // nothing.
    for (int struc : {2, 3}) {
        geb.ctx.LastMessageCode = 0;
        geb.ctx.Design.BobbinStruc = struc;
        mdlData::LoadBobbinLib(geb.ctx);
        EXPECT_EQ(geb.ctx.LastMessageCode, 1299 + struc);
        EXPECT_TRUE(geb.ctx.Caches == before);
    }
    geb.ctx.LastMessageCode = 0;
    geb.ctx.Design.BobbinStruc = 1;
    // A bobbin is judged on its core's window as the library's own core records give it, whatever
    // core table the program holds (none yet): without GEB22's record the table is refused.
    geb.alterLib("GEBIronLib.mdb", "DELETE FROM \"SysIron\" WHERE \"SpecID\" = 'GEB22';");
    mdlData::LoadBobbinLib(geb.ctx);
    EXPECT_EQ(geb.ctx.LastMessageCode, 1315);
    EXPECT_NE(geb.ctx.LastMessageDetail.text.find("GEB22 铁心数据库中没有该规格"), std::string::npos);
    EXPECT_TRUE(geb.ctx.Caches == before);
    geb.ctx.LastMessageCode = 0;
    // The library is rebuilt from scratch to bring GEB22's record back before the sound load.
    std::filesystem::remove(geb.ctx.Dirs.LibDir + "GEBIronLib.mdb");
    geb.makeLib("GEBIronLib.mdb", "GEBIronLib.sql");
    mdlData::LoadBobbinLib(geb.ctx);
    EXPECT_EQ(geb.ctx.LastMessageCode, 0);
    EXPECT_EQ(geb.ctx.Caches.BobbinSpecID(1), "GEB22");
}

// ---- Core and bobbin data of a design ----

TEST_F(CoreTest, GetIronDataBuiltInSizeWithChosenBobbin) {
    // EI28 is built in, so its dimensions and heat coefficient come from the built-in data. The
    // widths, build limit, perimeter and price come from the chosen EIG record.
    d().CoreSpec = "EI28";
    d().StackThick = 10;
    EXPECT_EQ(mdlData::GetIronData(ctx()), IronDataOutcome::Complete);
    EXPECT_EQ(ctx().LastMessageCode, 0);
    EXPECT_EQ(d().DimA, 28.0f);  // built in, not the table's 56
    EXPECT_EQ(d().DimF, 4.0f);
    EXPECT_EQ(d().HeatCoef, 0.00145f);
    EXPECT_EQ(d().PriWidth, 16.5f);  // the first of two chosen records
    EXPECT_EQ(d().SecWidth, 16.5f);
    EXPECT_EQ(d().BuildLimit, 6.0f);
    EXPECT_EQ(d().BobbinPerim, 45.0f);
    EXPECT_EQ(d().BobbinPrice, Currency::fromDouble(0.35));
    EXPECT_EQ(d().StackFactor, 0.96f);  // material taken over
    EXPECT_EQ(d().SpecLoss, 6.7f);
}

TEST_F(CoreTest, GetIronDataWithoutChosenBobbin) {
    // A flag of 0 is a bobbin not chosen; an empty one is a value the table's reader cannot take,
    // refused as the loader refuses it, naming the table, the first such record and the field.
    struct Case {
        const char* sql;
        IronDataOutcome outcome;
        int code;
        const char* detail;
    };
    const Case cases[] = {
        {"UPDATE \"EIG\" SET \"SPSelect\" = 0 WHERE \"SpecID\" = 'EI28';", IronDataOutcome::BobbinIncomplete,
         1300, ""},
        {"UPDATE \"EIG\" SET \"SPSelect\" = NULL WHERE \"SpecID\" = 'EI28';", IronDataOutcome::Stop, 1315,
         "Lib 文件夹中的 EIIronLib.mdb，数据表 EIG，第 1 行：字段 SPSelect "
         "的值无法读取（空值、不是数字或超出字段的范围）"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        // alterLib changes the fixture's library in place, so the second case runs on a table
        // whose EI28 flags the first case already cleared.
        f.alterLib("EIIronLib.mdb", k.sql);
        ctx().LastMessageCode = 0;
        ctx().LastMessageDetail = {};
        d().CoreSpec = "EI28";
        d().StackThick = 10;
        d().BobbinPerim = 50;
        d().PriWidth = 9;
        d().StackFactor = 0;
        EXPECT_EQ(mdlData::GetIronData(ctx()), k.outcome);
        EXPECT_EQ(ctx().LastMessageCode, k.code);
        EXPECT_EQ(ctx().LastMessageDetail.text, k.detail);
        // The widths and build limit are cleared in both outcomes, while the preset perimeter of
        // 50 is kept.
        EXPECT_EQ(d().PriWidth, 0.0f);
        EXPECT_EQ(d().SecWidth, 0.0f);
        EXPECT_EQ(d().BuildLimit, 0.0f);
        EXPECT_EQ(d().BobbinPerim, 50.0f);
        // The material is taken over for a design without a bobbin, not for a damaged library.
        EXPECT_EQ(d().StackFactor, k.code == 1300 ? 0.96f : 0.0f);
    }
}

TEST_F(CoreTest, GetIronDataTableSizesAndTheirMessages) {
    struct Case {
        const char* name;
        const char* core;
        float stack;
        int struc, swap;
        IronDataOutcome outcome;
        int code;
        float dimA, pri, sec;
    };
    // Each case gets a fresh folder. A stack with no chosen record gives 1300 for one section and
    // 1302 for a drawer. Spaces around the name are trimmed before the core lookup, but case still
    // counts, so "ei57" gives 1306. The 1307 case still sets DimA to 48, because the dimensions
    // are copied even though the zero stops the design.
    const Case cases[] = {
        {"table size, chosen bobbin", "EI66", 22, 1, 0, IronDataOutcome::Complete, 0, 66, 34, 34},
        {"table size, stack without choice", "EI57", 20, 1, 0, IronDataOutcome::BobbinIncomplete, 1300, 57, 0,
         0},
        {"other stack", "EI66", 23, 1, 0, IronDataOutcome::BobbinIncomplete, 1300, 66, 0, 0},
        {"two sections", "EI57", 10, 2, 0, IronDataOutcome::Complete, 0, 57, 20, 12},
        {"two sections swapped", " EI57 ", 10, 2, -1, IronDataOutcome::Complete, 0, 57, 12, 20},
        {"drawer without choice", "EI57", 10, 3, 0, IronDataOutcome::BobbinIncomplete, 1302, 57, 0, 0},
        {"zero in the core table", "  EI48 ", 10, 1, 0, IronDataOutcome::Stop, 1307, 48, 0, 0},
        {"not in the core table", "EI99", 10, 1, 0, IronDataOutcome::Stop, 1306, 0, 0, 0},
        {"core table name is exact", "ei57", 10, 1, 0, IronDataOutcome::Stop, 1306, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::EngFolder g;
        g.makeLib("EIIronLib.mdb", "EIIronLib.sql");
        AppContext& c = g.ctx;
        c.Design.CoreFamily = 1;
        c.Settings.SheetSel = 2;
        c.Settings.PsClass = 1;
        c.Design.CoreMaterial = "H50";
        mdlData::InitMaterialTable(c);
        mdlData::LoadSysIron(c);
        // A zero can no longer be loaded (the load refuses it as damage); one in the cache
        // still stops the design with 1307.
        if (k.code == 1307) c.Caches.IronData(2, 7) = 0;
        c.Design.CoreSpec = k.core;
        c.Design.StackThick = k.stack;
        c.Design.BobbinStruc = k.struc;
        c.Design.CoilSwap = static_cast<int16_t>(k.swap);
        EXPECT_EQ(mdlData::GetIronData(c), k.outcome);
        EXPECT_EQ(c.LastMessageCode, k.code);
        EXPECT_EQ(c.Design.DimA, k.dimA);
        EXPECT_EQ(c.Design.PriWidth, k.pri);
        EXPECT_EQ(c.Design.SecWidth, k.sec);
        // Material data only when the core was found.
        EXPECT_EQ(c.Design.StackFactor, k.outcome == IronDataOutcome::Stop ? 0.0f : 0.96f);
    }
}

TEST_F(CoreTest, GetIronDataStopsWithoutLibraryOrBobbinTable) {
    // Missing library.
    test::EngFolder none;
    none.ctx.Design.CoreFamily = 2;
    none.ctx.Design.IronLib = "EIFIronLib.Mdb";
    none.ctx.Design.CoreSpec = "EI28";
    none.ctx.Design.BobbinStruc = 1;
    // Family 2 with no library stops with 2024.
    EXPECT_EQ(mdlData::GetIronData(none.ctx), IronDataOutcome::Stop);
    EXPECT_EQ(none.ctx.LastMessageCode, 2024);

    // GEB with two sections: no bobbin table, the dialog cannot help.
    test::EngFolder geb;
    geb.makeLib("GEBIronLib.mdb", "GEBIronLib.sql");
    AppContext& c = geb.ctx;
    c.Design.CoreFamily = 3;
    mdlData::InitMaterialTable(c);
    mdlData::LoadSysIron(c);
    c.Design.CoreSpec = "GEB22";
    c.Design.StackThick = 22;
    c.Design.BobbinStruc = 2;
    c.Design.PriWidth = 5;
    // For GEB, two sections gives Stop with 1301 rather than BobbinIncomplete, because there is no
    // table to choose from. The preset width is cleared, while DimA of 66 shows that GEB22's core
    // row was applied.
    EXPECT_EQ(mdlData::GetIronData(c), IronDataOutcome::Stop);
    EXPECT_EQ(c.LastMessageCode, 1301);
    EXPECT_EQ(c.Design.PriWidth, 0.0f);
    EXPECT_EQ(c.Design.DimA, 66.0f);

    // A damaged bobbin table.
    f.alterLib("EIIronLib.mdb", "ALTER TABLE \"EIG\" DROP COLUMN \"Ld\";");
    d().CoreSpec = "EI28";
    d().StackThick = 10;
    EXPECT_EQ(mdlData::GetIronData(ctx()), IronDataOutcome::Stop);
    EXPECT_EQ(ctx().LastMessageCode, 1315);
}

// An unknown grade stops with 1303 even though EI28's dimensions are built in.
TEST_F(CoreTest, GetIronDataUnknownGradeStopsWithBuiltInData) {
    d().CoreSpec = "EI28";
    d().StackThick = 10;
    d().CoreMaterial = "M19";
    EXPECT_EQ(mdlData::GetIronData(ctx()), IronDataOutcome::Stop);
    EXPECT_EQ(ctx().LastMessageCode, 1303);
}

// How the bobbin dialog closes: with a bobbin chosen, cancelled, or refused (the host showed
// 1014 and the display cleared the code).
enum class BobbinAnswer { Choose, Cancel, Refuse };

// The stand-in window whose bobbin dialog closes as `answer` says.
test::FakeHost bobbinHost(BobbinAnswer answer) {
    // `answer` is captured by value, so the returned host stays usable after the call. Choose
    // fills the four bobbin fields, Refuse only clears the code, and Cancel changes nothing.
    test::FakeHost host;
    host.bobbinDialog = [answer](AppContext& ctx) {
        if (answer == BobbinAnswer::Choose) {
            ctx.Design.PriWidth = 16;
            ctx.Design.SecWidth = 16;
            ctx.Design.BuildLimit = 5;
            ctx.Design.BobbinPerim = 47;
        } else if (answer == BobbinAnswer::Refuse) {
            ctx.LastMessageCode = 0;
        }
    };
    return host;
}

TEST_F(CoreTest, GetIronDataOffersTheBobbinDialogOnlyForMissingBobbins) {
    struct Case {
        BobbinAnswer mode;
        IronDataOutcome outcome;
        int code;
    };
    // EI57 at 20 mm has no chosen bobbin, so the dialog opens once per call. Only a real choice
    // makes the design complete. After a cancel, or a refusal whose dialog cleared the code,
    // GetIronData reports 1300 again.
    const Case cases[] = {{BobbinAnswer::Choose, IronDataOutcome::Complete, 0},
                          {BobbinAnswer::Cancel, IronDataOutcome::BobbinIncomplete, 1300},
                          {BobbinAnswer::Refuse, IronDataOutcome::BobbinIncomplete, 1300}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.mode));
        test::FakeHost host = bobbinHost(k.mode);
        ctx().LastMessageCode = 0;
        d().CoreSpec = "EI57";
        d().StackThick = 20;
        d().BobbinPerim = 0;
        EXPECT_EQ(mdlData::GetIronData(ctx(), host), k.outcome);
        EXPECT_EQ(host.bobbinDialogs(), 1);
        EXPECT_EQ(ctx().LastMessageCode, k.code);
    }

    // A core missing from the table stops before any dialog, and a size with a chosen bobbin needs
    // none, so the counter on this host stays 0.
    test::FakeHost host = bobbinHost(BobbinAnswer::Choose);
    ctx().LastMessageCode = 0;
    d().CoreSpec = "EI99";
    EXPECT_EQ(mdlData::GetIronData(ctx(), host), IronDataOutcome::Stop);
    EXPECT_EQ(host.bobbinDialogs(), 0);
    d().CoreSpec = "EI28";
    d().StackThick = 10;
    ctx().LastMessageCode = 0;
    EXPECT_EQ(mdlData::GetIronData(ctx(), host), IronDataOutcome::Complete);
    EXPECT_EQ(host.bobbinDialogs(), 0);
}

}  // namespace
}  // namespace kolvar
