// The grid of every window: a table of text cells with a current cell, per-cell back and text
// colours and alignment, fixed (heading) rows and columns, and column widths and row heights
// in twips. It speaks the vocabulary of the old grid control (Rows, Cols, TextMatrix, Row,
// Col, Text, CellBackColor, ColWidth ...) so that window code and the rules behind it read like
// the procedures that drive them, and fill and read grids without a display. The widget
// ui/FlexGrid paints a TextGrid and takes the mouse and keys; there is no in-place editing:
// windows put their own floating editors over a cell.
//
// Texts are UTF-8. Colours are stored values (&H00BBGGRR, or a system colour &H800000nn; see
// Colors.h); a cell colour of 0 means the grid's default colour (BackColor / ForeColor, or the
// fixed colours for fixed cells). A row or column outside the grid raises the run-time fault
// IndexOutOfRange, as the old control raised its subscript error.
//
// A view learns of every change through one notifier (setChangeNotifier). A copy of a grid is
// data only: it does not take the notifier along, and assigning a grid to one that is shown
// keeps that view's notifier and tells it of the change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "uikit/Colors.h"
#include "uikit/Twips.h"

namespace kolvar::uikit {

class TextGrid {
public:
    // Cell alignment values of the old control.
    enum Alignment {
        AlignLeftTop = 0,
        AlignLeftCenter = 1,
        AlignLeftBottom = 2,
        AlignCenterTop = 3,
        AlignCenterCenter = 4,
        AlignCenterBottom = 5,
        AlignRightTop = 6,
        AlignRightCenter = 7,
        AlignRightBottom = 8,
        AlignGeneral = 9,  // texts left, numbers right, vertically centred
    };

    static constexpr int kDefaultColWidth = 960;   // twips
    static constexpr int kDefaultRowHeight = 270;  // twips
    // The grid's border (one pixel) that the cells lie inside; CellLeft and CellTop count it.
    static constexpr int kBorderTwips = pixelsToTwips(1);

    // What changed, for the view.
    enum class Change {
        Contents,     // shape, fixed rows or columns, a cell, a measure, Clear
        GridColors,   // one of the grid colours (BackColor ... GridColor)
        CurrentCell,  // Row or Col moved (a reshape that cuts the current cell back inside
                      // reports Contents only)
    };
    using ChangeNotifier = std::function<void(Change)>;

    // A 2 x 2 grid with one fixed row and one fixed column; the current cell is (1, 1).
    TextGrid();
    TextGrid(const TextGrid& other);
    TextGrid& operator=(const TextGrid& other);
    ~TextGrid() = default;

    // The view's notifier, called after each change; an empty function for none.
    void setChangeNotifier(ChangeNotifier notify) { notify_ = std::move(notify); }

    // Shape. New rows and columns are empty and take the default measures; shrinking drops the
    // cells beyond, and cuts the fixed rows and columns and the current cell back inside.
    int Rows() const { return s_.rows; }
    void setRows(int rows);
    int Cols() const { return s_.cols; }
    void setCols(int cols);
    // At most Rows - 1 fixed rows (Cols - 1 fixed columns); 0 always fits.
    int FixedRows() const { return s_.fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return s_.fixedCols; }
    void setFixedCols(int n);
    bool isFixedCell(int row, int col) const;

    // Cell texts by position.
    std::string TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const std::string& text);

    // The current cell and its properties. Setting Row or Col to its present value is no change.
    int Row() const { return s_.row; }
    void setRow(int row);
    int Col() const { return s_.col; }
    void setCol(int col);
    // Row and Col at once (one change).
    void setCurrentCell(int row, int col);
    std::string Text() const { return TextMatrix(s_.row, s_.col); }
    void setText(const std::string& text) { setTextMatrix(s_.row, s_.col, text); }
    uint32_t CellBackColor() const { return cellBackColor(s_.row, s_.col); }
    void setCellBackColor(uint32_t color) { setCellBackColor(s_.row, s_.col, color); }
    uint32_t CellForeColor() const { return cellForeColor(s_.row, s_.col); }
    void setCellForeColor(uint32_t color) { setCellForeColor(s_.row, s_.col, color); }
    int CellAlignment() const { return cellAlignment(s_.row, s_.col); }
    void setCellAlignment(int alignment) { setCellAlignment(s_.row, s_.col, alignment); }
    // Place of the current cell in twips relative to the grid, inside its border.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const { return ColWidth(s_.col); }
    int CellHeight() const { return RowHeight(s_.row); }

