#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>

#include "app/kolvar/MainWindowFixture.h"
#include "app/kolvar/WindowEngineHost.h"
#include "db/Database.h"
#include "entry/ui/ColorPalette.h"
#include "entry/ui/FloatPickList.h"
#include "entry/ui/RequirementPanel.h"
#include "entry/ui/WindingTables.h"
#include "sheets/ui/WireDiameterEditor.h"
#include "shell/ColorDialogSeam.h"
#include "uikit/Colors.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::uikit::FlexGrid;

namespace {

class WindingTablesTest : public kolvar::test::MainWindowFixture {
protected:
    MainWindow& shown() { return runActive(); }
    static bool parked(QWidget* w) { return uikit::leftOf(w) == uikit::kHiddenLeft; }
};

}  // namespace

TEST_F(WindingTablesTest, EachGridClickOpensTheEditorAtItsOffsetsAndAPickReachesTheCell) {
    MainWindow& w = shown();
    ctx.Settings.NumberMode = 1;
    ctx.Settings.MarkMode = 2;
    ctx.Design.StaticShield = -1;
    test::part<entry::RequirementPanel>(w).staticShieldBox()->setChecked(true);
    struct Case {
        const char* grid;
        int row, col, top, extra;
    };
    const Case cases[] = {{"MSFlexGrid1", 1, 0, 515, 15},
                          {"MSFlexGrid2", 0, 2, 1980, 15},
                          {"MSFlexGrid3", 2, 4, 2935, 15},
                          {"MSFlexGrid3", 3, 3, 2935, 300}};
    for (const Case& c : cases) {
        FlexGrid* g = test::grid(w, QString::fromUtf8(c.grid));
        test::clickCell(g, c.row, c.col);
        QComboBox* ed = test::pickList(w);
        EXPECT_EQ(ed->parentWidget(), test::control<QWidget>(w, "fraTable")) << c.grid;
        g->setRow(c.row);
        g->setCol(c.col);
        const QRect expect =
            uikit::twipsRect(g->CellLeft() + 360, g->CellTop() + c.top, g->CellWidth() + c.extra, 300);
        EXPECT_EQ(ed->geometry(), expect) << c.grid << " " << c.col;
        ASSERT_GT(ed->count(), 0) << c.grid;
        EXPECT_TRUE(ed->hasFocus());
        ed->setCurrentIndex(0);
        emit ed->activated(0);
        EXPECT_FALSE(g->TextMatrix(c.row, c.col).isEmpty()) << c.grid;
        EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActCtlName, c.grid);
    }
}

TEST_F(WindingTablesTest, ShieldGridWithoutAShieldChangesNothing) {
    MainWindow& w = shown();
    test::part<entry::RequirementPanel>(w).staticShieldBox()->setChecked(false);
    ASSERT_EQ(ctx.Design.StaticShield, 0);
    test::clickCell(test::grid(w, "MSFlexGrid3"), 0, 0);
    const entry::EditTarget before = test::part<entry::FloatPickList>(w).target();
    test::part<entry::WindingTables>(w).MSFlexGrid2_Click();
    test::part<entry::WindingTables>(w).gridMouseDown(entry::InputGrid::Shield, 2, 1700, 300);
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActCtlName, before.mActCtlName);
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActFraName, before.mActFraName);
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mRow, before.mRow);
    test::part<entry::WindingTables>(w).listMenu()->hide();
    // With the shield, a press at 4000 twips gives column 3 (the cell under the cursor).
    test::part<entry::RequirementPanel>(w).staticShieldBox()->setChecked(true);
    test::part<entry::WindingTables>(w).gridMouseDown(entry::InputGrid::Shield, 1, 4000, 100);
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mCol, 3);
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mRow, 0);
}

TEST_F(WindingTablesTest, ColourDialogStoresBlackAsOneAndCancelLeavesTheCell) {
    ScriptedColorDialog dialog;
    colorDialog = &dialog;
    MainWindow& w = shown();
    ctx.Settings.MarkMode = 1;
    FlexGrid* g = test::grid(w, "MSFlexGrid1");
    g->setCellBackColor(0, 1, 0x00FF00);
    dialog.answer(0u);
    test::clickCell(g, 0, 1);
    EXPECT_EQ(dialog.shown(), 1);
    EXPECT_EQ(g->cellBackColor(0, 1), 1u);
    dialog.answer(std::nullopt);
    test::clickCell(g, 0, 1);
    EXPECT_EQ(g->cellBackColor(0, 1), 1u);
    dialog.answer(std::nullopt);
    g->setCellBackColor(1, 3, 0x00FF00);
    test::clickCell(g, 1, 3);
    EXPECT_EQ(g->cellBackColor(1, 3), 0x00FF00u);
}

