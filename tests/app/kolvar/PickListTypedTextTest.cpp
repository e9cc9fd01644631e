// What the user types into the winding grids through the floating pick list stays as typed: a
// cell emptied by keys is empty on screen and in the saved design, the list giving up the focus
// writes nothing of its own into a cell a command changed since, and a rating cell whose list
// lives in a missing TechLib.mdb says so.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QtTest/QTest>
#include <filesystem>

#include "app/kolvar/MainWindowFixture.h"
#include "base/Text.h"
#include "db/Database.h"
#include "shell/DesignFile.h"
#include "shell/MessageIds.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::uikit::FlexGrid;

namespace {

class PickListTypedText : public kolvar::test::MainWindowFixture {
protected:
    MainWindow& shown() { return runForTyping(folder); }
    // A click opens the pick list over the cell with the caret after its text; Backspace takes
    // the characters away one by one, and Return puts the list away.
    static void backspaceCell(MainWindow& w, FlexGrid* g, int row, int col) {
        test::clickCell(g, row, col);
        QComboBox* ed = test::pickList(w);
        ASSERT_TRUE(ed->hasFocus()) << g->objectName().toStdString() << " " << row << " " << col;
        for (int n = ed->currentText().size(); n > 0; --n) QTest::keyClick(ed, Qt::Key_Backspace);
        EXPECT_EQ(ed->currentText(), QString());
        QTest::keyClick(ed, Qt::Key_Return);
    }
    std::string file(const std::string& name) const { return folder.str() + "/" + name; }

    kolvar::test::TempDir folder;
};

struct Cell {
    const char* grid;
    int row, col;
    const char* typed;
};

}  // namespace

