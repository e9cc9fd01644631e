// The editors over libraries that Kolvar writes too, driven as a user drives them on Qt's
// offscreen platform: rows clicked with the mouse, values typed, buttons clicked; then the
// library file read back with SQL and the grid's visible text looked at.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "TabuloUiFixture.h"
#include "base/Numbers.h"
#include "db/Database.h"
#include "engdata/AppContext.h"
#include "engdata/BobbinSel.h"
#include "engdata/CoreData.h"
#include "engdata/Wires.h"
#include "orders/CostReport.h"
#include "orders/OrdersFixture.h"  // tests/orders
#include "orders/ui/FrmCostSum.h"
#include "tabulo/NumberText.h"
#include "tabulo/ui/BobbinEditWindow.h"
#include "tabulo/ui/ColorEditWindow.h"
#include "tabulo/ui/CostEditWindows.h"
#include "tabulo/ui/LineEditWindow.h"
#include "uikit/ui/FlexGrid.h"

namespace fs = std::filesystem;
using namespace kolvar;
using namespace kolvar::tabulo;
using kolvar::test::TabuloUi;
using kolvar::uikit::FlexGrid;

namespace {

class SharedLibrary : public TabuloUi {
protected:
    // A small wire table "T": three wires, the middle one the 0.16 mm wire at 95.5 yuan/kg.
    void makeWireTable() {
        sql("LineLib.mdb",
            "CREATE TABLE \"T\" (\"LineDia\" SINGLE, \"LineDiaMax\" SINGLE, \"Resistance\" SINGLE, "
            "\"Mass\" SINGLE, \"Price\" SINGLE);"
            "INSERT INTO \"T\" VALUES (0.05, 0.065, 8781, 0.0175, 120), (0.16, 0.194, 857.5, 0.1787, 95.5), "
            "(0.2, 0.239, 548.8, 0.2793, 93);");
    }
    // One column of a table, in stored order.
    std::vector<double> column(const std::string& lib, const std::string& table, const std::string& field) {
        std::vector<double> out;
        db::Database d = db::Database::open(prog.path("Lib/" + lib));
        db::Recordset rs = d.openTable(table);
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out.push_back(rs.get(field).toDouble());
        return out;
    }
    static void show(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
    }
    static void clickCell(FlexGrid* g, int row, int col) {
        QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, g->cellRect(row, col).center());
    }
    static void clickBox(QLineEdit* e) {
        QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, e->rect().center());
    }
    // Replaces a box's text by typing into it.
    static void typeInto(QLineEdit* e, const QString& text) {
        clickBox(e);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // The record of a core size in SysIron of EIIronLib, every field as text.
    std::map<std::string, std::string> sysIron(const std::string& size) {
        return test::sysIronRecord(prog.path("Lib/EIIronLib.mdb"), size);
    }
    // Kolvar's design of a core size for the cost report, in the program copy, with a shield (so
    // that all ten costs are the report's).
    void costDesign(AppContext& ctx, const char* size, float stack) {
        ctx.Dirs.setProgramDir(prog.dir().string());
        test::makeCostDesign(ctx);
        ctx.Design.CoreSpec = size;
        ctx.Design.StackThick = stack;
        ctx.Design.StaticShield = 1;
    }
    // Kolvar's cost report over a design of that core size: opened, boxes typed by `edit`,
    // "保存单价(&S)".
    void costReportSaves(const char* size, float stack, const std::function<void(orders::CostForm&)>& edit) {
        AppContext ctx;
        costDesign(ctx, size, stack);
        test::FakeCostHost host;
        orders::CostReport report(ctx, host);
        EXPECT_FALSE(report.Form_Load());
        edit(report.form());
        EXPECT_FALSE(report.Command3_Click());
        EXPECT_EQ(host.saves, 1);
    }
    static QStringList gridColumn(FlexGrid* g, int c) {
        QStringList out;
        for (int r = 0; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
        return out;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// A stored wire value is read one way by every program.

// A wire value that is no number (a Null, a text, a text that begins with one) leaves the table
// unreadable to each reader alike: Kolvar's wire loader tells it damaged, Tabulo's wire editor
// loads no row of it, and the cost report's price save of another wire of the table refuses,
// naming the table, row and field, and writes nothing.
TEST_F(SharedLibrary, AWireValueThatIsNoNumberIsTheSameFaultToEveryReader) {
    const std::string table = "GB6109_1_90-2";
    const std::string halfMillimetre = "\"LineDia\" BETWEEN 0.499 AND 0.501";
    const auto priceOf = [&](float dia) {
        db::Database d = db::Database::open(prog.path("Lib/LineLib.mdb"));
        db::Recordset rs = d.openTable(table);
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            if (static_cast<float>(rs.get("LineDia").toDouble()) == dia) return rs.get("Price");
        return db::Value();
    };
    int row = 1;  // the 0.5 mm wire's
    for (const double dia : column("LineLib.mdb", table, "LineDia"))
        if (dia < 0.499) ++row;
    for (const char* stored : {"NULL", "'abc'", "'12abc'"}) {
        SCOPED_TRACE(stored);
        sql("LineLib.mdb",
            "UPDATE \"" + table + "\" SET \"Price\" = " + stored + " WHERE " + halfMillimetre + ";");

        AppContext loading;
        loading.Dirs.setProgramDir(prog.dir().string());
        mdlData::LoadLineLib(loading);
        EXPECT_EQ(loading.LastMessageCode, 1315);

        LineEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        w.chooseTable(QString::fromStdString(table));
        EXPECT_EQ(w.rows().count(), 0);
        EXPECT_FALSE(w.cmdSave()->isEnabled());

        AppContext ctx;
        costDesign(ctx, "EI48", 20);
        test::FakeCostHost host;
        orders::CostReport report(ctx, host);
        EXPECT_FALSE(report.Form_Load());
        report.form().Text3[1] = "91";  // the 0.2 mm wire's price
        const Problem told = report.Command3_Click();
        EXPECT_EQ(told.message.number(), 1315);
        EXPECT_NE(told.detail.find("数据表 " + table + "，第 " + std::to_string(row) + " 行：字段 Price"),
                  std::string::npos)
            << told.detail;
        EXPECT_EQ(host.saves, 0);
        EXPECT_EQ(priceOf(0.2f), db::Value(84.0));
    }
}

// A bobbin value that is no number, a mark left empty or a size without a name: Kolvar's bobbin
// loader tells the table damaged, its bobbin dialog lists no bobbin of it, and Tabulo's bobbin
// editor loads no row of it, whichever record holds it (the design's own bobbin or another size's).
TEST_F(SharedLibrary, ABobbinValueNoReaderCanTakeIsTheSameFaultToEveryReader) {
    const std::string lib = prog.path("Lib/EIIronLib.mdb");
    const std::string shipped = lib + ".shipped";
    fs::copy_file(lib, shipped);
    const std::string ei48 = "\"SpecID\" = 'EI48' AND \"IronThick\" = 20";
    const std::string other = "rowid = (SELECT MIN(rowid) FROM \"EIG\" WHERE \"SpecID\" <> 'EI48')";
    const std::string cases[] = {
        "UPDATE \"EIG\" SET \"Selected\" = NULL WHERE " + ei48 + ";",
        "UPDATE \"EIG\" SET \"Ld\" = '12abc' WHERE " + other + ";",
        "UPDATE \"EIG\" SET \"SpecID\" = NULL WHERE " + other + ";",
    };
    for (const std::string& change : cases) {
        SCOPED_TRACE(change);
        fs::copy_file(shipped, lib, fs::copy_options::overwrite_existing);
        sql("EIIronLib.mdb", change);
        AppContext ctx;
        costDesign(ctx, "EI48", 20);
        mdlData::LoadBobbinLib(ctx);
        EXPECT_EQ(ctx.LastMessageCode, 1315);
        ctx.LastMessageCode = 0;
        const engdata::BobbinList list = engdata::listBobbins(ctx);
        EXPECT_EQ(list.size(), 0u);
        EXPECT_EQ(ctx.LastMessageCode, 1315);
        EXPECT_THROW(loadBobbinTable(lib, "EIG"), db::DbError);
    }
    // The shipped table: every reader takes it, and the design's bobbin is listed.
    fs::copy_file(shipped, lib, fs::copy_options::overwrite_existing);
    AppContext ctx;
    costDesign(ctx, "EI48", 20);
    EXPECT_GT(engdata::listBobbins(ctx).size(), 0u);
    EXPECT_EQ(ctx.LastMessageCode, 0);
    EXPECT_GT(loadBobbinTable(lib, "EIG").rows.size(), 0u);
}

// ---------------------------------------------------------------------------------------
// Kolvar's cost report saves a price while an editor has the table loaded.

// The cost report saves 97 for the 0.16 mm wire; the user deletes the first wire and prices
// another; the save keeps 97 on the 0.16 mm wire (now the first record) and the grid shows it.
TEST_F(SharedLibrary, WireSaveKeepsAPriceKolvarSavedAfterTheLoad) {
    makeWireTable();
    LineEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    w.chooseTable(QStringLiteral("T"));
    sql("LineLib.mdb", "UPDATE \"T\" SET \"Price\" = 97 WHERE rowid = 2;");
    clickCell(w.MSFlexGrid1(), 0, 0);
    w.cmdDelete()->click();
    clickCell(w.MSFlexGrid1(), 1, 0);
    typeInto(w.Text1(4), QStringLiteral("94"));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty());
    EXPECT_FALSE(w.editsPending());
    EXPECT_EQ(column("LineLib.mdb", "T", "LineDia"), (std::vector<double>{0.16f, 0.2f}));
    EXPECT_EQ(column("LineLib.mdb", "T", "Price"), (std::vector<double>{97, 94}));
    EXPECT_EQ(gridColumn(w.MSFlexGrid1(), 4), (QStringList{"97", "94"}));
    // The next save, after another edit, keeps what the last one wrote.
    clickCell(w.MSFlexGrid1(), 1, 0);
    typeInto(w.Text1(3), QStringLiteral("0.28"));
    w.cmdSave()->click();
    EXPECT_EQ(column("LineLib.mdb", "T", "Price"), (std::vector<double>{97, 94}));
    EXPECT_FLOAT_EQ(static_cast<float>(column("LineLib.mdb", "T", "Mass")[1]), 0.28f);
}

// The same in the bobbin editor: the cost report saves a bobbin price of row 2, the user edits
// row 4's price and ticks a flag of row 3; both of the user's edits and Kolvar's price are saved.
TEST_F(SharedLibrary, BobbinSaveKeepsAPriceKolvarSavedAfterTheLoad) {
    keep("EIIronLib.mdb", "EIC", 5);
    const std::vector<double> before = column("EIIronLib.mdb", "EIC", "Price");
    BobbinEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    dialogs.answerOpen(prog.path("Lib/EIIronLib.mdb"));
    w.cmdLibrary()->click();
    w.chooseTable(QStringLiteral("EIC"));
    sql("EIIronLib.mdb",
        "UPDATE \"EIC\" SET \"Price\" = 7.25 WHERE rowid = (SELECT MIN(rowid) + 1 FROM \"EIC\");");
    clickCell(w.MSFlexGrid1(), 3, 1);
    typeInto(w.Text1(6), QStringLiteral("4.5"));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty());
    EXPECT_FALSE(w.editsPending());
    std::vector<double> want = before;
    want[1] = 7.25;
    want[3] = 4.5;
    EXPECT_EQ(column("EIIronLib.mdb", "EIC", "Price"), want);
    EXPECT_EQ(w.MSFlexGrid1()->TextMatrix(1, 7), QStringLiteral("7.25"));
}

// The other-cost editor holds EIIronLib, EI305 shown (紧固件 2.4), while Kolvar's cost report
// saves the ten costs of EI305 with 紧固件 3.33, then those of EI28 with 紧固件 1.11. The user
// types 1.8 into EI305's 胶带等 and saves: only that cost is written, 3.33 stays, and the boxes
// show what the library holds. Then EI28, shown as stored (1.11): 0.07 typed into 绝缘漆 and
// saved writes that cost alone, so no old value of EI28 comes back.
TEST_F(SharedLibrary, OtherCostSaveKeepsWhatKolvarsCostReportSavedMeanwhile) {
    OtherCostWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    w.chooseLibrary(0);
    ASSERT_EQ(w.Label1()->text(), QStringLiteral("EI305"));
    ASSERT_EQ(w.Text1(1)->text(), QStringLiteral("2.4"));
    costReportSaves("EI305", 101.6f, [](orders::CostForm& f) { f.Text4[19] = "3.33"; });
    costReportSaves("EI28", 8, [](orders::CostForm& f) { f.Text4[19] = "1.11"; });
    auto ei305 = sysIron("EI305");
    auto ei28 = sysIron("EI28");
    ASSERT_EQ(ei305["OFixed"], "3.33");
    ASSERT_EQ(ei28["OFixed"], "1.11");

    typeInto(w.Text1(2), QStringLiteral("1.8"));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty());
    EXPECT_FALSE(w.editsPending());
    ei305["Adhesivetape"] = "1.8";
    EXPECT_EQ(sysIron("EI305"), ei305);
    EXPECT_EQ(sysIron("EI28"), ei28);
    EXPECT_EQ(w.Text1(1)->text(), QStringLiteral("3.33"));
    EXPECT_EQ(w.Text1(2)->text(), QStringLiteral("1.8"));

    w.cmdFirst()->click();
    ASSERT_EQ(w.Label1()->text(), QStringLiteral("EI28"));
    EXPECT_EQ(w.Text1(1)->text(), QStringLiteral("1.11"));
    typeInto(w.Text1(3), QStringLiteral("0.07"));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty());
    ei28["IsoLacquer"] = "0.07";
    EXPECT_EQ(sysIron("EI28"), ei28);
    EXPECT_EQ(sysIron("EI305"), ei305);
}

