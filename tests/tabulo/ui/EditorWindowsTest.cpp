// The editor windows on Qt's offscreen platform, each on a temporary copy of the program
// folder: the frame and its closing question, the colour, wire and general editors, driven by
// keys, clicks and input-method events as a user would.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <filesystem>

#include "TabuloUiFixture.h"
#include "db/Database.h"
#include "shell/ScriptedFileDialogs.h"
#include "shell/ScriptedMessageBox.h"
#include "support/SharedFolder.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"
#include "tabulo/NumberText.h"
#include "tabulo/TabuloCatalog.h"
#include "tabulo/ui/ColorEditWindow.h"
#include "tabulo/ui/LineEditWindow.h"
#include "tabulo/ui/NomalEditWindow.h"
#include "uikit/ui/FlexGrid.h"

namespace fs = std::filesystem;
using namespace kolvar;
using namespace kolvar::tabulo;
using kolvar::test::TabuloUi;

namespace {

// The figures of a copper wire of bare diameter d (mm): overall diameter, resistance (ohm/km)
// and mass (kg/km), as a wire table holds them.
std::array<double, 4> copperWire(double d) {
    const double area = 3.14159265358979 * d * d / 4;
    return {d, d + 0.05, 17.24 / area, 8.89 * area};
}

// A wire table of the given prices: copper wires of 0.1 mm, 0.2 mm and so on.
std::string wireTable(const std::string& name, const std::vector<double>& prices) {
    std::string s = "CREATE TABLE \"" + name +
                    "\" (\"LineDia\" SINGLE, \"LineDiaMax\" SINGLE, \"Resistance\" SINGLE, \"Mass\" SINGLE, "
                    "\"Price\" SINGLE);";
    for (size_t i = 0; i < prices.size(); ++i) {
        const auto w = copperWire(0.1 * double(i + 1));
        s += "INSERT INTO \"" + name + "\" VALUES (" + std::to_string(w[0]) + ", " + std::to_string(w[1]) +
             ", " + std::to_string(w[2]) + ", " + std::to_string(w[3]) + ", " + std::to_string(prices[i]) +
             ");";
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Frame

TEST_F(TabuloUi, FrameCaptionHeadingPlacementAndTheMissingKolvar) {
    ColorEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kolvar V4.0 Ostrel科技"));
    EXPECT_EQ(w.size(), QSize(352, 240));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QLabel* h = w.lblName();
    EXPECT_EQ(h->text(), QStringLiteral("引线颜色编辑"));
    EXPECT_EQ(h->x(), (w.width() - h->width()) / 2);
    EXPECT_EQ(h->font().pixelSize(), 24);
    EXPECT_TRUE(h->font().bold());
    EXPECT_EQ(h->palette().color(QPalette::WindowText), QColor(10, 121, 153));
    EXPECT_EQ(w.y(), 100);  // 1500 twips
    EXPECT_EQ(ended, 0);
    fs::remove(prog.dir() / "Kolvar");
    LineEditWindow gone(env);
    EXPECT_FALSE(gone.Form_Load());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(box.shown().empty());
}

TEST_F(TabuloUi, ClosingQuestionNoKeepsYesClosesNoneAfterASave) {
    ColorEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    EXPECT_FALSE(w.cmdSave()->isEnabled());
    type(w.Text1(1), QStringLiteral("黑x"));
    EXPECT_TRUE(w.cmdSave()->isEnabled());
    box.answer(MessageAnswer::No);
    w.cmdExit()->click();
    EXPECT_TRUE(w.isVisible());
    box.answer(MessageAnswer::No);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(box.codes(), (std::vector<int>{1080, 1080}));
    EXPECT_EQ(box.shown()[0].title, " 数据保存提示");
    w.cmdSave()->click();
    EXPECT_FALSE(w.cmdSave()->isEnabled());
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(box.shown().size(), 2u);
    // Yes closes without writing.
    ColorEditWindow w2(env);
    ASSERT_TRUE(w2.Form_Load());
    w2.show();
    type(w2.Text1(1), QStringLiteral("不存"));
    box.answer(MessageAnswer::Yes);
    w2.close();
    EXPECT_FALSE(w2.isVisible());
    db::Database d = db::Database::open(prog.path("Lib/WorkLib.mdb"));
    db::Recordset rs = d.openTable("Color");
    rs.MoveFirst();
    EXPECT_EQ(rs.get("Name").toText(), "黑x");
}

// A Chinese character from an input method, a paste, the Delete key: each enables Save like a
// typed character, in all three editors; the window's own display of a record does not.
TEST_F(TabuloUi, InputMethodPasteAndDeleteMarkEditsInEveryEditor) {
    QApplication::clipboard()->setText(QStringLiteral("12"));
    {
        ColorEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        commitChinese(w.Text1(1), QStringLiteral("红"));
        EXPECT_TRUE(w.cmdSave()->isEnabled());
        EXPECT_TRUE(w.editsPending());
        EXPECT_EQ(w.rows()[1].name.substr(w.rows()[1].name.size() - 3), "红");
    }
    {
        ColorEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        w.Text1(2)->selectAll();
        w.Text1(2)->paste();
        EXPECT_TRUE(w.editsPending());
        EXPECT_EQ(w.rows()[1].back[0], 12);
    }
    {
        LineEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        w.chooseTable(QStringLiteral("GB6109_1_90-2"));
        EXPECT_FALSE(w.editsPending());
        EXPECT_FALSE(w.cmdSave()->isEnabled());
        w.Text1(4)->selectAll();
        w.Text1(4)->paste();
        EXPECT_TRUE(w.editsPending());
        EXPECT_TRUE(w.cmdSave()->isEnabled());
        EXPECT_FALSE(w.Combo1()->isEnabled());
    }
    {
        LineEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        w.chooseTable(QStringLiteral("GB6109_1_90-2"));
        w.Text1(4)->setFocus();
        w.Text1(4)->end(false);
        QTest::keyClick(w.Text1(4), Qt::Key_Backspace);
        EXPECT_TRUE(w.editsPending());
    }
    {
        dialogs.answerOpen(prog.path("Lib/TechLib.mdb"));
        NomalEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        w.cmdOpen()->click();
        w.clickTableRow(0);
        EXPECT_FALSE(w.cmdSave()->isEnabled());
        commitChinese(w.Text1(1), QStringLiteral("中"));
        EXPECT_TRUE(w.cmdSave()->isEnabled());
        EXPECT_TRUE(w.editsPending());
    }
}

// ---------------------------------------------------------------------------------------
// Colour editor

TEST_F(TabuloUi, ColourAddAtFiveOfTwelveShowsWhiteOnBlackAndSaves) {
    keep("WorkLib.mdb", "Color", 12);
    ColorEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.Text1(0)->text(), QStringLiteral("1"));
    EXPECT_FALSE(w.cmdFirst()->isEnabled());
    EXPECT_FALSE(w.cmdPrevious()->isEnabled());
    EXPECT_TRUE(w.cmdNext()->isEnabled());
    type(w.Text1(0), QStringLiteral("5"));
    QTest::keyClick(w.Text1(0), Qt::Key_Return);
    EXPECT_EQ(w.currentRecord(), 5);
    EXPECT_FALSE(w.editsPending());  // the number box never marks edits
    w.cmdAdd()->click();
    EXPECT_EQ(w.currentRecord(), 13);
    EXPECT_EQ(w.Text1(0)->text(), QStringLiteral("13"));
    EXPECT_EQ(w.Text1(1)->text(), QString());
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(w.Text1(i)->text(), QStringLiteral("0"));
    for (int i = 5; i <= 7; ++i) EXPECT_EQ(w.Text1(i)->text(), QStringLiteral("255"));
    w.Timer1_Timer();
    EXPECT_EQ(w.sample()->palette().color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(w.sampleText()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_TRUE(w.cmdSave()->isEnabled());
    // Saving without a name: 1050, nothing written.
    w.cmdSave()->click();
    EXPECT_EQ(box.codes(), std::vector<int>{1050});
    EXPECT_EQ(box.shown()[0].text, "错误代码：1050\r\n\r\n颜色名称没有输入。 ");
    EXPECT_EQ(box.shown()[0].title, " 数据输入错误");
    EXPECT_EQ(count("WorkLib.mdb", "Color"), 12);
    EXPECT_TRUE(w.cmdSave()->isEnabled());
    type(w.Text1(1), QStringLiteral(" 银色 "));
    type(w.Text1(2), QStringLiteral("300"));
    w.Timer1_Timer();
    EXPECT_EQ(w.backSwatch()->palette().color(QPalette::Window), QColor(255, 0, 0));
    w.cmdSave()->click();
    EXPECT_FALSE(w.cmdSave()->isEnabled());
    EXPECT_FALSE(w.editsPending());
    db::Database d = db::Database::open(prog.path("Lib/WorkLib.mdb"));
    db::Recordset rs = d.openTable("Color");
    ASSERT_EQ(rs.RecordCount(), 13);
    rs.MoveLast();
    EXPECT_EQ(rs.get("Name").toText(), "银色");
    EXPECT_EQ(rs.get("Red").toDouble(), 300);
    EXPECT_EQ(rs.get("mBlue").toDouble(), 255);
}

TEST_F(TabuloUi, ColourDeleteTwoOfFiveAndJumps) {
    keep("WorkLib.mdb", "Color", 5);
    ColorEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.cmdNext()->click();
    w.cmdDelete()->click();
    EXPECT_EQ(w.Text1(0)->text(), QStringLiteral("3"));
    std::vector<int> numbers;
    for (int k = 1; k <= w.rows().count(); ++k) numbers.push_back(w.rows()[k].recNo);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4, 5}));
    EXPECT_TRUE(w.cmdSave()->isEnabled());
    struct Jump {
        const char* text;
        int want;
    } jumps[] = {{"0", 1}, {"abc", 1}, {"", 1}, {"99", 4}, {"3.5", 4}, {"2.5", 2}};
    for (const auto& j : jumps) {
        type(w.Text1(0), QString::fromUtf8(j.text));
        QTest::keyClick(w.Text1(0), Qt::Key_Return);
        EXPECT_EQ(w.currentRecord(), j.want) << j.text;
    }
    w.cmdSave()->click();
    EXPECT_EQ(count("WorkLib.mdb", "Color"), 4);
    // With one record left, delete does nothing.
    keep("WorkLib.mdb", "Color", 1);
    ColorEditWindow one(env);
    ASSERT_TRUE(one.Form_Load());
    one.cmdDelete()->click();
    EXPECT_EQ(one.rows().count(), 1);
    EXPECT_FALSE(one.cmdSave()->isEnabled());
}

TEST_F(TabuloUi, ColourLoadThatFailsKeepsNothingToSave) {
    sql("WorkLib.mdb",
        "UPDATE \"Color\" SET \"Green\" = NULL WHERE rowid = (SELECT rowid FROM \"Color\" "
        "ORDER BY rowid LIMIT 1 OFFSET 3);");
    ColorEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(box.codes(), std::vector<int>{1315});  // the unreadable library, told
    EXPECT_EQ(w.rows().count(), 0);
    EXPECT_FALSE(w.cmdSave()->isEnabled());
    w.cmdAdd()->click();
    w.cmdNext()->click();
    w.Timer1_Timer();
    EXPECT_EQ(w.rows().count(), 0);
    fs::remove(prog.path("Lib/WorkLib.mdb"));
    ColorEditWindow missing(env);
    ASSERT_TRUE(missing.Form_Load());
    EXPECT_EQ(box.codes(), (std::vector<int>{1315, 2005}));
    EXPECT_EQ(box.shown()[1].title, " 数据库文件丢失错误");
}

// ---------------------------------------------------------------------------------------
// Wire editor

TEST_F(TabuloUi, WireAwgIsNumberedAndLowerCaseAwgIsNot) {
    LineEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.MSFlexGrid1()->Rows(), 25);
    EXPECT_EQ(w.MSFlexGrid1()->ColWidth(4), w.MSFlexGrid2()->ColWidth(4));  // columns under their captions
    w.chooseTable(QStringLiteral("AWG"));
    EXPECT_TRUE(w.Text1(5)->isEnabled());
    w.clickGridRow(0);
    EXPECT_EQ(w.Text1(5)->text(), QStringLiteral("40"));
    EXPECT_EQ(w.MSFlexGrid1()->Rows(), w.rows().count());
    EXPECT_TRUE(w.MSFlexGrid1()->verticalScrollBar()->isVisibleTo(w.MSFlexGrid1()));
    // The same table under a name in small letters is not numbered (the file holds one or the
    // other: table names differ by more than letter case).
    sql("LineLib.mdb", "ALTER TABLE \"AWG\" RENAME TO \"awg0\"; ALTER TABLE \"awg0\" RENAME TO \"awg\";");
    LineEditWindow lower(env);
    ASSERT_TRUE(lower.Form_Load());
    EXPECT_GE(lower.Combo1()->findText(QStringLiteral("awg")), 0);
    lower.chooseTable(QStringLiteral("GB6109_1_90-2"));
    lower.chooseTable(QStringLiteral("awg"));
    EXPECT_FALSE(lower.Text1(5)->isEnabled());
    EXPECT_TRUE(lower.Text1(5)->text().isEmpty());
    EXPECT_EQ(lower.rows()[1].v[kWireNumber], 0);
}

