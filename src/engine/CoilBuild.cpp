// Coil build-up: the primary and secondary windings laid layer by layer onto the bobbin,
// with the insulation between layers, between windings and over them, and the two
// electrostatic shields.
//
// IsoThick(1..18) holds the insulation scheme in pairs (mm): (1)+(2) under the first winding
// of a section, (3)+(4) between primary layers, (5)+(6) between primary windings, (7)+(8)
// over the primaries, (9)+(10) with shield 1, (11)+(12) with shield 2, (13)+(14) between
// secondary layers, (15)+(16) between secondary windings, (17)+(18) outer wrap.
//
// A later winding first fills the free part of the last layer of the winding before it
// (one turn's width stays in reserve), then starts layers of its own. The build sums start
// from 0 at every call; a side whose first winding is not in use is empty.
#include <algorithm>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "engdata/EngineSettings.h"
#include "engine/DesignEngine.h"
#include "shell/Helpers.h"
#include "shell/MessageIds.h"

namespace kolvar {

using namespace DesignCol;

namespace {

// Turn lengths and wire lengths of one coil.
class Layout {
public:
    explicit Layout(const DesignRecord& rec) : perim_(rec.BobbinPerim), random_(rec.WindMethod == "乱绕") {}

    // Mean turn (mm) at build height r (mm).
    double turn(double r) const { return TurnLength(r, perim_); }

    // Wire length (m) of a length in mm; random winding takes 5 % more wire.
    float wireLength(double mm) const {
        float len = CSng(mm * 0.001);
        if (random_) len = CSng(len * 1.05);
        return len;
    }

