#include <gtest/gtest.h>

#include <QKeySequence>
#include <QScrollBar>
#include <QTest>

#include "base/Fault.h"
#include "support/UiTestMain.h"
#include "uikit/Colors.h"
#include "uikit/Twips.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/Fonts.h"

using kolvar::FaultKind;
using kolvar::RuntimeFault;
using kolvar::uikit::FlexGrid;

namespace {

FaultKind faultOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeFault& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no fault raised";
    return FaultKind::TypeMismatch;
}

// A 4 x 5 data grid like the primary winding grid: no fixed rows or columns.
void shapeAsPrimaryGrid(FlexGrid& g) {
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(4);
    g.setCols(5);
    const int widths[] = {825, 825, 825, 825, 1650};
    for (int c = 0; c < 5; ++c) g.setColWidth(c, widths[c]);
}

}  // namespace

TEST(FlexGrid, CurrentCellPropertiesActOnTheCellNamedByRowAndCol) {
    kolvar::test::uiApp();
    FlexGrid g;
    shapeAsPrimaryGrid(g);
    g.setRow(2);
    g.setCol(3);
    g.setText(QStringLiteral("红"));
    g.setCellBackColor(0x0000FF);
    g.setCellForeColor(0xFFFFFF);
    g.setCellAlignment(FlexGrid::AlignCenterCenter);
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("红"));
    EXPECT_EQ(g.cellBackColor(2, 3), 0x0000FFu);
    EXPECT_EQ(g.cellForeColor(2, 3), 0xFFFFFFu);
    EXPECT_EQ(g.cellAlignment(2, 3), 4);
    // Neighbours untouched: colour 0 is the grid's default, alignment the column's (general).
    EXPECT_EQ(g.cellBackColor(2, 2), 0u);
    EXPECT_EQ(g.cellAlignment(2, 2), FlexGrid::AlignGeneral);
    EXPECT_TRUE(g.TextMatrix(3, 3).isEmpty());
}

TEST(FlexGrid, IndexOutsideTheGridRaisesTheRunTimeFault) {
    kolvar::test::uiApp();
    FlexGrid g;
    shapeAsPrimaryGrid(g);
    EXPECT_EQ(faultOf([&] { g.setRow(4); }), FaultKind::IndexOutOfRange);
    EXPECT_EQ(faultOf([&] { g.setCol(-1); }), FaultKind::IndexOutOfRange);
    EXPECT_EQ(faultOf([&] { g.TextMatrix(0, 5); }), FaultKind::IndexOutOfRange);
    EXPECT_EQ(faultOf([&] { g.setColWidth(5, 100); }), FaultKind::IndexOutOfRange);
    EXPECT_EQ(faultOf([&] { g.setFixedRows(4); }), FaultKind::IndexOutOfRange);
}

TEST(FlexGrid, ReshapingKeepsTheCellsThatRemain) {
    kolvar::test::uiApp();
    FlexGrid g;
    shapeAsPrimaryGrid(g);
    g.setTextMatrix(1, 1, QStringLiteral("a"));
    g.setTextMatrix(3, 4, QStringLiteral("z"));
    g.setCellBackColor(1, 1, 0xE0E0E0);
    g.setCols(3);
    g.setRows(8);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("a"));
    EXPECT_EQ(g.cellBackColor(1, 1), 0xE0E0E0u);
    EXPECT_EQ(g.ColWidth(1), 825);
    g.setCols(5);
    EXPECT_TRUE(g.TextMatrix(3, 4).isEmpty());  // dropped with the column, not brought back
    EXPECT_EQ(g.ColWidth(4), FlexGrid::kDefaultColWidth);
    g.Clear();
    EXPECT_TRUE(g.TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(g.cellBackColor(1, 1), 0u);
    EXPECT_EQ(g.Rows(), 8);
}

