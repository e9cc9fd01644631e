#include "tabulo/ui/BobbinEditWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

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

constexpr int kWidths[10] = {500, 650, 650, 850, 850, 850, 990, 850, 850, 850};
const char* const kMark = "●";

// A guard for the window's own setting of boxes and check boxes: those changes mark no edit.
class Filling {
public:
    explicit Filling(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Filling() { flag_ = was_; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    bool& flag_;
    bool was_;
};

QString shortText(float v) {
    return QString::fromStdString(Str(v));
}

// The captions of the number columns (1..6), as the grid's header names them.
constexpr const char* kNumberCaptions[7] = {"",         "叠厚",       "初级宽度", "次级宽度",
                                            "线包厚度", "骨架外周长", "价格"};

// A number cell as the grid and its box show it: the text typed when its number could not be
// held, else the value (the price with its leading zero).
QString cellText(const BobbinRow& r, int c) {
    const size_t k = static_cast<size_t>(c);
    if (!r.unheld[k].empty()) return QString::fromStdString(r.unheld[k]);
    return c == kBobPrice ? QString::fromStdString(shownNumber(r.v[k])) : shortText(r.v[k]);
}

}  // namespace

BobbinEditWindow::BobbinEditWindow(const EditorEnv& env, QWidget* parent)
    : EditorWindow(env, QStringLiteral("骨架数据编辑"), 2265, 8790, 5805, false, parent),
      dlgCD_(*env.dialogs) {
    setObjectName(QStringLiteral("frmBobbinEdit"));
    QGroupBox* f = frame(this, QStringLiteral("Frame1"), QStringLiteral("数据编辑"), 120, 420, 8565, 4770);
    grid2_ = new FlexGrid(f);
    grid2_->setObjectName(QStringLiteral("MSFlexGrid2"));
    grid2_->setRows(2);
    grid2_->setCols(11);
    grid2_->setFixedRows(1);
    grid2_->setFixedCols(0);
    QList<int> widths(std::begin(kWidths), std::end(kWidths));
    widths << 280;
    uikit::setHeader(
        grid2_,
        {QStringLiteral("序号"), QStringLiteral("规格"), QStringLiteral("叠厚"), QStringLiteral("初级宽度"),
         QStringLiteral("次级宽度"), QStringLiteral("线包厚度"), QStringLiteral("骨架外周长"),
         QStringLiteral("价格"), QStringLiteral("尺寸选择"), QStringLiteral("骨架选择")},
        widths);
    place(grid2_, 135, 300, 8275, 300);
    grid1_ = new FlexGrid(f);
    grid1_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid1_->setCols(10);
    grid1_->setFixedRows(0);
    grid1_->setFixedCols(0);
    grid1_->setRows(15);
    uikit::setColWidths(grid1_, QList<int>(std::begin(kWidths), std::end(kWidths)));
    grid1_->setVerticalScrollBarOn(true);
    place(grid1_, 135, 585, 8275, 3285);

    const int lefts[7] = {675, 1320, 1960, 2810, 3660, 4510, 5515};
    const int ws[7] = {650, 650, 850, 850, 850, 1005, 850};
    for (int i = 0; i < 7; ++i)
        text1_[static_cast<size_t>(i)] =
            lineBox(f, QStringLiteral("Text1_%1").arg(i), lefts[i], 3900, ws[i], 270);
    for (QLineEdit* e : text1_) e->installEventFilter(this);
    check2_ = new QCheckBox(f);
    check2_->setObjectName(QStringLiteral("Check2"));
    place(check2_, 6745, 3920, 255, 255);
    check1_ = new QCheckBox(f);
    check1_->setObjectName(QStringLiteral("Check1"));
    place(check1_, 7570, 3920, 255, 255);
    QWidget* strip = new QWidget(f);
    strip->setObjectName(QStringLiteral("Picture1"));
    place(strip, 4170, 4275, 4230, 390);
    cmd3_ = button(strip, QStringLiteral("Command3"), QStringLiteral("添加(&A)"), 0, 0, 1335, 360);
    cmd5_ = button(strip, QStringLiteral("Command5"), QStringLiteral("删除(&D)"), 1440, 0, 1335, 360);
    cmd10_ = button(strip, QStringLiteral("Command10"), QStringLiteral("保存(&S)"), 2880, 0, 1335, 360);
    cmd1_ = button(this, QStringLiteral("Command1"), QStringLiteral("选择骨架库(&O)"), 330, 5310, 1695, 360);
    label(this, QStringLiteral("Label1"), QStringLiteral("选择结构表"), 2280, 5370, 900, 240);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    place(combo1_, 3240, 5325, 1200, 330);
    cmd2_ = button(this, QStringLiteral("Command2"), QStringLiteral("退出(&X)"), 7080, 5310, 1455, 360);

    for (int i = 0; i < 7; ++i) {
        connect(text1_[static_cast<size_t>(i)], &QLineEdit::textChanged, this,
                [this, i] { Text1_Change(i); });
        connect(text1_[static_cast<size_t>(i)], &QLineEdit::textEdited, this, [this] { markEdited(); });
    }
    connect(check2_, &QCheckBox::toggled, this, [this](bool on) { checkChanged(false, on); });
    connect(check1_, &QCheckBox::toggled, this, [this](bool on) { checkChanged(true, on); });
    connect(combo1_, &QComboBox::activated, this,
            [this](int index) { Combo1_Click(combo1_->itemText(index)); });
    connect(grid1_, &FlexGrid::clicked, this, [this] { clickGridRow(grid1_->Row()); });
    connect(cmd1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmd3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmd5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(cmd10_, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(cmd2_, &QPushButton::clicked, this, [this] { close(); });
}

void BobbinEditWindow::loadEditor() {
    rows_.clear();
    setBoxesEnabled(false);
    cmd10_->setEnabled(false);
}

void BobbinEditWindow::setBoxesEnabled(bool on) {
    for (QLineEdit* e : text1_) e->setEnabled(on);
    check1_->setEnabled(on);
    check2_->setEnabled(on);
}

void BobbinEditWindow::Command1_Click() {
    dlgCD_.DialogTitle = " " + std::string(catalogText(msg::TextOpenBobbinLib));
    dlgCD_.Filter =
        "(EIIronLib.MDB)|EIIronLib.MDB|(EIFIronLib.MDB)|EIFIronLib.MDB|(GEBIronLib.MDB)|GEBIronLib.MDB";
    dlgCD_.InitDir = programFile("Lib/");
    // The proposal names the library as the folder holds it: a name in other capitals would
    // not open where file names are told apart by case.
    const auto proposed = db::findFileCaseBlind(programFile("Lib/EIFIronLib.MDB"));
    dlgCD_.FileName = proposed ? std::filesystem::path(*proposed).filename().string() : "EIFIronLib.MDB";
    // A cancel keeps the library chosen before, so the tables listed stay loadable.
    if (!dlgCD_.ShowOpen()) return;
    std::vector<std::string> names;
    // Not a database, or more than three bobbin tables: the user is told, and the selector
    // stays as it was.
    if (!readQuietly([&] { names = listBobbinTables(dlgCD_.FileName); })) {
        showCatalogBox(box(), msg::LibraryDamaged, msg::TitleLibraryData, MessageIcon::Information);
        return;
    }
    mLibPath_ = dlgCD_.FileName;
    combo1_->clear();
    for (const auto& n : names) combo1_->addItem(QString::fromStdString(n));
    combo1_->setCurrentIndex(-1);
    // The rows of the library before go with it: none of them may be saved into this one.
    showNoTable();
}

void BobbinEditWindow::showNoTable() {
    // No library: nothing is read, and the editor is left with no rows and no table to save.
    loadTable({}, {});
}

void BobbinEditWindow::chooseTable(const QString& name) {
    if (!combo1_->isEnabled()) return;
    const int i = combo1_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) return;
    combo1_->setCurrentIndex(i);
    Combo1_Click(name);
}

void BobbinEditWindow::Combo1_Click(const QString& name) {
    loadTable(mLibPath_, name.toStdString());
}

void BobbinEditWindow::loadTable(const std::string& libPath, const std::string& table) {
    BobbinTableData data;
    // A table that cannot be read shows empty (below), and the user is told why.
    const bool loaded = !libPath.empty() && readQuietly([&] { data = loadBobbinTable(libPath, table); });
    const bool unread = !libPath.empty() && !loaded;
    if (!loaded) {
        // Nothing read part-way, nor the table before, can be saved over this one.
        data = {};
        loadedLib_.clear();
        loadedTable_.clear();
    } else {
        loadedLib_ = libPath;
        loadedTable_ = table;
    }
    rows_.assign(std::move(data.rows));
    loaded_ = rows_.rows();
    ids_ = std::move(data.ids);
    // No row is current after a load: the boxes wait for a click.
    {
        Filling guard(filling_);
        for (QLineEdit* e : text1_) e->clear();
        check1_->setChecked(false);
        check2_->setChecked(false);
    }
    setBoxesEnabled(false);
    FillGrid();
    cmd10_->setEnabled(false);
    if (unread) showCatalogBox(box(), msg::LibraryDamaged, msg::TitleLibraryData, MessageIcon::Information);
}

void BobbinEditWindow::FillGrid() {
    grid1_->setRedraw(false);
    grid1_->Clear();
    grid1_->setRows(rows_.count());
    for (int i = 1; i <= rows_.count(); ++i) {
        const BobbinRow& r = rows_[i];
        const int g = i - 1;
        const int id = i <= static_cast<int>(ids_.size()) ? ids_[static_cast<size_t>(i - 1)] : i;
        grid1_->setTextMatrix(g, 0, QString::number(id));
        grid1_->setTextMatrix(g, 1, QString::fromStdString(r.specId));
        for (int c = 1; c <= 6; ++c) grid1_->setTextMatrix(g, c + 1, cellText(r, c));
        grid1_->setTextMatrix(g, 8, r.selected ? QString::fromUtf8(kMark) : QString());
        grid1_->setTextMatrix(g, 9, r.spSelect ? QString::fromUtf8(kMark) : QString());
        for (int c = 0; c < 10; ++c) grid1_->setCellAlignment(g, c, FlexGrid::AlignCenterCenter);
    }
    grid1_->setRedraw(true);
}

void BobbinEditWindow::showRow(int row) {
    if (row < 1 || row > rows_.count()) return;
    const BobbinRow r = rows_[row];
    Filling guard(filling_);
    text1_[0]->setText(QString::fromStdString(r.specId));
    for (int c = 1; c <= 6; ++c) text1_[static_cast<size_t>(c)]->setText(cellText(r, c));
    check2_->setChecked(r.selected);
    check1_->setChecked(r.spSelect);
}

void BobbinEditWindow::clickGridRow(int gridRow) {
    if (loadedTable_.empty() || gridRow < 0 || gridRow >= rows_.count()) return;
    // What was typed into the row current until now shows in the grid as another is chosen.
    FillGrid();
    rows_.setCurrent(gridRow + 1);
    setBoxesEnabled(true);
    showRow(rows_.current());
}

bool BobbinEditWindow::eventFilter(QObject* watched, QEvent* event) {
    // Typed values show in the grid when a box takes the focus while edits are pending.
    if (event->type() == QEvent::FocusIn && mDirty_ && !loadedTable_.empty())
        for (QLineEdit* e : text1_)
            if (watched == e) FillGrid();
    return EditorWindow::eventFilter(watched, event);
}

void BobbinEditWindow::Text1_Change(int index) {
    const int row = rows_.current();
    if (row < 1 || loadedTable_.empty()) return;
    const QString text = text1_[static_cast<size_t>(index)]->text();
    if (index == 0) {
        rows_[row].specId = text.toStdString();
        return;
    }
    const size_t c = static_cast<size_t>(index);
    takeTyped(text.toStdString(), rows_[row].v[c], rows_[row].unheld[c]);
}

void BobbinEditWindow::checkChanged(bool spSelect, bool checked) {
    const int row = rows_.current();
    if (row < 1 || loadedTable_.empty()) return;
    (spSelect ? rows_[row].spSelect : rows_[row].selected) = checked;
    if (!filling_) markEdited();
}

void BobbinEditWindow::markEdited() {
    if (loadedTable_.empty()) return;
    mDirty_ = true;
    combo1_->setEnabled(false);
    cmd1_->setEnabled(false);
    cmd10_->setEnabled(true);
}

void BobbinEditWindow::Command3_Click() {
    if (loadedTable_.empty()) return;
    BobbinRow fresh;
    fresh.specId = "0";
    fresh.selected = fresh.spSelect = true;
    const int row = rows_.insert(fresh);
    if (static_cast<int>(ids_.size()) < rows_.count()) ids_.push_back(rows_.count());
    rows_.setCurrent(row);
    setBoxesEnabled(true);
    showRow(row);
    FillGrid();
    markEdited();
}

void BobbinEditWindow::Command5_Click() {
    if (loadedTable_.empty() || !rows_.remove()) return;
    FillGrid();
    showRow(rows_.current());
    markEdited();
}

void BobbinEditWindow::Command10_Click() {
    // A table of fewer rows than a bobbin table holds is not saved: nothing happens.
    if (loadedTable_.empty() || rows_.count() < kLeastBobbinRows) return;
    // A number a Single cannot hold (no value the row could hand the save): the user is told
    // which cell, its row stands in the boxes, nothing is written and the edits stay pending.
    if (const UnheldCell bad = firstUnheldCell(rows_); bad.row > 0) {
        tellCell(bad.row, bad.col);
        return;
    }
    // A refused save is rolled back: the table as it was, the edits still pending. The rows go
    // back where they came from, whatever library was chosen since.
    const std::string lib = loadedLib_, table = loadedTable_;
    const auto reload = [this, lib, table] {
        loadTable(lib, table);
        mDirty_ = false;
        cmd1_->setEnabled(true);
        combo1_->setEnabled(true);
    };
    if (!saveOrTell([&] { saveBobbinTable(lib, table, rows_, loaded_, env().libraryBusyTimeoutMs); }, reload))
        return;
    loaded_ = rows_.rows();
    // What another program saved meanwhile in values left untouched here shows as saved.
    FillGrid();
    showRow(rows_.current());
    mDirty_ = false;
    cmd1_->setEnabled(true);
    combo1_->setEnabled(true);
    cmd10_->setEnabled(false);
}

bool BobbinEditWindow::tellOwnBreak(const db::RowsBreakRule& e) {
    // The row shown, and the editor's message for what the rule says was broken: a price beyond
    // its money field (1055, the table's one sum, named by its cell), a size no core record holds
    // (1031), a size left 0 (1032), the order (1041), two marks in a run (1042), or a bobbin that
    // cannot be on its core, named by its bound (1061).
    if (e.kind() == engdata::RuleKind::Money) {
        tellCell(e.row(), kBobPrice);
        return true;
    }
    showBrokenRow(e.row());
    switch (e.kind()) {
        case engdata::RuleKind::UnknownSize:
            showCatalogBox(box(), msg::BobbinSizeInvalid, msg::TitleInput, MessageIcon::Exclamation,
                           MessageButtons::Ok, engdata::ruleBreakText(e.broken()));
            break;
        case engdata::RuleKind::Missing:
            showCatalogBox(box(), msg::BobbinDataEmpty, msg::TitleInput, MessageIcon::Information);
            break;
        case engdata::RuleKind::Order:
            showCatalogBox(box(), msg::BobbinOrder, msg::TitleInput, MessageIcon::Exclamation);
            break;
        case engdata::RuleKind::TwoMarks:
            showCatalogBox(box(), msg::BobbinSelectTwiceInRun, msg::TitleInput, MessageIcon::Exclamation);
            break;
        case engdata::RuleKind::Bound:
        case engdata::RuleKind::Money:
            showCatalogBox(box(), msg::BobbinRowImpossible, msg::TitleInput, MessageIcon::Exclamation,
                           MessageButtons::Ok, engdata::ruleBreakText(e.broken()));
            break;
    }
    return true;
}

void BobbinEditWindow::tellCell(int row, int col) {
    if (row < 1 || row > rows_.count()) return;
    showBrokenRow(row);
    const std::string cell = "第" + std::to_string(row) + "行 " + rows_[row].specId + " " +
                             kNumberCaptions[col] + "：" + Trim(cellText(rows_[row], col).toStdString());
    // A price is told as beyond the money field; any other number as beyond its type.
    if (col == kBobPrice)
        showMoneyOutOfRange(box(), cell);
    else
        showNotSaved(box(), cell);
}

void BobbinEditWindow::tellDamage(const db::RowsBreakRule& e) {
    // A bobbin row is mended here; the core table beside it (the whole table broken by it) only
    // by an intact library.
    showBrokenRow(e.row());
    showTableDamaged(box(), loadedLib_, e.table(), e.broken(),
                     e.row() > 0 ? mendInEditor() : mendCoreLibrary());
}

void BobbinEditWindow::showBrokenRow(int row) {
    if (row < 1 || row > rows_.count()) return;
    rows_.setCurrent(row);
    setBoxesEnabled(true);
    showRow(row);
}

}  // namespace kolvar::tabulo
