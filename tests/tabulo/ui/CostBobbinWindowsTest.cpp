// The bobbin, core-price and other-cost editors on Qt's offscreen platform, each on a
// temporary copy of the program folder, driven as a user would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "TabuloUiFixture.h"
#include "tabulo/TabuloCatalog.h"
#include "tabulo/ui/BobbinEditWindow.h"
#include "tabulo/ui/CostEditWindows.h"
#include "uikit/ui/FlexGrid.h"

namespace fs = std::filesystem;
using namespace kolvar;
using namespace kolvar::tabulo;
using kolvar::test::TabuloUi;

namespace {

class BobbinUi : public TabuloUi {
protected:
    // A bobbin editor with EIC of EIIronLib.mdb loaded, kept to its first n records.
    BobbinEditWindow& open(int n) {
        keep("EIIronLib.mdb", "EIC", n);
        w = std::make_unique<BobbinEditWindow>(env);
        EXPECT_TRUE(w->Form_Load());
        dialogs.answerOpen(prog.path("Lib/EIIronLib.mdb"));
        w->cmdLibrary()->click();
        w->chooseTable(QStringLiteral("EIC"));
        return *w;
    }
    QStringList column(int c) {
        QStringList out;
        for (int r = 0; r < w->MSFlexGrid1()->Rows(); ++r) out << w->MSFlexGrid1()->TextMatrix(r, c);
        return out;
    }
    std::unique_ptr<BobbinEditWindow> w;
};

}  // namespace

TEST_F(BobbinUi, LibraryListingAndACancelKeepsTheLibrary) {
    BobbinEditWindow& b = open(5);
    EXPECT_FALSE(b.windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].request.title, " 打开骨架库文件");
    EXPECT_EQ(dialogs.calls()[0].request.fileName, "EIFIronLib.mdb");
    QStringList items;
    for (int i = 0; i < b.Combo1()->count(); ++i) items << b.Combo1()->itemText(i);
    EXPECT_EQ(items, (QStringList{"EIG", "EIW", "EIC"}));
    EXPECT_EQ(b.rows().count(), 5);
    EXPECT_EQ(b.rows().current(), 0);  // no row current after a load
    EXPECT_FALSE(b.Text1(0)->isEnabled());
    dialogs.answerOpen(std::nullopt);
    b.cmdLibrary()->click();
    b.chooseTable(QStringLiteral("EIG"));
    EXPECT_GT(b.rows().count(), 5);  // still loadable from the library chosen before
}

TEST_F(BobbinUi, PricesShowWithTheirSignAndAClickChangesNoRow) {
    keep("EIIronLib.mdb", "EIC", 5);
    sql("EIIronLib.mdb",
        "UPDATE \"EIC\" SET \"Price\" = CASE rowid - (SELECT MIN(rowid) FROM \"EIC\") WHEN 0 THEN 0.35 WHEN "
        "1 "
        "THEN 12 WHEN 2 THEN 0 WHEN 3 THEN -2 ELSE 1 END;");
    BobbinEditWindow& b = open(5);
    EXPECT_EQ(column(7).mid(0, 4), (QStringList{"0.35", "12", "0", "-2"}));
    for (int r = 0; r < 4; ++r) b.clickGridRow(r);
    b.clickGridRow(3);
    EXPECT_EQ(b.Text1(6)->text(), QStringLiteral("-2"));
    EXPECT_FLOAT_EQ(b.rows()[4].v[kBobPrice], -2);
    EXPECT_FLOAT_EQ(b.rows()[1].v[kBobPrice], 0.35f);
    EXPECT_EQ(column(7).mid(0, 4), (QStringList{"0.35", "12", "0", "-2"}));
    EXPECT_FALSE(b.editsPending());
}