// The other way round: Kolvar's cost report has opened on EI305 when the user saves 1.8 as
// EI305's 胶带等 in the other-cost editor. Then 3.33 typed into the report's 紧固件 and
// "保存单价(&S)": the report writes that cost alone, and the editor's 1.8 stays.
TEST_F(SharedLibrary, CostReportSaveKeepsWhatTheOtherCostEditorSavedMeanwhile) {
    OtherCostWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    w.chooseLibrary(0);
    ASSERT_EQ(w.Label1()->text(), QStringLiteral("EI305"));
    AppContext ctx;
    costDesign(ctx, "EI305", 101.6f);
    test::FakeCostHost host;
    orders::FrmCostSum report(ctx, host, nullptr);
    report.Form_Load();  // the report loads its prices, and shows when the editor has saved
    ASSERT_TRUE(host.box.shown().empty());
    auto ei305 = sysIron("EI305");

    typeInto(w.Text1(2), QStringLiteral("1.8"));
    w.cmdSave()->click();
    ASSERT_TRUE(box.shown().empty());
    w.close();

    show(report);
    ASSERT_EQ(report.cell(4, 20)->text().toStdString(), ei305["Adhesivetape"]);
    typeInto(report.cell(4, 19), QStringLiteral("3.33"));
    QTest::mouseClick(report.findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    EXPECT_TRUE(host.box.shown().empty());
    EXPECT_EQ(host.saves, 1);
    ei305["Adhesivetape"] = "1.8";
    ei305["OFixed"] = "3.33";
    EXPECT_EQ(sysIron("EI305"), ei305);
}

// The core-price editor holds EIIronLib while Kolvar's cost report saves 12.5 as EI48's core
// price. The user types 13 for the third size and letters for the sixth, and saves: the boxes
// then show what the library holds, 12.5 for EI48 among them, and the sixth box its price kept.
TEST_F(SharedLibrary, CorePriceEditorShowsWhatTheLibraryHoldsAfterASave) {
    IrBoEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    w.chooseLibrary(0);
    int ei48 = 0;
    for (int k = 1; k <= kMaxPriceRows && !ei48; ++k)
        if (w.Label1(k)->text() == QStringLiteral("EI48")) ei48 = k;
    ASSERT_GT(ei48, 6);
    ASSERT_EQ(w.Text1(ei48)->text(), QStringLiteral("11.4"));
    costReportSaves("EI48", 20, [](orders::CostForm& f) { f.Text3[17] = "12.5"; });
    const QString sixth = w.Text1(6)->text();
    typeInto(w.Text1(3), QStringLiteral("13"));
    typeInto(w.Text1(6), QStringLiteral("abc"));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty());
    EXPECT_FALSE(w.editsPending());
    const std::vector<double> stored = column("EIIronLib.mdb", "SysIron", "PriceI");
    EXPECT_EQ(stored[2], 13);
    EXPECT_EQ(stored[static_cast<size_t>(ei48 - 1)], 12.5);
    ASSERT_EQ(stored.size(), 27u);
    for (int k = 1; k <= 27; ++k)
        EXPECT_EQ(w.Text1(k)->text().toStdString(), Str(CSng(stored[static_cast<size_t>(k - 1)]))) << k;
    EXPECT_EQ(w.Text1(ei48)->text(), QStringLiteral("12.5"));
    EXPECT_EQ(w.Text1(6)->text(), sixth);
}

