// The recordset layer on temporary databases: stored order, Null against empty, the declared
// types and their refusals, awkward but legal names, refused names, file lookup.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <string_view>

#include "db/Database.h"
#include "support/EndAtEachStep.h"
#include "support/OrdinaryUser.h"
#include "support/SharedFolder.h"
#include "support/TestSupport.h"

using namespace kolvar::db;
using kolvar::test::TempDir;

namespace {

const char* kSchema = R"sql(
CREATE TABLE "SysIron" ("SpecID" TEXT(10), "a" SINGLE, "b" DOUBLE, "n" INTEGER, "l" LONG,
                        "c" CURRENCY, "y" YESNO, "m" MEMO, "d" DATETIME);
CREATE TABLE "MSysObjects" ("x" LONG);
CREATE TABLE "Order" ("Name" TEXT(20), "Qty" LONG);
CREATE TABLE "Group" ("Name" TEXT(20));
CREATE TABLE "GB6109_1_90-2" ("Dia" SINGLE);
CREATE TABLE "msysLower" ("x" LONG);
CREATE TABLE "Auto" ("ID" COUNTER, "Name" TEXT(10));
)sql";

struct DbRecordset : ::testing::Test {
    TempDir tmp;
    std::string file = tmp / "Lib.mdb";
    Database db = makeDb(file);

    static Database makeDb(const std::string& f) {
        Database d = Database::create(f);
        d.execScript(kSchema);
        return d;
    }
    // Adds records with the given names to a table that has a "Name" field.
    void addNames(const std::string& table, std::initializer_list<const char*> names) {
        Recordset rs = db.openTable(table);
        for (const char* n : names) {
            rs.AddNew();
            rs.set("Name", n);
            rs.Update();
        }
    }
    std::vector<std::string> namesInOrder(const std::string& table) {
        Recordset rs = db.openTable(table);
        std::vector<std::string> out;
        for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.get("Name").textOrEmpty());
        return out;
    }
};

TEST_F(DbRecordset, TablesListedInCreationOrderWithoutSystemTables) {
    EXPECT_EQ(db.tableNames(),
              (std::vector<std::string>{"SysIron", "Order", "Group", "GB6109_1_90-2", "msysLower", "Auto"}));
    EXPECT_TRUE(db.hasTable("MSysObjects"));  // hidden from the list, still a table
    EXPECT_FALSE(db.hasTable("order"));       // exact name test
}

TEST_F(DbRecordset, ReservedWordsAndPunctuationWorkAsNames) {
    for (const char* t : {"Order", "Group"}) {
        addNames(t, {"x", "y"});
        EXPECT_EQ(namesInOrder(t), (std::vector<std::string>{"x", "y"})) << t;
    }
    Recordset rs = db.openTable("GB6109_1_90-2");
    rs.AddNew();
    rs.set("Dia", 0.5);
    rs.Update();
    rs.MoveFirst();
    EXPECT_EQ(rs.get("Dia"), Value(0.5));
    db.createTable("a\"b c", {{"we\"ird", FieldType::Long, 0}});
    Recordset q = db.openTable("a\"b c");
    q.AddNew();
    q.set("we\"ird", 7);
    q.Update();
    q.MoveFirst();
    EXPECT_EQ(q.get("we\"ird"), Value(7));
}

