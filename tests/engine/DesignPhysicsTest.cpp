// Designs at the corners of the range the program serves (the smallest and the largest
// power, 110 and 380 V primaries, four outputs, 60 Hz, the common EI and the GEB family, an
// autotransformer) obey the physics of a transformer: the no-load volt-amperes belong to the
// core, the input carries the output and the losses, the primary load current balances the
// secondaries' ampere-turns through the final turns, and the winding that takes the supply
// is sized for the current it carries.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DesignPhysics.h"
#include "support/DesignCommandsFixture.h"
#include "support/DesignSweep.h"
#include "support/TestSupport.h"

namespace kolvar::test {
namespace {

using namespace DesignCol;

struct Program : DesignProgram {
    ProgramCopy copy;

    explicit Program(int family = 1, const std::function<void(SettingsRecord&)>& settings = {}) {
        const std::filesystem::path file = copy.dir() / "Data" / "Kolvar.dat";
        SettingsRecord s;
        decodeSettings(readBytes(file), s);
        // The GEB family has one-section bobbins only.
        if (family == 3) s.DefBobbinStruc = 1;
        if (settings) settings(s);
        writeBytes(file, encodeSettings(s));
        EXPECT_TRUE(openProgram(ctx, copy.dir().string() + "/", family)) << "code " << ctx.LastMessageCode;
    }
    // Runs a command; the code it shows (0 when the design completed).
    int run(Cmd c, const RequirementSet& q) {
        applyRequirements(ctx, host, q);
        host.reset();
        runDesignCommand(cmd, c);
        return host.shownCodes.empty() ? 0 : host.shownCodes.front();
    }
};

// One primary and the first `outputs` of 24, 12, 9 and 5 V sharing `watts` equally.
RequirementSet sharing(double primary, int outputs, double watts) {
    static const double kVolts[4] = {24, 12, 9, 5};
    RequirementSet q;
    std::ostringstream name;
    name << primary << " V, " << outputs << " outputs, " << watts << " W";
    q.name = name.str();
    q.primaries = {{"1", "2", primary}};
    for (int i = 0; i < outputs; ++i)
        q.secondaries.push_back({std::to_string(3 + 2 * i), std::to_string(4 + 2 * i), kVolts[i],
                                 std::floor(watts / outputs / kVolts[i] * 10000 + 0.5) / 10000});
    return q;
}

// A corner of the range: the requirements, the core family and, for an interactive design
// where no automatic one exists, the core.
struct Corner {
    std::string name;
    int family;
    RequirementSet req;
};

std::vector<Corner> corners() {
    std::vector<Corner> v;
    {
        RequirementSet q = sharing(380, 4, 1);
        q.freq = 60;
        v.push_back({"1 W 380 V four outputs EIF 60 Hz", 2, q});
    }
    v.push_back({"110 V 1 kW four outputs", 1, sharing(110, 4, 1000)});
    {
        RequirementSet q = sharing(110, 1, 1);
        q.structure = "王字型";
        q.freq = 60;
        v.push_back({"110 V 1 W two-section 60 Hz", 1, q});
    }
    {
        RequirementSet q = sharing(380, 1, 1);
        q.coreSpec = "GE10";
        q.stack = 10;
        v.push_back({"GEB GE10 380 V 1 W", 3, q});
    }
    return v;
}

// The automatic designs of a corner, then the interactive ones on the core the automatic
// "[1/(1-dU)]" design chose (or on the corner's own core, for the GEB family, which has no
// automatic design); `check` runs on every completed design.
void designCorner(const Corner& k, const std::function<void(const AppContext&, Cmd)>& check) {
    SCOPED_TRACE(k.name);
    RequirementSet q = k.req;
    if (k.family != 3) {
        for (Cmd c : {Cmd::AutoE, Cmd::AutoKv}) {
            SCOPED_TRACE(commandKey(c));
            Program p(k.family);
            ASSERT_EQ(p.run(c, q), 0);
            check(p.ctx, c);
            q.coreSpec = p.ctx.Design.CoreSpec;
            q.stack = p.ctx.Design.StackThick;
        }
    }
    for (Cmd c : {Cmd::AltKv, Cmd::AltE}) {
        SCOPED_TRACE(std::string(commandKey(c)) + " on " + q.coreSpec + " x " + Str(CSng(q.stack)));
        Program p(k.family);
        ASSERT_EQ(p.run(c, q), 0);
        check(p.ctx, c);
    }
}

// ---------------------------------------------------------------------------------------

// The magnetising volt-amperes belong to the core and its flux density: the same core at the
// same flux density takes the same no-load volt-amperes from a 110, a 220 and a 380 V supply,
// so the no-load current falls as 1 / U1. Combined primaries are two equal halves in series:
// 110 + 110 V take what one 220 V winding takes, 190 + 190 V what one 380 V winding takes.
// The 220 V figure is the one the curves are made for and stays as it was.
TEST(DesignPhysics, NoLoadVoltAmperesBelongToTheCoreWhateverThePrimaryVoltage) {
    struct Supply {
        const char* name;
        std::vector<GridRow> primaries;
        bool combined;
    };
    const Supply supplies[] = {
        {"220 V", {{"1", "2", 220}}, false},
        {"110 V", {{"1", "2", 110}}, false},
        {"380 V", {{"1", "2", 380}}, false},
        {"110 + 110 V combined", {{"1", "2", 110}, {"3", "4", 110}}, true},
        {"190 + 190 V combined", {{"1", "2", 190}, {"3", "4", 190}}, true},
    };
    for (Cmd c : {Cmd::AltKv, Cmd::AltE}) {
        SCOPED_TRACE(commandKey(c));
        double va220 = 0;
        for (const Supply& u : supplies) {
            SCOPED_TRACE(u.name);
            RequirementSet q = sharing(220, 1, 100);
            q.primaries = u.primaries;
            q.coreSpec = "EI96";
            q.stack = 48;
            q.flux = 1.4;
            Program p(1, [&](SettingsRecord& s) { s.PriCombSel = u.combined ? -1 : 0; });
            ASSERT_EQ(p.run(c, q), 0);
            const double va = physics::noLoadVoltAmperes(p.ctx);
            if (va220 == 0) {
                va220 = va;
                EXPECT_NEAR(p.ctx.Design.NoLoadCurCalc, 0.2283, 0.0005);
            }
            EXPECT_NEAR(va, va220, 0.1 * va220) << "no-load current " << p.ctx.Design.NoLoadCurCalc << " A";
            EXPECT_TRUE(physics::inputPowerBalances(p.ctx));
            EXPECT_TRUE(physics::priLoadCurMatchesTurns(p.ctx));
        }
    }
}

TEST(DesignPhysics, TheInputCarriesTheOutputAndTheLosses) {
    for (const Corner& k : corners())
        designCorner(k, [](const AppContext& ctx, Cmd) { EXPECT_TRUE(physics::inputPowerBalances(ctx)); });
}

TEST(DesignPhysics, ThePrimaryLoadCurrentBalancesTheSecondariesThroughTheFinalTurns) {
    for (const Corner& k : corners())
        designCorner(k,
                     [](const AppContext& ctx, Cmd) { EXPECT_TRUE(physics::priLoadCurMatchesTurns(ctx)); });
}

// An autotransformer (a stored setting; the window has no control for it) keeps the engine's
// two-winding layout: the 220 V winding takes the supply and carries the input current.
TEST(DesignPhysics, TheAutotransformersSupplyWindingCarriesTheInputCurrent) {
    RequirementSet q;
    q.name = "autotransformer 220 V to 110 V 0.273 A";
    q.primaries = {{"1", "2", 220}};
    q.secondaries = {{"3", "4", 110, 0.273}};
    for (Cmd c : {Cmd::AutoKv, Cmd::AutoE}) {
        SCOPED_TRACE(commandKey(c));
        Program p(1, [](SettingsRecord& s) { s.AutoTrans = 1; });
        ASSERT_EQ(p.run(c, q), 0);
        ASSERT_NE(p.ctx.Settings.AutoTrans, 0);
        EXPECT_TRUE(physics::lineWindingCarriesTheInputCurrent(p.ctx));
        EXPECT_TRUE(physics::inputPowerBalances(p.ctx));
        // The sheet's efficiency is built on the losses of that current.
        const DesignRecord& d = p.ctx.Design;
        EXPECT_NEAR(d.Efficiency,
                    100.0 * d.OutPower / (d.OutPower + d.IronLoss + d.PriCopperLoss + d.SecCopperLoss), 0.06);
    }
}

}  // namespace
}  // namespace kolvar::test
