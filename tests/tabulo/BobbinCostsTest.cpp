// The bobbin table checks, the core price and other-cost tables and the editors' number text
// without a window, on small fixtures and temporary copies of the shipped core libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "db/Database.h"
#include "engdata/AppContext.h"
#include "engdata/BobbinSel.h"
#include "engdata/CoreData.h"
#include "engdata/TableSaves.h"
#include "support/TestSupport.h"
#include "tabulo/BobbinTable.h"
#include "tabulo/ColourTable.h"
#include "tabulo/CoreCosts.h"
#include "tabulo/NumberText.h"
#include "tabulo/PositionalSave.h"
#include "tabulo/WireTable.h"

using namespace kolvar;
using namespace kolvar::tabulo;
using kolvar::test::ProgramCopy;
using kolvar::test::TempDir;
namespace fs = std::filesystem;

namespace {

BobbinRow bob(const std::string& name, float thick, bool sp = true, float widthF = 5) {
    BobbinRow r;
    r.specId = name;
    r.v = {0, thick, 10, widthF, 4, 60, 1.2f};
    r.selected = true;
    r.spSelect = sp;
    return r;
}

BobbinRows table(std::vector<BobbinRow> rows) {
    BobbinRows t;
    t.assign(std::move(rows));
    return t;
}

std::vector<std::map<std::string, std::string>> dump(const std::string& path, const std::string& name) {
    db::Database d = db::Database::open(path);
    db::Recordset rs = d.openTable(name);
    std::vector<std::map<std::string, std::string>> out;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        std::map<std::string, std::string> r;
        for (const auto& f : rs.fieldDefs()) {
            const db::Value v = rs.get(f.name);
            r[f.name] = v.isNull() ? "<null>" : v.toText();
        }
        out.push_back(std::move(r));
    }
    return out;
}

// What the bobbin tables' rule says of the rows of `table` in the core library at `lib`, on the
// windows of that library's core records.
engdata::RuleResult judged(const std::string& lib, const std::string& table, const BobbinRows& rows) {
    db::Database d = db::Database::open(lib);
    std::vector<engdata::BobbinRecord> records;
    for (int i = 1; i <= rows.count(); ++i) records.push_back(bobbinRecordOf(rows[i]));
    return engdata::bobbinRule(d, isOneSectionTable(table))(records);
}

const char* kLibs[3][4] = {{"EIIronLib.mdb", "EIG", "EIW", "EIC"},
                           {"EIFIronLib.mdb", "EIFG", "EIFW", "EIFC"},
                           {"GEBIronLib.mdb", "GEBG", nullptr, nullptr}};

}  // namespace