TEST_F(DbRecordset, UnknownNamesAreRefusedBeforeAnySqlUsesThem) {
    std::vector<std::string> seen;
    sqlite3_trace_v2(
        db.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* stmt, void*) {
            static_cast<std::vector<std::string>*>(ctx)->push_back(
                sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            return 0;
        },
        &seen);
    for (std::string bad : {"Order\"", "x\"; DROP TABLE \"Group\"; --", "Nope", "", "sqlite_master"}) {
        EXPECT_THROW(db.openTable(bad), DbError) << bad;
        EXPECT_THROW(db.dropTable(bad), DbError) << bad;
        EXPECT_THROW(db.fields(bad), DbError) << bad;
        for (const auto& sql : seen)  // only the catalogue was read
            EXPECT_EQ(sql, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid") << bad;
        EXPECT_FALSE(seen.empty());
        seen.clear();
    }
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    EXPECT_TRUE(db.hasTable("Group"));
    Recordset rs = db.openTable("Order");
    rs.AddNew();
    EXPECT_THROW(rs.set("Name\"; --", "x"), DbError);
    EXPECT_THROW(rs.get("Missing"), DbError);
}

TEST_F(DbRecordset, TableAndFieldNamesMatchWithoutRegardToCase) {
    addNames("Order", {"a"});
    Recordset rs = db.openTable("ORDER");
    EXPECT_EQ(rs.tableName(), "Order");
    EXPECT_EQ(rs.get("NAME"), Value("a"));
}

TEST_F(DbRecordset, StoredOrderKeptAcrossDeletesAndAdds) {
    addNames("Order", {"a", "b", "c", "d"});
    {
        Recordset rs = db.openTable("Order");
        rs.MoveNext();  // b
        rs.Delete();
        EXPECT_THROW(rs.get("Name"), DbError);  // no current record after a delete
        EXPECT_THROW(rs.Delete(), DbError);
        rs.MoveNext();  // the record after the deleted one
        EXPECT_EQ(rs.get("Name"), Value("c"));
        EXPECT_EQ(rs.RecordCount(), 3);
        rs.AddNew();
        rs.set("Name", "e");
        rs.Update();
        EXPECT_EQ(rs.get("Name"), Value("c"));  // the current record stays
        EXPECT_EQ(rs.RecordCount(), 4);
        rs.MoveLast();
        EXPECT_EQ(rs.get("Name"), Value("e"));
    }
    addNames("Order", {"b"});
    EXPECT_EQ(namesInOrder("Order"), (std::vector<std::string>{"a", "c", "d", "e", "b"}));
}

TEST_F(DbRecordset, WalkingBoundsAndEmptyTable) {
    Recordset empty = db.openTable("Group");
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_TRUE(empty.BOF());
    EXPECT_TRUE(empty.EOF_());
    EXPECT_THROW(empty.MoveFirst(), DbError);
    EXPECT_THROW(empty.MoveLast(), DbError);
    EXPECT_THROW(empty.MoveNext(), DbError);
    EXPECT_THROW(empty.get("Name"), DbError);
    EXPECT_THROW(empty.Edit(), DbError);

    addNames("Order", {"a", "b", "c"});
    Recordset rs = db.openTable("Order");
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    EXPECT_THROW(rs.MoveNext(), DbError);
    rs.MovePrevious();
    EXPECT_EQ(rs.get("Name"), Value("c"));
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_THROW(rs.MovePrevious(), DbError);
    rs.MoveNext();
    EXPECT_EQ(rs.get("Name"), Value("a"));
    rs.Move(2);
    EXPECT_EQ(rs.get("Name"), Value("c"));
    rs.Move(-1);
    EXPECT_EQ(rs.get("Name"), Value("b"));
    rs.Close();
    EXPECT_THROW(rs.MoveFirst(), DbError);
}

TEST_F(DbRecordset, NullIsDistinctFromEmptyText) {
    Recordset rs = db.openTable("SysIron");
    rs.AddNew();
    rs.set("SpecID", "");
    rs.Update();
    rs.AddNew();
    rs.Update();  // nothing set: every field Null
    rs.MoveFirst();
    EXPECT_TRUE(rs.get("SpecID").isText());
    EXPECT_EQ(rs.get("SpecID").toText(), "");
    EXPECT_TRUE(rs.get("a").isNull());
    rs.MoveNext();
    EXPECT_TRUE(rs.get("SpecID").isNull());
    EXPECT_EQ(rs.get("SpecID").textOrEmpty(), "");
    EXPECT_THROW(rs.get("SpecID").toText(), DbError);
    EXPECT_THROW(rs.get("a").toDouble(), DbError);
    // Setting Null clears a value.
    rs.MoveFirst();
    rs.Edit();
    rs.set("SpecID", Value::null());
    rs.Update();
    EXPECT_TRUE(rs.get("SpecID").isNull());
}

struct StoreCase {
    const char* field;
    Value in;
    std::optional<Value> stored;  // nothing: refused
};

TEST_F(DbRecordset, DeclaredTypesConvertOrRefuse) {
    const StoreCase cases[] = {
        {"SpecID", "EI48", Value("EI48")},
        {"SpecID", "0123456789", Value("0123456789")},                      // exactly 10
        {"SpecID", "01234567890", std::nullopt},                            // 11 > TEXT(10)
        {"SpecID", "一二三四五六七八九十", Value("一二三四五六七八九十")},  // characters, not bytes
        {"SpecID", 1.5, Value("1.5")},                                      // number into text: its text form
        {"SpecID", 0.35, Value("0.35")},
        {"a", 0.1, Value(static_cast<double>(0.1f))},  // Single rounds to float
        {"a", " 2.5 ", Value(2.5)},
        {"a", "abc", std::nullopt},
        {"a", "", std::nullopt},
        {"a", "12abc", std::nullopt},
        {"a", 1e39, std::nullopt},
        {"b", 0.1, Value(0.1)},
        {"n", 32767, Value(32767)},
        {"n", 32768, std::nullopt},
        {"n", -32769, std::nullopt},
        {"n", 2.5, Value(2)},  // halves to even
        {"n", "3.5", Value(4)},
        {"l", 2147483647.0, Value(2147483647.0)},
        {"l", 2147483648.0, std::nullopt},
        {"c", 1.23456, Value(1.2346)},
        {"c", 9e14, Value(9e14)},
        {"c", 922337203685478.0, std::nullopt},  // beyond 922,337,203,685,477.5807
        {"c", -922337203685478.0, std::nullopt},
        {"y", 5, Value(-1)},
        {"y", "1", Value(-1)},
        {"y", 0, Value(0)},
        {"y", "yes", std::nullopt},
        {"m", "0123", Value("0123")},  // no numeric conversion of a memo
        {"m", "1.50", Value("1.50")},
        {"d", 45000.25, Value(45000.25)},
    };
    for (const auto& c : cases) {
        // The Currency rule the editors check values against before a save is the one set keeps.
        if (std::string_view(c.field) == "c") {
            EXPECT_EQ(fitsCurrencyField(c.in.toDouble()), c.stored.has_value()) << c.in.toText();
        }
        Recordset rs = db.openTable("SysIron");
        rs.AddNew();
        if (!c.stored) {
            EXPECT_THROW(rs.set(c.field, c.in), DbError) << c.field << " " << c.in.textOrEmpty();
            continue;
        }
        rs.set(c.field, c.in);
        rs.Update();
        rs.MoveLast();
        EXPECT_EQ(rs.get(c.field), *c.stored) << c.field << " " << c.in.textOrEmpty();
    }
}

TEST_F(DbRecordset, RefusedValueLeavesTheRecordUnchanged) {
    Recordset rs = db.openTable("SysIron");
    rs.AddNew();
    rs.set("SpecID", "EI48");
    rs.set("n", 5);
    rs.Update();
    rs.MoveFirst();
    rs.Edit();
    EXPECT_THROW(rs.set("n", "x"), DbError);
    rs.set("SpecID", "EI57");
    rs.Update();
    Recordset again = db.openTable("SysIron");
    EXPECT_EQ(again.get("n"), Value(5));
    EXPECT_EQ(again.get("SpecID"), Value("EI57"));
}

TEST_F(DbRecordset, ValuesSeededBySqlReadAsTheirFieldType) {
    db.execScript("INSERT INTO \"SysIron\" (\"SpecID\", \"a\", \"y\", \"m\") VALUES (12, 0.1, 1, 'memo');");
    Recordset rs = db.openTable("SysIron");
    EXPECT_EQ(rs.get("SpecID"), Value("12"));
    EXPECT_EQ(rs.get("a"), Value(static_cast<double>(0.1f)));
    EXPECT_EQ(rs.get("a").toText(), "0.1");  // a Single shows 7 digits
    EXPECT_EQ(rs.get("y"), Value(-1));
    EXPECT_EQ(rs.get("m"), Value("memo"));
}

// An edit writes only the fields it changes: a value seeded beyond a Single's precision, set
// again to what the field reads, keeps its stored bytes, and so do the other fields; the field
// the edit changes is written.
TEST_F(DbRecordset, AnEditWritesOnlyTheFieldsItChanges) {
    db.execScript(
        "INSERT INTO \"SysIron\" (\"SpecID\", \"a\", \"b\", \"c\") VALUES ('EI28', 6.8, 0.1, 0.23);");
    auto stored = [this] {
        Recordset q = db.openTable("SysIron");
        sqlite3* h = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &h), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT quote(SpecID), quote(a), quote(b), quote(c) FROM SysIron", -1, &st,
                           nullptr);
        std::vector<std::string> row;
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int k = 0; k < 4; ++k)
                row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, k)));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return row;
    };
    const std::vector<std::string> before = stored();
    Recordset rs = db.openTable("SysIron");
    rs.Edit();
    rs.set("SpecID", "EI28");
    rs.set("a", static_cast<double>(6.8f));
    rs.set("b", 0.1);
    rs.set("c", 0.23);
    rs.Update();
    EXPECT_EQ(stored(), before);

    rs.Edit();
    rs.set("a", static_cast<double>(6.8f));
    rs.set("c", 0.5);
    rs.Update();
    const std::vector<std::string> after = stored();
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[3], "0.5");
}

