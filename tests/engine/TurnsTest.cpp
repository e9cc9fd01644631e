/*
 * Tests for the engine's turns, section, reflected-current and output-power steps. Each test
 * starts a bench from setupTurns and adds secondaries or primaries. It then checks TurnsCalc,
 * SecReflectCalc or OutPowerSum against worked numbers: turns are volts × turns per volt; a row
 * that shares its end lead with a tapped row keeps only the turns beyond the tap; reflected
 * current is section turns × current / the reference primary's turns. Faults, the structure code's
 * choice of reference primary and combined primaries are covered as well.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace kolvar::test {
namespace {

// 230 V primary at 2 turns/V; secondaries at 2 turns/V.
void setupTurns(EngineBench& b) {
    blankLeads(b.d());
    // 230 V × 2 turns/V gives the 460 primary turns that every reflected current below is divided
    // by.
    b.d().PriTurnsPerVolt = 2;
    b.d().SecTurnsPerVolt = 2;
    // Structure code "1" with reference primary 1: the single primary in row 0 carries the
    // reflected load.
    b.d().PriStrucCode = "1";
    b.d().RefPrimary = 1;
    setPriLeads(b.d(), 0, "1", "2");
    b.pri(0, PriVolt) = 230;
}

TEST(TurnsCalc, TappedSecondarySectionsAndReflectedCurrents) {
    EngineBench b;
    setupTurns(b);
    // A 24 V winding tapped at 12 V: both rows end on lead 5.
    setSecLeads(b.d(), 0, "3", "5");
    setSecLeads(b.d(), 1, "4", "5");
    b.sec(0, SecVolt) = 24;
    b.sec(0, SecCur) = 1;
    b.sec(1, SecVolt) = 12;
    b.sec(1, SecCur) = 2;
    b.eng.TurnsCalc();
    EXPECT_EQ(b.pri(0, PriTurns), 460);
    EXPECT_EQ(b.sec(0, SecTurns), 48);
    EXPECT_EQ(b.sec(1, SecTurns), 24);
    EXPECT_EQ(b.sec(0, SecSectTurns), 24);  // N0 - N1
    EXPECT_EQ(b.sec(1, SecSectTurns), 24);
    // Reflected current is section turns × current / 460: row 0 gives 24 × 1, row 1 gives 24 × 2 =
    // 48. The primary's load current is their sum, 72 / 460.
    EXPECT_FLOAT_EQ(b.sec(0, SecReflCur), 24.0f / 460);
    EXPECT_FLOAT_EQ(b.sec(1, SecReflCur), 48.0f / 460);
    EXPECT_FLOAT_EQ(b.pri(0, PriLoadCur), 72.0f / 460);
    b.eng.OutPowerSum();
    EXPECT_FLOAT_EQ(b.d().OutPower, 36);  // 12 x 1 + 12 x 2
}

TEST(TurnsCalc, TappedPrimarySections) {
    EngineBench b;
    setupTurns(b);
    // Rows 0 and 1 share end lead 3 under code "21". Row 0's 460 turns less row 1's 115 V × 2 =
    // 230 leave a 230-turn section. Row 2, on its own leads, keeps 24 V × 2 = 48.
    setPriLeads(b.d(), 0, "1", "3");
    setPriLeads(b.d(), 1, "2", "3");
    b.pri(1, PriVolt) = 115;
    setPriLeads(b.d(), 2, "4", "5");
    b.pri(2, PriVolt) = 24;
    b.d().PriStrucCode = "21";
    b.eng.TurnsCalc();
    EXPECT_EQ(b.pri(0, PriSectTurns), 230);
    EXPECT_EQ(b.pri(1, PriSectTurns), 230);
    EXPECT_EQ(b.pri(2, PriSectTurns), 48);
}

TEST(OutPowerSum, CutDownToHundredthsAndRowElevenCounts) {
    EngineBench b;
    setupTurns(b);
    setSecLeads(b.d(), 0, "3", "4");
    b.sec(0, SecVolt) = 12.349f;
    b.sec(0, SecCur) = 1;
    // 12.349 W becomes 12.34, not 12.35: the power is cut down to hundredths, not rounded.
    b.eng.OutPowerSum();
    EXPECT_FLOAT_EQ(b.d().OutPower, 12.34f);

    // Rows 0..2 in use, row 3 empty, row 11 filled: row 11 still counts.
    for (int i = 0; i <= 2; ++i) {
        setSecLeads(b.d(), i, std::to_string(10 + 2 * i), std::to_string(11 + 2 * i));
        b.sec(i, SecVolt) = 10;
        b.sec(i, SecCur) = 1;
    }
    // Rows 0..2 give 3 × 10 V × 1 A = 30 W and row 11 gives 5 V × 2 A = 10 W. The total of 40
    // shows that the empty row 3 does not end the sum.
    setSecLeads(b.d(), 11, "40", "41");
    b.sec(11, SecVolt) = 5;
    b.sec(11, SecCur) = 2;
    b.eng.OutPowerSum();
    EXPECT_FLOAT_EQ(b.d().OutPower, 40);
}

TEST(OutPowerSum, Autotransformer) {
    EngineBench b;
    setupTurns(b);
    // With the autotransformer setting on, a 115 V secondary on the 230 V primary gives a through
    // power of 57.5 W, half of the 115 W output.
    b.ctx.Settings.AutoTrans = -1;
    b.sec(0, SecVolt) = 115;
    b.sec(0, SecCur) = 1;
    b.eng.OutPowerSum();
    EXPECT_FLOAT_EQ(b.d().OutPower, 115);
    EXPECT_FLOAT_EQ(b.d().ThroughPower, 57.5f);
    // Equal voltages leave the through power as it was.
    b.sec(0, SecVolt) = 230;
    b.eng.OutPowerSum();
    EXPECT_FLOAT_EQ(b.d().ThroughPower, 57.5f);
}

// One structure-code case: the reference primary set before TurnsCalc and the one expected after
// it.
struct RefCase {
    std::string code;
    int32_t before;
    int32_t after;
};

TEST(TurnsCalc, ReferencePrimaryFollowsTheStructureCode) {
    // Code "22" appears with starting references 2, 4 and 3, ending at 1, 3 and 3. The result
    // therefore depends on the prior reference as well as on the code.
    const std::vector<RefCase> cases = {
        {"", 3, 1},    {"1", 4, 1},   {"11", 3, 1},  {"12", 2, 2},   {"13", 4, 1}, {"21", 2, 1},
        {"22", 2, 1},  {"22", 4, 3},  {"22", 3, 3},  {"31", 3, 4},   {"31", 1, 1}, {"111", 4, 3},
        {"112", 2, 2}, {"121", 3, 4}, {"211", 2, 3}, {"1111", 3, 3}, {"4", 2, 2},
    };
    for (const RefCase& c : cases) {
        EngineBench b;
        setupTurns(b);
        b.d().PriStrucCode = c.code;
        b.d().RefPrimary = c.before;
        b.eng.TurnsCalc();
        EXPECT_EQ(b.d().RefPrimary, c.after) << "'" << c.code << "' from " << c.before;
    }
}

// An autotransformer's figure leaves the structure code empty: the first primary is the
// reference and carries the load the secondary reflects into it.
TEST(TurnsCalc, EmptyStructureCodeNamesTheFirstPrimaryAndLoadsIt) {
    EngineBench b;
    setupTurns(b);
    setSecLeads(b.d(), 0, "3", "4");
    b.sec(0, SecVolt) = 12;
    b.sec(0, SecCur) = 1;
    b.d().PriStrucCode = "";
    // Both the stale reference 3 and the stale load current 0.75 are replaced. The load current
    // becomes just the secondary's 24 turns × 1 A / 460.
    b.d().RefPrimary = 3;
    b.pri(0, PriLoadCur) = 0.75f;
    b.eng.TurnsCalc();
    EXPECT_EQ(b.d().RefPrimary, 1);
    EXPECT_FLOAT_EQ(b.sec(0, SecReflCur), 24.0f / 460);
    EXPECT_FLOAT_EQ(b.pri(0, PriLoadCur), 24.0f / 460);
}

TEST(TurnsCalc, CombinedPrimaries) {
    EngineBench b;
    setupTurns(b);
    // Combined primaries: two 230 V rows each get 460 turns. The secondary's reflected current is
    // 24 / (460 + 460) in each of its two reflected-current columns.
    b.ctx.Settings.PriCombSel = -1;
    b.pri(1, PriVolt) = 230;
    setSecLeads(b.d(), 0, "3", "4");
    b.sec(0, SecVolt) = 12;
    b.sec(0, SecCur) = 1;
    b.eng.TurnsCalc();
    EXPECT_EQ(b.pri(0, PriTurns), 460);
    EXPECT_EQ(b.pri(1, PriTurns), 460);
    EXPECT_FLOAT_EQ(b.sec(0, SecReflCur + 0), 24.0f / 920);
    EXPECT_FLOAT_EQ(b.sec(0, SecReflCur + 1), 24.0f / 920);
    EXPECT_FLOAT_EQ(b.pri(1, PriLoadCur), 24.0f / 920);

    // A missing second half: message 1019 and no turns.
    EngineBench c;
    setupTurns(c);
    c.ctx.Settings.PriCombSel = -1;
    c.eng.TurnsCalc();
    EXPECT_EQ(c.ctx.LastMessageCode, 1019);
    EXPECT_EQ(c.pri(0, PriTurns), 0);
}

TEST(TurnsCalc, AFaultEndsItSilentlyKeepingWhatWasDone) {
    EngineBench b;
    setupTurns(b);
    setSecLeads(b.d(), 0, "3", "4");
    b.sec(0, SecVolt) = 12;
    b.sec(0, SecTurns) = 99;
    // 12 V × 1e38 turns/V overflows a Single. TurnsCalc then ends quietly with no message code,
    // keeping the primary turns written before the failing step.
    b.d().SecTurnsPerVolt = 1e38f;  // the turns overflow a Single
    EXPECT_NO_THROW(b.eng.TurnsCalc());
    EXPECT_EQ(b.ctx.LastMessageCode, 0);
    EXPECT_EQ(b.pri(0, PriTurns), 460);  // done before the fault
    EXPECT_EQ(b.sec(0, SecTurns), 99);   // the failing step left nothing
}

// Changed secondary turns: the sections, every row's reflected currents (row 11 too) and the
// primaries' load currents follow them; the reference primary stays.
TEST(SecReflectCalc, RedoesSectionsReflectedAndPrimaryLoadCurrents) {
    EngineBench b;
    setupTurns(b);
    setSecLeads(b.d(), 0, "3", "5");
    setSecLeads(b.d(), 1, "4", "5");
    b.sec(0, SecVolt) = 24;
    b.sec(0, SecCur) = 1;
    b.sec(1, SecVolt) = 12;
    b.sec(1, SecCur) = 2;
    // Code "22" from reference 2 would move the reference to 1 (see the cases above). The
    // reference is set back to 2 before SecReflectCalc, so the check below shows that
    // SecReflectCalc keeps it.
    b.d().PriStrucCode = "22";
    b.d().RefPrimary = 2;
    b.eng.TurnsCalc();
    // New turns 50 and 26 give sections 50 − 26 = 24 and 26. Row 11, with no leads, keeps its own
    // 7.
    b.sec(0, SecTurns) = 50;
    b.sec(1, SecTurns) = 26;
    b.sec(11, SecVolt) = 3;
    b.sec(11, SecCur) = 0.5f;
    b.sec(11, SecTurns) = 7;
    b.d().RefPrimary = 2;
    b.eng.SecReflectCalc();
    EXPECT_EQ(b.sec(0, SecSectTurns), 24);
    EXPECT_EQ(b.sec(1, SecSectTurns), 26);
    EXPECT_EQ(b.sec(11, SecSectTurns), 7);
    EXPECT_FLOAT_EQ(b.sec(0, SecReflCur), 24.0f / 460);
    EXPECT_FLOAT_EQ(b.sec(1, SecReflCur), 52.0f / 460);
    // Row 11 reflects 7 × 0.5 = 3.5. Together with 24 × 1 and 26 × 2 = 52 it makes primary 0's
    // load current, all over its 460 turns.
    EXPECT_FLOAT_EQ(b.sec(11, SecReflCur), 3.5f / 460);
    EXPECT_FLOAT_EQ(b.pri(0, PriLoadCur), (24 + 52 + 3.5f) / 460);
    EXPECT_EQ(b.d().RefPrimary, 2);
}

}  // namespace
}  // namespace kolvar::test
