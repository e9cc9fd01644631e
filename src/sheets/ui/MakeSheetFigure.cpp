// The production sheet's fill and its lead-out figure: loading and sizing the base picture,
// placing the labels and dots from their exact twips, the figure menu and the dragging of one
// label or dot.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>

#include "base/Record.h"
#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "engdata/SettingsSave.h"
#include "sheets/MarkFig.h"
#include "sheets/ProductionFill.h"
#include "sheets/Schematic.h"
#include "sheets/SheetsState.h"
#include "sheets/ui/MakeSheet.h"
#include "shell/FileDialogSeam.h"
#include "shell/Helpers.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"
#include "uikit/Colors.h"
#include "uikit/Twips.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/ImageFile.h"
#include "uikit/ui/QtColors.h"
#include "uikit/ui/QtDateLocale.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::sheets {

namespace {

// Exact client twips of an item (kept beside the widget, which stands on whole pixels).
const char* const kLeftTwips = "leftTwips";
const char* const kTopTwips = "topTwips";

int32_t nearestTwip(double x) {
    return static_cast<int32_t>(std::nearbyint(x));
}

struct MenuItem {
    const char* name;
    const char* caption;
};
constexpr MenuItem kMarkItems[] = {
    {"mnuMarkFTop", "顶视"},
    {"mnuMarkFBottom", "底视"},
    {"mnuMarkFFigChg", "更换视图"},
    {"mnuMarkFFigSelf", "自定义出线图"},
    {"mnuMarkFBar1", "-"},
    {"mnuMarkFNumb", "编号标注"},
    {"mnuMarkFVolt", "电压标注"},
    {"mnuMarkFCur", "电流标注"},
    {"mnuMarkFVoltCur", "电压电流标注"},
    {"mnuMarkFNO", "无标注"},
    {"mnuMarkFBar2", "-"},
    {"mnuMarkFColor", "小色标"},
    {"mnuMarkFColorSM", "较小色标"},
    {"mnuMarkFColorM", "中色标"},
    {"mnuMarkFColorML", "较大色标"},
    {"mnuMarkFColorL", "大色标"},
    {"mnuMarkFColorNO", "无色标"},
};

// The items that carry a tick: the two views, the label modes and the dot sizes. The figure
// change, the own figure and the separators are plain commands.
bool carriesTick(const char* name) {
    const std::string n(name);
    if (n == "mnuMarkFTop" || n == "mnuMarkFBottom") return true;
    for (const char* item : MakeSheet::kMarkModeItems)
        if (n == item) return true;
    for (const char* item : MakeSheet::kMarkSizeItems)
        if (n == item) return true;
    return false;
}

}  // namespace

// ---- fill ----

void MakeSheet::MakeDataFlash() {
    MakeGridsFill(ctx_.Design, primary_->data(), shield_->data(), secondary_->data());
    IsoDataFlash();
    const uikit::QtDateLocale locale;
    const ProductionHeader h = MakeHeader(ctx_.Design, ctx_.Settings, locale);
    orderNo_->setText(QString::fromStdString(h.orderNo));
    if (!h.quantity.empty()) quantity_->setText(QString::fromStdString(h.quantity));
    finishDate_->setText(QString::fromStdString(h.finishDate));
    team_->setText(QString::fromStdString(h.team));
    wireSpec_->setText(QString::fromStdString(h.wireSpec));
    coilChange_->setText(QString::fromStdString(h.coilChange));
    windMethod_->setText(QString::fromStdString(h.windMethod));
    LoadMarkFig();
}

void MakeSheet::IsoDataFlash() {
    insulation_->setVisible(false);
    sheets::IsoDataFlash(ctx_, insulation_->data());
    insulation_->setVisible(true);
}

// ---- picture ----

MessageId MakeSheet::loadPicture(const std::string& path) {
    if (path.empty()) {
        leadOut_->clearPicture();
        return MessageId{};
    }
    const uikit::ImageFile read = uikit::readImageFile(path);
    switch (read.result) {
        case uikit::ImageRead::Ok:
            leadOut_->setPicture(QPixmap::fromImage(read.image));
            return MessageId{};
        case uikit::ImageRead::TooLarge:
            return msg::PictureTooLarge;
        case uikit::ImageRead::Unreadable:
            // Something stands at the path, but no picture can be read from it.
            return msg::LeadOutPictureUnreadable;
        case uikit::ImageRead::Missing:
            break;
    }
    return msg::LeadOutPictureMissing;
}

