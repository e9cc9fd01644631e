#include "engdata/DesignChange.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "shell/Helpers.h"

namespace kolvar {

void takeSavedSettings(DesignRecord& d, const SettingsRecord& s) {
    d.OrderNo = s.CurOrderNo;
    d.RegulSrc = s.RegulSel;
    d.FluxSrc = s.FluxSel;
    d.OverloadSrc = s.OverloadSel;
    d.OverloadPct = s.OverVolt;
    d.SheetKind = s.SheetSel;
    d.PriCombined = s.PriCombSel;
    d.MarkFigFile = s.DefMarkFigFile;
}

DesignRecord designAsSaved(const AppContext& ctx) {
    DesignRecord d = ctx.Design;
    takeSavedSettings(d, ctx.Settings);
    return d;
}

namespace {

std::string number(float v) {
    return v > 0 ? Str(v) : std::string();
}
std::string whole(int32_t v) {
    return std::to_string(v);
}
std::string flag(int v) {
    return v != 0 ? "-1" : "0";
}

}  // namespace

std::vector<std::string> designWindings(const DesignRecord& d, const SettingsRecord& s) {
    using namespace DesignCol;
    using KolvarModule::FirstToken;
    std::vector<std::string> w;
    for (int r = 0; r < primaryWindingRows(s.PriCombSel); ++r)
        w.insert(w.end(), {FirstToken(d.PriLeadNo(r, 0)), FirstToken(d.PriLeadNo(r, 1)),
                           number(d.PrimaryTable(r, PriVolt))});
    for (int r = 0; r <= 11; ++r)
        w.insert(w.end(), {FirstToken(d.SecLeadNo(r, 0)), FirstToken(d.SecLeadNo(r, 1)),
                           number(d.SecondaryTable(r, SecVolt)), number(d.SecondaryTable(r, SecCur))});
    for (int i = 0; i <= 1; ++i) w.push_back(FirstToken(d.ShieldLeadNo(i)));
    return w;
}

std::vector<std::string> designInputs(const DesignRecord& d, const SettingsRecord& s) {
    using KolvarModule::FirstToken;
    std::vector<std::string> w = designWindings(d, s);
    w.push_back(flag(s.PriCombSel));
    w.push_back(flag(d.StaticShield));
    // A shield switched off keeps its grid's texts for later, and no design reads them.
    if (d.StaticShield != 0)
        for (int i = 0; i <= 1; ++i)
            w.insert(w.end(), {FirstToken(d.ShieldMatl(i)), number(d.ShieldData(i))});
    // The coil reads the winding method as random winding or not; an empty method is the
    // production sheet's default, layer winding.
    const bool random = Trim(d.WindMethod) == "乱绕";
    w.insert(w.end(), {number(d.RegulTarget), whole(d.WorkFreq), Trim(d.CoreMaterial), number(d.FluxDensity),
                       number(d.PriDensity), number(d.SecDensity), Trim(d.IsoClass), whole(d.Ambient),
                       whole(d.CoreFamily), Trim(d.CoreSpec), number(d.StackThick), whole(s.SheetSel),
                       whole(d.BobbinStruc), flag(random ? -1 : 0), flag(d.CoilSwap), whole(d.RefPrimary),
                       Trim(d.PriLineLib), Trim(d.SecLineLib), Trim(d.IsoTable)});
    // The bobbin: chosen in the bobbin dialog or taken by the design from its table.
    w.insert(w.end(), {number(d.PriWidth), number(d.SecWidth), number(d.BuildLimit), number(d.BobbinPerim)});
    return w;
}

bool DesignWatch::changed(const AppContext& ctx, bool countDrawnFigures) const {
    if (shown_ && shown_() != shownBefore_) return true;
    DesignRecord after = designAsSaved(ctx);
    if (!countDrawnFigures) {
        after.OrderNo = before_.OrderNo;
        after.IsoCost = before_.IsoCost;
    }
    return !(after == before_);
}

void DesignWatch::mark(AppContext& ctx, bool countDrawnFigures) const {
    if (changed(ctx, countDrawnFigures)) ctx.markDesignChanged();
}

void DesignWatch::settle(AppContext& ctx) const {
    if (changed(ctx))
        ctx.markDesignChanged();
    else
        ctx.clearDesignMark();
}

}  // namespace kolvar