TEST(FlexGrid, ColumnsInTwipsLineUpWithAHeaderGridOfTheSameWidths) {
    kolvar::test::uiApp();
    FlexGrid data, header;
    shapeAsPrimaryGrid(data);
    header.setRows(2);
    header.setCols(5);
    header.setFixedRows(1);
    header.setFixedCols(0);
    for (int c = 0; c < 5; ++c) header.setColWidth(c, data.ColWidth(c));
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(data.cellRect(0, c).left(), header.cellRect(0, c).left()) << c;
        EXPECT_EQ(data.cellRect(0, c).width(), header.cellRect(0, c).width()) << c;
    }
    // 825 twips are 55 pixels; 1650 are 110; a row of 270 twips is 18 pixels.
    EXPECT_EQ(data.cellRect(0, 0).width(), 55);
    EXPECT_EQ(data.cellRect(0, 4).width(), 110);
    EXPECT_EQ(data.cellRect(1, 0).height(), 18);
    data.setRow(1);
    data.setCol(2);
    EXPECT_EQ(data.CellLeft(), 2 * 825 + 15);  // inside the one-pixel border
    EXPECT_EQ(data.CellTop(), 270 + 15);
}

TEST(FlexGrid, LeftClickSetsTheCurrentCellThenClicksRightButtonOnlyReports) {
    kolvar::test::uiApp();
    FlexGrid g;
    shapeAsPrimaryGrid(g);
    g.resize(g.sizeHint());
    int clicks = 0;
    std::vector<int> downs;
    QObject::connect(&g, &FlexGrid::clicked, [&] { ++clicks; });
    QObject::connect(&g, &FlexGrid::mouseDown, [&](int button, int, int, int) { downs.push_back(button); });
    int rowAtClick = -1, colAtClick = -1;
    QObject::connect(&g, &FlexGrid::clicked, [&] {
        rowAtClick = g.Row();
        colAtClick = g.Col();
    });

    kolvar::test::mouseClick(&g, Qt::LeftButton, g.cellRect(3, 4).center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rowAtClick, 3);
    EXPECT_EQ(colAtClick, 4);

    kolvar::test::mouseClick(&g, Qt::RightButton, g.cellRect(1, 1).center());
    EXPECT_EQ(clicks, 1);  // no click for the right button
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[1], FlexGrid::RightButton);
    EXPECT_EQ(g.MouseRow(), 1);
    EXPECT_EQ(g.MouseCol(), 1);
    EXPECT_EQ(g.Row(), 3);  // the current cell stays

    g.setEnabled(false);  // a disabled grid takes no clicks
    kolvar::test::mouseClick(&g, Qt::LeftButton, g.cellRect(0, 0).center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.Row(), 3);
}

TEST(FlexGrid, ClickOnAFixedHeadingDoesNotMoveTheCurrentCell) {
    kolvar::test::uiApp();
    FlexGrid g;  // 2 x 2 with one fixed row and column
    g.resize(g.sizeHint());
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    g.setCellBackColor(0x123456);
    kolvar::test::mouseClick(&g, Qt::LeftButton, g.cellRect(0, 0).center());
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
}

