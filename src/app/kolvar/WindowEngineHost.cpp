#include "app/kolvar/WindowEngineHost.h"

#include "app/kolvar/DialogCommands.h"
#include "app/kolvar/MainWindow.h"
#include "app/kolvar/WindowInputs.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "entry/InputRules.h"
#include "entry/ui/RequirementPanel.h"
#include "entry/ui/WireDiameterEditor.h"
#include "record/StructureCode.h"
#include "sheets/ui/EmulSheet.h"
#include "sheets/ui/MakeSheet.h"
#include "sheets/ui/TechSheet.h"
#include "shell/MessageCatalog.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::app {

// The bobbin command (the design popup's item, with its 1014 / 1015 checks) and the
// user-material dialog.
void WindowEngineHost::openBobbinDialog(AppContext&) {
    w_.dialogCommands().mnuDesignFBobbinSel_Click();
}

void WindowEngineHost::openUserMaterialDialog(AppContext&) {
    w_.dialogCommands().openUserMaterialDialog();
}

void WindowEngineHost::getInputData(AppContext& ctx) {
    entry::GetInputData(ctx, w_.inputs());
}

void WindowEngineHost::drawElecFig(AppContext&) {
    w_.techSheet().DrawElecFig(w_.sheetsState());
}

void WindowEngineHost::clearMakeSheet(AppContext&) {
    w_.makeSheet().clearSheet();
    // A design command: the lead-out figure is computed afresh at its next showing.
    w_.sheetsState().markFigCurrent = false;
}

void WindowEngineHost::setBoxText(AppContext&, EngineBox box, const std::string& text) {
    if (uikit::InputBox* b = w_.requirements().box(QString::fromUtf8(engineBoxName(box))))
        b->setText(QString::fromStdString(text));
}

void WindowEngineHost::parkFloatEditor(AppContext&) {
    w_.wireEditor().parkFloatEditor();
}

std::string WindowEngineHost::lockedWireText(AppContext&, WindingSide side, int row) {
    return w_.wireEditor().lockedWireText(side == WindingSide::Primary, row);
}

void WindowEngineHost::showSimulationSheet(AppContext&) {
    w_.mnuViewEmulPlus_Click();
}

void WindowEngineHost::showMessage(AppContext& ctx) {
    KolvarModule::ShowMessage(w_.messageBox(), ctx.LastMessageCode, ctx.LastMessageCode);
}

}  // namespace kolvar::app