TEST_F(TabuloUi, WireFillUsesAPriceJustTypedAndMarksEdits) {
    sql("LineLib.mdb", wireTable("T5", {5, 0, 0, 0, 0}));
    LineEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.chooseTable(QStringLiteral("T5"));
    w.clickGridRow(3);
    type(w.Text1(4), QStringLiteral("7"));
    EXPECT_EQ(w.MSFlexGrid1()->TextMatrix(3, 4), QStringLiteral("0"));  // the grid still shows the old price
    w.cmdFillPrices()->click();
    std::vector<float> prices;
    QStringList cells;
    for (int r = 1; r <= 5; ++r) {
        prices.push_back(w.rows()[r].v[kWirePrice]);
        cells << w.MSFlexGrid1()->TextMatrix(r - 1, 4);
    }
    EXPECT_EQ(prices, (std::vector<float>{5, 5, 5, 7, 7}));
    EXPECT_EQ(cells, (QStringList{"5", "5", "5", "7", "7"}));
    EXPECT_TRUE(w.cmdSave()->isEnabled());
    EXPECT_FALSE(w.Combo1()->isEnabled());
    w.cmdClearPrices()->click();
    EXPECT_EQ(w.MSFlexGrid1()->TextMatrix(0, 4), QString());
    w.cmdSave()->click();
    db::Database d = db::Database::open(prog.path("Lib/LineLib.mdb"));
    db::Recordset rs = d.openTable("T5");
    rs.MoveFirst();
    EXPECT_EQ(rs.get("Price").toDouble(), 0);
    EXPECT_TRUE(w.Combo1()->isEnabled());
    EXPECT_FALSE(w.editsPending());
}

