// The libraries the window reads at the start and at each automatic design: a library that is
// there but cannot be used, and one that holds a row that cannot be the wire or the bobbin it
// names, are told by their cause (the file, and the table and row), and no design is made on them.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/kolvar/MainWindowFixture.h"
#include "db/Database.h"
#include "engdata/LibraryPaths.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::app::StartOutcome;
namespace fs = std::filesystem;

namespace {

enum class Unusable { NotADatabase, Pipe, Folder };

void putInPlace(const std::string& path, Unusable u) {
    fs::remove(path);
    switch (u) {
        case Unusable::NotADatabase:
            test::writeBytes(path, "这不是数据库，是一个文本文件。\r\n");
            break;
        case Unusable::Pipe:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Unusable::Folder:
            fs::create_directory(path);
            break;
    }
}

int codeOf(Unusable u) {
    return u == Unusable::NotADatabase ? msg::LibraryNotADatabase : msg::LibraryNotAFile;
}

class LibraryUse : public test::MainWindowFixture {
protected:
    void sql(const std::string& lib, const std::string& script) {
        db::Database d = db::Database::open(path("Lib/" + lib));
        d.execScript(script);
    }
    // Design commands by their keys (F5, F7 the automatic designs, F6, F8 the interactive ones),
    // each refused with `code`: the message names `detail`, the design shown stays unchanged and
    // unmarked.
    void expectDesignsRefused(MainWindow& w, std::initializer_list<Qt::Key> keys, int code,
                              const std::string& detail) {
        for (Qt::Key key : keys) {
            SCOPED_TRACE(key);
            box.clear();
            w.runCommand("mnuViewTech");
            QTest::keyClick(test::box(w, "txtCtm"), key);
            ASSERT_EQ(box.codes(), std::vector<int>{code});
            EXPECT_NE(box.shown().at(0).text.find(detail), std::string::npos) << box.shown().at(0).text;
            EXPECT_FALSE(ctx.designDirty());
            EXPECT_EQ(w.shownSheet(), app::Sheet::Tech);
            EXPECT_EQ(ctx.Design.CoilRise, 0.0f);
            EXPECT_EQ(ctx.LastMessageCode, 0);
        }
    }
};

}  // namespace

// A wire library that is there but is no database, or no file, ends the start as a missing one
// does, told by its own cause with the file; a named pipe is never waited on.
TEST_F(LibraryUse, AWireLibraryThatCannotBeReadIsToldByItsCauseAndEndsTheStart) {
    const std::string lib = path("Lib/LineLib.mdb");
    const std::string kept = test::readBytes(lib);
    for (Unusable u : {Unusable::NotADatabase, Unusable::Pipe, Unusable::Folder}) {
        SCOPED_TRACE(static_cast<int>(u));
        box.clear();
        putInPlace(lib, u);
        const test::Watchdog watchdog;
        app::Started s = start();
        EXPECT_EQ(s.outcome, StartOutcome::WireLibMissing);
        EXPECT_FALSE(s.window);
        ASSERT_FALSE(box.codes().empty());
        EXPECT_EQ(box.codes().back(), codeOf(u));
        EXPECT_NE(box.shown().back().text.find("Lib 文件夹中的 LineLib.mdb"), std::string::npos);
        fs::remove_all(lib);
    }
    test::writeBytes(lib, kept);
}

// A wire row that cannot be a wire (the bare diameter 5 mm above its overall one) is told at the
// start with its table and row, the start goes on, and no design command designs on the wire
// tables until they load whole.
TEST_F(LibraryUse, ADamagedWireRowIsToldWithTableAndRowAndNoDesignIsMadeOnTheTables) {
    sql("LineLib.mdb", "UPDATE \"GB6109_1_90-2\" SET \"LineDia\" = 5 WHERE rowid = 20;");
    MainWindow& w = runActive();
    ASSERT_EQ(box.codes(), std::vector<int>{msg::LibraryDamaged});
    EXPECT_NE(box.shown().at(0).text.find("Lib 文件夹中的 LineLib.mdb，数据表 GB6109_1_90-2，第 20 行"),
              std::string::npos)
        << box.shown().at(0).text;
    EXPECT_TRUE(w.isVisible());
    expectDesignsRefused(w, {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}, msg::WireTablesNotLoaded,
                         std::string(catalogText(msg::WireTablesNotLoaded)));
}