TEST_F(BobbinUi, AddAndDeleteFollowTheCurrentRowAndTheIdsStayByPosition) {
    BobbinEditWindow& b = open(5);
    const QStringList ids = column(0);
    const std::string third = b.rows()[3].specId;
    // No row current: delete does nothing, add appends.
    b.cmdDelete()->click();
    EXPECT_EQ(b.rows().count(), 5);
    EXPECT_FALSE(b.editsPending());
    b.cmdAdd()->click();
    EXPECT_EQ(b.rows().count(), 6);
    EXPECT_EQ(b.rows()[6].specId, "0");
    EXPECT_EQ(column(0), ids + QStringList{"6"});
    EXPECT_TRUE(b.cmdSave()->isEnabled());
    EXPECT_FALSE(b.Combo1()->isEnabled());
    EXPECT_FALSE(b.cmdLibrary()->isEnabled());
    // Row 2 current: the new row takes its place; delete it again.
    b.clickGridRow(1);
    b.cmdAdd()->click();
    EXPECT_EQ(b.rows().current(), 2);
    EXPECT_EQ(b.rows()[2].specId, "0");
    EXPECT_EQ(b.rows()[4].specId, third);
    b.cmdDelete()->click();
    EXPECT_EQ(b.rows()[3].specId, third);
    EXPECT_EQ(b.Text1(0)->text().toStdString(), b.rows()[2].specId);  // the boxes show the row now current
    // The last row current: it goes and the new last is current.
    b.clickGridRow(b.rows().count() - 1);
    b.cmdDelete()->click();
    EXPECT_EQ(b.rows().count(), 5);
    EXPECT_EQ(b.rows().current(), 5);
    EXPECT_EQ(column(0), ids);
    box.answer(MessageAnswer::No);
    b.close();
    EXPECT_EQ(box.codes(), std::vector<int>{1080});
}

TEST_F(BobbinUi, CheckBoxGuardMarksOnlyTheUsersClicks) {
    BobbinEditWindow& b = open(5);
    b.clickGridRow(0);
    b.clickGridRow(1);  // both rows have the same flags: the boxes change neither
    EXPECT_FALSE(b.editsPending());
    EXPECT_FALSE(b.cmdSave()->isEnabled());
    const bool was = b.rows()[2].spSelect;
    b.Check1()->click();
    EXPECT_EQ(b.rows()[2].spSelect, !was);
    EXPECT_TRUE(b.editsPending());
    EXPECT_FALSE(b.cmdLibrary()->isEnabled());
    EXPECT_TRUE(b.cmdSave()->isEnabled());
}

