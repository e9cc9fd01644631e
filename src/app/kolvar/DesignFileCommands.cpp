#include "app/kolvar/DesignFileCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <filesystem>

#include "app/kolvar/MainWindow.h"
#include "app/kolvar/WindowEngineHost.h"
#include "app/kolvar/WindowInputs.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/SettingsSave.h"
#include "entry/InputRules.h"
#include "entry/ui/RequirementPanel.h"
#include "entry/ui/WindingTables.h"
#include "record/DesignReset.h"
#include "sheets/ui/EmulSheet.h"
#include "sheets/ui/MakeSheet.h"
#include "sheets/ui/TechSheet.h"
#include "shell/DesignFile.h"
#include "shell/DesignNames.h"
#include "shell/FileDialogSeam.h"
#include "shell/Helpers.h"
#include "shell/MessageCatalog.h"
#include "shell/RecentFiles.h"
#include "uikit/Colors.h"
#include "uikit/Twips.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/Registry.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::app {

namespace {

constexpr const char* kFilter = "(*.Vqd)|*.Vqd";
const QString kRemarkPlaceholder = QStringLiteral("(此处输入其它需要说明的内容)");
constexpr int kMsgSaveQuestion = 1082;
constexpr int kMsgOverwrite = 1332;
constexpr int kMsgCannotOpen = 1333;
constexpr int kMsgCannotSave = 1334;

// The recent-file ring on the registry substitute, under the window's application and section.
class RegistryRing : public RecentStore {
public:
    RegistryRing(uikit::Registry& r, QString app, QString section)
        : r_(r), app_(std::move(app)), section_(std::move(section)) {}
    std::string get(const std::string& key) const override {
        return r_.GetSetting(app_, section_, QString::fromStdString(key)).toStdString();
    }
    void set(const std::string& key, const std::string& value) override {
        r_.SaveSetting(app_, section_, QString::fromStdString(key), QString::fromStdString(value));
    }

private:
    uikit::Registry& r_;
    QString app_, section_;
};

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A Yes/No question under the save-notice title (no leading blank), information icon.
bool askYes(MessageBoxSeam& box, const std::string& text) {
    MessageBoxRequest r;
    r.text = text;
    r.title = std::string(catalogText(kMsgTitleSaveNotice));
    r.icon = MessageIcon::Information;
    r.buttons = MessageButtons::YesNo;
    return box.showMessageBox(r) == MessageAnswer::Yes;
}

// The items of the design popup that a design file switches (built and bound by the
// design-options commands): "用户文件数据" and the "文件设置" items of the regulation,
// flux-density and overload groups are open only while a design file is open; New goes back
// to the system's insulation data.
void switchFileItems(MainWindow& w, bool fileOpened) {
    auto item = [&w](const char* name) { return w.action(QString::fromUtf8(name)); };
    for (const char* name :
         {"mnuFDataSelUser", "mnuDesignFAduFile", "mnuDesignFMagFile", "mnuDesignFOverVoltFile"})
        if (QAction* a = item(name)) a->setEnabled(fileOpened);
    if (QAction* sys = item("mnuFDataSelSys"); sys && !fileOpened) sys->setChecked(true);
}

}  // namespace

// ---- order number and file name ----

void DesignFileCommands::GetCurOrder() {
    AppContext& ctx = w_.ctx();
    const std::string today = w_.inputs().dateLocale().shortText(
        CivilDate{QDate::currentDate().year(), QDate::currentDate().month(), QDate::currentDate().day()});
    if (const std::optional<std::string> number = nextOrderNumber(ctx.Settings, today)) {
        ctx.Settings.CurOrderNo = *number;
        w_.inputs().setBoxText(entry::InputBox::OrderNo, *number);
    }
    ctx.Design.OrderNo = ctx.Settings.CurOrderNo;
}

void DesignFileCommands::GetCurFileName() {
    GetCurOrder();
    AppContext& ctx = w_.ctx();
    mFileName = safeFileName(nextFileName(ctx.Settings, ctx.Design, mFileName));
}

// ---- the question ----

bool DesignFileCommands::AskSaveDesign() {
    AppContext& ctx = w_.ctx();
    if (!ctx.DesignDirty) return true;
    if (!askYes(w_.messageBox(), std::string(catalogText(kMsgSaveQuestion)))) return true;
    return mnuFileSaveAs_Click();
}

// ---- writing ----

