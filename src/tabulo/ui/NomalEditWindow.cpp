#include "tabulo/ui/NomalEditWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "db/Database.h"
#include "engdata/TableSaves.h"
#include "tabulo/Captions.h"
#include "tabulo/ConfigTables.h"
#include "tabulo/PositionalSave.h"
#include "tabulo/TabuloCatalog.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetLayout.h"

namespace kolvar::tabulo {

using uikit::FlexGrid;

namespace {
constexpr int kListRows = 20;  // rows of the table list at design
}

NomalEditWindow::NomalEditWindow(const EditorEnv& env, QWidget* parent)
    : EditorWindow(env, QStringLiteral("通用数据编辑器"), 2640, 9960, 5175, true, parent),
      dlgCD_(*env.dialogs) {
    setObjectName(QStringLiteral("frmNomal"));
    // The table list.
    frames_[0] = frame(this, QStringLiteral("Frame1_0"), QStringLiteral("数据表名"), 120, 480, 3630, 4560);
    grid2_ = new FlexGrid(frames_[0]);
    grid2_->setObjectName(QStringLiteral("MSFlexGrid2"));
    grid2_->setRows(2);
    grid2_->setCols(3);
    grid2_->setFixedRows(1);
    grid2_->setFixedCols(0);
    uikit::setHeader(grid2_, {QStringLiteral("序号"), QStringLiteral("数据表名")}, {600, 2510, 280});
    place(grid2_, 120, 300, 3420, 300);
    grid1_ = new FlexGrid(frames_[0]);
    grid1_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid1_->setCols(2);
    grid1_->setFixedRows(0);
    grid1_->setFixedCols(0);
    grid1_->setRows(kListRows);
    uikit::setColWidths(grid1_, {600, 2510});
    grid1_->setVerticalScrollBarOn(true);
    place(grid1_, 120, 585, 3420, 3855);

    // The record editor.
    frames_[1] = frame(this, QStringLiteral("Frame1_1"), QStringLiteral("数据编辑"), 3870, 480, 4230, 4560);
    labels_[0] = label(frames_[1], QStringLiteral("Label1_0"), QStringLiteral("序号"), 120, 330, 1620, 240);
    text1_[0] = lineBox(frames_[1], QStringLiteral("Text1_0"), 1800, 300, 2280, 300);
    text1_[0]->setReadOnly(true);
    for (int k = 1; k <= 8; ++k) {
        const int top = 300 + 360 * k;
        labels_[static_cast<size_t>(k)] =
            label(frames_[1], QStringLiteral("Label1_%1").arg(k), QString(), 120, top + 30, 1620, 240);
        labels_[static_cast<size_t>(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text1_[static_cast<size_t>(k)] =
            lineBox(frames_[1], QStringLiteral("Text1_%1").arg(k), 1800, top, 2280, 300);
    }
    labels_[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QWidget* picture1 = new QWidget(frames_[1]);
    picture1->setObjectName(QStringLiteral("Picture1"));
    place(picture1, 90, 3600, 4050, 840);
    cmd8_ = button(picture1, QStringLiteral("Command8"), QStringLiteral("首项(&F)"), 0, 0, 960, 360);
    cmd9_ = button(picture1, QStringLiteral("Command9"), QStringLiteral("上一项(&P)"), 1030, 0, 960, 360);
    cmd10_ = button(picture1, QStringLiteral("Command10"), QStringLiteral("下一项(&N)"), 2060, 0, 960, 360);
    cmd11_ = button(picture1, QStringLiteral("Command11"), QStringLiteral("末项(&L)"), 3090, 0, 960, 360);
    cmd3_ = button(picture1, QStringLiteral("Command3"), QStringLiteral("添加(&A)"), 0, 450, 1300, 360);
    cmd5_ = button(picture1, QStringLiteral("Command5"), QStringLiteral("删除(&D)"), 1375, 450, 1300, 360);
    cmd4_ = button(picture1, QStringLiteral("Command4"), QStringLiteral("保存(&S)"), 2750, 450, 1300, 360);

    // The file button, the configuration-table group and the exit button.
    cmd2_ = button(this, QStringLiteral("Command2"), QStringLiteral("打开数据库(&O)"), 8220, 600, 1620, 420);
    frames_[2] = frame(this, QStringLiteral("Frame1_2"), QString(), 8220, 1260, 1620, 2520);
    labels_[10] =
        label(frames_[2], QStringLiteral("Label1_10"), QStringLiteral("IsoMLib库操作"), 90, 240, 1440, 240);
    labels_[10]->setAlignment(Qt::AlignCenter);
    picture2_ = new QWidget(frames_[2]);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    place(picture2_, 90, 600, 1440, 1800);
    cmd6_ = button(picture2_, QStringLiteral("Command6"), QStringLiteral("添加表(&N)"), 0, 0, 1440, 400);
    labels_[9] = label(picture2_, QStringLiteral("Label1_9"), QStringLiteral("表名"), 0, 560, 1440, 240);
    text3_ = lineBox(picture2_, QStringLiteral("Text3"), 0, 840, 1440, 300);
    text3_->setText(QStringLiteral("New"));
    cmd7_ = button(picture2_, QStringLiteral("Command7"), QStringLiteral("删除表(&C)"), 0, 1320, 1440, 400);
    cmd1_ = button(this, QStringLiteral("Command1"), QStringLiteral("退出(&X)"), 8220, 4560, 1620, 420);

    for (int k = 1; k <= 8; ++k)
        connect(text1_[static_cast<size_t>(k)], &QLineEdit::textEdited, this, [this, k] {
            if (!table_.isOpen()) return;
            mDirty_ = true;
            cmd4_->setEnabled(true);
        });
    connect(grid1_, &FlexGrid::clicked, this, [this] { clickTableRow(grid1_->Row()); });
    connect(cmd2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmd8_, &QPushButton::clicked, this, [this] {
        if (table_.first()) showRecord();
        SetNavState();
    });
    connect(cmd9_, &QPushButton::clicked, this, [this] {
        if (!table_.previous()) return;
        showRecord();
        SetNavState();
    });
    connect(cmd10_, &QPushButton::clicked, this, [this] {
        if (!table_.next()) return;
        showRecord();
        SetNavState();
    });
    connect(cmd11_, &QPushButton::clicked, this, [this] {
        if (table_.last()) showRecord();
        SetNavState();
    });
    connect(cmd3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmd5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(cmd4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(cmd6_, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(cmd7_, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(cmd1_, &QPushButton::clicked, this, [this] { close(); });
}

void NomalEditWindow::loadEditor() {
    // The record commands need an open table.
    setRecordCommands(false);
}

void NomalEditWindow::setRecordCommands(bool on) {
    for (QPushButton* b : {cmd8_, cmd9_, cmd10_, cmd11_, cmd3_, cmd5_, cmd4_}) b->setEnabled(on);
}

std::string NomalEditWindow::libraryKind() const {
    // The file name as the folder lists it; nothing when no such file exists.
    if (!db::filePresent(mDbPath_)) return {};
    return std::filesystem::path(mDbPath_).filename().string();
}

std::string NomalEditWindow::caption(const std::string& name) const {
    return GetCaption(libraryKind(), mTableName_, name);
}

void NomalEditWindow::Command2_Click() {
    table_.release();
    setRecordCommands(false);
    mDbPath_ = programFile("Lib/");
    dlgCD_.DialogTitle = " " + std::string(catalogText(msg::TextOpenDatabase));
    dlgCD_.Filter = "(TechLib.MDB)|TechLib.MDB|(WorkLib.MDB)|WorkLib.MDB|(IsoMLib.MDB)|IsoMLib.MDB";
    dlgCD_.InitDir = mDbPath_;
    if (!dlgCD_.ShowOpen()) return;
    mDbPath_ = dlgCD_.FileName;
    if (!db::filePresent(mDbPath_)) return;
    for (QWidget* w :
         {static_cast<QWidget*>(cmd6_), static_cast<QWidget*>(cmd7_), static_cast<QWidget*>(text3_),
          static_cast<QWidget*>(labels_[9]), static_cast<QWidget*>(labels_[10])})
        w->setEnabled(false);
    std::vector<std::string> names;
    // Silently: a file that cannot be listed leaves the list as it was.
    if (!readQuietly([&] { names = listGeneralTables(mDbPath_, libraryKindOf(libraryKind())); })) return;
    grid1_->setRedraw(false);
    grid1_->Clear();
    if (static_cast<int>(names.size()) > kListRows) grid1_->setRows(static_cast<int>(names.size()));
    for (size_t k = 0; k < names.size(); ++k) {
        const int row = static_cast<int>(k);
        grid1_->setTextMatrix(row, 0, QString::number(k + 1));
        grid1_->setCellAlignment(row, 0, FlexGrid::AlignCenterCenter);
        grid1_->setTextMatrix(row, 1, QString::fromStdString(names[k]));
    }
    grid1_->setRedraw(true);
}

void NomalEditWindow::clickTableRow(int row) {
    if (row < 0 || row >= grid1_->Rows()) return;
    grid1_->setCol(1);
    const std::string name = grid1_->TextMatrix(row, 1).toStdString();
    if (name.find_first_not_of(' ') == std::string::npos) return;
    openTable(name, 1);
}

void NomalEditWindow::openTable(const std::string& name, int position) {
    mTableName_ = name;
    for (int k = 1; k <= 8; ++k) text1_[static_cast<size_t>(k)]->clear();
    const bool opened = table_.open(mDbPath_, name, env().libraryBusyTimeoutMs);
    if (table_.tooManyFields()) {
        // Nothing of the table is held or shown, and no caption of another table stays beside
        // the empty boxes; the record commands are off below.
        frames_[1]->setTitle(QString());
        for (int k = 1; k <= 8; ++k) labels_[static_cast<size_t>(k)]->clear();
        text1_[0]->clear();
        showCatalogBox(box(), msg::TooManyFields, msg::TitleOperation, MessageIcon::Information,
                       MessageButtons::Ok, name);
    }
    if (opened) {
        table_.go(position);
        showRecord();
        frames_[1]->setTitle(
            QString::fromStdString(caption(name) + " " + std::string(catalogText(msg::TextEdit))));
        for (int k = 1; k <= 8; ++k) labels_[static_cast<size_t>(k)]->clear();
        for (int k = 1; k <= table_.fieldCount(); ++k)
            labels_[static_cast<size_t>(k)]->setText(
                QString::fromStdString(caption(table_.fieldNames()[static_cast<size_t>(k - 1)])));
    }
    setRecordCommands(table_.isOpen());
    SetNavState();
    cmd4_->setEnabled(false);
}

void NomalEditWindow::showRecord() {
    const auto shown = table_.shown();
    if (!shown) return;
    shown_ = shown->values;
    for (int k = 1; k <= table_.fieldCount(); ++k)
        text1_[static_cast<size_t>(k)]->setText(
            QString::fromStdString(shown->values[static_cast<size_t>(k - 1)]));
    text1_[0]->setText(QString::fromStdString(shown->id));
}

void NomalEditWindow::SetNavState() {
    setNavButtons(cmd8_, cmd9_, cmd10_, cmd11_, table_.isOpen() ? table_.recordCount() : 0,
                  table_.currentRecord());
}

void NomalEditWindow::lockUntilSave() {
    for (QWidget* w :
         {static_cast<QWidget*>(frames_[0]), static_cast<QWidget*>(cmd2_), static_cast<QWidget*>(cmd3_),
          static_cast<QWidget*>(cmd5_), static_cast<QWidget*>(cmd8_), static_cast<QWidget*>(cmd9_),
          static_cast<QWidget*>(cmd10_), static_cast<QWidget*>(cmd11_)})
        w->setEnabled(false);
    cmd4_->setEnabled(true);
    mDirty_ = true;
}

void NomalEditWindow::Command3_Click() {
    if (!table_.isOpen()) return;
    try {
        table_.add();
    } catch (const RowsBreakRule& e) {
        // The table with the record added would break its rule: nothing was written.
        refusedByRule(e);
        return;
    } catch (const db::DbError& e) {
        // Refused by the database: nothing changed and nothing to save. A cause of the file's is
        // told (tellLibraryFault): in use, as the user can wait for it, and one that cannot be
        // opened or written, moved or deleted since the open, a full disk, which take nothing more.
        tellLibraryFault(box(), e);
        return;
    }
    text1_[0]->setText(QString::number(table_.recordCount()));
    // The new record takes what the boxes show when it is saved, where it holds something else.
    const auto added = table_.shown();
    shown_ = added ? added->values : std::vector<std::string>{};
    lockUntilSave();
}

void NomalEditWindow::Command5_Click() {
    if (!table_.isOpen() || table_.recordCount() < 1) return;
    try {
        table_.remove();
    } catch (const RowsBreakRule& e) {
        // The table without the record would break its rule (a configuration short of a layer):
        // the record stays.
        refusedByRule(e);
        return;
    } catch (const db::DbError& e) {
        // Refused by the database: the record stays. A cause of the file's is told
        // (tellLibraryFault).
        tellLibraryFault(box(), e);
        return;
    }
    lockUntilSave();
}

void NomalEditWindow::refusedByRule(const RowsBreakRule& e) {
    tellRefusedByRule(e, [this] { openTable(mTableName_, table_.currentRecord()); });
}

void NomalEditWindow::Command4_Click() {
    if (!table_.isOpen()) return;
    const bool afterDelete = table_.deletePending();
    std::vector<std::string> boxes;
    // A box the user left as the record was shown is not written: what another program saved
    // in that field since stays (GeneralTable::save).
    for (int k = 1; k <= 8; ++k) boxes.push_back(text1_[static_cast<size_t>(k)]->text().toStdString());
    std::vector<int> refused;
    // A refused save is rolled back: the record as it was, the edits still pending. A record
    // another program deleted meanwhile is not written: Yes to the question shows the table as
    // stored now, at the same place, no edits pending; No keeps the edits.
    const auto reload = [this] {
        openTable(mTableName_, table_.currentRecord());
        frames_[0]->setEnabled(true);
        for (QPushButton* b : {cmd2_, cmd3_, cmd5_}) b->setEnabled(true);
        mDirty_ = false;
    };
    if (!saveOrTell([&] { refused = table_.save(boxes, shown_); }, reload)) return;
    if (!refused.empty()) {
        std::string names;
        for (int k : refused) {
            if (!names.empty()) names += "、";
            names += caption(table_.fieldNames()[static_cast<size_t>(k - 1)]);
        }
        showCatalogBox(box(), msg::NotStored, msg::TitleInput, MessageIcon::Information, MessageButtons::Ok,
                       names);
        return;
    }
    // The boxes show the record as stored now; after a delete nothing was written, and they show
    // the record that now stands at the position.
    if (afterDelete)
        for (int k = 0; k <= 8; ++k) text1_[static_cast<size_t>(k)]->clear();
    showRecord();
    frames_[0]->setEnabled(true);
    for (QPushButton* b : {cmd2_, cmd3_, cmd5_}) b->setEnabled(true);
    SetNavState();
    cmd4_->setEnabled(false);
    mDirty_ = false;
}

bool NomalEditWindow::tellOwnBreak(const RowsBreakRule& e) {
    // A configuration's layer that Kolvar would refuse, typed or left by an add or a delete, is
    // not written: the edits stay pending to be put right.
    if (libraryKindOf(libraryKind()) != LibraryKind::Iso) return false;
    showCatalogBox(box(), msg::InsulationRowImpossible, msg::TitleInput, MessageIcon::Exclamation,
                   MessageButtons::Ok, engdata::ruleBreakText(e.broken()));
    return true;
}

void NomalEditWindow::tellDamage(const RowsBreakRule& e) {
    // The record is one of the table shown: mended here, record by record.
    showTableDamaged(box(), mDbPath_, e.table(), e.broken(), mendInEditor());
}

void NomalEditWindow::Command6_Click() {
    const ConfigResult r = createConfigTable(programFile("Lib/IsoMLib.mdb"), text3_->text().toStdString());
    if (r.outcome == ConfigOutcome::Duplicate) showPlainBox(box(), r.description, msg::TitleDuplicateTable);
}

void NomalEditWindow::Command7_Click() {
    deleteConfigTable(programFile("Lib/IsoMLib.mdb"), text3_->text().toStdString());
}

}  // namespace kolvar::tabulo