TEST_F(WindingTablesTest, PaletteClickMarksTheCellAndEscapeLeavesIt) {
    MainWindow& w = shown();
    ctx.Settings.MarkMode = 3;
    FlexGrid* g = test::grid(w, "MSFlexGrid3");
    QString paletteName;
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<entry::ColorPalette*>(QApplication::activeModalWidget());
        if (!p) return;
        paletteName = p->heading()->TextMatrix(0, 1);
        QTest::mouseClick(p->palette(), Qt::LeftButton, Qt::NoModifier,
                          p->palette()->cellRect(1, 1).center());
    });
    test::clickCell(g, 2, 1);
    EXPECT_EQ(paletteName, QStringLiteral("颜色示例"));
    EXPECT_FALSE(g->TextMatrix(2, 1).isEmpty());
    EXPECT_NE(g->cellBackColor(2, 1), 0u);
    EXPECT_EQ(g->cellForeColor(2, 1), g->cellBackColor(2, 1) ^ 0xFFFFFFu);

    QTimer::singleShot(0, [] {
        if (QWidget* p = QApplication::activeModalWidget()) QTest::keyClick(p, Qt::Key_Escape);
    });
    test::clickCell(g, 4, 3);
    EXPECT_TRUE(g->TextMatrix(4, 3).isEmpty());
    EXPECT_EQ(g->cellBackColor(4, 3), 0u);
    // An empty colour table gives an empty palette that Escape closes.
    {
        db::Database lib = db::Database::open(path("Lib/WorkLib.mdb"));
        db::Recordset rs = lib.openTable("Color");
        while (rs.RecordCount() > 0) {
            rs.MoveFirst();
            rs.Delete();
        }
    }
    bool empty = false;
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<entry::ColorPalette*>(QApplication::activeModalWidget());
        if (!p) return;
        empty = p->palette()->TextMatrix(0, 0).isEmpty();
        QTest::keyClick(p, Qt::Key_Escape);
    });
    test::clickCell(g, 6, 3);
    EXPECT_TRUE(empty);
    EXPECT_EQ(g->cellBackColor(6, 3), 0u);
    // No colour table: 2005 and no palette.
    std::filesystem::remove(path("Lib/WorkLib.mdb"));
    box.clear();
    test::clickCell(g, 5, 3);
    EXPECT_EQ(box.codes(), std::vector<int>{2005});
}

TEST_F(WindingTablesTest, ListMenuTicksOneItemPerGroupAndStoresTheMode) {
    editSettings([](SettingsRecord& s) {
        s.NumberMode = 0;
        s.MarkMode = 0;
    });
    MainWindow& w = shown();
    QMenu* menu = test::popup(w, QStringLiteral("mnuList"));
    ASSERT_NE(menu, nullptr);
    auto item = [&](const char* name) {
        for (QAction* a : menu->actions())
            if (a->objectName() == QString::fromUtf8(name)) return a;
        return static_cast<QAction*>(nullptr);
    };
    EXPECT_EQ(item("mnuNumbClearCell")->text(), QStringLiteral("清除单元编号&&数据"));
    // A fresh settings file with both modes 0 starts with modes 1 and 1.
    EXPECT_EQ(ctx.Settings.NumberMode, 1);
    EXPECT_EQ(ctx.Settings.MarkMode, 1);
    test::part<entry::WindingTables>(w).gridMouseDown(entry::InputGrid::Primary, 1, 10,
                                                      10);  // a left press ticks, opens nothing
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(item("mnuListNumber")->isChecked());
    EXPECT_TRUE(item("mnuListColorMark")->isChecked());
    item("mnuListColorMarkQ")->trigger();
    EXPECT_EQ(ctx.Settings.MarkMode, 4);
    EXPECT_FALSE(item("mnuListColorMark")->isChecked());
    EXPECT_TRUE(item("mnuListColorMarkQ")->isChecked());
    EXPECT_TRUE(item("mnuListNumber")->isChecked());
    SettingsRecord stored;
    ASSERT_TRUE(decodeSettings(test::readBytes(path("Data/Kolvar.dat")), stored));
    EXPECT_EQ(stored.MarkMode, 4);
    int ticked = 0;
    for (QAction* a : menu->actions()) ticked += a->isChecked() ? 1 : 0;
    EXPECT_EQ(ticked, 2);
}