bool DesignFileCommands::writeDesign(const std::string& path) {
    AppContext& ctx = w_.ctx();
    DesignRecord& d = ctx.Design;
    const SettingsRecord& s = ctx.Settings;
    // Every input goes into the file, as the screen shows it; a failed check is not shown here.
    entry::GetInputData(ctx, w_.inputs(), entry::GatherMode::Everything);
    d.OrderNo = s.CurOrderNo;
    d.RegulSrc = s.RegulSel;
    d.FluxSrc = s.FluxSel;
    d.OverloadSrc = s.OverloadSel;
    d.OverloadPct = s.OverVolt;
    ctx.LastMessageCode = 0;
    if (!writeDesignFile(path, d)) {
        KolvarModule::ShowMessage(w_.messageBox(), kMsgCannotSave, ctx.LastMessageCode);
        return false;
    }
    w_.setPanelText(4, QString::fromStdString(path));
    SaveInputDefaults();
    saveSettings(ctx, w_.messageBox());
    ctx.DesignDirty = false;
    return true;
}

bool DesignFileCommands::mnuFileSaveAs_Click() {
    AppContext& ctx = w_.ctx();
    CommonDialog& dlg = w_.dlgCD();
    for (int guard = 0; guard < 1000; ++guard) {
        dlg.DialogTitle = " " + std::string(catalogText(2112));
        dlg.Filter = kFilter;
        dlg.InitDir = ctx.Settings.UserDir;
        GetCurFileName();
        dlg.FileName = mFileName;
        if (!dlg.ShowSave()) return false;
        const std::string path = withDesignExtension(dlg.FileName);
        mFileDir = KolvarModule::FolderOf(path);
        mFileName = KolvarModule::FileNameOf(path);
        if (fileExists(path) && !askYes(w_.messageBox(), " " + std::string(catalogText(kMsgOverwrite))))
            continue;
        return writeDesign(path);
    }
    return false;
}

bool DesignFileCommands::mnuFileSave_Click() {
    AppContext& ctx = w_.ctx();
    CommonDialog& dlg = w_.dlgCD();
    dlg.DialogTitle = " " + std::string(catalogText(2113));
    dlg.Filter = kFilter;
    dlg.InitDir = ctx.Settings.UserDir;
    bool generated = false;
    if (mFileName.empty()) {
        GetCurFileName();
        mFileDir = ctx.Settings.UserDir;
        if (!mFileDir.empty() && mFileDir.back() != '/') mFileDir += '/';
        generated = true;
    }
    if (!mFileName.empty()) {
        const std::string path = mFileDir + withDesignExtension(mFileName);
        // A name made here never replaces a file without asking; No goes to the dialog.
        if (!generated || !fileExists(path) ||
            askYes(w_.messageBox(), " " + std::string(catalogText(kMsgOverwrite)))) {
            mFileName = KolvarModule::FileNameOf(path);
            return writeDesign(path);
        }
    }
    dlg.FileName = generated ? mFileName : std::string();
    if (!dlg.ShowSave()) return false;
    const std::string path = withDesignExtension(dlg.FileName);
    mFileDir = KolvarModule::FolderOf(path);
    mFileName = KolvarModule::FileNameOf(path);
    return writeDesign(path);
}

// ---- New ----