// An insulation library or a core library that is there but is no database or no file: the start
// tells it by its cause and goes on; each automatic design, which reads both again before it
// takes the inputs, is refused with the same cause and designs nothing.
TEST_F(LibraryUse, AnInsulationOrCoreLibraryThatCannotBeReadIsToldAndNothingIsDesigned) {
    struct Case {
        std::vector<const char*> files;
        Unusable u;
    };
    const Case cases[] = {
        {{"IsoMLib.mdb"}, Unusable::NotADatabase},
        {{"IsoMLib.mdb"}, Unusable::Pipe},
        {{"EIIronLib.mdb", "EIFIronLib.mdb", "GEBIronLib.mdb"}, Unusable::NotADatabase},
        {{"EIIronLib.mdb", "EIFIronLib.mdb", "GEBIronLib.mdb"}, Unusable::Folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.files.front()) + " " + std::to_string(static_cast<int>(c.u)));
        std::vector<std::string> kept;
        for (const char* f : c.files) {
            kept.push_back(test::readBytes(path(std::string("Lib/") + f)));
            putInPlace(path(std::string("Lib/") + f), c.u);
        }
        box.clear();
        const test::Watchdog watchdog(120);
        MainWindow& w = runActive();
        ASSERT_EQ(box.codes(), std::vector<int>{codeOf(c.u)});
        const std::string told = box.shown().at(0).text;
        EXPECT_NE(told.find("Lib 文件夹中的 "), std::string::npos) << told;
        const std::string file =
            told.substr(told.find("Lib 文件夹中的 ") + std::string("Lib 文件夹中的 ").size());
        expectDesignsRefused(w, {Qt::Key_F5, Qt::Key_F7}, codeOf(c.u), "Lib 文件夹中的 " + file);
        started = app::Started{};
        for (size_t k = 0; k < c.files.size(); ++k) {
            fs::remove_all(path(std::string("Lib/") + c.files[k]));
            test::writeBytes(path(std::string("Lib/") + c.files[k]), kept[k]);
        }
    }
}

// A bobbin that cannot be a bobbin on its core (a negative build, a build wider than the window,
// widths above its height): the automatic designs (F5, F7) reload the bobbin table, tell the
// table and row, and design nothing; the bobbins cached before stay.
TEST_F(LibraryUse, ADamagedBobbinRowIsToldWithTableAndRowAtEachAutomaticDesign) {
    MainWindow& w = run();
    ASSERT_EQ(box.codes(), std::vector<int>{});
    const std::string table = engdata::bobbinTableName(ctx.Design.CoreFamily, ctx.Design.BobbinStruc);
    const std::string lib = engdata::ironLibName(ctx.Design.CoreFamily);
    ASSERT_FALSE(table.empty());
    const std::string libFile = lib.substr(0, lib.size() - 4) + ".mdb";
    for (const char* set : {"\"PackThick\" = -3", "\"PackThick\" = 500", "\"PackWidthy\" = 900"}) {
        SCOPED_TRACE(set);
        sql(libFile, "UPDATE \"" + table + "\" SET " + set + " WHERE rowid = 3;");
        const EngCaches before = ctx.Caches;
        for (const char* command : {"mnuTaskAuto", "mnuTaskAutoE"}) {
            SCOPED_TRACE(command);
            box.clear();
            w.runCommand(command);
            ASSERT_EQ(box.codes(), std::vector<int>{msg::LibraryDamaged});
            EXPECT_NE(
                box.shown().at(0).text.find("Lib 文件夹中的 " + libFile + "，数据表 " + table + "，第 3 行"),
                std::string::npos)
                << box.shown().at(0).text;
            EXPECT_FALSE(ctx.designDirty());
            EXPECT_NE(w.shownSheet(), app::Sheet::Emul);
            EXPECT_TRUE(ctx.Caches == before);
        }
        sql(libFile, "UPDATE \"" + table + "\" SET \"PackThick\" = 1, \"PackWidthy\" = 1 WHERE rowid = 3;");
    }
}

