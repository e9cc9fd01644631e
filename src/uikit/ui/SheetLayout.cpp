#include "uikit/ui/SheetLayout.h"

#include <QLabel>
#include <QPalette>
#include <QVariant>

#include "uikit/Colors.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/QtColors.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::uikit {

void setLeft(QWidget* w, int twips) {
    if (!w) return;
    w->move(twipsToPixels(twips), w->y());
    w->setProperty("leftTwips", twips);
}

int leftOf(const QWidget* w) {
    if (!w) return kHiddenLeft;
    const QVariant twips = w->property("leftTwips");
    if (twips.isValid() && twipsToPixels(twips.toInt()) == w->x()) return twips.toInt();
    return pixelsToTwips(w->x());
}

void setTextColor(QWidget* w, uint32_t color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, fromBgr(color));
    pal.setColor(QPalette::Text, fromBgr(color));
    w->setPalette(pal);
}

SheetLayout::SheetLayout(QWidget* part, int left, int top, int width, int height)
    : part_(part), left_(left), top_(top) {
    part_->setGeometry(twipsRect(left, top, width, height));
}

void SheetLayout::place(QWidget* parent, QWidget* w, int l, int t, int width, int height) {
    // Rounded from the page's twips, so that a part's controls stand exactly where the sheet's
    // table puts them whatever the part's own place.
    const QRect page = twipsRect(l, t, width, height);
    const QPoint origin = parent == part_ ? twipsPoint(left_, top_) : QPoint();
    w->setGeometry(page.translated(-origin));
    w->setProperty("twipsGeometry", QRect(l, t, width, height));
    if (l == kHiddenLeft) setLeft(w, kHiddenLeft);
}

QRect twipsGeometry(const QWidget* w) {
    const QVariant v = w->property("twipsGeometry");
    if (v.isValid()) return v.toRect();
    const QRect g = w->geometry();
    return QRect(pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()),
                 pixelsToTwips(g.height()));
}

SheetFrame* SheetLayout::frame(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                               int w, int h) {
    auto* f = new SheetFrame(caption, SheetFrame::Kind::Box, parent);
    f->setObjectName(name);
    place(parent, f, l, t, w, h);
    return f;
}

SheetFrame* SheetLayout::rule(QWidget* parent, const QString& name, bool vertical, int l, int t, int w,
                              int h) {
    auto* f = new SheetFrame(QString(), vertical ? SheetFrame::Kind::VRule : SheetFrame::Kind::HRule, parent);
    f->setObjectName(name);
    place(parent, f, l, t, w, h);
    return f;
}

QLabel* SheetLayout::label(QWidget* parent, const QString& name, const QString& text, int l, int t, int w,
                           int h) {
    auto* lb = new QLabel(text, parent);
    lb->setObjectName(name);
    lb->setAttribute(Qt::WA_TranslucentBackground);
    lb->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (w < 0) {
        // Sized to the text, as the form's auto-sized labels.
        place(parent, lb, l, t, 0, 0);
        lb->resize(lb->fontMetrics().horizontalAdvance(text) + 2, pointsToPixels(9) + 2);
    } else {
        place(parent, lb, l, t, w, h);
    }
    return lb;
}

InputBox* SheetLayout::box(QWidget* parent, const QString& name, const QString& caption,
                           const QString& captionName, int l, int t, int w, const QString& startText) {
    auto* b = new InputBox(parent);
    b->setObjectName(name);
    place(parent, b, l, t, w, 270);
    b->setText(startText);
    if (!caption.isEmpty()) {
        // The caption stands left of its box, vertically centred on it.
        auto* lb = new QLabel(caption, parent);
        lb->setObjectName(captionName.isEmpty() ? QStringLiteral("lbl_") + name : captionName);
        lb->setAttribute(Qt::WA_TranslucentBackground);
        lb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int width = lb->fontMetrics().horizontalAdvance(caption) + 2;
        const QRect r = b->geometry();
        lb->setGeometry(r.left() - 4 - width, r.top(), width, r.height());
        lb->setBuddy(b);
    }
    return b;
}

