// The winding tables built alone with their pick list and a scripted colour dialog: a click on a
// winding cell opens the list at the cell's offsets and a pick reaches the cell, the shield grid
// takes nothing without a shield, and the lead colours come from the colour dialog or the
// palette of the colour table.
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>

#include "db/Database.h"
#include "entry/ui/ColorPalette.h"
#include "entry/ui/EntryPartsFixture.h"  // tests/entry
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::test {
namespace {

using entry::InputGrid;
using uikit::FlexGrid;

using WindingGrids = EntryParts;

// Each case gives a grid, the clicked cell, and two twips offsets for the expected editor
// rectangle: top is added to the cell's top and extra to its width, while left always gains 360
// and the height is 300. So the last case, also on MSFlexGrid3, expects a box 300 twips wider than
// the cell instead of 15.
TEST_F(WindingGrids, EachGridClickOpensTheEditorAtItsOffsetsAndAPickReachesTheCell) {
    entry::WindingTables& t = shownTables();
    ctx.Settings.NumberMode = 1;
    ctx.Settings.MarkMode = 2;
    // The shield goes on before any click, since the next test shows the shield grid takes nothing
    // without it.
    setShield(true);
    struct Case {
        const char* grid;
        int row, col, top, extra;
    };
    const Case cases[] = {{"MSFlexGrid1", 1, 0, 515, 15},
                          {"MSFlexGrid2", 0, 2, 1980, 15},
                          {"MSFlexGrid3", 2, 4, 2935, 15},
                          {"MSFlexGrid3", 3, 3, 2935, 300}};
    for (const Case& c : cases) {
        FlexGrid* g = grid(t, QString::fromUtf8(c.grid));
        clickCell(g, c.row, c.col);
        QComboBox* ed = editor();
        EXPECT_EQ(ed->parentWidget(), control<QWidget>(t, "fraTable")) << c.grid;
        // The grid's row and column are moved to the clicked cell so that CellLeft, CellTop and
        // CellWidth describe that cell when the expected rectangle is built.
        g->setRow(c.row);
        g->setCol(c.col);
        const QRect expect =
            uikit::twipsRect(g->CellLeft() + 360, g->CellTop() + c.top, g->CellWidth() + c.extra, 300);
        EXPECT_EQ(ed->geometry(), expect) << c.grid << " " << c.col;
        ASSERT_GT(ed->count(), 0) << c.grid;
        EXPECT_TRUE(ed->hasFocus());
        // Setting the index and then emitting activated stands for a user's pick; the signal is
        // what carries the chosen text into the cell.
        ed->setCurrentIndex(0);
        emit ed->activated(0);
        EXPECT_FALSE(g->TextMatrix(c.row, c.col).isEmpty()) << c.grid;
        EXPECT_EQ(pickList().target().mActCtlName, c.grid);
    }
}

TEST_F(WindingGrids, ShieldGridWithoutAShieldChangesNothing) {
    entry::WindingTables& t = shownTables();
    setShield(false);
    ASSERT_EQ(ctx.Design.StaticShield, 0);
    // A click on the secondary grid first gives the pick list a known target, so the comparisons
    // below show that the shield grid left it untouched.
    clickCell(&t.grid(InputGrid::Secondary), 0, 0);
    const entry::EditTarget before = pickList().target();
    EXPECT_FALSE(t.MSFlexGrid2_Click());
    t.gridMouseDown(InputGrid::Shield, 2, 1700, 300);
    EXPECT_EQ(pickList().target().mActCtlName, before.mActCtlName);
    EXPECT_EQ(pickList().target().mActFraName, before.mActFraName);
    EXPECT_EQ(pickList().target().mRow, before.mRow);
    t.listMenu()->hide();
    // With the shield, a press at 4000 twips gives column 3 (the cell under the cursor).
    setShield(true);
    t.gridMouseDown(InputGrid::Shield, 1, 4000, 100);
    EXPECT_EQ(pickList().target().mCol, 3);
    EXPECT_EQ(pickList().target().mRow, 0);
}

TEST_F(WindingGrids, ColourDialogStoresBlackAsOneAndCancelLeavesTheCell) {
    FlexGrid* g = &shownTables().grid(InputGrid::Primary);
    ctx.Settings.MarkMode = 1;
    g->setCellBackColor(0, 1, 0x00FF00);
    // answer queues the dialog's reply for the next click. Black (0) is stored as 1, and
    // std::nullopt plays a cancel.
    colours.answer(0u);
    clickCell(g, 0, 1);
    EXPECT_EQ(colours.shown(), 1);
    EXPECT_EQ(g->cellBackColor(0, 1), 1u);
    colours.answer(std::nullopt);
    clickCell(g, 0, 1);
    EXPECT_EQ(g->cellBackColor(0, 1), 1u);
    colours.answer(std::nullopt);
    // A cancel over a cell that already holds a colour keeps that colour.
    g->setCellBackColor(1, 3, 0x00FF00);
    clickCell(g, 1, 3);
    EXPECT_EQ(g->cellBackColor(1, 3), 0x00FF00u);
}

TEST_F(WindingGrids, PaletteClickMarksTheCellAndEscapeLeavesIt) {
    FlexGrid* g = &shownTables().grid(InputGrid::Secondary);
    ctx.Settings.MarkMode = 3;
    QString paletteName;
    // The click below returns only after the modal palette closes, so the palette is driven from a
    // zero-delay timer that fires inside its event loop.
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<entry::ColorPalette*>(QApplication::activeModalWidget());
        if (!p) return;
        paletteName = p->heading()->TextMatrix(0, 1);
        QTest::mouseClick(p->palette(), Qt::LeftButton, Qt::NoModifier,
                          p->palette()->cellRect(1, 1).center());
    });
    clickCell(g, 2, 1);
    EXPECT_EQ(paletteName, QStringLiteral("颜色示例"));
    EXPECT_FALSE(g->TextMatrix(2, 1).isEmpty());
    EXPECT_NE(g->cellBackColor(2, 1), 0u);
    // The text colour is the background's inverse in 24 bits; a 0x00FF00 background, for example,
    // gives 0xFF00FF text.
    EXPECT_EQ(g->cellForeColor(2, 1), g->cellBackColor(2, 1) ^ 0xFFFFFFu);

    // Escape closes the palette without a pick, so the cell keeps no text and a background of 0.
    QTimer::singleShot(0, [] {
        if (QWidget* p = QApplication::activeModalWidget()) QTest::keyClick(p, Qt::Key_Escape);
    });
    clickCell(g, 4, 3);
    EXPECT_TRUE(g->TextMatrix(4, 3).isEmpty());
    EXPECT_EQ(g->cellBackColor(4, 3), 0u);
    // An empty colour table gives an empty palette that Escape closes.
    {
        // The braces close the library before the next click reads the Color table.
        db::Database lib = db::Database::open(path("Lib/WorkLib.mdb"));
        db::Recordset rs = lib.openTable("Color");
        // Rows are deleted one at a time from the first record until the count reaches zero.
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
    clickCell(g, 6, 3);
    EXPECT_TRUE(empty);
    EXPECT_EQ(g->cellBackColor(6, 3), 0u);
    // No colour table: 2005 and no palette.
    std::filesystem::remove(path("Lib/WorkLib.mdb"));
    // The box is cleared so that the only code recorded is the one this click raises.
    box.clear();
    clickCell(g, 5, 3);
    EXPECT_EQ(box.codes(), std::vector<int>{2005});
}

}  // namespace
}  // namespace kolvar::test
