#include "engdata/ui/BobbinSelDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "engdata/AppContext.h"
#include "shell/MessageCatalog.h"
#include "shell/MessageIds.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/GuardedConnect.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::engdata {

namespace {

constexpr int kColWidths[] = {720, 600, 900, 900, 900, 1100, 900, 870};
const QString kMark = QStringLiteral("●");
constexpr int kCenter = 4;  // flexAlignCenterCenter

// The leading number of a box; a figure beyond a Double reads as 0.
double number(const QString& text) {
    try {
        return Val(text.toStdString());
    } catch (const RuntimeFault&) {
        return 0;
    }
}

QString str(float v) {
    return QString::fromStdString(Str(v));
}

}  // namespace

BobbinSelDialog::BobbinSelDialog(AppContext& ctx, MessageBoxSeam& box, const QString& caption,
                                 QWidget* parent)
    : QDialog(parent), ctx_(ctx), box_(box) {
    setObjectName(QStringLiteral("frmBobbinSel"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(uikit::defaultFormFont());
    setFixedSize(uikit::twipsSize(7900, 6300));

    auto* title = new QLabel(QStringLiteral("选择&编辑骨架"), this);
    title->setObjectName(QStringLiteral("lblName"));
    title->setFont(uikit::headingFont());
    title->setGeometry(uikit::twipsRect(240, 120, 4000, 480));

    grid1_ = new uikit::FlexGrid(this);
    grid1_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid1_->setRows(2);  // one fixed row of heads; the second lies below the visible height
    grid1_->setCols(9);
    grid1_->setFixedRows(1);
    grid1_->setFixedCols(0);
    const char* heads[] = {"规格",       "叠厚",     "初级宽度", "次级宽度", "线包厚度",
                           "骨架外周长", "成本价格", "选择",     ""};
    for (int c = 0; c < 9; ++c) {
        grid1_->setColWidth(c, c < 8 ? kColWidths[c] : 280);
        grid1_->setTextMatrix(0, c, QString::fromUtf8(heads[c]));
        grid1_->setCellAlignment(0, c, kCenter);
    }
    grid1_->setGeometry(uikit::twipsRect(240, 720, 7410, 300));

    grid2_ = new uikit::FlexGrid(this);
    grid2_->setObjectName(QStringLiteral("MSFlexGrid2"));
    grid2_->setRows(20);
    grid2_->setCols(8);
    grid2_->setFixedRows(0);
    grid2_->setFixedCols(2);
    for (int c = 0; c < 8; ++c) grid2_->setColWidth(c, kColWidths[c]);
    grid2_->setGeometry(uikit::twipsRect(240, 1020, 7410, 3000));
    // About twelve rows show: a longer list and its add row are reached by scrolling (the
    // head grid's last column stands over the scroll bar).
    grid2_->setVerticalScrollBarOn(true);
    // The row clicked is the row under the mouse, also where the click lands on the grey size
    // and stack columns, which do not move the grid's current cell.
    uikit::connectGuarded(box_, grid2_, &uikit::FlexGrid::clicked, this, [this] {
        MSFlexGrid2_Click(grid2_->MouseRow() >= 0 ? grid2_->MouseRow() : grid2_->Row());
    });

    auto* current = new QLabel(QStringLiteral("当前骨架数据"), this);
    current->setObjectName(QStringLiteral("Label1_0"));
    current->setGeometry(uikit::twipsRect(240, 4140, 1400, 255));
    for (int i = 0; i < 5; ++i) {
        texts_[i] = new QLineEdit(this);
        texts_[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        texts_[i]->setAlignment(Qt::AlignCenter);
        texts_[i]->setEnabled(false);
        // Each box stands under its column of the list (columns 2 to 6).
        const int lefts[] = {1560, 2460, 3360, 4260, 5360};
        texts_[i]->setGeometry(uikit::twipsRect(lefts[i], 4440, kColWidths[i + 2], 300));
    }
    check1_ = new QCheckBox(this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setEnabled(false);
    check1_->setGeometry(uikit::twipsRect(6260 + 300, 4470, 300, 255));

    const char* hints[] = {"编辑数据：", "单击数据行。", "添加数据：", "单击空白行。"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(hints[i]), this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i + 1));
        l->setGeometry(uikit::twipsRect(240 + (i % 2) * 1100, 5000 + (i / 2) * 300, 1200, 255));
    }
    auto* ok = new QPushButton(QStringLiteral("确定(&S)"), this);
    ok->setObjectName(QStringLiteral("Command3"));
    ok->setGeometry(uikit::twipsRect(4200, 5200, 1300, 400));
    ok->setAutoDefault(false);
    uikit::connectGuarded(box_, ok, &QPushButton::clicked, this, [this] { return Command3_Click(); });
    auto* close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    close->setObjectName(QStringLiteral("Command4"));
    close->setGeometry(uikit::twipsRect(5800, 5200, 1300, 400));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    listProblem_ = ListBobbin();
}

void BobbinSelDialog::showRow(int r, const BobbinEntry& b, bool chosen) {
    const QString cells[] = {QString::fromStdString(ctx_.Design.CoreSpec),
                             str(ctx_.Design.StackThick),
                             str(b.widthy),
                             str(b.widthf),
                             str(b.thick),
                             str(b.ld),
                             QString::fromStdString(bobbinPriceText(b.price)),
                             chosen ? kMark : QString()};
    for (int c = 0; c < 8; ++c) {
        grid2_->setTextMatrix(r, c, cells[c]);
        grid2_->setCellAlignment(r, c, kCenter);
    }
}

Problem BobbinSelDialog::ListBobbin() {
    list_ = listBobbins(ctx_);
    const int count = listedCount();
    if (count > 19) grid2_->setRows(count + 3);
    for (int r = 0; r < count; ++r) {
        const BobbinEntry& b = list_.listed[static_cast<size_t>(r)];
        showRow(r, b, b.chosen);
    }
    return takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail);
}

// Empties the list, the boxes and the choice, for a fresh listing.
void BobbinSelDialog::clearList() {
    for (int r = 0; r < grid2_->Rows(); ++r)
        for (int c = 0; c < grid2_->Cols(); ++c) grid2_->setTextMatrix(r, c, QString());
    grid2_->setRows(20);
    row_ = -1;
    for (QLineEdit* t : texts_) {
        t->clear();
        t->setEnabled(false);
    }
    check1_->setChecked(false);
}

void BobbinSelDialog::MSFlexGrid2_Click(int row) {
    const int count = bobbinRows();
    row_ = row > count ? count : row;
    for (int i = 0; i < 5; ++i) {
        texts_[i]->setText(QString::fromStdString(StrD(number(grid2_->TextMatrix(row, i + 2)))));
        texts_[i]->setEnabled(true);
    }
    check1_->setChecked(grid2_->TextMatrix(row, 7) == kMark);
}

Problem BobbinSelDialog::Command3_Click() {
    BobbinEntry typed;
    float* sizes[] = {&typed.widthy, &typed.widthf, &typed.thick, &typed.ld};
    try {
        for (int i = 0; i < 4; ++i) *sizes[i] = CSng(number(texts_[i]->text()));
        typed.price = Currency::fromDouble(number(texts_[4]->text())).toDouble();
    } catch (const RuntimeFault&) {
        // A figure no bobbin can have (beyond a Single or the money range).
        return Problem{msg::BobbinDataInvalid};
    }
    const int count = bobbinRows();
    const int shownRow = row_ < 0 ? count : row_;
    const int code = storeBobbin(ctx_, list_, static_cast<size_t>(shownRow), typed);
    if (code == msg::BobbinTableChanged) {
        // The row and rule the table as it would stand breaks, when that refused the save.
        const Problem changed = takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail);
        if (!askMessage(box_, code, changed.detail)) return kNoProblem;
        clearList();
        return ListBobbin();
    }
    if (code != 0) return takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail);
    // A bobbin added on the add row keeps that row; the add row moves below it.
    if (grid2_->Rows() < bobbinRows() + 1) grid2_->setRows(bobbinRows() + 3);
    // The mark moves to the stored bobbin, whose row shows the boxes as typed.
    for (int r = 0; r <= count; ++r) grid2_->setTextMatrix(r, 7, QString());
    showRow(shownRow, typed, true);
    for (int i = 0; i < 5; ++i) grid2_->setTextMatrix(shownRow, i + 2, texts_[i]->text());
    check1_->setChecked(true);
    return kNoProblem;
}

}  // namespace kolvar::engdata