TEST(FlexGrid, PaintsCellColoursAsStoredRedInTheLowByte) {
    kolvar::test::uiApp();
    FlexGrid g;
    shapeAsPrimaryGrid(g);
    g.resize(g.sizeHint());
    g.setCellBackColor(0, 1, 0x0000FF);  // red
    g.setCellBackColor(0, 3, 0xE0E0E0);  // grey
    const QImage img = g.grab().toImage();
    EXPECT_EQ(img.pixelColor(g.cellRect(0, 1).center()), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(g.cellRect(0, 3).center()), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(img.pixelColor(g.cellRect(0, 0).center()), QColor(255, 255, 255));  // default: window
}

// A short number in a narrow column (the 480-twip thickness column of the insulation table)
// is drawn whole: its ink is as wide as in a wide column, not cut at the cell's side.
TEST(FlexGrid, AShortNumberInANarrowColumnIsDrawnWhole) {
    kolvar::test::uiApp();
    FlexGrid g;
    g.setFont(kolvar::uikit::defaultFormFont());
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(1);
    g.setCols(2);
    g.setColWidth(0, 480);
    g.setColWidth(1, 1500);
    g.resize(g.sizeHint());
    auto inkWidth = [&g](int col) {
        const QImage img = g.grab().toImage();
        const QRect cell = g.cellRect(0, col).adjusted(0, 1, -2, -2);
        int first = -1, last = -1;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (img.pixelColor(x, y).lightness() < 128) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return first < 0 ? 0 : last - first + 1;
    };
    for (const char* text : {"0.025", "0.06", "12.5"}) {
        for (int c = 0; c < 2; ++c) {
            g.setColAlignment(c, FlexGrid::AlignCenterCenter);
            g.setTextMatrix(0, c, QString::fromUtf8(text));
        }
        const int wide = inkWidth(1);
        EXPECT_GT(wide, 0) << text;
        EXPECT_EQ(inkWidth(0), wide) << text;
    }
}

TEST(FlexGrid, ShowsAndRepaintsWhatWasSetThroughItsTextGrid) {
    kolvar::test::uiApp();
    FlexGrid g;
    shapeAsPrimaryGrid(g);
    g.resize(g.sizeHint());
    g.show();
    QCoreApplication::processEvents();
    // Counts the paints the widget receives.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    g.installEventFilter(&counter);
    int moves = 0;
    QObject::connect(&g, &FlexGrid::rowColChanged, [&] { ++moves; });

    kolvar::uikit::TextGrid& data = g.data();
    data.setTextMatrix(2, 3, "次级 1");
    data.setCellBackColor(1, 2, 0x0000FF);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("次级 1"));
    EXPECT_GE(counter.paints, 1);
    EXPECT_EQ(g.grab().toImage().pixelColor(g.cellRect(1, 2).center()), QColor(255, 0, 0));

    data.setRow(3);  // a move made through the data is the widget's move
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(g.Row(), 3);

    g.setRedraw(false);  // held painting holds changes made through the data too
    QCoreApplication::processEvents();
    counter.paints = 0;
    data.setTextMatrix(0, 0, "x");
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    g.setRedraw(true);
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
}

// A long table in a short grid: the vertical scroll bar shows only when asked for and needed,
// moves the rows under the fixed heading, and clicks and arrow keys follow the rows shown.
TEST(FlexGrid, VerticalScrollBarScrollsALongTableUnderItsHeading) {
    kolvar::test::uiApp();
    FlexGrid g;
    g.setCols(2);
    g.setRows(31);  // a heading and 30 rows of 270 twips (18 pixels)
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int r = 1; r <= 30; ++r) g.setTextMatrix(r, 0, QString::number(r));
    g.resize(200, 2 + 18 * 11);                            // the heading and ten rows fit
    EXPECT_FALSE(g.verticalScrollBar()->isVisibleTo(&g));  // off unless asked for
    g.setVerticalScrollBarOn(true);
    ASSERT_TRUE(g.verticalScrollBar()->isVisibleTo(&g));
    EXPECT_EQ(g.verticalScrollBar()->maximum(), 20);
    EXPECT_EQ(g.TopRow(), 1);
    int row = -1, col = -1;
    ASSERT_TRUE(g.cellAt(QPoint(10, 1 + 18 + 5), &row, &col));
    EXPECT_EQ(row, 1);
    g.verticalScrollBar()->setValue(5);
    EXPECT_EQ(g.TopRow(), 6);
    ASSERT_TRUE(g.cellAt(QPoint(10, 1 + 18 + 5), &row, &col));
    EXPECT_EQ(row, 6);
    ASSERT_TRUE(g.cellAt(QPoint(10, 5), &row, &col));
    EXPECT_EQ(row, 0);  // the heading stays
    // A click on a row shown selects that row.
    kolvar::test::mouseClick(&g, Qt::LeftButton, QPoint(10, 1 + 18 * 3 + 5));
    EXPECT_EQ(g.Row(), 8);
    // Moving the current row below the shown rows scrolls it into view.
    g.setRow(25);
    EXPECT_GE(g.TopRow(), 16);
    EXPECT_LE(g.TopRow(), 25);
    g.setTopRow(100);
    EXPECT_EQ(g.TopRow(), 21);
    // Fewer rows: the bar goes.
    g.setRows(6);
    EXPECT_FALSE(g.verticalScrollBar()->isVisibleTo(&g));
    EXPECT_EQ(g.TopRow(), 1);
}

