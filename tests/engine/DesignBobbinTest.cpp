// The interactive design and the dialogs it may need: F6 on a core size and stack the bobbin
// table lacks opens the bobbin dialog, and with a bobbin entered there the design finishes
// (and the table keeps the bobbin); user material cancelled stops F6 with 2010. The host runs
// the dialogs' own rules (engdata/BobbinSel.h, engdata/UserMaterial.h) as the OK and Cancel
// buttons do. The bobbin table a design read is read again only when its file changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db/Database.h"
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
            b.price = 0.44;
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
    void f6(const RequirementSet& q) { run(q, Cmd::AltKv); }
    void run(const RequirementSet& q, Cmd c) {
        applyRequirements(ctx, host, q);
        host.reset();
        runDesignCommand(cmd, c);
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

// The bobbin table a design read is kept while nothing changes its file: another design on the same
// table, automatic or interactive, reads nothing of it again.
TEST(DesignBobbin, AnUnchangedBobbinTableIsNotReadAgain) {
    Program p;
    p.f6(smallSupply());
    ASSERT_EQ(p.host.sheetsShown(), 1);
    const int reads = p.ctx.Readings.reads();
    EXPECT_GE(reads, 1);
    for (Cmd c : {Cmd::AltKv, Cmd::AltE, Cmd::AutoKv, Cmd::AltKv}) {
        p.run(smallSupply(), c);
        EXPECT_EQ(p.host.sheetsShown(), 1);
    }
    EXPECT_EQ(p.ctx.Readings.reads(), reads);
}

// A bobbin table another program changed after a design, through its own connection (within the
// tick of the file's clock, too: the file's time as before) or by putting another file in the
// library's place, is read and judged whole before the next design: a row it broke (not the
// design's own) refuses the design, naming the library, the table and the row.
TEST(DesignBobbin, ABobbinTableChangedSinceTheLastDesignIsJudgedBeforeTheNext) {
    const std::string breakRow =
        "UPDATE \"EIG\" SET \"Ld\" = 1 WHERE \"ID\" = (SELECT MIN(\"ID\") FROM \"EIG\");";
    enum class Change { Committed, CommittedInOneTick, FileReplaced };
    for (Cmd c : {Cmd::AltKv, Cmd::AutoKv}) {
        for (Change change : {Change::Committed, Change::CommittedInOneTick, Change::FileReplaced}) {
            SCOPED_TRACE(testing::Message()
                         << "command " << static_cast<int>(c) << ", change " << static_cast<int>(change));
            Program p;
            p.run(smallSupply(), c);
            ASSERT_EQ(p.host.sheetsShown(), 1);
            const std::string lib = p.ctx.Dirs.LibDir + "EIIronLib.mdb";
            if (change != Change::FileReplaced) {
                const auto time = std::filesystem::last_write_time(lib);
                // No waiting: the program holds no lock on the library between its designs.
                db::Database other = db::Database::open(lib, 0);
                other.execScript(breakRow);
                if (change == Change::CommittedInOneTick) std::filesystem::last_write_time(lib, time);
            } else {
                const std::string copy = p.ctx.Dirs.LibDir + "EIIronLib.new";
                std::filesystem::copy_file(lib, copy);
                db::Database::open(copy).execScript(breakRow);
                std::filesystem::rename(copy, lib);
            }
            p.run(smallSupply(), c);
            EXPECT_EQ(p.host.shownCodes, std::vector<int>{1315});
            EXPECT_EQ(p.host.sheetsShown(), 0);
            EXPECT_EQ(
                p.ctx.LastMessageDetail.text.rfind("Lib 文件夹中的 EIIronLib.mdb，数据表 EIG，第 1 行：EI28 "
                                                   "骨架外周长 1 mm",
                                                   0),
                0u)
                << p.ctx.LastMessageDetail.text;
        }
    }
}

}  // namespace
}  // namespace kolvar::test
