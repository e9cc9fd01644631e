/*
 * Paints a TextGrid cell by cell and turns mouse, wheel and key input into moves of its current
 * cell, with an optional vertical scroll bar for long tables. Each change to the data, whether
 * made through the widget or through data(), reaches dataChanged through the grid's change
 * notifier; dataChanged refits the scroll bar, scrolls the current row into view and repaints
 * unless Redraw is off. Only the rows below the fixed ones scroll, by topRow_, which is kept
 * within 0..maxTopRow() and mirrored in the bar's value. Painting, hit-testing and sizing all
 * place cells through colPixelLeft and rowPixelTop, which turn twips offsets into pixels. Mouse
 * positions leave in mouseDown and mouseUp as twips.
 */
#include "uikit/ui/FlexGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "uikit/Twips.h"
#include "uikit/ui/MouseCodes.h"
#include "uikit/ui/QtColors.h"

namespace kolvar::uikit {

namespace {

// Integer division, so any remainder of a border that is not a whole number of pixels is dropped.
constexpr int kFrame = TextGrid::kBorderTwips / kTwipsPerPixel;  // pixels of the grid's border

// The whole trimmed text must parse as a number: " 12.5 " counts, "12 kg" does not.
bool looksNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Values 0..8 take the horizontal side from alignment / 3 and the vertical one from alignment % 3,
// so 7 gives AlignRight | AlignVCenter. Any other value centres vertically and puts numbers right
// and other text left.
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
    // Routes every change made through data() back here, so window code that edits the TextGrid
    // directly still gets repaints and rowColChanged.
    data_.setChangeNotifier([this](TextGrid::Change what) { dataChanged(what); });
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setObjectName(QStringLiteral("vScrollBar"));
    // Stays hidden until updateScrollBar finds scrollable rows that do not fit.
    vbar_->hide();
    // The bar's value is topRow_ itself. updateScrollBar blocks this signal while it sets range
    // and value, so only a move made on the bar comes through here.
    connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) {
        topRow_ = v;
        update();
    });
}

void FlexGrid::setVerticalScrollBarOn(bool on) {
    vScrollOn_ = on;
    updateScrollBar();
}

// Walks up from the last row, adding row heights until the next one would overflow. With 100
// pixels free and ten 30-pixel scrollable rows, three rows fit (90 pixels), the fourth would make
// 120, and the result is 7.
int FlexGrid::maxTopRow() const {
    // The largest scroll position whose rows still fill the height below the fixed rows.
    const int fixed = data_.FixedRows();
    // The pixels left for scrollable rows: the widget height minus the top and bottom border and
    // minus the fixed rows.
    const int avail = height() - 2 * kFrame - twipsToPixels(data_.rowOffset(fixed));
    int used = 0;
    int top = data_.Rows();
    while (top > fixed) {
        const int h = twipsToPixels(data_.RowHeight(top - 1));
        if (used + h > avail) break;
        used += h;
        --top;
    }
    return std::max(0, top - fixed);
}

void FlexGrid::updateScrollBar() {
    // With the bar off, topRow_ is forced to 0, so an earlier scroll is undone.
    const int maxTop = vScrollOn_ ? maxTopRow() : 0;
    topRow_ = std::clamp(topRow_, 0, maxTop);
    if (maxTop <= 0) {
        vbar_->hide();
        vbar_->setRange(0, 0);
        return;
    }
    // Blocks valueChanged so that setting the range and value does not re-enter the lambda
    // connected in the constructor.
    const QSignalBlocker hold(vbar_);
    vbar_->setRange(0, maxTop);
    // A page is the number of scrollable rows shown at the bottom position: 10 rows with maxTop 7
    // give 3. It is never less than 1.
    vbar_->setPageStep(std::max(1, data_.Rows() - data_.FixedRows() - maxTop));
    vbar_->setValue(topRow_);
    const int w = vbar_->sizeHint().width();
    // The bar lies inside the border over the right edge of the cells; cellAt treats that strip as
    // outside every cell.
    vbar_->setGeometry(width() - w - kFrame, kFrame, w, height() - 2 * kFrame);
    vbar_->show();
}

int FlexGrid::TopRow() const {
    return data_.FixedRows() + topRow_;
}