// ---------------------------------------------------------------------------------------
// Typed values reach the grid when another row is clicked or another box takes the focus.

TEST_F(SharedLibrary, BobbinGridShowsTypedValuesOnARowClickAndABoxFocus) {
    keep("EIIronLib.mdb", "EIC", 5);
    BobbinEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    dialogs.answerOpen(prog.path("Lib/EIIronLib.mdb"));
    w.cmdLibrary()->click();
    w.chooseTable(QStringLiteral("EIC"));
    FlexGrid* g = w.MSFlexGrid1();
    clickCell(g, 1, 1);
    typeInto(w.Text1(6), QStringLiteral("8.75"));
    clickBox(w.Text1(5));  // the focus moves on
    EXPECT_EQ(g->TextMatrix(1, 7), QStringLiteral("8.75"));
    typeInto(w.Text1(5), QStringLiteral("123"));
    clickCell(g, 2, 1);  // another row
    EXPECT_EQ(g->TextMatrix(1, 6), QStringLiteral("123"));
    EXPECT_EQ(w.Text1(6)->text(), g->TextMatrix(2, 7));
}

TEST_F(SharedLibrary, WireGridShowsTypedValuesOnARowClickAndABoxFocus) {
    makeWireTable();
    LineEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    w.chooseTable(QStringLiteral("T"));
    FlexGrid* g = w.MSFlexGrid1();
    clickCell(g, 1, 0);
    typeInto(w.Text1(4), QStringLiteral("96"));
    clickBox(w.Text1(3));
    EXPECT_EQ(g->TextMatrix(1, 4), QStringLiteral("96"));
    typeInto(w.Text1(3), QStringLiteral("0.18"));
    clickCell(g, 2, 0);
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("0.18"));
}