// The move keys on a long table under a heading: an arrow steps, Page Up and Page Down move by
// the rows shown, Home and End go to the first and last row; none goes onto the heading or off
// the table, and the row reached is scrolled into view, also when it was current already. Every
// key reports itself; only a move of the current cell reports a change.
TEST(FlexGrid, MoveKeysStepPageAndJumpWithinTheRowsBelowTheHeading) {
    kolvar::test::uiApp();
    FlexGrid g;
    g.setCols(2);
    g.setRows(31);  // a heading and 30 rows of 18 pixels
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.resize(200, 2 + 18 * 11);  // the heading and ten rows fit
    g.setVerticalScrollBarOn(true);
    g.setRow(1);
    g.setCol(0);
    int changes = 0, keys = 0;
    QObject::connect(&g, &FlexGrid::rowColChanged, [&] { ++changes; });
    QObject::connect(&g, &FlexGrid::keyMoved, [&] { ++keys; });
    const struct {
        Qt::Key key;
        int topBefore;  // -1: as the step before left it
        int row, col, top;
        bool changed;
    } steps[] = {
        {Qt::Key_Up, -1, 1, 0, 1, false},          // not onto the heading
        {Qt::Key_PageDown, -1, 11, 0, 2, true},    // a page: the ten rows shown
        {Qt::Key_PageDown, -1, 21, 0, 12, true},   // and the next
        {Qt::Key_PageDown, -1, 30, 0, 21, true},   // the last page stops at the last row
        {Qt::Key_PageDown, -1, 30, 0, 21, false},  // and goes no further
        {Qt::Key_PageUp, -1, 20, 0, 20, true},     // back a page
        {Qt::Key_Home, -1, 1, 0, 1, true},         // the first row below the heading
        {Qt::Key_End, -1, 30, 0, 21, true},        // the last row
        {Qt::Key_End, 1, 30, 0, 21, false},        // scrolled away: End shows the row again
        {Qt::Key_PageUp, 1, 20, 0, 11, true},      // below the rows shown, a page up from it
        {Qt::Key_PageDown, 21, 30, 0, 21, true},   // above them, a page down from it
        {Qt::Key_Home, 21, 1, 0, 1, true},         // from above the rows shown
        {Qt::Key_Down, -1, 2, 0, 1, true},         // one step
        {Qt::Key_Left, -1, 2, 0, 1, false},        // the first column already
        {Qt::Key_Right, -1, 2, 1, 1, true},        // across, the row stays
        {Qt::Key_Right, -1, 2, 1, 1, false},       // the last column already
    };
    int wantChanges = 0, wantKeys = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message()
                     << "key " << QKeySequence(s.key).toString().toStdString() << " to row " << s.row);
        if (s.topBefore >= 0) g.setTopRow(s.topBefore);
        QTest::keyClick(&g, s.key);
        EXPECT_EQ(g.Row(), s.row);
        EXPECT_EQ(g.Col(), s.col);
        EXPECT_EQ(g.TopRow(), s.top);
        EXPECT_EQ(changes, wantChanges += s.changed);
        EXPECT_EQ(keys, ++wantKeys);
    }
    // Other keys are the parent's.
    QTest::keyClick(&g, Qt::Key_A);
    EXPECT_EQ(keys, wantKeys);
}

// A short grid that shows all its rows pages to its ends; an emptied grid has no cell a key
// could move to, and no key faults.
TEST(FlexGrid, MoveKeysOnAShortGridAndOnAnEmptyOne) {
    kolvar::test::uiApp();
    FlexGrid g;
    shapeAsPrimaryGrid(g);
    g.resize(g.sizeHint());
    g.setRow(1);
    QTest::keyClick(&g, Qt::Key_PageDown);
    EXPECT_EQ(g.Row(), 3);
    QTest::keyClick(&g, Qt::Key_PageUp);
    EXPECT_EQ(g.Row(), 0);
    QTest::keyClick(&g, Qt::Key_End);
    EXPECT_EQ(g.Row(), 3);

    FlexGrid empty;
    empty.setRows(0);
    empty.setCols(0);
    empty.resize(100, 100);
    int keys = 0;
    QObject::connect(&empty, &FlexGrid::keyMoved, [&] { ++keys; });
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                        Qt::Key_Left, Qt::Key_Right})
        QTest::keyClick(&empty, key);
    EXPECT_EQ(empty.Row(), 0);
    EXPECT_EQ(empty.Col(), 0);
    EXPECT_EQ(keys, 0);
}
