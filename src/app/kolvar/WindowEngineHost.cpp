#include "app/kolvar/WindowEngineHost.h"

#include "app/kolvar/DialogCommands.h"
#include "app/kolvar/MainWindow.h"
#include "engdata/AppContext.h"
#include "entry/ui/RequirementPanel.h"
#include "sheets/ui/EmulSheet.h"
#include "sheets/ui/MakeSheet.h"
#include "shell/MessageCatalog.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::app {

// The bobbin command (the design popup's item, with its 1014 / 1015 checks) and the
// user-material dialog; the gather of the inputs and the schematic come with the requirement
// entry and the drawings.
void WindowEngineHost::openBobbinDialog(AppContext&) {
    w_.dialogCommands().mnuDesignFBobbinSel_Click();
}

void WindowEngineHost::openUserMaterialDialog(AppContext&) {
    w_.dialogCommands().openUserMaterialDialog();
}

void WindowEngineHost::getInputData(AppContext&) {}

void WindowEngineHost::drawElecFig(AppContext&) {}

void WindowEngineHost::clearMakeSheet(AppContext&) {
    w_.makeSheet().clearSheet();
}

void WindowEngineHost::setBoxText(AppContext&, EngineBox box, const std::string& text) {
    if (uikit::InputBox* b = w_.requirements().box(QString::fromUtf8(engineBoxName(box))))
        b->setText(QString::fromStdString(text));
}

void WindowEngineHost::parkFloatEditor(AppContext&) {
    w_.emulSheet().parkFloatEditor();
}

std::string WindowEngineHost::lockedWireText(AppContext&, WindingSide side, int row) {
    return w_.emulSheet().lockedWireText(side, row);
}

void WindowEngineHost::showSimulationSheet(AppContext&) {
    w_.mnuViewEmulPlus_Click();
}

void WindowEngineHost::showMessage(AppContext& ctx) {
    KolvarModule::ShowMessage(w_.messageBox(), ctx.LastMessageCode, ctx.LastMessageCode);
}

}  // namespace kolvar::app
