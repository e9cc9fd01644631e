// The design commands over the range Kolvar serves (support/DesignSweep.h): every completed
// design delivers the full-load voltages of its regulation model, an automatic design's coil
// fits its bobbin, the turns follow the voltages, and both automatic designs complete the
// same requirement sets. Then the cases where each of these rules once failed.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/Database.h"
#include "engdata/Material.h"
#include "shell/MessageCatalog.h"
#include "shell/MessageIds.h"
#include "support/DesignSweep.h"
#include "support/GoldenDesigns.h"
#include "support/TestSupport.h"

namespace kolvar::test {
namespace {

using namespace DesignCol;

// The corner grid, run once for the suite.
class DesignSweep : public ::testing::Test {
protected:
    struct Result {
        SweepPoint point;
        std::vector<SweepDesign> designs;
    };
    static std::vector<Result>* results;

    static void SetUpTestSuite() {
        ProgramCopy copy;
        SweepRunner runner(copy.dir().string() + "/");
        results = new std::vector<Result>;
        for (const SweepPoint& p : cornerSweepGrid()) {
            Result r{p, {}};
            ASSERT_TRUE(runner.run(p, r.designs)) << "the program folder cannot be opened";
            results->push_back(std::move(r));
        }
    }
    static void TearDownTestSuite() {
        delete results;
        results = nullptr;
    }
};
std::vector<DesignSweep::Result>* DesignSweep::results = nullptr;

std::string where(const SweepPoint& p, const SweepDesign& d) {
    return p.label() + " " + commandKey(d.cmd) + " on " + d.design.CoreSpec + " x " +
           std::to_string(static_cast<int>(d.design.StackThick));
}

// A program of its own, for a case that changes its libraries.
struct Program : DesignProgram {
    ProgramCopy copy;
    int family = 1;

