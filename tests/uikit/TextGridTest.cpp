/*
 * Tests TextGrid, the data behind a grid view: its shape and fixed heading lines, the current
 * cell, per-cell text, colours and alignment, column and row measures in twips, faults on indexes
 * outside the grid, and the change reports it sends to a view. Three helpers support the tests:
 * filledGrid builds a 4 x 5 grid whose cells name their own place, faultOf turns a raised
 * RuntimeFault into its kind, and Recorder collects every report the grid's notifier makes. Most
 * tests set values through setters and read them back through getters, and many run the same steps
 * over a table of cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Fault.h"
#include "uikit/Colors.h"
#include "uikit/TextGrid.h"

using kolvar::FaultKind;
using kolvar::RuntimeFault;
using kolvar::uikit::TextGrid;
using Change = TextGrid::Change;

namespace {

// The fault a call raises; fails the test when it raises none.
FaultKind faultOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeFault& e) {
        return e.kind();
    }
    // A call that raises nothing is already a failure; returning TypeMismatch also makes the
    // caller's comparison with IndexOutOfRange fail.
    ADD_FAILURE() << "no fault raised";
    return FaultKind::TypeMismatch;
}

// A 4 x 5 data grid like the primary winding grid (no fixed rows or columns), each cell's
// text naming its place ("r,c") and each column a width of its own.
TextGrid filledGrid() {
    TextGrid g;
    // Fixed lines are cleared first so every cell is a data cell, and later shrinks have no
    // heading to cut.
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(4);
    g.setCols(5);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) g.setTextMatrix(r, c, std::to_string(r) + "," + std::to_string(c));
    // The widths are 600, 615, 630, 645 and 660 twips, so each column can be told apart after a
    // reshape and the offsets below can be summed by hand.
    for (int c = 0; c < 5; ++c) g.setColWidth(c, 600 + 15 * c);
    return g;
}

// Records what a grid reports to its view.
struct Recorder {
    std::vector<Change> changes;
    void attach(TextGrid& g) {
        // The lambda holds the Recorder's address, so the Recorder must outlive any change made to
        // the grid it is attached to.
        g.setChangeNotifier([this](Change what) { changes.push_back(what); });
    }
};

}  // namespace

TEST(TextGrid, ANewGridIsTwoByTwoWithOneHeadingRowAndColumn) {
    const TextGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.ColWidth(1), TextGrid::kDefaultColWidth);
    EXPECT_EQ(g.RowHeight(1), TextGrid::kDefaultRowHeight);
    EXPECT_EQ(g.ColAlignment(0), TextGrid::AlignGeneral);
    EXPECT_EQ(g.BackColor(), kolvar::uikit::kSysWindowBackground);
    EXPECT_EQ(g.BackColorFixed(), kolvar::uikit::kSysButtonFace);
    EXPECT_EQ(g.GridColor(), 0xC0C0C0u);
    EXPECT_EQ(g.Text(), "");
}

TEST(TextGrid, ReshapingKeepsTheCellsAndMeasuresInsideBothShapesOnly) {
    struct Case {
        int rows, cols;
    };
    // The cases shrink rows, shrink columns, grow both, and empty the grid. For {6, 7}, cells with
    // r < 4 and c < 5 keep "r,c", rows 4 to 5 and columns 5 to 6 read "", and columns 5 and 6 take
    // the default width.
    const Case cases[] = {{2, 5}, {4, 3}, {6, 7}, {3, 2}, {1, 1}, {0, 0}};
    for (const Case& k : cases) {
        TextGrid g = filledGrid();
        g.setRows(k.rows);
        g.setCols(k.cols);
        ASSERT_EQ(g.Rows(), k.rows);
        ASSERT_EQ(g.Cols(), k.cols);
        for (int r = 0; r < k.rows; ++r)
            for (int c = 0; c < k.cols; ++c) {
                // A cell keeps its text only if it lay inside the original 4 x 5 shape.
                const bool kept = r < 4 && c < 5;
                EXPECT_EQ(g.TextMatrix(r, c), kept ? std::to_string(r) + "," + std::to_string(c) : "")
                    << k.rows << "x" << k.cols << " at " << r << "," << c;
            }
        for (int c = 0; c < k.cols; ++c)
            EXPECT_EQ(g.ColWidth(c), c < 5 ? 600 + 15 * c : TextGrid::kDefaultColWidth) << c;
        for (int r = 0; r < k.rows; ++r) EXPECT_EQ(g.RowHeight(r), TextGrid::kDefaultRowHeight);
    }
}

TEST(TextGrid, ACellDroppedByShrinkingDoesNotComeBackWhenTheGridGrows) {
    TextGrid g = filledGrid();
    g.setCellBackColor(3, 4, 0x0000FF);
    g.setColAlignment(4, TextGrid::AlignRightCenter);
    // Going to 3 columns drops column 4 together with its width and alignment, and going to 2 rows
    // drops row 3. Growing back afterwards gives defaults, not the old values.
    g.setCols(3);
    g.setRows(2);
    g.setCols(5);
    g.setRows(4);
    EXPECT_EQ(g.TextMatrix(3, 4), "");
    // 0 is the colour a cell reads when it has no colour of its own.
    EXPECT_EQ(g.cellBackColor(3, 4), 0u);
    EXPECT_EQ(g.ColWidth(4), TextGrid::kDefaultColWidth);
    EXPECT_EQ(g.ColAlignment(4), TextGrid::AlignGeneral);
    EXPECT_EQ(g.TextMatrix(1, 2), "1,2");  // inside every shape on the way
}

TEST(TextGrid, FixedRowsAndColumnsLeaveAtLeastOneScrollingLine) {
    struct Case {
        int rows, cols, fixedRows, fixedCols;
        bool fits;
    };
    // A fixed count fits only if it is at least 0 and below the line count. For 4 x 5, fixed 3 and
    // 4 leave one scrolling row and one scrolling column, while 4 fixed rows or 5 fixed columns
    // fault. A 0 x 0 grid with nothing fixed fits.
    const Case cases[] = {
        {4, 5, 0, 0, true},   {4, 5, 3, 4, true}, {4, 5, 4, 0, false}, {4, 5, 0, 5, false},
        {4, 5, -1, 0, false}, {1, 1, 0, 0, true}, {1, 1, 1, 0, false}, {0, 0, 0, 0, true},
    };
    for (const Case& k : cases) {
        TextGrid g;
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.setRows(k.rows);
        g.setCols(k.cols);
        const auto set = [&] {
            g.setFixedRows(k.fixedRows);
            g.setFixedCols(k.fixedCols);
        };
        if (k.fits) {
            set();
            EXPECT_EQ(g.FixedRows(), k.fixedRows);
            EXPECT_EQ(g.FixedCols(), k.fixedCols);
        } else {
            EXPECT_EQ(faultOf(set), FaultKind::IndexOutOfRange)
                << k.rows << "x" << k.cols << " fixed " << k.fixedRows << "," << k.fixedCols;
        }
    }
}

// With 3 fixed rows, 2 fixed columns and the current cell at (3, 4), cutting the grid to 2 x 2
// brings the fixed counts down to 1 (one below the new count) and the current cell to (1, 1), the
// last row and column. Cutting to 0 rows then sets both the fixed rows and Row to 0.
TEST(TextGrid, ShrinkingCutsTheFixedLinesAndTheCurrentCellBackInside) {
    TextGrid g = filledGrid();
    g.setFixedRows(3);
    g.setFixedCols(2);
    g.setRow(3);
    g.setCol(4);
    g.setRows(2);
    g.setCols(2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    // A cell is fixed if it lies in a fixed row or a fixed column, so (1, 1) is the only data cell
    // left.
    EXPECT_TRUE(g.isFixedCell(0, 1));
    EXPECT_TRUE(g.isFixedCell(1, 0));
    EXPECT_FALSE(g.isFixedCell(1, 1));
    g.setRows(0);
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_EQ(g.Row(), 0);
}

TEST(TextGrid, CurrentCellPropertiesActOnTheCellNamedByRowAndCol) {
    TextGrid g = filledGrid();
    g.setColWidth(3, 1650);
    g.setRowHeight(2, 300);
    g.setRow(2);
    g.setCol(3);
    // Text, the cell colours and CellAlignment read and write cell (Row, Col). CellWidth and
    // CellHeight come from that cell's column width and row height.
    EXPECT_EQ(g.Text(), "2,3");
    g.setText("初级 红");
    g.setCellBackColor(0x0000FF);
    g.setCellForeColor(0xFFFFFF);
    g.setCellAlignment(TextGrid::AlignCenterCenter);
    EXPECT_EQ(g.TextMatrix(2, 3), "初级 红");  // UTF-8 as given
    EXPECT_EQ(g.cellBackColor(2, 3), 0x0000FFu);
    EXPECT_EQ(g.cellForeColor(2, 3), 0xFFFFFFu);
    EXPECT_EQ(g.cellAlignment(2, 3), TextGrid::AlignCenterCenter);
    EXPECT_EQ(g.CellBackColor(), 0x0000FFu);
    EXPECT_EQ(g.CellForeColor(), 0xFFFFFFu);
    EXPECT_EQ(g.CellAlignment(), TextGrid::AlignCenterCenter);
    EXPECT_EQ(g.CellWidth(), 1650);
    EXPECT_EQ(g.CellHeight(), 300);
    // Neighbours untouched.
    EXPECT_EQ(g.TextMatrix(2, 2), "2,2");
    EXPECT_EQ(g.cellBackColor(2, 2), 0u);
    EXPECT_EQ(g.cellAlignment(2, 2), TextGrid::AlignGeneral);
}

TEST(TextGrid, ACellShowsItsOwnColourOrTheGridsFixedOrPlainOne) {
    // In the default 2 x 2 grid, a cell shows its own colour if it has one, otherwise the grid's
    // fixed colour when it is in row 0 or column 0, otherwise the grid's plain colour.
    TextGrid g;  // (0, *) and (*, 0) are fixed
    g.setBackColor(0x111111);
    g.setForeColor(0x222222);
    g.setBackColorFixed(0x333333);
    g.setForeColorFixed(0x444444);
    EXPECT_EQ(g.shownBackColor(1, 1), 0x111111u);
    EXPECT_EQ(g.shownForeColor(1, 1), 0x222222u);
    EXPECT_EQ(g.shownBackColor(0, 1), 0x333333u);
    EXPECT_EQ(g.shownForeColor(1, 0), 0x444444u);
    g.setCellBackColor(0, 1, kolvar::uikit::kGreyCell);
    g.setCellForeColor(1, 1, kolvar::uikit::kTitleBlue);
    EXPECT_EQ(g.shownBackColor(0, 1), kolvar::uikit::kGreyCell);
    EXPECT_EQ(g.shownForeColor(1, 1), kolvar::uikit::kTitleBlue);
}

TEST(TextGrid, ACellTakesItsColumnsAlignmentUntilItIsGivenItsOwn) {
    struct Case {
        int column;    // given to the column
        int cell;      // given to the cell, -1 for none
        int expected;  // what the cell has
    };
    // A value given to the cell overrides the column's value, even when it is AlignGeneral. Values
    // out of range are clamped, for columns as well as cells. -5 stands in for a value below 0
    // because -1 marks "no value given" in the table.
    const Case cases[] = {
        {TextGrid::AlignGeneral, -1, TextGrid::AlignGeneral},
        {TextGrid::AlignRightCenter, -1, TextGrid::AlignRightCenter},
        {TextGrid::AlignRightCenter, TextGrid::AlignLeftTop, TextGrid::AlignLeftTop},
        {TextGrid::AlignLeftCenter, TextGrid::AlignGeneral, TextGrid::AlignGeneral},
        {TextGrid::AlignCenterCenter, 12, TextGrid::AlignGeneral},  // beyond 9: the last
        {TextGrid::AlignCenterCenter, -5, TextGrid::AlignLeftTop},  // set below 0: the first
        {-3, -1, TextGrid::AlignLeftTop},
    };
    for (const Case& k : cases) {
        TextGrid g;
        g.setColAlignment(1, k.column);
        if (k.cell != -1) g.setCellAlignment(1, 1, k.cell);
        EXPECT_EQ(g.cellAlignment(1, 1), k.expected) << k.column << " / " << k.cell;
        // (0, 1) is a heading cell with no alignment of its own, so it follows column 1.
        EXPECT_EQ(g.cellAlignment(0, 1), g.ColAlignment(1));  // a cell given none follows
    }
    // A column's later change reaches the cells that follow it, not the one with its own.
    TextGrid g;
    g.setCellAlignment(1, 1, TextGrid::AlignCenterTop);
    g.setColAlignment(1, TextGrid::AlignRightBottom);
    EXPECT_EQ(g.cellAlignment(0, 1), TextGrid::AlignRightBottom);
    EXPECT_EQ(g.cellAlignment(1, 1), TextGrid::AlignCenterTop);
}

TEST(TextGrid, ClearEmptiesTheCellsAndKeepsShapeMeasuresAndGridProperties) {
    TextGrid g = filledGrid();
    g.setFixedRows(1);
    g.setRowHeight(2, 400);
    g.setColAlignment(2, TextGrid::AlignCenterCenter);
    g.setCellAlignment(1, 2, TextGrid::AlignLeftTop);
    g.setCellBackColor(1, 1, kolvar::uikit::kGreyCell);
    g.setCellForeColor(1, 1, kolvar::uikit::kGreen);
    g.setGridColor(0x808080);
    g.setRow(3);
    g.setCol(2);
    // Clear empties the text, the cell colours and the cells' own alignments. It keeps the shape,
    // the fixed counts, the measures, the column alignments, the grid colour and the current cell;
    // 660 is column 4's width, 600 + 15 * 4.
    g.Clear();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(g.TextMatrix(r, c), "") << r << "," << c;
    EXPECT_EQ(g.cellBackColor(1, 1), 0u);
    EXPECT_EQ(g.cellForeColor(1, 1), 0u);
    EXPECT_EQ(g.cellAlignment(1, 2), TextGrid::AlignCenterCenter);  // back to the column's
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 5);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.ColWidth(4), 660);
    EXPECT_EQ(g.RowHeight(2), 400);
    EXPECT_EQ(g.ColAlignment(2), TextGrid::AlignCenterCenter);
    EXPECT_EQ(g.GridColor(), 0x808080u);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
}

TEST(TextGrid, AnIndexOutsideTheGridRaisesTheRunTimeFaultAndChangesNothing) {
    TextGrid g = filledGrid();  // rows 0..3, columns 0..4
    Recorder seen;
    seen.attach(g);
    // Getters fault as well as setters. Offsets accept one index past the end, so colOffset(5) is
    // valid but colOffset(6) faults. setFixedRows(4) faults because the grid has only 4 rows.
    const std::function<void()> calls[] = {
        [&] { g.setRow(4); },
        [&] { g.setCol(-1); },
        [&] { g.setCurrentCell(1, 5); },
        [&] { g.TextMatrix(0, 5); },
        [&] { g.setTextMatrix(4, 0, "x"); },
        [&] { g.cellBackColor(-1, 0); },
        [&] { g.setCellForeColor(0, 5, 1); },
        [&] { g.setCellAlignment(4, 4, 1); },
        [&] { g.ColWidth(5); },
        [&] { g.setColWidth(5, 100); },
        [&] { g.RowHeight(-1); },
        [&] { g.setColAlignment(5, 1); },
        [&] { g.colOffset(6); },
        [&] { g.rowOffset(-1); },
        [&] { g.setRows(-1); },
        [&] { g.setFixedRows(4); },
        [&] { g.setFixedCols(5); },
        [&] { g.isFixedCell(0, 5); },
    };
    for (size_t i = 0; i < std::size(calls); ++i)
        EXPECT_EQ(faultOf(calls[i]), FaultKind::IndexOutOfRange) << "call " << i;
    // Each check happens before any change, so a faulting call sends no report.
    EXPECT_TRUE(seen.changes.empty());
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 5);
    EXPECT_EQ(g.TextMatrix(3, 4), "3,4");

    // The current-cell properties fault once the grid has no cells.
    g.setCols(0);
    EXPECT_EQ(faultOf([&] { g.Text(); }), FaultKind::IndexOutOfRange);
    EXPECT_EQ(faultOf([&] { g.CellLeft(); }), FaultKind::IndexOutOfRange);
    EXPECT_EQ(g.CellTop(), g.rowOffset(g.Row()) + TextGrid::kBorderTwips);  // the row still stands
}

TEST(TextGrid, CellLeftAndTopAddTheMeasuresBeforeTheCurrentCellInsideTheBorder) {
    // kBorderTwips is 15 here, as the (0, 0) case shows. Rows 1 and 2 have a height of 0, so rows
    // 1 to 3 all start at 300 + 15. Column 4 starts at 600 + 615 + 630 + 645 + 15 = 2505.
    TextGrid g = filledGrid();  // columns 600, 615, 630, 645, 660 twips
    g.setRowHeight(0, 300);
    g.setRowHeight(1, 0);    // a hidden row
    g.setRowHeight(2, -40);  // taken as 0
    struct Case {
        int row, col, left, top;
    };
    const Case cases[] = {
        {0, 0, 15, 15},
        {1, 1, 600 + 15, 300 + 15},
        {2, 2, 600 + 615 + 15, 300 + 15},
        {3, 4, 600 + 615 + 630 + 645 + 15, 300 + 15},
    };
    for (const Case& k : cases) {
        g.setRow(k.row);
        g.setCol(k.col);
        EXPECT_EQ(g.CellLeft(), k.left) << k.row << "," << k.col;
        EXPECT_EQ(g.CellTop(), k.top) << k.row << "," << k.col;
    }
    EXPECT_EQ(g.RowHeight(2), 0);
    EXPECT_EQ(g.colOffset(0), 0);
    EXPECT_EQ(g.colOffset(5), 600 + 615 + 630 + 645 + 660);  // the right edge of the last
    // rowOffset(4) sums 300 + 0 + 0 + the default height of row 3.
    EXPECT_EQ(g.rowOffset(4), 300 + TextGrid::kDefaultRowHeight);
}

TEST(TextGrid, TheViewHearsOfEachChangeAndWhetherTheCurrentCellMoved) {
    TextGrid g = filledGrid();
    Recorder seen;
    seen.attach(g);
    // Text and width changes each report Contents, and the background colour reports GridColors. A
    // move reports CurrentCell once, even when setCurrentCell changes both Row and Col. A shrink
    // that pulls Row back from 3 to 1 reports Contents only, and Clear reports Contents.
    g.setTextMatrix(0, 0, "a");
    g.setColWidth(1, 700);
    g.setBackColorBkg(0x123456);
    g.setRow(2);
    g.setRow(2);             // no move, no change
    g.setCurrentCell(3, 4);  // one move
    g.setRows(2);            // the current cell is cut back: a shape change only
    g.Clear();
    const std::vector<Change> expected = {Change::Contents,    Change::Contents,    Change::GridColors,
                                          Change::CurrentCell, Change::CurrentCell, Change::Contents,
                                          Change::Contents};
    EXPECT_EQ(seen.changes, expected);
    EXPECT_EQ(g.Row(), 1);
}

TEST(TextGrid, ACopyIsDataOnlyAndAssigningIntoAShownGridTellsItsView) {
    TextGrid shown;
    Recorder seen;
    seen.attach(shown);

    // Copying takes the data without the notifier, and the copy's cells are separate from the
    // original's.
    TextGrid copy = shown;  // takes no notifier along
    copy.setTextMatrix(1, 1, "x");
    EXPECT_TRUE(seen.changes.empty());
    EXPECT_EQ(shown.TextMatrix(1, 1), "");

    TextGrid built = filledGrid();  // a rule fills a grid of its own, then hands it over
    built.setRow(3);
    // Assigning into a grid keeps that grid's notifier. It reports Contents, then CurrentCell
    // because Row changes from 1 to 3, and later edits stay separate from the source grid.
    shown = built;
    EXPECT_EQ(shown.Rows(), 4);
    EXPECT_EQ(shown.TextMatrix(3, 4), "3,4");
    EXPECT_EQ(seen.changes, (std::vector<Change>{Change::Contents, Change::CurrentCell}));
    seen.changes.clear();
    shown.setTextMatrix(0, 0, "kept");  // the view's notifier stays with the shown grid
    EXPECT_EQ(seen.changes, std::vector<Change>{Change::Contents});
    EXPECT_EQ(built.TextMatrix(0, 0), "0,0");
}