void DesignFileCommands::clearForNew() {
    AppContext& ctx = w_.ctx();
    DesignRecord& d = ctx.Design;
    // 1. The record and the production sheet.
    ClearDesign(d);
    w_.engineHost().clearMakeSheet(ctx);
    // 2. The four grids: empty white cells; the shield grid greyed without a shield.
    const std::pair<const char*, int> grids[] = {
        {"MSFlexGrid1", 0}, {"MSFlexGrid2", 0}, {"MSFlexGrid3", 0}, {"MSFlexGrid4", 1}};
    for (const auto& [name, firstCol] : grids) {
        uikit::FlexGrid* g = w_.grid(QString::fromUtf8(name));
        g->setVisible(false);
        uikit::TextGrid& t = g->data();
        for (int r = 0; r < t.Rows(); ++r)
            for (int c = firstCol; c < t.Cols(); ++c) {
                t.setTextMatrix(r, c, std::string());
                t.setCellBackColor(r, c, uikit::kWhite);
            }
        g->setVisible(true);
    }
    if (d.StaticShield == 0) w_.inputs().showStaticShield(false);
    QCheckBox* shield = w_.requirements().staticShieldBox();
    if (shield->isChecked() != (d.StaticShield != 0)) shield->setChecked(d.StaticShield != 0);
    // 3. Order, customer and reserved data.
    const DesignRecord fresh;
    ctx.DesignTask = 0;
    d.Quantity = 0;
    d.ReservedDate1 = d.FinishDate = d.ReservedDate2 = 0;
    d.ReservedOrder = fresh.ReservedOrder;
    d.OrderNo.clear();
    d.CustomerName.clear();
    d.CustomerCode.clear();
    for (std::string* r : {&d.ReservedStr1, &d.ReservedStr2, &d.ReservedStr3, &d.ReservedStr4,
                           &d.ReservedStr5, &d.ReservedStr6, &d.ReservedStr7, &d.ReservedStr8})
        r->clear();
    d.ReservedText50 = fresh.ReservedText50;
    d.ReservedText10A = fresh.ReservedText10A;
    d.ReservedText10B = fresh.ReservedText10B;
    d.ReservedText10C = fresh.ReservedText10C;
    d.SketchFile.clear();
    mFileName.clear();
    mFileDir.clear();
    // 4. Customer box, drawings, sketch name.
    w_.inputs().setBoxText(entry::InputBox::Customer, std::string());
    w_.techSheet().schematic()->clearPicture();
    w_.techSheet().sketch()->clearPicture();
    if (auto* label = w_.control<QLabel>(QStringLiteral("Label1_18"))) label->clear();
    // 5. Both remark boxes: the placeholder, selected whole.
    for (uikit::RemarkBox* r : {w_.techSheet().remark(), w_.makeSheet().remark()}) {
        r->setText(kRemarkPlaceholder);
        r->select(0, static_cast<int>(kRemarkPlaceholder.size()));
    }
    // 6. Insulation data from the library; the design file's items off.
    ctx.IsoDataSys = true;
    switchFileItems(w_, false);
    if (ctx.Settings.OverloadSel == 2) ctx.Settings.OverloadSel = 0;
    // 7, 8.
    w_.setPanelText(4, QStringLiteral("新文件"));
    d.CustomerByName = ctx.Settings.CustDisp;
    // 9. A fresh order number.
    GetCurOrder();
    if (!Trim(ctx.Settings.CurOrderNo).empty()) {
        d.OrderNo = ctx.Settings.CurOrderNo;
        w_.inputs().setBoxText(entry::InputBox::OrderNo, ctx.Settings.CurOrderNo);
        saveSettings(ctx, w_.messageBox());
    }
    // 10. The pick list and the technical sheet.
    if (clearPickList) clearPickList();
    w_.mnuViewTech_Click();
    // The design on screen is a new one: nothing is left to save.
    ctx.DesignDirty = false;
}

void DesignFileCommands::mnuFileNew_Click() {
    if (!AskSaveDesign()) return;
    clearForNew();
}

// ---- Open ----

void DesignFileCommands::mnuFileOpen_Click() {
    if (!AskSaveDesign()) return;
    CommonDialog& dlg = w_.dlgCD();
    dlg.DialogTitle = " " + std::string(catalogText(2114));
    dlg.Filter = kFilter;
    dlg.InitDir = w_.ctx().Settings.UserDir;
    dlg.FileName = mFileName;
    if (!dlg.ShowOpen()) return;
    openPath(dlg.FileName, FindReFiles(dlg.FileName));
}

void DesignFileCommands::openPath(const std::string& path, int recentPosition) {
    AppContext& ctx = w_.ctx();
    // The file is read whole before anything changes: a missing, short or damaged file leaves
    // the design, the counters and the recent list as they were.
    DesignRecord read;
    if (!readDesignFile(path, read)) {
        KolvarModule::ShowMessage(w_.messageBox(), kMsgCannotOpen, ctx.LastMessageCode);
        return;
    }
    clearForNew();
    if (recentPosition < 5)
        UpdateReFiles(recentPosition);
    else
        AddReFiles(path);
    ctx.LastMessageCode = 0;
    LoadDesign(path, read);
    // The production and simulation sheets are refilled without being shown (the production
    // fill ends with the lead-out picture); what the fills leave (2002, 2015, 1330) is told
    // once, here, and not by a later command.
    w_.makeSheet().MakeDataFlash();
    int pending = ctx.LastMessageCode;
    w_.makeSheet().PlaceMarkLabels();
    w_.emulSheet().EmulDataFlash();
    if (ctx.LastMessageCode > 0) pending = ctx.LastMessageCode;
    if (pending > 0) KolvarModule::ShowMessage(w_.messageBox(), pending, ctx.LastMessageCode);
}

