/*
 * Keeps a grid's cells in one row-by-row vector inside State, so a copy can take everything but
 * the view's notifier. Each setter checks its row and column against the current shape, raising
 * IndexOutOfRange outside it. After any change the setter calls changed(), which reaches the view
 * only when a notifier has been set. reshape is the only path that rebuilds the cell vector: the
 * constructor, setRows and setCols all go through it.
 */
#include "uikit/TextGrid.h"

#include <algorithm>
#include <utility>

#include "base/Fault.h"

namespace kolvar::uikit {

namespace {

// Row-major index: row 2, column 3 of a 4-column grid is cell 2 * 4 + 3 = 11.
size_t at(int row, int col, int cols) {
    return static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(col);
}

// Keeps a given alignment inside 0..AlignGeneral, so -5 becomes 0 and 12 becomes 9. A cell set
// through it can never get back the -1 that means its column's alignment; only Clear restores
// that.
int clampAlignment(int alignment) {
    return std::clamp(alignment, 0, static_cast<int>(TextGrid::AlignGeneral));
}

}  // namespace

// State starts at 2 x 2 with no cells, so reshape builds the four cells and the default measures.
// No view is told, because no notifier exists yet.
TextGrid::TextGrid() {
    reshape(s_.rows, s_.cols);
}

// Takes the state only; the new grid has no notifier.
TextGrid::TextGrid(const TextGrid& other) : s_(other.s_) {}

// assign keeps this grid's notifier, so a shown grid's view hears of the new contents.
TextGrid& TextGrid::operator=(const TextGrid& other) {
    if (this != &other) assign(other.s_);
    return *this;
}

void TextGrid::assign(State state) {
    // The move is judged before the state is replaced, so a view hears CurrentCell only when the
    // current cell differs.
    const bool moved = state.row != s_.row || state.col != s_.col;
    s_ = std::move(state);
    changed(Change::Contents);
    if (moved) changed(Change::CurrentCell);
}

void TextGrid::changed(Change what) const {
    if (notify_) notify_(what);
}

// The fault texts name the control, as the old run time did.
void TextGrid::checkRow(int row) const {
    if (row < 0 || row >= s_.rows) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid row");
}

void TextGrid::checkCol(int col) const {
    if (col < 0 || col >= s_.cols) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid column");
}

void TextGrid::reshape(int rows, int cols) {
    // Cells are moved into a fresh vector at their new indices, because the row stride changes
    // with the column count.
    std::vector<Cell> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    if (!s_.cells.empty())
        for (int r = 0; r < std::min(rows, s_.rows); ++r)
            for (int c = 0; c < std::min(cols, s_.cols); ++c)
                cells[at(r, c, cols)] = std::move(s_.cells[at(r, c, s_.cols)]);
    s_.cells = std::move(cells);
    s_.colWidth.resize(static_cast<size_t>(cols), kDefaultColWidth);
    s_.colAlignment.resize(static_cast<size_t>(cols), AlignGeneral);
    s_.rowHeight.resize(static_cast<size_t>(rows), kDefaultRowHeight);
    s_.rows = rows;
    s_.cols = cols;
    // Fixed rows and columns and the current cell are cut back inside the new shape. Shrinking a
    // grid with one fixed row to one row gives min(1, 0) = 0 fixed rows and current row 0,
    // reported as Contents only.
    s_.fixedRows = std::min(s_.fixedRows, std::max(rows - 1, 0));
    s_.fixedCols = std::min(s_.fixedCols, std::max(cols - 1, 0));
    s_.row = std::clamp(s_.row, 0, std::max(rows - 1, 0));
    s_.col = std::clamp(s_.col, 0, std::max(cols - 1, 0));
    changed(Change::Contents);
}

void TextGrid::setRows(int rows) {
    if (rows < 0) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid Rows");
    reshape(rows, s_.cols);
}

void TextGrid::setCols(int cols) {
    if (cols < 0) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid Cols");
    reshape(s_.rows, cols);
}

void TextGrid::setFixedRows(int n) {
    // Zero always fits; otherwise at least one scrolling row must stay. With 3 rows, 2 fits and 3
    // faults.
    if (n < 0 || (n > 0 && n >= s_.rows)) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid FixedRows");
    s_.fixedRows = n;
    changed(Change::Contents);
}

void TextGrid::setFixedCols(int n) {
    if (n < 0 || (n > 0 && n >= s_.cols)) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid FixedCols");
    s_.fixedCols = n;
    changed(Change::Contents);
}

bool TextGrid::isFixedCell(int row, int col) const {
    checkCell(row, col);
    return row < s_.fixedRows || col < s_.fixedCols;
}

TextGrid::Cell& TextGrid::cell(int row, int col) {
    checkCell(row, col);
    return s_.cells[at(row, col, s_.cols)];
}

const TextGrid::Cell& TextGrid::cell(int row, int col) const {
    checkCell(row, col);
    return s_.cells[at(row, col, s_.cols)];
}

std::string TextGrid::TextMatrix(int row, int col) const {
    return cell(row, col).text;
}

void TextGrid::setTextMatrix(int row, int col, const std::string& text) {
    cell(row, col).text = text;
    changed(Change::Contents);
}

void TextGrid::setRow(int row) {
    checkRow(row);
    moveCurrent(row, s_.col);
}

void TextGrid::setCol(int col) {
    checkCol(col);
    moveCurrent(s_.row, col);
}

void TextGrid::setCurrentCell(int row, int col) {
    checkCell(row, col);
    moveCurrent(row, col);
}

void TextGrid::moveCurrent(int row, int col) {
    // Setting the same cell again tells the view nothing.
    if (row == s_.row && col == s_.col) return;
    s_.row = row;
    s_.col = col;
    changed(Change::CurrentCell);
}

int TextGrid::CellLeft() const {
    // On a grid with no columns the current column is still 0, so this check faults.
    checkCol(s_.col);
    return colOffset(s_.col) + kBorderTwips;
}

int TextGrid::CellTop() const {
    checkRow(s_.row);
    return rowOffset(s_.row) + kBorderTwips;
}

uint32_t TextGrid::cellBackColor(int row, int col) const {
    return cell(row, col).back;
}

void TextGrid::setCellBackColor(int row, int col, uint32_t color) {
    cell(row, col).back = color;
    changed(Change::Contents);
}

uint32_t TextGrid::cellForeColor(int row, int col) const {
    return cell(row, col).fore;
}

void TextGrid::setCellForeColor(int row, int col, uint32_t color) {
    cell(row, col).fore = color;
    changed(Change::Contents);
}

int TextGrid::cellAlignment(int row, int col) const {
    const Cell& c = cell(row, col);
    return c.alignment >= 0 ? c.alignment : s_.colAlignment[static_cast<size_t>(col)];
}

void TextGrid::setCellAlignment(int row, int col, int alignment) {
    cell(row, col).alignment = clampAlignment(alignment);
    changed(Change::Contents);
}

uint32_t TextGrid::shownBackColor(int row, int col) const {
    const uint32_t own = cell(row, col).back;
    // A stored colour of 0 means no own colour: a fixed cell then shows BackColorFixed and any
    // other cell BackColor.
    if (own != 0) return own;
    return isFixedCell(row, col) ? s_.backColorFixed : s_.backColor;
}

uint32_t TextGrid::shownForeColor(int row, int col) const {
    const uint32_t own = cell(row, col).fore;
    if (own != 0) return own;
    return isFixedCell(row, col) ? s_.foreColorFixed : s_.foreColor;
}

int TextGrid::ColWidth(int col) const {
    checkCol(col);
    return s_.colWidth[static_cast<size_t>(col)];
}

void TextGrid::setColWidth(int col, int twips) {
    checkCol(col);
    s_.colWidth[static_cast<size_t>(col)] = std::max(twips, 0);
    changed(Change::Contents);
}

int TextGrid::RowHeight(int row) const {
    checkRow(row);
    return s_.rowHeight[static_cast<size_t>(row)];
}

void TextGrid::setRowHeight(int row, int twips) {
    checkRow(row);
    s_.rowHeight[static_cast<size_t>(row)] = std::max(twips, 0);
    changed(Change::Contents);
}

int TextGrid::ColAlignment(int col) const {
    checkCol(col);
    return s_.colAlignment[static_cast<size_t>(col)];
}

void TextGrid::setColAlignment(int col, int alignment) {
    checkCol(col);
    s_.colAlignment[static_cast<size_t>(col)] = clampAlignment(alignment);
    changed(Change::Contents);
}

int TextGrid::colOffset(int col) const {
    // col may equal Cols to give the whole width: with widths 960 and 500, colOffset(2) is 1460.
    if (col < 0 || col > s_.cols) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid column");
    int twips = 0;
    for (int c = 0; c < col; ++c) twips += s_.colWidth[static_cast<size_t>(c)];
    return twips;
}

int TextGrid::rowOffset(int row) const {
    if (row < 0 || row > s_.rows) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid row");
    int twips = 0;
    for (int r = 0; r < row; ++r) twips += s_.rowHeight[static_cast<size_t>(r)];
    return twips;
}

void TextGrid::storeGridColor(uint32_t& slot, uint32_t c) {
    slot = c;
    changed(Change::GridColors);
}

void TextGrid::Clear() {
    // Cell{} restores empty text, colours 0 and alignment -1, which means the column's alignment.
    for (Cell& c : s_.cells) c = Cell{};
    changed(Change::Contents);
}

}  // namespace kolvar::uikit
