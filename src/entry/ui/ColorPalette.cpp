/*
 * Builds the modal palette dialog, a heading grid above an eight-column palette grid that
 * fillPalette fills from the given colours, and places it beside the owner while keeping it on the
 * screen. A click on the palette grid passes that grid's current row and column to
 * applyPaletteChoice, which marks the target cell by the marking mode, and then accepts the
 * dialog. The target grid, row, column and mode are held from construction until that click.
 */
#include "entry/ui/ColorPalette.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "base/Fault.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/GuardedConnect.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::entry {

using uikit::FlexGrid;

namespace {

// Twips: the window size, the margin around the grids, and each column's width (8 x 900 = 7200,
// inside the grid's 7310).
constexpr int kWidth = 7455, kHeight = 7320, kMargin = 75, kColWidth = 900;

FlexGrid* makeGrid(QWidget* parent, const char* name, int top, int height, int rows, int fixedRows) {
    auto* g = new FlexGrid(parent);
    g->setObjectName(QString::fromUtf8(name));
    // Fixed rows and columns go to 0 before the counts change, and the wanted fixed rows are set
    // only after the rows exist.
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setRows(rows);
    g->setCols(8);
    g->setFixedRows(fixedRows);
    for (int c = 0; c < 8; ++c) g->setColWidth(c, kColWidth);
    g->setGeometry(uikit::twipsRect(kMargin, top, 7310, height));
    return g;
}

}  // namespace

ColorPalette::ColorPalette(const std::vector<PaletteColour>& colours, int markMode, uikit::TextGrid& target,
                           int targetRow, int targetCol, MessageBoxSeam& box, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint),
      box_(box),
      target_(target),
      targetRow_(targetRow),
      targetCol_(targetCol),
      markMode_(markMode) {
    setObjectName(QStringLiteral("frmColor"));
    setModal(true);
    setFixedSize(uikit::twipsSize(kWidth, kHeight));
    heading_ = makeGrid(this, "MSFlexGrid2", kMargin, 405, 2, 1);
    for (int c = 0; c < 8; ++c) {
        // Even columns get one heading and odd columns the other, pairing a name column with a
        // swatch column.
        heading_->setTextMatrix(0, c, c % 2 == 0 ? QStringLiteral("颜色名称") : QStringLiteral("颜色示例"));
        heading_->setCellAlignment(0, c, FlexGrid::AlignCenterCenter);
    }
    palette_ = makeGrid(this, "MSFlexGrid1", 405, 6840, kPaletteRows, 0);
    // The palette stays hidden while fillPalette writes its cells and shows again once it is
    // filled.
    palette_->setVisible(false);
    fillPalette(palette_->data(), colours, markMode);
    palette_->setVisible(true);
    uikit::connectGuarded(box_, palette_, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });

    // Beside the owner's left + 5800, top + 4000 twips, kept on the screen.
    QPoint at = uikit::twipsPoint(5800, 4000);
    // The offset is relative to the owner's window frame; with no owner it is relative to the
    // screen origin, and the primary screen is used.
    if (owner) at += owner->window()->geometry().topLeft();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // The max keeps the upper bound at least the lower one, so a dialog larger than the area
        // sits at its left or top; e.g. an area 0..1919 wide with a 500-wide dialog and x 1600
        // gives 1420.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width() + 1)));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height() + 1)));
    }
    move(at);
}

void ColorPalette::MSFlexGrid1_Click() {
    // The palette's current cell is the clicked one; accept closes the dialog only after the mark.
    applyPaletteChoice(palette_->data(), palette_->Row(), palette_->Col(), target_, targetRow_, targetCol_,
                       markMode_);
    accept();
}

// Our own texture in the margins around the grids: a fine diagonal weave of two greys.
void ColorPalette::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xC8, 0xCC, 0xD4));
    p.setPen(QColor(0xA8, 0xAE, 0xB8));
    // Lines at 45 degrees, 4 pixels apart, start at -height so they cover the whole rectangle,
    // including its lower left corner.
    for (int d = -height(); d < width(); d += 4) p.drawLine(d, 0, d + height(), height());
    p.setPen(QColor(0x80, 0x86, 0x90));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace kolvar::entry
