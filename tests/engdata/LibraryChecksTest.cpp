// Libraries that are there but cannot be used, and rows that cannot be the wire or the bobbin
// they name: each loader tells the file (and the table and row) by its cause and keeps its caches.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "EngFixture.h"
#include "engdata/CoreData.h"
#include "engdata/LibraryChecks.h"
#include "engdata/Material.h"
#include "engdata/Thermal.h"
#include "engdata/Wires.h"
#include "shell/MessageIds.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;

// What stands at a library's name in place of a database the user may read.
enum class Unusable { NotADatabase, Pipe, Folder, Unreadable };

const char* nameOf(Unusable u) {
    switch (u) {
        case Unusable::NotADatabase:
            return "not a database";
        case Unusable::Pipe:
            return "named pipe";
        case Unusable::Folder:
            return "folder";
        default:
            return "unreadable";
    }
}

int codeOf(Unusable u) {
    switch (u) {
        case Unusable::NotADatabase:
            return msg::LibraryNotADatabase;
        case Unusable::Unreadable:
            return msg::LibraryUnreadable;
        default:
            return msg::LibraryNotAFile;
    }
}

// Puts `u` at `path` (an unreadable file keeps its bytes and loses every permission).
void putInPlace(const std::string& path, Unusable u) {
    switch (u) {
        case Unusable::NotADatabase:
            fs::remove(path);
            test::writeBytes(path, "这不是数据库，是一个文本文件。\r\n");
            break;
        case Unusable::Pipe:
            fs::remove(path);
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Unusable::Folder:
            fs::remove(path);
            fs::create_directory(path);
            break;
        case Unusable::Unreadable:
            ASSERT_EQ(::chmod(path.c_str(), 0), 0);
            break;
    }
}

// Runs `check` in a child process as an ordinary user (the user "nobody" when the test runs as
// root, who reads every file), so that a file without read permission is one it cannot read.
// The child's answer: 0 when every expectation held.
int asOrdinaryUser(const std::function<int()>& check) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// An EI design on the fixture libraries, every cache loaded.
class LibraryFiles : public ::testing::Test {
protected:
    void SetUp() override {
        f.makeLib("LineLib.mdb", "LineLib.sql");
        f.makeLib("IsoMLib.mdb", "IsoMLib.sql");
        f.makeLib("EIIronLib.mdb", "EIIronLib.sql");
        d().CoreFamily = 1;
        d().BobbinStruc = 1;
        d().IsoTable = "EI1";
        d().CoreMaterial = "50WW1000";
        ctx().Settings.SheetSel = 2;
        ctx().Settings.PsClass = 1;
        d().CoreSpec = "EI28";
        d().StackThick = 10;
        mdlData::InitMaterialTable(ctx());
        mdlData::LoadLineLib(ctx());
        mdlData::LoadIsoMt(ctx());
        mdlData::LoadSysIron(ctx());
        mdlData::LoadBobbinLib(ctx());
        ASSERT_EQ(ctx().LastMessageCode, 0) << ctx().LastMessageDetail.text;
        ASSERT_TRUE(mdlData::WireTablesLoaded(ctx()));
        // The folders open to every user: the child that is no administrator reaches them.
        for (const fs::path& p : {f.tmp.path(), f.tmp.path() / "Lib", f.tmp.path() / "Data"})
            fs::permissions(p, fs::perms::all);
        for (const auto& e : fs::directory_iterator(f.tmp.path() / "Lib"))
            fs::permissions(e.path(), fs::perms::all);
    }
    AppContext& ctx() { return f.ctx; }
    DesignRecord& d() { return f.ctx.Design; }
    test::EngFolder f;
};

struct Loader {
    const char* file;
    const char* name;
    std::function<void(AppContext&)> run;
};

const Loader kLoaders[] = {
    {"LineLib.mdb", "wire tables", [](AppContext& c) { mdlData::LoadLineLib(c); }},
    {"IsoMLib.mdb", "insulation layers", [](AppContext& c) { mdlData::LoadIsoMt(c); }},
    {"EIIronLib.mdb", "core table", [](AppContext& c) { mdlData::LoadSysIron(c); }},
    {"EIIronLib.mdb", "bobbin table", [](AppContext& c) { mdlData::LoadBobbinLib(c); }},
    {"EIIronLib.mdb", "design's core and bobbin",
     [](AppContext& c) {
         if (mdlData::GetIronData(c) != mdlData::IronDataOutcome::Stop) c.LastMessageCode = -1;
     }},
};

