// The bobbin dialog's rules on a small bobbin library: listing, the place of a new bobbin in
// the table's order, write-back by ID, the zero test, and a write that fails part-way.
#include <gtest/gtest.h>

#include <filesystem>

#include "engdata/BobbinSel.h"
#include "engdata/EngFixture.h"

namespace kolvar::test {
namespace {

using engdata::BobbinEntry;

struct Row {
    int64_t id;
    std::string sizeName;
    float stack, widthy, widthf, ld;
    double price;
    bool selected, chosen;
};

std::vector<Row> tableRows(AppContext& ctx, const std::string& table) {
    db::Database d = db::Database::open(ctx.Dirs.LibDir + "EIIronLib.mdb");
    db::Recordset rs = d.openTable(table);
    std::vector<Row> rows;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        rows.push_back({static_cast<int64_t>(rs.get("ID").toDouble()), rs.get("SpecID").toText(),
                        static_cast<float>(rs.get("IronThick").toDouble()),
                        static_cast<float>(rs.get("PackWidthy").toDouble()),
                        static_cast<float>(rs.get("PackWidthf").toDouble()),
                        static_cast<float>(rs.get("Ld").toDouble()), rs.get("Price").toDouble(),
                        rs.get("Selected").toDouble() != 0, rs.get("SPSelect").toDouble() != 0});
    return rows;
}

std::vector<std::pair<std::string, float>> sizes(const std::vector<Row>& rows) {
    std::vector<std::pair<std::string, float>> out;
    for (const Row& r : rows) out.emplace_back(r.sizeName, r.stack);
    return out;
}

BobbinEntry typed(float wy, float wf, float thick, float ld, double price) {
    BobbinEntry b;
    b.widthy = wy;
    b.widthf = wf;
    b.thick = thick;
    b.ld = ld;
    b.price = Currency::fromDouble(price).toDouble();
    return b;
}

class BobbinSel : public ::testing::Test {
protected:
    void SetUp() override {
        f.makeLib("EIIronLib.mdb", "BobbinSel.sql");
        ctx().Design.CoreFamily = 1;
        ctx().Design.BobbinStruc = 1;
        ctx().Design.CoreSpec = "EI35";
        ctx().Design.StackThick = 15;
    }
    AppContext& ctx() { return f.ctx; }
    EngFolder f;
};

// Looking at the list changes nothing in the design: the bobbin the design holds stays until
// one is stored.
TEST_F(BobbinSel, ListsTheBobbinsOfSizeAndStackAndTheDesignKeepsItsBobbin) {
    ctx().Design.BobbinStruc = 2;
    engdata::takeBobbinIntoDesign(ctx(), typed(9, 8, 5, 70, 0.5));
    const DesignRecord before = ctx().Design;
    const auto list = engdata::listBobbins(ctx());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list.listed[0].chosen);
    EXPECT_FALSE(list.listed[1].chosen);
    EXPECT_FLOAT_EQ(list.listed[2].ld, 72);
    EXPECT_EQ(list.listed[2].price, 0.7);
    EXPECT_TRUE(ctx().Design == before);
}

// The design takes the widths as the core lookup does; the table keeps them as typed.
TEST_F(BobbinSel, DesignWidthsFollowStructureAndCoilSwap) {
    struct Case {
        int struc;
        int16_t swap;
        float pri, sec;
    } cases[] = {{1, 0, 18, 18}, {1, -1, 18, 18}, {2, 0, 11, 6}, {2, -1, 6, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.struc * 10 + c.swap);
        ctx().Design.BobbinStruc = c.struc;
        ctx().Design.CoilSwap = c.swap;
        if (c.struc == 1) {
            auto rows = engdata::listBobbins(ctx());
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(engdata::storeBobbin(ctx(), rows, 0, typed(18, 17, 5, 70, 0.35)), 0);
            EXPECT_FLOAT_EQ(ctx().Design.PriWidth, c.pri);
            EXPECT_FLOAT_EQ(ctx().Design.SecWidth, c.sec);
        } else {
            auto rows = engdata::listBobbins(ctx());
            ASSERT_EQ(rows.size(), 3u);
            EXPECT_EQ(engdata::storeBobbin(ctx(), rows, 2, typed(11, 6, 5, 72, 0.7)), 0);
            EXPECT_FLOAT_EQ(ctx().Design.PriWidth, c.pri);
            EXPECT_FLOAT_EQ(ctx().Design.SecWidth, c.sec);
            const auto t = tableRows(ctx(), "EIW");
            EXPECT_FLOAT_EQ(t[2].widthy, 11);
            EXPECT_FLOAT_EQ(t[2].widthf, 6);
        }
    }
}

// A new bobbin goes where the table's order puts it: first of its size-and-stack run, after
// the last smaller stack of its size, before the next larger size, or at the end.
TEST_F(BobbinSel, NewBobbinKeepsTheTableOrder) {
    using V = std::vector<std::pair<std::string, float>>;
    struct Case {
        const char* sizeName;
        float stack;
        size_t at;
        V order;
    } cases[] = {
        {"EI35", 15, 1, V{{"EI35", 10}, {"EI35", 15}, {"EI35", 15}, {"EI35", 20}, {"EI41", 15}}},
        {"EI35", 25, 3, V{{"EI35", 10}, {"EI35", 15}, {"EI35", 20}, {"EI35", 25}, {"EI41", 15}}},
        {"EI38", 12, 3, V{{"EI35", 10}, {"EI35", 15}, {"EI35", 20}, {"EI38", 12}, {"EI41", 15}}},
        {"EI28", 10, 0, V{{"EI28", 10}, {"EI35", 10}, {"EI35", 15}, {"EI35", 20}, {"EI41", 15}}},
        {"GE10", 12, 4, V{{"EI35", 10}, {"EI35", 15}, {"EI35", 20}, {"EI41", 15}, {"GE10", 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sizeName) + " " + std::to_string(c.stack));
        EngFolder g;
        g.makeLib("EIIronLib.mdb", "BobbinSel.sql");
        AppContext& x = g.ctx;
        x.Design.CoreFamily = 1;
        x.Design.BobbinStruc = 1;
        x.Design.CoreSpec = c.sizeName;
        x.Design.StackThick = c.stack;
        auto rows = engdata::listBobbins(x);
        EXPECT_EQ(engdata::storeBobbin(x, rows, rows.size(), typed(16, 16, 4.5, 80, 0.45)), 0);
        const auto t = tableRows(x, "EIG");
        EXPECT_EQ(sizes(t), c.order);
        EXPECT_FLOAT_EQ(t[c.at].widthy, 16);
        EXPECT_DOUBLE_EQ(t[c.at].price, 0.45);
        EXPECT_TRUE(t[c.at].chosen);
        // The IDs stay with their records: the old ones in place, a new one at the end.
        EXPECT_EQ(t[0].id, 11);
        EXPECT_EQ(t[3].id, 14);
        EXPECT_EQ(t[4].id, 15);
    }
}

TEST_F(BobbinSel, NewBobbinOfAnExistingStackTakesTheMarkAndTheOldOneMovesDown) {
    auto rows = engdata::listBobbins(ctx());
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(engdata::storeBobbin(ctx(), rows, 1, typed(16, 16, 4.5, 66, 0.45)), 0);
    // Twice without reopening, the second on the add row below the first: the listed count
    // stays, the second goes first and keeps the mark.
    ASSERT_EQ(rows.rows(), 2u);
    ASSERT_EQ(engdata::storeBobbin(ctx(), rows, rows.rows(), typed(17, 17, 4.5, 67, 0.5)), 0);
    EXPECT_EQ(rows.size(), 1u);
    const auto t = tableRows(ctx(), "EIG");
    ASSERT_EQ(t.size(), 6u);
    EXPECT_FLOAT_EQ(t[1].widthy, 17);
    EXPECT_TRUE(t[1].chosen);
    EXPECT_TRUE(t[1].selected);  // record 1's Selected stays with the place
    EXPECT_FLOAT_EQ(t[2].widthy, 16);
    EXPECT_FALSE(t[2].chosen);
    EXPECT_FLOAT_EQ(t[3].ld, 70);  // the old stack-15 bobbin, two further down
    EXPECT_DOUBLE_EQ(t[3].price, 0.35);
    EXPECT_FALSE(t[3].chosen);
    EXPECT_FLOAT_EQ(t[4].ld, 80);
    EXPECT_FALSE(t[4].selected);
    EXPECT_TRUE(t[4].chosen);
}

TEST_F(BobbinSel, ListedBobbinsAreWrittenBackWithTheMarkOnTheChosenOne) {
    ctx().Design.BobbinStruc = 2;
    auto rows = engdata::listBobbins(ctx());
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(engdata::storeBobbin(ctx(), rows, 1, typed(10, 7, 5, 71, 0.4)), 0);
    const auto t = tableRows(ctx(), "EIW");
    ASSERT_EQ(t.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i].id, 21 + i);
        EXPECT_TRUE(t[i].selected);
        EXPECT_EQ(t[i].chosen, i == 1);
    }
    EXPECT_DOUBLE_EQ(t[1].price, 0.4);
    EXPECT_TRUE(t[3].chosen);  // the next size is untouched
    EXPECT_EQ(ctx().Design.BobbinPrice, Currency::fromDouble(0.4));
    EXPECT_TRUE(rows.listed[1].chosen);
    EXPECT_FALSE(rows.listed[0].chosen);
}