TEST_F(WindingTablesTest, SafetySubjectListsAndTheDamagedLibrary) {
    MainWindow& w = shown();
    FlexGrid* safety = test::grid(w, "MSFlexGrid4");
    safety->setTextMatrix(2, 2, QString());
    safety->setTextMatrix(2, 3, QString());
    test::clickCell(safety, 2, 3);
    EXPECT_FALSE(test::pickList(w)->isVisible());
    EXPECT_FALSE(test::pickList(w)->hasFocus());
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActFraName, "fraSafe");
    test::clickCell(safety, 2, 2);  // the subjects; an empty cell: no focus
    EXPECT_TRUE(test::pickList(w)->isVisible());
    ASSERT_GT(test::pickList(w)->count(), 0);
    EXPECT_FALSE(test::pickList(w)->hasFocus());
    test::pickList(w)->setCurrentIndex(0);
    emit test::pickList(w)->activated(0);
    EXPECT_FALSE(safety->TextMatrix(2, 2).isEmpty());
    test::clickCell(safety, 2, 3);
    EXPECT_TRUE(test::pickList(w)->isVisible());
    EXPECT_GT(test::pickList(w)->count(), 0);
    // An unreadable library: 1315 and no list.
    test::writeBytes(path("Lib/TechLib.mdb"), "broken");
    box.clear();
    test::clickCell(safety, 2, 3);
    EXPECT_EQ(box.codes(), std::vector<int>{1315});
}

TEST_F(WindingTablesTest, ShieldBoxRepaintsBothShieldGrids) {
    MainWindow& w = shown();
    QCheckBox* shield = test::part<entry::RequirementPanel>(w).staticShieldBox();
    shield->setChecked(true);
    shield->setChecked(false);
    EXPECT_EQ(test::grid(w, "MSFlexGrid2")->cellBackColor(0, 2), uikit::kGreyCell);
    EXPECT_EQ(test::grid(w, "MSFlexGrid8")->cellBackColor(1, 4), uikit::kGreyCell);
    EXPECT_FALSE(test::grid(w, "MSFlexGrid2")->isEnabled());
    shield->setChecked(true);
    EXPECT_NE(test::grid(w, "MSFlexGrid2")->cellBackColor(0, 2), uikit::kGreyCell);
    EXPECT_NE(test::grid(w, "MSFlexGrid8")->cellBackColor(1, 4), uikit::kGreyCell);
    EXPECT_TRUE(test::grid(w, "MSFlexGrid2")->isEnabled());
}

TEST_F(WindingTablesTest, WireDiameterEditorWritesEveryChangeAndParks) {
    MainWindow& w = shown();
    ctx.Design.PrimaryTable(0, DesignCol::PriTurns) = 900;
    ctx.Design.SecondaryTable(0, DesignCol::SecTurns) = 0;
    w.runCommand("mnuViewEmulPlus");
    FlexGrid* pri = test::grid(w, "MSFlexGrid11");
    FlexGrid* sec = test::grid(w, "MSFlexGrid13");
    uikit::InputBox* ed = test::box(w, "txtFloat");
    test::clickCell(sec, 0, 4);  // no turns: stays parked
    EXPECT_TRUE(parked(ed));
    test::clickCell(pri, 0, 4);
    ASSERT_FALSE(parked(ed));
    pri->setRow(0);
    pri->setCol(4);
    EXPECT_EQ(ed->geometry(), uikit::twipsRect(pri->CellLeft() + 360, pri->CellTop() + 570,
                                               pri->CellWidth() + 15, pri->CellHeight() + 30));
    EXPECT_TRUE(ed->hasFocus());
    ed->clear();
    ctx.DesignDirty = false;
    QTest::keyClicks(ed, QStringLiteral("1.25"));
    EXPECT_EQ(pri->TextMatrix(0, 4), QStringLiteral("1.25"));
    EXPECT_FLOAT_EQ(ctx.Design.PrimaryTable(0, DesignCol::PriWireDia), 1.25f);
    EXPECT_TRUE(ctx.DesignDirty);
    EXPECT_EQ(test::part<app::WindowEngineHost>(w).lockedWireText(ctx, WindingSide::Primary, 0), "1.25");
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_TRUE(parked(ed));
    test::clickCell(pri, 0, 4);
    ASSERT_FALSE(parked(ed));
    test::clickCell(pri, 0, 2);  // another column parks it
    EXPECT_TRUE(parked(ed));
}