// Width 2100 twips, the height by the file name, the top centred in the frame; H1 and H2 follow.
void MakeSheet::sizeBox(const std::string& path) {
    const int h = MarkBoxHeight(path);
    imageTop_ = MarkBoxTop(h);
    placeItem(leadOut_, kBoxLeft, imageTop_);
    leadOut_->resize(uikit::twipsToPixels(static_cast<int>(kBoxWidth)), uikit::twipsToPixels(h));
    ctx_.Settings.LineFig(1) = static_cast<int32_t>(std::nearbyint(h / 15.0));
    ctx_.Settings.LineFig(2) = ctx_.Settings.LineFig(1) - 60;
}

void MakeSheet::LoadMarkFig() {
    const bool stockPicture = ctx_.DesignTask > 0 && !markFigCurrent(state_, ctx_.Design);
    if (stockPicture) {
        if (state_.mMarkFigName.empty()) return;
        ctx_.Settings.DefMarkFigFile = ctx_.Dirs.ImageDir + state_.mMarkFigName;
    }
    // A picture named by a design made elsewhere is looked for by its bare name in the image
    // folder when its own path does not exist here. Only a regular file is ever read.
    std::string file = ctx_.Settings.DefMarkFigFile;
    const PathKind kind = stockPicture ? PathKind::Regular : pathKind(file);
    if (kind == PathKind::Other || kind == PathKind::Folder) {
        // Something that is no file stands at the path: it is told as no picture and not kept
        // for the next designs (nor written into the settings file).
        ctx_.Settings.DefMarkFigFile.clear();
        ctx_.LastMessageCode = msg::LeadOutPictureUnreadable;
        return;
    }
    if (kind == PathKind::Missing && !file.empty())
        file = ctx_.Dirs.ImageDir + KolvarModule::FileNameOf(file);
    leadOut_->hide();
    if (const MessageId refused = loadPicture(file)) {
        ctx_.LastMessageCode = refused;
        return;
    }
    sizeBox(file);
    leadOut_->show();
}

// ---- placement ----

void MakeSheet::placeItem(QWidget* item, double left, double top) {
    item->setProperty(kLeftTwips, left);
    item->setProperty(kTopTwips, top);
    const QPoint origin = uikit::twipsPoint(kLeft, kTop);
    item->move(static_cast<int>(std::lround(left / 15)) - origin.x(),
               static_cast<int>(std::lround(top / 15)) - origin.y());
}

void MakeSheet::PlaceMarkLabels(bool recompute) {
    if (imageTop_ < kBoxMinTop) {
        imageTop_ = kBoxMinTop;
        placeItem(leadOut_, kBoxLeft, imageTop_);
    }
    for (int i = 0; i < kLeadLabels; ++i) {
        leadLabels_.at(i)->hide();
        colourDots_.at(i)->hide();
    }
    // Only a design command's design is laid out by the rule; a new or opened design shows
    // what is stored, hand moves included, whatever the label mode or dot size now is.
    const bool stale = figureStale();
    if ((recompute && fromDesignCommand()) || stale) {
        showSlotLayout(ComputeMarkLayout(ctx_.Design, ctx_.Settings, imageTop_));
        if (stale) markFigLaidOut(state_, ctx_.Design);
    } else {
        showSlotLayout(RestoreMarkLayout(ctx_.Design, ctx_.Settings));
    }
    viewCaption_->setText(ctx_.Design.MarkView == 0 ? QStringLiteral("顶视") : QStringLiteral("底视"));
}

bool MakeSheet::fromDesignCommand() const {
    return ctx_.DesignTask >= 1 && ctx_.DesignTask <= 4;
}

bool MakeSheet::figureStale() const {
    return fromDesignCommand() && !markFigCurrent(state_, ctx_.Design);
}

void MakeSheet::layOutForSave() {
    if (!figureStale()) return;
    takeDesignStyle();
    LoadMarkFig();
    PlaceMarkLabels();
    showMarks();
}

void MakeSheet::showSlotLayout(const MarkLayout& layout) {
    const QFont centring = uikit::formFont(QString::fromUtf8(uikit::kSongTi), ctx_.Settings.LineFig(7));
    placedLabels_.fill(false);
    dotsPlaced_ = layout.dots;
    for (const MarkSlotView& v : layout.items) {
        placedLabels_.at(static_cast<size_t>(v.slot - 1)) = true;
        QLabel* label = leadLabel(v.slot);
        label->setText(QString::fromStdString(v.caption));
        label->adjustSize();
        const double w = uikit::pixelsToTwips(label->width()), h = uikit::pixelsToTwips(label->height());
        placeItem(label, v.rightAnchored ? v.textX - w : v.textX, v.textY - h / 2);
        QLabel* dot = colourDot(v.slot);
        if (!layout.dots) {
            placeItem(dot, -2000, v.dotY);
            continue;
        }
        uikit::setTextColor(dot, static_cast<uint32_t>(v.colour));
        dot->setFont(centring);
        dot->adjustSize();
        const double dw = uikit::pixelsToTwips(dot->width()), dh = uikit::pixelsToTwips(dot->height());
        placeItem(dot, v.dotX - dw / 2, v.dotY - dh / 2);
    }
    SetColorMarkSize();
}

