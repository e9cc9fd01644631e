// The automatic designs (F5 "[1/(1-dU)]", F7 "[1+dU]") and the exit all four design commands
// share.
//
// An automatic design chooses the core from the candidate list: ten passes, each searching
// the candidates from the current one upwards until one meets the regulation and rise
// targets (stage a), settling the turns on its wires (b), re-sizing the wires from the
// resulting current densities (c, d) and finishing the figures (e).
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "engdata/CoreData.h"
#include "engdata/DesignChange.h"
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

namespace {

// A load flux density as the six-decimal text form reads it back.
float sixDecimals(float b) {
    return CSng(RoundTo(b, 6));
}

int referenceRow(const AppContext& ctx) {
    return engineSettings(ctx).PriCombSel != 0 ? 0 : ctx.Design.RefPrimary - 1;
}

}  // namespace

float RoundTurnsPerVolt(double kv) {
    return CSng(kv >= 10 ? RoundTo(kv, 4) : RoundTo(kv, 3));
}

int ClassRiseBase(const std::string& cls) {
    if (cls == "E") return 120;
    if (cls == "B") return 130;
    if (cls == "F") return 155;
    if (cls == "H") return 180;
    return 105;
}

int ClassCapacityBase(const std::string& cls) {
    if (cls == "E") return 120;
    if (cls == "B") return 125;
    if (cls == "F") return 145;
    if (cls == "H") return 170;
    return 105;
}

// ---- Shared steps ----

bool DesignCommands::trialFailed() const {
    const int code = ctx.LastMessageCode;
    return code == msg::RiseNegative || code == msg::RiseRunaway || code == msg::CopperRiseRunaway ||
           code == msg::LowFluxRiseRunaway || code == msg::FluxDensityOutOfRange ||
           code == msg::WindingDropTakesSupply || coilNotLaid();
}

bool DesignCommands::coilNotLaid() const {
    const int code = ctx.LastMessageCode;
    return code == msg::PriWireTooThick || code == msg::SecWireTooThick || code == msg::BobbinDataInvalid;
}

DesignCommands::Trial DesignCommands::stoppedTrial() {
    if (!trialFailed()) return Trial::Exit;
    ctx.LastMessageCode = 0;
    return Trial::Failed;
}

float DesignCommands::largestRegulUpToFirstNonPositive() const {
    const Array2<float>& sc = ctx.Design.SecondaryTable;
    float m = 0;
    for (int i = 0; i <= 11; ++i) {
        if (!(sc(i, SecRegul) > 0)) break;
        if (sc(i, SecRegul) > m) m = sc(i, SecRegul);
    }
    return m;
}

void DesignCommands::setSecondaryTurns(float kv2) {
    Array2<float>& sc = ctx.Design.SecondaryTable;
    for (int i = 0; i <= 11; ++i) sc(i, SecTurns) = WindingTurns(kv2, sc(i, SecVolt));
}

float DesignCommands::modelTurnsPerVolt(Model model, double kv1, double dU) {
    return RoundTurnsPerVolt(model == Model::Kv1OverOneMinusDu ? Div(kv1, 1 - dU * 0.01)
                                                               : kv1 * (1 + dU * 0.01));
}

// Secondary turns per volt of the regulation model from the primary's and the largest
// regulation; stored in DesignRecord::SecTurnsPerVolt (and, "[1/(1-dU)]", the regulation
// in DesignRecord::RegulKv).
float DesignCommands::secondaryTurnsPerVolt(Model model, float kv1, float dUm) {
    DesignRecord& r = ctx.Design;
    if (model == Model::Kv1OverOneMinusDu) r.RegulKv = dUm;
    r.SecTurnsPerVolt = modelTurnsPerVolt(model, kv1, dUm);
    return r.SecTurnsPerVolt;
}

void DesignCommands::finalRegulation() {
    DesignRecord& r = ctx.Design;
    Array2<float>& sc = r.SecondaryTable;
    r.RegulMax = 0;
    for (int i = 0; i <= 11; ++i) {
        if (sc(i, SecTurns) < 1) break;
        sc(i, SecRegul) = CSng(RoundTo(
            Div((static_cast<double>(sc(i, SecNoLoadVolt)) - sc(i, SecFullVolt)) * 100, sc(i, SecNoLoadVolt)),
            2));
        if (sc(i, SecRegul) > r.RegulMax) r.RegulMax = sc(i, SecRegul);
    }
}