// Each library that is there but is no database the user may read is told by that cause with
// the file named, never as missing (2001, 2002, 2023) or as wrongly modified (1315); nothing of it
// is used and every cache stays as it was. A named pipe is never waited on.
TEST_F(LibraryFiles, AFileThatCannotBeUsedIsToldByItsCauseAndTheCachesStay) {
    for (const Loader& l : kLoaders) {
        for (Unusable u : {Unusable::NotADatabase, Unusable::Pipe, Unusable::Folder, Unusable::Unreadable}) {
            SCOPED_TRACE(std::string(l.name) + ": " + nameOf(u));
            const std::string path = ctx().Dirs.LibDir + l.file;
            const std::string saved = test::readBytes(path);
            putInPlace(path, u);
            const EngCaches before = ctx().Caches;
            const std::string wantDetail = std::string("Lib 文件夹中的 ") + l.file;
            const int answer = asOrdinaryUser([&] {
                const test::Watchdog watchdog;
                AppContext c = ctx();
                c.LastMessageCode = 0;
                l.run(c);
                int fails = 0;
                if (c.LastMessageCode != codeOf(u)) fails |= 1;
                if (c.LastMessageDetail.code != codeOf(u) || c.LastMessageDetail.text != wantDetail)
                    fails |= 2;
                if (!(c.Caches == before)) fails |= 4;
                return fails;
            });
            EXPECT_EQ(answer, 0) << "1: the code, 2: the file told, 4: a cache changed";
            // The detail reaches the user under the message.
            if (u == Unusable::NotADatabase) {
                l.run(ctx());
                const Problem p = takePending(ctx().LastMessageCode, ctx().LastMessageDetail);
                EXPECT_EQ(p.message, codeOf(u));
                EXPECT_EQ(p.detail, wantDetail);
                EXPECT_EQ(ctx().LastMessageDetail.code, 0);
            }
            fs::remove_all(path);
            test::writeBytes(path, saved);
            fs::permissions(path, fs::perms::all);
        }
    }
}

// A core reference file that is there but cannot be read is told so, not as missing.
TEST_F(LibraryFiles, ACoreReferenceFileThatCannotBeReadIsToldByItsCause) {
    const std::string path = ctx().Dirs.DataDir + "EI.dat";
    for (Unusable u : {Unusable::Pipe, Unusable::Folder, Unusable::Unreadable}) {
        SCOPED_TRACE(nameOf(u));
        fs::remove_all(path);
        test::writeBytes(path, std::string(64, '\0'));
        fs::permissions(path, fs::perms::all);
        putInPlace(path, u);
        const EngCaches before = ctx().Caches;
        const int answer = asOrdinaryUser([&] {
            const test::Watchdog watchdog;
            AppContext c = ctx();
            mdlData::LoadSizeDat(c);
            int fails = 0;
            if (c.LastMessageCode != codeOf(u)) fails |= 1;
            if (c.LastMessageDetail.text != "Data 文件夹中的 EI.dat") fails |= 2;
            if (!(c.Caches == before)) fails |= 4;
            return fails;
        });
        EXPECT_EQ(answer, 0) << "1: the code, 2: the file told, 4: a cache changed";
    }
    fs::remove_all(path);
    mdlData::LoadSizeDat(ctx());
    EXPECT_EQ(ctx().LastMessageCode, msg::EiRefMissing);
}

// ---- Wire rows ----