// The bobbin tables' rule as Tabulo's editor meets it: what it says was broken (by which the editor
// chooses 1031, 1032, 1041, 1042 or 1061) and the row, on the shipped EI core library.
TEST(TabuloBobbinChecks, NamesDimensionsOrderAndSelection) {
    using K = engdata::RuleKind;
    ProgramCopy prog;
    const std::string ei = prog.path("Lib/EIIronLib.mdb");
    BobbinRow zeroPack = bob("EI35", 10);
    zeroPack.v[kBobPackThick] = 0;
    BobbinRow negLd = bob("EI35", 10);
    negLd.v[kBobLd] = -3;
    BobbinRow priceyRow = bob("EI28", 10);
    priceyRow.v[kBobPrice] = 1e20f;
    // Two sizes whose numbers order them, not their letters: EI84 before EI108.
    BobbinRow ei84 = bob("EI84", 30), ei108 = bob("EI108", 35);
    for (BobbinRow* r : {&ei84, &ei108}) r->v = {0, r->v[kBobThick], 20, 10, 8, 150, 1.2f};
    struct Case {
        const char* what;
        std::string table;
        std::vector<BobbinRow> rows;
        std::optional<std::pair<K, int>> want;  // nothing when the rows pass
    } cases[] = {
        {"one row", "EIC", {bob("EI28", 8)}, {}},
        {"new row \"0\"", "EIC", {bob("EI28", 8), bob("0", 0)}, {{K::UnknownSize, 2}}},
        {"trailing blank", "EIC", {bob("EI28 ", 8)}, {{K::UnknownSize, 1}}},
        {"lower case", "EIC", {bob("ei28", 8)}, {{K::UnknownSize, 1}}},
        {"EIG with PackWidthf 0", "EIG", {bob("EI28", 8, true, 0)}, {}},
        {"EIC with PackWidthf 0", "EIC", {bob("EI28", 8, true, 0)}, {{K::Missing, 1}}},
        {"dimension of row 3 before the name of row 5",
         "EIC",
         {bob("EI28", 8), bob("EI30", 8), zeroPack, bob("EI38", 8), bob("XX", 8)},
         {{K::Missing, 3}}},
        {"a negative Ld", "EIC", {negLd}, {{K::Bound, 1}}},
        {"a price beyond its money field", "EIC", {bob("EI28", 8), priceyRow}, {{K::Money, 2}}},
        {"sizes descend", "EIC", {bob("EI30", 8), bob("EI28", 8)}, {{K::Order, 2}}},
        {"a size split", "EIC", {bob("EI28", 8), bob("EI30", 8), bob("EI28", 10)}, {{K::Order, 3}}},
        {"stacks descend", "EIC", {bob("EI28", 10), bob("EI28", 8)}, {{K::Order, 2}}},
        {"EI108 after EI84", "EIC", {ei84, ei108}, {}},
        {"SPSelect twice in a run", "EIC", {bob("EI28", 8), bob("EI28", 8)}, {{K::TwoMarks, 2}}},
        {"a run chosen once", "EIC", {bob("EI28", 8), bob("EI28", 8, false), bob("EI28", 10)}, {}},
        // The bobbin chosen for a size and stack may be any of its run, the first or a later one.
        {"a later row of its run chosen",
         "EIC",
         {bob("EI28", 8, false), bob("EI28", 8), bob("EI28", 10)},
         {}},
        {"a run of three, the first and the last marked",
         "EIC",
         {bob("EI28", 8), bob("EI28", 8, false), bob("EI28", 8), bob("EI28", 10)},
         {{K::TwoMarks, 3}}},
        {"the run before marked, then a later row of the next",
         "EIC",
         {bob("EI28", 8), bob("EI28", 10, false), bob("EI28", 10), bob("EI30", 8, false), bob("EI30", 8)},
         {}},
    };
    for (const auto& c : cases) {
        const engdata::RuleResult got = judged(ei, c.table, table(c.rows));
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what << (got ? ": " + got->text : std::string());
        if (!got) continue;
        EXPECT_EQ(got->kind, c.want->first) << c.what << ": " << got->text;
        EXPECT_EQ(got->row, c.want->second) << c.what << ": " << got->text;
    }
}

