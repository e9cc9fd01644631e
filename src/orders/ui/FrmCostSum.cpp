/*
 * Lays out the cost report window and moves text between its boxes and the CostForm held by
 * CostReport. build creates every widget once, from twip positions. It keeps the cost boxes in
 * cells_ by column and row, and the summary boxes in text5_ by index. Each button command goes
 * through run: readBoxes copies the boxes into the form, the command runs under the message-box
 * guard, and showBoxes copies the form back. So CostReport only ever works on the form and never
 * on the widgets. Form_Load places the window and loads the report.
 */
#include "orders/ui/FrmCostSum.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/Fault.h"
#include "shell/CommandGuard.h"
#include "shell/MessageCatalog.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::orders {

namespace {

using uikit::twipsRect;

// Top of a row in the frame (twips).
int rowTop(int row) {
    // Rows 1 to 4 and rows 5 to 16 form two bands, each row 270 twips below the one before. For
    // example, row 3 is at 720 + 2*270 = 1260, and row 5 starts the second band at 1860. The core
    // row has its own top. Any other row is measured from kBobbinRow, so kBobbinRow itself sits at
    // 720, level with row 1.
    if (row <= 4) return 720 + (row - 1) * 270;
    if (row <= 16) return 1860 + (row - 5) * 270;
    if (row == kCoreRow) return 5160;
    return 720 + (row - kBobbinRow) * 270;
}

// Left edges of columns 1 to 4 of the left table. Each column is 795 twips wide, so each starts
// where the last ends (540 + 795 = 1335).
constexpr int kColumnLeft[4] = {540, 1335, 2130, 2925};

// The summary boxes: index, label, left, top, width (twips, in the window).
struct SummarySpec {
    int index;
    const char* label;
    int left, top, width;
};

// Boxes narrower than 1000 twips get their label on the same line, to the left; wider ones get it
// 255 twips above. index picks the text5_ and Text5 slot, so the order of this table only sets the
// build order.
constexpr SummarySpec kSummary[] = {
    {2, "毛利率(%)", 7320, 420, 795},
    {3, "税率(%)", 7320, 780, 795},
    {4, "件数(只)", 7320, 1140, 795},
    {1, "单件成本(元)", 6480, 1635, 1635},
    {5, "单件价格(元)", 6480, 2172, 1635},
    {9, "总成本(元)", 6480, 2709, 1635},
    {6, "总价格(元)", 6480, 3246, 1635},
    {7, "单位功率成本(元/W)", 6480, 3783, 1635},
    {8, "单位功率价格(元/W)", 6480, 4320, 1635},
};

const QColor kHeadingColor(10, 121, 153);

}  // namespace