TEST_F(DbRecordset, AnInfiniteNumberReadsAsText) {
    // SQLite keeps 9e999 as an infinite real in a number field; its text form is no fault.
    db.execScript("INSERT INTO \"SysIron\" (\"SpecID\", \"a\") VALUES ('x', 9e999);");
    db.execScript("INSERT INTO \"SysIron\" (\"SpecID\", \"a\") VALUES ('y', -9e999);");
    Recordset rs = db.openTable("SysIron");
    EXPECT_EQ(rs.get("a").toText(), "Infinity");
    rs.MoveNext();
    EXPECT_EQ(rs.get("a").toText(), "-Infinity");
}

TEST(DbValue, TextForms) {
    const std::pair<Value, const char*> cases[] = {
        {Value(0.5), "0.5"},
        {Value(-0.25), "-0.25"},
        {Value(3), "3"},
        {Value(1e15), "1E+15"},
        {Value(123456789012345.0), "123456789012345"},
        {Value(0.0001), "0.0001"},
        {Value(0.00001), "1E-05"},
        {Value(0.1 + 0.2), "0.3"},
        {Value::single(12345678), "1.234568E+07"},
        {Value::single(1.0f / 3), "0.3333333"},
        {Value(std::numeric_limits<double>::infinity()), "Infinity"},
        {Value(-std::numeric_limits<double>::infinity()), "-Infinity"},
        {Value(std::numeric_limits<double>::quiet_NaN()), "NaN"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(v.toText(), text);
    EXPECT_EQ(Value(" 12 ").toDouble(), 12);
    EXPECT_THROW(Value("12 x").toDouble(), DbError);
    EXPECT_THROW(Value("nan").toDouble(), DbError);
}

TEST_F(DbRecordset, CounterNumbersNewRecords) {
    Recordset rs = db.openTable("Auto");
    for (const char* n : {"a", "b"}) {
        rs.AddNew();
        EXPECT_THROW(rs.set("ID", 9), DbError);
        rs.set("Name", n);
        rs.Update();
    }
    rs.MoveLast();
    EXPECT_EQ(rs.get("ID"), Value(2));
}

TEST_F(DbRecordset, EditWithoutCurrentOrUpdateWithoutEditIsRefused) {
    addNames("Order", {"a"});
    Recordset rs = db.openTable("Order");
    EXPECT_THROW(rs.set("Name", "x"), DbError);
    EXPECT_THROW(rs.Update(), DbError);
    rs.Edit();
    rs.set("Name", "x");
    rs.CancelUpdate();
    EXPECT_EQ(rs.get("Name"), Value("a"));
}

TEST_F(DbRecordset, CreateAndDropTable) {
    db.createTable("New", {{"ID", FieldType::Long, 0},
                           {"LayerName", FieldType::Text, 20},
                           {"Thick", FieldType::Single, 0},
                           {"Cost", FieldType::Currency, 0},
                           {"Remark", FieldType::Memo, 0},
                           {"Ok", FieldType::YesNo, 0}});
    auto f = db.fields("New");
    ASSERT_EQ(f.size(), 6u);
    EXPECT_EQ(f[1].type, FieldType::Text);
    EXPECT_EQ(f[1].size, 20);
    EXPECT_EQ(f[2].type, FieldType::Single);
    EXPECT_EQ(f[3].type, FieldType::Currency);
    EXPECT_EQ(f[4].type, FieldType::Memo);
    EXPECT_EQ(f[5].type, FieldType::YesNo);
    try {  // names compare without case; the duplicate carries the old engine's 3010
        db.createTable("NEW", {{"x", FieldType::Long, 0}});
        ADD_FAILURE() << "duplicate table created";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), kDbErrTableExists);
        EXPECT_EQ(e.description(), "表已存在。");
    }
    EXPECT_THROW(db.dropTable("new"), DbError);  // dropping needs the exact name
    db.dropTable("New");
    EXPECT_FALSE(db.hasTable("New"));
    EXPECT_THROW(db.createTable("Dup", {{"a", FieldType::Long, 0}, {"A", FieldType::Long, 0}}), DbError);
    EXPECT_FALSE(db.hasTable("Dup"));
}

