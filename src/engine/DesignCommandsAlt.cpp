// The interactive designs (F6 "[1/(1-dU)]", F8 "[1+dU]"): the windings designed on the core,
// stack and current densities the user names. Eight passes, each from the core calculation
// through an inner loop that sizes the wires, builds the coil and settles the load flux
// density, to the figures of the pass.
#include "base/Fault.h"
#include "base/Numbers.h"
#include "engdata/CoreData.h"
#include "engdata/EngineSettings.h"
#include "engdata/Material.h"
#include "engdata/Thermal.h"
#include "engdata/Wires.h"
#include "engine/DesignCommands.h"
#include "engine/EngineRules.h"
#include "record/DesignReset.h"
#include "shell/MessageIds.h"

namespace kolvar {

using namespace DesignCol;

void DesignCommands::mnuTaskAlt_Click() {
    runCommand(Model::Kv1OverOneMinusDu, true);
}
void DesignCommands::mnuTaskAltE_Click() {
    runCommand(Model::Kv1TimesOnePlusDu, true);
}

bool DesignCommands::interactiveBody(Model model) {
    DesignRecord& r = ctx.Design;
    Array2<float>& sc = r.SecondaryTable;
    const bool kvModel = model == Model::Kv1OverOneMinusDu;

    ctx.DesignTask = kvModel ? 3 : 4;
    ctx.LastMessageCode = 0;
    // The same inputs give the same design, whatever was designed before.
    st.mFreeWin = 0;

    mdlData::LoadIsoMt(ctx);
    // "[1/(1-dU)]" stops here on a missing insulation library; "[1+dU]" gathers first and
    // stops on the code the gather leaves.
    if (kvModel && ctx.LastMessageCode != 0) return true;

    if (const Opening o = openDesign(false); o != Opening::Go) return o == Opening::Exit;

    // Overload: the flux density capped by the grade's limit at the overload voltage.
    takeDesignOverload(ctx);
    const EngineSettings s = engineSettings(ctx);
    // The box shows the flux density designed with, as the automatic design's does.
    if (s.OverloadSel == 1) {
        r.FluxDensity = mdlData::LimitB(ctx, r.FluxDensity);
        host.setBoxText(ctx, EngineBox::FluxDensity, Str(r.FluxDensity));
    }

    // Core, bobbin (the bobbin dialog when its data are missing) and material of the named core.
    if (mdlData::GetIronData(ctx, host) != mdlData::IronDataOutcome::Complete) return true;

    if (ctx.IsoDataSys)
        for (int i = 1; i <= 18; ++i) r.IsoThick(i) = ctx.Caches.IsoLibThick(i);

    if (s.MatDataSel == 1) {
        if (!mdlData::TakeUserMaterial(ctx, host)) return true;
    } else if (s.MatDataSel == 0) {
        const double B = r.FluxDensity, f = r.WorkFreq;
        r.NoLoadField = CSng(mdlMaterial::ExcitVACalc(ctx, r.FluxDensity) * f / 50);
        if (ctx.LastMessageCode == 0)
            r.LoadField = CSng(mdlMaterial::ExcitVACalc(ctx, CSng((1 - r.RegulTarget / 200.0) * B)) * f / 50);
        if (ctx.LastMessageCode != 0) return true;
    }

    r.RiseLimit = ClassRiseBase(r.IsoClass) - r.Ambient;
    for (int i = 0; i <= 11; ++i) {
        if (!(sc(i, SecCur) > 0)) break;
        sc(i, SecLoadRes) = CSng(Div(sc(i, SecVolt), sc(i, SecCur)));
    }

    bool rejected = false;  // a locked diameter was not above 0: size from the densities
    for (int pass = 1; pass <= 8; ++pass)
        if (!interactivePass(model, rejected)) return true;

    finalRegulation();
    return true;
}

bool DesignCommands::interactivePass(Model model, bool& rejected) {
    DesignRecord& r = ctx.Design;
    const EngineSettings& s = eng.settings();
    Array2<float>& pt = r.PrimaryTable;
    Array2<float>& sc = r.SecondaryTable;
    const bool kvModel = model == Model::Kv1OverOneMinusDu;

    r.RegulKv = r.RegulTarget;
    eng.CoreCalc();
    if (ctx.LastMessageCode != 0) return false;
    if (kvModel) {
        eng.PriCurrentCalc();
        if (ctx.LastMessageCode != 0) return false;
    }

    host.parkFloatEditor(ctx);
    const bool locked = s.LineDiaLock != 0;
    if (locked) {
        for (int i = 0; i <= 3; ++i) {
            if (pt(i, PriTurns) < 1) break;
            pt(i, PriWireDia) = CSng(Val(host.lockedWireText(ctx, WindingSide::Primary, i)));
            if (!(pt(i, PriWireDia) > 0)) rejected = true;
        }
        for (int i = 0; i <= 11; ++i) {
            if (sc(i, SecTurns) < 1) break;
            sc(i, SecWireDia) = CSng(Val(host.lockedWireText(ctx, WindingSide::Secondary, i)));
            if (!(sc(i, SecWireDia) > 0)) rejected = true;
        }
    }

    // The reference primary: "[1/(1-dU)]" derives the secondary turns from its EMF.
    int ref = 0;
    if (kvModel) {
        ref = s.PriCombSel != 0 ? 0 : r.RefPrimary - 1;
        if (pt(ref, PriTurns) < 1) {
            ctx.LastMessageCode = msg::ReferenceRowInvalid;
            return false;
        }
    }

    float prev = 0;
    for (int j = 1; j <= 20; ++j) {
        if (!kvModel) {
            eng.PriCurrentCalc();
            if (ctx.LastMessageCode != 0) return false;
        }
        if (!(locked && !rejected)) {
            for (int m = 0; m <= 3; ++m) {
                if (!(pt(m, PriFullCur) > 0)) break;
                pt(m, PriWireDia) = WireForDensity(pt(m, PriFullCur), r.PriDensity);
            }
            for (int m = 0; m <= 11; ++m) {
                if (!(sc(m, SecCur) > 0)) break;
                sc(m, SecWireDia) = WireForDensity(sc(m, SecCur), r.SecDensity);
            }
        }
        if (!wireBuildAndHeat()) return false;

        const float b = EmulCalc();
        // The windings' drop takes the supply: the turns that would follow from it mean nothing.
        if (ctx.LastMessageCode != 0) return false;
        if (kvModel) {
            // Secondary turns from the reference primary's EMF, covering each winding's own drop.
            for (int k = 0; k <= 11; ++k) {
                if (sc(k, SecTurns) < 1) break;
                sc(k, SecTurns) =
                    CSng(Int(Div((static_cast<double>(sc(k, SecWindRes)) * sc(k, SecCur) + sc(k, SecVolt)) *
                                     pt(ref, PriTurns),
                                 pt(ref, PriEmf)) +
                             0.5));
                sc(k, SecVoltTurns) = CSng(Div(sc(k, SecTurns), sc(k, SecVolt)));
            }
        } else {
            eng.TurnsCalc();
            r.RegulMax = largestRegulUpToFirstNonPositive();
            r.SecTurnsPerVolt = modelTurnsPerVolt(model, r.PriTurnsPerVolt, r.RegulMax);
            // Each winding's turns per volt from its own regulation: a winding that drops less
            // than the largest would otherwise deliver more than its model promises.
            for (int k = 0; k <= 11; ++k) {
                if (sc(k, SecTurns) < 1) break;
                sc(k, SecTurns) = WindingTurns(modelTurnsPerVolt(model, r.PriTurnsPerVolt, sc(k, SecRegul)),
                                               sc(k, SecVolt));
            }
        }
        eng.SecReflectCalc();
        if (b == prev || j == 20) {
            EmulCalc();
            break;
        }
        prev = b;
    }
    if (ctx.LastMessageCode != 0) return false;

    eng.FillRateCalc();
    r.RegulMax = 0;
    r.PriDensityCalc = 0;
    r.SecDensityCalc = 0;
    for (int i = 0; i <= 3; ++i)
        if (pt(i, PriCurDens) > r.PriDensityCalc) r.PriDensityCalc = pt(i, PriCurDens);
    for (int i = 0; i <= 11; ++i) {
        if (sc(i, SecTurns) < 1) break;
        if (sc(i, SecRegul) > r.RegulMax) r.RegulMax = sc(i, SecRegul);
        if (sc(i, SecCurDens) > r.SecDensityCalc) r.SecDensityCalc = sc(i, SecCurDens);
    }

    // Mean secondary turns per volt.
    double sum = 0;
    int count = 0;
    if (kvModel) {
        for (int k = 0; k <= 11; ++k) {
            if (sc(k, SecTurns) < 1) break;
            if (sc(k, SecVoltTurns) > 0) {
                sum += sc(k, SecVoltTurns);
                ++count;
            }
        }
    } else {
        for (int k = 0; k <= 11; ++k) {
            if (!(sc(k, SecTurns) > 0)) continue;
            sum += Div(sc(k, SecTurns), sc(k, SecVolt));
            ++count;
        }
    }
    if (count == 0) {
        ctx.LastMessageCode = msg::NoSecondaryTurns;
        return false;
    }
    r.SecTurnsPerVolt = CSng(Int(sum / count * 1000 + 0.5) * 0.001);

    r.PriCopperLoss = CSng(RoundTo(r.PriCopperLoss, 3));
    r.SecCopperLoss = CSng(RoundTo(r.SecCopperLoss, 3));
    const double out = r.OutPower;
    r.Efficiency = CSng(RoundTo(
        Div(out * 100, out + static_cast<double>(r.IronLoss) + r.PriCopperLoss + r.SecCopperLoss), 1));
    setInputFigures(ref);
    return true;
}

}  // namespace kolvar