FrmCostSum::FrmCostSum(AppContext& ctx, CostReportHost& host, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      box_(host.messageBox()),
      report_(std::make_unique<CostReport>(ctx, host)) {
    setObjectName(QStringLiteral("frmCostSum"));
    setModal(true);
    setFixedSize(uikit::twipsSize(kWidth, kHeight));
    // build reads width() to centre the heading, so the fixed size has to be set before it runs.
    build();
}

FrmCostSum::~FrmCostSum() = default;

QLineEdit* FrmCostSum::cell(int column, int row) const {
    // Row indexes the arrays directly because slot 0 of each column is unused. An in-range call
    // can still return null for columns 2 and 3 of right-table rows, which build never creates.
    if (column < 1 || column > 4 || row < 1 || row > kCostRows) return nullptr;
    return cells_[column - 1][row];
}

void FrmCostSum::build() {
    auto* title = new QLabel(QStringLiteral("变压器成本报告"), this);
    title->setObjectName(QStringLiteral("lblName"));
    title->setFont(uikit::headingFont());
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, kHeadingColor);
    title->setPalette(pal);
    title->adjustSize();
    // The heading stands centred over the frame's top edge, in front of it.
    title->move((width() - title->width()) / 2, -2);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* frame = new uikit::SheetFrame(QString(), uikit::SheetFrame::Kind::Box, this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipsRect(120, 360, 6225, 5655));
    frame->stackUnder(title);

    auto label = [&](QWidget* parent, const QString& name, const QString& text, int l, int t, int w,
                     Qt::Alignment align = Qt::AlignCenter) {
        auto* lb = new QLabel(text, parent);
        lb->setObjectName(name);
        lb->setGeometry(twipsRect(l, t, w, 255));
        lb->setAlignment(align | Qt::AlignVCenter);
        return lb;
    };
    auto makeBox = [&](QWidget* parent, const QString& name, int l, int t, int w) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(name);
        b->setGeometry(twipsRect(l, t, w, 270));
        b->setAlignment(Qt::AlignCenter);
        b->setTextMargins(0, 0, 0, 0);
        return b;
    };

    // Headings of the two tables.
    label(frame, QStringLiteral("Label2_0"), QStringLiteral("线/铁心成本"), 240, 180, 3480);
    label(frame, QStringLiteral("Label2_1"), QStringLiteral("其它成本"), 3840, 180, 2130);
    label(frame, QStringLiteral("Label1_29"), QStringLiteral("序号"), 120, 450, 420);
    label(frame, QStringLiteral("Label1_30"), QStringLiteral("线径(mm)"), 540, 450, 795);
    weightHeading_ = label(frame, QStringLiteral("Label1_31"), QStringLiteral("重量(Kg)"), 1335, 450, 795);
    label(frame, QStringLiteral("Label1_32"), QStringLiteral("单价(元)"), 2130, 450, 795);
    label(frame, QStringLiteral("Label1_33"), QStringLiteral("成本(元)"), 2925, 450, 795);
    label(frame, QStringLiteral("Label1_34"), QStringLiteral("序号"), 3840, 450, 540);
    label(frame, QStringLiteral("Label1_35"), QStringLiteral("名称"), 4380, 450, 795);
    label(frame, QStringLiteral("Label1_36"), QStringLiteral("成本(元)"), 5175, 450, 795);

    for (int r = 1; r <= kCostRows; ++r) {
        const int top = rowTop(r);
        // Rows from kBobbinRow on go to the right table, which has only a name box (column 1) and
        // a cost box (column 4).
        const bool right = r >= kBobbinRow;
        label(frame, QStringLiteral("Label1_%1").arg(r), QString::number(r), right ? 3840 : 120, top,
              right ? 540 : 420);
        for (int c = 1; c <= 4; ++c) {
            if (right && (c == 2 || c == 3)) continue;
            const int left = right ? (c == 1 ? 4380 : 5175) : kColumnLeft[c - 1];
            QLineEdit* b = makeBox(frame, QStringLiteral("Text%1_%2").arg(c).arg(r), left, top, 795);
            // From kCoreRow on, the column-1 text cannot be typed over.
            if (c == 1 && r >= kCoreRow) b->setReadOnly(true);
            cells_[c - 1][r] = b;
        }
    }
    label(frame, QStringLiteral("Label3_0"), QStringLiteral("线成本小计         (元)"), 3840, 4860, 2280,
          Qt::AlignLeft);
    text5_[0] = makeBox(frame, QStringLiteral("Text5_0"), 4875, 5140, 1215);

    for (const SummarySpec& s : kSummary) {
        // The small boxes (indices 2, 3, 4) keep their labels at 6480 and stay editable. Every
        // wide box is made read-only.
        const bool small = s.width < 1000;
        if (small)
            label(this, QStringLiteral("Label3_%1").arg(s.index), QString::fromUtf8(s.label), 6480, s.top,
                  840, Qt::AlignLeft);
        else
            label(this, QStringLiteral("Label3_%1").arg(s.index), QString::fromUtf8(s.label), s.left,
                  s.top - 255, s.width, Qt::AlignLeft);
        QLineEdit* b = makeBox(this, QStringLiteral("Text5_%1").arg(s.index), s.left, s.top, s.width);
        if (!small && s.index != 2 && s.index != 3 && s.index != 4) b->setReadOnly(true);
        if (s.index == 5 || s.index == 6) {
            QFont f = b->font();
            f.setBold(true);
            b->setFont(f);
        }
        text5_[s.index] = b;
    }
    // The subtotal box inside the frame is read-only as well.
    text5_[0]->setReadOnly(true);

    auto button = [&](const QString& name, const QString& text, int top) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(twipsRect(6480, top, 1665, 360));
        // Turned off so that pressing Enter in a box does not press one of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* calc = button(QStringLiteral("Command1"), QStringLiteral("计算(&C)"), 4710);
    QPushButton* save = button(QStringLiteral("Command3"), QStringLiteral("保存单价(&S)"), 5160);
    QPushButton* close = button(QStringLiteral("Command2"), QStringLiteral("关闭(&X)"), 5655);
    connect(calc, &QPushButton::clicked, this, [this] {
        // Command1_Click returns nothing, so the wrapper hands kNoProblem to the guard.
        run([this] {
            report_->Command1_Click();
            return kNoProblem;
        });
    });
    connect(save, &QPushButton::clicked, this, [this] { run([this] { return Command3_Click(); }); });
    // Close goes straight to QDialog::close, so no boxes are read back.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void FrmCostSum::Form_Load() {
    // Centres the window horizontally on its owner, 1500 twips below the owner's top; with no
    // owner the position is left as it is.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().x() + (owner->width() - width()) / 2,
             owner->geometry().y() + uikit::twipsToPixels(1500));
    setWindowTitle(QStringLiteral("Kolvar(E) V4.0 Ostrel科技"));
    showBoxes();  // the initial texts, shown also when the loading stops early
    runCommandGuarded(box_, [this] { return report_->Form_Load(); });
    showBoxes();
}

