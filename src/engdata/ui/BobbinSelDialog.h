// The bobbin dialog: the bobbins of the design's core size and stack thickness, a click on a
// row (or on the empty row after them) puts its figures into the five boxes, and OK stores them
// in the bobbin table and then takes them into the design (engdata/BobbinSel.h); looking at the
// list and closing changes nothing. Closed only by its close button or the window's close box.
#pragma once

#include <QDialog>

#include "engdata/BobbinSel.h"
#include "shell/Problem.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kolvar {
struct AppContext;
class MessageBoxSeam;

namespace uikit {
class FlexGrid;
}

namespace engdata {

class BobbinSelDialog : public QDialog {
    Q_OBJECT

public:
    BobbinSelDialog(AppContext& ctx, MessageBoxSeam& box, const QString& caption, QWidget* parent = nullptr);

    // The events, callable from tests. OK returns what it could not store (the typed sizes, the
    // stack, the structure, a write the library refused). When another program has changed the
    // bobbins of the size and stack since the listing, OK stores nothing and asks (1350) whether
    // to list them again.
    void MSFlexGrid2_Click(int row);
    Problem Command3_Click();
    // What the listing found when the dialog was made (1301 / 1302: no bobbin table for the
    // structure), for the opener to tell before the dialog shows.
    Problem listProblem() const { return listProblem_; }

    uikit::FlexGrid* list() const { return grid2_; }
    QLineEdit* sizeBox(int i) const { return texts_[i]; }  // 0..4: Text1..Text5
    QCheckBox* chosenBox() const { return check1_; }
    int listedCount() const { return static_cast<int>(list_.size()); }
    // The rows that hold a bobbin: the listed ones and those added since the listing.
    int bobbinRows() const { return static_cast<int>(list_.rows()); }

private:
    // Lists the bobbins of the size and stack; returns what the listing found.
    [[nodiscard]] Problem ListBobbin();
    void clearList();
    void showRow(int r, const BobbinEntry& b, bool chosen);

    AppContext& ctx_;
    MessageBoxSeam& box_;
    BobbinList list_;
    Problem listProblem_;
    int row_ = -1;  // the row chosen by the last click; list_.size() is the add row
    uikit::FlexGrid* grid1_ = nullptr;
    uikit::FlexGrid* grid2_ = nullptr;
    QLineEdit* texts_[5] = {};
    QCheckBox* check1_ = nullptr;
};

}  // namespace engdata
}  // namespace kolvar