    explicit Program(int fam = 1) : family(fam) {}
    void markOnly(const std::string& table, const std::string& size, int stack) {
        db::Database d =
            db::Database::open(copy.path(family == 1 ? "Lib/EIIronLib.mdb" : "Lib/EIFIronLib.mdb"));
        d.execScript("UPDATE \"" + table + "\" SET \"Selected\" = CASE WHEN \"SpecID\" = '" + size +
                     "' AND \"IronThick\" = " + std::to_string(stack) + " THEN -1 ELSE 0 END;");
        d.close();
    }
    // The program as the window has it after start-up (once).
    void open() {
        if (opened) return;
        EXPECT_TRUE(openProgram(ctx, copy.dir().string() + "/", family));
        opened = true;
    }
    SweepDesign run(Cmd c, const RequirementSet& q) {
        open();
        return runSweepDesign(*this, c, q);
    }

private:
    bool opened = false;
};

TEST_F(DesignSweep, EveryCompletedDesignDeliversItsModelFitsAndFollowsItsTurns) {
    ASSERT_NE(results, nullptr);
    int checked = 0;
    std::map<Cmd, int> perCommand;
    for (const Result& r : *results) {
        for (const SweepDesign& d : r.designs) {
            if (!d.completed()) continue;
            ++checked;
            ++perCommand[d.cmd];
            for (const std::string& f : designFaults(d)) ADD_FAILURE() << where(r.point, d) << ": " << f;
        }
    }
    // The grid covers what it claims: every command designs on most points.
    for (Cmd c : {Cmd::AutoKv, Cmd::AutoE, Cmd::AltKv, Cmd::AltE})
        EXPECT_GE(perCommand[c], static_cast<int>(results->size()) * 9 / 10) << commandKey(c);
    EXPECT_GT(checked, 0);
}

TEST_F(DesignSweep, BothAutomaticDesignsCompleteTheSameRequirementSets) {
    ASSERT_NE(results, nullptr);
    for (const Result& r : *results) {
        const SweepDesign& f5 = r.designs.at(0);
        const SweepDesign& f7 = r.designs.at(1);
        EXPECT_EQ(f5.completed(), f7.completed())
            << r.point.label() << ": F5 shows " << f5.code << ", F7 shows " << f7.code;
    }
}

TEST_F(DesignSweep, TheGridReachesTheCornersOfTheRange) {
    ASSERT_NE(results, nullptr);
    bool oneWatt380 = false, shielded380 = false, fourOutputs1kW = false, twoSectionEif60 = false;
    for (const Result& r : *results) {
        const SweepPoint& p = r.point;
        oneWatt380 = oneWatt380 || (p.watts == 1 && p.priVolt == 380);
        shielded380 = shielded380 || (p.shield && p.watts == 1 && p.priVolt == 380 && p.outputs == 2);
        fourOutputs1kW = fourOutputs1kW || (p.watts == 1000 && p.outputs == 4);
        twoSectionEif60 = twoSectionEif60 || (p.family == 2 && p.structure == "王字型" && p.freq == 60);
    }
    EXPECT_TRUE(oneWatt380);
    EXPECT_TRUE(shielded380);
    EXPECT_TRUE(fourOutputs1kW);
    EXPECT_TRUE(twoSectionEif60);
}

// The characterization's designs (taps, shields, one- and two-section bobbins, the
// interactive designs on their own cores) keep the same rules.
TEST(DesignRules, TheCharacterizationDesignsKeepTheRules) {
    Program p;
    for (const GoldenCase& g : goldenCases()) {
        const SweepDesign d = p.run(g.cmd, g.req);
        ASSERT_TRUE(d.completed()) << g.name << ": " << d.code;
        for (const std::string& f : designFaults(d)) ADD_FAILURE() << g.name << ": " << f;
    }
}

// ---------------------------------------------------------------------------------------
// The cases behind each rule

RequirementSet supply(double priVolt, std::vector<GridRow> outputs, double freq, const char* structure) {
    RequirementSet q;
    q.name = "case";
    q.primaries = {{"1", "2", priVolt}};
    q.secondaries = std::move(outputs);
    q.freq = freq;
    q.structure = structure;
    return q;
}

std::vector<std::string> faultsOf(const SweepDesign& d) {
    std::vector<std::string> f;
    checkFullLoadVoltages(d, f);
    checkCoilFits(d, f);
    return f;
}

// The economy thins the wires until the regulation reaches its target: the turns then follow
// the thinner wires, so the 1 W output keeps its 24 V at full load (it came out at 21.3 V).
TEST(DesignRules, TheTurnsFollowTheRegulationOfTheFinalWires) {
    Program p;
    const RequirementSet q = supply(110, {{"3", "4", 24, 0.042}}, 60, "王字型");
    for (Cmd c : {Cmd::AutoKv, Cmd::AutoE}) {
        SCOPED_TRACE(commandKey(c));
        const SweepDesign d = p.run(c, q);
        ASSERT_TRUE(d.completed()) << d.code;
        EXPECT_TRUE(faultsOf(d).empty()) << faultsOf(d).front();
        const Array2<float>& sc = d.design.SecondaryTable;
        const double volt = sc(0, SecFullVolt);
        if (c == Cmd::AutoKv) {
            // 24 V within the half turn of the rounding, and the 1 W delivered.
            EXPECT_NEAR(volt, 24, 0.5 * 24 / sc(0, SecTurns) + 0.01);
            EXPECT_GE(volt * volt / sc(0, SecLoadRes), 0.95 * d.design.OutPower);
        }
        EXPECT_LE(d.design.BuildRatio, 100);
        EXPECT_LE(d.design.SecBuildRatio, 100);
    }
}

// Three outputs of 1 W on the smallest core under "[1+dU]" with the user's core: each winding
// drops its own share, and its turns follow its own regulation (the 24 V winding gave 23.9 V
// for a model of 23.25 V when all took the largest regulation).
TEST(DesignRules, EachWindingsTurnsFollowItsOwnRegulation) {
    Program p(2);
    RequirementSet q =
        supply(220, {{"3", "4", 24, 0.0139}, {"5", "6", 12, 0.0278}, {"7", "8", 9, 0.037}}, 50, "王字型");
    q.coreSpec = "EI35";
    q.stack = 12;
    const SweepDesign d = p.run(Cmd::AltE, q);
    ASSERT_TRUE(d.completed()) << d.code;
    EXPECT_TRUE(faultsOf(d).empty()) << faultsOf(d).front();
}

// The coil of an automatic design fits its bobbin. The economy's step back to a thicker wire
// overflowed it (220 V to four outputs, 100 W: 105 %, 88 % without the economy); the wires of
// the current densities overflowed the secondary section of a two-section bobbin at 1 kW
// (104 %): the pass hands the search on to the next candidate.
TEST(DesignRules, EveryAutomaticCoilFitsItsBobbin) {
    struct Case {
        const char* what;
        RequirementSet q;
    };
    const Case cases[] = {
        {"four outputs 100 W",
         supply(220, {{"3", "4", 24, 1.04}, {"5", "6", 12, 2.08}, {"7", "8", 9, 2.78}, {"9", "10", 5, 5}}, 50,
                "工字型")},
        {"1 kW two sections 60 Hz", supply(220, {{"3", "4", 24, 41.7}}, 60, "王字型")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Program p;
        for (Cmd c : {Cmd::AutoKv, Cmd::AutoE}) {
            SCOPED_TRACE(commandKey(c));
            const SweepDesign d = p.run(c, k.q);
            ASSERT_TRUE(d.completed()) << d.code;
            EXPECT_LE(d.design.BuildRatio, 100);
            EXPECT_LE(d.design.SecBuildRatio, 100);
            EXPECT_TRUE(faultsOf(d).empty()) << faultsOf(d).front();
        }
    }
}

// A step back that would overflow the bobbin is not taken, on a coil exactly as full as its
// bobbin allows; the other rows are still stepped.
TEST(DesignRules, AnEconomyStepThatWouldOverflowTheBobbinIsNotTaken) {
    Program p;
    RequirementSet q = mediumThreeOutputs();
    const SweepDesign d = p.run(Cmd::AltE, q);
    ASSERT_TRUE(d.completed()) << d.code;
    DesignRecord& r = p.ctx.Design;
    r.BuildLimit = CSng(static_cast<double>(r.PriBuild) + r.SecBuild);
    r.RegulTarget = 0.1f;  // outside the limits: every row would go one size thicker
    const float dia = r.SecondaryTable(0, SecWireDia);
    p.cmd.LineSaveLoop();
    EXPECT_LE(CSng(static_cast<double>(r.PriBuild) + r.SecBuild), r.BuildLimit);
    EXPECT_EQ(r.SecondaryTable(0, SecWireDia), dia);
}

// 380 V to 24 V 1 W: the window fill found no wires that fit the smallest core (10,497 turns
// of 0.05 mm at 136 %), and on a one-section bobbin "[1/(1-dU)]" ended in a runaway rise
// where "[1+dU]" designed. Such a candidate has failed; the search moves on.
TEST(DesignRules, ACandidateThatCannotBeWoundOrRunsAwayIsPassedOver) {
    struct Case {
        int family;
        const char* structure;
        double freq;
    };
    const Case cases[] = {{1, "王字型", 60}, {2, "王字型", 50}, {2, "工字型", 50}, {1, "工字型", 50}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.family == 1 ? "EI " : "EIF ") + k.structure + " " +
                     std::to_string(k.freq));
        Program p(k.family);
        const RequirementSet q = supply(380, {{"3", "4", 24, 0.0417}}, k.freq, k.structure);
        for (Cmd c : {Cmd::AutoKv, Cmd::AutoE}) {
            SCOPED_TRACE(commandKey(c));
            const SweepDesign d = p.run(c, q);
            ASSERT_TRUE(d.completed()) << d.code;
            EXPECT_TRUE(faultsOf(d).empty()) << faultsOf(d).front();
        }
    }
}

// A candidate passed over leaves the next one the regulation of the search, not the figure of
// its own runaway: 380 V to three outputs of 1 W, whose smallest core runs away, designs on the
// next one (under "[1/(1-dU)]" every later candidate inherited the runaway's regulation of
// nearly 100 %, ran away in turn, and the design ended on EI150 x 64 at 4 % efficiency).
TEST(DesignRules, ACandidatePassedOverLeavesTheNextTheRegulationOfTheSearch) {
    Program p;
    const RequirementSet q =
        supply(380, {{"3", "4", 24, 0.0139}, {"5", "6", 12, 0.0278}, {"7", "8", 9, 0.037}}, 60, "工字型");
    for (Cmd c : {Cmd::AutoKv, Cmd::AutoE}) {
        SCOPED_TRACE(commandKey(c));
        const SweepDesign d = p.run(c, q);
        ASSERT_TRUE(d.completed()) << d.code;
        EXPECT_EQ(d.design.CoreSpec, "EI35");
        EXPECT_EQ(d.design.StackThick, 12);
        EXPECT_GT(d.design.Efficiency, 50);
        EXPECT_TRUE(designFaults(d).empty()) << designFaults(d).front();
    }
}

// The load flux density of a candidate that leaves the magnetisation curve (a primary of
// thin wire whose drop takes most of 380 V) is that candidate failing, like a runaway rise:
// 380 V to 1 W with both shields, "[1/(1-dU)]" ended with "磁通密度超范围" (1016) where
// "[1+dU]" designed.
TEST(DesignRules, ACandidateWhoseFluxDensityLeavesTheCurveIsPassedOver) {
    struct Case {
        const char* what;
        int family;
        RequirementSet q;
    };
    auto shielded = [](RequirementSet q) {
        q.staticShield = true;
        q.shieldNo = {"S1", "S2"};
        q.shieldMatl = {"铜箔", "铜箔"};
        q.shieldSize = {0.05, 0.05};
        return q;
    };
    const Case cases[] = {
        {"EI, two outputs", 1,
         shielded(supply(380, {{"3", "4", 24, 0.0208}, {"5", "6", 12, 0.0417}}, 50, "工字型"))},
        {"EIF, one output", 2, shielded(supply(380, {{"3", "4", 24, 0.0417}}, 50, "工字型"))},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Program p(k.family);
        for (Cmd c : {Cmd::AutoKv, Cmd::AutoE}) {
            SCOPED_TRACE(commandKey(c));
            const SweepDesign d = p.run(c, k.q);
            ASSERT_TRUE(d.completed()) << d.code;
            EXPECT_EQ(d.code, 0);
            EXPECT_EQ(p.host.sheetsShown(), 1);
            EXPECT_TRUE(designFaults(d).empty()) << designFaults(d).front();
        }
    }
}

// A flux density the user asks for below the magnetisation curve is the user's input, not a
// candidate's failure: the command ends with its code and designs nothing.
TEST(DesignRules, AFluxDensityAskedOutsideTheCurveEndsTheCommand) {
    Program p;
    RequirementSet q = supply(220, {{"3", "4", 24, 0.0417}}, 50, "工字型");
    q.flux = 0.04;  // a large core still carries 1 W at it
    p.open();
    p.ctx.Settings.FluxSel = 1;  // the flux density of the requirement
    for (Cmd c : {Cmd::AutoKv, Cmd::AutoE}) {
        SCOPED_TRACE(commandKey(c));
        const SweepDesign d = p.run(c, q);
        EXPECT_FALSE(d.completed());
        EXPECT_EQ(d.code, 1016);
        EXPECT_EQ(p.host.sheetsShown(), 0);
    }
}

// When the only candidate cannot be wound, the user is told that the library has no core for
// the requirement, and no design is shown.
TEST(DesignRules, NoCandidateThatCanBeWoundIsToldAsNoCore) {
    Program p;
    p.markOnly("EIW", "EI35", 12);
    const SweepDesign d = p.run(Cmd::AutoKv, supply(380, {{"3", "4", 24, 0.0417}}, 60, "王字型"));
    EXPECT_FALSE(d.completed());
    EXPECT_EQ(d.code, 1317);
    EXPECT_EQ(p.host.sheetsShown(), 0);
}

// ---------------------------------------------------------------------------------------
// Cores the user names

// A core far too small for the power: the coil overfills the window so far that the thermal
// model has no rise for it (220 V to 24 V 0.208 A on EI35 x 15 ended in the program's own
// arithmetic fault, 1316). Told as a runaway rise that the copper drives, whose text names the
// core as too small and not the flux density; no design is shown or marked.
TEST(CoreNamed, ACoreFarTooSmallForThePowerIsToldByItsCause) {
    Program p;
    RequirementSet q = supply(220, {{"3", "4", 24, 0.208}}, 50, "工字型");
    q.coreSpec = "EI35";
    q.stack = 15;
    for (Cmd c : {Cmd::AltKv, Cmd::AltE}) {
        SCOPED_TRACE(commandKey(c));
        const SweepDesign d = p.run(c, q);
        EXPECT_FALSE(d.completed());
        EXPECT_EQ(p.host.shownCodes, std::vector<int>{msg::CopperRiseRunaway});
        EXPECT_NE(composeMessage(d.code).text.find("铁心偏小"), std::string::npos);
        EXPECT_EQ(composeMessage(d.code).text.find("磁通密度"), std::string::npos);
        EXPECT_EQ(p.host.sheetsShown(), 0);
    }
    // The same core at a power it can carry designs.
    q.secondaries[0].cur = 0.05;
    for (Cmd c : {Cmd::AltKv, Cmd::AltE}) {
        SCOPED_TRACE(commandKey(c));
        const SweepDesign d = p.run(c, q);
        EXPECT_TRUE(d.completed()) << d.code;
    }
}

// 10 W on EI48, at the flux densities the user may type. Above the steel's knee the magnetising
// current sizes the primary wire and overfills the coil, which the text tells as a high flux
// density (1107 with its causes), not as the core too small for the power (1109: a larger core
// then took 1.2 A and more of no-load current); at the least flux density the turns overfill
// it, told as a low flux density (1114), not as the core too small. Each core designs at the
// usual flux density.
TEST(CoreNamed, ARefusalAtEitherEndOfTheFluxDensityNamesIt) {
    struct Case {
        int stack;
        double flux;
        const char* told;
    };
    const Case cases[] = {
        {32, 2.0, "磁通密度偏大"}, {32, 1.8, "磁通密度偏大"}, {16, kLeastFluxDensity, "提高磁通密度"}};
    Program p;
    RequirementSet q = supply(220, {{"3", "4", 24, 0.417}}, 50, "工字型");
    q.coreSpec = "EI48";
    for (const Case& k : cases) {
        q.stack = k.stack;
        for (double flux : {k.flux, 1.4}) {
            q.flux = flux;
            for (Cmd c : {Cmd::AltKv, Cmd::AltE}) {
                SCOPED_TRACE("EI48 x " + std::to_string(k.stack) + " at " + std::to_string(flux) + " T " +
                             commandKey(c));
                const SweepDesign d = p.run(c, q);
                if (flux == 1.4) {
                    EXPECT_TRUE(d.completed()) << d.code;
                    EXPECT_TRUE(designFaults(d).empty());
                    continue;
                }
                EXPECT_FALSE(d.completed());
                ASSERT_EQ(p.host.shownCodes.size(), 1u);
                const std::string text = composeMessage(p.host.shownCodes[0]).text;
                EXPECT_NE(text.find(k.told), std::string::npos) << text;
                EXPECT_EQ(p.host.sheetsShown(), 0);
            }
        }
    }
}

// A winding's resistive drop takes the supply: the EMF one of the primaries has left under load
// is half its voltage or less, or a secondary's turns came out negative (they follow the EMF).
bool dropTakesSupply(const DesignRecord& r) {
    const Array2<float>& pt = r.PrimaryTable;
    const Array2<float>& sc = r.SecondaryTable;
    for (int i = 0; i < primaryWindingRows(r); ++i)
        if (pt(i, PriTurns) >= 1 && pt(i, PriVolt) > 0 && !(pt(i, PriEmf) > pt(i, PriVolt) / 2)) return true;
    for (int i = 0; i <= 11; ++i)
        if (sc(i, SecTurns) < 0) return true;
    return false;
}

// What keeps a completed design from being wound: a winding without a whole turn, a wire of no
// size, a wire wider than its winding section. (A wire beyond the largest of its table, as 1 kW
// at 24 V takes, gets its figures from the wire formulas and is wound as any other.)
std::string notWindable(const DesignRecord& r) {
    const float width[2] = {r.PriWidth, r.BobbinStruc == 1 ? r.PriWidth : r.SecWidth};
    auto check = [&](const char* side, int row, float turns, float wire, float outer, float w) {
        const std::string where = std::string(side) + " row " + std::to_string(row);
        if (!(turns >= 1)) return where + " turns " + std::to_string(turns);
        if (!(wire > 0)) return where + " wire " + std::to_string(wire);
        if (!(outer < w)) return where + " wire wider than its section";
        return std::string();
    };
    const Array2<float>& pt = r.PrimaryTable;
    const Array2<float>& sc = r.SecondaryTable;
    for (int i = 0; i < primaryWindingRows(r); ++i) {
        if (!(pt(i, PriVolt) > 0)) break;
        const std::string f =
            check("primary", i, pt(i, PriTurns), pt(i, PriWireDia), pt(i, PriOuterDia), width[0]);
        if (!f.empty()) return f;
    }
    for (int i = 0; i <= 11; ++i) {
        if (!(sc(i, SecCur) > 0)) break;
        const std::string f =
            check("secondary", i, sc(i, SecTurns), sc(i, SecWireDia), sc(i, SecOuterDia), width[1]);
        if (!f.empty()) return f;
    }
    return {};
}

// The changes of flux density and power a refusal's text names, each tried on the same point
// of the grid: a lower flux density (the usual 1.4 T from above it, else 0.8 T), a higher one
// (the usual 1.4 T) and a lower power (the least of the grid, 1 W). Each text names a larger
// core as well, which the grid does not try: it is what is left where none of these completes.
// - 1107, whose causes are a high flux density and the core too small for the power;
// - 1114, a low flux density, and the core too small for the power;
// - 1109, the core too small for the power;
// - 1113, the winding's drop: a higher flux density and a lower power among its changes.
struct NamedChange {
    bool lowerFlux = false;
    bool raiseFlux = false;
    bool lessPower = false;
};
std::optional<NamedChange> changeNamedBy(int code) {
    switch (code) {
        case msg::RiseRunaway:
            return NamedChange{true, false, true};
        case msg::LowFluxRiseRunaway:
            return NamedChange{false, true, true};
        case msg::CopperRiseRunaway:
            return NamedChange{false, false, true};
        case msg::WindingDropTakesSupply:
            return NamedChange{false, true, true};
        default:
            return std::nullopt;
    }
}

// Every size and stack of both families' core lists, each at powers from far below to far
// above what it carries (1 W to 1 kW), on the three bobbins in turn, at the usual flux density,
// at 0.8 T, at the least the box takes and at the most: every interactive design ends in a
// design that can be wound or in a message that names its cause, never in the program's own
// arithmetic fault. Where a winding's drop takes the supply (a core far too small for the
// power, or turns so many at a low flux density that their resistance eats the voltage) the
// design ends with that cause, not with the wire, the flux density or the turns that would
// follow from it: no wire beyond the table (1304, 1305), no load flux density off the curves at
// a density the box takes (1016), no negative turns told as less than one (1111). Each refusal
// is counted by its cause, and by whether the change its text names completes the same point
// (`changeNamedBy`): none may complete only with a change its text does not name, as a rise
// that the magnetising current drives at 2.0 T, told as the core too small for the power
// (1109), did: it did not complete at 1 W, and completed at 1.4 T.
// (`calibrate sweep cores` runs every size, stack, bobbin and power.)
TEST(CoreNamed, NoCoreOfEitherFamilyEndsAnInteractiveDesignInTheProgramsFault) {
    const char* structures[] = {"工字型", "王字型", "抽屉式"};
    const double powers[] = {1.0, 5.0, 20.0, 100.0, 1000.0};
    int designs = 0, completed = 0, runaways = 0, drops = 0;
    int usual = 0, usualCompleted = 0;
    std::map<int, int> byCode;
    // By cause: the refusals that complete with a change of flux density or power their text
    // names, those that complete only with one it does not name (told by a wrong cause), and
    // those that complete with neither (a core too small for any of them). A point completes
    // when its design completes and holds what a maker needs (`designFaults`): a design over
    // its rise limit whose outputs deliver nothing is no remedy.
    struct Told {
        int byNamedChange = 0, onlyLargerCore = 0;
        std::vector<std::string> wrong;
    };
    std::map<int, Told> told;
    std::vector<std::string> misTold, unwindable, unchecked;
    for (int family : {1, 2}) {
        Program p(family);
        p.open();
        std::vector<CoreSweepPoint> points;
        int k = 0;
        for (const auto& [core, stack] : coreListOf(p.ctx)) {
            for (double flux : {1.4, 0.8, kLeastFluxDensity, kMostFluxDensity})
                for (double w : powers) points.push_back({family, structures[k % 3], core, stack, w, flux});
            ++k;
        }
        ASSERT_GT(k, 80) << "the core list of family " << family;
        // Where the reference primary's own drop takes the supply, F6's secondary turns ran away
        // and sized a wire wider than the drawer section (1304), which once ended in 1316.
        if (family == 1) points.push_back({family, "抽屉式", "EI75", 25, 2, kLeastFluxDensity});
        if (family == 2) points.push_back({family, "抽屉式", "EI28", 12, 2, 0.8});
        // Whether each point completed, by command; the refusals to check once all have run.
        std::map<std::string, bool> completes;
        auto key = [](const CoreSweepPoint& pt, Cmd c) { return pt.label() + " " + commandKey(c); };
        std::vector<std::pair<CoreSweepPoint, SweepDesign>> refused;
        runCoreSweep(p, points, [&](const CoreSweepPoint& pt, const SweepDesign& d) {
            const std::string label = pt.label() + " " + commandKey(d.cmd);
            ++designs;
            completes[key(pt, d.cmd)] = d.completed() && designFaults(d).empty();
            if (pt.flux == 1.4) ++usual;
            if (d.completed()) {
                ++completed;
                if (pt.flux == 1.4) ++usualCompleted;
                if (std::string f = notWindable(d.design); !f.empty()) unwindable.push_back(label + ": " + f);
                return;
            }
            ++byCode[d.code];
            refused.emplace_back(pt, d);
            if (d.code == msg::RiseRunaway || d.code == msg::CopperRiseRunaway ||
                d.code == msg::LowFluxRiseRunaway)
                ++runaways;
            if (d.code == msg::WindingDropTakesSupply) ++drops;
            const bool drop = dropTakesSupply(d.design);
            const bool wrongCause =
                d.code == msg::FluxDensityOutOfRange || d.code == msg::DesignFault ||
                d.code == msg::CommandFault ||
                (drop && (d.code == msg::PriWireTooThick || d.code == msg::SecWireTooThick ||
                          d.code == msg::NoSecondaryTurns));
            if (wrongCause) misTold.push_back(label + ": " + std::to_string(d.code));
        });
        for (const auto& [pt, d] : refused) {
            const std::string label = pt.label() + " " + commandKey(d.cmd) + ": " + std::to_string(d.code);
            const std::optional<NamedChange> change = changeNamedBy(d.code);
            if (!change) {
                unchecked.push_back(label);
                continue;
            }
            auto completesWith = [&](double flux, double watts) {
                CoreSweepPoint changed = pt;
                changed.flux = flux;
                changed.watts = watts;
                const auto it = completes.find(key(changed, d.cmd));
                return it != completes.end() && it->second;
            };
            // The grid's changes of the two figures a text may name.
            const double lowerFlux = pt.flux > 1.4 ? 1.4 : 0.8;
            const bool byLowerFlux = pt.flux > lowerFlux && completesWith(lowerFlux, pt.watts);
            const bool byRaisedFlux = pt.flux < 1.4 && completesWith(1.4, pt.watts);
            const bool byLessPower = pt.watts > powers[0] && completesWith(pt.flux, powers[0]);
            const bool named = (change->lowerFlux && byLowerFlux) || (change->raiseFlux && byRaisedFlux) ||
                               (change->lessPower && byLessPower);
            const bool unnamed = (!change->lowerFlux && byLowerFlux) ||
                                 (!change->raiseFlux && byRaisedFlux) || (!change->lessPower && byLessPower);
            Told& t = told[d.code];
            if (named)
                ++t.byNamedChange;
            else if (unnamed)
                t.wrong.push_back(label);
            else
                ++t.onlyLargerCore;
        }
    }
    std::string codes;
    std::vector<std::string> wrongCause;
    for (const auto& [code, n] : byCode) {
        codes += " " + std::to_string(code) + ": " + std::to_string(n);
        if (const auto it = told.find(code); it != told.end()) {
            const Told& t = it->second;
            codes += " (" + std::to_string(t.byNamedChange) + " complete with the change named, " +
                     std::to_string(t.wrong.size()) + " only with another, " +
                     std::to_string(t.onlyLargerCore) + " with neither)";
            wrongCause.insert(wrongCause.end(), t.wrong.begin(), t.wrong.end());
        }
        codes += ";";
    }
    RecordProperty("refusals", codes);
    SCOPED_TRACE(std::to_string(designs) + " designs, " + std::to_string(completed) + " completed;" + codes);
    auto firstOf = [](const std::vector<std::string>& v) {
        std::string s;
        for (size_t i = 0; i < v.size() && i < 12; ++i) s += "\n  " + v[i];
        return s;
    };
    EXPECT_TRUE(misTold.empty()) << misTold.size() << " told by a cause they are not:" << firstOf(misTold);
    EXPECT_TRUE(unwindable.empty()) << unwindable.size() << " cannot be wound:" << firstOf(unwindable);
    EXPECT_TRUE(unchecked.empty()) << unchecked.size()
                                   << " refused for a cause no change is checked for:" << firstOf(unchecked);
    EXPECT_TRUE(wrongCause.empty())
        << wrongCause.size() << " complete with a change their text does not name, and not with one it names:"
        << firstOf(wrongCause);
    // The grid asks both what the cores carry and what they cannot, at both ends of the flux
    // density.
    EXPECT_GT(usualCompleted, usual / 2);
    EXPECT_GT(byCode[msg::RiseRunaway], 0);
    EXPECT_GT(byCode[msg::LowFluxRiseRunaway], 0);
    EXPECT_GT(runaways, designs / 20);
    EXPECT_GE(drops, 2) << "the two points whose drop takes the supply";
}

// The flux densities the requirement box takes are those the engine reads its steel curves
// over: at the least of them and the largest regulation, the load flux density is still on the
// curves and the design completes; below it the box refuses the value with the engine's own
// message (0.05 T passed the box and then ended the design with 1016).
TEST(CoreNamed, TheLeastFluxDensityTheBoxTakesDesigns) {
    Program p;
    // At 1/20 of the usual flux density only a core many times the power's carries it.
    RequirementSet q = supply(220, {{"3", "4", 24, 0.0833}}, 50, "工字型");
    q.coreSpec = "EI180";
    q.stack = 90;
    q.regul = kMostRegulTarget;
    q.flux = kLeastFluxDensity;
    for (Cmd c : {Cmd::AltKv, Cmd::AltE}) {
        SCOPED_TRACE(commandKey(c));
        const SweepDesign d = p.run(c, q);
        EXPECT_TRUE(d.completed()) << d.code;
        EXPECT_FLOAT_EQ(d.design.FluxDensity, static_cast<float>(kLeastFluxDensity));
    }
    for (double flux : {0.062, 0.052, 0.05}) {
        SCOPED_TRACE(flux);
        q.flux = flux;
        const SweepDesign d = p.run(Cmd::AltKv, q);
        EXPECT_FALSE(d.completed());
        EXPECT_EQ(p.host.shownCodes, std::vector<int>{msg::FluxDensityOutOfRange});
        EXPECT_EQ(p.host.count("drawElecFig"), 0) << "refused by the gather, before the design";
    }
}

}  // namespace
}  // namespace kolvar::test