// Another program's save moves record contents from one ID to another (Tabulo writes its rows
// by position): each listed bobbin is paired with its record by its size, stack, figures and
// price, wherever it stands now, and the chosen one is written into its own record. When the
// records of the size and stack no longer pair one for one with the listed bobbins (one deleted,
// added or changed, even with the count unchanged), nothing is written and 1350 asks for a fresh
// listing.
TEST_F(BobbinSel, AListedBobbinIsWrittenIntoTheRecordThatHoldsItNow) {
    ctx().Design.BobbinStruc = 2;
    struct Case {
        const char* what;
        const char* otherProgram;
        int code;
        int64_t writtenId;  // the record that takes Ld 99 (0: none)
    } cases[] = {
        {"an earlier bobbin inserted, every later one a record down",
         "DELETE FROM \"EIW\"; INSERT INTO \"EIW\" VALUES (21, 'EI30', 10, 7, 7, 4, 50, 0.2, -1, -1), "
         "(22, 'EI35', 15, 9, 8, 5, 70, 0.5, -1, -1), (23, 'EI35', 15, 10, 7, 5, 71, 0.6, -1, 0), "
         "(24, 'EI35', 15, 11, 6, 5, 72, 0.7, -1, 0), (25, 'EI41', 15, 11, 9, 6, 80, 1, -1, -1);",
         0, 24},
        {"the bobbins of the size and stack in another order",
         "DELETE FROM \"EIW\"; INSERT INTO \"EIW\" VALUES (21, 'EI35', 15, 11, 6, 5, 72, 0.7, -1, 0), "
         "(22, 'EI35', 15, 9, 8, 5, 70, 0.5, -1, -1), (23, 'EI35', 15, 10, 7, 5, 71, 0.6, -1, 0), "
         "(24, 'EI41', 15, 11, 9, 6, 80, 1, -1, -1);",
         0, 21},
        {"a listed bobbin deleted", "DELETE FROM \"EIW\" WHERE \"ID\" = 21;", 1350, 0},
        {"a bobbin of the size and stack added",
         "UPDATE \"EIW\" SET \"SpecID\" = 'EI35', \"IronThick\" = 15 WHERE \"ID\" = 24;"
         "INSERT INTO \"EIW\" VALUES (25, 'EI41', 15, 11, 9, 6, 80, 1, -1, -1);",
         1350, 0},
        // One save of another program deletes the first bobbin and adds one before the chosen
        // one: as many records of the size and stack as listed, the chosen one a record down.
        {"a listed bobbin deleted and another added before the chosen one",
         "DELETE FROM \"EIW\"; INSERT INTO \"EIW\" VALUES (21, 'EI35', 15, 10, 7, 5, 71, 0.6, -1, 0), "
         "(22, 'EI35', 15, 9.5, 9.5, 6, 73, 0.99, -1, 0), (23, 'EI35', 15, 11, 6, 5, 72, 0.7, -1, -1), "
         "(24, 'EI41', 15, 11, 9, 6, 80, 1, -1, -1);",
         1350, 0},
        {"the chosen bobbin's price changed", "UPDATE \"EIW\" SET \"Price\" = 0.66 WHERE \"ID\" = 23;", 1350,
         0},
        {"another listed bobbin's perimeter changed", "UPDATE \"EIW\" SET \"Ld\" = 75 WHERE \"ID\" = 22;",
         1350, 0},
        // Two bobbins alike in every figure: nothing tells them apart, the later row takes the
        // later record.
        {"two listed bobbins alike",
         "UPDATE \"EIW\" SET \"PackWidthy\" = 11, \"PackWidthf\" = 6, \"Ld\" = 72, \"Price\" = 0.7 "
         "WHERE \"ID\" = 22;",
         0, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngFolder g;
        g.makeLib("EIIronLib.mdb", "BobbinSel.sql");
        AppContext& x = g.ctx;
        x.Design = ctx().Design;
        const bool alike = std::string(c.what) == "two listed bobbins alike";
        if (alike) g.alterLib("EIIronLib.mdb", c.otherProgram);
        auto list = engdata::listBobbins(x);
        ASSERT_EQ(list.size(), 3u);
        if (!alike) g.alterLib("EIIronLib.mdb", c.otherProgram);
        const auto before = tableRows(x, "EIW");
        const DesignRecord design = x.Design;
        const auto listed = list.listed;
        x.LastMessageCode = 0;
        EXPECT_EQ(engdata::storeBobbin(x, list, 2, typed(11, 6, 5, 99, 0.7)), c.code);
        EXPECT_EQ(x.LastMessageCode, c.code);
        const auto after = tableRows(x, "EIW");
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(after[i].id);
            EXPECT_EQ(after[i].sizeName, before[i].sizeName);
            EXPECT_FLOAT_EQ(after[i].ld, after[i].id == c.writtenId ? 99 : before[i].ld);
            EXPECT_DOUBLE_EQ(after[i].price, before[i].price);
            EXPECT_EQ(after[i].chosen, c.writtenId == 0
                                           ? before[i].chosen
                                           : after[i].id == c.writtenId || after[i].sizeName != "EI35");
        }
        if (c.code == 0) {
            EXPECT_FLOAT_EQ(x.Design.BobbinPerim, 99);
            // The next OK pairs the bobbin as written: Ld 99 now.
            EXPECT_EQ(engdata::storeBobbin(x, list, 2, typed(11, 6, 5, 98, 0.7)), 0);
            for (const auto& r : tableRows(x, "EIW")) EXPECT_EQ(r.ld == 98, r.id == c.writtenId) << r.id;
            continue;
        }
        EXPECT_TRUE(x.Design == design);  // nothing stored, nothing taken
        for (size_t r = 0; r < listed.size(); ++r) EXPECT_EQ(list.listed[r].chosen, listed[r].chosen);
    }
}