TEST_F(TabuloUi, WireSaveRefusesAZeroAndShowsItsRow) {
    sql("LineLib.mdb", wireTable("T5", {1, 2, 3, 4, 5}));
    LineEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.chooseTable(QStringLiteral("T5"));
    // After the load the last row is current and shown.
    EXPECT_EQ(w.rows().current(), 5);
    EXPECT_EQ(w.Text1(4)->text(), QStringLiteral("5"));
    w.clickGridRow(2);
    type(w.Text1(1), QStringLiteral("0"));
    w.clickGridRow(4);
    w.cmdSave()->click();
    EXPECT_EQ(box.codes(), std::vector<int>{1036});
    EXPECT_EQ(box.shown()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(w.rows().current(), 3);
    EXPECT_EQ(w.Text1(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Text1(4)->text(), QStringLiteral("3"));
    db::Database d = db::Database::open(prog.path("Lib/LineLib.mdb"));
    db::Recordset rs = d.openTable("T5");
    rs.MoveFirst();
    rs.Move(2);
    EXPECT_FLOAT_EQ(static_cast<float>(rs.get("LineDiaMax").toDouble()), 0.35f);
    // The first price 0: 1033, nothing changes.
    LineEditWindow w2(env);
    sql("LineLib.mdb", wireTable("Z3", {0, 2, 0}));
    ASSERT_TRUE(w2.Form_Load());
    w2.chooseTable(QStringLiteral("Z3"));
    w2.cmdFillPrices()->click();
    EXPECT_EQ(box.codes().back(), 1033);
    EXPECT_EQ(w2.rows()[3].v[kWirePrice], 0);
}

// A row that cannot be a wire, or that breaks the order of its table, is refused at save by the
// rule Kolvar's wire loader refuses the table by: the row stands in the boxes, told with its
// number and the bound broken, and the table is unchanged.
TEST_F(TabuloUi, WireSaveRefusesARowThatCannotBeAWire) {
    struct Case {
        const char* what;
        int boxIndex;  // Text1: 0 bare diameter, 1 overall diameter, 2 resistance, 3 mass
        const char* typed;
        const char* told;  // row 5 holds 0.063 / 0.082 mm, 5531 ohm/km, 0.02771 kg/km
    };
    const Case cases[] = {
        {"bare diameter above the overall one", 0, "5", "第 5 行：最大外径 0.082 mm 小于线径 5 mm"},
        {"negative overall diameter", 1, "-0.2", "第 5 行：最大外径 -0.2 mm 小于线径 0.063 mm"},
        {"overall diameter ten times over", 1, "0.82", "第 5 行：最大外径 0.82 mm 大于 1.5×线径+0.1 = "},
        {"negative resistance", 2, "-1", "第 5 行：电阻×截面积 = -1 Ω/km"},
        {"resistance a tenth", 2, "553.1",
         "第 5 行：电阻×截面积 = 553.1 Ω/km × 0.003117 mm² = 0.001724 Ω·mm²/m，不在 0.0155～0.0315 之间"},
        {"negative mass", 3, "-0.5", "第 5 行：重量÷截面积 = -0.5 kg/km"},
        {"mass a thousand times", 3, "27.71",
         "第 5 行：重量÷截面积 = 27.71 kg/km ÷ 0.003117 mm² = 8889 g/cm³"},
        {"overall diameter below the row before", 1, "0.077",
         "第 5 行：最大外径 0.077 mm 小于上一行的 0.078 mm"},
        {"resistance above the row before", 2, "6100", "第 5 行：电阻 6100 Ω/km 不小于上一行的 6098 Ω/km"},
    };
    const auto storedRows = [this] {
        LineEditWindow again(env);
        EXPECT_TRUE(again.Form_Load());
        again.chooseTable(QStringLiteral("GB6109_1_90-2"));
        return again.rows().rows();
    };
    const std::vector<WireRow> before = storedRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.clear();
        LineEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        w.chooseTable(QStringLiteral("GB6109_1_90-2"));
        w.clickGridRow(4);
        type(w.Text1(c.boxIndex), QString::fromLatin1(c.typed));
        w.clickGridRow(7);
        w.cmdSave()->click();
        ASSERT_EQ(box.codes(), std::vector<int>{1060});
        EXPECT_NE(box.shown()[0].text.find(c.told), std::string::npos) << box.shown()[0].text;
        EXPECT_EQ(w.rows().current(), 5);
        EXPECT_EQ(w.Text1(c.boxIndex)->text(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(w.editsPending());
        const std::vector<WireRow> after = storedRows();
        ASSERT_EQ(after.size(), before.size());
        for (size_t r = 0; r < after.size(); ++r) EXPECT_EQ(after[r].v, before[r].v) << r + 1;
    }
}

// Row 7 of the wire table has its resistance slipped to a tenth, as a hand edit of the file leaves
// it; the user changes row 2's price and saves. Nothing is written, and the damage is told as what
// it is (1315, the library, table, row 7 and the bound, and that the row is mended here), row 7
// shown: not as another program's change (1053), nor as the user's own row (1060). Mended in the
// editor, the same save goes in.
TEST_F(TabuloUi, AWireRowDamagedBeforeTheLoadIsToldAsThatDamageAndMendedHere) {
    sql("LineLib.mdb", "UPDATE \"GB6109_1_90-2\" SET \"Resistance\" = \"Resistance\" / 10 WHERE rowid = 7;");
    LineEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.chooseTable(QStringLiteral("GB6109_1_90-2"));
    const QString resistance = QString::fromStdString(shownNumber(w.rows()[7].v[kWireResistance]));
    w.clickGridRow(1);
    type(w.Text1(4), QStringLiteral("99"));
    w.cmdSave()->click();
    ASSERT_EQ(box.codes(), std::vector<int>{1315});
    const std::string& text = box.shown()[0].text;
    EXPECT_NE(text.find("数据表 GB6109_1_90-2，第 7 行：电阻×截面积 = "), std::string::npos) << text;
    EXPECT_NE(text.find(mendInEditor()), std::string::npos) << text;
    EXPECT_EQ(box.shown()[0].title, " 数据库数据错误");
    EXPECT_EQ(w.rows().current(), 7);
    EXPECT_EQ(w.Text1(2)->text(), resistance);
    EXPECT_TRUE(w.editsPending());
    // The resistance typed back as it should be: both rows go in.
    box.clear();
    type(w.Text1(2), QString::number(resistance.toDouble() * 10));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty()) << box.shown()[0].text;
    EXPECT_FALSE(w.editsPending());
}

// Row 10's resistance slipped to a tenth by another program. Broken after the editor loaded the
// table sound, while the user changed row 2's price: the editor shows the sound value it loaded and
// could not mend it, so nothing is written and the break is told as that program's change with the
// offer to read the table again (1053, the row and the bound). Broken before the load, it is the
// damage the editor shows, told as such and mended here (1315). Either way the row is named as the
// editor holds it: after a sound row inserted above it, 11. Read again, the broken row stands in the
// editor, and mended there the save goes in.
TEST_F(TabuloUi, AWireRowBrokenAfterTheLoadIsAnotherProgramsChangeNamedAsTheEditorHoldsIt) {
    const std::string lib = prog.path("Lib/LineLib.mdb");
    fs::copy_file(lib, lib + ".sound");
    const std::string slip =
        "UPDATE \"GB6109_1_90-2\" SET \"Resistance\" = \"Resistance\" / 10 WHERE rowid = 10;";
    const auto stored = [&] {
        std::vector<std::string> out;
        db::Database d = db::Database::open(lib);
        db::Recordset rs = d.openTable("GB6109_1_90-2");
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            out.push_back(rs.get("LineDia").toText() + "|" + rs.get("Resistance").toText() + "|" +
                          rs.get("Price").toText());
        return out;
    };
    struct Case {
        const char* what;
        bool brokenAtLoad;
        bool insertAbove;
        int told;
        int named;
    };
    const Case cases[] = {
        {"broken after the load", false, false, 1053, 10},
        {"broken after the load, a row inserted above it", false, true, 1053, 11},
        {"broken before the load, a row inserted above it", true, true, 1315, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(lib + ".sound", lib, fs::copy_options::overwrite_existing);
        box.clear();
        if (c.brokenAtLoad) sql("LineLib.mdb", slip);
        LineEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        w.chooseTable(QStringLiteral("GB6109_1_90-2"));
        const float resistance = w.rows()[10].v[kWireResistance];  // as loaded
        w.clickGridRow(1);
        type(w.Text1(4), QStringLiteral("99"));
        if (c.insertAbove) {
            // A sound wire between rows 4 and 5: every figure halfway.
            w.clickGridRow(4);
            w.cmdAdd()->click();
            ASSERT_EQ(w.rows().current(), 5);
            for (int k = 0; k <= 4; ++k) {
                const auto col = static_cast<size_t>(k + 1);
                const double mid = (static_cast<double>(w.rows()[4].v[col]) + w.rows()[6].v[col]) / 2;
                type(w.Text1(k), QString::number(mid, 'g', 6));
            }
        }
        if (!c.brokenAtLoad) sql("LineLib.mdb", slip);
        const std::vector<std::string> before = stored();
        box.answer(MessageAnswer::No);
        w.cmdSave()->click();
        ASSERT_EQ(box.codes(), std::vector<int>{c.told});
        const std::string& text = box.shown()[0].text;
        EXPECT_NE(text.find("第 " + std::to_string(c.named) + " 行：电阻×截面积 = "), std::string::npos)
            << text;
        EXPECT_EQ(text.find(mendInEditor()) != std::string::npos, c.told == 1315) << text;
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(w.editsPending());
        if (c.told == 1315) {
            EXPECT_EQ(w.rows().current(), c.named);  // the damage shown, to be mended here
            continue;
        }
        if (c.insertAbove) continue;
        // Read again: the row as the other program left it, mended here, and the save goes in.
        box.clear();
        box.answer(MessageAnswer::Yes);
        w.cmdSave()->click();
        ASSERT_EQ(box.codes(), std::vector<int>{1053});
        EXPECT_FALSE(w.editsPending());
        EXPECT_NE(w.rows()[10].v[kWireResistance], resistance);
        w.clickGridRow(9);
        type(w.Text1(2), QString::fromStdString(shownNumber(resistance)));
        w.cmdSave()->click();
        EXPECT_EQ(box.shown().size(), 1u);
        EXPECT_FALSE(w.editsPending());
        EXPECT_EQ(static_cast<float>(std::stod(stored()[9].substr(stored()[9].find('|') + 1))), resistance);
    }
}

TEST_F(TabuloUi, WireTenRecordsSavedWithSevenAndTwelveRows) {
    sql("LineLib.mdb", wireTable("T10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    LineEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.chooseTable(QStringLiteral("T10"));
    w.clickGridRow(1);
    w.cmdDelete()->click();
    // After a delete the boxes show the row now current.
    EXPECT_EQ(w.Text1(4)->text(), QStringLiteral("3"));
    w.cmdDelete()->click();
    w.cmdDelete()->click();
    EXPECT_FALSE(w.cmdAdd()->isEnabled());
    w.cmdSave()->click();
    EXPECT_EQ(count("LineLib.mdb", "T10"), 7);
    {
        db::Database d = db::Database::open(prog.path("Lib/LineLib.mdb"));
        db::Recordset rs = d.openTable("T10");
        rs.MoveFirst();
        rs.MoveNext();
        EXPECT_EQ(rs.get("Price").toDouble(), 5);
    }
    // Twelve rows: five added at the end, each filled in.
    w.clickGridRow(6);
    for (int i = 0; i < 5; ++i) {
        w.cmdAdd()->click();
        // Wires thicker than the loaded ones, each above the one before.
        const auto figures = copperWire(2 + i);
        for (int c = 0; c < 4; ++c)
            type(w.Text1(c), QString::number(figures[static_cast<size_t>(c)], 'g', 7));
    }
    EXPECT_EQ(w.rows().count(), 12);
    w.cmdSave()->click();
    EXPECT_EQ(count("LineLib.mdb", "T10"), 12);
    EXPECT_TRUE(box.shown().empty());
}

TEST_F(TabuloUi, WireLoadThatFailsEmptiesTheRowsAndKeepsSaveOff) {
    sql("LineLib.mdb",
        wireTable("Bad", {1, 2, 3}) + "UPDATE \"Bad\" SET \"Mass\" = NULL WHERE \"Price\" = 3;");
    LineEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.chooseTable(QStringLiteral("GB6109_1_90-1"));
    EXPECT_GT(w.rows().count(), 0);
    w.chooseTable(QStringLiteral("Bad"));
    EXPECT_EQ(w.rows().count(), 0);
    EXPECT_EQ(w.MSFlexGrid1()->Rows(), 0);
    EXPECT_FALSE(w.cmdSave()->isEnabled());
    type(w.Text1(0), QStringLiteral("1"));
    w.cmdAdd()->click();
    w.cmdSave()->click();
    EXPECT_FALSE(w.editsPending());
    EXPECT_EQ(count("LineLib.mdb", "Bad"), 3);
}

// ---------------------------------------------------------------------------------------
// General editor

class GeneralUi : public TabuloUi {
protected:
    GeneralUi() {
        sql("TechLib.mdb",
            "CREATE TABLE \"Sample\" (\"ID\" COUNTER, \"Name\" TEXT(20), \"Value\" SINGLE);"
            "INSERT INTO \"Sample\" VALUES (1, 'a', 1), (2, 'b', 2), (3, 'c', 3), (4, 'd', 4), (5, 'e', 5);");
    }
    // Opens a file through the dialog and clicks the row of the named table.
    void openTable(NomalEditWindow& w, const std::string& file, const QString& table) {
        dialogs.answerOpen(prog.path("Lib/" + file));
        w.cmdOpen()->click();
        for (int r = 0; r < w.MSFlexGrid1()->Rows(); ++r)
            if (w.MSFlexGrid1()->TextMatrix(r, 1) == table) {
                w.clickTableRow(r);
                return;
            }
        ADD_FAILURE() << "table not listed: " << table.toStdString();
    }
    QStringList listed(NomalEditWindow& w) {
        QStringList out;
        for (int r = 0; r < w.MSFlexGrid1()->Rows(); ++r)
            if (!w.MSFlexGrid1()->TextMatrix(r, 1).isEmpty()) out << w.MSFlexGrid1()->TextMatrix(r, 1);
        return out;
    }
    std::vector<std::string> names() {
        db::Database d = db::Database::open(prog.path("Lib/TechLib.mdb"));
        db::Recordset rs = d.openTable("Sample");
        std::vector<std::string> out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out.push_back(rs.get("Name").textOrEmpty());
        return out;
    }
};

TEST_F(GeneralUi, ListsPerFileAndAWrongCaseNameListsNothing) {
    NomalEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    EXPECT_FALSE(w.cmdAdd()->isEnabled());
    dialogs.answerOpen(prog.path("Lib/TechLib.mdb"));
    w.cmdOpen()->click();
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.calls()[0].request.title, " 打开数据库文件");
    EXPECT_EQ(dialogs.calls()[0].request.filter,
              "(TechLib.MDB)|TechLib.MDB|(WorkLib.MDB)|WorkLib.MDB|(IsoMLib.MDB)|IsoMLib.MDB");
    QStringList tech = listed(w);
    EXPECT_TRUE(tech.contains("Frequency"));
    EXPECT_FALSE(tech.contains("TransformerType"));
    EXPECT_EQ(w.MSFlexGrid1()->TextMatrix(0, 0), QStringLiteral("1"));
    EXPECT_FALSE(w.cmdNewTable()->isEnabled());
    EXPECT_FALSE(w.Text3()->isEnabled());
    dialogs.answerOpen(prog.path("Lib/WorkLib.mdb"));
    w.cmdOpen()->click();
    EXPECT_FALSE(listed(w).contains("Color"));
    EXPECT_TRUE(listed(w).contains("Group"));
    dialogs.answerOpen(prog.path("Lib/IsoMLib.mdb"));
    w.cmdOpen()->click();
    EXPECT_TRUE(listed(w).contains("IsoMaterial"));
    EXPECT_TRUE(listed(w).contains("EI1"));
    fs::copy_file(prog.path("Lib/TechLib.mdb"), prog.path("Lib/techlib.mdb"));
    dialogs.answerOpen(prog.path("Lib/techlib.mdb"));
    w.cmdOpen()->click();
    EXPECT_TRUE(listed(w).isEmpty());
}

// A library is opened only by the path the user may follow. In a team's shared folder (sticky,
// open to every user) another user's link `team` leads to the user's own folder, and their link
// TechLib.mdb to the user's own library: opened through either, the editor lists no table, so
// nothing of the library is read or written through the link. Through the folder owner's link
// `ok` the same library lists its tables.
TEST_F(GeneralUi, ALibraryThroughAnotherUsersLinkInASharedFolderIsNotOpened) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a link of another user";
    test::TempDir tmp;
    const test::SharedFolder shared(tmp.path(), 0);
    ASSERT_TRUE(shared.ok());
    const fs::path own = shared.home / "TechLib.mdb";
    fs::copy_file(prog.path("Lib/TechLib.mdb"), own);
    ASSERT_TRUE(test::makeLinkOf(test::kOtherUser, shared.share / "TechLib.mdb", own));
    const std::string before = test::readBytes(own);
    const struct {
        const char* path;
        bool opened;
    } cases[] = {
        {"share/team/TechLib.mdb", false}, {"share/TechLib.mdb", false}, {"share/ok/TechLib.mdb", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        NomalEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        dialogs.answerOpen((tmp.path() / c.path).string());
        w.cmdOpen()->click();
        EXPECT_EQ(listed(w).contains("Frequency"), c.opened);
        EXPECT_EQ(box.codes(), std::vector<int>{});
        EXPECT_EQ(test::readBytes(own), before);
    }
}

TEST_F(GeneralUi, OpenShowsCaptionsAddOnFiveThenSave) {
    NomalEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    openTable(w, "IsoMLib.mdb", QStringLiteral("IsoMaterial"));
    EXPECT_EQ(w.Frame1(1)->title(), QStringLiteral("绝缘材料表 编辑"));
    EXPECT_EQ(w.Label1(7)->text(), QStringLiteral("抗电强度(V/μm)"));
    openTable(w, "TechLib.mdb", QStringLiteral("Sample"));
    EXPECT_EQ(w.Frame1(1)->title(), QStringLiteral("Sample 编辑"));
    EXPECT_EQ(w.Label1(2)->text(), QStringLiteral("数据"));
    EXPECT_EQ(w.Label1(3)->text(), QString());
    EXPECT_EQ(w.Text1(1)->text(), QStringLiteral("a"));
    EXPECT_EQ(w.Text1(0)->text(), QStringLiteral("1"));
    w.cmdAdd()->click();
    EXPECT_EQ(w.Text1(0)->text(), QStringLiteral("6"));
    EXPECT_FALSE(w.Frame1(0)->isEnabled());
    EXPECT_FALSE(w.cmdOpen()->isEnabled());
    EXPECT_FALSE(w.cmdNext()->isEnabled());
    EXPECT_TRUE(w.cmdSave()->isEnabled());
    type(w.Text1(1), QStringLiteral("f"));
    w.cmdSave()->click();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    EXPECT_TRUE(w.Frame1(0)->isEnabled());
    EXPECT_FALSE(w.cmdNext()->isEnabled());
    EXPECT_FALSE(w.cmdLast()->isEnabled());
    EXPECT_TRUE(w.cmdFirst()->isEnabled());
    EXPECT_FALSE(w.editsPending());
}

// A layer of an insulation configuration that Kolvar would refuse is not written, whatever the user
// typed (a leading sign included): the save judges the table as it would stand by the rule Kolvar
// loads it by, tells the row and the bound (1062), and leaves the record as stored and the edits
// pending; a delete that would leave fewer than 18 layers deletes nothing.
TEST_F(GeneralUi, InsulationConfigurationRefusesALayerNoInsulationCanHave) {
    const auto stored = [this] {
        db::Database d = db::Database::open(prog.path("Lib/IsoMLib.mdb"));
        db::Recordset rs = d.openTable("EI1");
        std::vector<std::string> out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            out.push_back(rs.get("LayerNumb").textOrEmpty() + "x" + rs.get("Thick").textOrEmpty());
        return out;
    };
    struct Case {
        const char* what;
        int record;
        int boxIndex;  // Text1: 3 LayerNumb, 4 Thick
        const char* typed;
        const char* thick;  // typed into Thick as well (nullptr: left)
        const char* told;
    };
    const Case cases[] = {
        {"a ply with a plus sign", 1, 4, "+0.9", nullptr, "第 1 行：每层厚度 0.9 mm 不在 0～0.5 mm 之间"},
        {"a count with a plus sign", 2, 3, "+40", nullptr, "第 2 行：层数 40 应为 0～20 的整数"},
        {"a negative ply", 1, 4, "-5", nullptr, "第 1 行：每层厚度 -5 mm 不在 0～0.5 mm 之间"},
        {"a ply of a kilometre", 1, 4, "1000000", nullptr,
         "第 1 行：每层厚度 1000000 mm 不在 0～0.5 mm 之间"},
        {"a negative count", 1, 3, "-40", "0.06", "第 1 行：层数 -40 应为 0～20 的整数"},
        {"plies without a thickness", 2, 3, "2", nullptr, "第 2 行：层数 2 的绝缘层厚度 0 mm 应大于 0"},
        {"a layer no window takes", 1, 3, "20", "0.25", "第 1 行：绝缘层厚度 层数×每层厚度 = 5 mm 大于 3 mm"},
    };
    const std::vector<std::string> before = stored();
    ASSERT_EQ(before.size(), 19u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.clear();
        NomalEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        openTable(w, "IsoMLib.mdb", QStringLiteral("EI1"));
        for (int k = 1; k < c.record; ++k) w.cmdNext()->click();
        ASSERT_EQ(w.Text1(0)->text(), QString::number(c.record));
        type(w.Text1(c.boxIndex), QString::fromUtf8(c.typed));
        if (c.thick) type(w.Text1(4), QString::fromUtf8(c.thick));
        w.cmdSave()->click();
        ASSERT_EQ(box.codes(), std::vector<int>{1062});
        EXPECT_NE(box.shown()[0].text.find(c.told), std::string::npos) << box.shown()[0].text;
        EXPECT_TRUE(w.editsPending());
        EXPECT_TRUE(w.cmdSave()->isEnabled());
        EXPECT_EQ(stored(), before);
    }
    // A wrap a maker uses, three plies of 0.38 mm aramid paper (1.14 mm), is written.
    box.clear();
    {
        NomalEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        openTable(w, "IsoMLib.mdb", QStringLiteral("EI1"));
        type(w.Text1(3), QStringLiteral("+3"));
        type(w.Text1(4), QStringLiteral("0.38"));
        w.cmdSave()->click();
        EXPECT_TRUE(box.codes().empty());
        EXPECT_EQ(stored()[0], "3x0.38");
        sql("IsoMLib.mdb", "UPDATE \"EI1\" SET \"LayerNumb\" = 1, \"Thick\" = 0.05 WHERE \"ID\" = 1;");
    }
    // Another program breaks record 2 between this editor's load and its save of another box of
    // record 1: the table as it would stand is judged, nothing is written, and the break, which
    // stood before the save and which the save neither made nor touched, is told as the damage it
    // is (1315), naming the row, the bound and that the record is mended here: no reload question,
    // whose reload would find it again.
    {
        NomalEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        openTable(w, "IsoMLib.mdb", QStringLiteral("EI1"));
        type(w.Text1(2), QStringLiteral("PET"));
        sql("IsoMLib.mdb", "UPDATE \"EI1\" SET \"LayerNumb\" = 40 WHERE \"ID\" = 2;");
        const auto broken = stored();
        box.clear();
        box.answer(MessageAnswer::No);
        w.cmdSave()->click();
        ASSERT_EQ(box.codes(), std::vector<int>{1315});
        EXPECT_NE(box.shown()[0].text.find("IsoMLib.mdb，数据表 EI1，第 2 行：层数 40 应为 0～20 的整数\r\n" +
                                           mendInEditor()),
                  std::string::npos)
            << box.shown()[0].text;
        EXPECT_EQ(stored(), broken);
        EXPECT_TRUE(w.editsPending());
        sql("IsoMLib.mdb", "UPDATE \"EI1\" SET \"LayerNumb\" = 0 WHERE \"ID\" = 2;");
    }
    // A sound layer is written.
    box.clear();
    {
        NomalEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        openTable(w, "IsoMLib.mdb", QStringLiteral("EI1"));
        type(w.Text1(3), QStringLiteral("2"));
        w.cmdSave()->click();
        EXPECT_TRUE(box.codes().empty());
        EXPECT_EQ(stored()[0], "2x0.05");
    }
    // Nineteen records: one may go, the eighteenth may not.
    NomalEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    openTable(w, "IsoMLib.mdb", QStringLiteral("EI1"));
    w.cmdLast()->click();
    w.cmdDelete()->click();
    w.cmdSave()->click();
    ASSERT_EQ(stored().size(), 18u);
    EXPECT_TRUE(box.codes().empty());
    w.cmdLast()->click();
    w.cmdDelete()->click();
    ASSERT_EQ(box.codes(), std::vector<int>{1062});
    EXPECT_NE(box.shown()[0].text.find("绝缘配置只有 17 条记录，应有 18 层"), std::string::npos);
    EXPECT_EQ(stored().size(), 18u);
    EXPECT_FALSE(w.editsPending());
}

TEST_F(GeneralUi, SaveAfterDeleteWritesNothingAndShowsTheRecordNowThere) {
    NomalEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    openTable(w, "TechLib.mdb", QStringLiteral("Sample"));
    w.cmdNext()->click();
    EXPECT_EQ(w.Text1(1)->text(), QStringLiteral("b"));
    w.cmdDelete()->click();
    EXPECT_TRUE(w.cmdSave()->isEnabled());
    type(w.Text1(1), QStringLiteral("zzz"));
    w.cmdSave()->click();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "c", "d", "e"}));
    EXPECT_EQ(w.Text1(1)->text(), QStringLiteral("c"));
    EXPECT_EQ(w.Text1(0)->text(), QStringLiteral("3"));
    EXPECT_FALSE(w.editsPending());
}

TEST_F(GeneralUi, RefusedValueIsReportedWith1052AndStaysPending) {
    NomalEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    openTable(w, "TechLib.mdb", QStringLiteral("Sample"));
    type(w.Text1(1), QStringLiteral("A1"));
    type(w.Text1(2), QStringLiteral("abc"));
    w.cmdSave()->click();
    ASSERT_EQ(box.codes(), std::vector<int>{1052});
    EXPECT_EQ(box.shown()[0].text, "错误代码：1052\r\n\r\n以下数据类型或长度不符，没有保存： 数据");
    EXPECT_EQ(box.shown()[0].title, " 数据输入错误");
    EXPECT_EQ(box.shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(names()[0], "A1");
    EXPECT_TRUE(w.cmdSave()->isEnabled());
    EXPECT_TRUE(w.editsPending());
    db::Database d = db::Database::open(prog.path("Lib/TechLib.mdb"));
    db::Recordset rs = d.openTable("Sample");
    rs.MoveFirst();
    EXPECT_EQ(rs.get("Value").toDouble(), 1);
}

// Another program saves 33 into the 数据 of "c" while the editor shows "c" (数据 3); the user
// types "cc" for its name and saves: the name alone is written, 33 stays and the boxes show it.
// A record added takes what the boxes show when it is saved, the 数据 left as shown among it.
// A box typed back to what it showed is left as shown: another program's 44 saved meanwhile stays.
TEST_F(GeneralUi, SaveWritesOnlyTheBoxesTheUserChanged) {
    auto values = [this] {
        db::Database d = db::Database::open(prog.path("Lib/TechLib.mdb"));
        db::Recordset rs = d.openTable("Sample");
        std::vector<std::string> out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            out.push_back(rs.get("Name").textOrEmpty() + "=" + rs.get("Value").textOrEmpty());
        return out;
    };
    NomalEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    openTable(w, "TechLib.mdb", QStringLiteral("Sample"));
    w.cmdNext()->click();
    w.cmdNext()->click();
    ASSERT_EQ(w.Text1(2)->text(), QStringLiteral("3"));
    sql("TechLib.mdb", "UPDATE \"Sample\" SET \"Value\" = 33 WHERE \"Name\" = 'c';");
    type(w.Text1(1), QStringLiteral("cc"));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty());
    EXPECT_FALSE(w.editsPending());
    EXPECT_EQ(values(), (std::vector<std::string>{"a=1", "b=2", "cc=33", "d=4", "e=5"}));
    EXPECT_EQ(w.Text1(1)->text(), QStringLiteral("cc"));
    EXPECT_EQ(w.Text1(2)->text(), QStringLiteral("33"));

    w.cmdAdd()->click();
    type(w.Text1(1), QStringLiteral("f"));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty());
    EXPECT_EQ(values(), (std::vector<std::string>{"a=1", "b=2", "cc=33", "d=4", "e=5", "f=33"}));
    EXPECT_EQ(w.Text1(0)->text(), QStringLiteral("6"));

    sql("TechLib.mdb", "UPDATE \"Sample\" SET \"Value\" = 44 WHERE \"Name\" = 'f';");
    type(w.Text1(2), QStringLiteral("33"));
    type(w.Text1(1), QStringLiteral("ff"));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty());
    EXPECT_EQ(values(), (std::vector<std::string>{"a=1", "b=2", "cc=33", "d=4", "e=5", "ff=44"}));
    EXPECT_EQ(w.Text1(2)->text(), QStringLiteral("44"));
}

