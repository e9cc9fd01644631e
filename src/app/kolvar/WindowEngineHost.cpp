#include "app/kolvar/WindowEngineHost.h"

#include "app/kolvar/MainWindow.h"
#include "engdata/AppContext.h"
#include "entry/ui/RequirementPanel.h"
#include "sheets/ui/EmulSheet.h"
#include "sheets/ui/MakeSheet.h"
#include "sheets/ui/TechSheet.h"
#include "shell/MessageCatalog.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::app {

// The bobbin and user-material dialogs come with the dialogs of the engineering data; the gather
// of the inputs with the requirement entry.
void WindowEngineHost::openBobbinDialog(AppContext&) {}

void WindowEngineHost::openUserMaterialDialog(AppContext& ctx) {
    ctx.LastMessageCode = 2010;  // no dialog: the material stays unset, as after a cancel
}

void WindowEngineHost::getInputData(AppContext&) {}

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