// A bobbin added and then a listed one chosen in the same opening: each is written into its own
// record, although the addition moved the listed bobbin's values to the next record.
TEST_F(BobbinSel, ABobbinAddedThenAListedOneChosenEachKeepsItsOwnRecord) {
    ctx().Design.BobbinStruc = 2;
    auto list = engdata::listBobbins(ctx());
    ASSERT_EQ(list.size(), 3u);
    ASSERT_EQ(engdata::storeBobbin(ctx(), list, 3, typed(12, 5, 5, 73, 0.8)), 0);
    ASSERT_EQ(engdata::storeBobbin(ctx(), list, 0, typed(9, 8, 5, 70, 0.45)), 0);
    const auto t = tableRows(ctx(), "EIW");
    ASSERT_EQ(t.size(), 5u);
    const float lds[] = {73, 70, 71, 72, 80};
    const double prices[] = {0.8, 0.45, 0.6, 0.7, 1};
    for (size_t i = 0; i < t.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(t[i].ld, lds[i]);
        EXPECT_DOUBLE_EQ(t[i].price, prices[i]);
        EXPECT_EQ(t[i].chosen, i == 1 || i == 4);  // the mark moved off the added bobbin
    }
    EXPECT_EQ(ctx().Design.BobbinPrice, Currency::fromDouble(0.45));
    EXPECT_FLOAT_EQ(ctx().Design.BobbinPerim, 70);
}

