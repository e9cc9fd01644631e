#include "sheets/ui/TechSheet.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <filesystem>
#include <system_error>

#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "engdata/SettingsSave.h"
#include "picturelib/PictureLibrary.h"
#include "sheets/Schematic.h"
#include "sheets/ui/PainterCanvas.h"
#include "sheets/ui/RemarkCommands.h"
#include "sheets/ui/StrucFigPicker.h"
#include "shell/FileDialogSeam.h"
#include "shell/Helpers.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"
#include "uikit/Colors.h"
#include "uikit/ui/DialogRunner.h"
#include "uikit/ui/ImageFile.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::sheets {

namespace {

// A picture file chosen from the image folder is kept in the design by its name alone, as design
// files always named it; one from any other folder by its full path, so that it comes back when
// the design is opened again.
std::string sketchFileOf(const std::string& chosen, const std::string& imageDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(fs::path(chosen).parent_path(), fs::path(imageDir), ec))
        return KolvarModule::FileNameOf(chosen);
    return fs::absolute(fs::path(chosen), ec).string();
}

// The picture file a design's sketch names: a full path as it stands, a bare name in the image
// folder.
std::string sketchFilePath(const std::string& sketchFile, const std::string& imageDir) {
    if (!sketchFile.empty() && sketchFile.front() == '/') return sketchFile;
    return imageDir + KolvarModule::FileNameOf(sketchFile);
}

// The name shown for a design's sketch: the file's name without its folder.
std::string sketchLabel(const std::string& sketchFile) {
    return sketchFile.empty() ? std::string() : KolvarModule::FileNameOf(sketchFile);
}

}  // namespace