    // The same properties of any cell.
    uint32_t cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, uint32_t color);
    uint32_t cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, uint32_t color);
    // The alignment a cell was given, or its column's alignment when it was given none.
    int cellAlignment(int row, int col) const;
    // Alignments outside 0..9 are taken as the nearest end.
    void setCellAlignment(int row, int col, int alignment);
    // The colours a cell shows: its own, or the grid's (fixed or not) when it has none (0).
    uint32_t shownBackColor(int row, int col) const;
    uint32_t shownForeColor(int row, int col) const;

    // Column and row measures in twips; a negative measure is taken as 0 (a hidden column).
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // Twips from the first column's left edge to column col's (col 0..Cols, Cols giving the
    // right edge of the last column); rowOffset likewise down the rows. The border not counted.
    int colOffset(int col) const;
    int rowOffset(int row) const;

    // Grid colours (stored values). BackColorBkg fills the part of the control beyond the
    // last column and row.
    uint32_t BackColor() const { return s_.backColor; }
    void setBackColor(uint32_t c) { storeGridColor(s_.backColor, c); }
    uint32_t ForeColor() const { return s_.foreColor; }
    void setForeColor(uint32_t c) { storeGridColor(s_.foreColor, c); }
    uint32_t BackColorFixed() const { return s_.backColorFixed; }
    void setBackColorFixed(uint32_t c) { storeGridColor(s_.backColorFixed, c); }
    uint32_t ForeColorFixed() const { return s_.foreColorFixed; }
    void setForeColorFixed(uint32_t c) { storeGridColor(s_.foreColorFixed, c); }
    uint32_t BackColorBkg() const { return s_.backColorBkg; }
    void setBackColorBkg(uint32_t c) { storeGridColor(s_.backColorBkg, c); }
    uint32_t GridColor() const { return s_.gridColor; }
    void setGridColor(uint32_t c) { storeGridColor(s_.gridColor, c); }

    // Empties every cell's text, colours and alignment; the shape, measures, column
    // alignments, grid colours and the current cell stay.
    void Clear();

    // Raises IndexOutOfRange unless the row (column, cell) lies inside the grid.
    void checkRow(int row) const;
    void checkCol(int col) const;
    void checkCell(int row, int col) const {
        checkRow(row);
        checkCol(col);
    }

private:
    struct Cell {
        std::string text;
        uint32_t back = 0;
        uint32_t fore = 0;
        int alignment = -1;  // -1: the column's alignment
    };
    // Everything but the notifier: what a copy takes.
    struct State {
        int rows = 2, cols = 2, fixedRows = 1, fixedCols = 1;
        int row = 1, col = 1;
        std::vector<Cell> cells;  // row by row
        std::vector<int> colWidth, rowHeight, colAlignment;
        uint32_t backColor = kSysWindowBackground, foreColor = kSysWindowText;
        uint32_t backColorFixed = kSysButtonFace, foreColorFixed = kSysButtonText;
        uint32_t backColorBkg = kSysButtonFace, gridColor = 0xC0C0C0u;
    };

    void reshape(int rows, int cols);
    void moveCurrent(int row, int col);
    Cell& cell(int row, int col);
    const Cell& cell(int row, int col) const;
    void storeGridColor(uint32_t& slot, uint32_t c);
    void assign(State state);
    void changed(Change what) const;

    State s_;
    ChangeNotifier notify_;
};

}  // namespace kolvar::uikit
