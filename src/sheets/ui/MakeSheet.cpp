/*
 * Builds the production sheet. Frame2 holds the order header boxes, Frame4 the primary, shield and
 * secondary grids, and Frame3 the insulation grid. Below them sit a remark box and a lead-out
 * figure with 34 hidden label and colour-dot pairs. The constructor also builds the figure menu
 * and routes presses on the picture, its frame, the drag proxy and every label and dot through
 * eventFilter. User edits are wired to markDesignChanged. prepareShow and showDesign clear
 * LastMessageCode, fill through MakeDataFlash and place the marks. clearDesign and clearSheet
 * empty the grids and unplace every mark.
 */
#include "sheets/ui/MakeSheet.h"

#include <QLabel>

#include "engdata/AppContext.h"
#include "sheets/SheetsState.h"
#include "sheets/ui/RemarkCommands.h"
#include "uikit/Colors.h"
#include "uikit/Twips.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::sheets {

using uikit::FlexGrid;

namespace {

// One width per column: 8 for the winding grids and their caption grid, 6 for the shield grid (its
// third column three times as wide), 4 for the insulation grids.
const QList<int> kWindingWidths = {825, 825, 825, 825, 825, 825, 825, 825};
const QList<int> kShieldWidths = {825, 825, 2475, 825, 825, 825};
const QList<int> kInsulationWidths = {930, 1005, 480, 480};

}  // namespace