TechSheet::TechSheet(AppContext& ctx, uikit::DialogRunner& dialogs, QWidget* page)
    : QWidget(page), ctx_(ctx), dialogs_(dialogs) {
    setObjectName(QStringLiteral("TechSheet"));
    buildSourceMenu();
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
    sketchCaption_ = lay.label(frame, QStringLiteral("lblLine"), QStringLiteral("结构示意图"), 135, 0);
    uikit::setTextColor(sketchCaption_, uikit::kTitleBlue);
    sketchCaption_->setCursor(Qt::PointingHandCursor);
    sketchCaption_->installEventFilter(this);
    lay.label(frame, QStringLiteral("Label1_14"), QStringLiteral("图文件名："), 120, 240, 900, 180);
    sketchName_ = lay.label(frame, QStringLiteral("Label1_18"), QString(), 1095, 240, 3690, 180);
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
    // What the user types into the remark goes into the design file.
    connect(remark_, &uikit::RemarkBox::edited, this, [this] { ctx_.markDesignChanged(); });
    connect(sketch_, &uikit::PictureBox::mouseDown, this, [this](int button, int, int, int) {
        if (button == 2) emit sketchMenuRequested(QCursor::pos());
    });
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
    if (watched == sketchCaption_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit sketchChooseRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- structure sketch ----

// A sketch taken into the design changes it; a cancelled choice or a picture that cannot be read
// changes nothing.
Problem TechSheet::lblLine_Click(CommonDialog& dlgCD, MessageBoxSeam& box) {
    const DesignWatch watch(ctx_);
    const Problem problem = chooseSketch(dlgCD, box);
    watch.mark(ctx_);
    return problem;
}

Problem TechSheet::chooseSketch(CommonDialog& dlgCD, MessageBoxSeam& box) {
    DesignRecord& d = ctx_.Design;
    const int32_t source = ctx_.Settings.SketchSel;
    if (source == 1) {
        std::string dir = ctx_.Dirs.ImageDir;
        if (!dir.empty() && dir.back() == '/') dir.pop_back();
        dlgCD.DialogTitle = "打开图像文件";
        dlgCD.InitDir = dir;
        dlgCD.FileName = "*.bmp";
        dlgCD.Filter =
            "位图文件(*.bmp)|*.bmp|JPEG文件交换格式(*.jpg;*.jpeg)|*.jpg;*.jpeg|图形转换格式(*.gif)|*.gif";
        const bool chosen = dlgCD.ShowOpen();
        mSketchPath = dlgCD.FileName;
        if (!chosen) return kNoProblem;
        const uikit::ImageFile picture = uikit::readImageFile(mSketchPath);
        // A named pipe, a folder, no picture or one too large to show: the sketch stays as it was.
        if (picture.result == uikit::ImageRead::TooLarge) return Problem{msg::PictureTooLarge};
        if (picture.result != uikit::ImageRead::Ok) return Problem{msg::SketchFileUnreadable};
        sketch_->setPicture(QPixmap::fromImage(picture.image));
        const std::string name = KolvarModule::FileNameOf(mSketchPath);
        d.SketchFile = sketchFileOf(mSketchPath, ctx_.Dirs.ImageDir);
        if (toCodePoints(name).size() < 5) return kNoProblem;
        sketchName_->setText(QString::fromStdString(name));
        d.SketchSource = 1;
        return kNoProblem;
    }
    if (source != 2 && source != 3) return kNoProblem;
    StrucFigPicker picker(ctx_.Dirs.ProgramDir, source, box, window());
    // A library the list could not read is told before the picker shows, which opens all the same.
    tell(box, picker.listProblem());
    dialogs_.run(picker);
    const auto& choice = picker.choice();
    if (!choice) return kNoProblem;
    // Source, picture id, name and picture change together, or not at all.
    d.SketchSource = choice->source;
    d.SketchBitmap = choice->bitmap;
    d.SketchFile = choice->name.toStdString() + ".BMP";
    sketch_->setPicture(choice->picture);
    sketchName_->setText(QString::fromStdString(d.SketchFile));
    return kNoProblem;
}

void TechSheet::selectSource(int32_t source, MessageBoxSeam& box) {
    ctx_.Settings.SketchSel = source;
    saveSettings(ctx_, box);
    tickSourceMenu();
}

void TechSheet::mnuSelectStrucDlg_Click(MessageBoxSeam& box) {
    selectSource(1, box);
}
void TechSheet::mnuSelectStrucList_Click(MessageBoxSeam& box) {
    selectSource(2, box);
}
void TechSheet::mnuSelectStrucListBW_Click(MessageBoxSeam& box) {
    selectSource(3, box);
}

void TechSheet::buildSourceMenu() {
    sourceMenu_ = new QMenu(QStringLiteral("选择结构图"), this);
    sourceMenu_->setObjectName(QStringLiteral("mnuSelectStruc"));
    const std::pair<const char*, const char*> items[] = {{"mnuSelectStrucDlg", "对话框选择"},
                                                         {"mnuSelectStrucList", "列表选择彩色图"},
                                                         {"mnuSelectStrucListBW", "列表选择黑白图"}};
    for (const auto& [name, caption] : items)
        sourceMenu_->addAction(QString::fromUtf8(caption))->setObjectName(QString::fromUtf8(name));
    sourceMenu_->addSeparator()->setObjectName(QStringLiteral("mnuSelectStrucBar"));
    sourceMenu_->addAction(QStringLiteral("清除图像"))->setObjectName(QStringLiteral("mnuSelectStrucClear"));
}

void TechSheet::tickSourceMenu() {
    const char* const items[] = {"mnuSelectStrucDlg", "mnuSelectStrucList", "mnuSelectStrucListBW"};
    for (QAction* a : sourceMenu_->actions()) {
        for (int i = 0; i < 3; ++i) {
            if (a->objectName() != QString::fromUtf8(items[i])) continue;
            a->setCheckable(true);
            a->setChecked(ctx_.Settings.SketchSel == i + 1);
        }
    }
}

void TechSheet::mnuSelectStrucClear_Click() {
    const DesignWatch watch(ctx_);
    sketch_->clearPicture();
    sketchName_->clear();
    ctx_.Design.SketchFile.clear();
    watch.mark(ctx_);
}

Problem TechSheet::DrawStrucBmp(int32_t BmpID) {
    sketch_->clearPicture();
    const std::string library =
        picturelib::libraryPathForSource(ctx_.Dirs.ProgramDir, ctx_.Design.SketchSource);
    if (library.empty()) return kNoProblem;
    const picturelib::PictureRead read = picturelib::readPicture(library, BmpID);
    if (read.result == picturelib::ReadResult::Ok) sketch_->setPicture(picturePixmap(read.picture));
    if (read.result == picturelib::ReadResult::Missing || read.result == picturelib::ReadResult::Damaged)
        return Problem{msg::PictureLibraryUnreadable};
    if (read.result == picturelib::ReadResult::TooLarge) return Problem{msg::PictureLibraryTooLarge};
    if (read.result == picturelib::ReadResult::Unreadable) return Problem{msg::PictureLibraryNoAccess};
    return kNoProblem;
}

Problem TechSheet::restoreLibrarySketch() {
    const DesignRecord& d = ctx_.Design;
    if (Trim(d.SketchFile).empty() || (d.SketchSource != 2 && d.SketchSource != 3)) return kNoProblem;
    return DrawStrucBmp(d.SketchBitmap);
}

void TechSheet::clearSchematic() {
    schematic_->clearPicture();
}

void TechSheet::clearDesign() {
    clearSchematic();
    sketch_->clearPicture();
    sketchName_->clear();
    showPlaceholder(*remark_);
}

Problem TechSheet::showDesign() {
    const DesignRecord& d = ctx_.Design;
    sketch_->clearPicture();
    Problem problem;
    if (d.SketchSource == 1 && !Trim(d.SketchFile).empty()) {
        // A picture file that is gone or no picture leaves the sketch empty without a word, as
        // it always did; one too large to show is told, so that the empty box has its reason.
        const uikit::ImageFile picture =
            uikit::readImageFile(sketchFilePath(d.SketchFile, ctx_.Dirs.ImageDir));
        if (picture.result == uikit::ImageRead::Ok) sketch_->setPicture(QPixmap::fromImage(picture.image));
        if (picture.result == uikit::ImageRead::TooLarge) problem = Problem{msg::PictureTooLarge};
    } else {
        // A library that cannot be read is told and the open goes on.
        problem = restoreLibrarySketch();
    }
    sketchName_->setText(QString::fromStdString(sketchLabel(d.SketchFile)));
    return problem;
}

QList<QWidget*> TechSheet::parkingControls() const {
    return uikit::parkingControls(*this, {"Picture1"});
}

}  // namespace kolvar::sheets