// The one transaction idiom: work that returns is committed; work that anything ends early is
// rolled back and the very exception goes on; a transaction inside another is refused, and the
// outer one is rolled back with it.
TEST_F(DbRecordset, TransactionGroupsWrites) {
    struct Stop {};
    EXPECT_THROW(inTransaction(db,
                               [&] {
                                   addNames("Order", {"a", "b"});
                                   throw Stop{};
                               }),
                 Stop);
    EXPECT_EQ(db.openTable("Order").RecordCount(), 0);
    inTransaction(db, [&] { addNames("Order", {"a"}); });
    EXPECT_EQ(db.openTable("Order").RecordCount(), 1);
    EXPECT_THROW(inTransaction(db,
                               [&] {
                                   addNames("Order", {"b"});
                                   inTransaction(db, [&] { addNames("Order", {"c"}); });
                               }),
                 DbError);
    EXPECT_EQ(namesInOrder("Order"), std::vector<std::string>{"a"});
}

TEST_F(DbRecordset, SecondConnectionSeesStoredChanges) {
    addNames("Order", {"a"});
    Database other = Database::open(file);
    Recordset rs = other.openTable("Order");
    rs.Edit();
    rs.set("Name", "z");
    rs.Update();
    EXPECT_EQ(namesInOrder("Order"), std::vector<std::string>{"z"});
}

// A record another connection deleted after the table was opened: reading or editing it is
// refused as deleted (3167), so that a caller can tell it from a refused value.
TEST_F(DbRecordset, ARecordAnotherConnectionDeletedIsRefusedAsDeleted) {
    addNames("Order", {"a", "b"});
    Recordset rs = db.openTable("Order");
    rs.MoveNext();
    EXPECT_EQ(rs.get("Name").toText(), "b");
    Database::open(file).execScript("DELETE FROM \"Order\" WHERE \"Name\" = 'b';");
    auto numberOf = [](auto&& f) {
        try {
            f();
        } catch (const DbError& e) {
            return e.number();
        }
        return -1;
    };
    EXPECT_EQ(numberOf([&] { rs.Edit(); }), kDbErrRecordDeleted);
    EXPECT_EQ(numberOf([&] {
                  rs.MoveFirst();
                  rs.MoveNext();
                  rs.get("Name");
              }),
              kDbErrRecordDeleted);
    rs.MoveFirst();
    EXPECT_EQ(rs.get("Name").toText(), "a");
}

