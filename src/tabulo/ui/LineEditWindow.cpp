/*
 * Edits one wire table of the line library. The constructor builds a header-only grid, a data
 * grid, six entry boxes and the commands, and loadEditor lists the tables into the selector.
 * Picking a table reads its rows into rows_, which is 1-based, and copies them into loaded_, which
 * is handed to the save beside the edited rows. The current row of rows_ mirrors the boxes: text
 * changes write through Text1_Change into that row, and FillGrid redraws the grid from rows_ when
 * focus moves to another box or a command runs. A user edit sets mDirty_ and locks the selector
 * until a save succeeds or a reload runs editsDone, so rows read from one table cannot be saved
 * into another.
 */
#include "tabulo/ui/LineEditWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "tabulo/NumberText.h"
#include "tabulo/TabuloCatalog.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetLayout.h"

namespace kolvar::tabulo {

using uikit::FlexGrid;

namespace {

// This width matches the 1200-twip steps of boxes 0 to 3 below.
constexpr int kColWidth = 1200;  // twips, each data column
constexpr int kDesignRows = 25;  // empty rows of the data grid before a table loads

QString numberText(float v) {
    return QString::fromStdString(shownNumber(v));
}

// The captions of the columns (Number, then the five values), as the boxes and grid name them.
constexpr const char* kColumnCaptions[6] = {"线号",       "线径(mm)",    "最大外径(mm)",
                                            "电阻(Ω/Km)", "重量(Kg/Km)", "单价(元/Kg)"};

// A cell as the grid and its box show it: the text typed when its number could not be held,
// else the value.
QString cellText(const WireRow& r, int col) {
    const size_t c = static_cast<size_t>(col);
    // col is a row column index: 1 to 5 for the values that grid columns 0 to 4 show, kWireNumber
    // for the number box.
    return r.unheld[c].empty() ? numberText(r.v[c]) : QString::fromStdString(r.unheld[c]);
}

}  // namespace

LineEditWindow::LineEditWindow(const EditorEnv& env, QWidget* parent)
    : EditorWindow(env, QStringLiteral("漆包线数据编辑"), 2640, 6885, 5310, true, parent) {
    setObjectName(QStringLiteral("frmLine"));
    QGroupBox* f = frame(this, QStringLiteral("Frame1"), QStringLiteral("数据编辑"), 120, 480, 6645, 4140);

    grid2_ = new FlexGrid(f);
    grid2_->setObjectName(QStringLiteral("MSFlexGrid2"));
    grid2_->setRows(2);
    grid2_->setCols(6);
    grid2_->setFixedRows(1);
    grid2_->setFixedCols(0);
    uikit::setHeader(
        grid2_,
        {QStringLiteral("线径(mm)"), QStringLiteral("最大外径(mm)"), QStringLiteral("电阻(Ω/Km)"),
         QStringLiteral("重量(Kg/Km)"), QStringLiteral("单价(元/Kg)")},
        {kColWidth, kColWidth, kColWidth, kColWidth, kColWidth, 280});
    // The grid is placed only 300 twips tall, so only its fixed caption row shows; the data grid
    // sits directly below it.
    place(grid2_, 120, 300, 6310, 300);

    grid1_ = new FlexGrid(f);
    grid1_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid1_->setCols(5);
    grid1_->setFixedRows(0);
    grid1_->setFixedCols(0);
    // The grid starts with empty design rows until FillGrid resizes it to the table's row count.
    grid1_->setRows(kDesignRows);
    uikit::setColWidths(grid1_, {kColWidth, kColWidth, kColWidth, kColWidth, kColWidth});
    grid1_->setVerticalScrollBarOn(true);
    place(grid1_, 120, 585, 6310, 2730);

    const int boxLefts[6] = {120, 1320, 2520, 3720, 4920, 5880};
    // Box 4 is narrowed to 960 twips so that box 5, the number box, starts exactly where box 4
    // ends (4920 + 960 = 5880).
    const int boxWidths[6] = {1200, 1200, 1200, 1200, 960, 565};
    for (int i = 0; i < 6; ++i) {
        text1_[static_cast<size_t>(i)] =
            lineBox(f, QStringLiteral("Text1_%1").arg(i), boxLefts[i], 3360, boxWidths[i], 300);
        // Focus changes in the boxes reach eventFilter, which redraws the grid.
        text1_[static_cast<size_t>(i)]->installEventFilter(this);
    }
    text1_[5]->setPlaceholderText(QStringLiteral("线号"));

    QWidget* strip = new QWidget(f);
    strip->setObjectName(QStringLiteral("Picture1"));
    place(strip, 120, 3720, 6310, 360);
    cmd6_ = button(strip, QStringLiteral("Command6"), QStringLiteral("清除价格(&C)"), 0, 0, 1200, 360);
    cmd1_ = button(strip, QStringLiteral("Command1"), QStringLiteral("填写价格(&F)"), 1275, 0, 1200, 360);
    cmd3_ = button(strip, QStringLiteral("Command3"), QStringLiteral("添加(&A)"), 2550, 0, 1200, 360);
    cmd5_ = button(strip, QStringLiteral("Command5"), QStringLiteral("删除(&D)"), 3825, 0, 1200, 360);
    cmd4_ = button(strip, QStringLiteral("Command4"), QStringLiteral("保存(&S)"), 5100, 0, 1200, 360);

    label(this, QStringLiteral("Label1"), QStringLiteral("选择线库"), 240, 4800, 840, 240);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    place(combo1_, 1140, 4740, 2640, 330);
    cmd2_ = button(this, QStringLiteral("Command2"), QStringLiteral("退出(&X)"), 5490, 4725, 1155, 360);

    for (int i = 0; i < 6; ++i) {
        // textChanged also fires on setText, so showRow writes the shown text back into the row
        // through takeTyped. textEdited fires only for the user's typing, and only it marks the
        // table edited.
        connect(text1_[static_cast<size_t>(i)], &QLineEdit::textChanged, this,
                [this, i] { Text1_Change(i); });
        connect(text1_[static_cast<size_t>(i)], &QLineEdit::textEdited, this, [this] { markEdited(); });
    }
    // activated fires only on a user's choice, not on setCurrentIndex, so setting the index loads
    // nothing; chooseTable calls Combo1_Click itself.
    connect(combo1_, &QComboBox::activated, this,
            [this](int index) { Combo1_Click(combo1_->itemText(index)); });
    // Row() is 0-based here; clickGridRow converts it to the 1-based row of rows_.
    connect(grid1_, &FlexGrid::clicked, this, [this] { clickGridRow(grid1_->Row()); });
    connect(cmd3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmd5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(cmd1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmd6_, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(cmd4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(cmd2_, &QPushButton::clicked, this, [this] { close(); });
}

void LineEditWindow::loadEditor() {
    ListTables();
    text1_[5]->setEnabled(false);
    rows_.clear();
}

void LineEditWindow::ListTables() {
    mLibPath_ = programFile("Lib/LineLib.MDB");
    // With the library missing, the selector stays empty, so every command that checks
    // loadedTable_ does nothing.
    if (!db::findFileCaseBlind(mLibPath_)) {
        showCatalogBox(box(), msg::LineLibMissing, msg::TitleFileMissing, MessageIcon::Exclamation);
        return;
    }
    // Silently: a library that cannot be listed leaves the selector empty.
    readQuietly([&] {
        for (const auto& name : listWireTables(mLibPath_)) combo1_->addItem(QString::fromStdString(name));
    });
    // No table is preselected, so nothing loads until one is picked.
    combo1_->setCurrentIndex(-1);
}

void LineEditWindow::chooseTable(const QString& name) {
    // A disabled selector means edits are pending, so a pick then does nothing, just as a user
    // could not pick.
    if (!combo1_->isEnabled()) return;
    const int i = combo1_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) return;
    combo1_->setCurrentIndex(i);
    Combo1_Click(name);
}

void LineEditWindow::Combo1_Click(const QString& name) {
    const std::string table = name.toStdString();
    mNumbered_ = isNumberedWireTable(table);
    // The number box follows the table kind; in a table without numbers it is also emptied so no
    // earlier number remains shown.
    text1_[5]->setEnabled(mNumbered_);
    if (!mNumbered_) text1_[5]->clear();
    if (!readQuietly([&] { rows_.assign(loadWireTable(mLibPath_, table)); })) {
        // Silently, the grid empty. Nothing of a table read part-way, nor of the one before,
        // can be saved over this one.
        rows_.clear();
        // Clearing loaded_ and loadedTable_ along with the rows leaves a later save with no table
        // to write to.
        loaded_.clear();
        loadedTable_.clear();
        FillGrid();
        cmd4_->setEnabled(false);
        return;
    }
    loadedTable_ = table;
    // loaded_ keeps the rows exactly as read and is passed to saveWireTable beside rows_.
    loaded_ = rows_.rows();
    // The last row becomes current: with 12 rows, row 12 fills the boxes; with none, showRow
    // returns and leaves the boxes unchanged.
    rows_.setCurrent(rows_.count());
    FillGrid();
    showRow(rows_.current());
    // Loading alone leaves nothing to save; showRow's setText calls do not fire textEdited, so
    // mDirty_ stays as it was.
    cmd4_->setEnabled(false);
}

void LineEditWindow::FillGrid() {
    // Redraw stays off while the grid is rebuilt, so it paints once at the end.
    grid1_->setRedraw(false);
    grid1_->Clear();
    grid1_->setRows(rows_.count());
    for (int r = 1; r <= rows_.count(); ++r) {
        for (int c = 0; c < 5; ++c) {
            // rows_ counts from 1 and the grid from 0, and grid column c shows row column c+1: row
            // 3's value 1 goes to grid cell (2, 0).
            grid1_->setTextMatrix(r - 1, c, cellText(rows_[r], c + 1));
            grid1_->setCellAlignment(r - 1, c, FlexGrid::AlignCenterCenter);
        }
    }
    grid1_->setRedraw(true);
}

void LineEditWindow::showRow(int row) {
    if (row < 1 || row > rows_.count()) return;
    // Taken as a copy, because each setText below runs Text1_Change, which writes into rows_[row]
    // while this loop still reads.
    const WireRow r = rows_[row];
    for (int c = 0; c < 5; ++c) text1_[static_cast<size_t>(c)]->setText(cellText(r, c + 1));
    if (mNumbered_) text1_[5]->setText(cellText(r, kWireNumber));
}

void LineEditWindow::clickGridRow(int gridRow) {
    // Clicks before a table loads, or on an empty design row beyond the table's rows, are ignored.
    if (loadedTable_.empty() || gridRow < 0 || gridRow >= rows_.count()) return;
    rows_.setCurrent(gridRow + 1);
    showRow(rows_.current());
    text1_[5]->setEnabled(mNumbered_);
    // The redraw shows values typed into the previously current row.
    FillGrid();
}

void LineEditWindow::Text1_Change(int index) {
    const int row = rows_.current();
    // With no current row (no table, or an empty one), typing is not recorded.
    if (row < 1) return;
    // Box 5 maps to the number column, and box i otherwise to value i+1; takeTyped stores the text
    // as the value or, when it cannot be held as a number, in unheld.
    const size_t c = static_cast<size_t>(index == 5 ? kWireNumber : index + 1);
    takeTyped(text1_[static_cast<size_t>(index)]->text().toStdString(), rows_[row].v[c],
              rows_[row].unheld[c]);
}

void LineEditWindow::lockSelector() {
    cmd4_->setEnabled(true);
    // With save on and the selector off, the edits stay bound to loadedTable_ until they are saved
    // or reloaded.
    combo1_->setEnabled(false);
}

void LineEditWindow::markEdited() {
    if (loadedTable_.empty()) return;
    mDirty_ = true;
    lockSelector();
}

bool LineEditWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 6; ++i) {
            // Only a move to a different box redraws; focus returning to the same box does not.
            if (watched == text1_[static_cast<size_t>(i)] && i != mFocusBox_) {
                mFocusBox_ = i;
                if (!loadedTable_.empty())
                    FillGrid();  // typed values show in the grid when the focus moves on
            }
        }
    }
    // The event is never consumed here; the base filter still handles it.
    return EditorWindow::eventFilter(watched, event);
}

