// The bobbin and user-material dialogs on the offscreen platform: rows clicked into the boxes,
// OK with its messages and the list's mark, and the user-material dialog's buttons and Esc.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db/Database.h"
#include "engdata/EngFixture.h"
#include "engdata/ui/BobbinSelDialog.h"
#include "engdata/ui/UserMaterialDialog.h"
#include "shell/ScriptedMessageBox.h"
#include "support/Controls.h"
#include "support/ReadOnlyLibrary.h"
#include "support/UiTestMain.h"
#include "uikit/ui/FlexGrid.h"

namespace kolvar::test {
namespace {

class BobbinDialog : public ::testing::Test {
protected:
    BobbinDialog() { uiApp(); }
    void SetUp() override {
        f.makeLib("EIIronLib.mdb", "BobbinSel.sql");
        f.ctx.Design.CoreFamily = 1;
        f.ctx.Design.BobbinStruc = 2;
        f.ctx.Design.CoreSpec = "EI35";
        f.ctx.Design.StackThick = 15;
    }
    // The five boxes typed over with the keys (nullptr: left as shown), then OK.
    static void typeAndOk(engdata::BobbinSelDialog& dlg, const std::vector<const char*>& keys) {
        for (int i = 0; i < 5; ++i) {
            if (!keys[static_cast<size_t>(i)]) continue;
            QTest::keyClick(dlg.sizeBox(i), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dlg.sizeBox(i), keys[static_cast<size_t>(i)]);
        }
        QTest::mouseClick(test::control<QPushButton>(dlg, "Command3"), Qt::LeftButton);
    }

    // ID, Ld, price and the mark of every record of EIW, read back with SQL.
    std::vector<std::string> eiwRecords() const {
        std::vector<std::string> out;
        db::Database d = db::Database::open(f.ctx.Dirs.LibDir + "EIIronLib.mdb");
        db::Recordset rs = d.openTable("EIW");
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            out.push_back(rs.get("ID").toText() + " " + rs.get("Ld").toText() + " " +
                          rs.get("Price").toText() + (rs.get("SPSelect").toDouble() != 0 ? " ●" : ""));
        return out;
    }