FlexGrid* SheetLayout::grid(QWidget* parent, const QString& name, int l, int t, int w, int h, int rows,
                            int cols, int fixedRows, int fixedCols) {
    auto* g = new FlexGrid(parent);
    g->setObjectName(name);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setRows(rows);
    g->setCols(cols);
    g->setFixedRows(fixedRows);
    g->setFixedCols(fixedCols);
    g->setRow(fixedRows);
    g->setCol(fixedCols);
    g->setBackColorBkg(kSysButtonFace);
    place(parent, g, l, t, w, h);
    return g;
}

void setHeader(FlexGrid* g, const QStringList& captions, const QList<int>& widths) {
    for (int c = 0; c < captions.size() && c < g->Cols(); ++c) {
        g->setTextMatrix(0, c, captions.at(c));
        g->setCellAlignment(0, c, FlexGrid::AlignCenterCenter);
        g->setColAlignment(c, FlexGrid::AlignCenterCenter);
    }
    setColWidths(g, widths);
    // Only the caption row shows: the rows below it take no height, so the data grid that
    // stands right below meets the captions.
    for (int r = g->FixedRows(); r < g->Rows(); ++r) g->setRowHeight(r, 0);
    g->setFocusPolicy(Qt::NoFocus);
}

void setColWidths(FlexGrid* g, const QList<int>& widths) {
    for (int c = 0; c < widths.size() && c < g->Cols(); ++c) g->setColWidth(c, widths.at(c));
}

void paintShieldRows(FlexGrid* g, int lastCol, bool present, const Array1<int32_t>& leadColors) {
    g->setEnabled(present);
    for (int r = 0; r <= 1; ++r) {
        for (int c = 0; c <= lastCol; ++c) {
            if (present && c == 1) {
                g->setCellBackColor(r, c, static_cast<uint32_t>(leadColors(r)));
                g->setCellForeColor(r, c, static_cast<uint32_t>(leadColors(r + 2)));
            } else if (present) {
                g->setCellBackColor(r, c, kSysWindowBackground);
            } else {
                g->setCellBackColor(r, c, kGreyCell);
                if (c == 1) g->setCellForeColor(r, c, kSysButtonText);
            }
        }
    }
    g->setRow(1);
    g->setCol(lastCol);
}

void sideCaptions(SheetLayout& lay, QWidget* frame, const QString& prefix, const int tops[3]) {
    const char* sides[] = {"初\n级", "屏\n蔽", "次\n级"};
    for (int i = 0; i < 3; ++i) {
        QLabel* lb =
            lay.label(frame, prefix + QString::number(i), QString::fromUtf8(sides[i]), 90, tops[i], 240, 480);
        lb->setAlignment(Qt::AlignCenter);
        setTextColor(lb, kTitleBlue);
    }
}

void onFrameClicks(QWidget* part, const std::function<void(int)>& clicked) {
    for (SheetFrame* f : part->findChildren<SheetFrame*>()) {
        const QString name = f->objectName();
        if (!name.startsWith(QStringLiteral("Frame1_"))) continue;
        const int index = name.mid(7).toInt();
        QObject::connect(f, &SheetFrame::clicked, part, [clicked, index] { clicked(index); });
    }
}

QList<QWidget*> parkingControls(const QWidget& part, const QStringList& names) {
    QList<QWidget*> controls;
    for (const QString& name : names)
        if (QWidget* c = part.findChild<QWidget*>(name)) controls << c;
    for (QLabel* label : part.findChildren<QLabel*>())
        if (label->objectName().startsWith(QStringLiteral("Label1_"))) controls << label;
    return controls;
}

void emptyCells(FlexGrid* g, int firstCol) {
    g->setVisible(false);
    TextGrid& t = g->data();
    for (int r = 0; r < t.Rows(); ++r)
        for (int c = firstCol; c < t.Cols(); ++c) {
            t.setTextMatrix(r, c, std::string());
            t.setCellBackColor(r, c, kWhite);
        }
    g->setVisible(true);
}

}  // namespace kolvar::uikit