void FrmCostSum::run(const std::function<Problem()>& command) {
    // Reading first lets the command work on what was typed. Showing afterwards puts back what the
    // command left in the form, including a bobbin reload from Command3_Click.
    readBoxes();
    runCommandGuarded(box_, command);
    showBoxes();
}

Problem FrmCostSum::Command3_Click() {
    const Problem p = report_->Command3_Click();
    // Any result whose message number is not the bobbin-changed one goes back to the guard
    // unchanged.
    if (p.message.number() != msg::BobbinTableChanged.number()) return p;
    // Answering No ends the command quietly. Yes reloads the bobbin and returns whatever the
    // reload reports.
    if (!askMessage(box_, p.message.number(), p.detail)) return kNoProblem;
    return report_->ReloadBobbin();
}

void FrmCostSum::readBoxes() {
    CostForm& f = report_->form();
    // Pointers to the four text columns let one loop fill each column from the matching column of
    // cells_, using the same row index.
    std::array<std::string, kCostRows + 1>* columns[4] = {&f.Text1, &f.Text2, &f.Text3, &f.Text4};
    for (int c = 0; c < 4; ++c)
        for (int r = 1; r <= kCostRows; ++r)
            if (cells_[c][r]) (*columns[c])[r] = cells_[c][r]->text().toStdString();
    for (int i = 0; i < 10; ++i)
        if (text5_[i]) f.Text5[i] = text5_[i]->text().toStdString();
}

void FrmCostSum::showBoxes() {
    const CostForm& f = report_->form();
    const std::array<std::string, kCostRows + 1>* columns[4] = {&f.Text1, &f.Text2, &f.Text3, &f.Text4};
    for (int c = 0; c < 4; ++c)
        for (int r = 1; r <= kCostRows; ++r)
            if (cells_[c][r]) cells_[c][r]->setText(QString::fromStdString((*columns[c])[r]));
    // Column 4 is created for every row, so no null check is needed here. Text4Locked decides, row
    // by row, whether a right-table cost box can be typed in.
    for (int r = kBobbinRow; r <= kCostRows; ++r) cells_[3][r]->setReadOnly(f.Text4Locked[r]);
    for (int i = 0; i < 10; ++i)
        if (text5_[i]) text5_[i]->setText(QString::fromStdString(f.Text5[i]));
    // The weight column's heading text also comes from the form.
    weightHeading_->setText(QString::fromStdString(f.weightHeading));
}

}  // namespace kolvar::orders