TEST_F(DbRecordset, RecordsetOutlivingItsDatabaseRefuses) {
    addNames("Order", {"a"});
    Recordset rs = db.openTable("Order");
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_THROW(rs.get("Name"), DbError);
    EXPECT_THROW(db.tableNames(), DbError);
}

TEST(DbFiles, OpenFindsFileRegardlessOfCaseAndNeverCreates) {
    TempDir tmp;
    Database::create(tmp / "LineLib.MDB").close();
    for (const char* name : {"LineLib.mdb", "LINELIB.MDB", "linelib.Mdb", "LineLib.MDB"}) {
        Database d = Database::open(tmp / name);
        EXPECT_EQ(std::filesystem::path(d.path()).filename(), "LineLib.MDB") << name;
    }
    EXPECT_THROW(Database::open(tmp / "Missing.mdb"), DbError);
    EXPECT_FALSE(std::filesystem::exists(tmp / "Missing.mdb"));
    EXPECT_THROW(Database::open(tmp / "NoFolder/LineLib.mdb"), DbError);
    EXPECT_FALSE(findFileCaseBlind(tmp / "Line"));
    EXPECT_TRUE(filePresent(tmp / "LineLib.MDB"));
    EXPECT_FALSE(filePresent(tmp / "linelib.mdb"));
    EXPECT_FALSE(filePresent(tmp.str()));                          // a folder is not a file
    EXPECT_THROW(Database::create(tmp / "LineLib.MDB"), DbError);  // never over an existing file
}

TEST(DbFiles, FileThatIsNotADatabaseIsRefused) {
    TempDir tmp;
    kolvar::test::writeBytes(tmp / "Bad.mdb", std::string(2048, 'x'));
    EXPECT_THROW(Database::open(tmp / "Bad.mdb"), DbError);
}

}  // namespace

namespace {

namespace test = kolvar::test;
namespace fs = std::filesystem;

// A library whose table "Frequency" holds one value, 50.
void makeFrequencyLibrary(const std::string& path) {
    Database d = Database::create(path);
    d.execScript(R"sql(CREATE TABLE "Frequency" ("Value" LONG); INSERT INTO "Frequency" VALUES (50);)sql");
}

// The one value of a library's table "Frequency"; -1 when it cannot be read.
int frequencyIn(Recordset rs) {
    return rs.EOF_() ? -1 : static_cast<int>(rs.get("Value").toDouble());
}

// Writes the one value of a library's table "Frequency".
void setFrequency(Recordset rs, int value) {
    rs.Edit();
    rs.set("Value", value);
    rs.Update();
}

// The engine names a library by its folder's path, and its journals after it, within a bound of
// its own: a library whose name would pass it (over 500 bytes with the folder's path) is refused
// at its open, its attach and its making, with what to change; one at the bound opens and takes a
// save over two libraries.
TEST(DbFiles, ALibraryWhoseFolderPathIsTooLongForTheEngineIsRefusedAndSaysSo) {
    TempDir tmp;
    const std::filesystem::path shortOne = tmp / "Lib.mdb";
    makeFrequencyLibrary(shortOne.string());
    // A folder whose path as the system gives it, with "/" and a name of `name` bytes, has `bytes`.
    const auto folderFor = [&](size_t bytes, size_t name) {
        std::filesystem::path folder = std::filesystem::canonical(tmp.path());
        while (folder.string().size() + 1 + name < bytes) {
            const size_t room = bytes - folder.string().size() - 1 - name - 1;
            folder /= std::string(std::min<size_t>(room, 200), 'd');
        }
        std::filesystem::create_directories(folder);
        return folder;
    };
    const std::filesystem::path atBound = folderFor(500, 7);
    const std::filesystem::path past = folderFor(501, 7);
    ASSERT_EQ((atBound / "Lib.mdb").string().size(), 500u);
    ASSERT_EQ((past / "Lib.mdb").string().size(), 501u);
    for (const std::filesystem::path& folder : {atBound, past}) {
        std::filesystem::copy_file(shortOne, folder / "Lib.mdb");
        std::filesystem::copy_file(shortOne, folder / "Two.mdb");
    }
    Database d = Database::open((atBound / "Lib.mdb").string());
    d.attach((atBound / "Two.mdb").string(), "two");
    inTransaction(d, [&] {
        setFrequency(d.openTable("Frequency"), 51);
        setFrequency(d.openAttachedTable("two", "Frequency"), 52);
    });
    d.close();
    EXPECT_EQ(frequencyIn(Database::open((atBound / "Lib.mdb").string()).openTable("Frequency")), 51);
    EXPECT_EQ(frequencyIn(Database::open((atBound / "Two.mdb").string()).openTable("Frequency")), 52);

    const std::string refused = (past / "Lib.mdb").string();
    const std::function<void()> ways[] = {
        [&] { Database::open(refused); },
        [&] { Database::openExclusive(refused); },
        [&] { Database::open(shortOne.string()).attach(refused, "x"); },
        [&] { Database::create((past / "New.mdb").string()); },
    };
    for (const auto& way : ways) {
        try {
            way();
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), kDbErrCannotOpen);
            EXPECT_NE(std::string(e.what()).find("move the libraries into a folder with a shorter path"),
                      std::string::npos)
                << e.what();
            EXPECT_NE(systemErrorText(e.systemError()).find("移到路径较短的文件夹"), std::string::npos);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(past / "New.mdb"));
}

