// Every cause a library read or write can fail for, met at every kind of library site of the main
// program: the design's reads, the start's loaders, the bobbin dialog, the cost report and the
// order book. Each is told by its own cause with the library named, never as a damaged library; a
// table that breaks its rule stays the one thing told as damage (1315).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engdata/BobbinSel.h"
#include "engdata/CoreData.h"
#include "engdata/Thermal.h"
#include "engdata/Wires.h"
#include "orders/OrdersFixture.h"
#include "support/LibraryCauses.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;
using test::Cause;

// One library site of the program: what it reads or writes, and how the user comes to it. `run`
// brings the site to the point where it reads or writes the library (a report or a list opened
// first, a value typed), makes the cause there (`cause`, whose guard lives until the site has
// told), and gives what the site tells.
struct Site {
    const char* what;
    const char* library;
    bool writes;
    bool exclusive;  // the site takes the library for itself alone: another program in it is 3356
    std::function<Problem(AppContext& ctx, const std::function<std::shared_ptr<void>()>& cause)> run;
    // A row made to break its table's rule, for a site that judges it ("" for one that does not).
    std::string breakRule;
    // The causes the site can meet; empty: every one a read meets, and for a writer every one.
    std::set<Cause> only{};
};

Problem pending(AppContext& ctx) {
    return takePending(ctx.LastMessageCode, ctx.LastMessageDetail);
}

// A core library's row that breaks a table's rule, as another program might have left it.
const std::string kBrokenBobbin =
    R"(UPDATE "EIG" SET "PackThick" = 999 WHERE rowid = (SELECT MIN(rowid) FROM "EIG");)";
const std::string kBrokenCore =
    R"(UPDATE "SysIron" SET "c" = 9999 WHERE rowid = (SELECT MIN(rowid) FROM "SysIron");)";

std::vector<Site> sites() {
    using Make = std::function<std::shared_ptr<void>()>;
    return {
        {"the design's bobbin read (F6)", "EIIronLib.mdb", false, false,
         [](AppContext& ctx, const Make& cause) {
             test::makeCostDesign(ctx);
             mdlData::LoadSysIron(ctx);
             EXPECT_EQ(ctx.LastMessageCode, 0);
             const auto guard = cause();
             EXPECT_EQ(mdlData::GetIronData(ctx), mdlData::IronDataOutcome::Stop);
             return pending(ctx);
         },
         kBrokenBobbin},
        {"the bobbin dialog's list", "EIIronLib.mdb", false, false,
         [](AppContext& ctx, const Make& cause) {
             test::makeCostDesign(ctx);
             const auto guard = cause();
             EXPECT_TRUE(engdata::listBobbins(ctx).listed.empty());
             return pending(ctx);
         },
         ""},
        {"the start's wire loader", "LineLib.mdb", false, false,
         [](AppContext& ctx, const Make& cause) {
             const auto guard = cause();
             mdlData::LoadLineLib(ctx);
             return pending(ctx);
         },
         R"(UPDATE "GB6109_1_90-2" SET "Resistance" = 1e9 WHERE rowid = (SELECT MIN(rowid) FROM "GB6109_1_90-2");)"},
        {"the start's core loader", "EIIronLib.mdb", false, false,
         [](AppContext& ctx, const Make& cause) {
             test::makeCostDesign(ctx);
             const auto guard = cause();
             mdlData::LoadSysIron(ctx);
             return pending(ctx);
         },
         kBrokenCore},
        {"the start's insulation loader", "IsoMLib.mdb", false, false,
         [](AppContext& ctx, const Make& cause) {
             ctx.Design.IsoTable = "EI1";
             const auto guard = cause();
             mdlData::LoadIsoMt(ctx);
             return pending(ctx);
         },
         R"(UPDATE "EI1" SET "Thick" = 9 WHERE rowid = (SELECT MIN(rowid) FROM "EI1");)"},
        {"the cost report's opening", "EIIronLib.mdb", false, false,
         [](AppContext& ctx, const Make& cause) {
             test::makeCostDesign(ctx);
             test::FakeCostHost host;
             orders::CostReport report(ctx, host);
             const auto guard = cause();
             return report.Form_Load();
         },
         kBrokenCore},
        {"the cost report's price save", "EIIronLib.mdb", true, false,
         [](AppContext& ctx, const Make& cause) {
             test::makeCostDesign(ctx);
             test::FakeCostHost host;
             orders::CostReport report(ctx, host);
             EXPECT_FALSE(report.Form_Load());
             report.form().Text3[1] = "91";     // the primary's wire
             report.form().Text3[17] = "12.5";  // the core
             const auto guard = cause();
             Problem told = report.Command3_Click();
             EXPECT_EQ(host.saves, 0);
             return told;
         },
         kBrokenCore},
        {"the bobbin dialog's save", "EIIronLib.mdb", true, false,
         [](AppContext& ctx, const Make& cause) {
             test::makeCostDesign(ctx);
             engdata::BobbinList list = engdata::listBobbins(ctx);
             EXPECT_EQ(list.rows(), 1u);
             if (list.rows() == 0) return Problem{};
             engdata::BobbinEntry typed = list.listed[0];
             typed.price = 0.5;
             const auto guard = cause();
             EXPECT_NE(engdata::storeBobbin(ctx, list, 0, typed), 0);
             return pending(ctx);
         },
         kBrokenBobbin},
        {"the order book's opening",
         "OrderLib.mdb",
         false,
         true,
         [](AppContext& ctx, const Make& cause) {
             test::FakeOrderHost host;
             test::SlashLocale dates;
             orders::OrderBook book(ctx, host, dates);
             const auto guard = cause();
             Problem told = book.Form_Load();
             EXPECT_TRUE(book.closed());
             return told ? told : pending(ctx);
         },
         "",
         {Cause::HeldExclusively, Cause::InAnotherWrite, Cause::CannotOpen, Cause::NotADatabase}},
        // The book holds its file alone from the load on: no other program is in it, and a file
        // changed under it is told as not the one the book left.
        {"the order book's save",
         "OrderLib.mdb",
         true,
         false,
         [](AppContext& ctx, const Make& cause) {
             test::FakeOrderHost host;
             test::SlashLocale dates;
             orders::OrderBook book(ctx, host, dates);
             EXPECT_FALSE(book.Form_Load());
             book.Command15_Click();
             book.userEdit(orders::OrderBox::txtPhone, "123");
             const auto guard = cause();
             book.Command9_Click();
             return pending(ctx);
         },
         "",
         {Cause::DiskFull}},
    };
}

