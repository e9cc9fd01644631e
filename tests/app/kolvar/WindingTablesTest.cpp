// The winding tables in the running window, where a case crosses parts: the marking popup's
// items are the window's commands and its modes come from the settings the start reads, the
// requirement panel's shield box repaints the shield grids of the technical and production
// sheets, and the simulation sheet's wire-diameter editor is what the engine's host reads for a
// locked wire. The tables alone are tested beside them, in tests/entry/ui.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QtTest/QTest>

#include "app/kolvar/MainWindowFixture.h"
#include "app/kolvar/WindowEngineHost.h"
#include "entry/ui/RequirementPanel.h"
#include "entry/ui/WindingTables.h"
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

// The editor takes the diameters of the side's wire table (0.05 to 3.15 mm in the default
// table), a key at a time; a diameter beyond it is told once the typing ends, and the cell and
// the design are then as the editor opened, whatever the keys passed on the way. A diameter a
// design gave beyond the table (by formula) opens without a word.
TEST_F(WindingTablesTest, WireDiameterEditorTakesTheWireTableAndTellsTheRest) {
    MainWindow& w = shown();
    ctx.Design.PrimaryTable(0, DesignCol::PriTurns) = 900;
    w.runCommand("mnuViewEmulPlus");
    FlexGrid* pri = test::grid(w, "MSFlexGrid11");
    uikit::InputBox* ed = test::box(w, "txtFloat");
    struct Case {
        const char* keys;
        const char* typing;  // the cell once the keys are typed over its 1: the last value taken
        const char* after;   // the cell once Enter parks the editor
        bool told;
    };
    const Case cases[] = {{"0.05", "0.05", "0.05", false}, {"3.15", "3.15", "3.15", false},
                          {"3.16", "3.1", "1", true},      {"50", "1", "1", true},
                          {"0.04", "1", "1", true},        {"300", "3", "1", true}};
    // (A key at a time: "3.16" passes 3.1, which is taken; "300" passes 3.)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::clickCell(pri, 0, 4);
        ASSERT_FALSE(parked(ed));
        QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ed, QStringLiteral("1"));
        QTest::keyClick(ed, Qt::Key_Return);
        ASSERT_EQ(pri->TextMatrix(0, 4), QStringLiteral("1"));
        box.clear();
        test::clickCell(pri, 0, 4);
        QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ed, QString::fromUtf8(c.keys));
        EXPECT_EQ(pri->TextMatrix(0, 4).toStdString(), c.typing);
        EXPECT_FLOAT_EQ(ctx.Design.PrimaryTable(0, DesignCol::PriWireDia), std::stof(c.typing));
        EXPECT_EQ(box.codes(), std::vector<int>{});  // nothing while typing
        QTest::keyClick(ed, Qt::Key_Return);
        EXPECT_TRUE(parked(ed));
        EXPECT_EQ(box.codes(), c.told ? std::vector<int>{msg::WireDiameterOutOfRange} : std::vector<int>{});
        EXPECT_EQ(pri->TextMatrix(0, 4).toStdString(), c.after);
        EXPECT_FLOAT_EQ(ctx.Design.PrimaryTable(0, DesignCol::PriWireDia), std::stof(c.after));
    }
    // A design's own diameter beyond the table, opened and parked: nothing changes, nothing told.
    ctx.Design.PrimaryTable(0, DesignCol::PriWireDia) = 4.5f;
    pri->setTextMatrix(0, 4, QStringLiteral("4.5"));
    box.clear();
    test::clickCell(pri, 0, 4);
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_FLOAT_EQ(ctx.Design.PrimaryTable(0, DesignCol::PriWireDia), 4.5f);
    EXPECT_EQ(box.codes(), std::vector<int>{});
}

}  // namespace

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
    ctx.clearDesignMark();
    QTest::keyClicks(ed, QStringLiteral("1.25"));
    EXPECT_EQ(pri->TextMatrix(0, 4), QStringLiteral("1.25"));
    EXPECT_FLOAT_EQ(ctx.Design.PrimaryTable(0, DesignCol::PriWireDia), 1.25f);
    EXPECT_TRUE(ctx.designDirty());
    EXPECT_EQ(test::part<app::WindowEngineHost>(w).lockedWireText(ctx, WindingSide::Primary, 0), "1.25");
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_TRUE(parked(ed));
    test::clickCell(pri, 0, 4);
    ASSERT_FALSE(parked(ed));
    test::clickCell(pri, 0, 2);  // another column parks it
    EXPECT_TRUE(parked(ed));
}