// The thermal model has ambient factors up to 100 degC, and the capacity correction of an
// automatic design needs the class temperature above ambient plus 5 K.
bool DesignCommands::refuseAmbient(bool automatic) {
    const DesignRecord& r = ctx.Design;
    bool refuse = r.Ambient > kMaxAmbient;
    if (automatic && ClassCapacityBase(r.IsoClass) - static_cast<double>(r.Ambient) - 5 <= 0) refuse = true;
    if (refuse) ctx.LastMessageCode = msg::AmbientOutOfRange;
    return refuse;
}

// ---- The opening every design command shares after the insulation thicknesses ----

DesignCommands::Opening DesignCommands::openDesign(bool automatic) {
    DesignRecord& r = ctx.Design;
    const EngineSettings s = engineSettings(ctx);
    // While the shield is switched off its grid is grey and keeps only the texts: the record
    // holds the colours the user gave its leads, to show them again when it is switched on.
    const Array1<int32_t> shieldColours = r.ShieldLeadColor;
    ClearDesign(r);
    if (r.StaticShield == 0) r.ShieldLeadColor = shieldColours;
    host.clearMakeSheet(ctx);
    r.MarkLabelMode = s.MarkLabelSel;
    r.MarkSize = s.MarkSizeSel;
    host.getInputData(ctx);
    if (ctx.LastMessageCode != 0) return Opening::Exit;
    if (refuseAmbient(automatic)) return Opening::Exit;

    host.drawElecFig(ctx);
    eng.OutPowerSum();
    if (r.OutPower == 0) return Opening::Silent;
    host.setBoxText(ctx, EngineBox::Power, outPowerText(r));
    return Opening::Go;
}

// The chain every sizing repeats: wire data from the wire tables, the primary and secondary
// build-ups, then the thermal iteration with the copper figures. False when a code stops it.
bool DesignCommands::wireBuildAndHeat() {
    mdlData::SelLineY(ctx);
    mdlData::SelLineF(ctx);
    if (ctx.LastMessageCode != 0) return false;
    if (!eng.LayPrimaries() || !eng.LaySecondaries()) return false;
    eng.TempIterate();
    return ctx.LastMessageCode == 0;
}

// ---- The exit of every design command ----

void DesignCommands::commandExit(bool faulted, bool interactive) {
    DesignRecord& r = ctx.Design;
    if (faulted) {
        // A design that an arithmetic fault broke off is no design: its message (or the one
        // the steps left) is shown, and the shown design stays as it was marked.
        if (ctx.LastMessageCode < 1) ctx.LastMessageCode = msg::DesignFault;
        host.tellPending(ctx);
        return;
    }
    const int code = ctx.LastMessageCode;
    if (code < 1 || (interactive && code == msg::RiseOver)) {
        // The results are made for the inputs as the design leaves them in the boxes.
        ctx.ResultsMadeFor = designInputs(r, engineSettings(ctx));
        if (r.CoilRise < kSheetRiseLimit) host.showSimulationSheet(ctx);
        ctx.markDesignChanged();
        if (code == msg::RiseOver) host.tellPending(ctx);
        return;
    }
    host.tellPending(ctx);
}

// ---- Automatic design ----

namespace {

// What the results were made for, set aside while a design command runs and put back unless the
// command made results of its own. Results a drop set aside are the command's to replace: they
// do not come back after it, whether it completes or not.
class KeepResultsMadeFor {
public:
    explicit KeepResultsMadeFor(AppContext& ctx)
        : ctx_(ctx), before_(std::exchange(ctx.ResultsMadeFor, std::nullopt)) {
        ctx.ResultsAside.reset();
    }
    ~KeepResultsMadeFor() {
        if (!ctx_.ResultsMadeFor) ctx_.ResultsMadeFor = std::move(before_);
    }
    KeepResultsMadeFor(const KeepResultsMadeFor&) = delete;
    KeepResultsMadeFor& operator=(const KeepResultsMadeFor&) = delete;

private:
    AppContext& ctx_;
    std::optional<DesignInputs> before_;
};

}  // namespace