// What the main program tells of each cause: its own message, with the library named under it.
struct Told {
    int code;
    int databaseError;
    std::string detail;  // what the detail begins with
};

Told expected(Cause cause, const Site& site) {
    const std::string file = std::string("Lib 文件夹中的 ") + site.library;
    switch (cause) {
        case Cause::HeldExclusively:
        case Cause::InAnotherWrite:
            if (site.exclusive) return {0, 3356, ""};
            return {msg::LibraryInUse, 0, file};
        case Cause::CannotOpen:
            return {msg::LibraryCannotOpen, 0, file + "：系统找不到该文件的路径"};
        case Cause::ReadOnly:
            return {msg::LibraryReadOnly, 0, file};
        case Cause::DiskFull:
            return {msg::LibraryDiskFull, 0, file};
        case Cause::NotADatabase:
            return {msg::LibraryNotADatabase, 0, file};
    }
    return {};
}

class LibraryFaults : public ::testing::Test {
protected:
    // A context of the program folder, as the program has it at a command: fresh, so that nothing
    // read before stands in for a read.
    std::unique_ptr<AppContext> context() {
        auto ctx = std::make_unique<AppContext>();
        ctx->Dirs.setProgramDir(prog.dir().string());
        ctx->LibraryBusyTimeoutMs = 50;  // another program's lock is given up on without the program's wait
        return ctx;
    }
    std::string lib(const std::string& name) const { return prog.path("Lib/" + name); }
    test::ProgramCopy prog;
};

// Each cause at each site that can meet it (a read goes through what only keeps a write out):
// told by its own message and the library, never as damage (1315), and never after the program's
// whole wait for a lock (the context's short one is waited).
TEST_F(LibraryFaults, EveryCauseIsToldByItsOwnMessageAtEverySiteOfTheMainProgram) {
    for (const test::LibraryCause& cause : test::libraryCauses())
        for (const Site& site : sites()) {
            if (site.only.empty() ? !cause.readsToo && !site.writes : !site.only.contains(cause.cause))
                continue;
            SCOPED_TRACE(std::string(site.what) + ", the library " + cause.what);
            const std::string path = lib(site.library);
            fs::copy_file(path, path + ".before", fs::copy_options::overwrite_existing);
            const auto ctx = context();
            const Problem told = site.run(*ctx, [&] { return cause.make(path); });
            const Told want = expected(cause.cause, site);
            EXPECT_EQ(told.message.number(), want.code);
            EXPECT_EQ(told.databaseError, want.databaseError);
            EXPECT_EQ(told.detail.rfind(want.detail, 0), 0u) << told.detail;
            // Past the header, which a cause may count as changed: nothing was written.
            EXPECT_EQ(test::readBytes(path).substr(100), test::readBytes(path + ".before").substr(100));
        }
}

// A row that broke its table's rule before the read or the save is the one thing told as the
// library's damage: 1315 with the library and the table (and the row and rule).
TEST_F(LibraryFaults, ARowThatBreaksItsRuleIsToldAsDamageAtEverySiteThatJudgesIt) {
    for (const Site& site : sites()) {
        if (site.breakRule.empty()) continue;
        SCOPED_TRACE(site.what);
        const std::string path = lib(site.library);
        fs::copy_file(path, path + ".before", fs::copy_options::overwrite_existing);
        const auto ctx = context();
        const Problem told = site.run(*ctx, [&] {
            db::Database::open(path).execScript(site.breakRule);
            return std::shared_ptr<void>();
        });
        EXPECT_EQ(told.message, msg::LibraryDamaged);
        EXPECT_NE(told.detail.find("数据表"), std::string::npos) << told.detail;
        fs::copy_file(path + ".before", path, fs::copy_options::overwrite_existing);
    }
}

}  // namespace
}  // namespace kolvar