TEST_F(PickListTypedText, ACellEmptiedByBackspaceStaysEmpty) {
    MainWindow& w = shown();
    shieldOn(w);
    const Cell cells[] = {
        {"MSFlexGrid3", 0, 4, "12"},    // secondary voltage
        {"MSFlexGrid3", 0, 5, "1.5"},   // secondary current
        {"MSFlexGrid3", 0, 0, "7"},     // secondary start lead number
        {"MSFlexGrid1", 0, 4, "220"},   // primary voltage
        {"MSFlexGrid1", 0, 2, "2"},     // primary end lead number
        {"MSFlexGrid2", 0, 0, "9"},     // shield lead number
        {"MSFlexGrid2", 0, 3, "0.05"},  // shield foil thickness
    };
    for (const Cell& c : cells) {
        FlexGrid* g = test::grid(w, QString::fromUtf8(c.grid));
        test::typeCell(w, g, c.row, c.col, QString::fromUtf8(c.typed));
        ASSERT_EQ(g->TextMatrix(c.row, c.col).toStdString(), c.typed) << c.grid << " " << c.col;
        ctx.clearDesignMark();
        backspaceCell(w, g, c.row, c.col);
        EXPECT_EQ(g->TextMatrix(c.row, c.col).toStdString(), "") << c.grid << " " << c.col;
        EXPECT_TRUE(ctx.designDirty()) << c.grid << " " << c.col;
        // Nothing brings the text back when the list gives up the focus.
        QTest::mouseClick(test::box(w, "txtCtm"), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        EXPECT_EQ(g->TextMatrix(c.row, c.col).toStdString(), "") << c.grid << " " << c.col;
    }
}

TEST_F(PickListTypedText, ARowEmptiedByBackspaceIsEmptyInTheSavedDesign) {
    MainWindow& w = shown();
    FlexGrid* pri = test::grid(w, "MSFlexGrid1");
    FlexGrid* sec = test::grid(w, "MSFlexGrid3");
    const std::pair<int, const char*> priRow[] = {{0, "1"}, {2, "2"}, {4, "220"}};
    for (const auto& [col, text] : priRow) test::typeCell(w, pri, 0, col, QString::fromUtf8(text));
    const std::pair<int, const char*> secRows[][4] = {
        {{0, "3"}, {2, "4"}, {4, "12"}, {5, "2"}},
        {{0, "5"}, {2, "6"}, {4, "24"}, {5, "1"}},
    };
    for (int r = 0; r < 2; ++r)
        for (const auto& [col, text] : secRows[r]) test::typeCell(w, sec, r, col, QString::fromUtf8(text));
    // The second secondary taken away again, cell by cell.
    for (int col : {5, 4, 2, 0}) backspaceCell(w, sec, 1, col);
    for (int col : {0, 2, 4, 5}) EXPECT_EQ(sec->TextMatrix(1, col).toStdString(), "") << col;

    const std::string path = file("emptied.Vqd");
    dialogs.answerSave(path);
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    DesignRecord saved;
    ASSERT_TRUE(readDesignFile(path, saved));
    EXPECT_EQ(Trim(saved.SecLeadNo(0, 0)), "3");
    EXPECT_EQ(saved.SecondaryTable(0, DesignCol::SecVolt), 12.0f);
    EXPECT_EQ(Trim(saved.SecLeadNo(1, 0)), "");
    EXPECT_EQ(Trim(saved.SecLeadNo(1, 1)), "");
    EXPECT_EQ(saved.SecondaryTable(1, DesignCol::SecVolt), 0.0f);
    EXPECT_EQ(saved.SecondaryTable(1, DesignCol::SecCur), 0.0f);

    // Opened again, the row is empty on screen.
    w.runCommand("mnuFileNew");
    dialogs.answerOpen(path);
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(sec->TextMatrix(0, 4).toStdString(), "12");
    for (int col : {0, 2, 4, 5}) EXPECT_EQ(sec->TextMatrix(1, col).toStdString(), "") << col;
}

TEST_F(PickListTypedText, TheListGivingUpTheFocusKeepsWhatTheSaveWroteIntoTheCell) {
    // A lead number of the user's own numbering, longer than the six characters a lead number
    // keeps.
    db::Database lib = db::Database::open(path("Lib/WorkLib.mdb"));
    lib.execScript("INSERT INTO \"NumbTabSelf\" (\"ID\", \"Name\") VALUES (99, 'AC220V1');");
    lib.close();
    MainWindow& w = shown();
    ctx.Settings.NumberMode = 4;
    FlexGrid* sec = test::grid(w, "MSFlexGrid3");
    test::typeCell(w, sec, 0, 0, QStringLiteral("AC220V1"));
    ASSERT_EQ(sec->TextMatrix(0, 0).toStdString(), "AC220V1");
    ASSERT_TRUE(test::pickList(w)->hasFocus());

    // The toolbar's Save (a tool button takes no focus) cuts the number in the cell and the file.
    auto* bar = test::control<QToolBar>(w, "tbToolBar");
    QWidget* save = bar->widgetForAction(test::toolButton(w, "保存"));
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_EQ(sec->TextMatrix(0, 0).toStdString(), "AC220V");
    ASSERT_FALSE(ctx.designDirty());
    ASSERT_TRUE(test::pickList(w)->hasFocus());

    // The user goes on in another box: the cell keeps what was saved.
    QTest::mouseClick(test::box(w, "txtCtm"), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_FALSE(test::pickList(w)->hasFocus());
    EXPECT_EQ(sec->TextMatrix(0, 0).toStdString(), "AC220V");
    EXPECT_FALSE(ctx.designDirty());
}

TEST_F(PickListTypedText, ARatingCellWithoutTechLibSaysSo) {
    MainWindow& w = shown();
    shieldOn(w);
    std::filesystem::remove(path("Lib/TechLib.mdb"));
    const Cell cells[] = {
        {"MSFlexGrid1", 0, 4, "220"},   // primary voltage
        {"MSFlexGrid2", 0, 2, "铜箔"},  // shield material
        {"MSFlexGrid2", 1, 3, "0.05"},  // shield thickness
        {"MSFlexGrid3", 0, 4, "12"},    // secondary voltage
        {"MSFlexGrid3", 2, 5, "1.5"},   // secondary current
    };
    for (const Cell& c : cells) {
        FlexGrid* g = test::grid(w, QString::fromUtf8(c.grid));
        g->setTextMatrix(c.row, c.col, QString::fromUtf8(c.typed));
        box.clear();
        test::clickCell(g, c.row, c.col);
        EXPECT_EQ(box.codes(), std::vector<int>{msg::TechLibMissing}) << c.grid << " " << c.col;
        EXPECT_EQ(ctx.LastMessageCode, 0);
        EXPECT_EQ(g->TextMatrix(c.row, c.col).toStdString(), c.typed) << c.grid << " " << c.col;
        // No list lies over the cell.
        EXPECT_FALSE(test::pickList(w)->isVisible() && uikit::leftOf(test::pickList(w)) != uikit::kHiddenLeft)
            << c.grid << " " << c.col;
    }
}