void DesignCommands::runCommand(Model model, bool interactive) {
    mModel = model;
    // Every design takes its wires from the wire tables: none is made on a table that did not
    // load whole, and the design shown stays as it is.
    if (!mdlData::WireTablesLoaded(ctx)) {
        ctx.LastMessageCode = msg::WireTablesNotLoaded;
        host.tellPending(ctx);
        return;
    }
    // Nor on a family whose core reference file or core library did not load: the file is
    // told by its name, not as the tables that depend on it.
    if (!mdlData::FamilyCoreDataLoaded(ctx)) {
        host.tellPending(ctx);
        return;
    }
    // The settings are made once for the whole command.
    const HeldEngineSettings held(ctx);
    // While the command runs no results are judged: it clears them before its gather. One that
    // completes takes what its results are made for; one that does not leaves what the results
    // before it were made for, so that the inputs the screen holds are judged against those
    // again (and the record goes on taking them, as after a drop).
    const KeepResultsMadeFor keep(ctx);
    bool faulted = false;
    try {
        const bool designed = interactive ? interactiveBody(model) : automaticBody(model);
        if (!designed) return;  // nothing to design: silent end
    } catch (const RuntimeFault&) {
        faulted = true;
    }
    commandExit(faulted, interactive);
}

void DesignCommands::mnuTaskAuto_Click() {
    runCommand(Model::Kv1OverOneMinusDu, false);
}
void DesignCommands::mnuTaskAutoE_Click() {
    runCommand(Model::Kv1TimesOnePlusDu, false);
}

// False only for the silent end (no output power); every other way out goes to the exit.
bool DesignCommands::automaticBody(Model model) {
    DesignRecord& r = ctx.Design;
    const EngineSettings s = engineSettings(ctx);
    Array2<float>& sc = r.SecondaryTable;

    if (r.CoreFamily == 3) {
        ctx.LastMessageCode = msg::GebNoAutoDesign;
        return true;
    }
    // The same inputs give the same design, whatever was designed before.
    st.mFreeWin = 0;

    ctx.LastMessageCode = 0;
    mdlData::LoadBobbinLib(ctx);
    ctx.DesignTask = model == Model::Kv1OverOneMinusDu ? 1 : 2;
    // A bobbin table that cannot be loaded stops the design with its message: designing on
    // the table cached before would pass over what the user changed in it.
    if (ctx.LastMessageCode != 0) return true;

    mdlData::LoadIsoMt(ctx);
    if (ctx.LastMessageCode != 0) return true;

    if (const Opening o = openDesign(true); o != Opening::Go) return o == Opening::Exit;

    const int m = BuildCandidates();
    if (ctx.LastMessageCode != 0) return true;
    if (ctx.IsoDataSys)
        for (int i = 1; i <= 18; ++i) r.IsoThick(i) = ctx.Caches.IsoLibThick(i);

    int cand = StartCandidate();
    if (cand == 0) {
        ctx.LastMessageCode = msg::NoCandidateCore;
        return true;
    }
    if (r.FluxDensity == 0) r.FluxDensity = st.mCandData(cand, 4);
    r.RiseLimit = ClassRiseBase(r.IsoClass) - r.Ambient;

    for (int i = 0; i <= 11; ++i) {
        if (!(sc(i, SecCur) > 0)) break;
        sc(i, SecLoadRes) = CSng(Div(sc(i, SecVolt), sc(i, SecCur)));
    }

    // A trial of the candidate of the search. A candidate that fails leaves the search the
    // regulation it had before (the failed one's own is no figure).
    auto attempt = [&](auto&& stage) {
        const float searchKv = r.RegulKv;
        const Trial t = stage();
        if (t == Trial::Failed) r.RegulKv = searchKv;
        return t;
    };

    // History of the last three chosen candidates (newest first), kept across the passes.
    float h1 = 0, h2 = 0, h3 = 0;
    // A pass whose candidate fails on the way hands the search on to the next candidate; the
    // passes go on beyond the tenth until one stands (at most once per candidate).
    bool stands = false;
    for (int pass = 1; pass <= 10 + m && !(pass > 10 && stands); ++pass) {
        // (a) Candidate search: candidate numbers only grow; the search ends on the last
        // candidate or when one number has filled the whole history.
        // A step passes over the candidates whose capacity is below the output power, and
        // over a candidate that failed.
        int ref = 0;
        bool failed = false;
        for (;;) {
            const Trial e = attempt([&] { return evaluateCandidate(model, cand, ref); });
            if (e == Trial::Exit) return true;
            failed = e == Trial::Failed;
            bool step = failed || !(CSng(static_cast<double>(r.RegulTarget) + s.RegulMargin) >= r.RegulMax);
            if (CSng(static_cast<double>(r.RiseLimit) + s.RiseMargin) < r.CoilRise) step = true;
            const int next = step ? NextCandidate(cand) : cand;
            if (next > m) break;
            const bool changed = next != cand;
            cand = next;
            h3 = h2;
            h2 = h1;
            h1 = static_cast<float>(next);
            if (!changed && h3 == h1 && h3 >= h2) break;
        }
        if (failed) {
            // No candidate is left that can be wound: the library cannot meet the requirement.
            ctx.LastMessageCode = msg::NoCandidateCore;
            return true;
        }
        const Trial t = attempt([&] { return finishCandidate(model, ref); });
        if (t == Trial::Exit) return true;
        stands = t == Trial::Stands;
        if (!stands) {
            cand = NextCandidate(cand);
            if (cand > m) {
                ctx.LastMessageCode = msg::NoCandidateCore;
                return true;
            }
        }
    }
    finalRegulation();
    return true;
}