// The save's checks show their row. A table of one row is no table to save: the save does
// nothing, says nothing and leaves the edit pending; two rows save.
TEST_F(BobbinUi, SaveChecksShowTheirRowAndATableOfOneRowIsNotSaved) {
    BobbinEditWindow& b = open(5);
    b.clickGridRow(4);
    b.cmdAdd()->click();  // appended row 6, name "0"
    b.cmdSave()->click();
    EXPECT_EQ(box.codes(), std::vector<int>{1031});
    EXPECT_EQ(box.shown()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(b.rows().current(), 6);
    EXPECT_EQ(b.Text1(0)->text(), QStringLiteral("0"));
    EXPECT_EQ(count("EIIronLib.mdb", "EIC"), 5);
    b.cmdDelete()->click();
    // A row out of size order: 1041, shown (EI28's first bobbin, renamed EI30, fits EI30's window).
    b.clickGridRow(0);
    type(b.Text1(0), QStringLiteral("EI30"));
    b.cmdSave()->click();
    EXPECT_EQ(box.codes().back(), 1041);
    EXPECT_EQ(b.rows().current(), 2);
    const auto firstPrice = [this] {
        db::Database d = db::Database::open(prog.path("Lib/EIIronLib.mdb"));
        db::Recordset rs = d.openTable("EIC");
        rs.MoveFirst();
        return rs.get("Price").toDouble();
    };
    // The first row's price typed and saved: whether it was saved, as the editor and the box show.
    const auto savePrice = [this](BobbinEditWindow& b, const char* price) {
        b.clickGridRow(0);
        type(b.Text1(6), QString::fromLatin1(price));
        box.clear();
        b.cmdSave()->click();
        EXPECT_TRUE(box.shown().empty());
        EXPECT_EQ(b.cmdSave()->isEnabled(), b.editsPending());
        return !b.editsPending();
    };
    // Deleted down to one row, the table is not saved.
    BobbinEditWindow& down = open(2);
    const double stored = firstPrice();
    down.clickGridRow(1);
    down.cmdDelete()->click();
    EXPECT_FALSE(savePrice(down, "3.5"));
    EXPECT_EQ(count("EIIronLib.mdb", "EIC"), 2);
    EXPECT_EQ(firstPrice(), stored);
    // Two rows save.
    EXPECT_TRUE(savePrice(open(2), "3.5"));
    EXPECT_EQ(firstPrice(), 3.5);
    // A table of one row is not saved either.
    EXPECT_FALSE(savePrice(open(1), "4.5"));
    EXPECT_EQ(count("EIIronLib.mdb", "EIC"), 1);
    EXPECT_EQ(firstPrice(), 3.5);
}

// ---------------------------------------------------------------------------------------
// Core prices

TEST_F(TabuloUi, CorePricesShowThirtyAndSaveOnlyWhatWasTyped) {
    sql("EIIronLib.mdb", "INSERT INTO \"SysIron\" SELECT * FROM \"SysIron\" LIMIT 18;");
    IrBoEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.chooseLibrary(0);
    EXPECT_FALSE(w.Label1(30)->text().isEmpty());
    EXPECT_TRUE(w.Text1(30)->isEnabled());
    EXPECT_FALSE(w.editsPending());
    w.cmdSave()->click();  // no edits: nothing
    type(w.Text1(7), QString());
    type(w.Text1(8), QStringLiteral("9.9"));
    EXPECT_TRUE(w.editsPending());
    box.answer(MessageAnswer::No);
    w.close();
    EXPECT_EQ(box.codes(), std::vector<int>{1080});
    w.cmdSave()->click();
    EXPECT_FALSE(w.editsPending());
    db::Database d = db::Database::open(prog.path("Lib/EIIronLib.mdb"));
    db::Recordset rs = d.openTable("SysIron");
    rs.MoveFirst();
    rs.Move(6);
    EXPECT_GT(rs.get("PriceI").toDouble(), 0);  // row 7 emptied keeps its price
    rs.MoveNext();
    EXPECT_EQ(rs.get("PriceI").toDouble(), 9.9);
}

TEST_F(TabuloUi, CorePricesOfTwelveAndAMissingLibraryAfterALoadedOne) {
    keep("EIFIronLib.mdb", "SysIron", 12);
    IrBoEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.chooseLibrary(1);
    EXPECT_FALSE(w.Label1(12)->text().isEmpty());
    EXPECT_TRUE(w.Label1(13)->text().isEmpty());
    EXPECT_FALSE(w.Text1(13)->isEnabled());
    fs::remove(prog.path("Lib/GEBIronLib.mdb"));
    w.chooseLibrary(2);
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, "GEBIRONLIB.MDB");
    EXPECT_EQ(box.shown()[0].title, " 数据库文件丢失错误");
    EXPECT_TRUE(w.Label1(1)->text().isEmpty());
    EXPECT_TRUE(w.Combo1()->isEnabled());  // the selector works again
    w.chooseLibrary(0);
    EXPECT_FALSE(w.Label1(1)->text().isEmpty());
}

// ---------------------------------------------------------------------------------------
// Other costs

