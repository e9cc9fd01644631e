// The grid of every window: a table of text cells with a current cell, per-cell back and text
// colours and alignment, fixed (heading) rows and columns, and column widths and row heights
// in twips. It speaks the vocabulary of the old grid control (Rows, Cols, TextMatrix, Row,
// Col, Text, CellBackColor, ColWidth ...) so that window code reads like the procedures that
// drive it. There is no in-place editing: windows put their own floating editors over a cell.
//
// Colours are stored values (&H00BBGGRR, or a system colour &H800000nn; see Colors.h); a cell
// colour of 0 means the grid's default colour (BackColor / ForeColor, or the fixed colours for
// fixed cells). A row or column outside the grid raises the run-time fault IndexOutOfRange,
// as the old control raised its subscript error.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

namespace kolvar::uikit {

class FlexGrid : public QWidget {
    Q_OBJECT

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
    // Mouse buttons as the mouse events report them.
    enum Button { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

    static constexpr int kDefaultColWidth = 960;   // twips
    static constexpr int kDefaultRowHeight = 270;  // twips

    explicit FlexGrid(QWidget* parent = nullptr);

    // Shape. New rows and columns are empty; shrinking drops the cells beyond.
    int Rows() const { return rows_; }
    void setRows(int rows);
    int Cols() const { return cols_; }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // Cell texts by position.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // The current cell and its properties.
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }
    uint32_t CellBackColor() const { return cellBackColor(row_, col_); }
    void setCellBackColor(uint32_t color) { setCellBackColor(row_, col_, color); }
    uint32_t CellForeColor() const { return cellForeColor(row_, col_); }
    void setCellForeColor(uint32_t color) { setCellForeColor(row_, col_, color); }
    int CellAlignment() const { return cellAlignment(row_, col_); }
    void setCellAlignment(int alignment) { setCellAlignment(row_, col_, alignment); }
    // Place of the current cell in twips, relative to the grid.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const { return ColWidth(col_); }
    int CellHeight() const { return RowHeight(row_); }

    // The same properties of any cell.
    uint32_t cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, uint32_t color);
    uint32_t cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, uint32_t color);
    // The alignment a cell was given, or its column's alignment when it was given none.
    int cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, int alignment);

    // Column and row measures in twips.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // Grid colours (stored values). BackColorBkg fills the part of the control beyond the
    // last column and row; the border closes around the cells.
    uint32_t BackColor() const { return backColor_; }
    void setBackColor(uint32_t c) {
        backColor_ = c;
        update();
    }
    uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(uint32_t c) {
        foreColor_ = c;
        update();
    }
    uint32_t BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(uint32_t c) {
        backColorFixed_ = c;
        update();
    }
    uint32_t ForeColorFixed() const { return foreColorFixed_; }
    void setForeColorFixed(uint32_t c) {
        foreColorFixed_ = c;
        update();
    }
    uint32_t BackColorBkg() const { return backColorBkg_; }
    void setBackColorBkg(uint32_t c) {
        backColorBkg_ = c;
        update();
    }
    uint32_t GridColor() const { return gridColor_; }
    void setGridColor(uint32_t c) {
        gridColor_ = c;
        update();
    }

    // Painting can be held while many cells change.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    // Enabled state of the old control (a disabled grid takes no mouse or key input).
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool on) { setEnabled(on); }

    // Empties every cell's text, colours and alignment; the shape and measures stay.
    void Clear();

    // The cell under the mouse at the last mouse event, -1 outside the cells.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // The cell at a point of the widget (pixels); false outside the cells.
    bool cellAt(const QPoint& pos, int* row, int* col) const;
    // Rectangle of a cell in widget pixels.
    QRect cellRect(int row, int col) const;

    QSize sizeHint() const override;

signals:
    // A left-button press and release on the grid (the current cell was set by the press).
    void clicked();
    void doubleClicked();
    // Any button pressed: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt;
    // x and y in twips relative to the grid.
    void mouseDown(int button, int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);
    // The current cell changed.
    void rowColChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Cell {
        QString text;
        uint32_t back = 0;
        uint32_t fore = 0;
        int alignment = -1;  // -1: the column's alignment
    };

    void checkRow(int row) const;
    void checkCol(int col) const;
    void reshape(int rows, int cols);
    Cell& cell(int row, int col);
    const Cell& cell(int row, int col) const;
    int colPixelLeft(int col) const;
    int rowPixelTop(int row) const;
    void setCurrent(int row, int col);
    void refresh();

    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1;
    std::vector<Cell> cells_;
    std::vector<int> colWidth_, rowHeight_, colAlignment_;
    uint32_t backColor_ = 0x80000005u, foreColor_ = 0x80000008u;
    uint32_t backColorFixed_ = 0x8000000Fu, foreColorFixed_ = 0x80000012u;
    uint32_t backColorBkg_ = 0x8000000Fu, gridColor_ = 0xC0C0C0u;
    bool redraw_ = true;
    int mouseRow_ = -1, mouseCol_ = -1;
    bool pressed_ = false;
};

}  // namespace kolvar::uikit