// The state is copied into the storage of an earlier round, so a round allocates nothing.
void DesignCommands::keepSearchRound(SearchRound& s) const {
    s.design = ctx.Design;
    s.winArea = st.mWinArea;
    s.freeWin = st.mFreeWin;
    s.hotRes = st.mHotRes;
    s.lastRise = st.mLastRise;
    s.code = ctx.LastMessageCode;
    s.lastFill = mLastFill;
    s.fillSteps = mFillSteps;
    s.lastFitted = mLastFitted;
}

bool DesignCommands::atSearchRound(const SearchRound& s) const {
    return ctx.Design == s.design && st.mWinArea == s.winArea && st.mFreeWin == s.freeWin &&
           st.mHotRes == s.hotRes && st.mLastRise == s.lastRise && ctx.LastMessageCode == s.code &&
           mLastFill == s.lastFill && mFillSteps == s.fillSteps && mLastFitted == s.lastFitted;
}

void DesignCommands::restoreSearchRound(const SearchRound& s) {
    ctx.Design = s.design;
    st.mWinArea = s.winArea;
    st.mFreeWin = s.freeWin;
    st.mHotRes = s.hotRes;
    st.mLastRise = s.lastRise;
    ctx.LastMessageCode = s.code;
    mLastFill = s.lastFill;
    mFillSteps = s.fillSteps;
    mLastFitted = s.lastFitted;
}

// A round that ends where the one two rounds before it ended has entered a cycle of two,
// which repeats unchanged up to the last round (its flux densities differ from one round to
// the next, or the rounds would have ended): the state is set to the one the last round would
// leave, the state after this round when the rounds left are even, else after the one before.
bool DesignCommands::cycleReached(int round, int last, SearchRound& before1, SearchRound& before2) {
    if (round >= 3 && atSearchRound(before2)) {
        if ((last - round) % 2 != 0) restoreSearchRound(before1);
        return true;
    }
    std::swap(before1, before2);  // the round before becomes the one two before
    keepSearchRound(before1);
    return false;
}