// The number text of every editor's grid and boxes.
TEST(TabuloNumberText, LeadingZeroBeforeThePointAndTheSignKept) {
    const std::pair<float, const char*> cases[] = {
        {0.35f, "0.35"}, {0.25f, "0.25"}, {12, "12"}, {0, "0"}, {-2, "-2"}, {-1, "-1"}, {-0.5f, "-0.5"},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(shownNumber(v), want) << v;
}

TEST(TabuloBobbinTables, ListingIsExactInFileOrderAndAtMostThree) {
    TempDir dir;
    const std::string cols = " (\"ID\" COUNTER, \"SpecID\" TEXT(10));";
    {
        db::Database d = db::Database::create(dir / "a.mdb");
        d.execScript("CREATE TABLE \"EIC\"" + cols + "CREATE TABLE \"SysIron\"" + cols +
                     "CREATE TABLE \"EIG\"" + cols + "CREATE TABLE \"EIW\"" + cols);
        db::Database e = db::Database::create(dir / "b.mdb");
        e.execScript("CREATE TABLE \"eic\"" + cols + "CREATE TABLE \"EIW\"" + cols);
        db::Database f = db::Database::create(dir / "c.mdb");
        f.execScript("CREATE TABLE \"EIC\"" + cols + "CREATE TABLE \"EIG\"" + cols + "CREATE TABLE \"EIW\"" +
                     cols + "CREATE TABLE \"GEBG\"" + cols);
    }
    EXPECT_EQ(listBobbinTables(dir / "a.mdb"), (std::vector<std::string>{"EIC", "EIG", "EIW"}));
    EXPECT_EQ(listBobbinTables(dir / "b.mdb"), (std::vector<std::string>{"EIW"}));
    EXPECT_THROW(listBobbinTables(dir / "c.mdb"), db::DbError);
}

// Every bobbin table of the three libraries, loaded and saved unchanged, keeps every field of
// every record; after an edited save Kolvar's bobbin load keeps every bobbin.
TEST(TabuloBobbinTables, UnchangedSavesKeepEveryFieldAndKolvarKeepsEveryBobbin) {
    ProgramCopy prog;
    for (const auto& lib : kLibs) {
        const std::string path = prog.path(std::string("Lib/") + lib[0]);
        for (int t = 1; t <= 3 && lib[t]; ++t) {
            const auto before = dump(path, lib[t]);
            BobbinTableData data = loadBobbinTable(path, lib[t]);
            BobbinRows rows;
            rows.assign(data.rows);
            EXPECT_FALSE(judged(path, lib[t], rows)) << lib[t];
            saveBobbinTable(path, lib[t], rows, data.rows);
            EXPECT_EQ(dump(path, lib[t]), before) << lib[t];
        }
    }
    auto bobbins = [&] {
        AppContext ctx;
        ctx.Dirs.setProgramDir(prog.dir().string());
        ctx.Design.CoreFamily = 1;
        ctx.Design.BobbinStruc = 1;
        mdlData::LoadSysIron(ctx);
        mdlData::LoadBobbinLib(ctx);
        EXPECT_EQ(ctx.LastMessageCode, 0);
        return ctx.Caches.BobbinID(0);
    };
    const int before = bobbins();
    ASSERT_GT(before, 0);
    const std::string ei = prog.path("Lib/EIIronLib.mdb");
    BobbinRows rows;
    const std::vector<BobbinRow> loaded = loadBobbinTable(ei, "EIG").rows;
    rows.assign(loaded);
    rows[2].v[kBobPrice] = 9.5f;
    rows[3].v[kBobPackThick] += 0.5f;
    ASSERT_FALSE(judged(ei, "EIG", rows));
    saveBobbinTable(ei, "EIG", rows, loaded);
    EXPECT_EQ(bobbins(), before);
}

TEST(TabuloCoreCosts, PricesWriteOnlyChangedSizesAndSkipEmptyTexts) {
    ProgramCopy prog;
    const std::string ei = prog.path("Lib/EIIronLib.mdb");
    // 45 records: only the first 30 are read.
    {
        db::Database d = db::Database::open(ei);
        d.execScript("INSERT INTO \"SysIron\" SELECT * FROM \"SysIron\" LIMIT 18;");
    }
    EXPECT_EQ(dump(ei, "SysIron").size(), 45u);
    const auto prices = loadCorePrices(ei);
    ASSERT_EQ(prices.size(), 30u);
    const auto before = dump(ei, "SysIron");
    std::vector<std::string> sizes;
    for (const auto& p : prices) sizes.push_back(p.specId);
    saveCorePrices(ei, sizes, {{2, "12.5元"}, {7, ""}, {8, "abc"}, {9, "-3"}});
    const auto after = dump(ei, "SysIron");
    for (size_t k = 0; k < after.size(); ++k) {
        if (k == 1) {
            EXPECT_EQ(after[k].at("PriceI"), "12.5");
        } else if (k == 8) {
            EXPECT_EQ(after[k].at("PriceI"), "-3");
        } else {
            EXPECT_EQ(after[k], before[k]) << k;
        }
    }
    // Saved prices are what Kolvar's core table reads.
    AppContext ctx;
    ctx.Dirs.setProgramDir(prog.dir().string());
    ctx.Design.CoreFamily = 1;
    mdlData::LoadSysIron(ctx);
    EXPECT_EQ(ctx.LastMessageCode, 0);
    EXPECT_FLOAT_EQ(ctx.Caches.IronData(2, 8), 12.5f);
    EXPECT_FLOAT_EQ(ctx.Caches.IronData(9, 8), -3.0f);
}

// SysIron writes by another connection (as Kolvar's cost report makes) between the editor's
// load and its save survive, in other sizes and in the costs of the changed size the user left
// alone; the save gives back what the library then holds.
TEST(TabuloCoreCosts, OtherCostsSaveOnlyTheChangedCosts) {
    ProgramCopy prog;
    const std::string ei = prog.path("Lib/EIIronLib.mdb");
    const std::vector<CostRow> loaded = loadOtherCosts(ei);
    ASSERT_GT(loaded.size(), 6u);
    {
        db::Database other = db::Database::open(ei);
        other.execScript("UPDATE \"SysIron\" SET \"OFixed\" = 7.75 WHERE rowid IN (3, 5);");
    }
    std::vector<CostRow> rows = loaded;
    rows[4].cost[1] = 0.5f;
    const std::vector<CostRow> stored = saveOtherCosts(ei, rows, loaded);
    const auto t = dump(ei, "SysIron");
    EXPECT_EQ(t[2].at("OFixed"), "7.75");
    EXPECT_EQ(t[4].at("OFixed"), "7.75");
    EXPECT_EQ(t[4].at("Adhesivetape"), "0.5");
    ASSERT_EQ(stored.size(), loaded.size());
    EXPECT_EQ(stored[4].cost[0], 7.75f);
    EXPECT_EQ(stored[4].cost[1], 0.5f);
    EXPECT_EQ(stored[2].cost[0], 7.75f);
    // A cost the library refuses after an earlier one was written: rolled back, nothing written.
    rows = stored;
    rows[0].cost[0] = 99;
    rows[6].cost[3] = 1e30f;
    EXPECT_ANY_THROW(saveOtherCosts(ei, rows, stored));
    EXPECT_EQ(dump(ei, "SysIron"), t);
}

// A sum beyond its money field, typed into the core-price, other-cost or bobbin editor, goes to the
// one save, whose table rule refuses it: nothing written, the answer names the row and the field as
// a sum its field cannot hold (RuleKind::Money), the writer's own.
TEST(TabuloCoreCosts, ASumBeyondItsMoneyFieldIsRefusedByTheTablesRule) {
    ProgramCopy prog;
    const std::string ei = prog.path("Lib/EIIronLib.mdb");
    struct Case {
        const char* what;
        std::string table, field;
        int row;
        std::function<void()> save;
    };
    std::vector<std::string> sizes;
    for (const auto& r : loadCorePrices(ei)) sizes.push_back(r.specId);
    const std::vector<CostRow> costs = loadOtherCosts(ei);
    const std::vector<BobbinRow> bobbins = loadBobbinTable(ei, "EIW").rows;
    const Case cases[] = {
        {"a core price", "SysIron", "PriceI", 2,
         [&] {
             saveCorePrices(ei, sizes, {{2, "1e20"}});
         }},
        {"another cost", "SysIron", "OManag", 3,
         [&] {
             std::vector<CostRow> rows = costs;
             rows[2].cost[9] = -1e20f;
             saveOtherCosts(ei, rows, costs);
         }},
        {"a bobbin price", "EIW", "Price", 4,
         [&] {
             BobbinRows rows;
             rows.assign(bobbins);
             rows[4].v[kBobPrice] = 1e20f;
             saveBobbinTable(ei, "EIW", rows, bobbins);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = dump(ei, c.table);
        try {
            c.save();
            ADD_FAILURE() << "a sum beyond its field was saved";
        } catch (const RowsBreakRule& e) {
            EXPECT_EQ(e.table(), c.table);
            EXPECT_EQ(e.kind(), engdata::RuleKind::Money);
            EXPECT_EQ(e.broken().field, c.field);
            EXPECT_EQ(e.row(), c.row);
            EXPECT_EQ(e.cause(), db::BreakCause::Written);
            EXPECT_NE(e.rule().find("超出货币字段的范围"), std::string::npos) << e.rule();
        }
        EXPECT_EQ(dump(ei, c.table), before);
    }
}

// Another program changed which records a table holds after the editor's load (a record added
// or removed, or a record's identity rewritten): every save that ties rows to records by
// position writes nothing and says so, whatever its rows hold.
TEST(TabuloChangedTables, ASaveOverOtherRecordsThanThoseLoadedWritesNothing) {
    ProgramCopy prog;
    const std::string ei = prog.path("Lib/EIIronLib.mdb"), line = prog.path("Lib/LineLib.mdb");
    const std::string work = prog.path("Lib/WorkLib.mdb");
    const std::string wires = "GB6109_1_90-2";
    // Each case loads as its editor does and gives back its save of one edit.
    struct Case {
        const char* what;
        std::string lib, table, change;
        std::function<std::function<void()>()> load;
    };
    auto bobbinSave = [&] {
        auto loaded = std::make_shared<std::vector<BobbinRow>>(loadBobbinTable(ei, "EIW").rows);
        return std::function<void()>([=] {
            BobbinRows rows;
            rows.assign(*loaded);
            rows[10].v[kBobPrice] = 0.31f;
            saveBobbinTable(ei, "EIW", rows, *loaded);
        });
    };
    auto wireSave = [&] {
        auto loaded = std::make_shared<std::vector<WireRow>>(loadWireTable(line, wires));
        return std::function<void()>([=] {
            WireRows rows;
            rows.assign(*loaded);
            rows[2].v[kWirePrice] = 99;
            saveWireTable(line, wires, rows, *loaded);
        });
    };
    auto priceSave = [&] {
        std::vector<std::string> sizes;
        for (const auto& r : loadCorePrices(ei)) sizes.push_back(r.specId);
        return std::function<void()>([=] { saveCorePrices(ei, sizes, {{3, "12"}}); });
    };
    auto costSave = [&] {
        const std::vector<CostRow> loaded = loadOtherCosts(ei);
        std::vector<CostRow> rows = loaded;
        rows[2].cost[0] = 5;
        return std::function<void()>([=] { saveOtherCosts(ei, rows, loaded); });
    };
    auto colourSave = [&] {
        auto loaded = std::make_shared<std::vector<ColourRow>>(loadColours(work));
        return std::function<void()>([=] {
            ColourRows rows;
            rows.assign(*loaded);
            rows[9].back[0] = 77;
            saveColours(work, rows, *loaded);
        });
    };
    const Case cases[] = {
        {"a bobbin's stack", ei, "EIW", "UPDATE \"EIW\" SET \"IronThick\" = 13 WHERE \"ID\" = 9;",
         bobbinSave},
        {"a bobbin removed", ei, "EIW", "DELETE FROM \"EIW\" WHERE \"ID\" = 98;", bobbinSave},
        {"a bobbin added", ei, "EIW", "INSERT INTO \"EIW\" SELECT * FROM \"EIW\" WHERE \"ID\" = 98;",
         bobbinSave},
        {"a wire's diameter", line, wires,
         "UPDATE \"" + wires + "\" SET \"LineDia\" = 0.013 WHERE rowid = (SELECT MIN(rowid) FROM \"" + wires +
             "\");",
         wireSave},
        {"a wire added", line, wires,
         "INSERT INTO \"" + wires + "\" SELECT * FROM \"" + wires + "\" LIMIT 1;", wireSave},
        {"a core size renamed", ei, "SysIron",
         "UPDATE \"SysIron\" SET \"SpecID\" = 'EI999' WHERE rowid = (SELECT MIN(rowid) FROM \"SysIron\");",
         priceSave},
        {"a colour renamed", work, "Color", "UPDATE \"Color\" SET \"Name\" = '大红' WHERE rowid = 1;",
         colourSave},
        {"a colour removed", work, "Color", "DELETE FROM \"Color\" WHERE rowid = 3;", colourSave},
        {"a colour added", work, "Color", "INSERT INTO \"Color\" SELECT * FROM \"Color\" WHERE rowid = 18;",
         colourSave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(c.lib, c.lib + ".before", fs::copy_options::overwrite_existing);
        const std::function<void()> save = c.load();
        db::Database::open(c.lib).execScript(c.change);
        const auto before = dump(c.lib, c.table);
        EXPECT_THROW(save(), StoredTableChanged);
        EXPECT_EQ(dump(c.lib, c.table), before);
        fs::copy_file(c.lib + ".before", c.lib, fs::copy_options::overwrite_existing);
    }
    // The cost editors find each size by its SpecID wherever it stands: a core size added since
    // the load takes nothing, and the cost typed for EI35 lands on EI35.
    const std::function<void()> save = costSave();
    db::Database::open(ei).execScript("INSERT INTO \"SysIron\" SELECT * FROM \"SysIron\" LIMIT 1;");
    auto want = dump(ei, "SysIron");
    ASSERT_EQ(want[2]["SpecID"], "EI35");
    want[2]["OFixed"] = "5";
    save();
    EXPECT_EQ(dump(ei, "SysIron"), want);
}

// The mark of a run (SPSelect on one bobbin of a size and stack) changed by another program
// between the bobbin editor's load and its save. EIW is prepared with two runs of more than one
// bobbin: EI48 x 25 (records 20, 21, 22; the mark on 21) and EI54 x 22 (records 24, 25; the mark
// on 24). The user's rows pass every check; the other program's change is written with SQL. A
// save that would leave a run with two marks, or override a mark moved since, writes nothing;
// a change in another run, or one the user's rows agree with, is kept.
TEST(TabuloChangedTables, ARunsMarkMovedByBothProgramsIsNeverSavedAndOneMovedInAnotherRunIsKept) {
    ProgramCopy prog;
    const std::string ei = prog.path("Lib/EIIronLib.mdb");
    db::Database::open(ei).execScript(
        "UPDATE \"EIW\" SET \"IronThick\" = 25, \"PackWidthy\" = 12, \"PackWidthf\" = 12, \"PackThick\" = 8, "
        "\"Ld\" = 99, \"Price\" = 0.88, \"SPSelect\" = 0 WHERE \"ID\" = 20;"
        "UPDATE \"EIW\" SET \"Ld\" = 92, \"Price\" = 0.95 WHERE \"ID\" = 21;"
        "UPDATE \"EIW\" SET \"IronThick\" = 25, \"PackWidthy\" = 11.5, \"PackWidthf\" = 11.5, \"PackThick\" "
        "= 7.5, "
        "\"Ld\" = 100, \"Price\" = 0.9, \"SPSelect\" = 0 WHERE \"ID\" = 22;"
        "UPDATE \"EIW\" SET \"IronThick\" = 22, \"PackWidthy\" = 12, \"PackWidthf\" = 12, \"Ld\" = 95, "
        "\"Price\" = 0.58, \"SPSelect\" = 0 WHERE \"ID\" = 25;");
    fs::copy_file(ei, ei + ".prepared");
    // The records of the two runs that carry the mark, by ID.
    const auto marks = [&] {
        std::string out;
        for (const auto& r : dump(ei, "EIW")) {
            const int id = std::stoi(r.at("ID"));
            if (id >= 20 && id <= 25 && id != 23 && r.at("SPSelect") != "0")
                out += (out.empty() ? "" : " ") + r.at("ID");
        }
        return out;
    };
    const auto setMark = [](int id, bool on) {
        return "UPDATE \"EIW\" SET \"SPSelect\" = " + std::string(on ? "-1" : "0") +
               " WHERE \"ID\" = " + std::to_string(id) + ";";
    };
    const auto moveMark = [](BobbinRows& r, int from, int to) {
        r[from].spSelect = false;
        r[to].spSelect = true;
    };
    struct Case {
        const char* what;
        std::function<void(BobbinRows&)> user;
        std::string other;
        const char* marksAfter;  // nullptr: refused, nothing written
    };
    const Case cases[] = {
        {"both moved the EI48 x 25 mark, to different bobbins", [&](BobbinRows& r) { moveMark(r, 21, 20); },
         setMark(21, false) + setMark(22, true), nullptr},
        {"the user cleared it, the other moved it", [](BobbinRows& r) { r[21].spSelect = false; },
         setMark(21, false) + setMark(22, true), nullptr},
        {"the user deleted the bobbin the other marked",
         [](BobbinRows& r) {
             r.setCurrent(22);
             ASSERT_TRUE(r.remove());
         },
         setMark(21, false) + setMark(22, true), nullptr},
        {"the other marked a second bobbin of the run, the user priced EI28 x 10",
         [](BobbinRows& r) { r[2].v[kBobPrice] = 0.33f; }, setMark(22, true), nullptr},
        {"the user moved EI48 x 25, the other EI54 x 22", [&](BobbinRows& r) { moveMark(r, 21, 20); },
         setMark(24, false) + setMark(25, true), "20 25"},
        {"the other moved EI48 x 25, the user priced a bobbin of it",
         [](BobbinRows& r) { r[22].v[kBobPrice] = 0.91f; }, setMark(21, false) + setMark(22, true), "22 24"},
        {"both moved it to the same bobbin", [&](BobbinRows& r) { moveMark(r, 21, 20); },
         setMark(21, false) + setMark(20, true), "20 24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(ei + ".prepared", ei, fs::copy_options::overwrite_existing);
        ASSERT_EQ(marks(), "21 24");
        const std::vector<BobbinRow> loaded = loadBobbinTable(ei, "EIW").rows;
        BobbinRows rows = table(loaded);
        c.user(rows);
        ASSERT_FALSE(judged(ei, "EIW", rows));
        db::Database::open(ei).execScript(c.other);
        const auto afterOther = dump(ei, "EIW");
        if (!c.marksAfter) {
            EXPECT_THROW(saveBobbinTable(ei, "EIW", rows, loaded), StoredTableChanged);
            EXPECT_EQ(dump(ei, "EIW"), afterOther);
            continue;
        }
        saveBobbinTable(ei, "EIW", rows, loaded);
        EXPECT_EQ(marks(), c.marksAfter);
        // Every other field as the other program left it or the user typed it.
        std::vector<BobbinRow> now = loadBobbinTable(ei, "EIW").rows;
        for (size_t k = 0; k < now.size(); ++k) {
            EXPECT_EQ(now[k].specId, rows[static_cast<int>(k) + 1].specId);
            EXPECT_EQ(now[k].v, rows[static_cast<int>(k) + 1].v) << k;
        }
        EXPECT_FALSE(judged(ei, "EIW", table(now)));
    }
}

// Every shipped core table stands by SysIron's rule in both programs; a figure slipped by ten on
// EI48 (row 7 of the shipped EI table: 32 × 16 tongue, 24 mm window) is refused with its row and
// bound, by Kolvar's core load (1315, caches kept) and by Tabulo's price save (nothing written).
TEST(CoreTableRule, EveryShippedTablePassesAndEachSlipIsRefusedWithRowAndBound) {
    ProgramCopy prog;
    for (int family = 1; family <= 3; ++family) {
        AppContext ctx;
        ctx.Dirs.setProgramDir(prog.dir().string());
        ctx.Design.CoreFamily = family;
        mdlData::LoadSysIron(ctx);
        EXPECT_EQ(ctx.LastMessageCode, 0) << family << " " << ctx.LastMessageDetail.text;
    }
    struct Slip {
        const char* what;
        const char* sql;
        const char* told;
    };
    const Slip slips[] = {
        {"b = 3.2 for 32", "\"b\" = 3.2",
         "铁心背宽 b−c = -20.8 mm 不在舌宽 d = 16 mm 的 0.4～1 倍（6.4～16 mm）之间"},
        {"f = 80", "\"f\" = 80", "I 片宽 f = 80 mm 不在舌宽 d = 16 mm 的 0.4～1 倍"},
        {"f = 0.8", "\"f\" = 0.8", "I 片宽 f = 0.8 mm 不在舌宽 d = 16 mm 的 0.4～1 倍"},
        {"c = 40, a window taller than the E", "\"c\" = 40", "铁心背宽 b−c = -8 mm 不在"},
        {"e = a, outer legs of no width", "\"e\" = 48", "边柱宽 (a−e)/2 = 0 mm 不在"},
    };
    const std::string ei = prog.path("Lib/EIIronLib.mdb");
    const std::string sound = ei + ".sound";
    fs::copy_file(ei, sound);
    for (const Slip& s : slips) {
        SCOPED_TRACE(s.what);
        fs::copy_file(sound, ei, fs::copy_options::overwrite_existing);
        db::Database::open(ei).execScript(std::string("UPDATE \"SysIron\" SET ") + s.sql +
                                          " WHERE \"SpecID\" = 'EI48';");
        AppContext ctx;
        ctx.Dirs.setProgramDir(prog.dir().string());
        ctx.Design.CoreFamily = 1;
        const EngCaches before = ctx.Caches;
        mdlData::LoadSysIron(ctx);
        EXPECT_EQ(ctx.LastMessageCode, 1315);
        EXPECT_NE(ctx.LastMessageDetail.text.find("数据表 SysIron，第 7 行：" + std::string(s.told)),
                  std::string::npos)
            << ctx.LastMessageDetail.text;
        EXPECT_TRUE(ctx.Caches == before);

        const auto stored = dump(ei, "SysIron");
        std::vector<std::string> sizes;
        for (const auto& p : loadCorePrices(ei)) sizes.push_back(p.specId);
        try {
            saveCorePrices(ei, sizes, {{1, "14"}});
            ADD_FAILURE() << "a price saved into a core table that breaks its rule";
        } catch (const RowsBreakRule& e) {
            EXPECT_EQ(e.row(), 7);
            EXPECT_NE(e.rule().find(s.told), std::string::npos) << e.rule();
            // EI48's figures are no price this save wrote: a damage that stood before it.
            EXPECT_EQ(e.cause(), db::BreakCause::Stood);
        }
        EXPECT_EQ(dump(ei, "SysIron"), stored);
    }
}

// A size that a core record holds is a size a bobbin may have, with no list of names besides: a
// core record EI102 that Kolvar has not loaded (the design's core table was read before another
// program added it) takes a bobbin from Kolvar's bobbin dialog, judged on the library's own
// records inside the save; Tabulo's bobbin editor then saves the table around that row, and Kolvar
// loads it.
TEST(BobbinSizes, ASizeACoreRecordHoldsIsStoredByTheDialogAndSavedAroundInTabulo) {
    ProgramCopy prog;
    const std::string ei = prog.path("Lib/EIIronLib.mdb");
    AppContext ctx;
    ctx.Dirs.setProgramDir(prog.dir().string());
    ctx.Design.CoreFamily = 1;
    ctx.Design.BobbinStruc = 2;
    mdlData::LoadSysIron(ctx);
    ASSERT_EQ(ctx.LastMessageCode, 0);
    db::Database::open(ei).execScript(
        "INSERT INTO \"SysIron\" (\"SpecID\", \"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"Alph\", "
        "\"PriceI\") "
        "VALUES ('EI102', 102, 68, 51, 34, 68, 17, 0.00105, 9.9);");
    ctx.Design.CoreSpec = "EI102";
    ctx.Design.StackThick = 34;
    engdata::BobbinList list = engdata::listBobbins(ctx);
    ASSERT_EQ(ctx.LastMessageCode, 0);
    ASSERT_EQ(list.rows(), 0u);
    engdata::BobbinEntry typed;
    typed.widthy = 20;
    typed.widthf = 20;
    typed.thick = 12;
    typed.ld = 180;
    typed.price = 2.5;
    ASSERT_EQ(engdata::storeBobbin(ctx, list, 0, typed), 0) << ctx.LastMessageDetail.text;

    const std::vector<BobbinRow> loaded = loadBobbinTable(ei, "EIW").rows;
    const auto at =
        std::find_if(loaded.begin(), loaded.end(), [](const BobbinRow& r) { return r.specId == "EI102"; });
    ASSERT_NE(at, loaded.end());
    BobbinRows rows = table(loaded);
    rows[1].v[kBobPrice] = 0.31f;  // another row's price
    EXPECT_NO_THROW(saveBobbinTable(ei, "EIW", rows, loaded));
    const std::vector<BobbinRow> now = loadBobbinTable(ei, "EIW").rows;
    EXPECT_FLOAT_EQ(now[0].v[kBobPrice], 0.31f);
    EXPECT_EQ(now[static_cast<size_t>(at - loaded.begin())].specId, "EI102");

    ctx.LastMessageCode = 0;
    mdlData::LoadBobbinLib(ctx);
    EXPECT_EQ(ctx.LastMessageCode, 0) << ctx.LastMessageDetail.text;
}
