// Saves that the library refuses while an editor is open: the user is told that nothing was
// saved, the library keeps every record as it was (nothing half written), and the edits stay
// pending so that a later save can write them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <string>

#include "TabuloUiFixture.h"
#include "db/Database.h"
#include "tabulo/ui/ColorEditWindow.h"
#include "tabulo/ui/LineEditWindow.h"

using namespace kolvar;
using namespace kolvar::tabulo;
using kolvar::test::TabuloUi;

namespace {

const std::string kNotSavedHead = "错误代码：1052\r\n\r\n以下数据类型或长度不符，没有保存： ";

}  // namespace

// Another program holds the work library exclusively at the moment of the save.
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
    ASSERT_EQ(box.codes(), std::vector<int>{1052});
    EXPECT_EQ(box.shown()[0].text, kNotSavedHead + db::DbError("x", db::kDbErrFileHeld).description());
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
        "INSERT INTO \"P5\" VALUES (0.1, 1, 2, 3, 11), (0.2, 1, 2, 3, 12), (0.3, 1, 2, 3, 13), "
        "(0.4, 1, 2, 3, 14), (0.5, 1, 2, 3, 15);"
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