// Stage (a) for one candidate: its core and bobbin, then the load flux density iterated with
// the window-fill wires until it repeats (to six decimals). A candidate on which the coil
// fits at no fill, whose rise runs away, or whose load flux density leaves the magnetisation
// curve has failed. A code of the core calculation at the flux density asked ends the command.
DesignCommands::Trial DesignCommands::evaluateCandidate(Model model, int s, int& ref) {
    DesignRecord& r = ctx.Design;
    const EngineSettings& set = eng.settings();
    const Array2<float>& cd = st.mCandData;
    const EngCaches& c = ctx.Caches;

    ClearResults(r);
    r.CoreSpec = st.mCandSpec(s);
    r.StackThick = cd(s, 1);
    if (set.FluxSel == 0) r.FluxDensity = cd(s, 4);
    mdlData::SetBuiltinIron(ctx, r.CoreSpec);
    r.PriWidth = cd(s, 7);
    r.SecWidth = cd(s, 8);
    r.BuildLimit = cd(s, 9);
    r.BobbinPerim = cd(s, 10);
    r.SpecLoss = mdlData::IronLossCalc(ctx, r.FluxDensity, r.CalcTable(1, 10));
    if (set.RegulSel == 0) r.RegulTarget = cd(s, 12);
    const int n = static_cast<int>(c.IronData(0, 1));
    for (int k = 1; k <= n; ++k) {
        if (c.IronSpecID(k) != r.CoreSpec) continue;
        r.DimA = c.IronData(k, 1);
        r.DimB = c.IronData(k, 2);
        r.DimC = c.IronData(k, 3);
        r.DimD = c.IronData(k, 4);
        r.DimE = c.IronData(k, 5);
        r.DimF = c.IronData(k, 6);
        if (c.IronData(k, 7) > 0) r.HeatCoef = c.IronData(k, 7);
        break;
    }
    if (model == Model::Kv1OverOneMinusDu && r.RegulKv == 0) r.RegulKv = r.RegulTarget;

    eng.CoreCalc();
    if (ctx.LastMessageCode != 0) return Trial::Exit;
    ref = referenceRow(ctx);
    SearchRound before1, before2;  // the states after the two rounds before
    float prev = 0;
    for (int j = 1; j <= 20; ++j) {
        eng.PriCurrentCalc();
        if (ctx.LastMessageCode != 0) return Trial::Exit;
        r.InputCurrent = r.PrimaryTable(ref, PriFullCur);
        LineDiaCalc();
        eng.TempIterate();
        if (trialFailed()) return stoppedTrial();
        ctx.LastMessageCode = 0;
        const float bLoad = EmulCalc();
        if (trialFailed()) return stoppedTrial();
        eng.TurnsCalc();
        const float dUm = largestRegulUpToFirstNonPositive();
        r.RegulMax = dUm;
        setSecondaryTurns(secondaryTurnsPerVolt(model, r.PriTurnsPerVolt, dUm));
        eng.SecReflectCalc();
        const float x = sixDecimals(bLoad);
        if (x == prev || j == 20) {
            EmulCalc();
            break;
        }
        prev = x;
        if (cycleReached(j, 20, before1, before2)) {
            EmulCalc();
            break;
        }
    }
    if (trialFailed()) return stoppedTrial();
    return mLastFitted ? Trial::Stands : Trial::Failed;
}

// Stage (b): the wires of the search stay; the turns settle.
DesignCommands::Trial DesignCommands::settle(Model model, int ref) {
    DesignRecord& r = ctx.Design;
    eng.CoreCalc();
    if (ctx.LastMessageCode != 0) return stoppedTrial();
    SearchRound before1, before2;  // the states after the two rounds before
    float prev = 0;
    for (int j = 1; j <= 25; ++j) {
        eng.PriCurrentCalc();
        if (ctx.LastMessageCode != 0) return stoppedTrial();
        r.InputCurrent = r.PrimaryTable(ref, PriFullCur);
        eng.TempIterate();
        if (trialFailed()) return stoppedTrial();
        ctx.LastMessageCode = 0;
        const float bLoad = EmulCalc();
        if (trialFailed()) return stoppedTrial();
        eng.TurnsCalc();
        const float dUm = largestRegulUpToFirstNonPositive();
        r.RegulMax = dUm;
        float kv2;
        if (model == Model::Kv1OverOneMinusDu) {
            // The regulation of the search holds through the settling.
            kv2 = modelTurnsPerVolt(model, r.PriTurnsPerVolt, r.RegulKv);
            r.SecTurnsPerVolt = kv2;
        } else {
            kv2 = secondaryTurnsPerVolt(model, r.PriTurnsPerVolt, dUm);
        }
        setSecondaryTurns(kv2);
        eng.SecReflectCalc();
        const float x = sixDecimals(bLoad);
        if (x == prev || j == 25) {
            EmulCalc();
            break;
        }
        prev = x;
        if (cycleReached(j, 25, before1, before2)) {
            EmulCalc();
            break;
        }
    }
    if (trialFailed()) return stoppedTrial();
    return Trial::Stands;
}