void LineEditWindow::Command3_Click() {
    if (loadedTable_.empty()) return;
    // insert returns the new row's 1-based index. That row becomes current, so clearing the boxes
    // writes empty text into it.
    const int row = rows_.insert(WireRow{});
    rows_.setCurrent(row);
    text1_[5]->setEnabled(mNumbered_);
    for (int c = 0; c < 5; ++c) text1_[static_cast<size_t>(c)]->clear();
    if (mNumbered_) text1_[5]->clear();
    FillGrid();
    mDirty_ = true;
    // Fill, delete and clear prices stay off after an add; only editsDone turns them back on.
    cmd1_->setEnabled(false);
    cmd5_->setEnabled(false);
    cmd6_->setEnabled(false);
    lockSelector();
}

void LineEditWindow::Command5_Click() {
    // When remove returns false, nothing changes and nothing is marked edited.
    if (loadedTable_.empty() || !rows_.remove()) return;
    FillGrid();
    // The boxes show whichever row remove left current.
    showRow(rows_.current());
    mDirty_ = true;
    cmd1_->setEnabled(false);
    cmd3_->setEnabled(false);
    cmd6_->setEnabled(false);
    lockSelector();
}

void LineEditWindow::Command1_Click() {
    if (loadedTable_.empty()) return;
    // When fillPricesDown refuses, a message is shown and nothing is marked edited.
    if (!fillPricesDown(rows_)) {
        showCatalogBox(box(), msg::NoFirstPrice, msg::TitleInput, MessageIcon::Exclamation);
        return;
    }
    FillGrid();
    mDirty_ = true;
    lockSelector();
}