TEST_F(TabuloUi, OtherCostsOpenOnTheLastAndShowStoredValues) {
    keep("EIIronLib.mdb", "SysIron", 12);
    sql("EIIronLib.mdb",
        "UPDATE \"SysIron\" SET \"OFixed\" = 0.25, \"Adhesivetape\" = 0, \"IsoLacquer\" = 3, \"OShield\" = "
        "-1 "
        "WHERE rowid = (SELECT MAX(rowid) FROM \"SysIron\");");
    OtherCostWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    EXPECT_FALSE(w.cmdSave()->isEnabled());
    w.chooseLibrary(0);
    EXPECT_EQ(w.currentRecord(), 12);
    EXPECT_EQ(w.Label1()->text().toStdString(), w.costs()[11].specId);
    EXPECT_FALSE(w.cmdNext()->isEnabled());
    EXPECT_FALSE(w.cmdLast()->isEnabled());
    QStringList shown;
    for (int k = 1; k <= 4; ++k) shown << w.Text1(k)->text();
    EXPECT_EQ(shown, (QStringList{"0.25", "0", "3", "-1"}));
    w.cmdPrevious()->click();
    EXPECT_NE(w.Text1(4)->text(), QStringLiteral("-1"));
    w.cmdFirst()->click();
    EXPECT_EQ(w.currentRecord(), 1);
    EXPECT_FALSE(w.cmdFirst()->isEnabled());
    EXPECT_FALSE(w.cmdPrevious()->isEnabled());
    keep("GEBIronLib.mdb", "SysIron", 1);
    w.chooseLibrary(2);
    EXPECT_EQ(w.currentRecord(), 1);
    EXPECT_TRUE(w.cmdNext()->isEnabled());
    w.cmdNext()->click();
    EXPECT_EQ(w.currentRecord(), 1);
}

TEST_F(TabuloUi, OtherCostsSaveTheEditedRecordOnly) {
    keep("EIIronLib.mdb", "SysIron", 12);
    OtherCostWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.chooseLibrary(0);
    w.cmdFirst()->click();
    for (int i = 0; i < 4; ++i) w.cmdNext()->click();
    ASSERT_EQ(w.currentRecord(), 5);
    const float fixed = w.costs()[4].cost[0];
    type(w.Text1(2), QStringLiteral("0.5"));
    type(w.Text1(1), QStringLiteral("0"));  // 0 is not taken
    type(w.Text1(3), QString());            // nor an empty box
    EXPECT_TRUE(w.cmdSave()->isEnabled());
    w.show();
    box.answer(MessageAnswer::No);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(box.codes(), std::vector<int>{1080});
    // Kolvar's cost report writes record 3 meanwhile.
    {
        db::Database other = db::Database::open(prog.path("Lib/EIIronLib.mdb"));
        db::Recordset rs = other.openTable("SysIron");
        rs.MoveFirst();
        rs.Move(2);
        rs.Edit();
        rs.set("OManag", db::Value(4.5));
        rs.Update();
    }
    w.cmdSave()->click();
    EXPECT_FALSE(w.editsPending());
    db::Database d = db::Database::open(prog.path("Lib/EIIronLib.mdb"));
    db::Recordset rs = d.openTable("SysIron");
    rs.MoveFirst();
    rs.Move(2);
    EXPECT_EQ(rs.get("OManag").toDouble(), 4.5);
    rs.Move(2);
    EXPECT_EQ(rs.get("Adhesivetape").toDouble(), 0.5);
    EXPECT_FLOAT_EQ(static_cast<float>(rs.get("OFixed").toDouble()), fixed);
    // A failed load: nothing shown, nothing to save.
    sql("EIFIronLib.mdb",
        "UPDATE \"SysIron\" SET \"OField\" = NULL WHERE rowid = (SELECT MIN(rowid) + 2 FROM "
        "\"SysIron\");");
    w.chooseLibrary(1);
    EXPECT_EQ(w.currentRecord(), 0);
    EXPECT_TRUE(w.Label1()->text().isEmpty());
    EXPECT_FALSE(w.cmdSave()->isEnabled());
    EXPECT_FALSE(w.cmdFirst()->isEnabled());
    type(w.Text1(1), QStringLiteral("5"));
    w.cmdSave()->click();
    EXPECT_TRUE(w.Combo1()->isEnabled());  // nothing to edit, nothing marked
}