    // Lays n turns in nl layers of tpl turns (insulated diameter D, across factor fc,
    // interlayer insulation s) from build height r, after len0 mm of wire of the row
    // already laid. r ends at the top of the winding. The mean turn is over nRow turns.
    void walk(double n, int32_t nl, double tpl, double D, double fc, double s, float& r, double len0,
              double nRow, float& wireLen, float& turnLen) const {
        const int32_t m = CLng(n - (nl - 1) * tpl);  // turns on the last layer
        float length = CSng(len0);
        for (int32_t j = 1; j <= nl - 1; ++j) {
            r = (j == 1) ? CSng(r + 0.5 * fc * D) : CSng(r + fc * D + s);
            length = CSng(length + tpl * turn(r));
        }
        r = (nl > 1) ? CSng(r + fc * D + s) : CSng(r + 0.5 * fc * D);
        length = CSng(length + m * turn(r));
        wireLen = wireLength(length);
        turnLen = CSng(Div(wireLen, nRow));
        r = CSng(r + 0.5 * fc * D);
    }

private:
    double perim_;
    bool random_;
};

// The layers n turns need at tpl turns a layer: ceil(n / tpl), at least one. A section
// whose turns are an exact multiple fills its last layer and starts no empty one.
double LayersNeeded(double n, double tpl) {
    double L = Int(Div(n, tpl));
    if (L * tpl < n || L < 1) L += 1;
    return L;
}

// The width (mm) left free on a last layer of m turns out of tpl (one turn's width kept in
// reserve); none on a full layer.
float FreeWidth(double W, int32_t m, double tpl) {
    if (m >= tpl) return 0;
    return CSng(W - Div(W * (m + 1), tpl));
}

// The running sums of one side's build (mm).
struct BuildSums {
    float& build;
    float& iso;
    float& step;
};

// The columns of one row of a winding table that the build-up reads and writes.
struct RowCells {
    double bareDia;    // d
    double outerDia;   // D of this row
    double prevOuter;  // D of the row before
    double sectTurns;  // turns this row lays
    float& turnsLayer;
    float& layers;
    float& wireLen;
    float& turnLen;
};

// The first winding of a section: laid from build height r in layers of tpl turns across
// the width W (tpl of a pair is half as many); freeW takes the free width left on its last
// layer. False, with nothing laid, when not one turn fits across the width.
bool layFirst(const Layout& lay, const RowCells& row, const WindFactors& wf, double W, double pairShare,
              double s, float& r, float& freeW, BuildSums sums, bool setBuild) {
    const double D = row.outerDia;
    const double n = row.sectTurns;
    const double tpl = Int(Div(pairShare * W, D * wf.fa));
    row.turnsLayer = CSng(tpl);
    if (tpl < 1) return false;
    const double L = LayersNeeded(n, tpl);
    row.layers = CSng(L);
    const int32_t m = CLng(n - (L - 1) * tpl);
    freeW = FreeWidth(W, m, tpl);
    if (setBuild) {
        sums.build = CSng(s * (L - 1) + L * D * wf.fc);
    } else {
        sums.build = CSng(sums.build + s * (L - 1) + L * D * wf.fc);
    }
    sums.iso = CSng(sums.iso + s * (L - 1));
    lay.walk(n, CLng(L), tpl, D, wf.fc, s, r, 0, n, row.wireLen, row.turnLen);
    return true;
}

// A later winding. On the primary side a thicker insulated wire raises the build by the
// plain difference of the diameters before anything is laid; on the secondary side the
// step counts with the across factor when the row starts new layers. False, with nothing
// laid, when not one turn fits across the width.
bool layLater(const Layout& lay, const RowCells& row, const WindFactors& wf, double W, double s,
              bool secondaryStep, float& r, float& freeW, BuildSums sums) {
    const double D = row.outerDia;
    const double n = row.sectTurns;
    const double tpl = Int(Div(W, wf.fa * D));
    row.turnsLayer = CSng(tpl);
    if (tpl < 1) return false;
    row.layers = CSng(LayersNeeded(n, tpl));
    const int32_t k = CLng(Div(freeW, W) * tpl);  // turns that fit on the old layer
    const double delta = D - row.prevOuter;
    const bool thicker = row.outerDia > row.prevOuter;

    auto addStep = [&](double buildStep, double rStep) {
        sums.build = CSng(sums.build + buildStep);
        sums.step = CSng(sums.step + delta);
        r = CSng(r + rStep);
    };
    if (thicker && !secondaryStep) addStep(delta, delta);

    if (n > k) {
        const int32_t rest = CLng(n - k);
        const int32_t nl = CLng(LayersNeeded(rest, tpl));
        if (thicker && secondaryStep) addStep(delta * wf.fc, delta * wf.fc);
        const int32_t m = CLng(rest - tpl * (nl - 1));
        freeW = FreeWidth(W, m, tpl);
        const double len0 = k * lay.turn(r - 0.5 * wf.fc * D);
        sums.iso = CSng(sums.iso + s * nl);
        sums.build = CSng(sums.build + s * nl + nl * D * wf.fc);
        r = CSng(r + s);  // insulation over the partly filled layer
        lay.walk(rest, nl, tpl, D, wf.fc, s, r, len0, n, row.wireLen, row.turnLen);
    } else {
        if (thicker && secondaryStep) addStep(delta, delta);
        freeW = CSng(Div(W * CLng(k - n), tpl));
        row.wireLen = lay.wireLength(n * lay.turn(r - 0.5 * wf.fc * D));
        row.turnLen = CSng(Div(row.wireLen, n));
    }
    return true;
}

RowCells primaryRow(DesignRecord& d, int i) {
    Array2<float>& pt = d.PrimaryTable;
    return {pt(i, PriWireDia),   pt(i, PriOuterDia),   i > 0 ? pt(i - 1, PriOuterDia) : 0.0f,
            pt(i, PriSectTurns), pt(i, PriTurnsLayer), pt(i, PriLayers),
            pt(i, PriWireLen),   pt(i, PriTurnLen)};
}

RowCells secondaryRow(DesignRecord& d, int i) {
    Array2<float>& sc = d.SecondaryTable;
    return {sc(i, SecWireDia),   sc(i, SecOuterDia),   i > 0 ? sc(i - 1, SecOuterDia) : 0.0f,
            sc(i, SecSectTurns), sc(i, SecTurnsLayer), sc(i, SecLayers),
            sc(i, SecWireLen),   sc(i, SecTurnLen)};
}

double isoPair(const DesignRecord& d, int first) {
    return static_cast<double>(d.IsoThick(first)) + d.IsoThick(first + 1);
}

bool shieldPresent(const DesignRecord& d, int shield) {
    return d.StaticShield != 0 && !KolvarModule::FirstToken(d.ShieldLeadNo(shield)).empty();
}

// An electrostatic shield (0 or 1) laid over a build: its foil or wire times the winding
// factor plus its insulation pair; its mean turn length goes to ShieldData(2 + shield).
void layShieldOver(DesignRecord& d, int shield, float fc, float& build, float& isoBuild) {
    const int iso = shield == 0 ? 9 : 11;
    const double b0 = build;
    const double t = d.ShieldData(shield) * static_cast<double>(fc) + isoPair(d, iso);
    build = CSng(build + t);
    isoBuild = CSng(isoBuild + t);
    d.ShieldData(2 + shield) =
        CSng((b0 + isoPair(d, iso) + 0.5 * fc * d.ShieldData(shield)) * 6.28318 + d.BobbinPerim);
}

}  // namespace

WindFactors DesignEngine::windFactors(float bareDia) const {
    return WindingFactors(bareDia, settings().WindSkill);
}

bool DesignEngine::PriLayerCalc() {
    DesignRecord& d = ctx.Design;
    const Layout lay(d);
    const double W = d.PriWidth;
    const float s = CSng(isoPair(d, 3));
    BuildSums sums{d.PriBuild, d.PriIsoBuild, d.PriStepBuild};
    d.PriBuild = 0;
    d.PriIsoBuild = 0;
    d.PriStepBuild = 0;

    float r = 0;
    float freeW = 0;
    float lastFc = 0;  // across factor of the last winding laid
    const bool firstLaid = d.PrimaryTable(0, PriTurns) >= 1;
    if (firstLaid) {
        const WindFactors wf = windFactors(d.PrimaryTable(0, PriWireDia));
        r = CSng(isoPair(d, 1));
        d.PriBuild = r;
        d.PriIsoBuild = r;
        if (!layFirst(lay, primaryRow(d, 0), wf, W, 1.0, s, r, freeW, sums, false))
            return notOneTurnAcross(WindingSide::Primary, 0);
        lastFc = wf.fc;
    }

    if (settings().AutoTrans == 0) {
        for (int i = 1; firstLaid && i <= 3; ++i) {
            if (!(d.PrimaryTable(i, PriSectTurns) >= 1)) break;
            const double t = isoPair(d, 5);
            d.PriIsoBuild = CSng(d.PriIsoBuild + t);
            d.PriBuild = CSng(d.PriBuild + t);
            r = CSng(r + t);
            const WindFactors wf = windFactors(d.PrimaryTable(i, PriWireDia));
            if (!layLater(lay, primaryRow(d, i), wf, W, s, false, r, freeW, sums))
                return notOneTurnAcross(WindingSide::Primary, i);
            lastFc = wf.fc;
        }
        const double over = isoPair(d, 7);
        d.PriBuild = CSng(d.PriBuild + over);
        d.PriIsoBuild = CSng(d.PriIsoBuild + over);
        if (shieldPresent(d, 0)) layShieldOver(d, 0, lastFc, d.PriBuild, d.PriIsoBuild);
    }
    d.IsoThick(0) = d.PriBuild;
    return true;
}

bool DesignEngine::PriLayerCalcComb() {
    DesignRecord& d = ctx.Design;
    if (settings().AutoTrans != 0) {
        ctx.LastMessageCode = msg::AutoTransComb;
        return true;
    }
    Array2<float>& pt = d.PrimaryTable;
    const Layout lay(d);
    const double W = d.PriWidth;
    const float s = CSng(isoPair(d, 3));
    BuildSums sums{d.PriBuild, d.PriIsoBuild, d.PriStepBuild};
    d.PriBuild = 0;
    d.PriIsoBuild = 0;
    d.PriStepBuild = 0;

    float fc = 0;
    if (pt(0, PriTurns) >= 1) {
        const WindFactors wf = windFactors(pt(0, PriWireDia));
        float r = CSng(isoPair(d, 1));
        d.PriBuild = r;
        d.PriIsoBuild = r;
        // Two wires side by side share the width; nothing continues on the last layer.
        float freeW = 0;
        if (!layFirst(lay, primaryRow(d, 0), wf, W, 0.5, s, r, freeW, sums, false))
            return notOneTurnAcross(WindingSide::Primary, 0);
        fc = wf.fc;
    }
    for (int col : {PriTurnLen, PriTurnsLayer, PriWireDia, PriWireLen, PriOuterDia, PriLayers})
        pt(1, col) = pt(0, col);
    const double over = isoPair(d, 7);
    d.PriBuild = CSng(d.PriBuild + over);
    d.PriIsoBuild = CSng(d.PriIsoBuild + over);
    d.PriStepBuild = 0;
    if (shieldPresent(d, 0)) layShieldOver(d, 0, fc, d.PriBuild, d.PriIsoBuild);
    d.IsoThick(0) = d.PriBuild;
    return true;
}

bool DesignEngine::SecLayerCalc() {
    DesignRecord& d = ctx.Design;
    Array2<float>& sc = d.SecondaryTable;
    const Layout lay(d);
    const double W = d.PriWidth;
    const float s = CSng(isoPair(d, 13));
    BuildSums sums{d.SecBuild, d.SecIsoBuild, d.SecStepBuild};
    d.SecBuild = 0;
    d.SecIsoBuild = 0;
    d.SecStepBuild = 0;
    // The primary side's build is that of the primary build-up, plus shield 2 when it lies
    // under the secondaries: rebuilt at every call, so shield 2 is never counted twice.
    d.PriBuild = d.IsoThick(0);

    float r = 0;
    float freeW = 0;
    const bool firstLaid = sc(0, SecSectTurns) >= 1;
    if (firstLaid) {
        const WindFactors wf = windFactors(sc(0, SecWireDia));
        r = d.IsoThick(0);
        if (shieldPresent(d, 1)) {
            // Shield 2 between the primary side and the first secondary. The first layer is
            // still placed from the primary build (the shield does not move r).
            const double t = d.ShieldData(1) * static_cast<double>(wf.fc) + isoPair(d, 11);
            d.PriBuild = CSng(d.PriBuild + t);
            d.SecIsoBuild = CSng(t);
            d.ShieldData(3) =
                CSng((r + isoPair(d, 11) + 0.5 * wf.fc * d.ShieldData(1)) * 6.28318 + d.BobbinPerim);
        }
        if (!layFirst(lay, secondaryRow(d, 0), wf, W, 1.0, s, r, freeW, sums, true))
            return notOneTurnAcross(WindingSide::Secondary, 0);
    }
    if (settings().AutoTrans == 0) {
        for (int i = 1; firstLaid && i <= 11; ++i) {
            if (!(sc(i, SecSectTurns) >= 1)) break;
            const double t = isoPair(d, 15);
            d.SecBuild = CSng(d.SecBuild + t);
            d.SecIsoBuild = CSng(d.SecIsoBuild + t);
            r = CSng(r + t);
            if (!layLater(lay, secondaryRow(d, i), windFactors(sc(i, SecWireDia)), W, s, true, r, freeW,
                          sums))
                return notOneTurnAcross(WindingSide::Secondary, i);
        }
    }
    const double wrap = isoPair(d, 17);
    d.SecBuild = CSng(d.SecBuild + wrap);
    d.SecIsoBuild = CSng(d.SecIsoBuild + wrap);
    return true;
}

bool DesignEngine::SecLayerCalcSplit() {
    DesignRecord& d = ctx.Design;
    Array2<float>& sc = d.SecondaryTable;
    const Layout lay(d);
    const double W = d.SecWidth;
    const float s = CSng(isoPair(d, 13));
    BuildSums sums{d.SecBuild, d.SecIsoBuild, d.SecStepBuild};
    d.SecBuild = 0;
    d.SecIsoBuild = 0;
    d.SecStepBuild = 0;

    float r = 0;
    float freeW = 0;
    float lastFc = 0;
    const bool firstLaid = sc(0, SecSectTurns) >= 1;
    if (firstLaid) {
        const WindFactors wf = windFactors(sc(0, SecWireDia));
        r = CSng(isoPair(d, 1));
        d.SecBuild = r;
        d.SecIsoBuild = r;
        if (!layFirst(lay, secondaryRow(d, 0), wf, W, 1.0, s, r, freeW, sums, false))
            return notOneTurnAcross(WindingSide::Secondary, 0);
        lastFc = wf.fc;
    }
    if (settings().AutoTrans != 0) return true;
    for (int i = 1; firstLaid && i <= 11; ++i) {
        if (!(sc(i, SecSectTurns) >= 1)) break;
        const double t = isoPair(d, 15);
        d.SecBuild = CSng(d.SecBuild + t);
        d.SecIsoBuild = CSng(d.SecIsoBuild + t);
        r = CSng(r + t);
        const WindFactors wf = windFactors(sc(i, SecWireDia));
        if (!layLater(lay, secondaryRow(d, i), wf, W, s, true, r, freeW, sums))
            return notOneTurnAcross(WindingSide::Secondary, i);
        lastFc = wf.fc;
    }
    const double wrap = isoPair(d, 17);
    d.SecBuild = CSng(d.SecBuild + wrap);
    d.SecIsoBuild = CSng(d.SecIsoBuild + wrap);
    // Shield 2 over the secondaries of their own section.
    if (shieldPresent(d, 1)) layShieldOver(d, 1, lastFc, d.SecBuild, d.SecIsoBuild);
    return true;
}

bool DesignEngine::LayPrimaries() {
    return settings().PriCombSel != 0 ? PriLayerCalcComb() : PriLayerCalc();
}

bool DesignEngine::LaySecondaries() {
    switch (ctx.Design.BobbinStruc) {
        case 1:
            return SecLayerCalc();
        case 2:
        case 3:
            return SecLayerCalcSplit();
        default:
            return true;
    }
}

// A wire wider than its winding section: a wire sized beyond the largest of its wire table is
// told as such (two wires in parallel carry the current); a wire of the table that the
// bobbin's section cannot hold once across is told as bobbin data that cannot be wound.
bool DesignEngine::notOneTurnAcross(WindingSide side, int row) {
    const bool primary = side == WindingSide::Primary;
    const Array2<float>& table = primary ? ctx.Caches.PriLineData : ctx.Caches.SecLineData;
    const float bare =
        primary ? ctx.Design.PrimaryTable(row, PriWireDia) : ctx.Design.SecondaryTable(row, SecWireDia);
    const int n = std::min(static_cast<int>(CLng(table(0, 5))), table.upper1());
    const bool beyond = n < 1 || bare > table(n, 1);
    if (!beyond)
        ctx.LastMessageCode = msg::BobbinDataInvalid;
    else
        ctx.LastMessageCode = primary ? msg::PriWireTooThick : msg::SecWireTooThick;
    return false;
}

}  // namespace kolvar