// A connection of three libraries, A with B and C attached, is open while another program's save
// over A and C is ended at each of its steps in turn; then the connection saves over A and B alone,
// and as it makes its super-journal removes the ones earlier saves over A left. Its transaction
// holds C too, so C's journal, like A's, has been played back by then and no longer needs the other
// save's super-journal: the next program reads of A and C that other save whole or not at all.
TEST(DbFiles, ASaveKilledPartWayIsReadWholeAfterASaveOverTwoOfThreeOfItsLibraries) {
    TempDir tmp;
    const std::string a = tmp / "A.mdb", b = tmp / "B.mdb", c = tmp / "C.mdb";
    std::optional<Database> three;
    const auto lay = [&] {
        three.reset();
        for (const auto& e : fs::directory_iterator(tmp.path())) fs::remove(e.path());
        for (const std::string& file : {a, b, c}) makeFrequencyLibrary(file);
        Database::open(a).execScript(
            R"sql(CREATE TABLE "Mark" ("Value" LONG); INSERT INTO "Mark" VALUES (0);)sql");
        three.emplace(Database::open(a));
        three->attach(b, "b");
        three->attach(c, "c");
    };
    const auto save = [&] {
        Database d = Database::open(a);
        d.attach(c, "c");
        inTransaction(d, [&] {
            setFrequency(d.openTable("Frequency"), 60);
            setFrequency(d.openAttachedTable("c", "Frequency"), 60);
        });
    };
    const auto check = [&](int endedAt) {
        inTransaction(*three, [&] {
            setFrequency(three->openTable("Mark"), 1);
            setFrequency(three->openAttachedTable("b", "Frequency"), 70);
        });
        three.reset();
        const int inA = frequencyIn(Database::open(a).openTable("Frequency"));
        const int inC = frequencyIn(Database::open(c).openTable("Frequency"));
        EXPECT_EQ(inA, inC);
        if (endedAt == 0) {
            EXPECT_EQ(inA, 60);
        }
        EXPECT_EQ(frequencyIn(Database::open(b).openTable("Frequency")), 70);
    };
    EXPECT_GT(test::endAtEachStep(lay, save, check), 8);
}

// A library is reached as every file is (the one walk): through a link the system would not
// follow for the user, another user's in a sticky folder anyone may write, whether it stands for
// a folder on the way (share/team) or for the file's own name, the library is not there. An open,
// an exclusive open and an attach each refuse it as a missing file (3024), and nothing is written
// through it: the user's own library, where the link leads, keeps its value. Through the folder
// owner's link, through a link in a folder without that guard and by its own path, the same
// library opens each way and takes the write. As the administrator and as an ordinary user.
TEST(DbFiles, ALibraryIsReachedOnlyThroughLinksTheSystemFollows) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a link of another user";
    TempDir tmp;
    const test::SharedFolder shared(tmp.path(), test::kNobody);
    ASSERT_TRUE(shared.ok());
    for (const char* saver : {"root", "user"}) {
        const fs::path own = shared.home / (std::string(saver) + ".mdb");
        makeFrequencyLibrary(own.string());
        ASSERT_EQ(::chown(own.c_str(), test::kNobody, test::kNobody), 0);
        ASSERT_TRUE(test::makeLinkOf(test::kOtherUser, shared.share / (std::string(saver) + ".mdb"), own));
    }
    Database::create((shared.home / "main.mdb").string()).close();
    ASSERT_EQ(::chown((shared.home / "main.mdb").c_str(), test::kNobody, test::kNobody), 0);
    const struct Case {
        const char* folder;
        bool followed;
    } cases[] = {
        {"share/team", false}, {"share", false}, {"share/ok", true}, {"open/team", true}, {"home", true}};
    using Write = std::function<void(const std::string& path, int value)>;
    const std::pair<const char*, Write> ways[] = {
        {"open", [](const std::string& path,
                    int value) { setFrequency(Database::open(path).openTable("Frequency"), value); }},
        {"exclusive open",
         [](const std::string& path, int value) {
             setFrequency(Database::openExclusive(path).openTable("Frequency"), value);
         }},
        {"attach",
         [&](const std::string& path, int value) {
             Database d = Database::open((shared.home / "main.mdb").string());
             d.attach(path, "lib");
             inTransaction(d, [&] { setFrequency(d.openAttachedTable("lib", "Frequency"), value); });
         }},
    };
    // 0 when every case held for this saver; each one that did not is written out.
    const auto run = [&](const char* saver) {
        const std::string own = (shared.home / (std::string(saver) + ".mdb")).string();
        int fails = 0;
        int value = 50;
        for (const Case& c : cases) {
            for (const auto& [way, write] : ways) {
                const std::string path = (tmp.path() / c.folder / (std::string(saver) + ".mdb")).string();
                int number = 0;
                try {
                    write(path, value + 1);
                } catch (const DbError& e) {
                    number = e.number();
                }
                if (c.followed) ++value;
                const bool held = number == (c.followed ? 0 : kDbErrFileNotFound) &&
                                  frequencyIn(Database::open(own).openTable("Frequency")) == value;
                if (!held) {
                    std::cerr << saver << ", " << way << ": " << path << " not "
                              << (c.followed ? "written" : "refused") << " (" << number << ")\n";
                    ++fails;
                }
            }
        }
        return fails;
    };
    EXPECT_EQ(run("root"), 0);
    EXPECT_EQ(test::asOrdinaryUser([&] { return run("user"); }), 0);
    // No journal was left beside a link or the library.
    for (const fs::path& folder : {shared.share, shared.home})
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().string().find("-journal"), std::string::npos) << e.path();
}