// A table that cannot be read is told (1315) and shows empty, with nothing to save; a library
// file that cannot be read is told too, and the tables of the library before stay listed.
TEST_F(BobbinUi, ALoadThatFailsIsToldAndLeavesNothingToSave) {
    sql("EIIronLib.mdb",
        "UPDATE \"EIW\" SET \"Ld\" = NULL WHERE rowid = (SELECT MIN(rowid) + 2 FROM \"EIW\");");
    BobbinEditWindow& b = open(5);
    ASSERT_TRUE(box.shown().empty());
    b.chooseTable(QStringLiteral("EIW"));
    ASSERT_EQ(box.codes(), std::vector<int>{1315});
    EXPECT_EQ(box.shown()[0].title, " 数据库数据错误");
    EXPECT_EQ(b.rows().count(), 0);
    EXPECT_EQ(b.MSFlexGrid1()->Rows(), 0);
    b.cmdAdd()->click();
    b.clickGridRow(0);
    b.cmdSave()->click();
    EXPECT_FALSE(b.editsPending());
    EXPECT_FALSE(b.cmdSave()->isEnabled());
    EXPECT_EQ(box.codes(), std::vector<int>{1315});

    box.clear();
    dialogs.answerOpen(prog.path("Data/Kolvar.dat"));  // no database
    b.cmdLibrary()->click();
    EXPECT_EQ(box.codes(), std::vector<int>{1315});
    EXPECT_EQ(b.Combo1()->count(), 3);
    b.chooseTable(QStringLiteral("EIG"));
    EXPECT_GT(b.rows().count(), 5);
}