// ---------------------------------------------------------------------------------------
// What the editors show and propose.

// Diameters and other values below 1 show with the "0" before the point, in the grid and in
// the boxes.
TEST_F(SharedLibrary, WireValuesBelowOneShowTheirLeadingZero) {
    makeWireTable();
    LineEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    w.chooseTable(QStringLiteral("T"));
    FlexGrid* g = w.MSFlexGrid1();
    EXPECT_EQ(gridColumn(g, 0), (QStringList{"0.05", "0.16", "0.2"}));
    EXPECT_EQ(gridColumn(g, 3), (QStringList{"0.0175", "0.1787", "0.2793"}));
    clickCell(g, 0, 0);
    EXPECT_EQ(w.Text1(0)->text(), QStringLiteral("0.05"));
    EXPECT_EQ(w.Text1(1)->text(), QStringLiteral("0.065"));
    EXPECT_EQ(w.Text1(2)->text(), QStringLiteral("8781"));
}

// The library dialog proposes the file as the Lib folder holds it, so that Open on the
// proposal opens it.
TEST_F(SharedLibrary, BobbinLibraryDialogProposesTheFileAsItIsNamedOnDisk) {
    BobbinEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    dialogs.answerOpen(std::nullopt);
    w.cmdLibrary()->click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const FileDialogRequest& r = dialogs.calls()[0].request;
    EXPECT_EQ(r.fileName, "EIFIronLib.mdb");
    EXPECT_TRUE(fs::exists(fs::path(r.initDir) / r.fileName));
}