void FlexGrid::setTopRow(int row) {
    // The row is taken relative to the fixed rows and clamped; while the bar is off, every row
    // maps to 0 and nothing scrolls.
    const int want = std::clamp(row - data_.FixedRows(), 0, vScrollOn_ ? maxTopRow() : 0);
    if (want == topRow_) return;
    topRow_ = want;
    // Refits the bar so its value follows topRow_; its signal is blocked there, so this does not
    // loop.
    updateScrollBar();
    update();
}

// The scrolled-off height is the offset difference between the top row and the first scrollable
// row. It is 0 when the grid is not scrolled, or when topRow_ points past the rows because they
// shrank before the bar was refitted.
int FlexGrid::scrollTwips() const {
    const int fixed = data_.FixedRows();
    if (topRow_ <= 0 || fixed + topRow_ > data_.Rows()) return 0;
    return data_.rowOffset(fixed + topRow_) - data_.rowOffset(fixed);
}

void FlexGrid::ensureRowVisible(int row) {
    if (!vScrollOn_ || row < data_.FixedRows()) return;
    // A row above the view becomes the top row at once; a row below it is reached one setTopRow
    // step at a time, until its bottom fits, it is the top row, or the maximum scroll is reached.
    if (row < TopRow()) {
        setTopRow(row);
        return;
    }
    // Scroll down until the row's bottom fits.
    while (rowPixelTop(row + 1) > height() - kFrame && TopRow() < row && topRow_ < maxTopRow())
        setTopRow(TopRow() + 1);
}

// Counts the rows from TopRow whose bottom edge lies inside the border. The minimum of 1 makes
// Page Up and Page Down always move, even when one row is taller than the view.
int FlexGrid::shownRows() const {
    int n = 0;
    for (int row = TopRow(); row < data_.Rows() && rowPixelTop(row + 1) <= height() - kFrame; ++row) ++n;
    return std::max(1, n);
}

// A new height changes maxTopRow, so the bar is refitted.
void FlexGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateScrollBar();
}

// Without a visible bar the wheel event goes on to the parent widget.
void FlexGrid::wheelEvent(QWheelEvent* event) {
    if (!vbar_->isVisible()) {
        QWidget::wheelEvent(event);
        return;
    }
    // Each 120 units of angleDelta is one wheel notch and scrolls 3 rows, upward for a positive
    // delta: 240 moves up 6 rows. A partial delta under 120 gives 0 steps and is dropped.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) setTopRow(TopRow() - 3 * steps);
    event->accept();
}

void FlexGrid::dataChanged(TextGrid::Change what) {
    switch (what) {
        case TextGrid::Change::Contents:
            updateScrollBar();
            refresh();
            break;
        case TextGrid::Change::GridColors:
            update();  // the grid colours show even while Redraw is off
            break;
        case TextGrid::Change::CurrentCell:
            // The row is scrolled into view and rowColChanged is emitted even while Redraw is off;
            // only the repaint waits.
            ensureRowVisible(data_.Row());
            refresh();
            emit rowColChanged();
            break;
    }
}

// The TextGrid keeps std::string, converted here as UTF-8 each way.
QString FlexGrid::TextMatrix(int row, int col) const {
    return QString::fromStdString(data_.TextMatrix(row, col));
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    data_.setTextMatrix(row, col, text.toStdString());
}

// Switching Redraw on repaints at once; switching it off only stops the repaints that follow.
void FlexGrid::setRedraw(bool on) {
    redraw_ = on;
    refresh();
}

void FlexGrid::refresh() {
    if (redraw_) update();
}

// Converting the cumulative offset, rather than summing rounded widths, keeps each edge within
// half a pixel of its twips position. Col == Cols() gives the right edge of the last column.
int FlexGrid::colPixelLeft(int col) const {
    return kFrame + twipsToPixels(data_.colOffset(col));
}

// Fixed rows never move. A scrolled row is shifted up by scrollTwips and clamped at the bottom of
// the fixed rows, so rows above TopRow collapse to zero height there; paintEvent skips them and
// cellAt never matches them.
int FlexGrid::rowPixelTop(int row) const {
    if (row < data_.FixedRows()) return kFrame + twipsToPixels(data_.rowOffset(row));
    // Scrolled rows move up under the fixed ones; those above the top row get no height.
    const int fixedBottom = twipsToPixels(data_.rowOffset(data_.FixedRows()));
    return kFrame + std::max(fixedBottom, twipsToPixels(data_.rowOffset(row) - scrollTwips()));
}

