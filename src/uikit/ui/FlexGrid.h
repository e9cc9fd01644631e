// The grid widget of every window: it paints a TextGrid (uikit/TextGrid.h, the grid's data and
// vocabulary) and turns mouse presses and the move keys (arrows, Page Up/Down, Home, End) into
// the old control's events and current-cell moves. Its grid properties forward to the TextGrid it owns, with
// texts as QString; window code may also fill and read that TextGrid through data(), and the widget repaints
// on every change made either way. Painting can be held (Redraw) while many cells change.
#pragma once

#include <QWidget>
#include <cstdint>

class QScrollBar;

#include "uikit/TextGrid.h"

namespace kolvar::uikit {

class FlexGrid : public QWidget {
    Q_OBJECT

public:
    // Cell alignment values of the old control (TextGrid::Alignment).
    using Alignment = TextGrid::Alignment;
    using enum TextGrid::Alignment;
    // Mouse buttons as the mouse events report them.
    enum Button { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

    static constexpr int kDefaultColWidth = TextGrid::kDefaultColWidth;    // twips
    static constexpr int kDefaultRowHeight = TextGrid::kDefaultRowHeight;  // twips

    explicit FlexGrid(QWidget* parent = nullptr);

    // The grid's data. A change made through it is shown as one made through the widget (and
    // a move of its current cell emits rowColChanged).
    TextGrid& data() { return data_; }
    const TextGrid& data() const { return data_; }

    // The grid properties, as TextGrid has them (texts as QString).
    int Rows() const { return data_.Rows(); }
    void setRows(int rows) { data_.setRows(rows); }
    int Cols() const { return data_.Cols(); }
    void setCols(int cols) { data_.setCols(cols); }
    int FixedRows() const { return data_.FixedRows(); }
    void setFixedRows(int n) { data_.setFixedRows(n); }
    int FixedCols() const { return data_.FixedCols(); }
    void setFixedCols(int n) { data_.setFixedCols(n); }

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    int Row() const { return data_.Row(); }
    void setRow(int row) { data_.setRow(row); }
    int Col() const { return data_.Col(); }
    void setCol(int col) { data_.setCol(col); }
    QString Text() const { return TextMatrix(Row(), Col()); }
    void setText(const QString& text) { setTextMatrix(Row(), Col(), text); }
    uint32_t CellBackColor() const { return data_.CellBackColor(); }
    void setCellBackColor(uint32_t color) { data_.setCellBackColor(color); }
    uint32_t CellForeColor() const { return data_.CellForeColor(); }
    void setCellForeColor(uint32_t color) { data_.setCellForeColor(color); }
    int CellAlignment() const { return data_.CellAlignment(); }
    void setCellAlignment(int alignment) { data_.setCellAlignment(alignment); }
    int CellLeft() const { return data_.CellLeft(); }
    int CellTop() const { return data_.CellTop(); }
    int CellWidth() const { return data_.CellWidth(); }
    int CellHeight() const { return data_.CellHeight(); }

    uint32_t cellBackColor(int row, int col) const { return data_.cellBackColor(row, col); }
    void setCellBackColor(int row, int col, uint32_t color) { data_.setCellBackColor(row, col, color); }
    uint32_t cellForeColor(int row, int col) const { return data_.cellForeColor(row, col); }
    void setCellForeColor(int row, int col, uint32_t color) { data_.setCellForeColor(row, col, color); }
    int cellAlignment(int row, int col) const { return data_.cellAlignment(row, col); }
    void setCellAlignment(int row, int col, int alignment) { data_.setCellAlignment(row, col, alignment); }

    int ColWidth(int col) const { return data_.ColWidth(col); }
    void setColWidth(int col, int twips) { data_.setColWidth(col, twips); }
    int RowHeight(int row) const { return data_.RowHeight(row); }
    void setRowHeight(int row, int twips) { data_.setRowHeight(row, twips); }
    int ColAlignment(int col) const { return data_.ColAlignment(col); }
    void setColAlignment(int col, int alignment) { data_.setColAlignment(col, alignment); }

    uint32_t BackColor() const { return data_.BackColor(); }
    void setBackColor(uint32_t c) { data_.setBackColor(c); }
    uint32_t ForeColor() const { return data_.ForeColor(); }
    void setForeColor(uint32_t c) { data_.setForeColor(c); }
    uint32_t BackColorFixed() const { return data_.BackColorFixed(); }
    void setBackColorFixed(uint32_t c) { data_.setBackColorFixed(c); }
    uint32_t ForeColorFixed() const { return data_.ForeColorFixed(); }
    void setForeColorFixed(uint32_t c) { data_.setForeColorFixed(c); }
    uint32_t BackColorBkg() const { return data_.BackColorBkg(); }
    void setBackColorBkg(uint32_t c) { data_.setBackColorBkg(c); }
    uint32_t GridColor() const { return data_.GridColor(); }
    void setGridColor(uint32_t c) { data_.setGridColor(c); }

    // Painting can be held while many cells change.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    // Enabled state of the old control (a disabled grid takes no mouse or key input).
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool on) { setEnabled(on); }

    // Empties every cell's text, colours and alignment; the shape and measures stay.
    void Clear() { data_.Clear(); }

    // The cell under the mouse at the last mouse event, -1 outside the cells.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // The cell at a point of the widget (pixels); false outside the cells.
    bool cellAt(const QPoint& pos, int* row, int* col) const;
    // Rectangle of a cell in widget pixels.
    QRect cellRect(int row, int col) const;

    QSize sizeHint() const override;

    // The vertical scroll bar of a long table: off by default; when on, it shows at the right
    // edge while the rows below the fixed ones do not fit the widget's height, and moves the
    // first scrollable row shown (TopRow). The wheel and the move keys scroll too.
    bool verticalScrollBarOn() const { return vScrollOn_; }
    void setVerticalScrollBarOn(bool on);
    QScrollBar* verticalScrollBar() const { return vbar_; }
    // The first non-fixed row shown (FixedRows() when the grid is not scrolled).
    int TopRow() const;
    void setTopRow(int row);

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
    // A move key was pressed: the current cell is where it led, which may be where it was (as
    // clicked() follows a press on the current cell).
    void keyMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void dataChanged(TextGrid::Change what);
    int colPixelLeft(int col) const;
    int rowPixelTop(int row) const;
    void refresh();
    // Shows or hides the scroll bar and fits its range to the rows and the height.
    void updateScrollBar();
    int maxTopRow() const;
    // Twips the scrollable rows are shifted up by.
    int scrollTwips() const;
    void ensureRowVisible(int row);
    // The scrollable rows shown whole from the top row down (at least one): a page of the keys.
    int shownRows() const;

    TextGrid data_;
    bool redraw_ = true;
    int mouseRow_ = -1, mouseCol_ = -1;
    bool pressed_ = false;
    bool vScrollOn_ = false;
    QScrollBar* vbar_ = nullptr;
    int topRow_ = 0;  // first scrollable row shown, counted from FixedRows()
};

}  // namespace kolvar::uikit
