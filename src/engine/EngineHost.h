// What the design engine needs of the main window: the requirement boxes it writes, the
// gathering of the inputs, the electrical schematic (which keeps the structure codes in the
// design record), the wire diameters typed into the simulation grids, the sheets and the
// message display, and (through EngDataHost) the bobbin and user-material dialogs.
// The main window implements it; tests use a fake. Qt-free: texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "engdata/EngDataHost.h"

namespace kolvar {

struct AppContext;

enum class WindingSide { Primary, Secondary };

// The requirement boxes the engine writes back: the output power it computed and, after an
// automatic design, the core it chose and the regulation and flux density it settled on.
enum class EngineBox { Power, FluxDensity, CoreSize, StackThickness, Regulation };

// The control name of each box ("txtPower", "txtB", "txtIrSpecE", "txtIrWidthE", "txtBio").
std::string_view engineBoxName(EngineBox box);

class EngineHost : public EngDataHost {
public:
    ~EngineHost() override = default;

    // Gathers and checks every requirement input into the design record (frmTech.GetInputData);
    // the first invalid input leaves its code in ctx.LastMessageCode.
    virtual void getInputData(AppContext& ctx) = 0;

    // Empties the production sheet's grids (its remark box keeps the user's text); the record
    // side of the reset is ClearDesign (record/DesignReset.h), which the engine calls itself.
    virtual void clearMakeSheet(AppContext& ctx) = 0;

    // Draws the electrical schematic and stores DesignRecord::PriStrucCode and SecStrucCode
    // (frmTech.DrawElecFig); changes nothing when the first rows are incomplete.
    virtual void drawElecFig(AppContext& ctx) = 0;

    // Writes the text of a requirement box.
    virtual void setBoxText(AppContext& ctx, EngineBox box, const std::string& text) = 0;

    // Puts the floating wire-diameter editor of the simulation grids away.
    virtual void parkFloatEditor(AppContext& ctx) = 0;

    // The text of the wire-diameter cell (column 4) of a winding row on the simulation sheet:
    // MSFlexGrid11 for primary rows 0..3, MSFlexGrid13 for secondary rows 0..11.
    virtual std::string lockedWireText(AppContext& ctx, WindingSide side, int row) = 0;

    // Shows the simulation sheet and fills it from the design record (mnuViewEmulPlus_Click).
    virtual void showSimulationSheet(AppContext& ctx) = 0;

    // Tells the user the pending code (ctx.LastMessageCode) in the catalogue's information box and
    // sets it back to 0.
    virtual void tellPending(AppContext& ctx) = 0;
};

}  // namespace kolvar
