#include "app/kolvar/DialogCommands.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QUrl>

#include "app/kolvar/AboutBox.h"
#include "app/kolvar/DesignFileCommands.h"
#include "app/kolvar/MainWindowEnv.h"
#include "app/kolvar/PrintSetDialog.h"
#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "engdata/Material.h"
#include "engdata/SettingsSave.h"
#include "engdata/Thermal.h"
#include "engdata/ui/BobbinSelDialog.h"
#include "engdata/ui/UserMaterialDialog.h"
#include "entry/InputSurface.h"
#include "entry/ui/RequirementPanel.h"
#include "options/OptionsForm.h"
#include "options/ui/OptionsDialog.h"
#include "sheets/ui/MakeSheet.h"
#include "shell/EditorTokens.h"
#include "shell/FileDialogSeam.h"
#include "shell/MessageCatalog.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"
#include "uikit/ui/DialogRunner.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::app {

DialogCommands::DialogCommands(AppContext& ctx, const MainWindowEnv& env, uikit::DialogRunner& dialogs,
                               CommonDialog& dlgCD, DesignFileCommands& files, entry::InputSurface& inputs,
                               entry::RequirementPanel& requirements, sheets::MakeSheet& makeSheet,
                               QWidget& window)
    : QObject(&window),
      ctx_(ctx),
      env_(env),
      dialogs_(dialogs),
      box_(*env.box),
      dlgCD_(dlgCD),
      files_(files),
      inputs_(inputs),
      requirements_(requirements),
      makeSheet_(makeSheet),
      window_(window) {
    setObjectName(QStringLiteral("dialogCommands"));
    currentPrinter = env_.defaultPrinter ? env_.defaultPrinter() : QPrinterInfo::defaultPrinterName();
}

QString DialogCommands::caption() const {
    return window_.windowTitle();
}

// ---- dialogs ----

void DialogCommands::mnuFilePrint_Click() {
    const QStringList printers =
        env_.printerNames ? env_.printerNames() : QPrinterInfo::availablePrinterNames();
    PrintSetDialog dlg(ctx_, box_, printers, currentPrinter, caption(), &window_);
    dialogs_.run(dlg);
}

// The options hold values the design keeps too (ambient temperature, insulation class, turns
// display, lamination kind, wire libraries, ...): a change of any of them changes the design.
// What the apply draws by itself (a fresh order number, the insulation cost) is left out.
void DialogCommands::mnuToolsOptions_Click() {
    const DesignWatch watch(ctx_);
    options::OptionsDialog dlg(ctx_, box_, dlgCD_.seam(), *this, hiddenNoticeClicks, caption(), &window_);
    dialogs_.run(dlg);
    watch.mark(ctx_, false);
}

// ---- what the options' store asks of the window ----

void DialogCommands::GetCurOrder() {
    files_.GetCurOrder();
}

void DialogCommands::LoadIsoMt() {
    mdlData::LoadIsoMt(ctx_);
}

// The insulation layers are refilled for the configuration chosen; what the fill leaves (2002,
// 2015, a damaged configuration with its library, table and row) is told once, here, and not by a
// later command.
void DialogCommands::IsoDataFlash() {
    ctx_.LastMessageCode = 0;
    makeSheet_.IsoDataFlash();
    tell(box_, takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail));
}

void DialogCommands::SaveSettings() {
    saveSettings(ctx_, box_);
}

void DialogCommands::setCustomerBox(const std::string& text) {
    inputs_.setBoxText(entry::InputBox::Customer, text);
}

void DialogCommands::setOrderNoBox(const std::string& text) {
    inputs_.setBoxText(entry::InputBox::OrderNo, text);
}

std::string DialogCommands::safetyCell(int row) {
    return requirements_.safetyGrid()->TextMatrix(row, 1).toStdString();
}

void DialogCommands::setSafetyCell01(const std::string& text) {
    requirements_.safetyGrid()->setTextMatrix(0, 1, QString::fromStdString(text));
}

void DialogCommands::setSafetyCell11(const std::string& text) {
    uikit::FlexGrid* g = requirements_.safetyGrid();
    g->setTextMatrix(1, 1, QString::fromStdString(text));
    g->setRow(1);
    g->setCol(1);
}

void DialogCommands::mnuHelpAbout_Click() {
    auto open = env_.openUrl ? env_.openUrl : [](const QUrl& url) { QDesktopServices::openUrl(url); };
    AboutBox box(caption(), open, env_.screenPixels, &window_);
    dialogs_.run(box);
}

Problem DialogCommands::mnuDesignFBobbinSel_Click() {
    DesignRecord& d = ctx_.Design;
    auto text = [this](entry::InputBox b) { return Trim(inputs_.boxText(b)); };
    d.CoreSpec = text(entry::InputBox::CoreSize);
    if (d.CoreSpec.empty()) return Problem{msg::CoreSizeMissing};
    const std::string stack = text(entry::InputBox::StackThickness);
    if (stack.empty()) return Problem{msg::StackNotPositive};
    try {
        d.StackThick = CSng(Val(stack));
    } catch (const RuntimeFault&) {
        d.StackThick = 0;  // no bobbin has such a stack: the list stays empty
    }
    // The size and stack are the boxes' (a save takes them from there too); the bobbin the
    // dialog takes into the design changes it.
    const DesignWatch watch(ctx_);
    engdata::BobbinSelDialog dlg(ctx_, box_, caption(), nullptr);
    // What the listing found is told before the dialog shows, which opens all the same.
    tell(box_, dlg.listProblem());
    dlg.move(window_.pos() + uikit::twipsPoint(3000, 3400));
    dialogs_.run(dlg);
    watch.mark(ctx_);
    return kNoProblem;
}

void DialogCommands::openUserMaterialDialog() {
    engdata::UserMaterialDialog dlg(ctx_, box_, caption(), &window_);
    dialogs_.run(dlg);
}

// ---- companion programs ----

Problem DialogCommands::startEditor(std::string_view token) {
    const QString path = QString::fromStdString(ctx_.Dirs.ProgramDir) + QStringLiteral("Tabulo");
    const QFileInfo info(path);
    const bool started =
        info.isFile() &&
        QProcess::startDetached(path, {QString::fromUtf8(token.data(), static_cast<int>(token.size()))},
                                QString::fromStdString(ctx_.Dirs.ProgramDir));
    return started ? kNoProblem : Problem{msg::EditorMissing};
}

Problem DialogCommands::mnuToolsAmpero_Click() {
    const QString path = QString::fromStdString(ctx_.Dirs.ProgramDir) + QStringLiteral("Ampero");
    if (!QFileInfo(path).isFile()) return Problem{msg::TextRectifierProgram};
    QProcess::startDetached(path, {}, QString::fromStdString(ctx_.Dirs.ProgramDir));
    return kNoProblem;
}

}  // namespace kolvar::app