// The right and bottom edges come from the next column and row, so a row scrolled out of view
// gives an empty rectangle.
QRect FlexGrid::cellRect(int row, int col) const {
    data_.checkCell(row, col);
    const int l = colPixelLeft(col), t = rowPixelTop(row);
    return QRect(l, t, colPixelLeft(col + 1) - l, rowPixelTop(row + 1) - t);
}

// Both scans are linear and stop at the first match. A point past the last column or row leaves
// that index at -1.
bool FlexGrid::cellAt(const QPoint& pos, int* row, int* col) const {
    int r = -1, c = -1;
    if (vbar_->isVisible() && pos.x() >= vbar_->x()) {
        if (row) *row = -1;
        if (col) *col = -1;
        return false;
    }
    // A zero-height row never matches, because no y is both at least its top and below its bottom.
    for (int i = 0; i < data_.Rows(); ++i)
        if (pos.y() >= rowPixelTop(i) && pos.y() < rowPixelTop(i + 1)) {
            r = i;
            break;
        }
    for (int j = 0; j < data_.Cols(); ++j)
        if (pos.x() >= colPixelLeft(j) && pos.x() < colPixelLeft(j + 1)) {
            c = j;
            break;
        }
    if (row) *row = r;
    if (col) *col = c;
    return r >= 0 && c >= 0;
}

// Measures the cells with the current scroll plus the border on each side.
QSize FlexGrid::sizeHint() const {
    return QSize(colPixelLeft(data_.Cols()) + kFrame, rowPixelTop(data_.Rows()) + kFrame);
}

// WA_OpaquePaintEvent means Qt does not clear the widget, so the whole area is filled with the
// background colour before any cell is drawn.
void FlexGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect all = rect();
    p.fillRect(all, fromBgr(data_.BackColorBkg()));
    const QColor grid = fromBgr(data_.GridColor());
    const QColor light = fromBgr(kSysButtonHighlight);
    const QColor shadow = fromBgr(kSysButtonShadow);
    p.setFont(font());
    for (int r = 0; r < data_.Rows(); ++r) {
        const int top = rowPixelTop(r), bottom = rowPixelTop(r + 1);
        // Rows only grow downward, so the first row starting below the widget ends the loop;
        // collapsed rows are skipped.
        if (top >= all.bottom()) break;
        if (bottom == top) continue;
        for (int c = 0; c < data_.Cols(); ++c) {
            const int left = colPixelLeft(c), right = colPixelLeft(c + 1);
            if (left >= all.right()) break;
            if (right == left) continue;
            const bool fixed = data_.isFixedCell(r, c);
            const QRect box(left, top, right - left, bottom - top);
            p.fillRect(box, fromBgr(data_.shownBackColor(r, c)));
            // Fixed cells look raised: a highlight on the top and left, a shadow on the bottom and
            // right. Other cells draw grid lines only on the bottom and right, so a cell's top and
            // left lines come from its neighbours.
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
            const QString text = TextMatrix(r, c);
            if (!text.isEmpty()) {
                p.setPen(fromBgr(data_.shownForeColor(r, c)));
                p.save();
                // The clip stops long text at the cell's grid lines.
                p.setClipRect(box.adjusted(0, 0, -1, -1));
                // A text that fits the cell only without the side margins (a short number in
                // a narrow column) takes the whole cell rather than losing its first digit.
                QRect textBox = box.adjusted(2, 0, -3, -1);
                if (p.fontMetrics().horizontalAdvance(text) > textBox.width())
                    textBox = box.adjusted(0, 0, -1, -1);
                p.drawText(textBox, qtAlignment(data_.cellAlignment(r, c), text) | Qt::TextSingleLine, text);
                p.restore();
            }
            // The dotted focus rectangle shows only while the grid has focus, and never on a fixed
            // cell.
            if (hasFocus() && r == data_.Row() && c == data_.Col() && !fixed) {
                QPen pen(fromBgr(kSysWindowText));
                pen.setStyle(Qt::DotLine);
                p.setPen(pen);
                p.drawRect(box.adjusted(1, 1, -2, -2));
            }
        }
    }
    // The border closes around the cells; beyond them the background colour shows.
    const QRect cellsArea =
        QRect(0, 0, colPixelLeft(data_.Cols()) + kFrame, rowPixelTop(data_.Rows()) + kFrame).intersected(all);
    // Drawn last, so the border sits over the cell edges; the intersection keeps it within the
    // widget when the cells are larger than the widget.
    p.setPen(shadow);
    p.drawRect(cellsArea.adjusted(0, 0, -1, -1));
}

