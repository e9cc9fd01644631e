// The bobbin dialog's rules on a small bobbin library: listing, the place of a new bobbin in
// the table's order, write-back by ID, the zero test, and a write that fails part-way.
#include <gtest/gtest.h>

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
    b.price = Currency::fromDouble(price);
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

TEST_F(BobbinSel, ListsTheBobbinsOfSizeAndStackAndTheDesignHoldsTheLast) {
    ctx().Design.BobbinStruc = 2;
    const auto rows = engdata::listBobbins(ctx());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, 21);
    EXPECT_TRUE(rows[0].chosen);
    EXPECT_FALSE(rows[1].chosen);
    EXPECT_FLOAT_EQ(ctx().Design.PriWidth, 11);
    EXPECT_FLOAT_EQ(ctx().Design.SecWidth, 6);
    EXPECT_FLOAT_EQ(ctx().Design.BobbinPerim, 72);
    EXPECT_EQ(ctx().Design.BobbinPrice, Currency::fromDouble(0.7));
}

// The design takes the widths as the core lookup does; the table keeps them as typed.
TEST_F(BobbinSel, DesignWidthsFollowStructureAndCoilSwap) {
    struct Case {
        int struc;
        int16_t swap;
        float pri, sec;
    } cases[] = {{1, 0, 20, 20}, {1, -1, 20, 20}, {2, 0, 11, 6}, {2, -1, 6, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.struc * 10 + c.swap);
        ctx().Design.BobbinStruc = c.struc;
        ctx().Design.CoilSwap = c.swap;
        if (c.struc == 1) {
            auto rows = engdata::listBobbins(ctx());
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
        {"EI240", 80, 4, V{{"EI35", 10}, {"EI35", 15}, {"EI35", 20}, {"EI41", 15}, {"EI240", 80}}},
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
        EXPECT_EQ(engdata::storeBobbin(x, rows, rows.size(), typed(21, 21, 5.5, 66, 0.45)), 0);
        const auto t = tableRows(x, "EIG");
        EXPECT_EQ(sizes(t), c.order);
        EXPECT_FLOAT_EQ(t[c.at].widthy, 21);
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
    ASSERT_EQ(engdata::storeBobbin(ctx(), rows, 1, typed(21, 21, 5.5, 66, 0.45)), 0);
    // Twice without reopening: the list count stays, the second goes first and keeps the mark.
    ASSERT_EQ(engdata::storeBobbin(ctx(), rows, 1, typed(22, 22, 5.5, 67, 0.5)), 0);
    const auto t = tableRows(ctx(), "EIG");
    ASSERT_EQ(t.size(), 6u);
    EXPECT_FLOAT_EQ(t[1].widthy, 22);
    EXPECT_TRUE(t[1].chosen);
    EXPECT_TRUE(t[1].selected);  // record 1's Selected stays with the place
    EXPECT_FLOAT_EQ(t[2].widthy, 21);
    EXPECT_FALSE(t[2].chosen);
    EXPECT_FLOAT_EQ(t[3].ld, 70);  // the old stack-15 bobbin, two further down
    EXPECT_DOUBLE_EQ(t[3].price, 0.35);
    EXPECT_FALSE(t[3].chosen);
    EXPECT_FLOAT_EQ(t[4].ld, 80);
    EXPECT_FALSE(t[4].selected);
    EXPECT_TRUE(t[4].chosen);
}

TEST_F(BobbinSel, ListedBobbinsAreWrittenBackByIdWithTheMarkOnTheChosenOne) {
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
    EXPECT_TRUE(rows[1].chosen);
    EXPECT_FALSE(rows[0].chosen);
}

// A listed bobbin whose record moved (another program added rows before it) is still found by
// its ID.
TEST_F(BobbinSel, WriteBackFindsRecordsByIdNotByPosition) {
    ctx().Design.BobbinStruc = 2;
    auto rows = engdata::listBobbins(ctx());
    f.alterLib("EIIronLib.mdb", "DELETE FROM \"EIW\" WHERE \"ID\" = 21;");
    ASSERT_EQ(engdata::storeBobbin(ctx(), rows, 2, typed(11, 6, 5, 99, 0.7)), 0);
    const auto t = tableRows(ctx(), "EIW");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].id, 23);
    EXPECT_FLOAT_EQ(t[1].ld, 99);
    EXPECT_FLOAT_EQ(t[2].ld, 80);  // EI41 untouched
}

TEST_F(BobbinSel, ASizeOfZeroOrBelowGives1040AndWritesNothing) {
    const BobbinEntry bad[] = {typed(0, 0, 5, 60, 1), typed(20, 20, -1, 60, 1), typed(20, 20, 5, 0, 1),
                               typed(20, 0, 5, 60, 1)};
    for (const BobbinEntry& b : bad) {
        auto rows = engdata::listBobbins(ctx());
        ctx().LastMessageCode = 0;
        EXPECT_EQ(engdata::storeBobbin(ctx(), rows, rows.size(), b), 1040);
        EXPECT_EQ(ctx().LastMessageCode, 1040);
        EXPECT_EQ(tableRows(ctx(), "EIG").size(), 4u);
    }
    // The price is not tested.
    auto rows = engdata::listBobbins(ctx());
    EXPECT_EQ(engdata::storeBobbin(ctx(), rows, 0, typed(20, 20, 5, 60, 0)), 0);
}

TEST_F(BobbinSel, GebWithTwoSectionsHasNoTable) {
    ctx().Design.CoreFamily = 3;
    ctx().Design.BobbinStruc = 3;
    EXPECT_TRUE(engdata::listBobbins(ctx()).empty());
    EXPECT_EQ(ctx().LastMessageCode, 1302);
    std::vector<BobbinEntry> none;
    EXPECT_EQ(engdata::storeBobbin(ctx(), none, 0, typed(1, 1, 1, 1, 1)), 1302);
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
    EXPECT_EQ(engdata::storeBobbin(ctx(), rows, rows.size(), typed(21, 21, 5.5, 66, 0.45)), 1337);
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
    EXPECT_EQ(engdata::storeBobbin(ctx(), rowsW, 2, typed(1, 2, 3, 4, 5)), 1337);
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