void MakeSheet::SetColorMarkSize() {
    for (QLabel* dot : colourDots_) {
        dot->setFont(dotShape_->font());
        dot->adjustSize();  // the top-left corner stays
    }
}

void MakeSheet::showMarks() {
    for (int i = 0; i < kLeadLabels; ++i) {
        const bool placed = placedLabels_.at(static_cast<size_t>(i));
        colourDots_.at(i)->setVisible(placed && dotsPlaced_);
        leadLabels_.at(i)->setVisible(placed);
    }
}

// ---- menu ----

void MakeSheet::buildMarkMenu() {
    markMenu_ = new QMenu(QStringLiteral("标签菜单"), this);
    markMenu_->setObjectName(QStringLiteral("mnuMarkF"));
    for (const MenuItem& m : kMarkItems) {
        QAction* a = QString::fromUtf8(m.caption) == QStringLiteral("-")
                         ? markMenu_->addSeparator()
                         : markMenu_->addAction(QString::fromUtf8(m.caption));
        a->setObjectName(QString::fromUtf8(m.name));
        a->setCheckable(carriesTick(m.name));
    }
}

void MakeSheet::checkMarkMenu() {
    for (QAction* a : markMenu_->actions()) a->setChecked(false);
    auto check = [this](const char* name) {
        for (QAction* a : markMenu_->actions())
            if (a->objectName() == QString::fromUtf8(name)) a->setChecked(true);
    };
    check(ctx_.Design.MarkView == 0 ? "mnuMarkFTop" : "mnuMarkFBottom");
    const int mode = ctx_.Settings.MarkLabelSel, size = ctx_.Settings.MarkSizeSel;
    if (mode >= 1 && mode <= 5) check(kMarkModeItems[mode - 1]);
    if (size >= 0 && size <= 5) check(kMarkSizeItems[size]);
}

void MakeSheet::markView(bool bottom) {
    const DesignWatch watch(ctx_);
    ctx_.Design.MarkView = bottom ? -1 : 0;
    viewCaption_->setText(bottom ? QStringLiteral("底视") : QStringLiteral("顶视"));
    checkMarkMenu();
    watch.mark(ctx_);
}

void MakeSheet::markLabelMode(int mode) {
    const DesignWatch watch(ctx_);
    ctx_.Settings.MarkLabelSel = mode;
    ctx_.Design.MarkLabelMode = mode;
    PlaceMarkLabels(true);
    showMarks();
    checkMarkMenu();
    watch.mark(ctx_);
}

void MakeSheet::markSize(int size) {
    const DesignWatch watch(ctx_);
    if (size >= 1) {
        QFont f = dotShape_->font();
        f.setPixelSize(uikit::pointsToPixels(MarkDotPoints(size)));
        dotShape_->setFont(f);
        SetColorMarkSize();
    }
    ctx_.Settings.MarkSizeSel = size;
    ctx_.Design.MarkSize = size;
    PlaceMarkLabels(true);
    showMarks();
    checkMarkMenu();
    watch.mark(ctx_);
}

Problem MakeSheet::markFigChange() {
    const DesignWatch watch(ctx_);
    const Problem problem = changeMarkFigure();
    watch.mark(ctx_);
    return problem;
}