// A wire table that breaks the wire tables' rule (a row that cannot be the wire it names, or
// rows out of the table's order) refuses the whole load: 1315 with the table, the row and the
// bound broken, both tables as they were, and no design is made on them until a load is whole
// again.
TEST_F(LibraryFiles, AWireRowThatCannotBeAWireRefusesTheLoadWithTableAndRow) {
    struct Case {
        const char* what;
        const char* table;
        const char* set;
        int row;
        const char* told;
    };
    const Case cases[] = {
        {"bare above overall", "GB6109_1_90-2", "\"LineDia\" = 5", 2, "最大外径 0.239 mm 小于线径 5 mm"},
        {"bare just above overall", "GB6109_1_90-2", "\"LineDiaMax\" = 0.19", 2,
         "最大外径 0.19 mm 小于线径 0.2 mm"},
        {"bare 0", "GB6109_1_90-2", "\"LineDia\" = 0", 1, "线径 0 mm 应大于 0"},
        {"bare beyond any wire", "GB6109_1_90-2", "\"LineDia\" = 25, \"LineDiaMax\" = 26.18", 7,
         "线径 25 mm 不在 0～12 mm 之间"},
        {"negative overall", "GB6109_1_90-2", "\"LineDiaMax\" = -0.566", 5,
         "最大外径 -0.566 mm 小于线径 0.5 mm"},
        {"overall ten times over", "GB6109_1_90-2", "\"LineDiaMax\" = 5.66", 5,
         "最大外径 5.66 mm 大于 1.5×线径+0.1 = 0.85 mm"},
        {"resistance 0", "GB6109_1_90-2", "\"Resistance\" = 0", 3,
         "电阻×截面积 = 0 Ω/km × 0.07069 mm² = 0 Ω·mm²/m"},
        {"negative resistance", "GB6109_1_90-2", "\"Resistance\" = -243.9", 3, "电阻×截面积 = -243.9 Ω/km"},
        {"resistance a tenth", "GB6109_1_90-2", "\"Resistance\" = 8.78", 5,
         "电阻×截面积 = 8.78 Ω/km × 0.1963 mm² = 0.001724 Ω·mm²/m，不在 0.0155～0.0315 之间"},
        {"resistance 1e30", "GB6109_1_90-2", "\"Resistance\" = 1e30", 3, "电阻×截面积 = "},
        {"mass 0", "GB6109_1_90-2", "\"Mass\" = 0", 4, "重量÷截面积 = 0 kg/km"},
        {"negative mass", "GB6109_1_90-2", "\"Mass\" = -0.716", 4, "重量÷截面积 = -0.716 kg/km"},
        {"mass a thousand times", "GB6109_1_90-2", "\"Mass\" = 1750", 5,
         "重量÷截面积 = 1750 kg/km ÷ 0.1963 mm² = 8913 g/cm³，不在 2.4～9.8 之间"},
        {"bare below the row before", "GB6109_1_90-2",
         "\"LineDia\" = 0.29, \"Resistance\" = 260, \"Mass\" = 0.59", 4,
         "线径 0.29 mm 不大于上一行的 0.3 mm"},
        {"bare equal to the row before", "GB6109_1_90-2",
         "\"LineDia\" = 0.30, \"Resistance\" = 243.9, \"Mass\" = 0.629", 4,
         "线径 0.3 mm 不大于上一行的 0.3 mm"},
        {"overall below the row before", "GB6109_1_90-2", "\"LineDiaMax\" = 0.35", 4,
         "最大外径 0.35 mm 小于上一行的 0.352 mm"},
        {"mass below the row before", "GB6109_1_90-2", "\"Mass\" = 0.6", 5,
         "重量 0.6 kg/km 不大于上一行的 0.716 kg/km"},
        {"secondary table", "Al", "\"LineDiaMax\" = 0.4", 1, "最大外径 0.4 mm 小于线径 0.5 mm"},
    };
    d().SecLineLib = "Al";
    mdlData::LoadLineLib(ctx());
    ASSERT_EQ(ctx().LastMessageCode, 0);
    const EngCaches before = ctx().Caches;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string where = " WHERE rowid = " + std::to_string(c.row) + ";";
        f.alterLib("LineLib.mdb", "UPDATE \"" + std::string(c.table) + "\" SET " + c.set + where);
        mdlData::LoadLineLib(ctx());
        EXPECT_EQ(ctx().LastMessageCode, msg::LibraryDamaged);
        EXPECT_EQ(
            ctx().LastMessageDetail.text.rfind("Lib 文件夹中的 LineLib.mdb，数据表 " + std::string(c.table) +
                                                   "，第 " + std::to_string(c.row) + " 行：" + c.told,
                                               0),
            0u)
            << ctx().LastMessageDetail.text;
        EXPECT_TRUE(ctx().Caches == before);
        f.makeLib("LineLib2.mdb", "LineLib.sql");
        fs::rename(ctx().Dirs.LibDir + "LineLib2.mdb", ctx().Dirs.LibDir + "LineLib.mdb");
    }
    mdlData::LoadLineLib(ctx());
    EXPECT_EQ(ctx().LastMessageCode, 0);

    // A table without wires is told as a whole.
    f.alterLib("LineLib.mdb", "DELETE FROM \"Al\";");
    mdlData::LoadLineLib(ctx());
    EXPECT_EQ(ctx().LastMessageCode, msg::LibraryDamaged);
    EXPECT_EQ(ctx().LastMessageDetail.text, "Lib 文件夹中的 LineLib.mdb，数据表 Al：数据表没有记录");
    EXPECT_TRUE(ctx().Caches == before);
    f.makeLib("LineLib2.mdb", "LineLib.sql");
    fs::rename(ctx().Dirs.LibDir + "LineLib2.mdb", ctx().Dirs.LibDir + "LineLib.mdb");

    // Never loaded whole: the design commands are refused (WireTablesLoaded).
    AppContext fresh = ctx();
    fresh.Caches = EngCaches();
    f.alterLib("LineLib.mdb", "UPDATE \"GB6109_1_90-2\" SET \"Mass\" = 0 WHERE rowid = 7;");
    mdlData::LoadLineLib(fresh);
    EXPECT_EQ(fresh.LastMessageCode, msg::LibraryDamaged);
    EXPECT_FALSE(mdlData::WireTablesLoaded(fresh));
}

