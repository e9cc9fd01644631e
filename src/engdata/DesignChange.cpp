#include "engdata/DesignChange.h"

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
