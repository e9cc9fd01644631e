#include "app/kolvar/DesignFileCommands.h"

#include <QAction>
#include <QDate>

#include "base/Record.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "engdata/EngineSettings.h"
#include "engdata/SettingsSave.h"
#include "entry/InputRules.h"
#include "entry/InputSurface.h"
#include "record/DesignReset.h"
#include "sheets/MarkFig.h"
#include "shell/DesignFile.h"
#include "shell/DesignNames.h"
#include "shell/FileDialogSeam.h"
#include "shell/Helpers.h"
#include "shell/MessageCatalog.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"
#include "shell/RecentFiles.h"
#include "shell/RemarkFile.h"
#include "shell/SaveDialog.h"
#include "shell/SettingsFile.h"
#include "uikit/ui/Registry.h"

namespace kolvar::app {

namespace {

constexpr const char* kFilter = "(*.Vqd)|*.Vqd";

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

}  // namespace

DesignFileCommands::DesignFileCommands(AppContext& ctx, MessageBoxSeam& box, CommonDialog& dlgCD,
                                       entry::InputSurface& inputs, DesignFileHost& host,
                                       uikit::Registry* registry, RecentMenu recent, QObject* parent)
    : QObject(parent),
      ctx_(ctx),
      box_(box),
      dlgCD_(dlgCD),
      inputs_(inputs),
      host_(host),
      registry_(registry),
      recent_(std::move(recent)) {
    setObjectName(QStringLiteral("designFileCommands"));
}

// ---- order number and file name ----

void DesignFileCommands::GetCurOrder() {
    const std::string today = inputs_.dateLocale().shortText(
        CivilDate{QDate::currentDate().year(), QDate::currentDate().month(), QDate::currentDate().day()});
    if (const std::optional<std::string> number = nextOrderNumber(ctx_.Settings, today)) {
        ctx_.Settings.CurOrderNo = *number;
        inputs_.setBoxText(entry::InputBox::OrderNo, *number);
    }
    ctx_.Design.OrderNo = ctx_.Settings.CurOrderNo;
}

void DesignFileCommands::GetCurFileName() {
    GetCurOrder();
    mFileName = safeFileName(nextFileName(ctx_.Settings, ctx_.Design, mFileName));
}

// ---- the question ----

bool DesignFileCommands::AskSaveDesign() {
    if (!ctx_.designDirty()) return true;
    if (!askSaveNotice(box_, std::string(catalogText(msg::SaveQuestion)))) return true;
    return mnuFileSaveAs_Click();
}

// ---- writing ----

bool DesignFileCommands::writeDesign(const std::string& path) {
    DesignRecord& d = ctx_.Design;
    host_.completeDesignForSave();
    // Every input goes into the file, as the screen shows it; a failed check is not shown here.
    // A number outside its input's range is: no file stores another number than the screen
    // shows, so nothing is written and the design stays to be saved. The gather drops results
    // made for other inputs (entry::resultsStand), so the file holds none of them.
    if (const Problem refused = entry::GetInputData(ctx_, inputs_, entry::GatherMode::Everything)) {
        ctx_.LastMessageCode = 0;
        tell(box_, refused);
        return false;
    }
    // The lead-out figure's dots take the lead colours just gathered, as its view shows them.
    sheets::TakeLeadColours(d);
    takeSavedSettings(d, ctx_.Settings);
    ctx_.LastMessageCode = 0;
    // A remark the file cannot hold whole is not cut: the design is not saved and stays marked.
    if (!remarkFits(d.DesignNote) || !remarkFits(d.MakeNote)) {
        tell(box_, Problem{msg::RemarkTooLong});
        return false;
    }
    // Only a regular file is replaced: a pipe, a device or a folder at the name, a read-only file
    // or a failed write are told, by their cause, and the design stays to be saved.
    if (const FileSave saved = writeDesignFile(path, d); saved != FileSave::Written) {
        tell(box_, fileNotSaved(msg::DesignNotSaved, path, saved));
        return false;
    }
    host_.showFileName(QString::fromStdString(path));
    SaveInputDefaults();
    saveSettings(ctx_, box_);
    ctx_.clearDesignMark();
    return true;
}

bool DesignFileCommands::keepingLastGoodFile(const std::function<bool()>& save) {
    const std::string goodDir = mFileDir;
    const std::string goodName = mFileName;
    if (save()) return true;
    mFileDir = goodDir;
    mFileName = goodName;
    return false;
}

bool DesignFileCommands::mnuFileSaveAs_Click() {
    return keepingLastGoodFile([this] {
        CommonDialog& dlg = dlgCD_;
        // Each showing proposes a name made afresh; the choice names the design's file at once.
        const std::optional<std::string> path = chooseFileToWrite(
            dlg, box_,
            [this, &dlg] {
                dlg.DialogTitle = " " + std::string(catalogText(msg::TextSaveDesignAs));
                dlg.Filter = kFilter;
                dlg.InitDir = ctx_.Settings.UserDir;
                GetCurFileName();
                dlg.FileName = mFileName;
            },
            [this](const std::string& chosen) { return choose(chosen); });
        return path && writeDesign(*path);
    });
}

bool DesignFileCommands::mnuFileSave_Click() {
    return keepingLastGoodFile([this] {
        CommonDialog& dlg = dlgCD_;
        dlg.DialogTitle = " " + std::string(catalogText(msg::TextSaveDesign));
        dlg.Filter = kFilter;
        dlg.InitDir = ctx_.Settings.UserDir;
        bool generated = false;
        if (mFileName.empty()) {
            GetCurFileName();
            mFileDir = ctx_.Settings.UserDir;
            if (!mFileDir.empty() && mFileDir.back() != '/') mFileDir += '/';
            generated = true;
        }
        if (!mFileName.empty()) {
            const std::string path = mFileDir + withDesignExtension(mFileName);
            // A name made here never replaces a file without asking; No goes to the dialog.
            if (!generated || !replacesAFile(path) || askToReplace(box_)) {
                mFileName = KolvarModule::FileNameOf(path);
                return writeDesign(path);
            }
        }
        dlg.FileName = generated ? mFileName : std::string();
        const std::optional<std::string> path = chooseFileToWrite(
            dlg, box_, nullptr, [this](const std::string& chosen) { return choose(chosen); });
        return path && writeDesign(*path);
    });
}

std::string DesignFileCommands::choose(const std::string& chosen) {
    const std::string path = withDesignExtension(chosen);
    mFileDir = KolvarModule::FolderOf(path);
    mFileName = KolvarModule::FileNameOf(path);
    return path;
}

// ---- New ----

void DesignFileCommands::clearForNew() {
    // The record: cleared for a new design, no design task, no file.
    ClearForNewDesign(ctx_.Design, ctx_.Settings);
    ctx_.DesignTask = 0;
    ctx_.ResultsMadeFor.reset();
    ctx_.ResultsAside.reset();
    mFileName.clear();
    mFileDir.clear();
    // The parts show the empty design.
    host_.clearDesignViews();
    // Insulation data from the library; the design file's items off.
    ctx_.IsoDataSys = true;
    host_.switchFileItems(false);
    host_.showFileName(QStringLiteral("新文件"));
    // A new design has no output power yet.
    inputs_.setBoxText(entry::InputBox::Power, "");
    // A fresh order number.
    GetCurOrder();
    if (!Trim(ctx_.Settings.CurOrderNo).empty()) {
        ctx_.Design.OrderNo = ctx_.Settings.CurOrderNo;
        inputs_.setBoxText(entry::InputBox::OrderNo, ctx_.Settings.CurOrderNo);
        saveSettings(ctx_, box_);
    }
    // The design on screen is a new one: nothing is left to save.
    ctx_.clearDesignMark();
}

void DesignFileCommands::mnuFileNew_Click() {
    if (!AskSaveDesign()) return;
    clearForNew();
}

// ---- Open ----

void DesignFileCommands::mnuFileOpen_Click() {
    if (!AskSaveDesign()) return;
    CommonDialog& dlg = dlgCD_;
    dlg.DialogTitle = " " + std::string(catalogText(msg::TextOpenDesign));
    dlg.Filter = kFilter;
    dlg.InitDir = ctx_.Settings.UserDir;
    dlg.FileName = mFileName;
    if (!dlg.ShowOpen()) return;
    openPath(dlg.FileName, FindReFiles(dlg.FileName));
}

void DesignFileCommands::openPath(const std::string& path, int recentPosition) {
    // The file is read whole before anything changes: a missing, short or damaged file leaves
    // the design, the counters and the recent list as they were.
    DesignRecord read;
    switch (openDesignFile(path, read)) {
        case DesignFileRead::Ok:
            break;
        case DesignFileRead::NotADesign:
            tell(box_, Problem{msg::DesignCannotOpen});
            return;
        case DesignFileRead::Unreadable:
            tell(box_, Problem{msg::DesignUnreadable});
            return;
        case DesignFileRead::TooLarge:
            tell(box_, Problem{msg::DesignTooLarge});
            return;
    }
    clearForNew();
    if (recentPosition < 5)
        UpdateReFiles(recentPosition);
    else
        AddReFiles(path);
    ctx_.LastMessageCode = 0;
    LoadDesign(path, read);
}

void DesignFileCommands::LoadDesign(const std::string& path, const DesignRecord& record) {
    // Names, the record, the design's lamination kind and primary combination.
    mFileDir = KolvarModule::FolderOf(path);
    mFileName = KolvarModule::FileNameOf(path);
    host_.showFileName(QString::fromStdString(path));
    const int16_t oldShield = ctx_.Design.StaticShield;
    ctx_.Design = record;
    // Values out of range in the file do not reach the settings or the design commands: the
    // design takes the setting, the library's insulation scheme, or no value.
    const bool outOfRange = repairDesignValues(ctx_.Design, ctx_.Settings, ctx_.Caches.IsoLibThick);
    ctx_.Settings.SheetSel = ctx_.Design.SheetKind;
    ctx_.Settings.PriCombSel = ctx_.Design.PriCombined;
    // The design file's insulation data and items; no design task.
    ctx_.IsoDataSys = false;
    host_.switchFileItems(true);
    ctx_.DesignTask = 0;
    // The parts show the design.
    host_.showOpenedDesign(oldShield);
    if (outOfRange) tell(box_, Problem{msg::DesignValuesOutOfRange});
    // A remark the boxes keep longer than the file held it (bare line feeds, made elsewhere) no
    // file can hold whole: told now, not first by the save that would refuse it.
    if (!remarkFits(inputs_.boxText(entry::InputBox::DesignNote)) ||
        !remarkFits(inputs_.boxText(entry::InputBox::MakeNote)))
        tell(box_, Problem{msg::RemarkTooLongInDesign});
}

// ---- recent files ----

void DesignFileCommands::setRecentKey(const QString& regApp, const QString& regSection) {
    mRegApp = regApp;
    mRegSection = regSection;
}

void DesignFileCommands::LoadReFiles() {
    uikit::Registry* reg = registry_;
    const std::vector<std::string> files =
        reg ? recentFiles(RegistryRing(*reg, mRegApp, mRegSection)) : std::vector<std::string>();
    for (int i = 0; i < recent_.items.size(); ++i) {
        QAction* a = recent_.items[i];
        if (i < static_cast<int>(files.size())) {
            QString path = QString::fromStdString(files[i]);
            a->setData(path);
            a->setText(QStringLiteral("&%1 ").arg(i + 1) +
                       path.replace(QLatin1Char('&'), QStringLiteral("&&")));
            a->setVisible(true);
        } else {
            a->setData(QString());
            a->setText(QStringLiteral(" "));
            a->setVisible(false);
        }
    }
    if (recent_.bar) recent_.bar->setVisible(!files.empty());
}

void DesignFileCommands::AddReFiles(const std::string& path) {
    if (uikit::Registry* reg = registry_) {
        RegistryRing ring(*reg, mRegApp, mRegSection);
        addRecentFile(ring, path);
    }
    LoadReFiles();
}

void DesignFileCommands::UpdateReFiles(int position) {
    if (uikit::Registry* reg = registry_) {
        RegistryRing ring(*reg, mRegApp, mRegSection);
        moveRecentToFront(ring, position);
    }
    LoadReFiles();
}

int DesignFileCommands::FindReFiles(const std::string& path) const {
    for (int i = 0; i < recent_.items.size(); ++i) {
        const QAction* a = recent_.items[i];
        if (a->isVisible() && a->data().toString().toStdString() == path) return i;
    }
    return 5;
}

void DesignFileCommands::mnuFileReOpen_Click(int index) {
    if (index < 0 || index >= recent_.items.size()) return;
    const QAction* a = recent_.items[index];
    if (!a->isVisible()) return;
    const std::string path = a->data().toString().toStdString();
    if (!AskSaveDesign()) return;
    openPath(path, index);
}

void DesignFileCommands::SaveInputDefaults() {
    SettingsRecord& s = ctx_.Settings;
    entry::InputSurface& in = inputs_;
    for (const entry::RememberedBox& r : entry::rememberedBoxes()) s.*r.member = Trim(in.boxText(r.box));
    uikit::TextGrid& safety = in.grid(entry::InputGrid::Safety);
    for (int c = 1; c <= 3; ++c)
        for (int r = 0; r <= 4; ++r) s.LastSafety(r + 5 * (c - 1)) = Trim(safety.TextMatrix(r, c));
    safety.setCurrentCell(4, 3);
}

}  // namespace kolvar::app