// ---- Insulation layers ----

// A configuration that breaks the insulation configurations' rule refuses the load: 1315 with
// the table, the row and the bound, the layer thicknesses as they were.
TEST_F(LibraryFiles, AnInsulationLayerNoInsulationCanHaveRefusesTheLoad) {
    struct Case {
        const char* what;
        const char* sql;
        const char* told;
    };
    const Case cases[] = {
        {"a negative ply", "UPDATE \"EI1\" SET \"Thick\" = -5 WHERE \"ID\" = 1;",
         "第 1 行：每层厚度 -5 mm 不在 0～0.5 mm 之间"},
        {"a ply of a kilometre", "UPDATE \"EI1\" SET \"Thick\" = 1e6 WHERE \"ID\" = 2;",
         "第 2 行：每层厚度 1000000 mm 不在 0～0.5 mm 之间"},
        {"a negative count", "UPDATE \"EI1\" SET \"LayerNumb\" = -40 WHERE \"ID\" = 3;",
         "第 3 行：层数 -40 应为 0～20 的整数"},
        {"a layer ten times too thick",
         "UPDATE \"EI1\" SET \"LayerNumb\" = 20, \"Thick\" = 0.25 WHERE \"ID\" = 7;",
         "第 7 行：绝缘层厚度 层数×每层厚度 = 5 mm 大于 3 mm（最小铁心窗口宽度的一半）"},
        {"plies of no thickness", "UPDATE \"EI1\" SET \"Thick\" = 0 WHERE \"ID\" = 8;",
         "第 8 行：层数 3 的绝缘层厚度 0 mm 应大于 0"},
        {"seventeen layers", "DELETE FROM \"EI1\" WHERE \"ID\" >= 18;", "绝缘配置只有 17 条记录，应有 18 层"},
    };
    const EngCaches before = ctx().Caches;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::EngFolder g;
        g.makeLib("IsoMLib.mdb", "IsoMLib.sql", c.sql);
        g.ctx.Design.IsoTable = "EI1";
        g.ctx.Caches = before;
        mdlData::LoadIsoMt(g.ctx);
        EXPECT_EQ(g.ctx.LastMessageCode, msg::LibraryDamaged);
        EXPECT_EQ(g.ctx.LastMessageDetail.text, std::string("Lib 文件夹中的 IsoMLib.mdb，数据表 EI1") +
                                                    (std::string(c.told).rfind("第", 0) == 0 ? "，" : "：") +
                                                    c.told);
        EXPECT_TRUE(g.ctx.Caches == before);
    }
}

// ---- Bobbin rows ----