    EngFolder f;
    ScriptedMessageBox box;
};

TEST_F(BobbinDialog, ListsRowsAndAClickFillsTheBoxes) {
    engdata::BobbinSelDialog dlg(f.ctx, box, "Kolvar", nullptr);
    uikit::FlexGrid* g = dlg.list();
    ASSERT_EQ(dlg.listedCount(), 3);
    EXPECT_EQ(g->TextMatrix(0, 0), "EI35");
    EXPECT_EQ(g->TextMatrix(0, 1), "15");
    EXPECT_EQ(g->TextMatrix(0, 6), "0.5");
    EXPECT_EQ(g->TextMatrix(0, 7), "●");
    EXPECT_EQ(g->TextMatrix(1, 7), "");
    EXPECT_FALSE(dlg.sizeBox(0)->isEnabled());
    dlg.MSFlexGrid2_Click(1);
    EXPECT_TRUE(dlg.sizeBox(0)->isEnabled());
    EXPECT_EQ(dlg.sizeBox(0)->text(), "10");
    EXPECT_EQ(dlg.sizeBox(4)->text(), ".6");
    EXPECT_FALSE(dlg.chosenBox()->isChecked());
    // An empty row beyond the list is the add row: every box 0.
    dlg.MSFlexGrid2_Click(12);
    EXPECT_EQ(dlg.sizeBox(2)->text(), "0");
}

TEST_F(BobbinDialog, OkWithoutAClickShows1040) {
    engdata::BobbinSelDialog dlg(f.ctx, box, "Kolvar", nullptr);
    test::control<QPushButton>(dlg, "Command3")->click();
    EXPECT_EQ(box.codes(), std::vector<int>{1040});
    EXPECT_EQ(f.ctx.LastMessageCode, 0);  // shown and cleared
}

// A bobbin the bobbin tables' rule refuses is not stored, and the box names the bound broken
// under its message: a perimeter shorter than the tongue and stack it goes round (1040), a size
// no core record holds, whose window nothing can judge a bobbin by (1306).
TEST_F(BobbinDialog, OkTellsWhichBoundARefusedBobbinBreaks) {
    const std::vector<std::string> stored = eiwRecords();
    {
        engdata::BobbinSelDialog dlg(f.ctx, box, "Kolvar", nullptr);
        dlg.MSFlexGrid2_Click(1);
        typeAndOk(dlg, {nullptr, nullptr, nullptr, "1", nullptr});
        ASSERT_EQ(box.codes(), std::vector<int>{1040});
        EXPECT_NE(box.shown()[0].text.find(
                      "铁心规格 EI35，叠厚 15 mm：骨架外周长 1 mm 小于 2×(舌宽+叠厚) = 49.2 mm"),
                  std::string::npos)
            << box.shown()[0].text;
        EXPECT_EQ(dlg.list()->TextMatrix(1, 5), "71");
        EXPECT_EQ(eiwRecords(), stored);
    }
    box.clear();
    f.ctx.Design.CoreSpec = "EI49";
    engdata::BobbinSelDialog dlg(f.ctx, box, "Kolvar", nullptr);
    ASSERT_EQ(dlg.listedCount(), 0);
    dlg.MSFlexGrid2_Click(0);
    typeAndOk(dlg, {"10", "10", "6", "80", "0.5"});
    ASSERT_EQ(box.codes(), std::vector<int>{1306});
    EXPECT_NE(box.shown()[0].text.find("铁心规格 EI49，叠厚 15 mm：铁心数据库中没有该规格"),
              std::string::npos)
        << box.shown()[0].text;
    EXPECT_EQ(eiwRecords(), stored);
    EXPECT_EQ(f.ctx.Design.PriWidth, 0.0f);
}

TEST_F(BobbinDialog, OkOnAListedRowMovesTheMarkAndWritesTheTable) {
    engdata::BobbinSelDialog dlg(f.ctx, box, "Kolvar", nullptr);
    dlg.MSFlexGrid2_Click(1);
    dlg.sizeBox(4)->setText("0.4");
    test::control<QPushButton>(dlg, "Command3")->click();
    EXPECT_TRUE(box.codes().empty());
    uikit::FlexGrid* g = dlg.list();
    EXPECT_EQ(g->TextMatrix(0, 7), "");
    EXPECT_EQ(g->TextMatrix(1, 7), "●");
    EXPECT_EQ(g->TextMatrix(1, 6), "0.4");
    EXPECT_TRUE(dlg.chosenBox()->isChecked());
    EXPECT_EQ(f.ctx.Design.BobbinPrice, Currency::fromDouble(0.4));
    // The table took it: a new dialog lists the mark on the second row.
    engdata::BobbinSelDialog again(f.ctx, box, "Kolvar", nullptr);
    EXPECT_EQ(again.list()->TextMatrix(1, 7), "●");
    EXPECT_EQ(again.list()->TextMatrix(0, 7), "");
}

TEST_F(BobbinDialog, AFailedWriteShows1337AndTheTableStays) {
    f.alterLib("EIIronLib.mdb",
               "CREATE TRIGGER refuse BEFORE UPDATE ON \"EIW\" BEGIN SELECT RAISE(ABORT, 'held'); END;");
    engdata::BobbinSelDialog dlg(f.ctx, box, "Kolvar", nullptr);
    dlg.MSFlexGrid2_Click(2);
    test::control<QPushButton>(dlg, "Command3")->click();
    ASSERT_EQ(box.codes(), std::vector<int>{1337});
    EXPECT_EQ(box.shown()[0].title, " 错误提示");
    EXPECT_NE(box.shown()[0].text.find("骨架数据没有写入骨架库，骨架库保持原样！"), std::string::npos);
    engdata::BobbinSelDialog again(f.ctx, box, "Kolvar", nullptr);
    EXPECT_EQ(again.list()->TextMatrix(0, 7), "●");
}

// A core library that cannot be written (1372) or is gone since the list was read (1373) is told
// by that cause, not only as not written; the table and the list stay as they were, and once the
// library can be written the same OK stores the bobbin.
TEST_F(BobbinDialog, AWriteTheLibraryCannotTakeIsToldByItsCause) {
    struct Case {
        std::string what;
        std::function<void(const std::string&)> make, undo;
        int told;
    };
    std::vector<Case> cases;
    for (const ReadOnlyLibrary& way : readOnlyLibraries())
        cases.push_back({way.what, way.make, way.undo, 1372});
    cases.push_back({"moved away", [](const std::string& p) { std::filesystem::rename(p, p + ".aside"); },
                     [](const std::string& p) { std::filesystem::rename(p + ".aside", p); }, 1373});
    const std::string lib = f.ctx.Dirs.LibDir + "EIIronLib.mdb";
    const std::vector<std::string> stored = eiwRecords();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.clear();
        engdata::BobbinSelDialog dlg(f.ctx, box, "Kolvar", nullptr);
        dlg.show();
        test::clickCell(dlg.list(), 2, 3);
        c.make(lib);
        typeAndOk(dlg, {nullptr, nullptr, nullptr, nullptr, "0.45"});
        c.undo(lib);
        EXPECT_EQ(box.codes(), std::vector<int>{c.told});
        EXPECT_EQ(eiwRecords(), stored);
        EXPECT_EQ(dlg.list()->TextMatrix(0, 7), "●");
        EXPECT_EQ(dlg.list()->TextMatrix(2, 7), "");
    }
    box.clear();
    engdata::BobbinSelDialog dlg(f.ctx, box, "Kolvar", nullptr);
    dlg.show();
    test::clickCell(dlg.list(), 2, 3);
    typeAndOk(dlg, {nullptr, nullptr, nullptr, nullptr, "0.45"});
    EXPECT_TRUE(box.codes().empty());
    EXPECT_NE(eiwRecords(), stored);
}

// As the user does it: the empty row below the list clicked, a new bobbin typed and stored; in
// the same opening the first listed bobbin clicked, its price retyped and stored. The addition
// moved the listed bobbins' values one record down; each bobbin still lands in its own record,
// the mark on the one chosen last, and the list shows what the library holds.
TEST_F(BobbinDialog, ABobbinAddedThenAListedOneEditedEachKeepsItsOwnRecord) {
    engdata::BobbinSelDialog dlg(f.ctx, box, "Kolvar", nullptr);
    dlg.show();
    uikit::FlexGrid* g = dlg.list();
    ASSERT_EQ(dlg.listedCount(), 3);
    test::clickCell(g, 3, 3);
    typeAndOk(dlg, {"10", "9", "7", "95", "0.6"});
    test::clickCell(g, 0, 3);
    EXPECT_EQ(dlg.sizeBox(3)->text(), "70");
    typeAndOk(dlg, {nullptr, nullptr, nullptr, nullptr, "0.55"});
    EXPECT_TRUE(box.shown().empty());

    EXPECT_EQ(eiwRecords(),
              (std::vector<std::string>{"21 95 0.6", "22 70 0.55 ●", "23 71 0.6", "24 72 0.7", "25 80 1 ●"}));
    EXPECT_EQ(g->TextMatrix(0, 6) + g->TextMatrix(0, 7), "0.55●");
    EXPECT_EQ(g->TextMatrix(3, 5) + g->TextMatrix(3, 7), "95");
    EXPECT_EQ(f.ctx.Design.BobbinPrice, Currency::fromDouble(0.55));
    EXPECT_FLOAT_EQ(f.ctx.Design.BobbinPerim, 70);
    // Opened again, the dialog lists the four bobbins as stored.
    engdata::BobbinSelDialog again(f.ctx, box, "Kolvar", nullptr);
    ASSERT_EQ(again.listedCount(), 4);
    EXPECT_EQ(again.list()->TextMatrix(0, 5), "95");
    EXPECT_EQ(again.list()->TextMatrix(1, 6) + again.list()->TextMatrix(1, 7), "0.55●");
}

// Two bobbins added in one opening, each then clicked again on its row (the first on its grey
// size cell) and retyped: each is corrected in its own record, never added a second time, and
// the add row stays below them.
TEST_F(BobbinDialog, ABobbinAddedAndChosenAgainIsCorrectedNotAddedTwice) {
    engdata::BobbinSelDialog dlg(f.ctx, box, "Kolvar", nullptr);
    dlg.show();
    uikit::FlexGrid* g = dlg.list();
    ASSERT_EQ(dlg.listedCount(), 3);
    test::clickCell(g, 3, 3);
    typeAndOk(dlg, {"10", "9", "7", "95", "0.6"});
    test::clickCell(g, 4, 3);
    typeAndOk(dlg, {"10", "8", "7.5", "96", "0.65"});
    test::clickCell(g, 3, 0);  // on the grey size column
    EXPECT_EQ(dlg.sizeBox(3)->text(), "95");
    typeAndOk(dlg, {nullptr, nullptr, nullptr, nullptr, "0.61"});
    test::clickCell(g, 4, 3);
    EXPECT_EQ(dlg.sizeBox(3)->text(), "96");
    typeAndOk(dlg, {nullptr, nullptr, nullptr, "97", nullptr});
    EXPECT_TRUE(box.shown().empty());

    // The last added stands first among its size and stack, the listed ones after both.
    EXPECT_EQ(eiwRecords(), (std::vector<std::string>{"21 97 0.65 ●", "22 95 0.61", "23 70 0.5", "24 71 0.6",
                                                      "25 72 0.7", "26 80 1 ●"}));
    EXPECT_EQ(g->TextMatrix(3, 5) + g->TextMatrix(3, 7), "95");
    EXPECT_EQ(g->TextMatrix(4, 5) + g->TextMatrix(4, 7), "97●");
    EXPECT_EQ(g->TextMatrix(5, 2), "");  // the add row
    EXPECT_FLOAT_EQ(f.ctx.Design.BobbinPerim, 97);
}

// Twelve bobbins of EI35 / 15 (three of the fixture and nine more): the twelfth row and the
// add row lie below the rows the list shows, and each of the wheel, the arrow keys and the
// scroll bar brings them up to be clicked.
TEST_F(BobbinDialog, ALongListScrollsToItsLastBobbinAndTheAddRow) {
    std::string more;
    for (int i = 0; i < 9; ++i)
        more +=
            "INSERT INTO \"EIW\" (\"ID\", \"SpecID\", \"IronThick\", \"PackWidthy\", \"PackWidthf\", "
            "\"PackThick\", \"Ld\", \"Price\", \"Selected\", \"SPSelect\") VALUES (" +
            std::to_string(31 + i) + ", 'EI35', 15, " + std::to_string(12 + i) + ", 5, 5, 73, 0.8, -1, 0);\n";
    f.alterLib("EIIronLib.mdb", more);
    enum class Way { Wheel, Keys, ScrollBar };
    for (Way way : {Way::Wheel, Way::Keys, Way::ScrollBar}) {
        SCOPED_TRACE(static_cast<int>(way));
        engdata::BobbinSelDialog dlg(f.ctx, box, "Kolvar", nullptr);
        dlg.show();
        uikit::FlexGrid* g = dlg.list();
        ASSERT_EQ(dlg.listedCount(), 12);
        ASSERT_FALSE(g->rect().contains(g->cellRect(12, 3).center()));  // below the list's height
        switch (way) {
            case Way::Wheel: {
                const QPointF at(g->rect().center());
                QWheelEvent wheel(at, g->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(g, &wheel);
                break;
            }
            case Way::Keys:
                mouseClick(g, Qt::LeftButton, g->cellRect(0, 3).center());
                for (int i = 0; i < 12; ++i) {
                    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                    QApplication::sendEvent(g, &down);
                }
                break;
            case Way::ScrollBar: {
                QWidget* bar = g->verticalScrollBar();
                ASSERT_TRUE(bar->isVisible());
                for (int i = 0; i < 3; ++i)
                    mouseClick(bar, Qt::LeftButton, QPoint(bar->width() / 2, bar->height() - 25));
                break;
            }
        }
        // The twelfth bobbin, then the add row, clicked where they now show.
        const QPoint last = g->cellRect(11, 3).center();
        ASSERT_TRUE(g->rect().contains(last));
        mouseClick(g, Qt::LeftButton, last);
        EXPECT_EQ(dlg.sizeBox(0)->text(), "20");
        EXPECT_EQ(dlg.sizeBox(4)->text(), ".8");
        const QPoint add = g->cellRect(12, 3).center();
        ASSERT_TRUE(g->rect().contains(add));
        mouseClick(g, Qt::LeftButton, add);
        EXPECT_TRUE(dlg.sizeBox(0)->isEnabled());
        EXPECT_EQ(dlg.sizeBox(0)->text(), "0");
        EXPECT_FALSE(dlg.chosenBox()->isChecked());
    }
}

class MaterialDialog : public ::testing::Test {
protected:
    MaterialDialog() { uiApp(); }
    void SetUp() override {
        f.ctx.Design.FluxDensity = 1.4f;
        f.ctx.Settings.UserFlux = 1.4f;
        f.ctx.Settings.UserPs = 7.2f;
        f.ctx.Settings.UserDensity = 7.65f;
        f.ctx.Settings.UserStackFactor = 0.96f;
        f.ctx.Settings.UserPsRef = 3;
    }
    EngFolder f;
    ScriptedMessageBox box;
};

TEST_F(MaterialDialog, OpensWithTheStoredValuesAndNoCloseButton) {
    engdata::UserMaterialDialog dlg(f.ctx, box, "Kolvar", nullptr);
    EXPECT_EQ(dlg.psBox()->text(), "7.2");
    EXPECT_EQ(dlg.densityBox()->text(), "7.65");
    EXPECT_EQ(dlg.stackFactorBox()->text(), "0.96");
    EXPECT_EQ(dlg.psLabel()->text(), "单位铁损(1.7T/60Hz)Ps(W/Kg)");
    EXPECT_FALSE(dlg.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(dlg.windowFlags().testFlag(Qt::WindowSystemMenuHint));
}

TEST_F(MaterialDialog, OkTakesTheBoxes) {
    engdata::UserMaterialDialog dlg(f.ctx, box, "Kolvar", nullptr);
    dlg.psBox()->setText("5.1");
    test::control<QPushButton>(dlg, "Command1")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(f.ctx.LastMessageCode, 0);
    EXPECT_FLOAT_EQ(f.ctx.Settings.UserPs, 5.1f);
}

TEST_F(MaterialDialog, EscAndCancelPutTheValuesBackWith2010) {
    for (bool esc : {true, false}) {
        f.ctx.LastMessageCode = 0;
        engdata::UserMaterialDialog dlg(f.ctx, box, "Kolvar", nullptr);
        dlg.show();
        dlg.psBox()->setText("1");
        if (esc) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dlg, &key);
        } else {
            test::control<QPushButton>(dlg, "Command2")->click();
        }
        EXPECT_FALSE(dlg.isVisible()) << esc;
        EXPECT_EQ(f.ctx.LastMessageCode, 2010) << esc;
        EXPECT_FLOAT_EQ(f.ctx.Settings.UserPs, 7.2f) << esc;
    }
    // The window's own close is refused: only the buttons close it.
    engdata::UserMaterialDialog dlg(f.ctx, box, "Kolvar", nullptr);
    dlg.show();
    EXPECT_FALSE(dlg.close());
    EXPECT_TRUE(dlg.isVisible());
    test::control<QPushButton>(dlg, "Command3")->click();
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].title, " 订制提示");
    test::control<QPushButton>(dlg, "Command2")->click();
}

}  // namespace
}  // namespace kolvar::test
