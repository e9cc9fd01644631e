#include "uikit/ui/FlexGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "base/Fault.h"
#include "uikit/ui/QtColors.h"
#include "uikit/ui/MouseCodes.h"
#include "uikit/Twips.h"

namespace kolvar::uikit {

namespace {

constexpr int kFrame = 1;  // pixels of the grid's border

bool looksNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

Qt::Alignment qtAlignment(int alignment, const QString& text) {
    if (alignment < 0 || alignment > 8) {
        return Qt::AlignVCenter | (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft);
    }
    static const Qt::Alignment horiz[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vert[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horiz[alignment / 3] | vert[alignment % 3];
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    reshape(rows_, cols_);
}

void FlexGrid::checkRow(int row) const {
    if (row < 0 || row >= rows_) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid row");
}

void FlexGrid::checkCol(int col) const {
    if (col < 0 || col >= cols_) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid column");
}

void FlexGrid::reshape(int rows, int cols) {
    std::vector<Cell> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            if (!cells_.empty())
                cells[static_cast<size_t>(r) * cols + c] =
                    std::move(cells_[static_cast<size_t>(r) * cols_ + c]);
    cells_ = std::move(cells);
    colWidth_.resize(static_cast<size_t>(cols), kDefaultColWidth);
    colAlignment_.resize(static_cast<size_t>(cols), AlignGeneral);
    rowHeight_.resize(static_cast<size_t>(rows), kDefaultRowHeight);
    rows_ = rows;
    cols_ = cols;
    fixedRows_ = std::min(fixedRows_, std::max(rows_ - 1, 0));
    fixedCols_ = std::min(fixedCols_, std::max(cols_ - 1, 0));
    row_ = std::clamp(row_, 0, std::max(rows_ - 1, 0));
    col_ = std::clamp(col_, 0, std::max(cols_ - 1, 0));
    refresh();
}

void FlexGrid::setRows(int rows) {
    if (rows < 0) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid Rows");
    reshape(rows, cols_);
}

void FlexGrid::setCols(int cols) {
    if (cols < 0) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid Cols");
    reshape(rows_, cols);
}

void FlexGrid::setFixedRows(int n) {
    if (n < 0 || (n > 0 && n >= rows_)) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid FixedRows");
    fixedRows_ = n;
    refresh();
}

void FlexGrid::setFixedCols(int n) {
    if (n < 0 || (n > 0 && n >= cols_)) raiseFault(FaultKind::IndexOutOfRange, "FlexGrid FixedCols");
    fixedCols_ = n;
    refresh();
}

FlexGrid::Cell& FlexGrid::cell(int row, int col) {
    checkRow(row);
    checkCol(col);
    return cells_[static_cast<size_t>(row) * cols_ + col];
}

const FlexGrid::Cell& FlexGrid::cell(int row, int col) const {
    checkRow(row);
    checkCol(col);
    return cells_[static_cast<size_t>(row) * cols_ + col];
}

QString FlexGrid::TextMatrix(int row, int col) const {
    return cell(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    cell(row, col).text = text;
    refresh();
}

void FlexGrid::setRow(int row) {
    checkRow(row);
    setCurrent(row, col_);
}

void FlexGrid::setCol(int col) {
    checkCol(col);
    setCurrent(row_, col);
}

void FlexGrid::setCurrent(int row, int col) {
    if (row == row_ && col == col_) return;
    row_ = row;
    col_ = col;
    refresh();
    emit rowColChanged();
}

int FlexGrid::CellLeft() const {
    checkCol(col_);
    int t = 0;
    for (int c = 0; c < col_; ++c) t += colWidth_[static_cast<size_t>(c)];
    return t + pixelsToTwips(kFrame);
}

int FlexGrid::CellTop() const {
    checkRow(row_);
    int t = 0;
    for (int r = 0; r < row_; ++r) t += rowHeight_[static_cast<size_t>(r)];
    return t + pixelsToTwips(kFrame);
}

uint32_t FlexGrid::cellBackColor(int row, int col) const {
    return cell(row, col).back;
}

void FlexGrid::setCellBackColor(int row, int col, uint32_t color) {
    cell(row, col).back = color;
    refresh();
}

uint32_t FlexGrid::cellForeColor(int row, int col) const {
    return cell(row, col).fore;
}

void FlexGrid::setCellForeColor(int row, int col, uint32_t color) {
    cell(row, col).fore = color;
    refresh();
}

int FlexGrid::cellAlignment(int row, int col) const {
    const Cell& c = cell(row, col);
    return c.alignment >= 0 ? c.alignment : colAlignment_[static_cast<size_t>(col)];
}

void FlexGrid::setCellAlignment(int row, int col, int alignment) {
    cell(row, col).alignment = std::clamp(alignment, 0, static_cast<int>(AlignGeneral));
    refresh();
}

int FlexGrid::ColWidth(int col) const {
    checkCol(col);
    return colWidth_[static_cast<size_t>(col)];
}

void FlexGrid::setColWidth(int col, int twips) {
    checkCol(col);
    colWidth_[static_cast<size_t>(col)] = std::max(twips, 0);
    refresh();
}

int FlexGrid::RowHeight(int row) const {
    checkRow(row);
    return rowHeight_[static_cast<size_t>(row)];
}

void FlexGrid::setRowHeight(int row, int twips) {
    checkRow(row);
    rowHeight_[static_cast<size_t>(row)] = std::max(twips, 0);
    refresh();
}

int FlexGrid::ColAlignment(int col) const {
    checkCol(col);
    return colAlignment_[static_cast<size_t>(col)];
}

void FlexGrid::setColAlignment(int col, int alignment) {
    checkCol(col);
    colAlignment_[static_cast<size_t>(col)] = std::clamp(alignment, 0, static_cast<int>(AlignGeneral));
    refresh();
}

void FlexGrid::setRedraw(bool on) {
    redraw_ = on;
    refresh();
}

void FlexGrid::Clear() {
    for (Cell& c : cells_) c = Cell{};
    refresh();
}

void FlexGrid::refresh() {
    if (redraw_) update();
}

int FlexGrid::colPixelLeft(int col) const {
    int twips = 0;
    for (int c = 0; c < col; ++c) twips += colWidth_[static_cast<size_t>(c)];
    return kFrame + twipsToPixels(twips);
}

int FlexGrid::rowPixelTop(int row) const {
    int twips = 0;
    for (int r = 0; r < row; ++r) twips += rowHeight_[static_cast<size_t>(r)];
    return kFrame + twipsToPixels(twips);
}

QRect FlexGrid::cellRect(int row, int col) const {
    checkRow(row);
    checkCol(col);
    const int l = colPixelLeft(col), t = rowPixelTop(row);
    return QRect(l, t, colPixelLeft(col + 1) - l, rowPixelTop(row + 1) - t);
}

bool FlexGrid::cellAt(const QPoint& pos, int* row, int* col) const {
    int r = -1, c = -1;
    for (int i = 0; i < rows_; ++i)
        if (pos.y() >= rowPixelTop(i) && pos.y() < rowPixelTop(i + 1)) {
            r = i;
            break;
        }
    for (int j = 0; j < cols_; ++j)
        if (pos.x() >= colPixelLeft(j) && pos.x() < colPixelLeft(j + 1)) {
            c = j;
            break;
        }
    if (row) *row = r;
    if (col) *col = c;
    return r >= 0 && c >= 0;
}

QSize FlexGrid::sizeHint() const {
    return QSize(colPixelLeft(cols_) + kFrame, rowPixelTop(rows_) + kFrame);
}

void FlexGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect all = rect();
    p.fillRect(all, fromBgr(backColorBkg_));
    const QColor grid = fromBgr(gridColor_);
    const QColor light = fromBgr(kSysButtonHighlight);
    const QColor shadow = fromBgr(kSysButtonShadow);
    p.setFont(font());
    for (int r = 0; r < rows_; ++r) {
        const int top = rowPixelTop(r), bottom = rowPixelTop(r + 1);
        if (top >= all.bottom()) break;
        if (bottom == top) continue;
        for (int c = 0; c < cols_; ++c) {
            const int left = colPixelLeft(c), right = colPixelLeft(c + 1);
            if (left >= all.right()) break;
            if (right == left) continue;
            const Cell& cl = cells_[static_cast<size_t>(r) * cols_ + c];
            const bool fixed = r < fixedRows_ || c < fixedCols_;
            const QRect box(left, top, right - left, bottom - top);
            const uint32_t back = cl.back != 0 ? cl.back : (fixed ? backColorFixed_ : backColor_);
            const uint32_t fore = cl.fore != 0 ? cl.fore : (fixed ? foreColorFixed_ : foreColor_);
            p.fillRect(box, fromBgr(back));
            if (fixed) {
                p.setPen(light);
                p.drawLine(box.left(), box.top(), box.right() - 1, box.top());
                p.drawLine(box.left(), box.top(), box.left(), box.bottom() - 1);
                p.setPen(shadow);
                p.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
                p.drawLine(box.right(), box.top(), box.right(), box.bottom());
            } else {
                p.setPen(grid);
                p.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
                p.drawLine(box.right(), box.top(), box.right(), box.bottom());
            }
            if (!cl.text.isEmpty()) {
                p.setPen(fromBgr(fore));
                const int align = cl.alignment >= 0 ? cl.alignment : colAlignment_[static_cast<size_t>(c)];
                p.save();
                p.setClipRect(box.adjusted(0, 0, -1, -1));
                p.drawText(box.adjusted(2, 0, -3, -1), qtAlignment(align, cl.text) | Qt::TextSingleLine,
                           cl.text);
                p.restore();
            }
            if (hasFocus() && r == row_ && c == col_ && !fixed) {
                QPen pen(fromBgr(kSysWindowText));
                pen.setStyle(Qt::DotLine);
                p.setPen(pen);
                p.drawRect(box.adjusted(1, 1, -2, -2));
            }
        }
    }
    // The border closes around the cells; beyond them the background colour shows.
    const QRect cellsArea =
        QRect(0, 0, colPixelLeft(cols_) + kFrame, rowPixelTop(rows_) + kFrame).intersected(all);
    p.setPen(shadow);
    p.drawRect(cellsArea.adjusted(0, 0, -1, -1));
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    int r = -1, c = -1;
    cellAt(pos, &r, &c);
    mouseRow_ = r;
    mouseCol_ = c;
    const int button = mouseButtonCode(event->button());
    if (button == LeftButton && r >= fixedRows_ && c >= fixedCols_ && r >= 0 && c >= 0) {
        setCurrent(r, c);
        pressed_ = true;
    } else if (button == LeftButton) {
        pressed_ = r >= 0 && c >= 0;
    }
    emit mouseDown(button, mouseShiftState(event->modifiers()), pixelsToTwips(pos.x()), pixelsToTwips(pos.y()));
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int button = mouseButtonCode(event->button());
    emit mouseUp(button, mouseShiftState(event->modifiers()), pixelsToTwips(pos.x()), pixelsToTwips(pos.y()));
    if (button == LeftButton && pressed_) {
        pressed_ = false;
        if (rect().contains(pos)) emit clicked();
    }
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        mousePressEvent(event);
        emit doubleClicked();
    }
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    int r = row_, c = col_;
    switch (event->key()) {
        case Qt::Key_Up:
            r = std::max(r - 1, fixedRows_);
            break;
        case Qt::Key_Down:
            r = std::min(r + 1, rows_ - 1);
            break;
        case Qt::Key_Left:
            c = std::max(c - 1, fixedCols_);
            break;
        case Qt::Key_Right:
            c = std::min(c + 1, cols_ - 1);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    if (r >= 0 && c >= 0) setCurrent(r, c);
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void FlexGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace kolvar::uikit
