// One whole design step on the built-in core EI38 (115 V to 12 V 0.25 A): the results must
// agree with the physics they model and be the same on every run.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "shell/DesignFile.h"

namespace kolvar::test {
namespace {

TEST(DesignStep, SmallTransformerIsPhysicallyConsistent) {
    EngineBench b;
    setupSmallTransformer(b);
    // At 1.5 T the magnetising current of this small core at 115 V is about as large as the
    // load current: the primary takes a 0.13 mm wire, for which a 6.5 mm build leaves room.
    b.d().BuildLimit = 6.5f;
    runToRise(b);
    const DesignRecord& d = b.d();
    ASSERT_EQ(b.ctx.LastMessageCode, 0);

    // Turns per volt from the EMF equation, on the net iron section.
    const double kv1 = 1 / (4.44 * 50 * 1.5 * 12.8e-3 * 15e-3 * 0.95);
    EXPECT_NEAR(d.PriTurnsPerVolt, kv1, 6e-5);
    EXPECT_EQ(b.pri(0, PriTurns), std::floor(115 * d.PriTurnsPerVolt + 0.5));

    // The primary carries the reflected load current plus magnetising and loss currents.
    const double load = 0.25 * b.sec(0, SecTurns) / b.pri(0, PriTurns);
    EXPECT_NEAR(b.pri(0, PriLoadCur), load, 1e-6);
    EXPECT_GT(b.pri(0, PriFullCur), load);
    EXPECT_LT(b.pri(0, PriFullCur), 2 * load);

    // The first standard wires at or above 3.5 A/mm2.
    EXPECT_FLOAT_EQ(b.pri(0, PriWireDia), 0.13f);
    EXPECT_FLOAT_EQ(b.sec(0, SecWireDia), 0.33f);

    // Resistance rho l / A at the copper temperature of the last pass; weight density x volume;
    // wire length turns x mean turn, the mean turn between the bobbin perimeter and the
    // perimeter around the whole build.
    const double hot = (40 + 234.5 + b.st.mLastRise) / 254.5;
    EXPECT_NEAR(d.HotFactor, hot, 5e-4);
    struct Row {
        float dia, len, turns, turnLen, res, weight;
    };
    const Row rows[] = {
        {b.pri(0, PriWireDia), b.pri(0, PriWireLen), b.pri(0, PriSectTurns), b.pri(0, PriTurnLen),
         b.pri(0, PriRes), b.pri(0, PriWeight)},
        {b.sec(0, SecWireDia), b.sec(0, SecWireLen), b.sec(0, SecSectTurns), b.sec(0, SecTurnLen),
         b.sec(0, SecRes), b.sec(0, SecWeight)},
    };
    for (const Row& r : rows) {
        const double area = 0.25 * M_PI * r.dia * r.dia;  // mm2
        EXPECT_NEAR(r.res / (kRho20 * r.len / area * d.HotFactor), 1, 1e-6);
        EXPECT_NEAR(r.res / (kRho20 * r.len / area * hot), 1, 5e-4);
        EXPECT_NEAR(r.weight / (8890 * area * 1e-6 * r.len), 1, 1e-6);
        EXPECT_NEAR(r.len, r.turns * r.turnLen, 1e-4 * r.len);
        EXPECT_GT(r.turnLen * 1000, d.BobbinPerim);
        EXPECT_LT(r.turnLen * 1000, d.BobbinPerim + 2 * M_PI * (d.PriBuild + d.SecBuild));
    }
    EXPECT_NEAR(d.PriCopperLoss, std::pow(b.pri(0, PriFullCur), 2) * b.pri(0, PriRes), 1e-6);
    EXPECT_NEAR(d.SecCopperLoss, 0.0625 * b.sec(0, SecRes), 1e-6);

    // A coil that fits its bobbin, and a rise that has settled at a plausible value: one more
    // pass with the copper at the final coil temperature moves it by no more than 0.1 K.
    EXPECT_GT(d.PriBuild + d.SecBuild, 0.3 * d.BuildLimit);
    EXPECT_LT(d.PriBuild + d.SecBuild, d.BuildLimit);
    EXPECT_GT(d.CoilRise, 5);
    EXPECT_LT(d.CoilRise, 120);
    EXPECT_LT(d.CoreRise, d.CoilRise);
    const float settled = d.CoilRise;
    b.eng.PriCopperCalc();
    b.eng.SecCopperCalc();
    b.eng.TempCalc();
    EXPECT_LE(std::fabs(b.d().CoilRise - settled), 0.1f + 1e-6f);

    // Window fill: the copper of both windings in the window.
    b.eng.FillRateCalc();
    const double copper = 0.785398 * (b.pri(0, PriWireDia) * b.pri(0, PriWireDia) * b.pri(0, PriSectTurns) +
                                      b.sec(0, SecWireDia) * b.sec(0, SecWireDia) * b.sec(0, SecSectTurns));
    EXPECT_NEAR(d.WindowFill, copper * 100 / (6.4 * 19.2), 0.051);
    EXPECT_NEAR(b.st.mFreeWin, 1 - (d.PriBuild + d.SecBuild) / d.BuildLimit, 1e-6);
}

TEST(DesignStep, TwoRunsOnTheSameStateGiveIdenticalBytes) {
    EngineBench first;
    setupSmallTransformer(first);
    EngineBench second;
    setupSmallTransformer(second);
    second.ctx.Design = first.ctx.Design;
    runDesignStep(first);
    runDesignStep(second);
    EXPECT_EQ(encodeDesign(first.ctx.Design), encodeDesign(second.ctx.Design));
    EXPECT_EQ(first.st, second.st);

    // A second step on the result is a fixed point of the same arithmetic as well.
    runDesignStep(first);
    runDesignStep(second);
    EXPECT_EQ(encodeDesign(first.ctx.Design), encodeDesign(second.ctx.Design));
}

TEST(DesignStep, TappedAndCombinedWindingsOnTheSameCore) {
    // Two 115 V primaries combined, a 24 V secondary tapped at 12 V and a separate 6 V one.
    EngineBench b;
    setupSmallTransformer(b);
    b.ctx.Settings.PriCombSel = -1;
    setPriLeads(b.d(), 1, "3", "4");
    b.pri(1, PriVolt) = 115;
    setSecLeads(b.d(), 0, "5", "7");
    setSecLeads(b.d(), 1, "6", "7");
    setSecLeads(b.d(), 2, "8", "9");
    b.sec(0, SecVolt) = 24;
    b.sec(0, SecCur) = 0.1f;
    b.sec(1, SecVolt) = 12;
    b.sec(1, SecCur) = 0.1f;
    b.sec(2, SecVolt) = 6;
    b.sec(2, SecCur) = 0.2f;
    for (int i = 0; i <= 2; ++i) b.sec(i, SecLoadRes) = CSng(b.sec(i, SecVolt) / b.sec(i, SecCur));
    b.d().PriStrucCode = PrimaryStructureCode(b.d());
    ASSERT_EQ(b.d().PriStrucCode, "11");
    ASSERT_EQ(SecondaryStructureCode(b.d()), "21");
    runDesignStep(b);
    ASSERT_EQ(b.ctx.LastMessageCode, 0);
    EXPECT_EQ(b.sec(0, SecSectTurns), b.sec(0, SecTurns) - b.sec(1, SecTurns));
    EXPECT_EQ(b.pri(1, PriWireLen), b.pri(0, PriWireLen));
    // The pair and every secondary have copper.
    EXPECT_GT(b.d().PriCopperLoss, 0);
    for (int i = 0; i <= 2; ++i) EXPECT_GT(b.sec(i, SecWeight), 0) << i;
    EXPECT_GT(b.d().CoilRise, 1);
}

}  // namespace
}  // namespace kolvar::test