// A bobbin that cannot be one on its core is refused at save by the rule Kolvar's loaders refuse
// the table by: the row stands in the boxes, told with its number and the bound broken, and the
// table is unchanged.
TEST_F(BobbinUi, SaveRefusesABobbinThatCannotBeOneOnItsCore) {
    struct Case {
        const char* what;
        int boxIndex;  // Text1: 2 primary width, 3 secondary width, 4 build, 5 perimeter
        const char* typed;
        const char* told;  // row 2: EI28 x 10 (window 6 x 17 mm round an 8 mm tongue), 6.4 / 6.4 / 4.5 / 45
    };
    const Case cases[] = {
        {"negative build", 4, "-2", "第 2 行：EI28 线包厚度 -2 mm 小于铁心窗口宽度的 0.3 倍 = 1.8 mm"},
        {"build wider than any window", 4, "99", "第 2 行：EI28 线包厚度 99 mm 大于铁心窗口宽度 6 mm"},
        {"widths above the window", 2, "99",
         "第 2 行：EI28 初级宽度+次级宽度 = 105.4 mm 大于铁心窗口高度 17 mm"},
        {"secondary width above the window", 3, "99", "第 2 行：EI28 初级宽度+次级宽度 = 105.4 mm"},
        {"negative perimeter", 5, "-40", "第 2 行：EI28 骨架外周长 -40 mm 小于 2×(舌宽+叠厚) = 36 mm"},
        {"perimeter of 1 mm", 5, "1", "第 2 行：EI28 骨架外周长 1 mm 小于 2×(舌宽+叠厚) = 36 mm"},
        {"perimeter of 30 mm", 5, "30", "第 2 行：EI28 骨架外周长 30 mm 小于 2×(舌宽+叠厚) = 36 mm"},
        {"perimeter ten times over", 5, "450",
         "第 2 行：EI28 骨架外周长 450 mm 大于 2×(舌宽+叠厚)+8×窗口宽度 = 84 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.clear();
        BobbinEditWindow& b = open(5);
        const std::vector<BobbinRow> stored = b.rows().rows();
        b.clickGridRow(1);
        type(b.Text1(c.boxIndex), QString::fromLatin1(c.typed));
        b.clickGridRow(3);
        b.cmdSave()->click();
        ASSERT_EQ(box.codes(), std::vector<int>{1061});
        EXPECT_NE(box.shown()[0].text.find(c.told), std::string::npos) << box.shown()[0].text;
        EXPECT_EQ(b.rows().current(), 2);
        EXPECT_EQ(b.Text1(c.boxIndex)->text(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(b.editsPending());
        // The library as it was.
        BobbinEditWindow again(env);
        ASSERT_TRUE(again.Form_Load());
        dialogs.answerOpen(prog.path("Lib/EIIronLib.mdb"));
        again.cmdLibrary()->click();
        again.chooseTable(QStringLiteral("EIC"));
        ASSERT_EQ(again.rows().count(), 5);
        for (int r = 1; r <= 5; ++r) EXPECT_EQ(again.rows()[r].v, stored[static_cast<size_t>(r - 1)].v) << r;
    }
}

// ---------------------------------------------------------------------------------------
// A core table damaged before the load

// EI48's b slipped to 3.2 in EIIronLib.mdb (its E's back then narrower than nothing), as a hand
// edit of the file leaves it; then EI30's price or a cost of EI30 is typed and saved. The save
// writes nothing: the table as it would stand is one Kolvar refuses whole. It is told as the
// damage it is (1315, the library, table, EI48's row and the bound, and that an intact core
// library mends it, no program writing a core's figures), never as another program's change
// (1053), whose reload would find the same table; the edits stay pending.
TEST_F(TabuloUi, ACoreTableDamagedBeforeTheLoadIsToldAsThatDamageByBothCostEditors) {
    sql("EIIronLib.mdb", "UPDATE \"SysIron\" SET \"b\" = 3.2 WHERE \"SpecID\" = 'EI48';");
    const auto priceOfEi30 = [this] {
        db::Database lib = db::Database::open(prog.path("Lib/EIIronLib.mdb"));
        db::Recordset rs = lib.openTable("SysIron");
        rs.MoveFirst();
        rs.MoveNext();
        return rs.get("SpecID").toText() + " " + rs.get("PriceI").toText() + " " + rs.get("OFixed").toText();
    };
    const std::string before = priceOfEi30();
    const std::string told =
        "错误代码：1315\r\n\r\n数据库被错误修改。\r\n\r\nEIIronLib.mdb，数据表 SysIron，第 7 行：铁心背宽 "
        "b−c = -20.8 mm 不在舌宽 d = 16 mm 的 0.4～1 倍（6.4～16 mm）之间\r\n" +
        mendCoreLibrary();
    const auto toldAsTheDamage = [&](EditorWindow& w) {
        ASSERT_EQ(box.codes(), std::vector<int>{1315});
        EXPECT_EQ(box.shown()[0].text, told);
        EXPECT_EQ(box.shown()[0].title, " 数据库数据错误");
        EXPECT_EQ(box.shown()[0].buttons, MessageButtons::Ok);
        EXPECT_TRUE(w.editsPending());
        EXPECT_EQ(priceOfEi30(), before);
    };
    {
        SCOPED_TRACE("core prices");
        box.clear();
        IrBoEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        w.chooseLibrary(0);
        ASSERT_EQ(w.Label1(2)->text(), QStringLiteral("EI30"));
        type(w.Text1(2), QStringLiteral("13.3"));
        w.cmdSave()->click();
        toldAsTheDamage(w);
        box.clear();
        w.cmdSave()->click();  // again the damage, as long as it stands
        EXPECT_EQ(box.codes(), std::vector<int>{1315});
    }
    {
        SCOPED_TRACE("other costs");
        box.clear();
        OtherCostWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        w.chooseLibrary(0);
        w.cmdFirst()->click();
        w.cmdNext()->click();
        ASSERT_EQ(w.costs()[1].specId, "EI30");
        type(w.Text1(1), QStringLiteral("0.5"));
        w.cmdSave()->click();
        toldAsTheDamage(w);
    }
    // Mended (EI48's b as shipped), the same edit saves.
    sql("EIIronLib.mdb", "UPDATE \"SysIron\" SET \"b\" = 32 WHERE \"SpecID\" = 'EI48';");
    box.clear();
    IrBoEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.chooseLibrary(0);
    type(w.Text1(2), QStringLiteral("13.3"));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty());
    EXPECT_FALSE(w.editsPending());
    EXPECT_EQ(priceOfEi30().substr(0, 10), "EI30 13.3 ");
}