// OK writes what the user changed: a figure typed as listed keeps the record's own value, a
// figure typed anew is stored as typed, and the other listed bobbins keep their figures.
TEST_F(BobbinSel, OkWritesOnlyTheFiguresTheUserChanged) {
    ctx().Design.BobbinStruc = 2;
    f.alterLib("EIIronLib.mdb", "UPDATE \"EIW\" SET \"Ld\" = 71.123456 WHERE \"ID\" = 22;");
    auto list = engdata::listBobbins(ctx());
    // The box shows the perimeter as the list does, in seven digits: 71.12346.
    ASSERT_EQ(engdata::storeBobbin(ctx(), list, 1, typed(10, 7, 5.5, 71.12346f, 0.6)), 0);
    const auto t = tableRows(ctx(), "EIW");
    EXPECT_FLOAT_EQ(t[1].widthy, 10);
    EXPECT_EQ(t[1].ld, 71.123456f);
    EXPECT_FLOAT_EQ(t[2].ld, 72);
    EXPECT_FLOAT_EQ(ctx().Design.BuildLimit, 5.5f);
    const auto stored = [&] {
        db::Database d = db::Database::open(ctx().Dirs.LibDir + "EIIronLib.mdb");
        db::Recordset rs = d.openTable("EIW");
        rs.MoveFirst();
        rs.Move(1);
        return rs.get("PackThick").toDouble();
    }();
    EXPECT_DOUBLE_EQ(stored, 5.5);
}