// ---------------------------------------------------------------------------------------
// A damaged work library: the colour editor tells the user.

TEST_F(SharedLibrary, ColourEditorOverAnUnreadableWorkLibraryTellsTheUser) {
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const std::string work = prog.path("Lib/WorkLib.mdb");
    const Case cases[] = {
        {"not a database",
         [&] { std::ofstream(work, std::ios::binary | std::ios::trunc) << "garbage, no tables"; }},
        {"no table Color", [&] { sql("WorkLib.mdb", "DROP TABLE \"Color\";"); }},
        {"an empty component",
         [&] { sql("WorkLib.mdb", "UPDATE \"Color\" SET \"mGreen\" = NULL WHERE rowid = 2;"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(work, work + ".bak", fs::copy_options::overwrite_existing);
        c.damage();
        box.clear();
        ColorEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        ASSERT_EQ(box.codes(), std::vector<int>{1315});
        EXPECT_EQ(box.shown()[0].text, "错误代码：1315\r\n\r\n数据库被错误修改。");
        EXPECT_EQ(box.shown()[0].title, " 数据库数据错误");
        EXPECT_TRUE(w.Text1(1)->text().isEmpty());
        EXPECT_FALSE(w.cmdSave()->isEnabled());
        fs::copy_file(work + ".bak", work, fs::copy_options::overwrite_existing);
    }
}

// ---------------------------------------------------------------------------------------
// A price beyond what the library's money fields hold: told as such (1055), with the text typed.

const std::string kMoney =
    "错误代码：1055\r\n\r\n金额超出数据库货币字段的范围（绝对值不能超过 922337203685477），没有保存： ";

// 1e20 typed among valid prices: the user is told which size's price, nothing at all is
// written, and the edits stay pending; put right, the save writes them, and the box of
// letters shows the stored price again.
TEST_F(SharedLibrary, CorePriceBeyondTheCurrencyRangeIsNamedAndNothingIsHalfSaved) {
    const std::vector<double> before = column("EIIronLib.mdb", "SysIron", "PriceI");
    IrBoEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    w.chooseLibrary(0);
    const std::string third = w.Label1(3)->text().toStdString();
    typeInto(w.Text1(5), QStringLiteral("9.9"));
    typeInto(w.Text1(3), QStringLiteral("1e20"));
    typeInto(w.Text1(6), QStringLiteral("abc"));
    w.cmdSave()->click();
    ASSERT_EQ(box.codes(), std::vector<int>{1055});
    EXPECT_EQ(box.shown()[0].text, kMoney + third + " 单价(元/Kg)：1e20");
    EXPECT_EQ(box.shown()[0].title, " 数据输入错误");
    EXPECT_EQ(column("EIIronLib.mdb", "SysIron", "PriceI"), before);
    EXPECT_TRUE(w.editsPending());
    typeInto(w.Text1(3), QStringLiteral("12"));
    w.cmdSave()->click();
    EXPECT_EQ(box.shown().size(), 1u);
    EXPECT_FALSE(w.editsPending());
    std::vector<double> want = before;
    want[2] = 12;
    want[4] = 9.9;
    EXPECT_EQ(column("EIIronLib.mdb", "SysIron", "PriceI"), want);
    EXPECT_EQ(w.Text1(6)->text().toStdString(), Str(CSng(before[5])));
}

// The cost is held as a Single and refused by the core table's rule inside the save, named as the
// editor holds it.
TEST_F(SharedLibrary, OtherCostBeyondTheCurrencyRangeIsNamedAndNothingIsHalfSaved) {
    keep("EIIronLib.mdb", "SysIron", 12);
    const std::vector<double> tape = column("EIIronLib.mdb", "SysIron", "Adhesivetape");
    const std::vector<double> manag = column("EIIronLib.mdb", "SysIron", "OManag");
    OtherCostWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    w.chooseLibrary(0);
    w.cmdFirst()->click();
    typeInto(w.Text1(2), QStringLiteral("0.5"));
    w.cmdNext()->click();
    const std::string second = w.Label1()->text().toStdString();
    typeInto(w.Text1(10), QStringLiteral("1e20"));
    w.cmdSave()->click();
    ASSERT_EQ(box.codes(), std::vector<int>{1055});
    EXPECT_EQ(box.shown()[0].text, kMoney + second + " 管  理：1E+20");
    EXPECT_EQ(column("EIIronLib.mdb", "SysIron", "Adhesivetape"), tape);
    EXPECT_TRUE(w.editsPending());
    typeInto(w.Text1(10), QStringLiteral("2.5"));
    typeInto(w.Text1(9), QStringLiteral("xyz"));
    w.cmdSave()->click();
    EXPECT_EQ(box.shown().size(), 1u);
    EXPECT_FALSE(w.editsPending());
    EXPECT_EQ(column("EIIronLib.mdb", "SysIron", "Adhesivetape")[0], 0.5);
    EXPECT_EQ(column("EIIronLib.mdb", "SysIron", "OManag")[1], 2.5);
    EXPECT_EQ(w.Text1(9)->text().toStdString(), shownNumber(w.costs()[1].cost[8]));
}

// ---------------------------------------------------------------------------------------
// A work library the colour editor cannot use: nothing is offered that could not be saved.

TEST_F(SharedLibrary, ColourEditorWithoutAUsableLibraryOffersNothingAndClosesUnasked) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        int told;
    };
    const std::string work = prog.path("Lib/WorkLib.mdb");
    const Case cases[] = {
        {"garbage bytes",
         [&] { std::ofstream(work, std::ios::binary | std::ios::trunc) << "\x13\x37 not a database \xff"; },
         1315},
        {"no table Color", [&] { sql("WorkLib.mdb", "DROP TABLE \"Color\";"); }, 1315},
        {"no library", [&] { fs::remove(work); }, 2005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(work, work + ".bak", fs::copy_options::overwrite_existing);
        c.damage();
        box.clear();
        ColorEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        show(w);
        ASSERT_EQ(box.codes(), std::vector<int>{c.told});
        for (QPushButton* b : {w.cmdFirst(), w.cmdPrevious(), w.cmdNext(), w.cmdLast(), w.cmdAdd(),
                               w.cmdDelete(), w.cmdSave()})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        for (int i = 0; i <= 7; ++i) EXPECT_FALSE(w.Text1(i)->isEnabled()) << i;
        EXPECT_TRUE(w.cmdExit()->isEnabled());
        // What the user tries changes nothing and leaves nothing to ask about.
        QTest::mouseClick(w.cmdAdd(), Qt::LeftButton);
        QTest::keyClicks(w.Text1(1), QStringLiteral("red"));
        QTest::keyClicks(w.Text1(2), QStringLiteral("12"));
        EXPECT_FALSE(w.cmdSave()->isEnabled());
        EXPECT_FALSE(w.editsPending());
        QTest::mouseClick(w.cmdExit(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(box.codes(), std::vector<int>{c.told});  // no closing question
        fs::copy_file(work + ".bak", work, fs::copy_options::overwrite_existing);
    }
}

// ---------------------------------------------------------------------------------------
// Numbers typed key by key that a Single cannot hold: refused and named by the save, never
// saved as the part of them typed on the way ("1e4" of "1e40"). The library keeps its values
// and the edits stay pending.

namespace {

const std::string kNotSaved = "错误代码：1052\r\n\r\n以下数据类型或长度不符，没有保存： ";

// One number typed into a cell: the refusal that names the cell, or none and the value saved.
struct TypedCase {
    const char* typed;
    const char* named;  // the cell and the value the refusal names; nullptr: saved
    double saved;
};

}  // namespace

TEST_F(SharedLibrary, WireCellBeyondASingleIsRefusedAndNamed) {
    const TypedCase cases[] = {
        {"1e40", "第2行 电阻(Ω/Km)：1e40", 0},
        {"-1e40", "第2行 电阻(Ω/Km)：-1e40", 0},
        {"3.5e38", "第2行 电阻(Ω/Km)：3.5e38", 0},
        {"1.2e3", nullptr, 1200},  // a Single holds it, and a wire of 0.16 mm may have it
        {"862.5", nullptr, 862.5},
    };
    makeWireTable();
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        box.clear();
        const std::vector<double> before = column("LineLib.mdb", "T", "Resistance");
        LineEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        show(w);
        w.chooseTable(QStringLiteral("T"));
        clickCell(w.MSFlexGrid1(), 1, 0);
        typeInto(w.Text1(2), QString::fromLatin1(c.typed));
        clickCell(w.MSFlexGrid1(), 0, 0);  // on to another row before the save
        w.cmdSave()->click();
        if (!c.named) {
            EXPECT_TRUE(box.shown().empty());
            EXPECT_FLOAT_EQ(static_cast<float>(column("LineLib.mdb", "T", "Resistance")[1]),
                            static_cast<float>(c.saved));
            continue;
        }
        ASSERT_EQ(box.codes(), std::vector<int>{1052});
        EXPECT_EQ(box.shown()[0].text, kNotSaved + c.named);
        EXPECT_EQ(column("LineLib.mdb", "T", "Resistance"), before);
        EXPECT_TRUE(w.editsPending());
        // The refused row stands in the boxes and the grid as typed.
        EXPECT_EQ(w.rows().current(), 2);
        EXPECT_EQ(w.Text1(2)->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(w.MSFlexGrid1()->TextMatrix(1, 2), QString::fromLatin1(c.typed));
        // Put right, the save writes what is typed now.
        typeInto(w.Text1(2), QStringLiteral("850"));
        w.cmdSave()->click();
        EXPECT_EQ(box.shown().size(), 1u);
        EXPECT_EQ(column("LineLib.mdb", "T", "Resistance")[1], 850);
        sql("LineLib.mdb", "UPDATE \"T\" SET \"Resistance\" = 857.5 WHERE rowid = 2;");
    }
}

TEST_F(SharedLibrary, BobbinCellBeyondWhatItsFieldHoldsIsRefusedAndNamed) {
    struct Case {
        int box;  // Text1(5) the perimeter (a Single field), Text1(6) the price (Currency)
        TypedCase typed;
    };
    // The price, a money field, is told as money (1055): as typed when a Single cannot hold it, as
    // the cell holds it when the Single is one the money field cannot hold (the bobbin table's rule
    // refuses it inside the save); the perimeter as a number its type cannot hold (1052).
    const Case cases[] = {
        {6, {"1e40", "价格：1e40", 0}},
        {6, {"-1e40", "价格：-1e40", 0}},
        {5, {"3.5e38", "骨架外周长：3.5e38", 0}},
        {6, {"1234567890123456789012345", "价格：1.234568E+24", 0}},
        {6, {"-1e20", "价格：-1E+20", 0}},
        {6, {"922338000000000", "价格：9.22338E+14", 0}},  // the Single 922337985691648
        {5, {"4.6e1", nullptr, 46}},
        {6, {"4.5", nullptr, 4.5}},
        {6, {"562949953421312", nullptr, 562949953421312}},  // 2^49, within the field
    };
    keep("EIIronLib.mdb", "EIC", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed.typed) + " in box " + std::to_string(c.box));
        const char* field = c.box == 5 ? "Ld" : "Price";
        box.clear();
        const std::vector<double> before = column("EIIronLib.mdb", "EIC", field);
        BobbinEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        show(w);
        dialogs.answerOpen(prog.path("Lib/EIIronLib.mdb"));
        w.cmdLibrary()->click();
        w.chooseTable(QStringLiteral("EIC"));
        clickCell(w.MSFlexGrid1(), 1, 1);
        typeInto(w.Text1(c.box), QString::fromLatin1(c.typed.typed));
        clickCell(w.MSFlexGrid1(), 0, 1);  // on to another row before the save
        w.cmdSave()->click();
        if (!c.typed.named) {
            EXPECT_TRUE(box.shown().empty());
            EXPECT_FLOAT_EQ(static_cast<float>(column("EIIronLib.mdb", "EIC", field)[1]),
                            static_cast<float>(c.typed.saved));
            continue;
        }
        const bool money = c.box == 6;
        ASSERT_EQ(box.codes(), std::vector<int>{money ? 1055 : 1052});
        EXPECT_EQ(box.shown()[0].text,
                  (money ? kMoney : kNotSaved) + "第2行 " + w.rows()[2].specId + " " + c.typed.named);
        EXPECT_EQ(column("EIIronLib.mdb", "EIC", field), before);
        EXPECT_TRUE(w.editsPending());
        EXPECT_EQ(w.rows().current(), 2);
        const std::string named = c.typed.named;
        EXPECT_EQ(w.Text1(c.box)->text().toStdString(), named.substr(named.find("：") + 3));
        // The grid shows the cell as the boxes do.
        EXPECT_EQ(w.MSFlexGrid1()->TextMatrix(1, c.box + 1).toStdString(),
                  named.substr(named.find("：") + 3));
    }
}

// In the other-cost editor a cost of 0 or below is not taken, so a box cleared after the
// refusal of a number a Single cannot hold leaves the cost shown before it, not the part typed on
// the way, and the number shows as typed. A number a Single holds but the money field does not
// (1e20, an over-long 25 digits) is the cost, refused by the core table's rule inside the save and
// shown as the cost holds it; typed back as stored, the cost is the library's again.
TEST_F(SharedLibrary, OtherCostBeyondItsMoneyFieldIsRefusedAndNamed) {
    struct Case {
        const char* typed;
        const char* named;  // nullptr: saved
        double saved;
        const char* shown;  // in the box when the record is shown again
        bool held;          // the cost holds the number (a Single holds it)
    };
    const Case cases[] = {
        {"1e40", "管  理：1e40", 0, "1e40", false},
        {"-1e40", "管  理：-1e40", 0, "-1e40", false},
        {"3.5e38", "管  理：3.5e38", 0, "3.5e38", false},
        {"1e20", "管  理：1E+20", 0, "1E+20", true},  // a Single holds it, the Currency field does not
        {"1234567890123456789012345", "管  理：1.234568E+24", 0, "1.234568E+24", true},
        {"922338000000000", "管  理：9.22338E+14", 0, "9.22338E+14", true},  // the Single 922337985691648
        {"2.5", nullptr, 2.5, nullptr, false},
        {"562949953421312", nullptr, 562949953421312, nullptr, false},  // 2^49, within the field
    };
    keep("EIIronLib.mdb", "SysIron", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box.clear();
        const std::vector<double> before = column("EIIronLib.mdb", "SysIron", "OManag");
        OtherCostWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        show(w);
        w.chooseLibrary(0);
        w.cmdFirst()->click();
        const std::string first = w.Label1()->text().toStdString();
        typeInto(w.Text1(10), QString::fromLatin1(c.typed));
        w.cmdSave()->click();
        if (!c.named) {
            EXPECT_TRUE(box.shown().empty());
            EXPECT_EQ(column("EIIronLib.mdb", "SysIron", "OManag")[0], c.saved);
            continue;
        }
        ASSERT_EQ(box.codes(), std::vector<int>{1055});
        EXPECT_EQ(box.shown()[0].text, kMoney + first + " " + c.named);
        EXPECT_EQ(column("EIIronLib.mdb", "SysIron", "OManag"), before);
        EXPECT_TRUE(w.editsPending());
        // Away and back: the box shows the cost, and the save still refuses it.
        w.cmdNext()->click();
        w.cmdFirst()->click();
        EXPECT_EQ(w.Text1(10)->text(), QString::fromLatin1(c.shown));
        w.cmdSave()->click();
        EXPECT_EQ(box.codes(), (std::vector<int>{1055, 1055}));
        // Cleared, a number a Single cannot hold leaves the cost as it was; a cost held since it
        // was shown is typed back as stored. Either way the save writes it.
        typeInto(w.Text1(10), c.held ? QString::fromStdString(shownNumber(CSng(before[0]))) : QString());
        w.cmdSave()->click();
        EXPECT_EQ(box.shown().size(), 2u);
        EXPECT_FALSE(w.editsPending());
        EXPECT_EQ(column("EIIronLib.mdb", "SysIron", "OManag"), before);
    }
}

// The colour components are 32-bit whole numbers: one typed beyond them is refused and named
// the same way, its record shown again; the largest one is saved.
TEST_F(SharedLibrary, ColourComponentBeyondThirtyTwoBitsIsRefusedAndNamed) {
    const TypedCase cases[] = {
        {"99999999999", "背景色红：99999999999", 0},
        {"-2147483649", "背景色红：-2147483649", 0},
        {"1e40", "背景色红：1e40", 0},
        {"2147483647", nullptr, 2147483647},
        {"300", nullptr, 300},
    };
    keep("WorkLib.mdb", "Color", 3);
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        box.clear();
        const std::vector<double> before = column("WorkLib.mdb", "Color", "Red");
        ColorEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        show(w);
        w.cmdNext()->click();
        typeInto(w.Text1(2), QString::fromLatin1(c.typed));
        w.cmdFirst()->click();  // on to another record before the save
        w.cmdSave()->click();
        if (!c.named) {
            EXPECT_TRUE(box.shown().empty());
            EXPECT_EQ(column("WorkLib.mdb", "Color", "Red")[1], c.saved);
            continue;
        }
        ASSERT_EQ(box.codes(), std::vector<int>{1052});
        EXPECT_EQ(box.shown()[0].text, kNotSaved + "序号2 " + w.rows()[2].name + " " + c.named);
        EXPECT_EQ(column("WorkLib.mdb", "Color", "Red"), before);
        EXPECT_TRUE(w.editsPending());
        EXPECT_EQ(w.currentRecord(), 2);
        EXPECT_EQ(w.Text1(2)->text(), QString::fromLatin1(c.typed));
    }
}
