#include "tabulo/ui/CostEditWindows.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "engdata/TableRules.h"
#include "engdata/TableSaves.h"
#include "tabulo/NumberText.h"
#include "tabulo/TabuloCatalog.h"

namespace kolvar::tabulo {

namespace {

// The captions of the ten cost boxes, in the order of kCostFields.
constexpr const char* kCostCaptions[10] = {"紧固件", "胶带等", "绝缘漆", "屏蔽层", "其  它",
                                           "用  电", "设  备", "厂  房", "工  时", "管  理"};

// A core price as its box shows it.
QString priceBoxText(double price) {
    return QString::fromStdString(Str(CSng(price)));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Shared

bool CostEditorBase::editsPending() const {
    return combo1_ && !combo1_->isEnabled();
}

void CostEditorBase::makeSelector(int captionLeft, int top, int comboLeft) {
    label(this, QStringLiteral("Label2"), QStringLiteral("选择铁心库:"), captionLeft, top + 60,
          comboLeft - captionLeft, 240);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    for (const char* item : kCoreLibraries) combo1_->addItem(QString::fromLatin1(item));
    combo1_->setCurrentIndex(-1);
    place(combo1_, comboLeft, top, 1900, 330);
    connect(combo1_, &QComboBox::activated, this, [this](int item) { loadLibrary(item); });
}

void CostEditorBase::chooseLibrary(int item) {
    if (!combo1_->isEnabled() || item < 0 || item >= combo1_->count()) return;
    combo1_->setCurrentIndex(item);
    loadLibrary(item);
}

std::optional<std::string> CostEditorBase::chosenLibrary(int item) {
    const std::string name = Trim(combo1_->itemText(item).toStdString());
    mLibPath_ = programFile("Lib/" + name);
    auto found = db::findFileCaseBlind(mLibPath_);
    if (!found) {
        showPlainBox(box(), combo1_->itemText(item).toUpper().toStdString(), msg::TitleFileMissing);
        return std::nullopt;
    }
    mLibPath_ = *found;
    return found;
}

void CostEditorBase::tellDamage(const db::RowsBreakRule& e) {
    showTableDamaged(box(), mLibPath_, e.table(), e.broken(), mendCoreLibrary());
}

// ---------------------------------------------------------------------------------------
// Core unit prices

IrBoEditWindow::IrBoEditWindow(const EditorEnv& env, QWidget* parent)
    : CostEditorBase(env, QStringLiteral("铁心成本编辑"), 2265, 8145, 3975, true, parent) {
    setObjectName(QStringLiteral("frmIrBoEdit"));
    QGroupBox* f = frame(this, QStringLiteral("Frame1"), QString(), 120, 480, 7905, 3030);
    for (int col = 0; col < 3; ++col) {
        const int left = 150 + col * 2580;
        label(f, QStringLiteral("Label1_%1").arg(41 + col), QStringLiteral("铁心规格 单价(元/Kg)"), left, 150,
              2400, 240);
        for (int i = 0; i < 10; ++i) {
            const int k = col * 10 + i;
            const int top = 420 + i * 255;
            labels_[static_cast<size_t>(k)] =
                label(f, QStringLiteral("Label1_%1").arg(k + 1), QString(), left, top + 15, 1000, 225);
            boxes_[static_cast<size_t>(k)] =
                lineBox(f, QStringLiteral("Text1_%1").arg(k + 1), left + 1080, top, 1200, 240);
            boxes_[static_cast<size_t>(k)]->setEnabled(false);
            connect(boxes_[static_cast<size_t>(k)], &QLineEdit::textEdited, this, [this, k] {
                changed_.insert(k + 1);
                combo1_->setEnabled(false);
            });
        }
    }
    makeSelector(240, 3570, 1320);
    cmd7_ = button(this, QStringLiteral("Command7"), QStringLiteral("保  存(&S)"), 4800, 3555, 1335, 360);
    cmd1_ = button(this, QStringLiteral("Command1"), QStringLiteral("退  出(&X)"), 6570, 3555, 1335, 360);
    connect(cmd7_, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(cmd1_, &QPushButton::clicked, this, [this] { close(); });
}

void IrBoEditWindow::ClearRows() {
    for (int k = 0; k < kMaxPriceRows; ++k) {
        labels_[static_cast<size_t>(k)]->clear();
        boxes_[static_cast<size_t>(k)]->clear();
        boxes_[static_cast<size_t>(k)]->setEnabled(false);
    }
    changed_.clear();
    loadedRows_ = 0;
    loadedSizes_.clear();
    loadedPrices_.clear();
}

void IrBoEditWindow::loadLibrary(int item) {
    ClearRows();
    // A failed load leaves the mark off: the selector works again.
    combo1_->setEnabled(true);
    if (!chosenLibrary(item)) return;
    std::vector<CorePriceRow> rows;
    // Silently: a library that cannot be read shows no prices.
    if (!readQuietly([&] { rows = loadCorePrices(mLibPath_); })) return;
    for (size_t k = 0; k < rows.size(); ++k) {
        labels_[k]->setText(QString::fromStdString(rows[k].specId));
        boxes_[k]->setText(priceBoxText(rows[k].price));
        boxes_[k]->setEnabled(true);
        loadedSizes_.push_back(rows[k].specId);
        loadedPrices_.push_back(rows[k].price);
    }
    loadedRows_ = static_cast<int>(rows.size());
}

void IrBoEditWindow::Command7_Click() {
    if (combo1_->isEnabled() || loadedRows_ == 0) return;
    std::vector<PriceEdit> edits;
    for (int k : changed_)
        if (k <= loadedRows_)
            edits.push_back({k, boxes_[static_cast<size_t>(k - 1)]->text().toStdString(),
                             loadedPrices_[static_cast<size_t>(k - 1)]});
    // A price beyond a Double, which no save could carry: the user is told which, nothing is
    // written, and the edits stay pending to be put right. (One the library's money field cannot
    // hold the save refuses by the core table's rule: tellOwnBreak.)
    if (const int bad = firstPriceBeyondADouble(edits); bad >= 0) {
        tellPrice(edits[static_cast<size_t>(bad)].position);
        return;
    }
    // A refused save is rolled back; the edits stay pending.
    std::vector<CorePriceRow> stored;
    if (!saveOrTell(
            [&] { stored = saveCorePrices(mLibPath_, loadedSizes_, edits, env().libraryBusyTimeoutMs); },
            [this] { loadLibrary(combo1_->currentIndex()); }))
        return;
    // The boxes show what the library holds now: the prices saved as the library took them, a
    // box whose text was not taken the price kept, and what another program saved meanwhile.
    for (size_t k = 0; k < stored.size() && k < loadedSizes_.size(); ++k) {
        boxes_[k]->setText(priceBoxText(stored[k].price));
        loadedPrices_[k] = stored[k].price;
    }
    changed_.clear();
    combo1_->setEnabled(true);
}

bool IrBoEditWindow::tellOwnBreak(const db::RowsBreakRule& e) {
    // The one value the editor writes is a price: one its field cannot hold, named by its box.
    if (e.kind() != engdata::RuleKind::Money || e.broken().field != engdata::kSysIronMoneyFields[0] ||
        e.row() < 1 || e.row() > loadedRows_)
        return false;
    tellPrice(e.row());
    return true;
}

void IrBoEditWindow::tellPrice(int position) {
    showMoneyOutOfRange(box(), Label1(position)->text().toStdString() + " 单价(元/Kg)：" +
                                   Trim(Text1(position)->text().toStdString()));
}

// ---------------------------------------------------------------------------------------
// Other costs

OtherCostWindow::OtherCostWindow(const EditorEnv& env, QWidget* parent)
    : CostEditorBase(env, QStringLiteral("其它成本数据编辑"), 3015, 5760, 3825, true, parent) {
    setObjectName(QStringLiteral("frmOtherCost"));
    QGroupBox* f = frame(this, QStringLiteral("Frame1"), QString(), 120, 480, 5520, 2700);
    label(f, QStringLiteral("Label3"), QStringLiteral("铁心规格"), 240, 255, 780, 240);
    spec_ = label(f, QStringLiteral("Label1"), QString(), 1080, 225, 1400, 270);
    spec_->setAutoFillBackground(true);
    spec_->setBackgroundRole(QPalette::Base);
    spec_->setAlignment(Qt::AlignCenter);
    label(f, QStringLiteral("Label4"), QStringLiteral("计量单位：元"), 3600, 255, 1200, 240);
    auto* rule = new QFrame(f);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    place(rule, 120, 600, 5280, 30);
    for (int k = 0; k < 10; ++k) {
        const int col = k / 5, i = k % 5;
        const int left = col == 0 ? 240 : 2880;
        const int top = 720 + i * 300;
        label(f, QStringLiteral("Label2_%1").arg(k + 1), QString::fromUtf8(kCostCaptions[k]), left, top + 30,
              720, 240);
        boxes_[static_cast<size_t>(k)] =
            lineBox(f, QStringLiteral("Text1_%1").arg(k + 1), left + 780, top, 1500, 270);
        connect(boxes_[static_cast<size_t>(k)], &QLineEdit::textChanged, this,
                [this, k] { Text1_Change(k + 1); });
        connect(boxes_[static_cast<size_t>(k)], &QLineEdit::textEdited, this, [this] {
            if (mCurRec_ < 1) return;
            changed_.insert(mCurRec_);
            combo1_->setEnabled(false);
            cmd7_->setEnabled(true);
        });
    }
    QWidget* panel = new QWidget(f);
    panel->setObjectName(QStringLiteral("Picture1"));
    place(panel, 120, 2250, 5280, 360);
    cmd3_ = button(panel, QStringLiteral("Command3"), QStringLiteral("首  项(&F)"), 0, 0, 960, 360);
    cmd4_ = button(panel, QStringLiteral("Command4"), QStringLiteral("上一项(&P)"), 1020, 0, 960, 360);
    cmd5_ = button(panel, QStringLiteral("Command5"), QStringLiteral("下一项(&N)"), 2040, 0, 960, 360);
    cmd6_ = button(panel, QStringLiteral("Command6"), QStringLiteral("末  项(&L)"), 3060, 0, 960, 360);
    cmd7_ = button(panel, QStringLiteral("Command7"), QStringLiteral("保  存(&S)"), 4260, 0, 1020, 360);
    makeSelector(240, 3330, 1320);
    cmd1_ = button(this, QStringLiteral("Command1"), QStringLiteral("退  出(&X)"), 4305, 3315, 1335, 360);

    connect(cmd3_, &QPushButton::clicked, this, [this] { go(1); });
    connect(cmd4_, &QPushButton::clicked, this, [this] {
        if (mCurRec_ >= 2) go(mCurRec_ - 1);
    });
    connect(cmd5_, &QPushButton::clicked, this, [this] {
        if (mCurRec_ < static_cast<int>(rows_.size())) go(mCurRec_ + 1);
    });
    connect(cmd6_, &QPushButton::clicked, this, [this] { go(static_cast<int>(rows_.size())); });
    connect(cmd7_, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(cmd1_, &QPushButton::clicked, this, [this] { close(); });
}

void OtherCostWindow::loadEditor() {
    // Nothing to navigate or save before a library is loaded.
    SetNavState();
    cmd7_->setEnabled(false);
}

void OtherCostWindow::loadLibrary(int item) {
    if (!chosenLibrary(item)) return;
    std::vector<CostRow> rows;
    // Silently: what cannot be read shows empty (below).
    const bool ok = readQuietly([&] { rows = loadOtherCosts(mLibPath_); });
    rows_ = ok ? std::move(rows) : std::vector<CostRow>();
    loaded_ = rows_;
    changed_.clear();
    mCurRec_ = static_cast<int>(rows_.size());
    if (mCurRec_ > 0) {
        ShowRecord(mCurRec_);
    } else {
        // After a failed or partial load nothing is shown and nothing can be saved.
        showing_ = true;
        spec_->clear();
        for (QLineEdit* b : boxes_) b->clear();
        showing_ = false;
    }
    SetNavState();
    cmd7_->setEnabled(false);
}

void OtherCostWindow::ShowRecord(int p) {
    if (p < 1 || p > static_cast<int>(rows_.size())) return;
    const CostRow& r = rows_[static_cast<size_t>(p - 1)];
    shownCosts_ = r.cost;
    showing_ = true;
    spec_->setText(QString::fromStdString(r.specId));
    // A box whose typed number could not be held shows that text again, as typed.
    for (size_t k = 0; k < 10; ++k)
        boxes_[k]->setText(
            QString::fromStdString(r.unheld[k].empty() ? shownNumber(r.cost[k]) : r.unheld[k]));
    showing_ = false;
}

void OtherCostWindow::SetNavState() {
    setNavButtons(cmd3_, cmd4_, cmd5_, cmd6_, static_cast<int>(rows_.size()), mCurRec_);
}

void OtherCostWindow::go(int p) {
    if (rows_.empty()) return;
    mCurRec_ = p;
    ShowRecord(p);
    SetNavState();
}

void OtherCostWindow::Text1_Change(int k) {
    if (showing_ || mCurRec_ < 1 || mCurRec_ > static_cast<int>(rows_.size())) return;
    CostRow& r = rows_[static_cast<size_t>(mCurRec_ - 1)];
    const size_t c = static_cast<size_t>(k - 1);
    const std::string text = boxes_[c]->text().toStdString();
    // The cost follows the whole text, never a part of it typed on the way ("1e4" of "1e40"):
    // a number above 0 is taken, anything else leaves the cost shown with the record, and a
    // number a Single cannot hold is kept as typed for the save to refuse.
    const std::optional<float> v = typedSingle(text);
    r.unheld[c] = v ? std::string() : text;
    r.cost[c] = v && *v > 0 ? *v : shownCosts_[c];
}

void OtherCostWindow::Command7_Click() {
    if (combo1_->isEnabled() || rows_.empty()) return;
    // A refused save is rolled back; the edits stay pending.
    const std::vector<int> positions(changed_.begin(), changed_.end());
    // A cost a Single cannot hold, which no save could carry: the user is told which, nothing is
    // written, and the edits stay pending to be put right. (One its money field cannot hold the
    // save refuses by the core table's rule: tellOwnBreak.)
    if (const CostCell bad = firstCostUnheld(rows_, positions); bad.position > 0) {
        tellCost(bad.position, bad.cost);
        return;
    }
    const auto reload = [this] {
        combo1_->setEnabled(true);
        loadLibrary(combo1_->currentIndex());
    };
    std::vector<CostRow> stored;
    if (!saveOrTell([&] { stored = saveOtherCosts(mLibPath_, rows_, loaded_, env().libraryBusyTimeoutMs); },
                    reload))
        return;
    // The editor holds and shows what the library holds now: the costs saved, a box whose text
    // was not taken the cost kept, and what another program saved meanwhile, so that a later
    // edit starts from there.
    rows_ = std::move(stored);
    loaded_ = rows_;
    ShowRecord(mCurRec_);
    changed_.clear();
    cmd7_->setEnabled(false);
    combo1_->setEnabled(true);
}

bool OtherCostWindow::tellOwnBreak(const db::RowsBreakRule& e) {
    // A cost its field cannot hold, named by its box.
    if (e.kind() != engdata::RuleKind::Money || e.row() < 1 || e.row() > static_cast<int>(rows_.size()))
        return false;
    for (int c = 0; c < 10; ++c)
        if (e.broken().field == kCostFields[c]) {
            tellCost(e.row(), c);
            return true;
        }
    return false;
}

void OtherCostWindow::tellCost(int position, int cost) {
    const CostRow& r = rows_[static_cast<size_t>(position - 1)];
    const size_t c = static_cast<size_t>(cost);
    showMoneyOutOfRange(box(), r.specId + " " + kCostCaptions[c] + "：" +
                                   (r.unheld[c].empty() ? shownNumber(r.cost[c]) : Trim(r.unheld[c])));
}

}  // namespace kolvar::tabulo