// An insulation configuration that breaks the configurations' rule (a ply of 0.9 mm) is told in
// the same words wherever it is read: by F6, which reads the layer thicknesses, and by the
// production sheet, whose layer grid reads the layers (the library, table, row and bound named).
TEST_F(LibraryUse, ADamagedInsulationConfigurationIsToldOnTheProductionSheetAsF6TellsIt) {
    sql("IsoMLib.mdb", "UPDATE \"EI1\" SET \"Thick\" = 0.9 WHERE \"ID\" = 1;");
    MainWindow& w = runActive();
    ASSERT_EQ(ctx.Design.IsoTable, "EI1");
    ASSERT_EQ(box.codes(), std::vector<int>{msg::LibraryDamaged});
    box.clear();
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F6);
    ASSERT_EQ(box.codes(), std::vector<int>{msg::LibraryDamaged});
    const std::string byF6 = box.shown().at(0).text;
    EXPECT_NE(byF6.find("Lib 文件夹中的 IsoMLib.mdb，数据表 EI1，第 1 行：每层厚度 0.9 mm"),
              std::string::npos)
        << byF6;
    box.clear();
    w.runCommand("mnuViewMake");
    ASSERT_EQ(box.codes(), std::vector<int>{msg::LibraryDamaged});
    EXPECT_EQ(box.shown().at(0).text, byF6);
    EXPECT_EQ(w.shownSheet(), app::Sheet::Make);
}

// The bobbin table the start read and judged is the one the first design takes, while nothing
// changed the library: the design reads no table again.
class KeptBobbinTable : public test::DesignFolderFixture {};

TEST_F(KeptBobbinTable, TheTableTheStartReadServesTheFirstDesign) {
    MainWindow& w = runActive();
    const int reads = ctx.Readings.reads();
    EXPECT_GE(reads, 1);
    typeSmallDesign(w);
    designWithF5(w);
    EXPECT_EQ(ctx.Readings.reads(), reads);
}

// A core library another program holds for itself alone (a long write of its own) is intact: the
// design commands that read it (F5, and F6 on the design F5 made) are refused as the library in
// use, with the library named and what to do, after the program's wait for it; never as a damaged
// library. Once the other program is done each designs.
class HeldLibrary : public test::DesignFolderFixture {};

TEST_F(HeldLibrary, ACoreLibraryHeldByAnotherProgramIsToldInUseByTheDesignCommands) {
    MainWindow& w = runActive();
    typeSmallDesign(w);
    designWithF5(w);
    ctx.clearDesignMark();
    ctx.LibraryBusyTimeoutMs = 50;  // the held library is given up without the program's wait
    for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6}) {
        SCOPED_TRACE(key);
        w.runCommand("mnuViewTech");
        box.clear();
        {
            db::Database other = db::Database::openExclusive(path("Lib/EIIronLib.mdb"));
            QTest::keyClick(test::box(w, "txtCtm"), key);
        }
        ASSERT_EQ(box.codes(), std::vector<int>{msg::LibraryInUse});
        EXPECT_EQ(box.shown().at(0).text,
                  "错误代码：1384\r\n\r\n数据库文件正被其它程序使用（独占打开或正在写入），等待后仍不能读写，"
                  "数据没有"
                  "读入或写入，数据库保持原样。请等该程序用完或将它关闭后再试！ \r\n\r\nLib 文件夹中的 "
                  "EIIronLib.mdb");
        box.clear();
        w.runCommand("mnuViewTech");
        QTest::keyClick(test::box(w, "txtCtm"), key);
        EXPECT_EQ(box.codes(), std::vector<int>{});
        EXPECT_TRUE(ctx.designDirty());
        ctx.clearDesignMark();
    }
}
