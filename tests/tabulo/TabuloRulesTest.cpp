// The library editor's rules without a window: start checks, catalogue, captions, the row
// table, the positional save, the configuration tables, the wire and colour tables and the
// general table, on temporary copies of the shipped libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>

#include "db/Database.h"
#include "db/TableSave.h"
#include "engdata/AppContext.h"
#include "engdata/Thermal.h"
#include "engdata/Wires.h"
#include "shell/ScriptedMessageBox.h"
#include "support/TestSupport.h"
#include "tabulo/Captions.h"
#include "tabulo/ColourTable.h"
#include "tabulo/ConfigTables.h"
#include "tabulo/GeneralTable.h"
#include "tabulo/PositionalSave.h"
#include "tabulo/RowTable.h"
#include "tabulo/StartChecks.h"
#include "tabulo/TabuloCatalog.h"
#include "tabulo/WireTable.h"

namespace fs = std::filesystem;
using namespace kolvar;
using namespace kolvar::tabulo;
using kolvar::test::ProgramCopy;
using kolvar::test::TempDir;

namespace {

// Every record of a table, every field by name, as text ("<null>" for Null).
std::vector<std::map<std::string, std::string>> dump(const std::string& path, const std::string& table) {
    db::Database d = db::Database::open(path);
    db::Recordset rs = d.openTable(table);
    std::vector<std::map<std::string, std::string>> out;
    if (rs.RecordCount() == 0) return out;
    rs.MoveFirst();
    while (!rs.EOF_()) {
        std::map<std::string, std::string> r;
        for (const auto& f : rs.fieldDefs()) {
            const db::Value v = rs.get(f.name);
            r[f.name] = v.isNull() ? "<null>" : v.toText();
        }
        out.push_back(std::move(r));
        rs.MoveNext();
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Start checks

TEST(TabuloStart, TokenIsTheLastEightCharactersComparedExactly) {
    const std::string wire(editorToken(EditorKind::Wire));
    struct Case {
        std::string args;
        std::optional<EditorKind> want;
    } cases[] = {
        {"", std::nullopt},
        {wire + " ", std::nullopt},                        // a blank after the token
        {"/opt/Kolvar/Tabulo " + wire, EditorKind::Wire},  // text before it counts for nothing
        {" " + wire, EditorKind::Wire},
        {"/lNWire7", std::nullopt},  // other letter case
        {"/LnWire", std::nullopt},   // too short
        {"LnWire7/", std::nullopt},
        {"中文" + std::string(editorToken(EditorKind::Bobbin)), EditorKind::Bobbin},
    };
    for (const auto& c : cases) EXPECT_EQ(editorFor(c.args), c.want) << "[" << c.args << "]";
    for (const auto& t : kEditorTokens) {
        EXPECT_EQ(editorFor(std::string(t.token)), t.kind);
        EXPECT_EQ(t.token.size(), 8u);
        EXPECT_EQ(t.token[0], '/');
        for (char ch : t.token.substr(1)) EXPECT_TRUE(ch > ' ' && ch < 127) << t.token;
    }
    EXPECT_EQ(tokenOf("abc"), "abc");
    EXPECT_EQ(tokenOf("x 中文/1234567"), "/1234567");
    EXPECT_EQ(argumentString({"a", "b c", "/LnWire7"}), "a b c /LnWire7");
}

TEST(TabuloStart, KolvarMustStandInTheFolderAsAPlainFileOfAnyLetterCase) {
    TempDir dir;
    EXPECT_FALSE(mainProgramPresent(dir.str()));
    fs::create_directory(dir.path() / "Kolvar");  // a folder of that name does not count
    EXPECT_FALSE(mainProgramPresent(dir.str()));
    fs::remove(dir.path() / "Kolvar");
    test::writeBytes(dir.path() / "KOLVAR", "x");
    EXPECT_TRUE(mainProgramPresent(dir.str()));
    EXPECT_TRUE(mainProgramPresent(dir.str() + "/"));
}

// ---------------------------------------------------------------------------------------
// Catalogue

TEST(TabuloCatalog, HoldsItsOwnTextsAndComposesTheMessageForm) {
    for (int id : {1031, 1032, 1033, 1034, 1035, 1036, 1037, 1050, 1051, 1052, 1078, 1079, 1080, 1900,
                   1901, 1902, 1912, 1913, 1914, 1915, 1916, 2001, 2005, 2098, 2099, 2100, 2101})
        EXPECT_TRUE(hasCatalogText(id)) << id;
    EXPECT_EQ(catalogText(tabulo::msg::LeaveUnsavedQuestion), "数据修改后没有保存，是否继续退出？ ");
    EXPECT_EQ(catalogText(tabulo::msg::NotStored), "以下数据类型或长度不符，没有保存： ");
    EXPECT_EQ(catalogText(tabulo::msg::LineLibMissing), "Lib 文件夹中找不到 LineLib.Mdb 文件！ ");
    const MessageBoxRequest r =
        composeMessage(tabulo::msg::NoColourName, tabulo::msg::TitleInput, MessageIcon::Information);
    EXPECT_EQ(r.text, "错误代码：1050\r\n\r\n颜色名称没有输入。 ");
    EXPECT_EQ(r.title, " 数据输入错误");
    ScriptedMessageBox box;
    box.answer(MessageAnswer::No);
    EXPECT_FALSE(askLeaveUnsaved(box));
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].title, " 数据保存提示");
    EXPECT_EQ(box.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(box.shown()[0].icon, MessageIcon::Exclamation);
}

// ---------------------------------------------------------------------------------------
// Captions

TEST(TabuloCaptions, FollowTheLibraryAndTheOpenTableExactly) {
    struct Case {
        const char* kind;
        const char* table;
        const char* name;
        const char* want;
    } cases[] = {
        {"TechLib.mdb", "Frequency", "Frequency", "工作频率表"},
        {"TechLib.mdb", "Frequency", "Value", "数据"},
        {"TechLib.mdb", "CheckSubject", "CheckSubject", "安全项目表"},
        {"TechLib.mdb", "CheckSubject", "RelateTab", "关联数据表名"},
        {"TechLib.mdb", "CheckSubject", "Value", "Value"},
        {"TechLib.mdb", "CobMaterial", "Name", "材料名"},
        {"TechLib.mdb", "Frequency", "Name", "数据项名"},
        {"TechLib.mdb", "Unknown", "Unknown", "Unknown"},
        {"TechLib.mdb", "Frequency", "frequency", "frequency"},
        {"WorkLib.mdb", "Group", "Group", "初级基准"},
        {"WorkLib.mdb", "NumbTabSN", "Name", "标注"},
        {"IsoMLib.mdb", "EI1", "EI1", "绝缘配置表EI1"},
        {"IsoMLib.mdb", "EI1", "Thick", "每层厚度(mm)"},
        {"IsoMLib.mdb", "EI1", "Extra", "绝缘配置表Extra"},
        {"IsoMLib.mdb", "IsoMaterial", "UnitEndureVol", "抗电强度(V/\u03bcm)"},
        {"IsoMLib.mdb", "IsoMaterial", "IsoMaterial", "绝缘材料表"},
        {"IsoMLib.mdb", "Plug", "Model", "型号规格"},
        {"isomlib.mdb", "Plug", "Model", "Model"},
        {"", "Plug", "Model", "Model"},
        {"IsoMLib.mdb", "", "Model", "Model"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCaption(c.kind, c.table, c.name), c.want) << c.kind << " " << c.name;
    // The micro sign is the Greek small letter mu, U+03BC.
    EXPECT_NE(GetCaption("IsoMLib.mdb", "IsoMaterial", "UnitEndureVol").find("\xce\xbc"), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Row table

TEST(TabuloRowTable, InsertAndDeleteFollowTheCurrentRow) {
    struct Case {
        int rows, current;
        bool insert;
        std::vector<int> want;  // row values after, 0 for the new row
        int newRow;
    } cases[] = {
        {5, 2, true, {1, 0, 2, 3, 4, 5}, 2},  // before the last: takes the current row's place
        {5, 5, true, {1, 2, 3, 4, 5, 0}, 6},  // the last row current: appended
        {5, 0, true, {1, 2, 3, 4, 5, 0}, 6},  // none current: appended
        {5, 2, false, {1, 3, 4, 5}, 2},
        {5, 5, false, {1, 2, 3, 4}, 4},     // the last goes, the new last is current
        {5, 0, false, {1, 2, 3, 4, 5}, 0},  // none current: nothing
        {1, 1, false, {1}, 1},              // the last remaining row stays
    };
    for (const auto& c : cases) {
        RowTable<int> t;
        std::vector<int> init;
        for (int i = 1; i <= c.rows; ++i) init.push_back(i);
        t.assign(init);
        t.setCurrent(c.current);
        if (c.insert)
            EXPECT_EQ(t.insert(0), c.newRow);
        else {
            EXPECT_EQ(t.remove(), c.want.size() < init.size());
            EXPECT_EQ(t.current(), c.newRow);
        }
        EXPECT_EQ(t.rows(), c.want) << c.rows << "/" << c.current;
    }
}

// ---------------------------------------------------------------------------------------
// Positional save

class PositionalSaveTest : public ::testing::Test {
protected:
    struct NameRow {
        std::string name;
        double v = 0;
        int origin = 0;
    };
    PositionalSaveTest() {
        db::Database d = db::Database::create(path());
        d.execScript("CREATE TABLE \"T\" (\"ID\" COUNTER, \"Name\" TEXT(4), \"V\" SINGLE);");
        db::Recordset rs = d.openTable("T");
        for (int i = 1; i <= 8; ++i) {
            rs.AddNew();
            rs.set("Name", db::Value("r" + std::to_string(i)));
            rs.set("V", db::Value(i * 1.5));
            rs.Update();
        }
    }
    std::string path() const { return dir / "t.mdb"; }
    static db::TableLayout<NameRow> layout(const std::string& table = "T") {
        return {table,
                [table](db::Database& d) {
                    std::vector<NameRow> out;
                    db::Recordset rs = d.openTable(table);
                    if (rs.RecordCount() > 0)
                        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
                            out.push_back({rs.get("Name").textOrEmpty(),
                                           rs.get("V").isNull() ? 0 : rs.get("V").toDouble(),
                                           static_cast<int>(out.size()) + 1});
                    return out;
                },
                {{"Name", [](const NameRow& r) { return db::Value(r.name); }},
                 {"V", [](const NameRow& r) { return db::Value(r.v); }}}};
    }
    template <class Rule>
    static db::LibraryTable<NameRow> table(Rule rule, const std::string& name = "T") {
        return {layout(name), std::move(rule),
                [](const NameRow& a, const NameRow& b) { return a.name == b.name; }};
    }
    // Row i (1-based) named names[i - 1], its value 10 i, over the table by place.
    void save(const std::vector<std::string>& names, const std::string& table = "T") {
        db::Database d = db::Database::open(path());
        db::saveTable(d, PositionalSaveTest::table(db::anyRows<NameRow>(), table),
                      [&](const std::vector<NameRow>& stored) {
                          std::vector<NameRow> rows;
                          for (size_t i = 0; i < names.size(); ++i)
                              rows.push_back({names[i], (i + 1) * 10.0, 0});
                          return db::byPlace(std::move(rows), stored.size());
                      });
    }
    TempDir dir;
};

TEST_F(PositionalSaveTest, RowsOverRecordsByPositionIdsKept) {
    save({"a", "b", "c", "d", "e"});  // 5 rows over 8 records
    auto t = dump(path(), "T");
    ASSERT_EQ(t.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t[static_cast<size_t>(i)]["ID"], std::to_string(i + 1));
        EXPECT_EQ(t[static_cast<size_t>(i)]["V"], std::to_string((i + 1) * 10));
    }
    EXPECT_EQ(t[4]["Name"], "e");
    save({"a", "b", "c", "d", "e", "f", "g", "h"});  // 8 rows over 5 records: 3 appended
    t = dump(path(), "T");
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[7]["Name"], "h");
    EXPECT_EQ(t[7]["ID"], "8");                      // a new record takes the number the table gives it
    save({"1", "2", "3", "4", "5", "6", "7", "8"});  // as many rows as records
    t = dump(path(), "T");
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[0]["ID"], "1");
    EXPECT_EQ(t[7]["Name"], "8");
}

TEST_F(PositionalSaveTest, ARefusedValueInTheLastRowLeavesTheTableAsItWas) {
    const auto before = dump(path(), "T");
    // Fewer rows (the deletions would come last) and a name too long for its field in the last row.
    EXPECT_THROW(save({"a", "b", "c", "d", "toolong"}), db::DbError);
    EXPECT_EQ(dump(path(), "T"), before);
    EXPECT_THROW(save({"a", "b", "c", "d", "e", "f", "g", "h", "i", "toolong"}), db::DbError);
    EXPECT_EQ(dump(path(), "T"), before);
    // A table without records takes the rows as records of its own.
    db::Database d = db::Database::open(path());
    d.execScript("CREATE TABLE \"E\" (\"Name\" TEXT(4), \"V\" SINGLE);");
    d.close();
    save({"x"}, "E");
    ASSERT_EQ(dump(path(), "E").size(), 1u);
    EXPECT_EQ(dump(path(), "E")[0]["Name"], "x");
}

// A save writes only the cells whose value changes, and judges the table as it then stands by the
// table's rule: a row that breaks it refuses the whole save, nothing written, the row and the rule
// named, and whether the row is one the save wrote. A table made without a working rule, or a save
// run outside a transaction, writes nothing at all.
TEST_F(PositionalSaveTest, TheTableAsItWouldStandIsJudgedByItsRequiredRule) {
    const auto before = dump(path(), "T");
    // No name may be "bad": the rule sees the rows as read back inside the transaction.
    const auto noBadName = [](const std::vector<NameRow>& rows) -> db::RuleResult {
        for (size_t k = 0; k < rows.size(); ++k)
            if (rows[k].name == "bad") return db::RuleBreak{static_cast<int>(k) + 1, "no bad name"};
        return std::nullopt;
    };
    auto rename = [](int place, const std::string& name) {
        return [place, name](const std::vector<NameRow>& stored) {
            db::TableAfter<NameRow> after = db::asStored(stored);
            after.rows[static_cast<size_t>(place - 1)].name = name;
            return after;
        };
    };
    db::Database d = db::Database::open(path());
    try {
        db::saveTable(d, table(noBadName), rename(3, "bad"));
        ADD_FAILURE() << "a row breaking the rule was saved";
    } catch (const db::RowsBreakRule& e) {
        EXPECT_EQ(e.table(), "T");
        EXPECT_EQ(e.row(), 3);
        EXPECT_EQ(e.rule(), "no bad name");
        EXPECT_EQ(e.cause(), db::BreakCause::Written);  // the save's own row
    }
    EXPECT_EQ(dump(path(), "T"), before);
    // A table cannot be made without a rule, nor with one that may be empty.
    static_assert(!std::is_constructible_v<db::LibraryTable<NameRow>, db::TableLayout<NameRow>,
                                           db::TableRule<NameRow>, db::SameRecord<NameRow>>);
    static_assert(!std::is_constructible_v<db::LibraryTable<NameRow>, db::TableLayout<NameRow>,
                                           std::nullptr_t, db::SameRecord<NameRow>>);
    static_assert(
        !std::is_constructible_v<db::LibraryTable<NameRow>, db::TableLayout<NameRow>,
                                 db::RuleResult (*)(const std::vector<NameRow>&), db::SameRecord<NameRow>>);
    EXPECT_THROW(db::saveRows(d, table(noBadName), rename(3, "ok")), db::DbError);
    EXPECT_EQ(dump(path(), "T"), before);

    // A row the save leaves as stored that broke the rule before the save refuses it too, named as
    // a damage that stood, not the save's own.
    d.execScript("UPDATE \"T\" SET \"Name\" = 'bad' WHERE \"ID\" = 6;");
    const auto damaged = dump(path(), "T");
    try {
        db::saveTable(d, table(noBadName), rename(2, "fine"));
        ADD_FAILURE() << "a table breaking the rule was saved";
    } catch (const db::RowsBreakRule& e) {
        EXPECT_EQ(e.row(), 6);
        EXPECT_EQ(e.cause(), db::BreakCause::Stood);
    }
    EXPECT_EQ(dump(path(), "T"), damaged);
    d.execScript("UPDATE \"T\" SET \"Name\" = 'r6' WHERE \"ID\" = 6;");

    // A sound change goes in, and only the cell it changes: the rest of the table is as it was.
    const auto standing = db::saveTable(d, table(noBadName), rename(3, "ok"));
    ASSERT_EQ(standing.size(), 8u);
    EXPECT_EQ(standing[2].name, "ok");
    auto t = dump(path(), "T");
    EXPECT_EQ(t[2]["Name"], "ok");
    EXPECT_EQ(t[2]["V"], "4.5");
    t[2]["Name"] = before[2].at("Name");
    EXPECT_EQ(t, before);
}

// Whose a break is, for an editor that holds the whole table (its rows laid by place over the
// records it loaded, mergeByPlace): record 6's value pushed past the rule by another program after
// the load is that program's change (Met: the reload offered), one that stood at the load a damage
// (Stood: mended in the editor). Either is named where the editor holds the row: 7 after a row
// inserted above it. Nothing is written.
TEST_F(PositionalSaveTest, ABreakIsToldByWhetherItStoodAtTheLoadAndNamedWhereTheEditorHoldsIt) {
    const auto bounded = [](const std::vector<NameRow>& rows) -> db::RuleResult {
        for (size_t k = 0; k < rows.size(); ++k)
            if (rows[k].v > 1000)
                return db::RuleBreak{static_cast<int>(k) + 1,
                                     "V " + std::to_string(static_cast<int>(rows[k].v)) + " > 1000"};
        return std::nullopt;
    };
    struct Case {
        const char* what;
        bool brokenAtLoad, insertAbove;
        db::BreakCause cause;
        int row;
    };
    const Case cases[] = {
        {"broken after the load", false, false, db::BreakCause::Met, 6},
        {"broken after the load, a row inserted above", false, true, db::BreakCause::Met, 7},
        {"broken at the load", true, false, db::BreakCause::Stood, 6},
        {"broken at the load, a row inserted above", true, true, db::BreakCause::Stood, 7},
    };
    db::Database d = db::Database::open(path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.execScript("UPDATE \"T\" SET \"V\" = 9 WHERE \"ID\" = 6;");
        const std::string slip = "UPDATE \"T\" SET \"V\" = 5000 WHERE \"ID\" = 6;";
        if (c.brokenAtLoad) d.execScript(slip);
        const std::vector<NameRow> loaded = layout().read(d);
        RowTable<NameRow> rows;
        rows.assign(loaded);
        rows[2].v = 99;  // the user's edit
        if (c.insertAbove) {
            rows.setCurrent(3);
            rows.insert(NameRow{"new", 1, 0});
        }
        if (!c.brokenAtLoad) d.execScript(slip);
        const auto before = dump(path(), "T");
        try {
            db::saveTable(d, table(bounded), [&](const std::vector<NameRow>& stored) {
                std::vector<int> origins;
                for (const NameRow& r : rows.rows()) origins.push_back(r.origin);
                return db::mergeByPlace("T", loaded, rows.rows(), stored, origins, table(bounded).sameRecord,
                                        [](NameRow& r, const NameRow& was, const NameRow& now) {
                                            if (r.v == was.v) r.v = now.v;
                                        });
            });
            ADD_FAILURE() << "a table breaking its rule was saved";
        } catch (const db::RowsBreakRule& e) {
            EXPECT_EQ(e.cause(), c.cause);
            EXPECT_EQ(e.row(), c.row);
            EXPECT_EQ(e.rule(), "V 5000 > 1000");
        }
        EXPECT_EQ(dump(path(), "T"), before);
    }
}

// A writer that sets a value by record finds the one record that is the record it read: nothing
// when none is, and a refusal when more than one is, which it could not tell apart; of several, a
// table may tell the one as read apart by what else the writer read.
TEST_F(PositionalSaveTest, AWriterFindsTheOneRecordItReadNeverOneOfSeveral) {
    db::Database d = db::Database::open(path());
    d.execScript("UPDATE \"T\" SET \"V\" = 99 WHERE \"ID\" IN (3, 5);");
    const std::vector<NameRow> rows = layout().read(d);
    const auto sameV = [](const NameRow& a, const NameRow& b) { return a.v == b.v; };
    const db::LibraryTable<NameRow> byValue(layout(), db::anyRows<NameRow>(), sameV, sameV);
    EXPECT_EQ(byValue.find(rows, NameRow{"", 6, 0}), std::optional<size_t>(3));
    EXPECT_EQ(byValue.find(rows, NameRow{"", 7, 0}), std::nullopt);
    try {
        (void)byValue.find(rows, NameRow{"", 99, 0});
        ADD_FAILURE() << "one of two records was taken for the one read";
    } catch (const db::RecordNotOne& e) {
        EXPECT_EQ(e.table(), "T");
        EXPECT_EQ(e.count(), 2u);
    }
    const db::LibraryTable<NameRow> asRead(
        layout(), db::anyRows<NameRow>(), sameV, sameV,
        [](const NameRow& a, const NameRow& b) { return a.name == b.name; });
    EXPECT_EQ(asRead.find(rows, NameRow{"r5", 99, 0}), std::optional<size_t>(4));
    EXPECT_THROW((void)asRead.find(rows, NameRow{"r9", 99, 0}), db::RecordNotOne);
}

// Whatever ends the work, not only a database error: the records written before it are rolled
// back, the very exception reaches the caller, and no transaction stays open on the connection.
TEST_F(PositionalSaveTest, AnyExceptionInsideTheWorkRollsBackAndGoesOn) {
    struct Stop {};
    const auto before = dump(path(), "T");
    db::Database d = db::Database::open(path());
    auto writeThenStop = [&](auto thrown) {
        inTransaction(d, [&] {
            db::Recordset rs = d.openTable("T");
            rs.Edit();
            rs.set("Name", db::Value("x"));
            rs.Update();
            rs.AddNew();
            rs.set("Name", db::Value("y"));
            rs.Update();
            rs.Close();
            throw thrown;
        });
    };
    EXPECT_THROW(writeThenStop(Stop{}), Stop);
    EXPECT_EQ(dump(path(), "T"), before);
    EXPECT_THROW(writeThenStop(std::runtime_error("stop")), std::runtime_error);
    EXPECT_EQ(dump(path(), "T"), before);
    // The connection takes a new transaction, and work that returns is committed.
    inTransaction(d, [&] {
        db::Recordset rs = d.openTable("T");
        rs.Edit();
        rs.set("Name", db::Value("z"));
        rs.Update();
        rs.Close();
    });
    d.close();
    EXPECT_EQ(dump(path(), "T")[0]["Name"], "z");
}

// The save that keeps what another program stored since the load: a value that program changed
// after the load stays unless the user changed it too, and the read of the records as they are
// now holds the same write lock as the write, so that a write the other program makes while the
// save reads waits for the commit instead of being read too early and then written over.
TEST_F(PositionalSaveTest, KeepingStoredValuesReadsAndWritesUnderOneLock) {
    struct Row {
        std::string name;
        int origin = 0;
    };
    auto readNames = [](db::Database& d, const std::string& table) {
        std::vector<Row> out;
        db::Recordset rs = d.openTable(table);
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            out.push_back({rs.get("Name").toText(), static_cast<int>(out.size()) + 1});
        return out;
    };
    db::Database d = db::Database::open(path());
    const std::vector<Row> loaded = readNames(d, "T");
    RowTable<Row> rows;
    rows.assign(loaded);
    rows[1].name = "u1";  // the user's edits: record 1 renamed, record 8 dropped, a row added
    rows.setCurrent(8);
    ASSERT_TRUE(rows.remove());
    rows.insert(Row{"new", 0});
    // Another program renames records 1 and 2 after the load.
    db::Database other = db::Database::open(path(), 0);
    other.execScript("UPDATE \"T\" SET \"Name\" = 'k' || \"ID\" WHERE \"ID\" <= 2;");

    bool waited = false;
    db::TableLayout<Row> layout{
        "T",
        [&](db::Database& db) {
            std::vector<Row> stored = readNames(db, "T");
            try {
                other.execScript("UPDATE \"T\" SET \"Name\" = 'k3' WHERE \"ID\" = 3;");
            } catch (const db::DbError&) {
                waited = true;  // the table is locked: the write would wait for the commit
            }
            return stored;
        },
        {{"Name", [](const Row& r) { return db::Value(r.name); }}}};
    saveRowsByPlace(
        d,
        db::LibraryTable<Row>(layout, db::anyRows<Row>(),
                              [](const Row&, const Row&) { return true; }),  // names are values here
        rows, loaded, [](Row& r, const Row& was, const Row& now) {
            if (r.name == was.name) r.name = now.name;
        });
    EXPECT_TRUE(waited);

    std::vector<std::string> names;
    for (const auto& r : dump(path(), "T")) names.push_back(r.at("Name"));
    EXPECT_EQ(names, (std::vector<std::string>{"u1", "k2", "r3", "r4", "r5", "r6", "r7", "new"}));
    ASSERT_EQ(rows.count(), 8);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(rows[i].name, names[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(rows[i].origin, i);  // row i is record i now
    }
    // After the commit the other program's write goes in.
    other.execScript("UPDATE \"T\" SET \"Name\" = 'k3' WHERE \"ID\" = 3;");
    EXPECT_EQ(dump(path(), "T")[2]["Name"], "k3");
}

// ---------------------------------------------------------------------------------------
// Configuration tables

TEST(TabuloConfigTables, NamesAreCheckedBeforeAnySql) {
    struct Case {
        std::string name;
        bool ok;
    } cases[] = {
        {"New", true},
        {"绝缘配置2", true},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
        {"", false},
        {"a\tb", false},
        {"a.b", false},
        {"a!b", false},
        {"a`b", false},
        {"a[b", false},
        {"a]b", false},
        {"a\"b", false},
        {"MSysX", false},
        {"msysX", true},
        {"sqlite_x", false},
        {"SQLite_x", false},
        {"a'b; DROP TABLE EI1", true},  // only ever quoted, never run
    };
    for (const auto& c : cases) EXPECT_EQ(configNameAcceptable(c.name), c.ok) << c.name;
}

TEST(TabuloConfigTables, CreateSeedsEighteenLayersAndDeleteNeedsTheExactName) {
    ProgramCopy prog;
    const std::string iso = prog.path("Lib/IsoMLib.mdb");
    EXPECT_EQ(createConfigTable(iso, "  ").outcome, ConfigOutcome::Nothing);
    EXPECT_EQ(createConfigTable(iso, "a.b").outcome, ConfigOutcome::Refused);
    EXPECT_EQ(createConfigTable(iso, " New ").outcome, ConfigOutcome::Created);
    auto t = dump(iso, "New");
    ASSERT_EQ(t.size(), 18u);
    EXPECT_EQ(t[0]["ID"], "1");
    EXPECT_EQ(t[0]["LayerName"], "底层1");
    EXPECT_EQ(t[17]["LayerName"], "次级外包2");
    EXPECT_EQ(t[17]["ID"], "18");
    EXPECT_EQ(t[5]["Material"], "<null>");
    EXPECT_EQ(t[5]["LayerNumb"], "0");
    EXPECT_EQ(t[5]["Thick"], "0");
    EXPECT_EQ(t[5]["Cost"], "0");
    // A duplicate in any letter case: the description of error 3010, the table unchanged.
    const ConfigResult dup = createConfigTable(iso, "nEW");
    EXPECT_EQ(dup.outcome, ConfigOutcome::Duplicate);
    EXPECT_EQ(dup.description, db::DbError("x", db::kDbErrTableExists).description());
    EXPECT_EQ(dump(iso, "New"), t);
    // Delete: exactly the name, blanks and letter case included.
    EXPECT_EQ(deleteConfigTable(iso, "new").outcome, ConfigOutcome::NotFound);
    EXPECT_EQ(deleteConfigTable(iso, " New").outcome, ConfigOutcome::NotFound);
    {
        // The file held by another connection: nothing deleted.
        db::Database other = db::Database::openExclusive(iso);
        EXPECT_EQ(deleteConfigTable(iso, "New").outcome, ConfigOutcome::Refused);
    }
    EXPECT_TRUE(db::Database::open(iso).hasTable("New"));
    EXPECT_EQ(deleteConfigTable(iso, "New").outcome, ConfigOutcome::Deleted);
    EXPECT_FALSE(db::Database::open(iso).hasTable("New"));
    EXPECT_EQ(deleteConfigTable(iso, "CfgDef").outcome, ConfigOutcome::Deleted);  // no name is protected
    TempDir empty;
    EXPECT_EQ(createConfigTable(empty / "IsoMLib.mdb", "New").outcome, ConfigOutcome::Nothing);
}

// ---------------------------------------------------------------------------------------
// Wire and colour tables

TEST(TabuloWireTable, FillPricesDownAndClear) {
    struct Case {
        std::vector<float> prices;
        bool ok;
        std::vector<float> want;
    } cases[] = {
        {{5, 0, 0, 7, 0}, true, {5, 5, 5, 7, 7}},
        {{0, 3, 0}, false, {0, 3, 0}},
        {{-1, 3, 0}, false, {-1, 3, 0}},
        {{1.23456f, 0, 2}, true, {1.2346f, 1.2346f, 2}},
    };
    for (const auto& c : cases) {
        WireRows rows;
        std::vector<WireRow> init;
        for (float p : c.prices) {
            WireRow r;
            r.v[kWirePrice] = p;
            init.push_back(r);
        }
        rows.assign(init);
        EXPECT_EQ(fillPricesDown(rows), c.ok);
        for (int i = 1; i <= rows.count(); ++i) EXPECT_FLOAT_EQ(rows[i].v[kWirePrice], c.want[size_t(i - 1)]);
        clearPrices(rows);
        for (int i = 1; i <= rows.count(); ++i) EXPECT_EQ(rows[i].v[kWirePrice], 0);
    }
    EXPECT_TRUE(isNumberedWireTable("AWG"));
    EXPECT_TRUE(isNumberedWireTable("SWG"));
    EXPECT_FALSE(isNumberedWireTable("awg"));
    EXPECT_FALSE(isNumberedWireTable("Awg"));
}

TEST(TabuloColourTable, ComponentsReadAsTheLeadingWholeNumber) {
    struct Case {
        const char* text;
        std::optional<int32_t> want;
    } cases[] = {{"300", 300},
                 {"3.5", 4},
                 {"2.5", 2},
                 {"abc", 0},
                 {"", 0},
                 {" -7x", -7},
                 {"99999999999", std::nullopt},
                 {"1e999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(componentOf(c.text), c.want) << c.text;
    EXPECT_EQ(shownComponent(300), 255);
    EXPECT_EQ(shownComponent(-4), 0);
}

// Saved unchanged, every wire table and the colour table keep every field of every record.
TEST(TabuloLibraries, UnchangedSavesKeepEveryFieldOfEveryRecord) {
    ProgramCopy prog;
    const std::string line = prog.path("Lib/LineLib.mdb");
    const auto tables = listWireTables(line);
    ASSERT_GE(tables.size(), 7u);
    for (const auto& t : tables) {
        const auto before = dump(line, t);
        WireRows rows;
        rows.assign(loadWireTable(line, t));
        ASSERT_EQ(rows.count(), static_cast<int>(before.size())) << t;
        saveWireTable(line, t, rows, rows.rows());
        EXPECT_EQ(dump(line, t), before) << t;
    }
    const std::string work = prog.path("Lib/WorkLib.mdb");
    const auto before = dump(work, "Color");
    ColourRows colours;
    colours.assign(loadColours(work));
    saveColours(work, colours, colours.rows());
    EXPECT_EQ(dump(work, "Color"), before);
}

// After an edited save Kolvar reads the wire table as the editor left it.
TEST(TabuloLibraries, KolvarReadsAnEditedWireTable) {
    ProgramCopy prog;
    const std::string line = prog.path("Lib/LineLib.mdb");
    WireRows rows;
    rows.assign(loadWireTable(line, "GB6109_1_90-2"));
    const std::vector<WireRow> loaded = rows.rows();
    const int n = rows.count();
    rows.setCurrent(n);
    rows.remove();
    rows[1].v[kWirePrice] = 99.5f;
    saveWireTable(line, "GB6109_1_90-2", rows, loaded);
    AppContext ctx;
    ctx.Dirs.setProgramDir(prog.dir().string());
    mdlData::LoadLineLib(ctx);
    EXPECT_EQ(ctx.LastMessageCode, 0);
    EXPECT_EQ(ctx.Caches.PriLineData.upper1(), n - 1);
    EXPECT_FLOAT_EQ(ctx.Caches.PriLineData(1, 5), 99.5f);
}

// ---------------------------------------------------------------------------------------
// General table

TEST(TabuloGeneralTable, ListsTheTablesOfEachLibraryKind) {
    ProgramCopy prog;
    auto has = [](const std::vector<std::string>& v, const char* n) {
        return std::find(v.begin(), v.end(), n) != v.end();
    };
    const auto tech = listGeneralTables(prog.path("Lib/TechLib.mdb"), libraryKindOf("TechLib.mdb"));
    EXPECT_FALSE(has(tech, "TransformerType"));
    EXPECT_TRUE(has(tech, "Frequency"));
    const auto work = listGeneralTables(prog.path("Lib/WorkLib.mdb"), libraryKindOf("WorkLib.mdb"));
    EXPECT_FALSE(has(work, "Color"));
    EXPECT_TRUE(has(work, "Group"));
    const auto iso = listGeneralTables(prog.path("Lib/IsoMLib.mdb"), libraryKindOf("IsoMLib.mdb"));
    for (const char* n : {"EI1", "CfgDef", "GEB1", "IsoMaterial", "Plug"}) EXPECT_TRUE(has(iso, n)) << n;
    EXPECT_EQ(libraryKindOf("techlib.mdb"), LibraryKind::None);
    EXPECT_EQ(libraryKindOf("TechLib.MDB"), LibraryKind::None);
    EXPECT_TRUE(listGeneralTables(prog.path("Lib/TechLib.mdb"), LibraryKind::None).empty());
}

// Kolvar reads a new configuration filled in through the general table, while the editor holds
// the table open; a write by another connection between the editor's load and save survives.
TEST(TabuloGeneralTable, NewConfigurationFilledInIsReadByKolvarAlongsideTheEditor) {
    ProgramCopy prog;
    const std::string iso = prog.path("Lib/IsoMLib.mdb");
    ASSERT_EQ(createConfigTable(iso, "Cfg2").outcome, ConfigOutcome::Created);
    GeneralTable g;
    ASSERT_TRUE(g.open(iso, "Cfg2"));
    EXPECT_EQ(g.recordCount(), 18);
    EXPECT_EQ(g.fieldNames(),
              (std::vector<std::string>{"LayerName", "Material", "LayerNumb", "Thick", "Cost"}));
    for (int k = 1; k <= 18; ++k) {
        if (k > 1) {
            ASSERT_TRUE(g.next());
        }
        EXPECT_TRUE(g.save({"", "聚酯薄膜", "2", "0.05", ""}, g.shown()->values).empty());
        // Kolvar reads the same file while the editor holds it.
        AppContext ctx;
        ctx.Dirs.setProgramDir(prog.dir().string());
        ctx.Design.IsoTable = "Cfg2";
        mdlData::LoadIsoMt(ctx);
        // Filled part-way, the configuration is sound at every save (a layer not yet filled is
        // none), and Kolvar reads the layers saved so far and none beyond them.
        EXPECT_EQ(ctx.LastMessageCode, 0) << "after layer " << k;
        for (int layer = 1; layer <= 18; ++layer)
            EXPECT_FLOAT_EQ(ctx.Caches.IsoLibThick(layer), layer <= k ? 0.1f : 0.0f)
                << "layer " << layer << " after layer " << k;
    }
    // Another connection writes record 1 between the editor's reads and its save of record 18.
    {
        db::Database other = db::Database::open(iso);
        db::Recordset rs = other.openTable("Cfg2");
        rs.MoveFirst();
        rs.Edit();
        rs.set("Cost", db::Value(3.25));
        rs.Update();
    }
    // A save while Kolvar is part-way through a read of the same table.
    {
        db::Database reader = db::Database::open(iso);
        db::Recordset rs = reader.openTable("Cfg2");
        rs.MoveFirst();
        EXPECT_EQ(rs.get("LayerName").toText(), "底层1");
        EXPECT_TRUE(g.save({"", "", "", "", "1.5"}, g.shown()->values).empty());
        rs.MoveNext();
        EXPECT_EQ(rs.get("LayerName").toText(), "底层2");
    }
    auto t = dump(iso, "Cfg2");
    EXPECT_EQ(t[0]["Cost"], "3.25");
    EXPECT_EQ(t[17]["Cost"], "1.5");
    EXPECT_EQ(t[17]["LayerName"], "次级外包2");
    // A value the field cannot take is refused, the others stored.
    EXPECT_EQ(g.save({"", "纸", "two", "", ""}, g.shown()->values), std::vector<int>{3});
    EXPECT_EQ(dump(iso, "Cfg2")[17]["Material"], "纸");
    EXPECT_EQ(dump(iso, "Cfg2")[17]["LayerNumb"], "2");
}
