/*
 * Builds the EngineSettings a design reads from the settings record and the insulation-source
 * flag, and lets a design command hold one copy while it runs. While ctx.HeldSettings is set,
 * engineSettings(ctx) returns that copy instead of rebuilding it. The three writes a design makes
 * (takeDesignOverload, takeDialogMaterial, repairOverloadRange) rebuild the held copy through
 * followWrite, so it keeps matching the record.
 */
#include "engdata/EngineSettings.h"

#include "engdata/AppContext.h"

namespace kolvar {

EngineSettings engineSettings(const SettingsRecord& s, bool isoDataSys) {
    EngineSettings e;
    e.PriCombSel = s.PriCombSel;
    e.SheetSel = s.SheetSel;
    e.HeatModel = s.HeatModel;
    e.AutoTrans = s.AutoTrans;
    e.WindSkill = s.WindSkill;
    e.MatDataSel = s.MatDataSel;
    e.PsClass = s.PsClass;
    e.UserPs = s.UserPs;
    e.UserPsRef = s.UserPsRef;
    e.UserDensity = s.UserDensity;
    e.UserStackFactor = s.UserStackFactor;
    e.OverloadSel = s.OverloadSel;
    e.OverVolt = s.OverVolt;
    e.RegulSel = s.RegulSel;
    e.FluxSel = s.FluxSel;
    e.RegulMargin = s.RegulMargin;
    e.RiseMargin = s.RiseMargin;
    e.LineSaveOff = s.LineSaveOff;
    e.IsoDataSys = isoDataSys;
    e.LineDiaLock = s.LineDiaLock;
    e.MarkLabelSel = s.MarkLabelSel;
    e.MarkSizeSel = s.MarkSizeSel;
    return e;
}

EngineSettings engineSettings(const AppContext& ctx) {
    // A held copy wins, so a settings write outside the followWrite paths is not seen until the
    // hold ends.
    if (ctx.HeldSettings) return *ctx.HeldSettings;
    return engineSettings(ctx.Settings, ctx.IsoDataSys);
}

// outer_ keeps a hold begun by an enclosing command, and the destructor puts it back, so holds
// nest.
HeldEngineSettings::HeldEngineSettings(AppContext& ctx) : ctx_(ctx), outer_(ctx.HeldSettings) {
    ctx.HeldSettings = engineSettings(ctx.Settings, ctx.IsoDataSys);
}

HeldEngineSettings::~HeldEngineSettings() {
    ctx_.HeldSettings = outer_;
}

namespace {

// The settings held for a command follow the command's own writes into them.
void followWrite(AppContext& ctx) {
    // Without a hold nothing is rebuilt, since engineSettings(ctx) then reads the record anyway.
    if (ctx.HeldSettings) ctx.HeldSettings = engineSettings(ctx.Settings, ctx.IsoDataSys);
}

}  // namespace

EngineSettings designSettingsShaping(EngineSettings s) {
    s.LineDiaLock = 0;
    s.MarkLabelSel = 0;
    s.MarkSizeSel = 0;
    return s;
}

void takeDesignOverload(AppContext& ctx) {
    SettingsRecord& s = ctx.Settings;
    // Only choice 2 is replaced: OverloadSel 2 with the design's OverloadSrc 1 and OverloadPct 108
    // becomes 1 and 108.
    if (s.OverloadSel != 2) return;
    s.OverloadSel = ctx.Design.OverloadSrc;
    s.OverVolt = ctx.Design.OverloadPct;
    followWrite(ctx);
}

void takeDialogMaterial(AppContext& ctx) {
    followWrite(ctx);
}

void repairOverloadRange(AppContext& ctx) {
    float& over = ctx.Settings.OverVolt;
    // 98 or 120 becomes 110, while 100 and 115 stay as they are.
    if (over < 100 || over > 115) {
        over = 110;
        followWrite(ctx);
    }
}

}  // namespace kolvar