void LineEditWindow::Command6_Click() {
    if (loadedTable_.empty()) return;
    clearPrices(rows_);
    FillGrid();
    // Grid column 4 shows value 5, the price; it is blanked after the refill so cleared prices
    // show as empty cells whatever text FillGrid gave them.
    for (int r = 0; r < rows_.count(); ++r) grid1_->setTextMatrix(r, 4, QString());
    mDirty_ = true;
    lockSelector();
}

void LineEditWindow::Command4_Click() {
    // An enabled selector means no edit since the load or the last save, so there is nothing to
    // write.
    if (loadedTable_.empty() || rows_.count() < 1 || combo1_->isEnabled()) return;
    // A number a Single cannot hold: the user is told which cell, its row stands in the boxes,
    // nothing is written and the edits stay pending to be put right.
    if (const UnheldCell bad = firstUnheldCell(rows_); bad.row > 0) {
        rows_.setCurrent(bad.row);
        showRow(bad.row);
        showNotSaved(
            box(), "第" + std::to_string(bad.row) + "行 " + kColumnCaptions[bad.col] + "：" + Trim(bad.text));
        return;
    }
    // A refused save is rolled back: the table as it was, the edits still pending.
    const auto reload = [this] {
        // Reading the same table again resets rows_ and loaded_ to what is stored, and editsDone
        // then unlocks the commands and the selector.
        Combo1_Click(QString::fromStdString(loadedTable_));
        editsDone();
    };
    if (!saveOrTell(
            [&] { saveWireTable(mLibPath_, loadedTable_, rows_, loaded_, env().libraryBusyTimeoutMs); },
            reload))
        return;
    // Only after a save succeeds does loaded_ take the saved rows, which the next save receives.
    loaded_ = rows_.rows();
    // What another program saved meanwhile in values left untouched here shows as saved.
    FillGrid();
    showRow(rows_.current());
    editsDone();
}

