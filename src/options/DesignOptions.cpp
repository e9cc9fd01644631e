/*
 * Maps settings and design fields to the marked item of each radio group in the schematic's
 * options popup, and writes a chosen item back. The stored encodings differ from the item order:
 * overload, sheet kind, heat model, line saving and coil swap are each translated both ways.
 * chooseWireLibrary reloads the wire tables and rolls the name back if loading leaves a pending
 * message code.
 */
#include "options/DesignOptions.h"

#include "engdata/AppContext.h"
#include "engdata/SettingsSave.h"
#include "engdata/Wires.h"
#include "options/OptionsForm.h"

namespace kolvar::DesignOptions {

namespace {
int inRange(int v, int count) {
    return v >= 0 && v < count ? v : -1;
}
}  // namespace

Marks marksOf(const AppContext& ctx) {
    const SettingsRecord& s = ctx.Settings;
    Marks m;
    m.coilSwap = ctx.Design.CoilSwap != 0;
    m.isoSys = ctx.IsoDataSys;
    m.regul = inRange(s.RegulSel, 3);
    m.flux = inRange(s.FluxSel, 3);
    // Stored 1 is item 0 ("on") and stored 0 is item 1 ("off"); any value other than 0, 1 or 2
    // marks nothing.
    m.overload = s.OverloadSel == 1 ? 0 : s.OverloadSel == 0 ? 1 : s.OverloadSel == 2 ? 2 : -1;
    m.heat = s.HeatModel != 0 ? 0 : 1;
    m.sheet = s.SheetSel == 1 ? 0 : s.SheetSel == 2 ? 1 : -1;
    m.lineSave = s.LineSaveOff != 0 ? 1 : 0;
    return m;
}

bool setRegulSource(AppContext& ctx, int item) {
    ctx.Settings.RegulSel = item;
    // The file item (2) is recorded only as the selection, and the design's RegulSrc keeps its
    // value.
    if (item == 2) return false;
    ctx.Design.RegulSrc = item;
    return true;
}

void setFluxSource(AppContext& ctx, int item) {
    ctx.Settings.FluxSel = item;
}

bool setOverload(AppContext& ctx, int item) {
    // Reverses marksOf's mapping: item 0 stores 1, item 1 stores 0, and anything else stores 2.
    ctx.Settings.OverloadSel = item == 0 ? 1 : item == 1 ? 0 : 2;
    return item != 2;
}

void setHeatModel(AppContext& ctx, bool ideal) {
    ctx.Settings.HeatModel = ideal ? -1 : 0;
}

void setSheetKind(AppContext& ctx, int kind) {
    ctx.Settings.SheetSel = kind;
}

void setLineSave(AppContext& ctx, bool on) {
    ctx.Settings.LineSaveOff = on ? 0 : 1;
}

bool toggleCoilSwap(AppContext& ctx) {
    // Stores -1 for set and 0 for clear, the same true/false encoding HeatModel and CustDisp use.
    ctx.Design.CoilSwap = ctx.Design.CoilSwap != 0 ? 0 : -1;
    return ctx.Design.CoilSwap != 0;
}

void useSystemIsoData(AppContext& ctx) {
    if (auto cfg = familyIsoConfig(ctx.Settings, ctx.Design.CoreFamily)) ctx.Design.IsoTable = *cfg;
    ctx.IsoDataSys = true;
}

void useFileIsoData(AppContext& ctx) {
    ctx.IsoDataSys = false;
}

Problem chooseWireLibrary(AppContext& ctx, MessageBoxSeam& box, bool primary, const std::string& name) {
    std::string& lib = primary ? ctx.Design.PriLineLib : ctx.Design.SecLineLib;
    const std::string previous = lib;
    lib = name;
    mdlData::LoadLineLib(ctx);
    // On failure the old name is restored and the settings are neither changed nor written.
    if (Problem failed = takePending(ctx.LastMessageCode, ctx.LastMessageDetail)) {
        lib = previous;
        return failed;
    }
    ctx.Settings.LastLineLib = name;
    saveSettings(ctx, box);
    return kNoProblem;
}

}  // namespace kolvar::DesignOptions
