#include "sheets/ui/TechSheet.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "engdata/AppContext.h"
#include "sheets/Schematic.h"
#include "sheets/ui/PainterCanvas.h"
#include "sheets/ui/RemarkCommands.h"
#include "uikit/Colors.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::sheets {

TechSheet::TechSheet(AppContext& ctx, QWidget* page) : QWidget(page), ctx_(ctx) {
    setObjectName(QStringLiteral("TechSheet"));
    uikit::SheetLayout lay(this, kLeft, kTop, kWidth, kHeight);
    // Electrical schematic.
    auto* fig =
        lay.frame(this, QStringLiteral("Frame1_8"), QStringLiteral("电示意图"), 5935, 4075, 4000, 6435);
    schematic_ = new uikit::PictureBox(fig);
    schematic_->setObjectName(QStringLiteral("Picture1"));
    schematic_->setBackColor(uikit::kWhite);
    lay.place(fig, schematic_, 45, 240, 3930, 6135);
    drawCaption_ = lay.label(fig, QStringLiteral("lblDrawFrash"), QStringLiteral("电示意图"), 135, 0);
    uikit::setTextColor(drawCaption_, uikit::kTitleBlue);
    drawCaption_->setCursor(Qt::PointingHandCursor);
    drawCaption_->installEventFilter(this);

    // Structure sketch.
    auto* frame =
        lay.frame(this, QStringLiteral("Frame1_9"), QStringLiteral("结构示意图"), 10100, 4075, 4975, 4650);
    QLabel* line = lay.label(frame, QStringLiteral("lblLine"), QStringLiteral("结构示意图"), 135, 0);
    uikit::setTextColor(line, uikit::kTitleBlue);
    line->setCursor(Qt::PointingHandCursor);
    lay.label(frame, QStringLiteral("Label1_14"), QStringLiteral("图文件名："), 120, 240, 900, 180);
    lay.label(frame, QStringLiteral("Label1_18"), QString(), 1095, 240, 3690, 180);
    sketch_ = new uikit::PictureBox(frame);
    sketch_->setObjectName(QStringLiteral("Picture2"));
    sketch_->setBackColor(uikit::kSysWindowBackground);
    sketch_->setBorder(true);
    lay.place(frame, sketch_, 60, 480, 4860, 4110);

    // Technical remark.
    remark_ = new uikit::RemarkBox(true, this);
    remark_->setObjectName(QStringLiteral("txtDsc"));
    lay.place(this, remark_, 10100, 9000, 4975, 1500);
    remark_->setText(QString::fromUtf8(kRemarkPlaceholder) + QStringLiteral("\r\n"));
    lay.label(this, QStringLiteral("Label1_25"), QStringLiteral("备注"), 10155, 8800);

    connect(remark_, &uikit::RemarkBox::doubleClicked, this, &TechSheet::remarkMenuRequested);
    uikit::onFrameClicks(this, [this](int index) { emit frameClicked(index); });
}

bool TechSheet::DrawElecFig(SheetsState& state) {
    PainterCanvas canvas(kSchematicWidth, kSchematicHeight);
    if (!sheets::DrawElecFig(ctx_.Design, ctx_.Settings.AutoTrans, canvas, kSchematicHeight, state))
        return false;
    schematic_->setPicture(QPixmap::fromImage(canvas.finish()));
    return true;
}

bool TechSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == drawCaption_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit schematicRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kolvar::sheets