MakeSheet::MakeSheet(AppContext& ctx, SheetsState& state, CommonDialog& dlgCD, MessageBoxSeam& box,
                     QWidget* page)
    : QWidget(page), ctx_(ctx), state_(state), dlgCD_(dlgCD), box_(box) {
    setObjectName(QStringLiteral("MakeSheet"));
    // The menu is built before any widget gets the event filter, which pops it up on a right
    // press.
    buildMarkMenu();
    uikit::SheetLayout lay(this, kLeft, kTop, kWidth, kHeight);
    const QString none;
    // The production remark's caption.
    lay.label(this, QStringLiteral("Label1_34"), QStringLiteral("备注："), 360, 8460);

    // Order header of the production sheet (captions at the form's own places).
    auto* frame2 = lay.frame(this, QStringLiteral("Frame2"), none, 240, 1200, 10680, 1185);
    // One header box: member receives the created box, l, t and w place the box, captionLeft
    // places its caption at the same top, and locked makes the box read-only.
    struct Box {
        uikit::InputBox** member;
        const char* name;
        const char* caption;
        int l, t, w, captionLeft;
        bool locked;
    };
    // Only Text1, txtCoilChange and txtLSP are locked; the four open boxes are the ones whose
    // edits mark the design changed.
    const Box boxes[] = {
        {&orderNo_, "Text1", "订单号", 900, 210, 1760, 240, true},
        {&quantity_, "Text2", "生产数量(只)", 4080, 210, 915, 2970, false},
        {&finishDate_, "Text3", "完成时间", 6120, 210, 1155, 5160, false},
        {&team_, "Text4", "生产班组", 8340, 210, 2100, 7500, false},
        {&windMethod_, "txtMakeModule", "绕制方法", 1080, 750, 1590, 240, false},
        {&coilChange_, "txtCoilChange", "交换线包位置", 4080, 750, 915, 2970, true},
        {&wireSpec_, "txtLSP", "漆包线规格", 6120, 750, 1860, 5160, true},
    };
    for (const Box& b : boxes) {
        uikit::InputBox* box = lay.box(frame2, QString::fromUtf8(b.name), none, none, b.l, b.t, b.w, none);
        *b.member = box;
        box->setReadOnly(b.locked);
        QLabel* lb = lay.label(frame2, QStringLiteral("lbl_") + QString::fromUtf8(b.name),
                               QString::fromUtf8(b.caption), b.captionLeft, b.t);
        // Centres the caption vertically on its box. Example: a box at y 14 and 21 pixels high
        // with a caption 13 high puts the caption at y 18.
        lb->move(lb->x(), box->y() + (box->height() - lb->height()) / 2);
    }
    lay.rule(frame2, QStringLiteral("Frame1_6"), true, 2800, 120, 30, 465);
    lay.rule(frame2, QStringLiteral("Frame1_1"), false, 30, 585, 10620, 30);

    // Winding build table.
    auto* frame4 =
        lay.frame(this, QStringLiteral("Frame4"), QStringLiteral("线包数据"), 240, 2520, 7205, 5850);
    // Caption grids, like those of the insulation frame, are found again by name in InitGrids.
    lay.grid(frame4, QStringLiteral("MSFlexGrid6_3"), 360, 225, 6700, 405, 2, 8, 1, 0);
    primary_ = lay.grid(frame4, QStringLiteral("MSFlexGrid7"), 360, 545, 6700, 1170, 4, 8, 0, 0);
    shield_ = lay.grid(frame4, QStringLiteral("MSFlexGrid8"), 360, 1710, 6700, 650, 2, 6, 0, 0);
    secondary_ = lay.grid(frame4, QStringLiteral("MSFlexGrid9"), 360, 2360, 6700, 3340, 12, 8, 0, 0);
    const int sideTops[] = {860, 1840, 3885};
    uikit::sideCaptions(lay, frame4, QStringLiteral("lblFrame4_"), sideTops);
    lay.rule(frame4, QStringLiteral("Frame1_7"), false, 0, 1670, 405, 30);
    lay.rule(frame4, QStringLiteral("Frame1_10"), false, 0, 2310, 405, 30);

    // Insulation-layer order.
    auto* frame3 =
        lay.frame(this, QStringLiteral("Frame3"), QStringLiteral("绝缘层顺序数据"), 7560, 2520, 3360, 5850);
    lay.grid(frame3, QStringLiteral("MSFlexGrid6_4"), 120, 210, 3000, 405, 2, 4, 1, 0);
    insulation_ = lay.grid(frame3, QStringLiteral("MSFlexGrid10"), 120, 530, 3000, 5150, 19, 4, 0, 0);

    // Production remark.
    remark_ = new uikit::RemarkBox(false, this);
    remark_->setObjectName(QStringLiteral("txtMake"));
    lay.place(this, remark_, 240, 8670, 10695, 1395);

    // Lead-out figure.
    auto* back = new uikit::ShapeBox(this);
    back->setObjectName(QStringLiteral("Shape1_0"));
    back->setFill(true, uikit::kWhite);
    back->setBorder(false, 0);
    lay.place(this, back, 11040, 1320, 3990, 8775);
    auto* image2 = new uikit::PictureBox(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setBackColor(uikit::kWhite);
    image2->setBorder(true);
    lay.place(this, image2, 11040, 1290, 3975, 8775);
    leadOut_ = new uikit::PictureBox(this);
    leadOut_->setObjectName(QStringLiteral("Image1"));
    leadOut_->setBackColor(uikit::kWhite);
    lay.place(this, leadOut_, 11820, 2888, 2100, 5400);
    lay.label(this, QStringLiteral("Label1_0"), QStringLiteral("引出线位置图"), 11140, 1410, 1080, 180);
    auto* viewFrame = new uikit::ShapeBox(this);
    viewFrame->setObjectName(QStringLiteral("Shape1_1"));
    viewFrame->setRounded(true);
    viewFrame->setBorder(true, uikit::kGreen);
    lay.place(this, viewFrame, 14390, 1350, 510, 300);
    // Caption inside the rounded green frame; it reads top or bottom view from the design's
    // MarkView when marks are placed or the view command runs.
    viewCaption_ = lay.label(this, QStringLiteral("Label1_54"), QStringLiteral("顶视"), 14480, 1410);
    uikit::setTextColor(viewCaption_, uikit::kGreen);
    image2_ = image2;

    // The hidden drag proxy and dot-size holder, and the lead labels and colour dots that the
    // lead-out figure places.
    dotShape_ = lay.label(this, QStringLiteral("LabelShape"), QStringLiteral("●"), uikit::kHiddenLeft, 0);
    dotShape_->hide();
    // Slots are numbered from 1 in the object names but stored at index slot - 1, which is how
    // leadLabel and colourDot find them.
    for (int i = 1; i <= kLeadLabels; ++i) {
        QLabel* dsc = lay.label(this, QStringLiteral("lblDsc_%1").arg(i), none, uikit::kHiddenLeft, 0);
        dsc->hide();
        leadLabels_ << dsc;
        QLabel* dot =
            lay.label(this, QStringLiteral("lblColor_%1").arg(i), QStringLiteral("●"), uikit::kHiddenLeft, 0);
        dot->hide();
        colourDots_ << dot;
    }

    // Presses on the picture, its frame, a label or a dot: the figure menu and the drags.
    for (QWidget* w : std::initializer_list<QWidget*>{leadOut_, image2, dotShape_})
        w->installEventFilter(this);
    for (int i = 0; i < kLeadLabels; ++i) {
        leadLabels_.at(i)->installEventFilter(this);
        colourDots_.at(i)->installEventFilter(this);
    }

    connect(remark_, &uikit::RemarkBox::doubleClicked, this, &MakeSheet::remarkMenuRequested);
    // What the user types into the header boxes and the remark goes into the design file; the
    // program's own writes (the show of a design, New, the results of a design) do not mark it.
    for (uikit::InputBox* b : {quantity_, finishDate_, team_, windMethod_})
        connect(b, &QLineEdit::textEdited, this, [this] { ctx_.markDesignChanged(); });
    connect(remark_, &uikit::RemarkBox::edited, this, [this] { ctx_.markDesignChanged(); });
    // Clicks on the separator frames are forwarded as frameClicked with their index.
    uikit::onFrameClicks(this, [this](int index) { emit frameClicked(index); });
}

void MakeSheet::InitGrids() {
    uikit::setHeader(findChild<FlexGrid*>(QStringLiteral("MSFlexGrid6_3")),
                     {QStringLiteral("始端编号"), QStringLiteral("引线颜色"), QStringLiteral("终端编号"),
                      QStringLiteral("引线颜色"), QStringLiteral("匝数"), QStringLiteral("线径(mm)"),
                      QStringLiteral("每层匝数"), QStringLiteral("层数")},
                     kWindingWidths);
    uikit::setHeader(findChild<FlexGrid*>(QStringLiteral("MSFlexGrid6_4")),
                     {QStringLiteral("层标识"), QStringLiteral("绝缘材料"), QStringLiteral("层数"),
                      QStringLiteral("厚度")},
                     kInsulationWidths);
    uikit::setColWidths(primary_, kWindingWidths);
    uikit::setColWidths(shield_, kShieldWidths);
    uikit::setColWidths(secondary_, kWindingWidths);
    uikit::setColWidths(insulation_, kInsulationWidths);
    // With no electrostatic shield, both rows and all six columns of the shield grid are greyed.
    if (ctx_.Design.StaticShield == 0) {
        for (int r = 0; r <= 1; ++r)
            for (int c = 0; c <= 5; ++c) shield_->setCellBackColor(r, c, uikit::kGreyCell);
    }
}

void MakeSheet::showStaticShield(bool present) {
    // Repaints the shield rows by presence, with the shield's lead colour; 5 is passed as a column
    // count or index for paintShieldRows.
    uikit::paintShieldRows(shield_, 5, present, ctx_.Design.ShieldLeadColor);
}

Problem MakeSheet::prepareShow() {
    ctx_.LastMessageCode = 0;
    // Runs before the fill, so the dot font already has the design's size when the marks are
    // placed and sized.
    takeDesignStyle();
    FlexGrid* grids[] = {primary_, shield_, secondary_, insulation_};
    for (FlexGrid* g : grids) g->setVisible(false);
    MakeDataFlash();
    // Placement leaves every label and dot hidden; showMarks then shows only the slots it placed.
    PlaceMarkLabels();
    leadOut_->setVisible(true);
    showMarks();
    for (FlexGrid* g : grids) g->setVisible(true);
    // Returns the code and detail that the fill or placement left; the code was zeroed above.
    return takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail);
}

