#include "app/kolvar/WindowEngineHost.h"

#include "app/kolvar/DialogCommands.h"
#include "engdata/AppContext.h"
#include "entry/InputRules.h"
#include "entry/InputSurface.h"
#include "entry/ui/RequirementPanel.h"
#include "sheets/SheetsState.h"
#include "sheets/ui/EmulSheet.h"
#include "sheets/ui/MakeSheet.h"
#include "sheets/ui/TechSheet.h"
#include "sheets/ui/WireDiameterEditor.h"
#include "shell/Problem.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::app {

entry::InputBox inputBoxOf(EngineBox box) {
    switch (box) {
        case EngineBox::Power:
            return entry::InputBox::Power;
        case EngineBox::FluxDensity:
            return entry::InputBox::FluxDensity;
        case EngineBox::CoreSize:
            return entry::InputBox::CoreSize;
        case EngineBox::StackThickness:
            return entry::InputBox::StackThickness;
        case EngineBox::Regulation:
            break;
    }
    return entry::InputBox::Regulation;
}

WindowEngineHost::WindowEngineHost(MessageBoxSeam& box, Parts parts, QObject* parent)
    : QObject(parent), box_(box), p_(parts) {
    setObjectName(QStringLiteral("engineHost"));
}

// The bobbin command (the design popup's item, with its 1014 / 1015 checks) and the
// user-material dialog.
void WindowEngineHost::openBobbinDialog(AppContext&) {
    tell(box_, p_.dialogs.mnuDesignFBobbinSel_Click());
}

void WindowEngineHost::openUserMaterialDialog(AppContext&) {
    p_.dialogs.openUserMaterialDialog();
}

void WindowEngineHost::getInputData(AppContext& ctx) {
    // The gather stops at a refused number: its message is the pending code the engine reads.
    (void)entry::GetInputData(ctx, p_.inputs);
}

void WindowEngineHost::drawElecFig(AppContext&) {
    p_.techSheet.DrawElecFig(p_.sheetsState);
}

void WindowEngineHost::clearMakeSheet(AppContext&) {
    p_.makeSheet.clearSheet();
}

void WindowEngineHost::setBoxText(AppContext&, EngineBox box, const std::string& text) {
    if (uikit::InputBox* b = p_.requirements.box(inputBoxOf(box))) b->setText(QString::fromStdString(text));
}

void WindowEngineHost::parkFloatEditor(AppContext&) {
    p_.emulSheet.wireEditor().parkFloatEditor();
}

std::string WindowEngineHost::lockedWireText(AppContext&, WindingSide side, int row) {
    return p_.emulSheet.wireEditor().lockedWireText(side == WindingSide::Primary, row);
}

void WindowEngineHost::showSimulationSheet(AppContext&) {
    emit simulationSheetRequested();
}

void WindowEngineHost::tellPending(AppContext& ctx) {
    tell(box_, takePending(ctx.LastMessageCode, ctx.LastMessageDetail));
}

}  // namespace kolvar::app