bool LineEditWindow::tellOwnBreak(const db::RowsBreakRule& e) {
    // A row of the user's that cannot be a wire would make Kolvar refuse the whole table: shown,
    // and told as a value left 0 (1036) when the rule says a figure is missing, else by the bound
    // broken (1060).
    showBrokenRow(e.row());
    // A missing figure gets one message; any other rule kind gets the other, naming the broken
    // bound.
    if (e.kind() == engdata::RuleKind::Missing)
        showCatalogBox(box(), msg::WireValueZero, msg::TitleInput, MessageIcon::Exclamation);
    else
        showCatalogBox(box(), msg::WireRowImpossible, msg::TitleInput, MessageIcon::Exclamation,
                       MessageButtons::Ok, engdata::ruleBreakText(e.broken()));
    return true;
}

void LineEditWindow::tellDamage(const db::RowsBreakRule& e) {
    // The broken row, when it lies within rows_, becomes current before the message so the boxes
    // show it.
    showBrokenRow(e.row());
    showTableDamaged(box(), mLibPath_, e.table(), e.broken(), mendInEditor());
}

void LineEditWindow::showBrokenRow(int row) {
    // A row outside rows_ leaves the current row and the boxes unchanged.
    if (row < 1 || row > rows_.count()) return;
    rows_.setCurrent(row);
    showRow(row);
}

void LineEditWindow::editsDone() {
    mDirty_ = false;
    // Add, delete and both price commands come back on, and save goes off until the next edit.
    for (QPushButton* b : {cmd1_, cmd3_, cmd5_, cmd6_}) b->setEnabled(true);
    cmd4_->setEnabled(false);
    combo1_->setEnabled(true);
}

}  // namespace kolvar::tabulo