void MakeSheet::takeDesignStyle() {
    DesignRecord& d = ctx_.Design;
    // The design's lead-out style goes back into the settings, when the design has one (an
    // empty design has label mode 0, which is no mode; copying it would leave the next design
    // without labels).
    if (d.MarkLabelMode >= 1 && d.MarkLabelMode <= 5) {
        ctx_.Settings.MarkLabelSel = d.MarkLabelMode;
        ctx_.Settings.MarkSizeSel = d.MarkSize;
    }
    // The colour-dot font by size.
    static constexpr int kDotPoints[] = {8, 12, 16, 20, 24};
    // Size k takes kDotPoints[k - 1]; for example size 3 gives 16 points. Size 0 and any
    // out-of-range value leave the dot font as it is.
    if (d.MarkSize >= 1 && d.MarkSize <= 5) {
        QFont f = dotShape_->font();
        f.setPixelSize(uikit::pointsToPixels(kDotPoints[d.MarkSize - 1]));
        dotShape_->setFont(f);
    }
}

void MakeSheet::clearDesign() {
    clearSheet();
    // The remark box gets its placeholder here only, since clearSheet keeps the user's remark.
    showPlaceholder(*remark_);
    if (ctx_.Design.StaticShield == 0) showStaticShield(false);
}

Problem MakeSheet::showDesign() {
    // The previous design's lead-out picture goes; the fill puts in this design's own, and the
    // labels and dots are placed on it.
    leadOut_->clearPicture();
    ctx_.LastMessageCode = 0;
    MakeDataFlash();
    // The fill's problem is taken before placing runs; a problem from placing replaces it,
    // otherwise the fill's is returned.
    Problem problem = takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail);
    PlaceMarkLabels();
    if (Problem placing = takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail)) problem = placing;
    return problem;
}

void MakeSheet::clearSheet() {
    // Empties every row, fixed ones included, of the three winding grids; the insulation grid and
    // the header boxes keep their text.
    for (FlexGrid* g : {primary_, shield_, secondary_})
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(r, c, QString());
    // No label or dot of the previous figure stays placed.
    placedLabels_.fill(false);
    showMarks();
    // Forgetting which design the figure was laid out for makes the next showing lay it out
    // afresh.
    state_.markFigLaidOutFor.reset();
}

QList<QWidget*> MakeSheet::parkingControls() const {
    // Named sheet controls on which a click parks the floating pick list, in addition to what
    // uikit::parkingControls gives for this sheet.
    return uikit::parkingControls(*this, {"Frame2", "Frame3", "Frame4", "Image1", "Image2", "MSFlexGrid7",
                                          "MSFlexGrid8", "MSFlexGrid9", "MSFlexGrid10"});
}

}  // namespace kolvar::sheets