Problem MakeSheet::changeMarkFigure() {
    CommonDialog& dlg = dlgCD_;
    dlg.DialogTitle = "打开图像文件";
    std::string dir = ctx_.Dirs.ImageDir;
    if (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    dlg.InitDir = dir;
    dlg.FileName = state_.mMarkFigName;
    dlg.Filter =
        "图形转换格式(*.gif)|*.gif|JPEG文件交换格式(*.jpg;*.jpeg)|*.jpg;*.jpeg|位图文件(*.bmp)|*.bmp";
    if (!dlg.ShowOpen()) return kNoProblem;  // cancelled: nothing changes
    const std::string name = dlg.FileName;
    if (name.empty() || name[0] == '*') return kNoProblem;
    // The name is stored only once the picture loaded; a path that names nothing (1330), one
    // that gives no picture (a named pipe, a folder, a file that cannot be read, a damaged
    // picture: 1370) or one too large to show is told and forgotten.
    if (const MessageId refused = loadPicture(name)) return Problem{refused};
    ctx_.Design.MarkFigFile = name;
    sizeBox(name);
    leadOut_->show();
    ctx_.Settings.DefMarkFigFile = name;
    showMarks();
    saveSettings(ctx_, box_);
    return kNoProblem;
}

Problem MakeSheet::markFigSelf() {
    const DesignWatch watch(ctx_);
    ctx_.Settings.MarkSizeSel = 0;
    ctx_.Design.MarkSize = 0;
    ctx_.Settings.MarkLabelSel = 5;
    ctx_.Design.MarkLabelMode = 5;
    const Problem problem = changeMarkFigure();
    for (QLabel* dot : colourDots_) dot->hide();
    watch.mark(ctx_);
    return problem;
}

// ---- presses and dragging ----

bool MakeSheet::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    if (watched == dotShape_) {
        // While a drag runs the proxy holds the mouse (the pressed item is hidden and gets no
        // more mouse events), so the moves and the release come here.
        if (!drag_.item) return false;
        if (t == QEvent::MouseMove)
            moveProxy(me->globalPosition().toPoint());
        else if (t == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
            releaseItem();
        return true;
    }
    if (watched == leadOut_ || watched == image2_) {
        if (t == QEvent::MouseButtonPress) {
            checkMarkMenu();
            if (me->button() == Qt::RightButton) markMenu_->popup(me->globalPosition().toPoint());
        }
        return false;
    }
    const int label = leadLabels_.indexOf(static_cast<QLabel*>(watched));
    const int dot = colourDots_.indexOf(static_cast<QLabel*>(watched));
    if (label < 0 && dot < 0) return QWidget::eventFilter(watched, event);
    auto* item = static_cast<QLabel*>(watched);
    if (t == QEvent::MouseButtonPress) return pressItem(item, (label >= 0 ? label : dot) + 1, dot >= 0, me);
    if (t == QEvent::MouseMove) {
        if (drag_.item == item) moveProxy(me->globalPosition().toPoint());
        return true;
    }
    if (drag_.item == item && me->button() == Qt::LeftButton) releaseItem();
    return true;
}

bool MakeSheet::pressItem(QLabel* item, int slot, bool dot, QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        checkMarkMenu();
        markMenu_->popup(event->globalPosition().toPoint());
        return true;
    }
    if (event->button() != Qt::LeftButton) return true;
    const QPoint g = event->globalPosition().toPoint();
    drag_ = {};
    drag_.item = item;
    drag_.slot = slot;
    drag_.dot = dot;
    drag_.downX = g.x();
    drag_.downY = g.y();
    drag_.left = nearestTwip(item->property(kLeftTwips).toDouble());
    drag_.top = nearestTwip(item->property(kTopTwips).toDouble());
    drag_.width = uikit::pixelsToTwips(item->width());
    drag_.height = uikit::pixelsToTwips(item->height());
    // The proxy stands in for the item while it moves.
    dotShape_->setProperty("dotFont", dotShape_->font());
    dotShape_->setText(item->text());
    dotShape_->setFont(item->font());
    dotShape_->setPalette(item->palette());
    dotShape_->setAlignment(item->alignment());
    dotShape_->resize(item->size());
    placeItem(dotShape_, drag_.left, drag_.top);
    item->hide();
    dotShape_->show();
    dotShape_->raise();
    dotShape_->grabMouse();
    return true;
}

void MakeSheet::moveProxy(const QPoint& global) {
    // 15 twips per pixel of cursor travel from the item's box, kept inside the figure frame.
    const double left =
        ClampDragLeft(drag_.left + (static_cast<double>(global.x()) - drag_.downX) * 15, drag_.width);
    const double top =
        ClampDragTop(drag_.top + (static_cast<double>(global.y()) - drag_.downY) * 15, drag_.height);
    placeItem(dotShape_, left, top);
}

void MakeSheet::releaseItem() {
    QLabel* item = drag_.item;
    const double left = dotShape_->property(kLeftTwips).toDouble();
    const double top = dotShape_->property(kTopTwips).toDouble();
    placeItem(item, left, top);
    item->show();
    dotShape_->releaseMouse();
    dotShape_->hide();
    dotShape_->setFont(dotShape_->property("dotFont").value<QFont>());
    dotShape_->setText(QStringLiteral("●"));
    DesignRecord& d = ctx_.Design;
    const int k = drag_.slot;
    const double w = drag_.width, h = drag_.height;
    int32_t& x = drag_.dot ? d.MarkDotX(k) : d.MarkTextX(k);
    int32_t& y = drag_.dot ? d.MarkDotY(k) : d.MarkTextY(k);
    const int32_t nx = nearestTwip(drag_.dot ? left + w / 2 : (k <= 9 ? left + w : left));
    const int32_t ny = nearestTwip(top + h / 2);
    const DesignWatch watch(ctx_);
    x = nx;
    y = ny;
    watch.mark(ctx_);
    drag_ = {};
}

}  // namespace kolvar::sheets