void DesignFileCommands::LoadDesign(const std::string& path, const DesignRecord& record) {
    AppContext& ctx = w_.ctx();
    // 1..4. Names, the record, the design's lamination kind and primary combination.
    mFileDir = KolvarModule::FolderOf(path);
    mFileName = KolvarModule::FileNameOf(path);
    w_.setPanelText(4, QString::fromStdString(path));
    mOldShield = ctx.Design.StaticShield;
    ctx.Design = record;
    ctx.Settings.SheetSel = ctx.Design.SheetKind;
    ctx.Settings.PriCombSel = ctx.Design.PriCombined;
    // 5, 6. The inputs show the design; the schematic is redrawn from them.
    entry::ShowInputData(ctx, w_.inputs(), mOldShield);
    w_.lblDrawFrash_Click();
    // 7.
    ctx.IsoDataSys = false;
    switchFileItems(w_, true);
    ctx.DesignTask = 0;
    // 8. Structure sketch: only a design that names one gets it back, so a cleared sketch
    // stays cleared; a missing file, library or picture leaves the box empty.
    w_.techSheet().sketch()->clearPicture();
    if (!Trim(ctx.Design.SketchFile).empty()) {
        if (ctx.Design.SketchSource == 1)
            loadSketchFile();
        else
            w_.techSheet().restoreLibrarySketch();
    }
    if (auto* label = w_.control<QLabel>(QStringLiteral("Label1_18")))
        label->setText(QString::fromStdString(ctx.Design.SketchFile));
    // 9. The previous design's lead-out picture goes; the production sheet's fill after the
    // load puts in this design's own.
    if (auto* image = w_.control<uikit::PictureBox>(QStringLiteral("Image1"))) image->clearPicture();
    // 10, 11. Technical sheet; the family's data reloaded.
    w_.mnuViewTech_Click();
    w_.requirements().txtType_Change();
    w_.requirements().txtType_Change();
}

// A picture named by a design is looked up by its bare file name in the image folder; a
// missing picture leaves its box empty.
void DesignFileCommands::loadSketchFile() {
    const DesignRecord& d = w_.ctx().Design;
    uikit::PictureBox* sketch = w_.techSheet().sketch();
    sketch->clearPicture();
    if (d.SketchSource != 1 || d.SketchFile.empty()) return;
    const QPixmap picture(
        QString::fromStdString(w_.ctx().Dirs.ProgramDir + "Image/" + KolvarModule::FileNameOf(d.SketchFile)));
    if (!picture.isNull()) sketch->setPicture(picture);
}

// ---- recent files ----

void DesignFileCommands::LoadReFiles() {
    uikit::Registry* reg = w_.registry();
    const std::vector<std::string> files =
        reg ? recentFiles(RegistryRing(*reg, w_.mRegApp, w_.mRegSection)) : std::vector<std::string>();
    for (int i = 0; i < 4; ++i) {
        QAction* a = w_.action(QStringLiteral("mnuFileReOpen_%1").arg(i));
        if (!a) continue;
        if (i < static_cast<int>(files.size())) {
            QString path = QString::fromStdString(files[i]);
            a->setData(path);
            a->setText(QStringLiteral("&%1 ").arg(i + 1) +
                       path.replace(QLatin1Char('&'), QStringLiteral("&&")));
            a->setVisible(true);
            w_.bindCommand(a->objectName(), [this, i] { mnuFileReOpen_Click(i); });
        } else {
            a->setData(QString());
            a->setText(QStringLiteral(" "));
            a->setVisible(false);
        }
    }
    if (QAction* bar = w_.action(QStringLiteral("mnuFileBar3"))) bar->setVisible(!files.empty());
}

void DesignFileCommands::AddReFiles(const std::string& path) {
    if (uikit::Registry* reg = w_.registry()) {
        RegistryRing ring(*reg, w_.mRegApp, w_.mRegSection);
        addRecentFile(ring, path);
    }
    LoadReFiles();
}

void DesignFileCommands::UpdateReFiles(int position) {
    if (uikit::Registry* reg = w_.registry()) {
        RegistryRing ring(*reg, w_.mRegApp, w_.mRegSection);
        moveRecentToFront(ring, position);
    }
    LoadReFiles();
}

int DesignFileCommands::FindReFiles(const std::string& path) const {
    for (int i = 0; i < 4; ++i) {
        const QAction* a = w_.action(QStringLiteral("mnuFileReOpen_%1").arg(i));
        if (a && a->isVisible() && a->data().toString().toStdString() == path) return i;
    }
    return 5;
}

void DesignFileCommands::mnuFileReOpen_Click(int index) {
    const QAction* a = w_.action(QStringLiteral("mnuFileReOpen_%1").arg(index));
    if (!a || !a->isVisible()) return;
    const std::string path = a->data().toString().toStdString();
    if (!AskSaveDesign()) return;
    openPath(path, index);
}

void DesignFileCommands::SaveInputDefaults() {
    SettingsRecord& s = w_.ctx().Settings;
    WindowInputs& in = w_.inputs();
    for (const entry::RememberedBox& r : entry::rememberedBoxes()) s.*r.member = Trim(in.boxText(r.box));
    uikit::TextGrid& safety = in.grid(entry::InputGrid::Safety);
    for (int c = 1; c <= 3; ++c)
        for (int r = 0; r <= 4; ++r) s.LastSafety(r + 5 * (c - 1)) = Trim(safety.TextMatrix(r, c));
    safety.setCurrentCell(4, 3);
}

}  // namespace kolvar::app