// A refused bobbin changes neither the table nor the design nor the list: sizes of 0 or below
// (1040), a bobbin the bobbin tables' rule refuses on its core's window (1040, the bound broken
// named in the detail), a size no core record holds (1306, so too), a stack of 0 or below (1015),
// a GEB core without a table for its structure (1301, 1302).
TEST_F(BobbinSel, ARefusedBobbinChangesNeitherTheTableNorTheDesign) {
    struct Case {
        BobbinEntry typed;
        int family, struc;
        float stack;
        int code;
        const char* size = "EI35";
        const char* bound = "";  // the detail told with the code
    } cases[] = {
        {typed(0, 0, 5, 60, 1), 1, 1, 15, 1040},
        {typed(20, 20, -1, 60, 1), 1, 1, 15, 1040},
        {typed(20, 20, 5, 0, 1), 1, 1, 15, 1040},
        {typed(20, 0, 5, 60, 1), 1, 1, 15, 1040},
        {typed(20, 20, 5, 60, 1), 1, 1, 0, 1015},
        {typed(20, 20, 5, 60, 1), 1, 1, -5, 1015},
        {typed(20, 20, 5, 60, 1), 3, 2, 15, 1301},
        {typed(20, 20, 5, 60, 1), 3, 3, 15, 1302},
        // Figures that leave the EI35 window (19.5 mm high, 7.7 mm wide, round a 9.6 mm tongue):
        // one section wider than it, two sections wider side by side, a build beyond the
        // window's width, a perimeter shorter than the tongue and stack it goes round or longer
        // than a bobbin on this window can be, a stack no bobbin of this tongue fits.
        {typed(20, 20, 5, 60, 1), 1, 1, 15, 1040, "EI35",
         "铁心规格 EI35，叠厚 15 mm：绕线宽度 20 mm 大于铁心窗口高度 19.5 mm"},
        {typed(10, 10, 5, 60, 1), 1, 2, 15, 1040, "EI35",
         "初级宽度+次级宽度 = 20 mm 大于铁心窗口高度 19.5 mm"},
        {typed(9, 8, 30, 60, 1), 1, 2, 15, 1040, "EI35", "线包厚度 30 mm 大于铁心窗口宽度 7.7 mm"},
        {typed(9, 8, 5, 1, 1), 1, 2, 15, 1040, "EI35", "骨架外周长 1 mm 小于 2×(舌宽+叠厚) = 49.2 mm"},
        {typed(9, 8, 5, 30, 1), 1, 2, 15, 1040, "EI35", "骨架外周长 30 mm 小于 2×(舌宽+叠厚) = 49.2 mm"},
        {typed(9, 8, 5, 700, 1), 1, 2, 15, 1040, "EI35",
         "骨架外周长 700 mm 大于 2×(舌宽+叠厚)+8×窗口宽度 = 110.8 mm"},
        {typed(9, 8, 5, 70, 1), 1, 2, 150, 1040, "EI35", "叠厚 150 mm 不在 3.84～38.4 mm 之间"},
        // A size no core record holds: its window is unknown, so no bobbin of it is stored.
        {typed(10, 10, 6, 80, 0.5), 1, 2, 15, 1306, "EI49",
         "铁心规格 EI49，叠厚 15 mm：铁心数据库中没有该规格"},
    };
    engdata::takeBobbinIntoDesign(ctx(), typed(9, 8, 5, 70, 0.5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ctx().Design.CoreFamily = c.family;
        ctx().Design.BobbinStruc = c.struc;
        ctx().Design.StackThick = c.stack;
        ctx().Design.CoreSpec = c.size;
        auto list = engdata::listBobbins(ctx());
        ctx().LastMessageCode = 0;
        const DesignRecord before = ctx().Design;
        const auto listed = list.listed;
        for (size_t row : {size_t{0}, list.size()}) {
            ctx().LastMessageCode = 0;
            ctx().LastMessageDetail = {};
            EXPECT_EQ(engdata::storeBobbin(ctx(), list, row, c.typed), c.code);
            EXPECT_EQ(ctx().LastMessageCode, c.code);
            EXPECT_NE(ctx().LastMessageDetail.text.find(c.bound), std::string::npos)
                << ctx().LastMessageDetail.text;
            if (*c.bound) {
                EXPECT_EQ(ctx().LastMessageDetail.code, c.code);
            }
            EXPECT_TRUE(ctx().Design == before);
            EXPECT_EQ(tableRows(ctx(), "EIG").size(), 4u);
            EXPECT_FLOAT_EQ(tableRows(ctx(), "EIG")[1].widthy, 19);
            ASSERT_EQ(list.listed.size(), listed.size());
            for (size_t r = 0; r < listed.size(); ++r) EXPECT_EQ(list.listed[r].chosen, listed[r].chosen);
        }
    }
    // A price of 0 is no price, and passes; so does a one-section bobbin's second width of 0,
    // which that bobbin has none of: the dialog refuses what the table's rule refuses, no more.
    ctx().Design.CoreSpec = "EI35";
    ctx().Design.CoreFamily = 1;
    ctx().Design.BobbinStruc = 1;
    ctx().Design.StackThick = 15;
    auto rows = engdata::listBobbins(ctx());
    EXPECT_EQ(engdata::storeBobbin(ctx(), rows, 0, typed(18, 18, 5, 60, 0)), 0);
    EXPECT_EQ(engdata::storeBobbin(ctx(), rows, 0, typed(18.5f, 0, 5, 60, 1)), 0);
    EXPECT_FLOAT_EQ(tableRows(ctx(), "EIG")[1].widthy, 18.5f);
    EXPECT_FLOAT_EQ(tableRows(ctx(), "EIG")[1].widthf, 0);
    EXPECT_FLOAT_EQ(ctx().Design.PriWidth, 18.5f);
}

// The table as the store leaves it is judged by the core records of the library it is written
// into, whatever core table the program has loaded (here none): EI41's bobbin stands by the
// library's EI41 record. When another program has since taken that record away or narrowed its
// window, EI41's bobbin no longer stands by it: the table broke its rule before the store, which
// neither made nor touched it, so a bobbin stored for EI35 writes nothing, and the damage is told
// as the loaders tell it (1315), naming the library, the table, EI41's row as it stands and the
// bound, not as a change the dialog could list again.
TEST_F(BobbinSel, TheTableIsJudgedByTheCoreRecordsOfItsOwnLibrary) {
    struct Case {
        const char* what;
        const char* otherProgram;
        int code;
        const char* told;
    } cases[] = {
        {"the library's core record as it was", "", 0, ""},
        {"EI41's core record deleted", "DELETE FROM \"SysIron\" WHERE \"SpecID\" = 'EI41';", 1315,
         "EIIronLib.mdb，数据表 EIG，第 4 行：EI41 铁心数据库中没有该规格"},
        {"EI41's window made lower", "UPDATE \"SysIron\" SET \"c\" = 18 WHERE \"SpecID\" = 'EI41';", 1315,
         "EIIronLib.mdb，数据表 EIG，第 4 行：EI41 绕线宽度 19 mm 大于铁心窗口高度 18 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngFolder g;
        g.makeLib("EIIronLib.mdb", "BobbinSel.sql");
        AppContext& x = g.ctx;
        x.Design = ctx().Design;
        auto list = engdata::listBobbins(x);
        ASSERT_EQ(list.size(), 1u);
        if (*c.otherProgram) g.alterLib("EIIronLib.mdb", c.otherProgram);
        const auto before = tableRows(x, "EIG");
        EXPECT_EQ(engdata::storeBobbin(x, list, list.size(), typed(16, 16, 4.5, 66, 0.45)), c.code);
        EXPECT_NE(x.LastMessageDetail.text.find(c.told), std::string::npos) << x.LastMessageDetail.text;
        const auto after = tableRows(x, "EIG");
        EXPECT_EQ(after.size(), c.code == 0 ? before.size() + 1 : before.size());
        if (c.code != 0) {
            EXPECT_EQ(sizes(after), sizes(before));
        }
    }
}

// A list that cannot be read is empty and says why, for the dialog's opener to tell: a missing
// library, a missing table, a record of the size and stack that cannot be read (no row read
// before it is listed).
TEST_F(BobbinSel, AListThatCannotBeReadIsEmptyAndLeavesItsCode) {
    struct Case {
        const char* what;
        const char* otherProgram;  // empty: the library removed
        int code;
    } cases[] = {
        {"library missing", "", 2023},
        {"table missing", "DROP TABLE \"EIW\";", 1315},
        {"the third bobbin's perimeter empty", "UPDATE \"EIW\" SET \"Ld\" = NULL WHERE \"ID\" = 23;", 1315},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngFolder g;
        g.makeLib("EIIronLib.mdb", "BobbinSel.sql");
        AppContext& x = g.ctx;
        x.Design = ctx().Design;
        x.Design.BobbinStruc = 2;
        if (*c.otherProgram)
            g.alterLib("EIIronLib.mdb", c.otherProgram);
        else
            std::filesystem::remove(x.Dirs.LibDir + "EIIronLib.mdb");
        x.LastMessageCode = 0;
        EXPECT_EQ(engdata::listBobbins(x).rows(), 0u);
        EXPECT_EQ(x.LastMessageCode, c.code);
    }
}

TEST_F(BobbinSel, GebWithTwoSectionsHasNoTable) {
    ctx().Design.CoreFamily = 3;
    ctx().Design.BobbinStruc = 3;
    EXPECT_EQ(engdata::listBobbins(ctx()).size(), 0u);
    EXPECT_EQ(ctx().LastMessageCode, 1302);
}

// A write refused part-way (here a trigger refuses the fourth record) leaves the table as it
// was, for an addition and for a write-back.
TEST_F(BobbinSel, AWriteFailingPartWayLeavesTheTableAsItWas) {
    f.alterLib("EIIronLib.mdb",
               "CREATE TRIGGER refuse BEFORE UPDATE ON \"EIG\" WHEN OLD.\"ID\" = 14 "
               "BEGIN SELECT RAISE(ABORT, 'held'); END;"
               "CREATE TRIGGER refuseW BEFORE UPDATE ON \"EIW\" WHEN OLD.\"ID\" = 23 "
               "BEGIN SELECT RAISE(ABORT, 'held'); END;");
    const auto before = tableRows(ctx(), "EIG");
    auto rows = engdata::listBobbins(ctx());
    EXPECT_EQ(engdata::storeBobbin(ctx(), rows, rows.size(), typed(16, 16, 4.5, 66, 0.45)), 1337);
    EXPECT_EQ(ctx().LastMessageCode, 1337);
    const auto after = tableRows(ctx(), "EIG");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].id, before[i].id);
        EXPECT_FLOAT_EQ(after[i].ld, before[i].ld);
        EXPECT_EQ(after[i].chosen, before[i].chosen);
    }
    ctx().Design.BobbinStruc = 2;
    const auto beforeW = tableRows(ctx(), "EIW");
    auto rowsW = engdata::listBobbins(ctx());
    // The last of the three is refused after the first has been written (its mark moved off).
    EXPECT_EQ(engdata::storeBobbin(ctx(), rowsW, 2, typed(10, 7, 5, 72, 5)), 1337);
    const auto afterW = tableRows(ctx(), "EIW");
    for (size_t i = 0; i < afterW.size(); ++i) {
        EXPECT_FLOAT_EQ(afterW[i].widthy, beforeW[i].widthy);
        EXPECT_EQ(afterW[i].chosen, beforeW[i].chosen);
    }
}

TEST(BobbinPriceText, ShowsZeroAndTheLeadingZero) {
    EXPECT_EQ(engdata::bobbinPriceText(1), "1");
    EXPECT_EQ(engdata::bobbinPriceText(0.35), "0.35");
    EXPECT_EQ(engdata::bobbinPriceText(0), "0");
    EXPECT_EQ(engdata::bobbinPriceText(-2), "0");
    EXPECT_EQ(engdata::bobbinPriceText(12.5), "12.5");
}

}  // namespace
}  // namespace kolvar::test
