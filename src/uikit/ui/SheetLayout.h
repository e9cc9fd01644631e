// Builds the controls of a window part from its layout table in twips. A part is a widget placed
// on its page; the table gives its controls in page twips (as the sheets were drawn), and the
// layout turns them into positions inside the part. Controls inside a frame are given relative to
// the frame, as the tables give them. Every control carries its control name as objectName.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "base/Table.h"

class QLabel;
class QWidget;

namespace kolvar::uikit {

class FlexGrid;
class InputBox;
class SheetFrame;

// Where a hidden control is parked (twips), left of every screen.
inline constexpr int kHiddenLeft = -20000;

// Moves a control's left edge (twips, relative to its parent) and keeps the exact twips, which
// whole pixels may not hold; leftOf gives them back while the control stays there.
void setLeft(QWidget* w, int twips);
int leftOf(const QWidget* w);

// The place a layout table gave a control (left, top, width, height in twips of its parent's
// table), or its pixel geometry in twips for a control placed otherwise.
QRect twipsGeometry(const QWidget* w);

// The text colour of a label or check box (a stored colour value).
void setTextColor(QWidget* w, uint32_t color);

class SheetLayout {
public:
    // Controls made with `part` as parent are placed relative to the part's own place on the
    // page, (left, top) in page twips; the part is moved there.
    SheetLayout(QWidget* part, int left, int top, int width, int height);

    QWidget* part() const { return part_; }

    // A captioned frame or a thin etched rule.
    SheetFrame* frame(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
                      int h);
    SheetFrame* rule(QWidget* parent, const QString& name, bool vertical, int l, int t, int w, int h);
    // A label sized to its text (w < 0) or to the given size.
    QLabel* label(QWidget* parent, const QString& name, const QString& text, int l, int t, int w = -1,
                  int h = -1);
    // A one-line box 270 twips high; a non-empty caption stands right-aligned left of it (its
    // label is named captionName, or "lbl_" + the box name).
    InputBox* box(QWidget* parent, const QString& name, const QString& caption, const QString& captionName,
                  int l, int t, int w, const QString& startText);
    FlexGrid* grid(QWidget* parent, const QString& name, int l, int t, int w, int h, int rows, int cols,
                   int fixedRows, int fixedCols);
    // Places any other control.
    void place(QWidget* parent, QWidget* w, int l, int t, int width, int height);

private:
    QWidget* part_;
    int left_, top_;
};

// The caption row of a header grid over its data grid: centred captions, the data grid's column
// widths, and no height for the rows below the captions.
void setHeader(FlexGrid* g, const QStringList& captions, const QList<int>& widths = {});
// Column widths in twips, from column 0.
void setColWidths(FlexGrid* g, const QList<int>& widths);
// The two rows of a shield grid, columns 0..lastCol: white with the shields' lead colours in
// column 1 while the design has the shield, grey and disabled without it. leadColors holds
// the stored colours as the design keeps them: (0), (1) the back colours of rows 0 and 1,
// (2), (3) their text colours.
void paintShieldRows(FlexGrid* g, int lastCol, bool present, const Array1<int32_t>& leadColors);
// The three vertical side captions "初级", "屏蔽", "次级" of a winding table, named prefix + 0..2,
// at the given tops (twips) in the table's frame.
void sideCaptions(SheetLayout& lay, QWidget* frame, const QString& prefix, const int tops[3]);
// Every thin frame of a part named "Frame1_<index>" reports its clicks with its index.
void onFrameClicks(QWidget* part, const std::function<void(int)>& clicked);
// Empties the cells of a grid from column `firstCol` on: no text, white back. The grid is
// hidden while it changes.
void emptyCells(FlexGrid* g, int firstCol);
// The controls of a part where a click only puts the floating pick list away: the children
// named in `names` and every caption label "Label1_<n>" of the part.
QList<QWidget*> parkingControls(const QWidget& part, const QStringList& names);

}  // namespace kolvar::uikit