// What an open's walk judged is what the database engine reads and writes: while another user
// swaps a folder of theirs in a shared folder with their link to the user's folder, over and over,
// every open of the library in that folder and its write reach the library in the folder the walk
// held, or are refused as missing; the user's own library of the same name keeps its value, and no
// journal is left in either folder. Bounded: the other user swaps at most a fixed number of times,
// and stops when the fixed number of writes is done.
TEST(DbFiles, AnOpenWritesInTheFolderItsWalkJudged) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    TempDir tmp;
    const test::SharedFolder shared(tmp.path(), 0);
    ASSERT_TRUE(shared.ok());
    const fs::path team = shared.share / "team";
    fs::remove(team);
    fs::create_directory(team);
    for (const fs::path& folder : {team, shared.home}) makeFrequencyLibrary((folder / "Lib.mdb").string());
    for (const fs::path& made : {team, team / "Lib.mdb"}) {
        ASSERT_EQ(::chmod(made.c_str(), 0777), 0);
        ASSERT_EQ(::chown(made.c_str(), test::kOtherUser, test::kOtherUser), 0);
    }
    {
        test::FolderSwapper swaps(team, shared.home);
        for (int i = 0; i < 200; ++i) {
            try {
                Database d = Database::open((team / "Lib.mdb").string());
                inTransaction(d, [&] { setFrequency(d.openTable("Frequency"), 77); });
            } catch (const DbError&) {
                // Refused: the walk met the link, or no folder at the name.
            }
        }
        ASSERT_TRUE(swaps.stop()) << "the other user's swaps";
    }
    EXPECT_EQ(frequencyIn(Database::open((shared.home / "Lib.mdb").string()).openTable("Frequency")), 50);
    for (const fs::path& folder : {team, shared.home}) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"Lib.mdb"}) << folder;
    }
}

// Reading goes through a kept statement and a cached current record; no cache may outlive a
// write through the same connection, whichever recordset made it, nor a rolled-back edit.
TEST_F(DbRecordset, ReadsSeeEveryWriteOfTheConnectionAndNoRolledBackOne) {
    addNames("Group", {"A", "B"});
    Recordset reader = db.openTable("Group");
    EXPECT_EQ(reader.get("Name").toText(), "A");

    Recordset writer = db.openTable("Group");
    writer.Edit();
    writer.set("Name", "A2");
    writer.Update();
    EXPECT_EQ(reader.get("Name").toText(), "A2");

    struct Stop {};
    EXPECT_THROW(inTransaction(db,
                               [&] {
                                   writer.Edit();
                                   writer.set("Name", "A3");
                                   writer.Update();
                                   EXPECT_EQ(reader.get("Name").toText(), "A3");
                                   throw Stop{};
                               }),
                 Stop);
    EXPECT_EQ(reader.get("Name").toText(), "A2");
}

}  // namespace

