// The four design commands on the shipped libraries (a copy of the staged program folder):
// realistic requirements give designs whose figures a transformer engineer accepts, the same
// inputs give the same design, and every way out of a command ends as it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/Fault.h"
#include "db/Database.h"
#include "engine/DesignPhysics.h"
#include "support/DesignCommandsFixture.h"
#include "support/TestSupport.h"

namespace kolvar::test {
namespace {

using namespace DesignCol;

const char* cmdName(Cmd c) {
    switch (c) {
        case Cmd::AutoKv:
            return "F5 automatic [1/(1-dU)]";
        case Cmd::AutoE:
            return "F7 automatic [1+dU]";
        case Cmd::AltKv:
            return "F6 interactive [1/(1-dU)]";
        case Cmd::AltE:
            return "F8 interactive [1+dU]";
    }
    return "";
}
bool automatic(Cmd c) {
    return c == Cmd::AutoKv || c == Cmd::AutoE;
}

struct Program {
    ProgramCopy copy;
    AppContext ctx;
    EngineState st;
    CommandsHost host;
    DesignEngine eng{ctx, st, host};
    DesignCommands cmd{eng};

    Program() { open(); }
    // A program folder not yet opened, for a change to its files before the start.
    struct Closed {};
    explicit Program(Closed) {}
    void open(int family = 1) { EXPECT_TRUE(tryOpen(family)) << "code " << ctx.LastMessageCode; }
    bool tryOpen(int family = 1) { return openProgram(ctx, copy.dir().string() + "/", family); }
    DesignRecord& d() { return ctx.Design; }
    void run(Cmd c, const RequirementSet& q) {
        applyRequirements(ctx, host, q);
        host.reset();
        runDesignCommand(cmd, c);
    }
    // The code a command shows (0 when it completes).
    int shown(Cmd c, const RequirementSet& q) {
        run(c, q);
        return host.shownCodes.empty() ? 0 : host.shownCodes.front();
    }
    void alterSettings(const std::function<void(SettingsRecord&)>& change) {
        const std::filesystem::path file = copy.dir() / "Data" / "Kolvar.dat";
        SettingsRecord s;
        decodeSettings(readBytes(file), s);
        change(s);
        writeBytes(file, encodeSettings(s));
    }
    void alterLibrary(const std::string& sql) {
        db::Database d = db::Database::open(copy.path("Lib/EIIronLib.mdb"));
        d.execScript(sql);
        d.close();
    }
};

// ---------------------------------------------------------------------------------------
// Physical plausibility

void expectPlausible(const AppContext& ctx, Cmd c, const RequirementSet& q) {
    const DesignRecord& d = ctx.Design;
    const Array2<float>& pt = d.PrimaryTable;
    const Array2<float>& sc = d.SecondaryTable;
    const int ref = d.RefPrimary - 1;
    const double vRef = pt(ref, PriVolt);

    // Turns per volt from the EMF equation, 1 / (4.44 f B A_fe).
    const double kv1 = 1e6 / (4.44 * d.WorkFreq * d.FluxDensity * d.StackFactor * d.DimD * d.StackThick);
    EXPECT_NEAR(d.PriTurnsPerVolt, kv1, 0.0006 * kv1);
    for (int i = 0; i <= 3 && pt(i, PriTurns) >= 1; ++i)
        EXPECT_NEAR(pt(i, PriTurns), pt(i, PriVolt) * d.PriTurnsPerVolt, 0.5) << "primary " << i;
    // Secondaries carry more turns per volt than the primary, to make up their drop.
    for (int i = 0; i <= 11 && sc(i, SecTurns) >= 1; ++i) {
        SCOPED_TRACE("secondary " + std::to_string(i));
        const double tpv = sc(i, SecTurns) / sc(i, SecVolt);
        EXPECT_GT(tpv, 0.98 * d.PriTurnsPerVolt);
        EXPECT_LT(tpv, 1.5 * d.PriTurnsPerVolt);
        // Full-load voltage near the rating: the EMF-based turns hold it closely, the
        // regulation models within the economy loop's thinning of the wires.
        const double tol = c == Cmd::AltKv ? 0.03 : 0.1;
        EXPECT_NEAR(sc(i, SecFullVolt), sc(i, SecVolt), tol * sc(i, SecVolt));
        EXPECT_GT(sc(i, SecNoLoadVolt), sc(i, SecFullVolt));
        // Current density of the chosen wire.
        const double dia = sc(i, SecWireDia);
        EXPECT_NEAR(sc(i, SecCurDens), sc(i, SecCur) / (0.785398 * dia * dia), 0.006);
    }

    // Currents: the input carries the output and the losses; the no-load current is a part
    // of it (a large part on the smallest cores, whose steel runs near 1.5 T).
    EXPECT_GE(d.InputCurrent * vRef, d.OutPower);
    EXPECT_LE(d.InputCurrent * vRef, 2 * d.OutPower);
    EXPECT_GT(d.NoLoadCurCalc, 0.02 * d.InputCurrent);
    EXPECT_LT(d.NoLoadCurCalc, d.InputCurrent);

    // Current densities: the interactive designs at the requested ones (standard wires are a
    // little thicker), the automatic ones in the range of small mains transformers.
    if (automatic(c)) {
        EXPECT_GT(d.PriDensityCalc, 1.5);
        EXPECT_LT(d.PriDensityCalc, 12);  // a short tap section may run hot
        EXPECT_GT(d.SecDensityCalc, 1.5);
        EXPECT_LT(d.SecDensityCalc, 8);
    } else {
        EXPECT_GT(d.PriDensityCalc, 0.7 * q.priDensity);
        EXPECT_LT(d.PriDensityCalc, 1.1 * q.priDensity);
        EXPECT_GT(d.SecDensityCalc, 0.7 * q.secDensity);
        EXPECT_LT(d.SecDensityCalc, 1.05 * q.secDensity);
    }

    // Resistances: copper at the working temperature, rho = 1/58 ohm mm2/m at 20 degC.
    auto expectCopper = [&](const char* side, int i, double res, double len, double dia, double turnLen) {
        SCOPED_TRACE(std::string(side) + " " + std::to_string(i));
        const double r = d.HotFactor * len / 58.0 / (0.785398 * dia * dia);
        EXPECT_NEAR(res, r, 0.06 * r);
        EXPECT_GT(turnLen * 1000, 0.99 * d.BobbinPerim);
        EXPECT_LT(turnLen * 1000, d.BobbinPerim + 6.3 * d.BuildLimit);
    };
    for (int i = 0; i <= 3 && pt(i, PriSectTurns) > 1; ++i)
        expectCopper("primary", i, pt(i, PriRes), pt(i, PriWireLen), pt(i, PriWireDia), pt(i, PriTurnLen));
    for (int i = 0; i <= 11 && sc(i, SecSectTurns) > 1; ++i)
        expectCopper("secondary", i, sc(i, SecRes), sc(i, SecWireLen), sc(i, SecWireDia), sc(i, SecTurnLen));
    EXPECT_GT(d.HotFactor, 1.0);
    EXPECT_LT(d.HotFactor, 1.6);

    // Energy balance: the active input power (supply voltage x input current x power factor)
    // is the output and the iron and copper losses; the primary's load current balances the
    // secondaries' ampere-turns through the final turns.
    EXPECT_TRUE(physics::inputPowerBalances(ctx));
    EXPECT_TRUE(physics::priLoadCurMatchesTurns(ctx));
    const double losses = d.IronLoss + d.PriCopperLoss + d.SecCopperLoss;
    EXPECT_NEAR(d.Efficiency, 100.0 * d.OutPower / (d.OutPower + losses), 0.06);
    EXPECT_GT(d.Efficiency, 60);
    EXPECT_LT(d.Efficiency, 98);
    EXPECT_GT(d.PowerFactor, 0.5);
    EXPECT_LE(d.PowerFactor, 1.0);

    // Regulation of a small mains transformer.
    EXPECT_GT(d.RegulMax, 0.5);
    EXPECT_LT(d.RegulMax, 35);

    // The coil fits the bobbin and fills a sensible part of the core window.
    if (d.BobbinStruc == 1) {
        EXPECT_LE(d.PriBuild + d.SecBuild, d.BuildLimit * 1.0001f);
    } else {
        EXPECT_LE(d.PriBuild, d.BuildLimit);
        EXPECT_LE(d.SecBuild, d.BuildLimit);
    }
    EXPECT_GT(d.WindowFill, 5);
    EXPECT_LT(d.WindowFill, 70);

    // Temperature rise within the class, the core cooler than the coil.
    EXPECT_GT(d.CoilRise, 3);
    EXPECT_LE(d.CoilRise, d.RiseLimit + ctx.Settings.RiseMargin);
    EXPECT_LT(d.CoreRise, d.CoilRise);

    // Core weight from the lamination outline less the windows (one mounting hole at most).
    const double w =
        (d.DimA * (d.DimB + d.DimF) - d.DimC * (d.DimE - d.DimD)) * d.StackThick * d.Density * 1e-6;
    EXPECT_NEAR(d.CoreWeight, w, 0.03 * w);
    EXPECT_GT(d.IronLoss, 0);
}

struct CommandRun {
    Cmd cmd;
    RequirementSet req;
};

std::vector<CommandRun> successfulRuns() {
    std::vector<CommandRun> runs;
    for (const RequirementSet& q : realisticSets()) {
        for (Cmd c : {Cmd::AutoKv, Cmd::AutoE, Cmd::AltKv, Cmd::AltE}) {
            runs.push_back({c, q});
        }
    }
    return runs;
}

TEST(DesignCommandsRun, RealisticRequirementsGivePlausibleDesigns) {
    Program p;
    for (const CommandRun& run : successfulRuns()) {
        SCOPED_TRACE(std::string(cmdName(run.cmd)) + " " + run.req.name);
        p.ctx.clearDesignMark();
        p.run(run.cmd, run.req);
        ASSERT_TRUE(p.host.shownCodes.empty()) << "message " << p.host.shownCodes.front();
        EXPECT_EQ(p.host.sheetsShown(), 1);
        EXPECT_TRUE(p.ctx.designDirty());
        EXPECT_EQ(p.ctx.LastMessageCode, 0);
        EXPECT_EQ(p.ctx.DesignTask, static_cast<int>(run.cmd) + 1);
        expectPlausible(p.ctx, run.cmd, run.req);
        if (automatic(run.cmd)) {
            // The chosen core is written back into the requirement boxes.
            EXPECT_EQ(p.host.box("txtIrSpecE"), p.d().CoreSpec);
            EXPECT_EQ(p.host.box("txtIrWidthE"), Str(p.d().StackThick));
        } else {
            EXPECT_EQ(p.d().CoreSpec, run.req.coreSpec);
            EXPECT_FLOAT_EQ(p.d().StackThick, static_cast<float>(run.req.stack));
        }
        EXPECT_EQ(p.host.box("txtPower"), Str(p.d().OutPower));
    }
}

TEST(DesignCommandsRun, LargerTransformersAreMoreEfficientAndRegulateBetter) {
    Program p;
    p.run(Cmd::AutoE, smallSupply());
    const float eff5 = p.d().Efficiency, reg5 = p.d().RegulMax;
    p.run(Cmd::AutoE, mediumThreeOutputs());
    const float eff50 = p.d().Efficiency, reg50 = p.d().RegulMax;
    p.run(Cmd::AutoE, largeTwoOutputs());
    const float eff300 = p.d().Efficiency, reg300 = p.d().RegulMax;
    EXPECT_LT(eff5, eff50);
    EXPECT_LT(eff50, eff300);
    EXPECT_GT(reg5, reg50);
    EXPECT_GT(reg50, reg300);
}

TEST(DesignCommandsRun, AutomaticDesignPicksACandidateThatCarriesThePower) {
    Program p;
    p.run(Cmd::AutoE, mediumThreeOutputs());
    ASSERT_TRUE(p.host.shownCodes.empty());
    const int m = p.cmd.CandidateCount();
    ASSERT_GT(m, 50);
    int chosen = 0;
    for (int k = 1; k <= m; ++k)
        if (p.st.mCandSpec(k) == p.d().CoreSpec && p.st.mCandData(k, 1) == p.d().StackThick) chosen = k;
    ASSERT_GT(chosen, 0);
    EXPECT_GE(chosen, p.cmd.StartCandidate());
    // The flux density of the system source is the chosen candidate's reference one.
    EXPECT_FLOAT_EQ(p.d().FluxDensity, p.st.mCandData(chosen, 4));
    EXPECT_FLOAT_EQ(p.d().BuildLimit, p.st.mCandData(chosen, 9));
}

TEST(DesignCommandsRun, SmallDesignsSucceedInBothAutomaticModels) {
    // The candidate search starts on a core whose rating carries the power and stays on it:
    // no step onto a weaker core on which "[1/(1-dU)]" runs away.
    RequirementSet tenVa = smallSupply();
    tenVa.name = "10VA";
    tenVa.secondaries = {{"3", "4", 12, 0.84}};
    for (const RequirementSet& q : {smallSupply(), tenVa}) {
        for (Cmd c : {Cmd::AutoKv, Cmd::AutoE}) {
            SCOPED_TRACE(std::string(cmdName(c)) + " " + q.name);
            Program p;
            p.ctx.clearDesignMark();
            p.run(c, q);
            ASSERT_TRUE(p.host.shownCodes.empty()) << "message " << p.host.shownCodes.front();
            EXPECT_EQ(p.host.sheetsShown(), 1);
            EXPECT_TRUE(p.ctx.designDirty());
            expectPlausible(p.ctx, c, q);
            int chosen = 0;
            for (int k = 1; k <= p.cmd.CandidateCount(); ++k)
                if (p.st.mCandSpec(k) == p.d().CoreSpec && p.st.mCandData(k, 1) == p.d().StackThick)
                    chosen = k;
            ASSERT_GT(chosen, 0);
            EXPECT_GE(p.st.mCandData(chosen, 11), p.d().OutPower);
        }
    }
}

TEST(DesignCommandsRun, ASearchStepPassesOverCandidatesThatCannotCarryThePower) {
    // 30 W with both margins and the ideal heat model. The thickest EI54 misses its
    // (tightened) regulation, so the search steps on; every EI60 is rated below the output power and
    // must be passed over; EI66 and larger carry it. Without the pass-over the search lands
    // on an EI60 rated far below the output (or runs away on it).
    RequirementSet q = smallSupply();
    q.name = "30VA";
    q.secondaries = {{"3", "4", 24, 1.25}};
    for (Cmd c : {Cmd::AutoKv, Cmd::AutoE}) {
        SCOPED_TRACE(cmdName(c));
        Program p;
        p.ctx.Settings.RegulMargin = 0.5f;
        p.ctx.Settings.RiseMargin = 2;
        p.ctx.Settings.HeatModel = -1;
        EngCaches& cache = p.ctx.Caches;
        for (int k = 1; k <= cache.CoreRefCount; ++k) {
            const std::string& sizeName = cache.CoreRefSpec(k);
            // The thickest EI54 is the start candidate.
            const bool ei54 =
                sizeName == "EI54" && (k == cache.CoreRefCount || cache.CoreRefSpec(k + 1) != sizeName);
            const bool larger = mdlData::CompareSize(sizeName, "EI60") > 0;
            cache.CoreRefData(k, 5) = ei54 || larger ? 10000.0f : 1.0f;
            cache.CoreRefData(k, 6) = ei54 ? 3.0f : 30.0f;
        }
        p.run(c, q);
        ASSERT_TRUE(p.host.shownCodes.empty()) << "message " << p.host.shownCodes.front() << " on "
                                               << p.d().CoreSpec << " x " << p.d().StackThick;
        EXPECT_EQ(p.host.sheetsShown(), 1);
        EXPECT_EQ(p.d().CoreSpec, "EI66");
        int chosen = 0;
        for (int k = 1; k <= p.cmd.CandidateCount(); ++k)
            if (p.st.mCandSpec(k) == p.d().CoreSpec && p.st.mCandData(k, 1) == p.d().StackThick) chosen = k;
        ASSERT_GT(chosen, 0);
        EXPECT_GE(p.st.mCandData(chosen, 11), p.d().OutPower);
    }
}

// ---------------------------------------------------------------------------------------
// Repeatability

TEST(DesignCommandsRun, TheSameInputsGiveTheSameDesignWhateverCameBefore) {
    for (Cmd c : {Cmd::AutoKv, Cmd::AutoE, Cmd::AltKv, Cmd::AltE}) {
        SCOPED_TRACE(cmdName(c));
        Program fresh;
        fresh.run(c, mediumThreeOutputs());
        ASSERT_TRUE(fresh.host.shownCodes.empty());

        // The same program after two other designs of every kind.
        Program used;
        used.run(Cmd::AltE, largeTwoOutputs());
        used.run(Cmd::AutoKv, mediumTappedShielded());
        used.run(c, mediumThreeOutputs());
        // The shield mean turns and weights of the shielded design stay in the record of a
        // design without shields, as every reset keeps them; nothing else may differ.
        for (int i = 2; i <= 6; ++i) EXPECT_NE(used.d().ShieldData(i), fresh.d().ShieldData(i));
        for (int i = 2; i <= 6; ++i) used.d().ShieldData(i) = fresh.d().ShieldData(i);
        EXPECT_TRUE(used.d() == fresh.d());
        EXPECT_EQ(used.st.mFreeWin, fresh.st.mFreeWin);
        // And again right after itself.
        used.run(c, mediumThreeOutputs());
        EXPECT_TRUE(used.d() == fresh.d());
    }
}

// 60 VA on EI48/16 at high densities: the coil settles far above 180 K.
RequirementSet overheated() {
    RequirementSet q = smallSupply();
    q.secondaries = {{"3", "4", 12, 3}};
    q.priDensity = 6;
    q.secDensity = 6;
    q.coreSpec = "EI48";
    q.stack = 16;
    return q;
}

TEST(DesignCommandsRun, ADesignThatEndsInItsFirstPassDoesNotDependOnTheOneBefore) {
    // The first thermal iteration of a command takes the free window of the design before
    // unless the command starts afresh.
    for (Cmd c : {Cmd::AltKv, Cmd::AltE}) {
        SCOPED_TRACE(cmdName(c));
        Program fresh;
        fresh.run(c, overheated());
        ASSERT_EQ(fresh.host.shownCodes, std::vector<int>{1103});
        Program used;
        used.run(Cmd::AutoE, largeTwoOutputs());
        ASSERT_GT(used.st.mFreeWin, 0);
        used.run(c, overheated());
        EXPECT_TRUE(used.d() == fresh.d());
    }
}

// ---------------------------------------------------------------------------------------
// Ways out of a command

TEST(DesignCommandsRun, GebCoreRefusesTheAutomaticDesignAndLeavesTheDesignAlone) {
    Program p;
    p.d().CoreFamily = 3;  // the transformer-type box switched to GEB
    const DesignRecord before = p.d();
    p.ctx.clearDesignMark();
    for (Cmd c : {Cmd::AutoKv, Cmd::AutoE}) {
        p.host.req = mediumThreeOutputs();
        p.host.reset();
        if (c == Cmd::AutoKv)
            p.cmd.mnuTaskAuto_Click();
        else
            p.cmd.mnuTaskAutoE_Click();
        EXPECT_EQ(p.host.shownCodes, std::vector<int>{2200});
        EXPECT_EQ(p.host.sheetsShown(), 0);
        EXPECT_TRUE(p.d() == before);
        EXPECT_FALSE(p.ctx.designDirty());
    }
}

TEST(DesignCommandsRun, NoOutputPowerEndsSilently) {
    RequirementSet q = smallSupply();
    q.secondaries = {{"3", "4", 0.1, 0.05}};  // 0.005 W, cut to 0 W
    for (Cmd c : {Cmd::AutoKv, Cmd::AutoE, Cmd::AltKv, Cmd::AltE}) {
        SCOPED_TRACE(cmdName(c));
        Program p;
        p.ctx.clearDesignMark();
        p.st.mFreeWin = 0.4f;  // left by an earlier design
        p.run(c, q);
        EXPECT_TRUE(p.host.shownCodes.empty());
        EXPECT_EQ(p.host.sheetsShown(), 0);
        EXPECT_FALSE(p.ctx.designDirty());
        EXPECT_EQ(p.d().OutPower, 0);
        EXPECT_EQ(p.st.mFreeWin, 0);  // every command starts afresh
    }
}

// What each command shows for a requirement set that cannot be designed.
struct Refusal {
    const char* what;
    RequirementSet req;
    int codeAuto;         // shown by F5 and F7
    int codeInteractive;  // shown by F6 and F8
    int priCombSel = 0;
    int matDataSel = 0;
    float userStackFactor = 0.95f;
    std::function<void(AppContext&)> userMaterialDialog{};  // none: the dialog leaves no code
};

TEST(DesignCommandsRun, FailuresShowOneMessageNoSheetAndLeaveTheDirtyFlag) {
    std::vector<Refusal> cases;
    {
        Refusal r{"an input check fails", mediumThreeOutputs(), 1007, 1007};
        r.req.secondaries[0].volt = 0;
        cases.push_back(r);
    }
    {
        Refusal r{"a grade without material data", mediumThreeOutputs(), 1303, 1303};
        r.req.material = "M19";
        cases.push_back(r);
    }
    {
        Refusal r{"combined primaries with one winding", mediumThreeOutputs(), 1019, 1019};
        r.priCombSel = -1;
        cases.push_back(r);
    }
    {
        Refusal r{"ambient above the thermal model", mediumThreeOutputs(), 1110, 1110};
        r.req.ambient = 101;
        cases.push_back(r);
    }
    {
        Refusal r{"no capacity correction at the class temperature", mediumThreeOutputs(), 1110, 0};
        r.req.isoClass = "A";
        r.req.ambient = 100;  // 105 - 100 - 5 = 0 K to correct by
        cases.push_back(r);
    }
    {
        Refusal r{"no candidate carries the power", mediumThreeOutputs(), 1317, -1};
        r.req.secondaries = {{"3", "4", 220, 300}};  // 66 kW
        cases.push_back(r);
    }
    {
        Refusal r{"a core size outside the core table", mediumThreeOutputs(), 0, 1306};
        r.req.coreSpec = "EI77";
        cases.push_back(r);
    }
    {
        // 5 mV at 10 A: 0.05 W of output, but not half a turn on any core.
        Refusal r{"no secondary with a whole turn", mediumThreeOutputs(), 1111, 1111};
        r.req.secondaries = {{"3", "4", 0.005, 10}};
        cases.push_back(r);
    }
    {
        // The interactive designs divide the turns per volt by it; the automatic designs take
        // the grade's own.
        Refusal r{"a stacking factor of the user's steel that no steel has", mediumThreeOutputs(), 0, 1052};
        r.matDataSel = 1;
        r.userStackFactor = 0;
        cases.push_back(r);
    }
    {
        Refusal r{"an arithmetic fault with no message pending", mediumThreeOutputs(), 0, 1316};
        r.matDataSel = 1;
        r.userMaterialDialog = [](AppContext&) { raiseFault(FaultKind::DivisionByZero, "test"); };
        cases.push_back(r);
    }
    for (const Refusal& r : cases) {
        for (Cmd c : {Cmd::AutoKv, Cmd::AutoE, Cmd::AltKv, Cmd::AltE}) {
            const int want = automatic(c) ? r.codeAuto : r.codeInteractive;
            if (want < 0) continue;
            SCOPED_TRACE(std::string(r.what) + ", " + cmdName(c));
            Program p;
            p.ctx.Settings.PriCombSel = static_cast<int16_t>(r.priCombSel);
            p.ctx.Settings.MatDataSel = r.matDataSel;
            p.ctx.Settings.UserStackFactor = r.userStackFactor;
            p.host.userMaterialDialog = r.userMaterialDialog;
            p.ctx.clearDesignMark();
            p.run(c, r.req);
            if (want == 0) {
                EXPECT_TRUE(p.host.shownCodes.empty());
                EXPECT_TRUE(p.ctx.designDirty());
                continue;
            }
            EXPECT_EQ(p.host.shownCodes, std::vector<int>{want});
            EXPECT_EQ(p.host.sheetsShown(), 0);
            EXPECT_FALSE(p.ctx.designDirty());
            EXPECT_EQ(p.ctx.LastMessageCode, 0);
        }
    }
}

TEST(DesignCommandsRun, SettingsThatStoppedEveryDesignAreRepairedAtLoad) {
    // Each value once ended every design in 1316, 1303 or 1016 and was written back at every
    // save. After the load the member holds the shipped default and the designs complete.
    struct Case {
        const char* what;
        std::function<void(SettingsRecord&)> set;
        std::function<bool(const SettingsRecord&)> repaired;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {"MatDataSel -1", [](SettingsRecord& s) { s.MatDataSel = -1; },
         [](const SettingsRecord& s) { return s.MatDataSel == 0; }},
        {"OverVolt NaN with overload on",
         [&](SettingsRecord& s) {
             s.OverVolt = nan;
             s.OverloadSel = 1;
         },
         [](const SettingsRecord& s) { return s.OverVolt == 110; }},
        {"OverVolt infinite", [&](SettingsRecord& s) { s.OverVolt = inf; },
         [](const SettingsRecord& s) { return s.OverVolt == 110; }},
        {"PsClass 3", [](SettingsRecord& s) { s.PsClass = 3; },
         [](const SettingsRecord& s) { return s.PsClass == 0; }},
        {"PsClass -1", [](SettingsRecord& s) { s.PsClass = -1; },
         [](const SettingsRecord& s) { return s.PsClass == 0; }},
        {"SheetSel 3", [](SettingsRecord& s) { s.SheetSel = 3; },
         [](const SettingsRecord& s) { return s.SheetSel == 1; }},
        {"SheetSel -1", [](SettingsRecord& s) { s.SheetSel = -1; },
         [](const SettingsRecord& s) { return s.SheetSel == 1; }},
        {"DefRefPrimary 0", [](SettingsRecord& s) { s.DefRefPrimary = 0; },
         [](const SettingsRecord& s) { return s.DefRefPrimary == 1; }},
        {"DefRefPrimary 5", [](SettingsRecord& s) { s.DefRefPrimary = 5; },
         [](const SettingsRecord& s) { return s.DefRefPrimary == 1; }},
        {"DefPressure -10", [](SettingsRecord& s) { s.DefPressure = -10; },
         [](const SettingsRecord& s) { return s.DefPressure == 101.3f; }},
        {"DefPressure NaN", [&](SettingsRecord& s) { s.DefPressure = nan; },
         [](const SettingsRecord& s) { return s.DefPressure == 101.3f; }},
        {"every other Single NaN",
         [&](SettingsRecord& s) {
             for (float* v : {&s.RiseMargin, &s.RegulMargin, &s.UserFlux, &s.UserPs, &s.UserPsRef,
                              &s.UserDensity, &s.UserStackFactor, &s.CostMargin, &s.CostTax})
                 *v = nan;
         },
         [](const SettingsRecord& s) {
             return s.RiseMargin == 0 && s.RegulMargin == 0 && s.UserFlux == 1.5f && s.UserPs == 3.6f &&
                    s.UserPsRef == 0 && s.UserDensity == 7.65f && s.UserStackFactor == 0.95f &&
                    s.CostMargin == 15 && s.CostTax == 13;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program p{Program::Closed{}};
        p.alterSettings(c.set);
        ASSERT_TRUE(p.tryOpen()) << "code " << p.ctx.LastMessageCode;
        EXPECT_TRUE(c.repaired(p.ctx.Settings));
        for (Cmd cmd : {Cmd::AutoKv, Cmd::AutoE, Cmd::AltKv, Cmd::AltE}) {
            SCOPED_TRACE(cmdName(cmd));
            EXPECT_EQ(p.shown(cmd, smallSupply()), 0);
        }
        // What the next save writes back is the repaired record.
        SettingsRecord back;
        ASSERT_EQ(KolvarModule::SaveSettings(p.ctx.Dirs.DataDir, p.ctx.Settings, p.ctx.Design),
                  FileSave::Written);
        decodeSettings(readBytes(p.copy.dir() / "Data" / "Kolvar.dat"), back);
        EXPECT_TRUE(c.repaired(back));
    }
}

TEST(DesignCommandsRun, ImpossibleLibraryValuesAreRefusedAsDamage) {
    // Values of the right type that no lamination or bobbin can have: the load refuses the
    // table with 1315 and keeps what it had (here nothing), so the designs stop with the
    // message of damage (1315), never with an arithmetic fault (1316); the interactive designs
    // read the design's bobbin through the same rule and refuse the table as the load does. A core table that
    // did not load is loaded again by every design and told as damaged, as at the start, not as a size it
    // lacks (1306). The automatic designs reload the bobbin table first and stop on its 1315.
    struct Case {
        const char* what;
        std::string sql;
        int codeAuto, codeInteractive;
    };
    auto sysIron = [](const char* set) {
        return std::string("UPDATE \"SysIron\" SET ") + set + " WHERE \"SpecID\" = 'EI66';";
    };
    auto stack = [](const char* value) {
        std::string sql;
        for (const char* t : {"EIG", "EIW", "EIC"})
            sql += std::string("UPDATE \"") + t + "\" SET \"IronThick\" = " + value +
                   " WHERE \"SpecID\" = 'EI66';";
        return sql;
    };
    const std::vector<Case> cases = {
        {"a under the tongue", sysIron("\"a\" = 8"), 1315, 1315},
        {"a zero dimension", sysIron("\"c\" = 0"), 1315, 1315},
        {"a negative dimension", sysIron("\"f\" = -3"), 1315, 1315},
        {"a window span under the tongue", sysIron("\"e\" = 10"), 1315, 1315},
        {"a zero heat coefficient", sysIron("\"Alph\" = 0"), 1315, 1315},
        {"a negative heat coefficient", sysIron("\"Alph\" = -0.001"), 1315, 1315},
        {"a zero stack", stack("0"), 1315, 1315},
        {"a negative stack", stack("-22"), 1315, 1315},
    };
    RequirementSet q = smallSupply();
    q.coreSpec = "EI66";
    q.stack = 28;
    q.structure = "工字型";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program p{Program::Closed{}};
        p.alterLibrary(c.sql);
        EXPECT_FALSE(p.tryOpen());
        EXPECT_EQ(p.ctx.LastMessageCode, 1315);
        p.ctx.LastMessageCode = 0;
        for (Cmd cmd : {Cmd::AutoKv, Cmd::AutoE, Cmd::AltKv, Cmd::AltE}) {
            SCOPED_TRACE(cmdName(cmd));
            EXPECT_EQ(p.shown(cmd, q), automatic(cmd) ? c.codeAuto : c.codeInteractive);
        }
    }
    // A built-in size may leave its heat coefficient 0: it has its own.
    Program builtin{Program::Closed{}};
    builtin.alterLibrary("UPDATE \"SysIron\" SET \"Alph\" = 0 WHERE \"SpecID\" = 'EI35';");
    EXPECT_TRUE(builtin.tryOpen()) << "code " << builtin.ctx.LastMessageCode;
}

TEST(DesignCommandsRun, InteractiveRiseAboveTheCurveIsShownWithTheDesign) {
    const RequirementSet q = overheated();
    for (Cmd c : {Cmd::AltKv, Cmd::AltE}) {
        SCOPED_TRACE(cmdName(c));
        Program p;
        p.ctx.clearDesignMark();
        p.run(c, q);
        EXPECT_EQ(p.host.shownCodes, std::vector<int>{1103});
        EXPECT_GE(p.d().CoilRise, 180);
        EXPECT_EQ(p.host.sheetsShown(), 0);  // no sheet from 180 K on
        EXPECT_TRUE(p.ctx.designDirty());
    }
}

TEST(DesignCommandsRun, ReferencePrimaryWithoutTurnsStopsTheEmfModel) {
    // Reference winding 3 on a design with one primary: "[1/(1-dU)]" needs its EMF.
    RequirementSet q = mediumThreeOutputs();
    Program p;
    p.d().RefPrimary = 3;
    q.primaries = {{"1", "2", 220}, {"3", "4", 110}};
    p.run(Cmd::AltKv, q);
    // Two separate primaries (code "11"): reference 3 becomes 1, so the design runs.
    EXPECT_TRUE(p.host.shownCodes.empty());
    EXPECT_EQ(p.d().RefPrimary, 1);

    Program t;
    t.d().RefPrimary = 3;
    q.primaries = {{"1", "3", 240}, {"2", "3", 220}};  // one tapped winding, code "2"
    t.run(Cmd::AltKv, q);
    EXPECT_EQ(t.host.shownCodes, std::vector<int>{2040});
    Program e;
    e.d().RefPrimary = 3;
    e.run(Cmd::AltE, q);
    EXPECT_TRUE(e.host.shownCodes.empty());
}

TEST(DesignCommandsRun, LockedDiametersDesignWithTheGridWiresUntilOneIsMissing) {
    Program p;
    const RequirementSet q = mediumThreeOutputs();
    p.run(Cmd::AltE, q);
    ASSERT_TRUE(p.host.shownCodes.empty());
    // Lock thicker wires than the densities give.
    p.ctx.Settings.LineDiaLock = -1;
    p.host.lockedPri = {{0, "0.45"}};
    p.host.lockedSec = {{0, "1.0mm"}, {1, "0.8"}, {2, "0.63"}};
    p.run(Cmd::AltE, q);
    ASSERT_TRUE(p.host.shownCodes.empty());
    EXPECT_FLOAT_EQ(p.d().PrimaryTable(0, PriWireDia), 0.45f);
    EXPECT_FLOAT_EQ(p.d().SecondaryTable(0, SecWireDia), 1.0f);
    EXPECT_FLOAT_EQ(p.d().SecondaryTable(2, SecWireDia), 0.63f);
    const float lockedReg = p.d().RegulMax;
    // An empty cell: every diameter comes from the densities again.
    p.host.lockedSec = {{0, "1.0"}, {1, ""}, {2, "0.63"}};
    p.run(Cmd::AltE, q);
    ASSERT_TRUE(p.host.shownCodes.empty());
    Program free;
    free.run(Cmd::AltE, q);
    EXPECT_TRUE(p.d() == free.d());
    EXPECT_LT(lockedReg, free.d().RegulMax);
}

// ---------------------------------------------------------------------------------------
// Wire economy on a finished design

// Position of a bare diameter in a wire table (rows from 1).
int wireRow(const Array2<float>& t, float dia) {
    const int n = static_cast<int>(t(0, 5));
    for (int r = 1; r <= n; ++r)
        if (dia <= t(r, 1)) return r;
    return n + 1;
}

struct WireRows {
    std::vector<int> pri, sec;
};
WireRows wireRows(const AppContext& ctx) {
    WireRows w;
    const DesignRecord& d = ctx.Design;
    for (int i = 0; i <= 3 && d.PrimaryTable(i, PriTurns) > 0; ++i)
        w.pri.push_back(wireRow(ctx.Caches.PriLineData, d.PrimaryTable(i, PriWireDia)));
    for (int i = 0; i <= 11 && d.SecondaryTable(i, SecTurns) > 0; ++i)
        w.sec.push_back(wireRow(ctx.Caches.SecLineData, d.SecondaryTable(i, SecWireDia)));
    return w;
}

TEST(DesignCommandsRun, EconomyOutsideTheLimitsStepsEveryWindingOneSizeThicker) {
    Program p;
    p.run(Cmd::AltE, mediumThreeOutputs());
    ASSERT_TRUE(p.host.shownCodes.empty());
    const WireRows before = wireRows(p.ctx);
    p.d().RegulTarget = 0.1f;  // no design meets 0.1 %
    p.d().BuildLimit *= 2;     // a bobbin with room for the thicker wires
    p.cmd.LineSaveLoop();
    const WireRows after = wireRows(p.ctx);
    ASSERT_EQ(after.pri.size(), before.pri.size());
    ASSERT_EQ(after.sec.size(), before.sec.size());
    for (size_t i = 0; i < before.pri.size(); ++i)
        EXPECT_EQ(after.pri[i], before.pri[i] + 1) << "primary " << i;
    for (size_t i = 0; i < before.sec.size(); ++i)
        EXPECT_EQ(after.sec[i], before.sec[i] + 1) << "secondary " << i;
    // The coil, losses and regulation are those of the thicker wires.
    EXPECT_EQ(p.d().RegulMax, CSng(RoundTo(p.d().RegulMax, 2)));
}

TEST(DesignCommandsRun, EconomyWithAmpleMarginThinsEachWindingOneSizePerPass) {
    Program p;
    p.run(Cmd::AltE, largeTwoOutputs());
    ASSERT_TRUE(p.host.shownCodes.empty());
    const WireRows before = wireRows(p.ctx);
    p.d().RegulTarget = 1000;
    p.d().RiseLimit = 100000;
    p.cmd.LineSaveLoop();
    const WireRows after = wireRows(p.ctx);
    for (size_t i = 0; i < before.pri.size(); ++i)
        EXPECT_EQ(after.pri[i], std::max(1, before.pri[i] - 15)) << "primary " << i;
    for (size_t i = 0; i < before.sec.size(); ++i)
        EXPECT_EQ(after.sec[i], std::max(1, before.sec[i] - 15)) << "secondary " << i;
}

TEST(DesignCommandsRun, CombinedEconomyNeedsBothHalves) {
    Program p;
    p.run(Cmd::AltE, mediumThreeOutputs());
    ASSERT_TRUE(p.host.shownCodes.empty());
    p.ctx.Settings.PriCombSel = -1;
    p.d().PrimaryTable(1, PriTurns) = 0;
    p.d().RegulMax = 5.678f;
    p.d().SecDensityCalc = 2.345f;
    const WireRows before = wireRows(p.ctx);
    p.cmd.LineSaveLoop();
    const WireRows after = wireRows(p.ctx);
    EXPECT_EQ(after.pri, before.pri);
    EXPECT_EQ(after.sec, before.sec);
    EXPECT_FLOAT_EQ(p.d().RegulMax, 5.68f);
    EXPECT_FLOAT_EQ(p.d().SecDensityCalc, 2.35f);
}

TEST(DesignCommandsRun, CombinedPrimariesDesignAsAPair) {
    // Two 115 V halves wound side by side for 230 V in series.
    Program p;
    p.ctx.Settings.PriCombSel = -1;
    RequirementSet q = mediumThreeOutputs();
    q.primaries = {{"1", "2", 115}, {"3", "4", 115}};
    for (Cmd c : {Cmd::AutoKv, Cmd::AutoE, Cmd::AltKv, Cmd::AltE}) {
        SCOPED_TRACE(cmdName(c));
        p.run(c, q);
        ASSERT_TRUE(p.host.shownCodes.empty());
        const Array2<float>& pt = p.d().PrimaryTable;
        EXPECT_EQ(pt(0, PriTurns), pt(1, PriTurns));
        EXPECT_EQ(pt(0, PriWireDia), pt(1, PriWireDia));
        EXPECT_EQ(pt(0, PriFullCur), pt(1, PriFullCur));
        // Each half carries the full primary current of a 230 V winding of twice the turns.
        EXPECT_GT(pt(0, PriFullCur) * 230, p.d().OutPower);
        EXPECT_LT(pt(0, PriFullCur) * 230, 2 * p.d().OutPower);
        EXPECT_GT(p.d().Efficiency, 70);
    }
}

}  // namespace
}  // namespace kolvar::test
