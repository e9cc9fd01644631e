#include "tabulo/ui/ColorEditWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/Text.h"
#include "db/Database.h"
#include "tabulo/TabuloCatalog.h"

namespace kolvar::tabulo {

namespace {

constexpr const char* kComponentCaptions[3] = {"红", "绿", "蓝"};

QColor colourOf(const std::array<int32_t, 3>& c) {
    return QColor(shownComponent(c[0]), shownComponent(c[1]), shownComponent(c[2]));
}

void setBack(QLabel* l, const QColor& c) {
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}

}  // namespace

ColorEditWindow::ColorEditWindow(const EditorEnv& env, QWidget* parent)
    : EditorWindow(env, QStringLiteral("引线颜色编辑"), 2265, 5280, 3600, true, parent) {
    setObjectName(QStringLiteral("frmColorEdit"));
    QGroupBox* f = frame(this, QStringLiteral("Frame1"), QString(), 120, 420, 5055, 2130);
    label(f, QStringLiteral("Label1_0"), QStringLiteral("颜色浏览"), 720, 240, 720, 180);
    label(f, QStringLiteral("Label1_1"), QStringLiteral("序    号"), 240, 600, 720, 180);
    text1_[0] = lineBox(f, QStringLiteral("Text1_0"), 1020, 540, 1125, 270);
    label(f, QStringLiteral("Label1_2"), QStringLiteral("颜色名称"), 240, 1050, 720, 180);
    text1_[1] = lineBox(f, QStringLiteral("Text1_1"), 1020, 990, 1125, 270);
    label(f, QStringLiteral("Label1_10"), QStringLiteral("颜色示例"), 240, 1605, 720, 180);
    QLabel* box5 = label(f, QStringLiteral("Label1_5"), QString(), 1020, 1440, 1125, 480);
    box5->setFrameShape(QFrame::Box);
    label2_ = label(f, QStringLiteral("Label2"), QString(), 1200, 1545, 765, 270);
    label3_ = label(f, QStringLiteral("Label3"), QStringLiteral("字颜色"), 1305, 1590, 540, 180);
    label3_->setAlignment(Qt::AlignCenter);
    label(f, QStringLiteral("Label1_3"), QStringLiteral("背景色"), 2760, 240, 540, 180);
    label(f, QStringLiteral("Label1_4"), QStringLiteral("前景色"), 4080, 240, 540, 180);
    const char* rgb[3] = {"红", "绿", "蓝"};
    const int tops[3] = {540, 900, 1260};
    const int backLabels[3] = {9, 8, 7};
    const int foreLabels[3] = {14, 13, 12};
    for (int i = 0; i < 3; ++i) {
        label(f, QStringLiteral("Label1_%1").arg(backLabels[i]), QString::fromUtf8(rgb[i]), 2400,
              tops[i] + 60, 180, 180);
        text1_[static_cast<size_t>(2 + i)] =
            lineBox(f, QStringLiteral("Text1_%1").arg(2 + i), 2640, tops[i], 855, 270);
        label(f, QStringLiteral("Label1_%1").arg(foreLabels[i]), QString::fromUtf8(rgb[i]), 3720,
              tops[i] + 60, 180, 180);
        text1_[static_cast<size_t>(5 + i)] =
            lineBox(f, QStringLiteral("Text1_%1").arg(5 + i), 3960, tops[i], 855, 270);
    }
    label4_ = label(f, QStringLiteral("Label4"), QString(), 2640, 1680, 870, 240);
    label5_ = label(f, QStringLiteral("Label5"), QString(), 3960, 1680, 870, 240);
    label2_->lower();
    box5->lower();

    cmd8_ = button(this, QStringLiteral("Command8"), QStringLiteral("首  项(&F)"), 240, 2700, 1155, 360);
    cmd3_ = button(this, QStringLiteral("Command3"), QStringLiteral("上一项(&P)"), 1480, 2700, 1155, 360);
    cmd5_ = button(this, QStringLiteral("Command5"), QStringLiteral("下一项(&N)"), 2720, 2700, 1155, 360);
    cmd6_ = button(this, QStringLiteral("Command6"), QStringLiteral("末  项(&L)"), 3960, 2700, 1155, 360);
    cmd2_ = button(this, QStringLiteral("Command2"), QStringLiteral("添加(&A)"), 240, 3120, 1155, 360);
    cmd4_ = button(this, QStringLiteral("Command4"), QStringLiteral("删除(&D)"), 1480, 3120, 1155, 360);
    cmd7_ = button(this, QStringLiteral("Command7"), QStringLiteral("保  存(&S)"), 2720, 3120, 1155, 360);
    cmd1_ = button(this, QStringLiteral("Command1"), QStringLiteral("退出(&X)"), 3960, 3120, 1155, 360);

    for (int i = 0; i < 8; ++i) {
        connect(text1_[static_cast<size_t>(i)], &QLineEdit::textChanged, this,
                [this, i] { Text1_Change(i); });
        // Every change the user makes (typed, pasted, deleted, dropped, composed by an input
        // method) marks edits pending; the window's own settings of the text do not.
        if (i > 0)
            connect(text1_[static_cast<size_t>(i)], &QLineEdit::textEdited, this, [this] { markEdited(); });
    }
    connect(text1_[0], &QLineEdit::returnPressed, this, [this] { jump(); });
    connect(cmd8_, &QPushButton::clicked, this, [this] { go(1); });
    connect(cmd3_, &QPushButton::clicked, this, [this] {
        if (loaded_) go(rows_.current() - 1 >= 1 ? rows_.current() - 1 : rows_.current());
    });
    connect(cmd5_, &QPushButton::clicked, this, [this] {
        if (loaded_) go(rows_.current() + 1 <= rows_.count() ? rows_.current() + 1 : rows_.current());
    });
    connect(cmd6_, &QPushButton::clicked, this, [this] { go(rows_.count()); });
    connect(cmd2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmd4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(cmd7_, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(cmd1_, &QPushButton::clicked, this, [this] { close(); });

    timer1_.setInterval(100);
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void ColorEditWindow::loadEditor() {
    timer1_.start();
    mDbPath_ = programFile("Lib/WorkLib.mdb");
    if (!db::findFileCaseBlind(mDbPath_)) {
        offerNothing();
        showCatalogBox(box(), msg::WorkLibMissing, msg::TitleFileMissing, MessageIcon::Information);
        return;
    }
    loadTable();
}

void ColorEditWindow::loadTable() {
    asLoaded_.clear();
    if (!readQuietly([&] { asLoaded_ = loadColours(mDbPath_); })) {
        // Nothing shown, and the user is told the library cannot be read, as Kolvar tells at
        // its start. A load that stopped part-way holds nothing: no save can write rows not
        // read back.
        asLoaded_.clear();
        rows_.clear();
        loaded_ = false;
        mDirty_ = false;
        offerNothing();
        showCatalogBox(box(), msg::LibraryDamaged, msg::TitleLibraryData, MessageIcon::Information);
        return;
    }
    rows_.assign(asLoaded_);
    loaded_ = true;
    mDirty_ = false;
    cmd7_->setEnabled(false);
    rows_.setCurrent(1);
    ShowRecord();
    SetNavState();
}

void ColorEditWindow::offerNothing() {
    for (QLineEdit* e : text1_) e->setEnabled(false);
    for (QPushButton* b : {cmd8_, cmd3_, cmd5_, cmd6_, cmd2_, cmd4_, cmd7_}) b->setEnabled(false);
}

void ColorEditWindow::ShowRecord() {
    const int k = rows_.current();
    if (k < 1) return;
    const ColourRow r = rows_[k];
    text1_[0]->setText(QString::number(r.recNo));
    text1_[1]->setText(QString::fromStdString(r.name));
    // A component typed beyond what it holds shows as typed.
    auto shown = [&r](size_t slot, int32_t value) {
        return r.unheld[slot].empty() ? QString::number(value) : QString::fromStdString(r.unheld[slot]);
    };
    for (size_t c = 0; c < 3; ++c) {
        text1_[2 + c]->setText(shown(c, r.back[c]));
        text1_[5 + c]->setText(shown(3 + c, r.fore[c]));
    }
}

void ColorEditWindow::SetNavState() {
    setNavButtons(cmd8_, cmd3_, cmd5_, cmd6_, rows_.count(), rows_.current());
}

void ColorEditWindow::Text1_Change(int index) {
    const int k = rows_.current();
    if (k < 1 || index == 0) return;
    ColourRow& r = rows_[k];
    const std::string text = text1_[static_cast<size_t>(index)]->text().toStdString();
    if (index == 1) {
        r.name = Trim(text);
        return;
    }
    // The component follows the whole text, never a part of it typed on the way: a number
    // beyond the 32-bit range is kept as typed, for the save to refuse.
    const auto value = componentOf(text);
    r.unheld[static_cast<size_t>(index - 2)] = value ? std::string() : text;
    if (!value) return;
    if (index <= 4)
        r.back[static_cast<size_t>(index - 2)] = *value;
    else
        r.fore[static_cast<size_t>(index - 5)] = *value;
}

void ColorEditWindow::markEdited() {
    if (!loaded_) return;  // no table: nothing could be saved
    mDirty_ = true;
    cmd7_->setEnabled(true);
}

void ColorEditWindow::go(int record) {
    if (!loaded_ || rows_.count() < 1) return;
    rows_.setCurrent(record);
    ShowRecord();
    SetNavState();
}

void ColorEditWindow::jump() {
    if (!loaded_ || rows_.count() < 1) return;
    const auto n = componentOf(text1_[0]->text().toStdString());
    int k = n ? *n : 1;
    if (k < 1) k = 1;
    if (k > rows_.count()) k = rows_.count();
    go(k);
}

void ColorEditWindow::Command2_Click() {
    if (!loaded_) return;
    ColourRow fresh;
    fresh.recNo = rows_.count() + 1;
    fresh.back = {0, 0, 0};
    fresh.fore = {255, 255, 255};
    rows_.setCurrent(0);  // always after the last record
    const int k = rows_.insert(fresh);
    rows_.setCurrent(k);
    mDirty_ = true;
    ShowRecord();
    cmd7_->setEnabled(true);
}

void ColorEditWindow::Command4_Click() {
    if (!loaded_ || !rows_.remove()) return;
    mDirty_ = true;
    ShowRecord();
    cmd7_->setEnabled(true);
}

void ColorEditWindow::Command7_Click() {
    if (!loaded_ || rows_.count() < 1) return;
    // A component the table cannot hold: the user is told which, its record is shown, nothing
    // is written and the edits stay pending to be put right.
    for (int k = 1; k <= rows_.count(); ++k) {
        const ColourRow& r = rows_[k];
        for (size_t slot = 0; slot < r.unheld.size(); ++slot) {
            if (r.unheld[slot].empty()) continue;
            const std::string text = Trim(r.unheld[slot]);
            go(k);
            showNotSaved(box(), "序号" + std::to_string(r.recNo) + " " + r.name + " " +
                                    (slot < 3 ? "背景色" : "前景色") + kComponentCaptions[slot % 3] + "：" +
                                    text);
            return;
        }
    }
    // A refused save is rolled back: the table as it was, the edits still pending.
    // A table changed by another program since the load is never written over by position:
    // Yes to the question shows it as it is now, No keeps the rows and the edits pending.
    if (!saveOrTell([&] { saveColours(mDbPath_, rows_, asLoaded_, env().libraryBusyTimeoutMs); },
                    [this] { loadTable(); }))
        return;
    asLoaded_ = rows_.rows();
    // What another program saved meanwhile in components left untouched here shows as saved.
    ShowRecord();
    cmd7_->setEnabled(false);
    mDirty_ = false;
}

void ColorEditWindow::Timer1_Timer() {
    const int k = rows_.current();
    if (k < 1) return;
    const ColourRow& r = rows_[k];
    const QColor back = colourOf(r.back), fore = colourOf(r.fore);
    setBack(label4_, back);
    setBack(label2_, back);
    setBack(label5_, fore);
    QPalette p = label3_->palette();
    p.setColor(QPalette::WindowText, fore);
    label3_->setPalette(p);
}

bool ColorEditWindow::tellOwnBreak(const db::RowsBreakRule& e) {
    // A colour without a name (the rule's one figure missing): its record shown, 1050.
    if (e.kind() != engdata::RuleKind::Missing) return false;
    if (e.row() >= 1 && e.row() <= rows_.count()) go(e.row());
    showCatalogBox(box(), msg::NoColourName, msg::TitleInput, MessageIcon::Information);
    return true;
}

void ColorEditWindow::tellDamage(const db::RowsBreakRule& e) {
    if (e.row() >= 1 && e.row() <= rows_.count()) go(e.row());
    showTableDamaged(box(), mDbPath_, e.table(), e.broken(), mendInEditor());
}

}  // namespace kolvar::tabulo