// An exclusive holder keeps every other connection out at once (3356) until it closes; a
// shared connection already open cannot be taken over either.
TEST_F(DbRecordset, ExclusiveHolderRefusesOthersWith3356UntilClosed) {
    db.close();
    auto numberOf = [](auto&& f) {
        try {
            f();
        } catch (const DbError& e) {
            return e.number();
        }
        return -1;
    };
    {
        Database held = Database::openExclusive(file);
        EXPECT_EQ(held.tableNames().front(), "SysIron");
        EXPECT_EQ(numberOf([&] { Database::openExclusive(file); }), kDbErrFileHeld);
        Recordset rs = held.openTable("Order");  // the holder itself writes freely
        rs.AddNew();
        rs.set("Name", "A");
        rs.Update();
    }
    Database shared = Database::open(file);
    EXPECT_EQ(shared.openTable("Order").RecordCount(), 1);
    EXPECT_EQ(numberOf([&] {
                  inTransaction(shared, [&] {  // a connection holding its lock
                      shared.openTable("Order").RecordCount();
                      Database::openExclusive(file);
                  });
              }),
              kDbErrFileHeld);
    shared.close();
    EXPECT_NO_THROW(Database::openExclusive(file));
}

// Another connection writing in a transaction of its own: a transaction begun meanwhile, or a
// write, fails after the wait as busy (3218), whichever statement meets the lock.
TEST_F(DbRecordset, TransactionAgainstAnotherWritersLockIsRefusedAsBusy) {
    db.close();
    for (const char* lock : {"BEGIN IMMEDIATE;", "BEGIN EXCLUSIVE;"}) {
        SCOPED_TRACE(lock);
        Database other = Database::open(file);
        other.execScript(lock);
        try {
            Database mine = Database::open(file, 50);
            inTransaction(mine, [&] {
                Recordset rs = mine.openTable("Order");
                rs.AddNew();
                rs.set("Name", "B");
                rs.Update();
            });
            ADD_FAILURE() << "written past the lock";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), kDbErrFileBusy) << e.what();
            EXPECT_EQ(e.path(), file);
        }
    }
    EXPECT_EQ(Database::open(file).openTable("Order").RecordCount(), 0);
}

namespace {

// A second library beside the fixture's, in a folder whose name needs quoting in SQL, with a
// table of the same name as one of the first ("Order") and one of its own.
struct DbAttached : DbRecordset {
    std::string second = tmp / "it's \"two\".mdb";
    DbAttached() {
        Database d = Database::create(second);
        d.execScript(R"sql(CREATE TABLE "Order" ("Name" TEXT(20));
                           CREATE TABLE "Wire" ("Dia" SINGLE, "Price" DOUBLE);
                           INSERT INTO "Order" VALUES ('second');
                           INSERT INTO "Wire" VALUES (0.5, 10);)sql");
    }
    std::string firstName(Database& d, const std::string& alias, const std::string& table) {
        Recordset rs = alias.empty() ? d.openTable(table) : d.openAttachedTable(alias, table);
        return rs.EOF_() ? std::string() : rs.get("Name").textOrEmpty();
    }
};

// One transaction over both files: the writes of both are committed together, or rolled back
// together; each table is found in its own file even where both have one of that name.
TEST_F(DbAttached, OneTransactionWritesBothFilesOrNeither) {
    addNames("Order", {"first"});
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        Database d = Database::open(file);
        d.attach(second, "x\"; DROP TABLE \"Order\"; --");
        EXPECT_EQ(firstName(d, "", "Order"), "first");
        EXPECT_EQ(firstName(d, "x\"; DROP TABLE \"Order\"; --", "Order"), "second");
        struct Stop {};
        try {
            inTransaction(d, [&] {
                Recordset wire = d.openAttachedTable("x\"; DROP TABLE \"Order\"; --", "WIRE");
                wire.Edit();
                wire.set("Price", 12.5);
                wire.Update();
                Recordset order = d.openTable("Order");
                order.Edit();
                order.set("Name", "changed");
                order.Update();
                if (!commit) throw Stop{};
            });
        } catch (const Stop&) {
        }
        d.close();

        Database one = Database::open(file);
        Database two = Database::open(second);
        EXPECT_EQ(firstName(one, "", "Order"), commit ? "changed" : "first");
        EXPECT_EQ(firstName(two, "", "Order"), "second");
        Recordset w = two.openTable("Wire");
        EXPECT_EQ(w.get("Price").toDouble(), commit ? 12.5 : 10);
    }
}

TEST_F(DbAttached, RefusedAttachments) {
    const std::string text = tmp / "notes.mdb";
    kolvar::test::writeBytes(text, "not a database, just some text that is long enough to be read as one");
    struct Case {
        const char* what;
        std::string path;
        std::string alias;
    };
    const Case cases[] = {
        {"missing file", tmp / "none.mdb", "x"},
        {"not a database", text, "x"},
        {"main", second, "main"},
        {"temp", second, "TEMP"},
        {"empty alias", second, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Database d = Database::open(file);
        EXPECT_THROW(d.attach(c.path, c.alias), DbError);
        EXPECT_THROW(d.openAttachedTable("x", "Order"), DbError);  // nothing stays attached
    }
    EXPECT_FALSE(std::filesystem::exists(tmp / "none.mdb"));
    Database d = Database::open(file);
    EXPECT_THROW(inTransaction(d, [&] { d.attach(second, "x"); }), DbError);
}

}  // namespace
