/*
 * Builds the simulation sheet. One frame holds the overall figures: a caption grid over an 8-row
 * summary grid. A second frame holds the winding figures: a caption grid over a primary grid and a
 * secondary grid. It also places an off-screen wire-diameter editor and two notes. The constructor
 * only lays out widgets. InitGrids writes the winding captions and widths. prepareShow resets the
 * summary layout, writes its item names and fills all three grids while they are hidden.
 * showDesign refills them and returns what the fill left in LastMessageCode.
 */
#include "sheets/ui/EmulSheet.h"

#include <QLabel>

#include "engdata/AppContext.h"
#include "sheets/SimulationFill.h"
#include "sheets/ui/WireDiameterEditor.h"
#include "uikit/Colors.h"
#include "uikit/Twips.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::sheets {

using uikit::FlexGrid;

namespace {

// Item names of the overall grid, by column (0, 2, 5, 7, 9) and row.
constexpr const char* kEmulNames[5][8] = {
    {"磁通密度(T)", "骨架尺寸(mm)", "初级绕线宽度(mm)", "次级绕线宽度(mm)", "线包允许厚度(mm)",
     "骨架外周长(mm)", "铁心散热面积(cm2)", "线圈散热面积(cm2)"},
    {"输出功率(W)", "初级电流密度(A/mm2)", "次级电流密度(A/mm2)", "调整率(%)", "空载电流(mA)", "输入电流(A)",
     "线包温升(℃)", "铁心温升(℃)"},
    {"初级每伏匝数(T/V)", "次级每伏匝数(T/V)", "效率(%)", "功率因数", "初级负载线损(W)", "次级负载线损(W)",
     "负载线损(W)", "负载铁损(W)"},
    {"空载损耗(W)", "漆包线热阻倍率", "初级线包厚度(mm)", "初级满槽率(%)", "次级线包厚度(mm)",
     "次级满槽率(%)", "线包总厚度(mm)", "满槽率(%)"},
    {"铁心重量", "初级漆包线重量", "次级漆包线重量", "漆包线总重", "单位功率用铜(g/W)", "单位功率用铁(g/W)",
     "单位功率体积(cm3/W)", "单位功率重量(g/W)"},
};
// Summary column that takes each row of kEmulNames; the columns between these hold the values.
// Example: kEmulNames[2] goes into column 5, and its figures sit in column 6.
constexpr int kEmulNameCols[5] = {0, 2, 5, 7, 9};

// Eleven widths, one per column of the summary grid and of its caption grid, which are both built
// with 11 columns.
const QList<int> kSummaryWidths = {1650, 1000, 1840, 945, 945, 1700, 945, 1605, 945, 1850, 935};
// Twelve widths, matching the 12 columns of the primary, secondary and winding caption grids.
const QList<int> kWindingWidths = {1890, 1300, 1300, 900, 950, 1260, 1050, 1135, 950, 900, 1300, 1250};

}  // namespace

EmulSheet::EmulSheet(AppContext& ctx, MessageBoxSeam& box, QWidget* page) : QWidget(page), ctx_(ctx) {
    setObjectName(QStringLiteral("EmulSheet"));
    uikit::SheetLayout lay(this, kLeft, kTop, kWidth, kHeight);
    overall_ =
        lay.frame(this, QStringLiteral("Frame5_0"), QStringLiteral("整体数据"), 240, 1320, 14800, 3045);
    // The caption grids are not kept in members: InitGrids and prepareShow find them again by
    // object name, so these names must not change.
    lay.grid(overall_, QStringLiteral("MSFlexGrid6_6"), 195, 250, 14455, 495, 2, 11, 1, 0);
    summary_ = lay.grid(overall_, QStringLiteral("MSFlexGrid12"), 195, 570, 14455, 2265, 8, 11, 0, 0);
    auto* windings =
        lay.frame(this, QStringLiteral("Frame5_1"), QStringLiteral("绕组数据"), 240, 4500, 14800, 5250);
    lay.grid(windings, QStringLiteral("MSFlexGrid6_5"), 360, 255, 14290, 495, 2, 12, 1, 0);
    primary_ = lay.grid(windings, QStringLiteral("MSFlexGrid11"), 360, 585, 14290, 1170, 4, 12, 0, 0);
    secondary_ = lay.grid(windings, QStringLiteral("MSFlexGrid13"), 360, 1745, 14290, 3345, 12, 12, 0, 0);
    // The in-cell editor of the wire-diameter column, parked until a diameter cell takes it.
    floatEditor_ = lay.box(windings, QStringLiteral("txtFloat"), QString(), QString(), uikit::kHiddenLeft, 0,
                           615, QString());
    // The editor gets both winding grids and the parked box, so it can move the box onto a
    // diameter cell of either grid.
    wireEditor_ = new WireDiameterEditor(ctx_, box, primary_, secondary_, floatEditor_);
    lay.label(
        this, QStringLiteral("Label1_52"),
        QStringLiteral("说明: 1.空载电压、直流电阻为冷态仿真值，次级额定电压和调整率为热态满负载时仿真值。"),
        480, 9900);
    lay.label(
        this, QStringLiteral("Label1_35"),
        QStringLiteral("2.多绕组时，各绕组调整率和电流密度多数情况下不一样；次级每伏匝数为各组平均值。"),
        1035, 10200);
}