// Another program deletes a record of the table the editor shows "b" of; the user types "bb"
// and saves. An earlier record deleted: "bb" lands on the record shown, unasked. The record
// shown deleted: nothing is written and question 1053 is asked (not 1052 with the database's
// own text); No keeps the edit pending and the question comes again at the next save; Yes
// shows the table as stored now, at the same place, nothing pending, and a value typed there
// lands on the record shown.
TEST_F(GeneralUi, SaveOfARecordAnotherProgramDeletedAsksToReload) {
    struct Case {
        const char* what;
        const char* deleted;
        std::vector<std::string> after;  // the names once the save is done
    };
    const Case cases[] = {
        {"an earlier record", "a", {"bb", "c", "d", "e"}},
        {"the record shown", "b", {"a", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("TechLib.mdb",
            "DELETE FROM \"Sample\"; INSERT INTO \"Sample\" VALUES (1, 'a', 1), (2, 'b', 2), "
            "(3, 'c', 3), (4, 'd', 4), (5, 'e', 5);");
        box.clear();
        NomalEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        openTable(w, "TechLib.mdb", QStringLiteral("Sample"));
        w.cmdNext()->click();
        ASSERT_EQ(w.Text1(1)->text(), QStringLiteral("b"));
        sql("TechLib.mdb", std::string("DELETE FROM \"Sample\" WHERE \"Name\" = '") + c.deleted + "';");
        type(w.Text1(1), QStringLiteral("bb"));
        const bool shownDeleted = std::string(c.deleted) == "b";
        if (shownDeleted) box.answer(MessageAnswer::No);
        w.cmdSave()->click();
        EXPECT_EQ(names(), c.after);
        if (!shownDeleted) {
            EXPECT_TRUE(box.shown().empty());
            EXPECT_FALSE(w.editsPending());
            continue;
        }
        ASSERT_EQ(box.codes(), std::vector<int>{1053});
        EXPECT_EQ(box.shown()[0].text,
                  "错误代码：1053\r\n\r\n数据表已被其它程序修改，本次修改没有保存。是否重新读入数据表？ ");
        EXPECT_EQ(box.shown()[0].buttons, MessageButtons::YesNo);
        EXPECT_TRUE(w.editsPending());
        EXPECT_TRUE(w.cmdSave()->isEnabled());
        EXPECT_EQ(w.Text1(1)->text(), QStringLiteral("bb"));

        box.answer(MessageAnswer::Yes);
        w.cmdSave()->click();
        EXPECT_EQ(box.codes(), (std::vector<int>{1053, 1053}));
        EXPECT_EQ(names(), c.after);
        EXPECT_FALSE(w.editsPending());
        EXPECT_FALSE(w.cmdSave()->isEnabled());
        EXPECT_EQ(w.Text1(0)->text(), QStringLiteral("3"));
        EXPECT_EQ(w.Text1(1)->text(), QStringLiteral("c"));
        EXPECT_TRUE(w.cmdPrevious()->isEnabled());
        type(w.Text1(1), QStringLiteral("cc"));
        w.cmdSave()->click();
        EXPECT_EQ(box.shown().size(), 2u);
        EXPECT_EQ(names(), (std::vector<std::string>{"a", "cc", "d", "e"}));
    }
}

// Add and Delete write at once: while another program writes the library in a transaction of
// its own they are refused after the wait, told as a lock, and nothing waits for a save.
TEST_F(GeneralUi, AddAndDeleteIntoALockedLibraryTellTheLock) {
    struct Case {
        const char* what;
        QPushButton* (NomalEditWindow::*command)() const;
    };
    const Case cases[] = {{"add", &NomalEditWindow::cmdAdd}, {"delete", &NomalEditWindow::cmdDelete}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.clear();
        NomalEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        openTable(w, "TechLib.mdb", QStringLiteral("Sample"));
        {
            db::Database other = db::Database::open(prog.path("Lib/TechLib.mdb"));
            other.execScript("BEGIN IMMEDIATE;");
            (w.*c.command)()->click();
        }
        ASSERT_EQ(box.codes(), std::vector<int>{1054});
        EXPECT_EQ(box.shown()[0].title, " 数据保存提示");
        EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
        EXPECT_FALSE(w.editsPending());
        EXPECT_TRUE(w.cmdOpen()->isEnabled());
    }
}

// A table of more fields than the editor has boxes is refused when it is clicked, told by its
// cause (1057), and nothing of it is held: the boxes stand empty without the captions of the
// table shown before, typing marks nothing, and no record command can write what was typed
// under another table's captions. The next table of eight fields opens as ever.
TEST_F(GeneralUi, ATableOfMoreFieldsThanBoxesIsToldAndNothingOfItIsWritten) {
    sql("TechLib.mdb",
        "CREATE TABLE \"Nine\" (\"ID\" COUNTER, \"F1\" TEXT(9), \"F2\" TEXT(9), \"F3\" TEXT(9), "
        "\"F4\" TEXT(9), \"F5\" TEXT(9), \"F6\" TEXT(9), \"F7\" TEXT(9), \"F8\" TEXT(9), \"F9\" TEXT(9));"
        "INSERT INTO \"Nine\" VALUES (1, 'a1', 'a2', 'a3', 'a4', 'a5', 'a6', 'a7', 'a8', 'a9');"
        "CREATE TABLE \"Eight\" (\"ID\" COUNTER, \"F1\" TEXT(9), \"F2\" TEXT(9), \"F3\" TEXT(9), "
        "\"F4\" TEXT(9), \"F5\" TEXT(9), \"F6\" TEXT(9), \"F7\" TEXT(9), \"F8\" TEXT(9));"
        "INSERT INTO \"Eight\" VALUES (1, 'b1', 'b2', 'b3', 'b4', 'b5', 'b6', 'b7', 'b8');");
    const auto stored = [this](const char* table) {
        db::Database d = db::Database::open(prog.path("Lib/TechLib.mdb"));
        db::Recordset rs = d.openTable(table);
        rs.MoveFirst();
        std::vector<std::string> out;
        for (const auto& f : rs.fieldDefs()) out.push_back(rs.get(f.name).textOrEmpty());
        return out;
    };
    const std::vector<std::string> nine = stored("Nine"), sample = stored("Sample");
    NomalEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    openTable(w, "TechLib.mdb", QStringLiteral("Sample"));
    ASSERT_FALSE(w.Label1(1)->text().isEmpty());
    box.clear();
    openTable(w, "TechLib.mdb", QStringLiteral("Nine"));
    ASSERT_EQ(box.codes(), std::vector<int>{1057});
    EXPECT_EQ(box.shown()[0].text,
              "错误代码：1057\r\n\r\n该数据表的字段超过八个，通用数据编辑器不能编辑该表： Nine");
    EXPECT_EQ(box.shown()[0].title, " 操作错误提示");
    for (int k = 1; k <= 8; ++k) {
        EXPECT_TRUE(w.Label1(k)->text().isEmpty()) << k;
        EXPECT_TRUE(w.Text1(k)->text().isEmpty()) << k;
    }
    EXPECT_TRUE(w.Frame1(1)->title().isEmpty());
    QTest::keyClicks(w.Text1(1), "zz");
    EXPECT_FALSE(w.editsPending());
    for (QPushButton* b : {w.cmdSave(), w.cmdAdd(), w.cmdDelete(), w.cmdFirst(), w.cmdNext(), w.cmdLast()}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        b->click();
    }
    EXPECT_EQ(stored("Nine"), nine);
    EXPECT_EQ(stored("Sample"), sample);
    EXPECT_EQ(box.codes(), std::vector<int>{1057});
    EXPECT_TRUE(w.close());

    NomalEditWindow again(env);
    ASSERT_TRUE(again.Form_Load());
    openTable(again, "TechLib.mdb", QStringLiteral("Eight"));
    EXPECT_EQ(again.Text1(8)->text(), QStringLiteral("b8"));
    EXPECT_TRUE(again.cmdAdd()->isEnabled());
    EXPECT_EQ(box.codes(), std::vector<int>{1057});
}

TEST_F(GeneralUi, NewConfigurationWithItsSeedThenTheDuplicateBox) {
    NomalEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.Text3()->text(), QStringLiteral("New"));
    w.cmdNewTable()->click();
    EXPECT_TRUE(box.shown().empty());
    EXPECT_EQ(count("IsoMLib.mdb", "New"), 18);
    w.cmdNewTable()->click();
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].title, " 表名重复错误");
    EXPECT_EQ(box.shown()[0].text, db::DbError("x", db::kDbErrTableExists).description());
    EXPECT_EQ(count("IsoMLib.mdb", "New"), 18);
    w.cmdDropTable()->click();
    EXPECT_FALSE(db::Database::open(prog.path("Lib/IsoMLib.mdb")).hasTable("New"));
}
