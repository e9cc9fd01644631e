#include "app/kolvar/WindowEngineHost.h"

#include "app/kolvar/DialogCommands.h"
#include "app/kolvar/MainWindow.h"
#include "app/kolvar/WindowInputs.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engine/StructureCode.h"
#include "entry/InputRules.h"
#include "entry/ui/RequirementPanel.h"
#include "entry/ui/WireDiameterEditor.h"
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

void WindowEngineHost::getInputData(AppContext& ctx) {
    entry::GetInputData(ctx, w_.inputs());
}

// SCHEMATIC SEAM: the electrical schematic comes with the drawings of the technical sheet. Until
// then the drawing keeps only its record side: when the first primary and secondary rows are
// complete it stores the two structure codes the designs rely on, and draws nothing.
void WindowEngineHost::drawElecFig(AppContext& ctx) {
    using namespace DesignCol;
    const DesignRecord& d = ctx.Design;
    auto given = [](const std::string& leadNo) { return !Trim(leadNo).empty(); };
    const bool primary =
        given(d.PriLeadNo(0, 0)) && given(d.PriLeadNo(0, 1)) && d.PrimaryTable(0, PriVolt) > 0;
    const bool secondary = given(d.SecLeadNo(0, 0)) && given(d.SecLeadNo(0, 1)) &&
                           d.SecondaryTable(0, SecVolt) > 0 && d.SecondaryTable(0, SecCur) > 0;
    if (!primary || !secondary) return;
    ctx.Design.PriStrucCode = PrimaryStructureCode(d);
    ctx.Design.SecStrucCode = SecondaryStructureCode(d);
}

void WindowEngineHost::clearMakeSheet(AppContext&) {
    w_.makeSheet().clearSheet();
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
