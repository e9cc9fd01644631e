// Saves that the library refuses while an editor is open: the user is told that nothing was
// saved, the library keeps every record as it was (nothing half written), and the edits stay
// pending so that a later save can write them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "TabuloUiFixture.h"
#include "db/Database.h"
#include "tabulo/ui/ColorEditWindow.h"
#include "tabulo/ui/CostEditWindows.h"
#include "tabulo/ui/LineEditWindow.h"

using namespace kolvar;
using namespace kolvar::tabulo;
using kolvar::test::TabuloUi;

namespace {

const std::string kNotSavedHead = "错误代码：1052\r\n\r\n以下数据类型或长度不符，没有保存： ";
const std::string kHeld = "错误代码：1054\r\n\r\n数据库文件被其它程序占用，数据没有保存，请稍后再试！ ";

}  // namespace

// Another program holds the work library exclusively at the moment of the save: told as a
// lock, not as wrong data.
TEST_F(TabuloUi, ColourSaveWhileTheLibraryIsHeldElsewhereTellsAndKeepsTheEdits) {
    keep("WorkLib.mdb", "Color", 3);
    ColorEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    const std::string before = w.rows()[1].name;
    type(w.Text1(1), QStringLiteral("银色"));
    {
        db::Database held = db::Database::openExclusive(prog.path("Lib/WorkLib.mdb"));
        w.cmdSave()->click();
    }
    ASSERT_EQ(box.codes(), std::vector<int>{1054});
    EXPECT_EQ(box.shown()[0].text, kHeld);
    EXPECT_EQ(box.shown()[0].title, " 数据保存提示");
    EXPECT_EQ(box.shown()[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(w.cmdSave()->isEnabled());
    EXPECT_TRUE(w.editsPending());
    {
        db::Database d = db::Database::open(prog.path("Lib/WorkLib.mdb"));
        db::Recordset rs = d.openTable("Color");
        rs.MoveFirst();
        EXPECT_EQ(rs.get("Name").toText(), before);
    }
    // Released: the same edits save, without another box.
    w.cmdSave()->click();
    EXPECT_EQ(box.shown().size(), 1u);
    EXPECT_FALSE(w.editsPending());
    db::Database d = db::Database::open(prog.path("Lib/WorkLib.mdb"));
    db::Recordset rs = d.openTable("Color");
    rs.MoveFirst();
    EXPECT_EQ(rs.get("Name").toText(), "银色");
}

// The library refuses the third record of five after two were written: the whole save is
// rolled back.
TEST_F(TabuloUi, WireSaveRefusedPartWayWritesNothingAndTells) {
    sql("LineLib.mdb",
        "CREATE TABLE \"P5\" (\"LineDia\" SINGLE, \"LineDiaMax\" SINGLE, \"Resistance\" SINGLE, "
        "\"Mass\" SINGLE, \"Price\" SINGLE);"
        "INSERT INTO \"P5\" VALUES (0.1, 0.125, 2195, 0.0699, 11), (0.2, 0.239, 549, 0.28, 12), "
        "(0.3, 0.352, 243.9, 0.629, 13), (0.4, 0.462, 137.2, 1.117, 14), (0.5, 0.566, 87.8, 1.75, 15);"
        "CREATE TRIGGER \"Refuse3\" BEFORE UPDATE ON \"P5\" WHEN OLD.rowid = 3 "
        "BEGIN SELECT RAISE(ABORT, 'record 3 is read-only'); END;");
    auto prices = [this] {
        std::vector<double> out;
        db::Database d = db::Database::open(prog.path("Lib/LineLib.mdb"));
        db::Recordset rs = d.openTable("P5");
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out.push_back(rs.get("Price").toDouble());
        return out;
    };
    LineEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    w.chooseTable(QStringLiteral("P5"));
    w.cmdClearPrices()->click();
    w.cmdSave()->click();
    ASSERT_EQ(box.codes(), std::vector<int>{1052});
    EXPECT_EQ(box.shown()[0].text.rfind(kNotSavedHead, 0), 0u) << box.shown()[0].text;
    EXPECT_NE(box.shown()[0].text.find("record 3 is read-only"), std::string::npos) << box.shown()[0].text;
    EXPECT_EQ(prices(), (std::vector<double>{11, 12, 13, 14, 15}));
    EXPECT_TRUE(w.editsPending());
    EXPECT_TRUE(w.cmdSave()->isEnabled());
    EXPECT_FALSE(w.Combo1()->isEnabled());  // the table stays locked to its pending edits
    sql("LineLib.mdb", "DROP TRIGGER \"Refuse3\";");
    w.cmdSave()->click();
    EXPECT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(prices(), (std::vector<double>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(w.editsPending());
}

// Another program writes the library in a transaction of its own (begun IMMEDIATE or
// EXCLUSIVE) through the whole save: after the wait the lock is told as a lock, nothing is
// written, the edits stay pending, and once the other program is done the same edits save.
TEST_F(TabuloUi, SaveIntoALibraryLockedByAnotherWriterTellsTheLock) {
    auto column = [this](const std::string& lib, const std::string& table, const std::string& field) {
        std::vector<double> out;
        db::Database d = db::Database::open(prog.path("Lib/" + lib));
        db::Recordset rs = d.openTable(table);
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out.push_back(rs.get(field).toDouble());
        return out;
    };
    struct Case {
        const char* what;
        const char* lib;
        const char* begin;                                    // how the other writer holds the library
        std::function<std::unique_ptr<EditorWindow>()> edit;  // opens an editor and edits a value
        std::function<void(EditorWindow&)> save;
        const char* table;
        const char* field;
        double edited;  // the first record's field after the edit is saved
    };
    const Case cases[] = {
        {"wire editor", "LineLib.mdb", "BEGIN IMMEDIATE;",
         [this] {
             auto w = std::make_unique<LineEditWindow>(env);
             EXPECT_TRUE(w->Form_Load());
             w->chooseTable(QStringLiteral("P5"));
             w->cmdClearPrices()->click();
             return std::unique_ptr<EditorWindow>(std::move(w));
         },
         [](EditorWindow& w) { static_cast<LineEditWindow&>(w).cmdSave()->click(); }, "P5", "Price", 0},
        {"other-cost editor", "EIIronLib.mdb", "BEGIN EXCLUSIVE;",
         [this] {
             auto w = std::make_unique<OtherCostWindow>(env);
             EXPECT_TRUE(w->Form_Load());
             w->chooseLibrary(0);
             w->cmdFirst()->click();
             type(w->Text1(2), QStringLiteral("0.75"));
             return std::unique_ptr<EditorWindow>(std::move(w));
         },
         [](EditorWindow& w) { static_cast<OtherCostWindow&>(w).cmdSave()->click(); }, "SysIron",
         "Adhesivetape", 0.75},
    };
    sql("LineLib.mdb",
        "CREATE TABLE \"P5\" (\"LineDia\" SINGLE, \"LineDiaMax\" SINGLE, \"Resistance\" SINGLE, "
        "\"Mass\" SINGLE, \"Price\" SINGLE);"
        "INSERT INTO \"P5\" VALUES (0.1, 0.125, 2195, 0.0699, 11), (0.2, 0.239, 549, 0.28, 12);");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.clear();
        const std::vector<double> before = column(c.lib, c.table, c.field);
        std::unique_ptr<EditorWindow> w = c.edit();
        {
            db::Database other = db::Database::open(prog.path(std::string("Lib/") + c.lib));
            other.execScript(c.begin);
            c.save(*w);
        }
        ASSERT_EQ(box.codes(), std::vector<int>{1054}) << box.shown()[0].text;
        EXPECT_EQ(box.shown()[0].text, kHeld);
        EXPECT_EQ(box.shown()[0].title, " 数据保存提示");
        EXPECT_EQ(column(c.lib, c.table, c.field), before);
        EXPECT_TRUE(w->editsPending());
        c.save(*w);
        EXPECT_EQ(box.shown().size(), 1u);
        EXPECT_FALSE(w->editsPending());
        EXPECT_FLOAT_EQ(static_cast<float>(column(c.lib, c.table, c.field)[0]), static_cast<float>(c.edited));
    }
}