// Stages (c) and (d): the current densities of the settled design, raised by 0.2 A/mm2,
// size the wires again until the load flux density repeats exactly.
DesignCommands::Trial DesignCommands::sizeByDensity(Model model, int& ref) {
    DesignRecord& r = ctx.Design;
    Array2<float>& pt = r.PrimaryTable;
    Array2<float>& sc = r.SecondaryTable;

    float priDens = 0, secDens = 0;
    for (int i = 0; i <= 3; ++i) {
        if (!(pt(i, PriCurDens) > 0)) break;
        if (pt(i, PriCurDens) > priDens) priDens = pt(i, PriCurDens);
    }
    for (int i = 0; i <= 11; ++i) {
        if (!(sc(i, SecCurDens) > 0)) break;
        if (sc(i, SecCurDens) > secDens) secDens = sc(i, SecCurDens);
    }
    r.PriDensityCalc = CSng(priDens + 0.2);
    r.SecDensityCalc = CSng(secDens + 0.2);

    ClearResultsAll(r);
    r.SpecLoss = r.CalcTable(1, 10);
    eng.CoreCalc();
    if (ctx.LastMessageCode != 0) return stoppedTrial();
    ref = referenceRow(ctx);

    SearchRound before1, before2;  // the states after the two rounds before
    float prev = 0;
    for (int j = 1; j <= 20; ++j) {
        eng.PriCurrentCalc();
        if (ctx.LastMessageCode != 0) return stoppedTrial();
        r.InputCurrent = pt(ref, PriFullCur);
        for (int i = 0; i <= 3; ++i)
            if (pt(i, PriFullCur) > 0)
                pt(i, PriWireDia) = WireForDensity(pt(i, PriFullCur), r.PriDensityCalc);
        for (int i = 0; i <= 11; ++i)
            if (sc(i, SecCur) > 0) sc(i, SecWireDia) = WireForDensity(sc(i, SecCur), r.SecDensityCalc);
        if (!wireBuildAndHeat()) return stoppedTrial();
        const float bLoad = EmulCalc();
        if (trialFailed()) return stoppedTrial();
        eng.TurnsCalc();
        float dUm = 0;
        for (int i = 0; i <= 11; ++i)
            if (sc(i, SecRegul) > dUm) dUm = sc(i, SecRegul);
        r.RegulMax = dUm;
        setSecondaryTurns(secondaryTurnsPerVolt(model, r.PriTurnsPerVolt, dUm));
        eng.SecReflectCalc();
        if (bLoad == prev || j == 20) {
            EmulCalc();
            break;
        }
        prev = bLoad;
        if (cycleReached(j, 20, before1, before2)) {
            EmulCalc();
            break;
        }
    }
    if (trialFailed()) return stoppedTrial();
    return Trial::Stands;
}

// The power factor and the input current, once the losses are final: the input power (the
// output and every loss) over the input volt-amperes, whose reactive part is the magnetizing
// current of the winding that takes the supply, and the input current is those volt-amperes
// over the supply voltage. So supply voltage x input current x power factor gives back what
// the efficiency beside it is made of. The winding that takes the supply is the reference
// primary row, or the pair of combined primaries in series across both their voltages.
void DesignCommands::setInputFigures(int ref) {
    DesignRecord& r = ctx.Design;
    const Array2<float>& pt = r.PrimaryTable;
    const double volts = eng.settings().PriCombSel != 0 ? static_cast<double>(pt(0, PriVolt)) + pt(1, PriVolt)
                                                        : pt(ref, PriVolt);
    const double active = Div(r.IronLoss, volts) + static_cast<double>(pt(ref, PriLoadCur));
    const double current = pt(ref, PriFullCur);
    const double magnetizing = std::sqrt(std::max(0.0, current * current - active * active));
    const double input = static_cast<double>(r.OutPower) + r.IronLoss + r.PriCopperLoss + r.SecCopperLoss;
    const double va = std::hypot(input, volts * magnetizing);
    r.PowerFactor = CSng(Div(input, va));
    r.InputCurrent = CSng(Div(va, volts));
}

// The secondary turns of the final wires: each winding's turns per volt from the primary's and
// the winding's own regulation by the command's model, so that each delivers what its model
// promises at full load; the coil is laid and heated again on the new turns, until they repeat.
// Turns that do not repeat within ten rounds, a winding whose regulation reaches 100 % and a
// rise that runs away end it with the runaway's code.
bool DesignCommands::turnsFollowRegulation(Model model) {
    DesignRecord& r = ctx.Design;
    Array2<float>& sc = r.SecondaryTable;
    const double kv1 = r.PriTurnsPerVolt;
    for (int k = 1; k <= 10; ++k) {
        EmulCalc();
        if (trialFailed()) return false;
        r.RegulMax = largestRegulUpToFirstNonPositive();
        if (model == Model::Kv1OverOneMinusDu) r.RegulKv = r.RegulMax;
        bool changed = false;
        for (int i = 0; i <= 11; ++i) {
            if (sc(i, SecTurns) < 1) break;
            if (!(sc(i, SecRegul) * 0.01 < 1)) {
                // The windings' drop takes the whole output: the winding delivers nothing at
                // full load, whatever its turns.
                ctx.LastMessageCode = msg::WindingDropTakesSupply;
                return false;
            }
            const float n = WindingTurns(modelTurnsPerVolt(model, kv1, sc(i, SecRegul)), sc(i, SecVolt));
            if (n != sc(i, SecTurns)) changed = true;
            sc(i, SecTurns) = n;
        }
        if (!changed) return true;
        eng.SecReflectCalc();
        if (!eng.LaySecondaries()) return false;
        eng.TempIterate();
        if (trialFailed()) return false;
        ctx.LastMessageCode = 0;
    }
    // Turns still growing after ten rounds (a few rounds settle them) run away with the
    // regulation they cause.
    ctx.LastMessageCode = msg::RiseRunaway;
    return false;
}

