// The interactive design and the dialogs it may need: F6 on a core size and stack the bobbin
// table lacks opens the bobbin dialog, and with a bobbin entered there the design finishes
// (and the table keeps the bobbin); user material cancelled stops F6 with 2010. The host runs
// the dialogs' own rules (engdata/BobbinSel.h, engdata/UserMaterial.h) as the OK and Cancel
// buttons do.
#include <gtest/gtest.h>

#include "engdata/BobbinSel.h"
#include "engdata/UserMaterial.h"
#include "shell/ScriptedMessageBox.h"
#include "support/DesignCommandsFixture.h"
#include "support/TestSupport.h"

namespace kolvar::test {
namespace {

class DialogHost : public CommandsHost {
public:
    DialogHost() {
        bobbinDialog = [this](AppContext& ctx) {
            auto rows = engdata::listBobbins(ctx);
            listed = rows.size();
            if (!enterBobbin) return;  // closed without OK
            engdata::BobbinEntry b;
            b.widthy = b.widthf = 21.3f;
            b.thick = 6.2f;
            b.ld = 101.9f;
            b.price = Currency::fromDouble(0.44);
            stored = engdata::storeBobbin(ctx, rows, rows.size(), b);
        };
        userMaterialDialog = [](AppContext& ctx) {
            const engdata::UserMaterialForm form = engdata::openUserMaterial(ctx);
            engdata::cancelUserMaterial(ctx, form);
        };
    }
    bool enterBobbin = true;
    size_t listed = 99;
    int stored = -1;
};

struct Program {
    ProgramCopy copy;
    AppContext ctx;
    EngineState st;
    DialogHost host;
    DesignEngine eng{ctx, st, host};
    DesignCommands cmd{eng};
    Program() { EXPECT_TRUE(openProgram(ctx, copy.dir().string() + "/", 1)); }
    void f6(const RequirementSet& q) {
        applyRequirements(ctx, host, q);
        host.reset();
        cmd.mnuTaskAlt_Click();
    }
};

TEST(DesignBobbin, F6WithoutABobbinOpensTheDialogAndFinishesWithTheBobbinEntered) {
    Program p;
    RequirementSet q = smallSupply();
    q.stack = 30;  // EI48 bobbins exist for stacks 16, 20, 25 and 32 only
    p.f6(q);
    EXPECT_EQ(p.host.bobbinDialogs(), 1);
    EXPECT_EQ(p.host.listed, 0u);
    EXPECT_EQ(p.host.stored, 0);
    EXPECT_TRUE(p.host.shownCodes.empty()) << p.host.shownCodes.front();
    EXPECT_EQ(p.host.sheetsShown(), 1);
    EXPECT_FLOAT_EQ(p.ctx.Design.BobbinPerim, 101.9f);
    EXPECT_GT(p.ctx.Design.PrimaryTable(0, DesignCol::PriTurns), 0);
    // The next F6 on the same size finds the stored bobbin without asking.
    p.f6(q);
    EXPECT_EQ(p.host.bobbinDialogs(), 0);
    EXPECT_EQ(p.host.sheetsShown(), 1);
}

TEST(DesignBobbin, F6WithTheDialogClosedStopsWithTheBobbinCode) {
    Program p;
    p.host.enterBobbin = false;
    RequirementSet q = smallSupply();
    q.stack = 30;
    p.f6(q);
    EXPECT_EQ(p.host.bobbinDialogs(), 1);
    EXPECT_EQ(p.host.sheetsShown(), 0);
    EXPECT_EQ(p.host.shownCodes, std::vector<int>{1300});
}

TEST(DesignBobbin, UserMaterialCancelledStopsF6With2010) {
    Program p;
    p.ctx.Settings.MatDataSel = 1;
    p.ctx.Settings.UserPs = 3;
    p.f6(smallSupply());
    EXPECT_EQ(p.host.shownCodes, std::vector<int>{2010});
    EXPECT_EQ(p.host.sheetsShown(), 0);
    EXPECT_FLOAT_EQ(p.ctx.Settings.UserPs, 3);
}

}  // namespace
}  // namespace kolvar::test