void EmulSheet::InitGrids() {
    uikit::setHeader(
        findChild<FlexGrid*>(QStringLiteral("MSFlexGrid6_5")),
        {QStringLiteral("绕组标识"), QStringLiteral("空载电压(V)"), QStringLiteral("额定电压(V)"),
         QStringLiteral("匝数"), QStringLiteral("线径(mm)"), QStringLiteral("直流电阻(Ω)"),
         QStringLiteral("电流密度"), QStringLiteral("调整率(%)"), QStringLiteral("每层匝数"),
         QStringLiteral("层数"), QStringLiteral("平均匝长(cm)"), QStringLiteral("漆包线重量")});
    uikit::setHeader(findChild<FlexGrid*>(QStringLiteral("MSFlexGrid6_6")),
                     {QStringLiteral("参数项名"), QStringLiteral("给定值"), QStringLiteral("参数项名"),
                      QStringLiteral("给定值"), QStringLiteral("仿真值"), QStringLiteral("参数项名"),
                      QStringLiteral("仿真值"), QStringLiteral("参数项名"), QStringLiteral("仿真值"),
                      QStringLiteral("参数项名"), QStringLiteral("仿真值")});
    uikit::setColWidths(primary_, kWindingWidths);
    uikit::setColWidths(secondary_, kWindingWidths);
    // Columns of the primary grid that do not apply to a primary.
    for (int r = 0; r <= 3; ++r) {
        primary_->setCellBackColor(r, 1, uikit::kGreyCell);
        primary_->setCellBackColor(r, 7, uikit::kGreyCell);
    }
}

void EmulSheet::prepareShow() {
    // The overall frame and summary grid are set back to their built height and row count on every
    // showing, before the names and figures are written.
    overall_->resize(overall_->width(), uikit::twipsToPixels(3045));
    summary_->setRows(8);
    summary_->resize(summary_->width(), uikit::twipsToPixels(2265));
    uikit::setColWidths(findChild<FlexGrid*>(QStringLiteral("MSFlexGrid6_5")), kWindingWidths);
    uikit::setColWidths(findChild<FlexGrid*>(QStringLiteral("MSFlexGrid6_6")), kSummaryWidths);
    writeSummaryNames();
    FlexGrid* grids[] = {primary_, summary_, secondary_};
    // The grids are hidden while the fill writes them and shown once it is done.
    for (FlexGrid* g : grids) g->setVisible(false);
    EmulDataFlash();
    for (FlexGrid* g : grids) g->setVisible(true);
}

void EmulSheet::writeSummaryNames() {
    summary_->setVisible(false);
    uikit::setColWidths(summary_, kSummaryWidths);
    const DesignRecord& d = ctx_.Design;
    // Weights of the first four rows of column 9, in row order. The fourth is the sum of the two
    // copper weights, taken in double.
    const double weights[4] = {
        d.CoreWeight, d.PriCopperWeight, d.SecCopperWeight,
        static_cast<double>(d.PriCopperWeight) + static_cast<double>(d.SecCopperWeight)};
    for (int k = 0; k < 5; ++k) {
        const int col = kEmulNameCols[k];
        for (int r = 0; r < 8; ++r) {
            QString name = QString::fromUtf8(kEmulNames[k][r]);
            // Rows 0 to 3 of column 9 get a unit from their weight. Example: a CoreWeight of 1.2
            // gives "(Kg)" and 0.6 gives "(g)". Copper weights of 0.6 and 0.5 each get "(g)", but
            // their total of 1.1 gets "(Kg)".
            if (col == 9 && r < 4) name += weights[r] >= 1 ? QStringLiteral("(Kg)") : QStringLiteral("(g)");
            summary_->setRow(r);
            summary_->setCol(col);
            summary_->setCellAlignment(FlexGrid::AlignLeftCenter);
            // Rows 6 and 7 of column 7 (total winding thickness and fill ratio) use the normal
            // text colour only when BobbinStruc is 1, and grey otherwise.
            if (col == 7 && r >= 6)
                summary_->setCellForeColor(d.BobbinStruc == 1 ? uikit::kSysButtonText : uikit::kSysGrayText);
            summary_->setText(name);
        }
    }
    summary_->setVisible(true);
}

void EmulSheet::EmulDataFlash() {
    // Settings and task that steer the fill; AutoTrans counts as set for any nonzero value.
    const SimulationInputs in{ctx_.Settings.DefTurnsDisplay, ctx_.Settings.AutoTrans != 0, ctx_.DesignTask};
    sheets::EmulDataFlash(ctx_.Design, in, summary_->data(), primary_->data(), secondary_->data());
}

QList<QWidget*> EmulSheet::parkingControls() const {
    return uikit::parkingControls(*this, {});
}

Problem EmulSheet::showDesign() {
    // Cleared first so that takePending sees only a code left by this fill.
    ctx_.LastMessageCode = 0;
    EmulDataFlash();
    return takePending(ctx_.LastMessageCode);
}

}  // namespace kolvar::sheets