DesignCommands::Trial DesignCommands::finishCandidate(Model model, int& ref) {
    Trial t = settle(model, ref);
    if (t == Trial::Stands) t = sizeByDensity(model, ref);
    if (t == Trial::Stands) t = stageResults(model, ref);
    // A finished coil that does not fit its bobbin fails the candidate as well.
    if (t == Trial::Stands && !coilFits()) {
        ctx.LastMessageCode = 0;
        t = Trial::Failed;
    }
    return t;
}

// Stage (e): the boxes, the wire economy, the turns of the final wires, the fill and the
// final figures of the pass.
DesignCommands::Trial DesignCommands::stageResults(Model model, int ref) {
    DesignRecord& r = ctx.Design;
    const EngineSettings& s = eng.settings();
    const Array2<float>& pt = r.PrimaryTable;
    const Array2<float>& sc = r.SecondaryTable;

    host.setBoxText(ctx, EngineBox::CoreSize, r.CoreSpec);
    host.setBoxText(ctx, EngineBox::StackThickness, Str(r.StackThick));
    host.setBoxText(ctx, EngineBox::Regulation, Str(r.RegulTarget));
    host.setBoxText(ctx, EngineBox::FluxDensity, Str(r.FluxDensity));

    // The economy judges each thinner wire with the turns following its regulation; without
    // it the turns follow the regulation of the wires of the current densities.
    if (s.LineSaveOff == 0) {
        LineSaveLoop();
        if (ctx.LastMessageCode != 0) return stoppedTrial();
    }
    if (!turnsFollowRegulation(model)) return stoppedTrial();
    eng.FillRateCalc();

    float priDens = 0;
    for (int i = 0; i <= 3; ++i)
        if (pt(i, PriCurDens) > priDens) priDens = pt(i, PriCurDens);
    r.PriDensityCalc = priDens;
    r.SecDensityCalc = 0;
    double sum = 0;
    int count = 0;
    for (int i = 0; i <= 11; ++i) {
        if (sc(i, SecTurns) < 1) break;
        if (sc(i, SecRegul) > r.RegulMax) r.RegulMax = sc(i, SecRegul);
        if (sc(i, SecCurDens) > r.SecDensityCalc) r.SecDensityCalc = sc(i, SecCurDens);
        sum += Div(sc(i, SecTurns), sc(i, SecVolt));
        ++count;
    }
    if (count == 0) {
        // No secondary has a whole turn: there are no secondary turns per volt to state.
        ctx.LastMessageCode = msg::NoSecondaryTurns;
        return Trial::Exit;
    }
    r.SecTurnsPerVolt = CSng(Int(sum * 1000 / count + 0.5) * 0.001);
    r.PriCopperLoss = CSng(RoundTo(r.PriCopperLoss, 3));
    r.SecCopperLoss = CSng(RoundTo(r.SecCopperLoss, 3));
    const double out = r.OutPower;
    r.Efficiency = CSng(RoundTo(
        Div(out * 100, out + static_cast<double>(r.IronLoss) + r.PriCopperLoss + r.SecCopperLoss), 1));
    setInputFigures(ref);
    r.PriDensityCalc = CSng(RoundTo(r.PriDensityCalc, 2));
    r.RegulMax = CSng(RoundTo(r.RegulMax, 2));
    r.SecDensityCalc = CSng(RoundTo(r.SecDensityCalc, 2));
    r.NoLoadCurCalc = pt(ref, PriNoLoadCur);
    r.NoLoadCopperLoss = CSng(RoundTo(r.NoLoadCopperLoss, 3));
    return Trial::Stands;
}

}  // namespace kolvar