// A bobbin row that cannot be a bobbin on its core refuses the bobbin load (1315 with the table,
// the row and the bound, caches as they were); a bobbin the design takes is never one.
TEST_F(LibraryFiles, ABobbinRowThatCannotBeABobbinRefusesTheLoadWithTableAndRow) {
    // EI28 is built in: window 6 mm wide, 17 mm high. EI48 from the core table: 8 by 24.
    struct Case {
        const char* what;
        int struc;
        const char* table;
        const char* set;
        int row;
        const char* told;
    };
    const Case cases[] = {
        {"negative build", 1, "EIG", "\"PackThick\" = -5", 2,
         "EI28 线包厚度 -5 mm 小于铁心窗口宽度的 0.3 倍 = 1.8 mm"},
        {"build wider than the window", 1, "EIG", "\"PackThick\" = 6.5", 2,
         "EI28 线包厚度 6.5 mm 大于铁心窗口宽度 6 mm"},
        {"width above the window's height", 1, "EIG", "\"PackWidthy\" = 17.5", 2,
         "EI28 绕线宽度 17.5 mm 大于铁心窗口高度 17 mm"},
        {"perimeter 0", 1, "EIG", "\"Ld\" = 0", 1, "EI28 骨架外周长 0 mm 小于 2×(舌宽+叠厚) = 36 mm"},
        {"negative stack", 1, "EIG", "\"IronThick\" = -10", 1,
         "EI28 叠厚 -10 mm 不在 3.2～32 mm 之间（舌宽 8 mm 的 0.4～4 倍）"},
        {"two widths above the window's height", 3, "EIC", "\"PackWidthf\" = 9.5", 1,
         "EI28 初级宽度+次级宽度 = 17.5 mm 大于铁心窗口高度 17 mm"},
        {"secondary width 0 on two sections", 3, "EIC", "\"PackWidthf\" = 0", 3,
         "EI28 次级宽度 0 mm 应大于 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d().BobbinStruc = c.struc;
        mdlData::LoadBobbinLib(ctx());
        ASSERT_EQ(ctx().LastMessageCode, 0);
        const EngCaches before = ctx().Caches;
        f.alterLib("EIIronLib.mdb", "UPDATE \"" + std::string(c.table) + "\" SET " + c.set +
                                        " WHERE rowid = " + std::to_string(c.row) + ";");
        mdlData::LoadBobbinLib(ctx());
        EXPECT_EQ(ctx().LastMessageCode, msg::LibraryDamaged);
        EXPECT_EQ(ctx().LastMessageDetail.text, "Lib 文件夹中的 EIIronLib.mdb，数据表 " +
                                                    std::string(c.table) + "，第 " + std::to_string(c.row) +
                                                    " 行：" + c.told);
        EXPECT_TRUE(ctx().Caches == before);
        ctx().LastMessageCode = 0;
        f.makeLib("EIIronLib2.mdb", "EIIronLib.sql");
        fs::rename(ctx().Dirs.LibDir + "EIIronLib2.mdb", ctx().Dirs.LibDir + "EIIronLib.mdb");
    }
}

// The design's own bobbin, read from the library by the interactive design, is never taken
// when it cannot be a bobbin on the core, nor when its table breaks the bobbin tables' rule (an
// empty figure included): the table is refused as its loader refuses it.
TEST_F(LibraryFiles, TheDesignNeverTakesABobbinThatCannotBeOne) {
    ASSERT_EQ(mdlData::GetIronData(ctx()), mdlData::IronDataOutcome::Complete) << ctx().LastMessageCode;
    struct Case {
        const char* set;
        const char* told;
    };
    const Case cases[] = {
        {"\"PackThick\" = 60", "第 1 行：EI28 线包厚度 60 mm 大于铁心窗口宽度 6 mm"},
        {"\"PackThick\" = 0", "第 1 行："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        f.alterLib("EIIronLib.mdb", std::string("UPDATE \"EIG\" SET ") + c.set + " WHERE rowid = 1;");
        ctx().LastMessageCode = 0;
        d().BuildLimit = 0;
        EXPECT_EQ(mdlData::GetIronData(ctx()), mdlData::IronDataOutcome::Stop);
        EXPECT_EQ(ctx().LastMessageCode, msg::LibraryDamaged);
        const std::string told = ctx().LastMessageDetail.text;
        EXPECT_EQ(told.rfind("Lib 文件夹中的 EIIronLib.mdb，数据表 EIG，" + std::string(c.told), 0), 0u)
            << told;
        EXPECT_EQ(d().BuildLimit, 0.0f);
        ctx().LastMessageCode = 0;
        mdlData::LoadBobbinLib(ctx());
        EXPECT_EQ(ctx().LastMessageCode, msg::LibraryDamaged);
        EXPECT_EQ(ctx().LastMessageDetail.text, told);
    }
}

}  // namespace
}  // namespace kolvar