// The cell under the press is recorded for MouseRow and MouseCol. A left press on a non-fixed cell
// makes it current. A left press on a fixed cell arms clicked without moving the current cell.
// Other buttons leave pressed_ as it was.
void FlexGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    int r = -1, c = -1;
    cellAt(pos, &r, &c);
    mouseRow_ = r;
    mouseCol_ = c;
    const int button = mouseButtonCode(event->button());
    if (button == LeftButton && r >= data_.FixedRows() && c >= data_.FixedCols() && r >= 0 && c >= 0) {
        data_.setCurrentCell(r, c);
        pressed_ = true;
    } else if (button == LeftButton) {
        pressed_ = r >= 0 && c >= 0;
    }
    // Pixels to twips at 15 per pixel: x = 10 is sent as 150.
    emit mouseDown(button, mouseShiftState(event->modifiers()), pixelsToTwips(pos.x()),
                   pixelsToTwips(pos.y()));
}

// mouseUp is emitted before clicked. clicked needs only a release inside the widget, not over the
// cell that was pressed.
void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int button = mouseButtonCode(event->button());
    emit mouseUp(button, mouseShiftState(event->modifiers()), pixelsToTwips(pos.x()), pixelsToTwips(pos.y()));
    if (button == LeftButton && pressed_) {
        pressed_ = false;
        if (rect().contains(pos)) emit clicked();
    }
}

// Qt sends press, release, double-click, release. Running the press again re-arms pressed_, so the
// last release emits clicked a second time. A double click with another button emits no mouseDown
// for its second press.
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        mousePressEvent(event);
        emit doubleClicked();
    }
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    // An arrow moves the current cell one step, Page Up and Page Down as many rows as the grid
    // shows, Home and End to the first and the last row; always within the grid and off the fixed
    // headings. The row a key reaches is scrolled into view, also when it was current already.
    const int r = data_.Row(), c = data_.Col();
    int row = r, col = c;
    switch (event->key()) {
        case Qt::Key_Up:
            row = r - 1;
            break;
        case Qt::Key_Down:
            row = r + 1;
            break;
        case Qt::Key_PageUp:
            row = r - shownRows();
            break;
        case Qt::Key_PageDown:
            row = r + shownRows();
            break;
        case Qt::Key_Home:
            row = data_.FixedRows();
            break;
        case Qt::Key_End:
            row = data_.Rows() - 1;
            break;
        case Qt::Key_Left:
            col = c - 1;
            break;
        case Qt::Key_Right:
            col = c + 1;
            break;
        default:
            // Other keys go to the base class, which passes them on to the parent.
            QWidget::keyPressEvent(event);
            return;
    }
    // A horizontal key moves only the column. At the edge, keyMoved is still emitted with the cell
    // unchanged.
    if (col != c) {
        // A grid made only of fixed columns returns without emitting keyMoved.
        if (data_.Cols() <= data_.FixedCols()) return;  // no column to move to
        col = std::clamp(col, data_.FixedCols(), data_.Cols() - 1);
        if (col != c) data_.setCol(col);
    } else {
        if (data_.Rows() <= data_.FixedRows()) return;  // no row to move to
        // Page Down from row 5 with 10 rows shown and 12 rows in all is clamped to row 11.
        row = std::clamp(row, data_.FixedRows(), data_.Rows() - 1);
        // When the clamp keeps the row (Up on the first scrollable row), setRow is skipped, so the
        // row is scrolled into view directly.
        if (row != r)
            data_.setRow(row);
        else
            ensureRowVisible(row);
    }
    emit keyMoved();
}

// The repaint draws the focus rectangle; the matching one on focus out erases it.
void FlexGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void FlexGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace kolvar::uikit
