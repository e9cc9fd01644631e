// The editors' saves when another program changed the table after the load, driven as the
// user drives both programs on Qt's offscreen platform: Tabulo's bobbin editor holds a table
// while Kolvar's own bobbin dialog adds a bobbin to the same library; then a price is typed and
// saved in Tabulo, and the library is read back with SQL.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TabuloUiFixture.h"
#include "db/Database.h"
#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/ui/BobbinSelDialog.h"
#include "orders/OrdersFixture.h"  // tests/orders
#include "orders/ui/FrmCostSum.h"
#include "support/Controls.h"
#include "support/DesignCommandsFixture.h"
#include "support/LibraryCauses.h"
#include "support/ReadOnlyLibrary.h"
#include "tabulo/ui/BobbinEditWindow.h"
#include "tabulo/ui/ColorEditWindow.h"
#include "tabulo/ui/CostEditWindows.h"
#include "tabulo/ui/LineEditWindow.h"
#include "tabulo/ui/NomalEditWindow.h"
#include "uikit/ui/FlexGrid.h"

namespace fs = std::filesystem;
using namespace kolvar;
using namespace kolvar::tabulo;
using kolvar::test::TabuloUi;
using kolvar::uikit::FlexGrid;

namespace {

class ChangedTable : public TabuloUi {
protected:
    // Every record of a bobbin table as "ID size/stack price", in stored order.
    static std::vector<std::string> bobbins(const std::string& libPath, const std::string& table) {
        std::vector<std::string> out;
        db::Database d = db::Database::open(libPath);
        db::Recordset rs = d.openTable(table);
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            out.push_back(rs.get("ID").toText() + " " + rs.get("SpecID").toText() + "/" +
                          rs.get("IronThick").toText() + " " + rs.get("Price").toText());
        return out;
    }
    static void show(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
    }
    static void clickCell(FlexGrid* g, int row, int col) {
        QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, g->cellRect(row, col).center());
    }
    // Replaces a box's text by typing into it.
    static void typeInto(QLineEdit* e, const QString& text) {
        QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, e->rect().center());
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // A design of Kolvar's over the program copy's EI family: bobbin structure, core size, stack.
    // Kolvar holds the family's core table, as every change of the transformer type loads it.
    void onEiBobbins(AppContext& ctx, int structure, const char* size, float stack) {
        ctx.Dirs.setProgramDir(prog.dir().string());
        ctx.Design.CoreFamily = 1;
        mdlData::LoadSysIron(ctx);
        ASSERT_EQ(ctx.LastMessageCode, 0);
        ctx.Design.BobbinStruc = structure;
        ctx.Design.CoreSpec = size;
        ctx.Design.StackThick = stack;
    }
    // Kolvar's bobbin dialog over the program copy's EIIronLib: a new two-section bobbin for
    // EI35 at stack 13 typed into the add row and stored with OK. It sorts between EI35/12 and
    // EI35/15, so every later bobbin moves down a record.
    void kolvarAddsEi35At13() {
        AppContext ctx;
        onEiBobbins(ctx, 2, "EI35", 13);
        ScriptedMessageBox kolvarBox;
        engdata::BobbinSelDialog dlg(ctx, kolvarBox, "Kolvar", nullptr);
        show(dlg);
        ASSERT_EQ(dlg.listedCount(), 0);
        clickCell(dlg.list(), 0, 3);  // the add row
        const char* typed[5] = {"8", "8", "6", "54.4", "0.29"};
        for (int i = 0; i < 5; ++i) typeInto(dlg.sizeBox(i), QString::fromLatin1(typed[i]));
        test::control<QPushButton>(dlg, "Command3")->click();
        ASSERT_TRUE(kolvarBox.shown().empty());
    }
    // Turns the mouse wheel over a grid until the row shows.
    static void scrollTo(FlexGrid* g, int row) {
        for (int i = 0; i < 50 && !g->rect().contains(g->cellRect(row, 1).center()); ++i) {
            const QPointF at(g->rect().center());
            QWheelEvent wheel(at, g->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(g, &wheel);
        }
        ASSERT_TRUE(g->rect().contains(g->cellRect(row, 1).center()));
    }
    // The bobbin editor with a bobbin table of a library loaded.
    void openEiw(BobbinEditWindow& w, const std::string& libPath,
                 const QString& table = QStringLiteral("EIW")) {
        dialogs.answerOpen(libPath);
        w.cmdLibrary()->click();
        w.chooseTable(table);
    }
    // Clicks the grid row of a bobbin and checks that it is that bobbin.
    static void clickBobbin(BobbinEditWindow& w, int gridRow, const char* size, const char* stack) {
        clickCell(w.MSFlexGrid1(), gridRow, 1);
        ASSERT_EQ(w.Text1(0)->text(), QString::fromLatin1(size));
        ASSERT_EQ(w.Text1(1)->text(), QString::fromLatin1(stack));
    }
    // Every field of every record of a table, in stored order.
    std::vector<std::string> records(const std::string& lib, const std::string& table) {
        std::vector<std::string> out;
        db::Database d = db::Database::open(prog.path("Lib/" + lib));
        db::Recordset rs = d.openTable(table);
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            std::string r;
            for (const auto& f : rs.fieldDefs()) r += rs.get(f.name).textOrEmpty() + "|";
            out.push_back(r);
        }
        return out;
    }
    // A record as records() gives it with field i (0-based) replaced.
    static std::string withField(const std::string& record, size_t i, const std::string& value) {
        std::vector<std::string> fields;
        for (size_t from = 0, bar; (bar = record.find('|', from)) != std::string::npos; from = bar + 1)
            fields.push_back(record.substr(from, bar - from));
        fields.at(i) = value;
        std::string out;
        for (const auto& f : fields) out += f + "|";
        return out;
    }
    // The colour editor's jump: a record number typed into the number box and Enter.
    static void jumpTo(ColorEditWindow& w, int record, const char* name) {
        typeInto(w.Text1(0), QString::number(record));
        QTest::keyClick(w.Text1(0), Qt::Key_Return);
        ASSERT_EQ(w.Text1(1)->text(), QString::fromUtf8(name));
    }
    // The record of a size and stack, as bobbins() gives it.
    static std::string recordOf(const std::vector<std::string>& table, const std::string& sizeStack) {
        for (const auto& r : table)
            if (r.find(" " + sizeStack + " ") != std::string::npos) return r;
        return {};
    }
};

}  // namespace

// Tabulo loads EIW (98 bobbins, EI38/12.8 the tenth, EI305/150 the last); Kolvar's dialog then
// adds EI35/13 as the ninth record, the later bobbins one record further down; a price typed
// for EI38/12.8 in Tabulo and saved. The save writes nothing and asks whether to load the table
// again: No keeps the typed price on screen, pending; Yes shows the table as Kolvar left it,
// and the price typed again then lands on EI38/12.8 and nowhere else.
TEST_F(ChangedTable, BobbinSaveAfterKolvarInsertedABobbinWritesNothingAndOffersToReload) {
    const std::string lib = prog.path("Lib/EIIronLib.mdb");
    fs::copy_file(lib, lib + ".shipped");
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
        fs::copy_file(lib + ".shipped", lib,
                      fs::copy_options::overwrite_existing);  // each answer on the shipped library
        box.clear();
        const std::vector<std::string> shipped = bobbins(lib, "EIW");
        ASSERT_EQ(shipped.size(), 98u);
        ASSERT_EQ(shipped[9], "10 EI38/12.8 0.3");
        ASSERT_EQ(shipped[97], "98 EI305/150 12.96");

        BobbinEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        show(w);
        openEiw(w, lib);
        ASSERT_EQ(w.rows().count(), 98);

        kolvarAddsEi35At13();
        const std::vector<std::string> afterKolvar = bobbins(lib, "EIW");
        ASSERT_EQ(afterKolvar.size(), 99u);
        ASSERT_EQ(afterKolvar[8], "9 EI35/13 0.29");
        ASSERT_EQ(afterKolvar[10], "11 EI38/12.8 0.3");

        clickBobbin(w, 9, "EI38", "12.8");
        typeInto(w.Text1(6), QStringLiteral("0.31"));
        box.answer(answer);
        w.cmdSave()->click();

        EXPECT_EQ(bobbins(lib, "EIW"), afterKolvar);  // nothing deleted, moved or priced
        ASSERT_EQ(box.codes(), std::vector<int>{1053});
        EXPECT_EQ(box.shown()[0].text,
                  "错误代码：1053\r\n\r\n数据表已被其它程序修改，本次修改没有保存。是否重新读入数据表？ ");
        EXPECT_EQ(box.shown()[0].title, " 数据保存提示");
        EXPECT_EQ(box.shown()[0].buttons, MessageButtons::YesNo);

        FlexGrid* g = w.MSFlexGrid1();
        if (answer == MessageAnswer::No) {
            EXPECT_TRUE(w.editsPending());
            EXPECT_TRUE(w.cmdSave()->isEnabled());
            EXPECT_EQ(w.rows().count(), 98);
            EXPECT_EQ(w.Text1(6)->text(), QStringLiteral("0.31"));
            continue;
        }
        EXPECT_FALSE(w.editsPending());
        EXPECT_FALSE(w.cmdSave()->isEnabled());
        EXPECT_TRUE(w.Combo1()->isEnabled());
        ASSERT_EQ(w.rows().count(), 99);
        EXPECT_EQ(g->TextMatrix(8, 1) + "/" + g->TextMatrix(8, 2), QStringLiteral("EI35/13"));
        clickBobbin(w, 10, "EI38", "12.8");
        typeInto(w.Text1(6), QStringLiteral("0.31"));
        w.cmdSave()->click();
        EXPECT_EQ(box.shown().size(), 1u);
        EXPECT_FALSE(w.editsPending());
        std::vector<std::string> want = afterKolvar;
        want[10] = "11 EI38/12.8 0.31";
        EXPECT_EQ(bobbins(lib, "EIW"), want);
        EXPECT_EQ(recordOf(bobbins(lib, "EIW"), "EI305/150"), "99 EI305/150 12.96");
    }
}

// With EIW of the program's EIIronLib loaded, the user chooses another library that holds a
// table of the same name (a copy whose first price differs). The rows of the first library are
// gone from the editor: a click where they stood, typing and the save button change nothing in
// either file. Choosing EIW there shows that library's bobbins, and a save writes into it alone.
TEST_F(ChangedTable, BobbinRowsOfAnotherLibraryAreNeverSavedIntoTheChosenOne) {
    const std::string lib = prog.path("Lib/EIIronLib.mdb");
    const std::string other = prog.path("Other/EIIronLib.mdb");
    fs::create_directories(prog.path("Other"));
    fs::copy_file(lib, other);
    db::Database::open(other).execScript("UPDATE \"EIW\" SET \"Price\" = 0.5 WHERE \"ID\" = 1;");
    const std::vector<std::string> libBefore = bobbins(lib, "EIW"), otherBefore = bobbins(other, "EIW");

    BobbinEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    openEiw(w, lib);
    FlexGrid* g = w.MSFlexGrid1();
    const QPoint firstRow = g->cellRect(0, 1).center();
    dialogs.answerOpen(other);
    w.cmdLibrary()->click();
    EXPECT_EQ(w.rows().count(), 0);
    EXPECT_EQ(g->Rows(), 0);
    QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, firstRow);
    typeInto(w.Text1(6), QStringLiteral("7"));
    w.cmdSave()->click();
    EXPECT_FALSE(w.editsPending());
    EXPECT_TRUE(box.shown().empty());
    EXPECT_EQ(bobbins(lib, "EIW"), libBefore);
    EXPECT_EQ(bobbins(other, "EIW"), otherBefore);

    w.chooseTable(QStringLiteral("EIW"));
    ASSERT_EQ(w.rows().count(), 98);
    EXPECT_EQ(g->TextMatrix(0, 7), QStringLiteral("0.5"));
    clickBobbin(w, 1, "EI28", "10");
    typeInto(w.Text1(6), QStringLiteral("7"));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty());
    EXPECT_EQ(bobbins(lib, "EIW"), libBefore);
    std::vector<std::string> want = otherBefore;
    want[1] = "2 EI28/10 7";
    EXPECT_EQ(bobbins(other, "EIW"), want);
}

// The same in the wire, core-price and other-cost editors: the table changed by another program
// after the load (a wire added, the core size typed for renamed), a value typed and saved. (A core
// size added since the load is no change to the sizes the cost editors hold: each finds its own.)
// Nothing is written, question 1053 is asked, and Yes shows the table as it is now, no edits
// pending.
TEST_F(ChangedTable, EveryEditorAsksToReloadATableChangedSinceTheLoad) {
    const std::string wires = "GB6109_1_90-2";
    struct Case {
        const char* what;
        std::string lib, table, change;
        // Opens the editor, loads the table, lets the change happen, types and saves; then
        // checks the editor shows the table as stored.
        std::function<void(const std::function<void()>& change)> drive;
    };
    const Case cases[] = {
        {"wires", "LineLib.mdb", wires,
         "INSERT INTO \"" + wires + "\" SELECT * FROM \"" + wires + "\" LIMIT 1;",
         [&](const std::function<void()>& change) {
             LineEditWindow w(env);
             ASSERT_TRUE(w.Form_Load());
             show(w);
             w.chooseTable(QString::fromStdString(wires));
             const int n = w.rows().count();
             change();
             clickCell(w.MSFlexGrid1(), 1, 0);
             typeInto(w.Text1(4), QStringLiteral("94"));
             w.cmdSave()->click();
             EXPECT_FALSE(w.editsPending());
             EXPECT_EQ(w.rows().count(), n + 1);
             EXPECT_TRUE(w.Combo1()->isEnabled());
         }},
        {"core prices", "EIIronLib.mdb", "SysIron",
         "UPDATE \"SysIron\" SET \"SpecID\" = 'EI999' WHERE rowid = (SELECT MIN(rowid) FROM \"SysIron\");",
         [&](const std::function<void()>& change) {
             IrBoEditWindow w(env);
             ASSERT_TRUE(w.Form_Load());
             show(w);
             w.chooseLibrary(0);
             change();
             typeInto(w.Text1(3), QStringLiteral("12"));
             w.cmdSave()->click();
             EXPECT_FALSE(w.editsPending());
             EXPECT_EQ(w.Label1(1)->text(), QStringLiteral("EI999"));
         }},
        {"other costs", "EIIronLib.mdb", "SysIron",
         "UPDATE \"SysIron\" SET \"SpecID\" = 'EI998' WHERE rowid = (SELECT MIN(rowid) FROM \"SysIron\");",
         [&](const std::function<void()>& change) {
             OtherCostWindow w(env);
             ASSERT_TRUE(w.Form_Load());
             show(w);
             w.chooseLibrary(0);
             const size_t n = w.costs().size();
             change();
             w.cmdFirst()->click();
             typeInto(w.Text1(2), QStringLiteral("0.5"));
             w.cmdSave()->click();
             EXPECT_FALSE(w.editsPending());
             EXPECT_EQ(w.costs().size(), n);
             EXPECT_EQ(w.costs()[0].specId, "EI998");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.clear();
        box.answer(MessageAnswer::Yes);
        auto changed = std::make_shared<std::vector<std::string>>();
        c.drive([&] {
            sql(c.lib, c.change);
            *changed = records(c.lib, c.table);
        });
        EXPECT_EQ(box.codes(), std::vector<int>{1053});
        EXPECT_EQ(records(c.lib, c.table), *changed);
    }
}

// A library the editor cannot write: taken away (moved or deleted) after the load, read-only
// from the start or since the load, or since the load in use by another program, on a full disk,
// one the database engine cannot open, or damaged past its header; by every editor's save and by
// the general editor's Add and Delete, which write at once (its connection stays open, so the
// writes would land in a file no one reads again, or find the library read-only as it was when
// opened): told by the cause with the library's name (1056 missing, 1070 cannot be written, 1054 in
// use, 1071 a full disk, 1072 cannot be opened, 1315 no database), nothing written anywhere, the
// edits still pending; with the library back as it was, the same edits save.
TEST_F(ChangedTable, EveryEditorTellsALibraryItCannotWrite) {
    const std::string wires = "GB6109_1_90-2";
    sql("TechLib.mdb",
        "CREATE TABLE \"Sample\" (\"ID\" COUNTER, \"Name\" TEXT(20));"
        "INSERT INTO \"Sample\" VALUES (1, 'a'), (2, 'b');");
    struct Case {
        const char* what;
        std::string lib, table;
        // Opens the editor, loads the table, takes the library away (`away`), edits and saves;
        // then, when the user was told, puts the library back (`back`) and saves again.
        std::function<void(const std::function<void()>& away, const std::function<void()>& back)> drive;
        bool keepsOpen = false;  // the editor holds the library open from the load on
    };
    // An editor's save while the library is away keeps the edits pending; with the library back,
    // the same save goes through.
    const auto heldThenSaved = [](auto& w, const std::function<void()>& back) {
        w.cmdSave()->click();
        EXPECT_TRUE(w.editsPending());
        back();
        w.cmdSave()->click();
        EXPECT_FALSE(w.editsPending());
    };
    const auto general = [&](const char* command) {
        return [&, command](const std::function<void()>& away, const std::function<void()>& back) {
            NomalEditWindow w(env);
            ASSERT_TRUE(w.Form_Load());
            show(w);
            dialogs.answerOpen(prog.path("Lib/TechLib.mdb"));
            w.cmdOpen()->click();
            for (int r = 0; r < w.MSFlexGrid1()->Rows(); ++r)
                if (w.MSFlexGrid1()->TextMatrix(r, 1) == QStringLiteral("Sample")) w.clickTableRow(r);
            ASSERT_FALSE(w.Text1(1)->text().isEmpty());
            away();
            QPushButton* b = std::string(command) == "add"      ? w.cmdAdd()
                             : std::string(command) == "delete" ? w.cmdDelete()
                                                                : w.cmdSave();
            if (b == w.cmdSave()) typeInto(w.Text1(1), QStringLiteral("z"));
            b->click();
            EXPECT_EQ(w.editsPending(), b == w.cmdSave());
            back();
            b->click();
            if (b != w.cmdSave()) w.cmdSave()->click();
            EXPECT_FALSE(w.editsPending());
        };
    };
    const Case cases[] = {
        {"wires", "LineLib.mdb", wires,
         [&](const std::function<void()>& away, const std::function<void()>& back) {
             LineEditWindow w(env);
             ASSERT_TRUE(w.Form_Load());
             show(w);
             w.chooseTable(QString::fromStdString(wires));
             away();
             clickCell(w.MSFlexGrid1(), 1, 0);
             typeInto(w.Text1(4), QStringLiteral("94"));
             heldThenSaved(w, back);
         }},
        {"colours", "WorkLib.mdb", "Color",
         [&](const std::function<void()>& away, const std::function<void()>& back) {
             ColorEditWindow w(env);
             ASSERT_TRUE(w.Form_Load());
             show(w);
             away();
             typeInto(w.Text1(1), QStringLiteral("Silver"));
             heldThenSaved(w, back);
         }},
        {"bobbins", "EIIronLib.mdb", "EIW",
         [&](const std::function<void()>& away, const std::function<void()>& back) {
             BobbinEditWindow w(env);
             ASSERT_TRUE(w.Form_Load());
             show(w);
             openEiw(w, prog.path("Lib/EIIronLib.mdb"));
             away();
             clickCell(w.MSFlexGrid1(), 1, 1);
             typeInto(w.Text1(6), QStringLiteral("4.5"));
             heldThenSaved(w, back);
         }},
        {"core prices", "EIIronLib.mdb", "SysIron",
         [&](const std::function<void()>& away, const std::function<void()>& back) {
             IrBoEditWindow w(env);
             ASSERT_TRUE(w.Form_Load());
             show(w);
             w.chooseLibrary(0);
             away();
             typeInto(w.Text1(3), QStringLiteral("12"));
             heldThenSaved(w, back);
         }},
        {"other costs", "EIIronLib.mdb", "SysIron",
         [&](const std::function<void()>& away, const std::function<void()>& back) {
             OtherCostWindow w(env);
             ASSERT_TRUE(w.Form_Load());
             show(w);
             w.chooseLibrary(0);
             away();
             w.cmdFirst()->click();
             typeInto(w.Text1(2), QStringLiteral("0.5"));
             heldThenSaved(w, back);
         }},
        {"general save", "TechLib.mdb", "Sample", general("save"), true},
        {"general add", "TechLib.mdb", "Sample", general("add"), true},
        {"general delete", "TechLib.mdb", "Sample", general("delete"), true},
    };
    // The ways a library cannot be written: each makes it so (`away`) and undoes it (`back`), and
    // is told by its message, whose text ends in the library's name where it names the file.
    struct Way {
        std::string what;
        std::function<void(const std::string&at)> away, back;
        int code;
        std::function<std::string(const std::string& lib)> text;
        std::string title;
        bool atStart = false;           // before the editor opens, else after the load
        bool readableWhileAway = true;  // the test reads the library while it is away
        bool keptOpenToo = true;        // an editor that holds the library open meets it so too
    };
    const auto naming = [](const std::string& head, const std::string& tail = {}) {
        return [head, tail](const std::string& lib) { return head + lib + tail; };
    };
    std::vector<Way> ways = {
        {"taken away", [](const std::string& at) { fs::rename(at, at + ".moved"); },
         [](const std::string& at) {
             EXPECT_FALSE(fs::exists(at));
             fs::rename(at + ".moved", at);
         },
         1056, naming("找不到数据库文件（可能被移走或删除），数据没有保存： "), " 数据库文件丢失错误"},
    };
    for (const test::ReadOnlyLibrary& r : test::readOnlyLibraries())
        for (const bool atStart : {true, false})
            ways.push_back(
                {std::string("read-only ") + (atStart ? "from the start, " : "since the load, ") + r.what,
                 r.make, r.undo, 1070,
                 naming("数据库文件不能写入（文件或所在的文件夹是只读的，或没有写入权限），数据没有保存： "),
                 " 数据保存提示", atStart});
    // The other causes of the file's, each since the load: in use by another program (after the
    // editor's wait), a full disk, a file the database engine cannot open (an editor that holds the
    // library open finds its file gone then), a file damaged past its header.
    env.libraryBusyTimeoutMs = 50;  // the held library is given up without the program's wait
    for (const test::LibraryCause& cause : test::libraryCauses()) {
        if (cause.cause == test::Cause::ReadOnly) continue;  // the read-only ways above
        auto guard = std::make_shared<std::shared_ptr<void>>();
        Way way{std::string("a library ") + cause.what,
                [guard, make = cause.make](const std::string& at) { *guard = make(at); },
                [guard](const std::string&) { guard->reset(); },
                0,
                {},
                " 数据保存提示",
                false,
                false};
        switch (cause.cause) {
            case test::Cause::HeldExclusively:
            case test::Cause::InAnotherWrite:
                way.code = 1054;
                way.text = [](const std::string&) {
                    return "数据库文件被其它程序占用，数据没有保存，请稍后再试！ ";
                };
                break;
            case test::Cause::DiskFull:
                way.code = 1071;
                way.text = naming(
                    "磁盘空间已满（或文件已达到允许的最大长度），数据没有保存，数据库保持原样。请腾出磁盘空间"
                    "后再保存： ");
                break;
            case test::Cause::CannotOpen:
                way.code = 1072;
                way.text = naming("数据库文件无法打开，数据没有保存。请消除下面所说的原因后再保存： ",
                                  "（系统找不到该文件的路径）");
                way.keptOpenToo = false;
                break;
            case test::Cause::NotADatabase:
                way.code = 1315;
                way.text = naming("数据库被错误修改。\r\n\r\n",
                                  "：该文件不是数据库文件，或已经损坏，数据没有保存。\r\n"
                                  "请用完好的库文件（安装时的文件或其备份）替换它，再保存。");
                way.title = " 数据库数据错误";
                break;
            case test::Cause::ReadOnly:
                break;
        }
        ways.push_back(std::move(way));
    }
    for (const Way& way : ways)
        for (const Case& c : cases) {
            // A file opened for writing stays writable whatever becomes of its permissions.
            if (c.keepsOpen && !way.atStart && way.what.find("without write permission") != std::string::npos)
                continue;
            if (c.keepsOpen && !way.keptOpenToo) continue;
            SCOPED_TRACE(way.what + ": " + c.what);
            box.clear();
            const std::string at = prog.path("Lib/" + c.lib);
            fs::copy_file(at, at + ".before", fs::copy_options::overwrite_existing);
            const std::vector<std::string> before = records(c.lib, c.table);
            std::vector<std::string> whileAway;
            if (way.atStart) way.away(at);
            c.drive(
                [&] {
                    if (!way.atStart) way.away(at);
                },
                [&] {
                    // What the library holds while it cannot be written, read from where it
                    // is (read-only libraries read as ever).
                    if (way.code == 1056 || !way.readableWhileAway) {
                        way.back(at);
                        whileAway = records(c.lib, c.table);
                    } else {
                        whileAway = records(c.lib, c.table);
                        way.back(at);
                    }
                });
            ASSERT_GE(box.codes().size(), 1u);
            EXPECT_EQ(box.codes()[0], way.code);
            // The name as the editor spells it (LineLib.MDB): letter case aside.
            EXPECT_EQ(
                QString::fromStdString(box.shown()[0].text).toLower(),
                QString::fromStdString("错误代码：" + std::to_string(way.code) + "\r\n\r\n" + way.text(c.lib))
                    .toLower());
            EXPECT_EQ(box.shown()[0].title, way.title);
            EXPECT_EQ(box.codes().size(), 1u) << "the same edits save with the library back";
            EXPECT_EQ(whileAway, before) << "nothing was written while the library could not be";
            EXPECT_NE(records(c.lib, c.table), before);
            // The next way starts from the library as it was.
            fs::copy_file(at + ".before", at, fs::copy_options::overwrite_existing);
        }
}

// On a read-only wire library, a value typed over the one stored (94 over 94) changes nothing
// to write: the save writes nothing, needs nothing written and tells nothing, the library
// holding what the editor shows. A value that differs is refused (1070) and stays pending.
TEST_F(ChangedTable, AWireSaveOnAReadOnlyLibraryWritesOnlyWhatDiffers) {
    const std::string wires = "GB6109_1_90-2";
    const std::string at = prog.path("Lib/LineLib.mdb");
    for (const test::ReadOnlyLibrary& way : test::readOnlyLibraries()) {
        SCOPED_TRACE(way.what);
        box.clear();
        way.make(at);
        const std::vector<std::string> before = records("LineLib.mdb", wires);
        LineEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        show(w);
        w.chooseTable(QString::fromStdString(wires));
        clickCell(w.MSFlexGrid1(), 1, 0);
        const QString stored = w.Text1(4)->text();
        typeInto(w.Text1(4), stored);
        ASSERT_TRUE(w.editsPending());
        w.cmdSave()->click();
        EXPECT_TRUE(box.codes().empty());
        EXPECT_FALSE(w.editsPending());
        typeInto(w.Text1(4), stored + QStringLiteral("1"));
        w.cmdSave()->click();
        EXPECT_EQ(box.codes(), std::vector<int>{1070});
        EXPECT_TRUE(w.editsPending());
        EXPECT_EQ(records("LineLib.mdb", wires), before);
        way.undo(at);
    }
}

// The colour editor holds Color (18 colours, 灰 the ninth) while another program inserts a
// colour in the middle, renames one or deletes one before 灰; then a red of 77 is typed for
// 灰 and saved. Nothing is written and question 1053 is asked: No keeps the typed red pending,
// and the question comes again at the next save; Yes shows Color as it is now, and the red
// typed again lands on 灰 and nowhere else. Record fields: ID|Name|Red|Green|Blue|mRed|...
TEST_F(ChangedTable, ColourSaveAfterAnotherProgramChangedColorWritesNothingAndOffersToReload) {
    const std::string work = prog.path("Lib/WorkLib.mdb");
    fs::copy_file(work, work + ".shipped");
    struct Case {
        const char* what;
        std::string change;
    };
    const Case cases[] = {
        {"a colour inserted before 灰",
         "UPDATE \"Color\" SET rowid = rowid + 100 WHERE rowid > 5;"
         "INSERT INTO \"Color\" (rowid, \"ID\", \"Name\", \"Red\", \"Green\", \"Blue\", \"mRed\", "
         "\"mGreen\", \"mBlue\") VALUES (6, 19, '金', 255, 215, 0, 0, 0, 0);"},
        {"a colour before 灰 renamed", "UPDATE \"Color\" SET \"Name\" = '柠檬黄' WHERE rowid = 4;"},
        {"a colour before 灰 deleted", "DELETE FROM \"Color\" WHERE rowid = 3;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(work + ".shipped", work, fs::copy_options::overwrite_existing);
        box.clear();
        ColorEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        show(w);
        ASSERT_EQ(w.rows().count(), 18);
        jumpTo(w, 9, "灰");

        sql("WorkLib.mdb", c.change);
        const std::vector<std::string> changed = records("WorkLib.mdb", "Color");
        typeInto(w.Text1(2), QStringLiteral("77"));
        box.answer(MessageAnswer::No);
        w.cmdSave()->click();
        EXPECT_EQ(records("WorkLib.mdb", "Color"), changed);
        ASSERT_EQ(box.codes(), std::vector<int>{1053});
        EXPECT_EQ(box.shown()[0].buttons, MessageButtons::YesNo);
        EXPECT_TRUE(w.editsPending());
        EXPECT_TRUE(w.cmdSave()->isEnabled());
        EXPECT_EQ(w.rows().count(), 18);
        EXPECT_EQ(w.Text1(1)->text(), QStringLiteral("灰"));
        EXPECT_EQ(w.Text1(2)->text(), QStringLiteral("77"));

        box.answer(MessageAnswer::Yes);
        w.cmdSave()->click();
        EXPECT_EQ(records("WorkLib.mdb", "Color"), changed);
        ASSERT_EQ(box.codes(), (std::vector<int>{1053, 1053}));
        EXPECT_FALSE(w.editsPending());
        EXPECT_FALSE(w.cmdSave()->isEnabled());
        ASSERT_EQ(w.rows().count(), static_cast<int>(changed.size()));
        size_t grey = 0;
        while (grey < changed.size() && changed[grey].find("|灰|") == std::string::npos) ++grey;
        ASSERT_LT(grey, changed.size());
        jumpTo(w, static_cast<int>(grey) + 1, "灰");
        EXPECT_EQ(w.Text1(2)->text(), QStringLiteral("128"));
        typeInto(w.Text1(2), QStringLiteral("77"));
        w.cmdSave()->click();
        EXPECT_EQ(box.shown().size(), 2u);
        EXPECT_FALSE(w.editsPending());
        std::vector<std::string> want = changed;
        want[grey] = withField(want[grey], 2, "77");
        EXPECT_EQ(records("WorkLib.mdb", "Color"), want);
    }
}

// The colour editor's own delete and add, saved, leave Color as the user sees it (灰, stored
// with blanks around its name and never shown, saved trimmed); another program then changes a
// component of a colour the user does not touch, and the next save (a text colour typed for 黑)
// keeps that change: the editor's own saves never count as Color changed behind its back, and
// a value left alone is never written back over a newer one.
TEST_F(ChangedTable, ColourEditorsOwnDeleteAndAddSaveAndTheNextSaveKeepsAnotherProgramsChange) {
    sql("WorkLib.mdb", "UPDATE \"Color\" SET \"Name\" = ' 灰 ' WHERE rowid = 9;");
    const std::vector<std::string> shipped = records("WorkLib.mdb", "Color");
    ASSERT_EQ(shipped.size(), 18u);
    ColorEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    jumpTo(w, 3, "白");
    w.cmdDelete()->click();
    EXPECT_EQ(w.Text1(1)->text(), QStringLiteral("黄"));
    w.cmdAdd()->click();
    typeInto(w.Text1(1), QStringLiteral("Gold"));
    typeInto(w.Text1(2), QStringLiteral("255"));
    typeInto(w.Text1(3), QStringLiteral("215"));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty());
    EXPECT_FALSE(w.editsPending());
    // Row i over record i: the IDs stay, the colours after 白 move up one, the new one is last.
    std::vector<std::string> want;
    for (size_t k = 0; k < 18; ++k) {
        const std::string& from = k < 2 ? shipped[k] : k < 17 ? shipped[k + 1] : std::string();
        const std::string id = std::to_string(k + 1);
        want.push_back(k < 17 ? id + from.substr(from.find('|')) : id + "|Gold|255|215|0|255|255|255|");
    }
    want[7] = withField(want[7], 1, "灰");
    ASSERT_EQ(records("WorkLib.mdb", "Color"), want);

    sql("WorkLib.mdb", "UPDATE \"Color\" SET \"Green\" = 9 WHERE rowid = 1;");
    want[0] = withField(want[0], 3, "9");
    jumpTo(w, 2, "黑");
    typeInto(w.Text1(5), QStringLiteral("200"));
    w.cmdSave()->click();
    EXPECT_TRUE(box.shown().empty());
    EXPECT_FALSE(w.editsPending());
    want[1] = withField(want[1], 5, "200");
    EXPECT_EQ(records("WorkLib.mdb", "Color"), want);
    jumpTo(w, 1, "红");
    EXPECT_EQ(w.Text1(3)->text(), QStringLiteral("9"));
}

// The other direction: Kolvar's bobbin dialog lists EI48/25 of EIW; Tabulo deletes a bobbin of
// EIW and saves, every later bobbin moving one record up; then a price is typed for the listed
// bobbin in Kolvar and stored. A deleted earlier bobbin leaves EI48/25 the bobbin it was: the
// price lands on it and nowhere else. Deleted itself, the bobbin is gone: nothing is written and
// 1350 asks whether to list the bobbins again; No keeps the dialog as it was, Yes shows the
// table as Tabulo left it (no EI48/25), and the bobbin typed into the add row is stored at its
// place.
TEST_F(ChangedTable, KolvarBobbinSaveAfterTabuloDeletedABobbinLandsOnItsOwnRecordOrOffersToReload) {
    const std::string lib = prog.path("Lib/EIIronLib.mdb");
    fs::copy_file(lib, lib + ".shipped");
    struct Case {
        const char* what;
        int gridRow;  // in Tabulo
        const char *size, *stack;
        MessageAnswer answer;  // to 1350
    } cases[] = {
        {"an earlier bobbin deleted", 1, "EI28", "10", MessageAnswer::No},
        {"the listed bobbin deleted, No", 20, "EI48", "25", MessageAnswer::No},
        {"the listed bobbin deleted, Yes", 20, "EI48", "25", MessageAnswer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(lib + ".shipped", lib, fs::copy_options::overwrite_existing);
        box.clear();
        ASSERT_EQ(recordOf(bobbins(lib, "EIW"), "EI48/25"), "21 EI48/25 0.47");
        ASSERT_EQ(recordOf(bobbins(lib, "EIW"), "EI48/32"), "22 EI48/32 0.52");

        AppContext ctx;
        onEiBobbins(ctx, 2, "EI48", 25);
        const DesignRecord design = ctx.Design;
        ScriptedMessageBox kolvarBox;
        kolvarBox.answer(c.answer);
        engdata::BobbinSelDialog dlg(ctx, kolvarBox, "Kolvar", nullptr);
        show(dlg);
        ASSERT_EQ(dlg.listedCount(), 1);
        dlg.move(1200, 700);  // beside Tabulo's window

        {
            BobbinEditWindow w(env);
            ASSERT_TRUE(w.Form_Load());
            show(w);
            openEiw(w, lib);
            scrollTo(w.MSFlexGrid1(), c.gridRow);
            clickBobbin(w, c.gridRow, c.size, c.stack);
            w.cmdDelete()->click();
            w.cmdSave()->click();
            ASSERT_TRUE(box.shown().empty());
            ASSERT_FALSE(w.editsPending());
        }
        const std::vector<std::string> afterTabulo = records("EIIronLib.mdb", "EIW");
        ASSERT_EQ(afterTabulo.size(), 97u);

        show(dlg);
        clickCell(dlg.list(), 0, 3);
        typeInto(dlg.sizeBox(4), QStringLiteral("0.55"));
        test::control<QPushButton>(dlg, "Command3")->click();
        if (c.gridRow == 1) {
            EXPECT_TRUE(kolvarBox.shown().empty());
            std::vector<std::string> want = afterTabulo;
            want.at(19) = withField(want.at(19), 7, "0.55");
            ASSERT_EQ(afterTabulo.at(19).substr(0, 19), "20|EI48|25|10.1|10.");
            EXPECT_EQ(records("EIIronLib.mdb", "EIW"), want);
            EXPECT_EQ(recordOf(bobbins(lib, "EIW"), "EI48/32"), "21 EI48/32 0.52");
            EXPECT_EQ(ctx.Design.BobbinPrice, Currency::fromDouble(0.55));
            continue;
        }
        EXPECT_EQ(records("EIIronLib.mdb", "EIW"), afterTabulo);  // nothing written
        EXPECT_TRUE(ctx.Design == design);
        ASSERT_EQ(kolvarBox.codes(), std::vector<int>{1350});
        EXPECT_EQ(kolvarBox.shown()[0].text,
                  "错误代码：1350\r\n\r\n骨架库已被其它程序修改，本次修改没有保存。是否重新读入骨架数据？ ");
        EXPECT_EQ(kolvarBox.shown()[0].title, " 数据保存提示");
        EXPECT_EQ(kolvarBox.shown()[0].buttons, MessageButtons::YesNo);
        FlexGrid* g = dlg.list();
        if (c.answer == MessageAnswer::No) {
            EXPECT_EQ(dlg.listedCount(), 1);
            EXPECT_EQ(g->TextMatrix(0, 6), QStringLiteral("0.47"));
            EXPECT_EQ(dlg.sizeBox(4)->text(), QStringLiteral("0.55"));
            continue;
        }
        EXPECT_EQ(dlg.listedCount(), 0);
        EXPECT_EQ(g->TextMatrix(0, 6), QString());
        EXPECT_FALSE(dlg.sizeBox(0)->isEnabled());
        clickCell(g, 0, 3);
        const char* typed[5] = {"10.1", "10.1", "6.2", "91.9", "0.55"};
        for (int i = 0; i < 5; ++i) typeInto(dlg.sizeBox(i), QString::fromLatin1(typed[i]));
        test::control<QPushButton>(dlg, "Command3")->click();
        EXPECT_EQ(kolvarBox.shown().size(), 1u);
        EXPECT_EQ(recordOf(bobbins(lib, "EIW"), "EI48/25"), "21 EI48/25 0.55");
        EXPECT_EQ(recordOf(bobbins(lib, "EIW"), "EI48/32"), "22 EI48/32 0.52");
    }
}

// EIW holds three bobbins of EI48 x 25: 12/99 (0.88), 10.1/92 (0.95, chosen), 13/100 (0.9).
// Kolvar's dialog lists them; Tabulo then deletes the 12/99 bobbin and adds 14/14/9/101 (0.99)
// before the 13/100 one, in one save: as many bobbins of the size and stack as listed, the
// chosen one a record up. The 10.1/92 row clicked in Kolvar, price 0.97, OK: the listed 12/99
// bobbin is gone, so nothing is written and 1350 asks whether to list the bobbins again. No
// keeps the dialog as it was; Yes lists the three as Tabulo left them, and the price typed again
// for 10.1/92 lands on that bobbin alone, which the design takes.
TEST_F(ChangedTable, KolvarBobbinSaveAfterTabuloDeletedAndAddedOneInOneSaveOffersToReload) {
    const std::string lib = prog.path("Lib/EIIronLib.mdb");
    sql("EIIronLib.mdb",
        "UPDATE \"EIW\" SET \"IronThick\" = 25, \"PackWidthy\" = 12, \"PackWidthf\" = 12, \"PackThick\" = 8, "
        "\"Ld\" = 99, \"Price\" = 0.88, \"SPSelect\" = 0 WHERE \"ID\" = 20;"
        "UPDATE \"EIW\" SET \"Ld\" = 92, \"Price\" = 0.95 WHERE \"ID\" = 21;"
        "UPDATE \"EIW\" SET \"IronThick\" = 25, \"PackWidthy\" = 11, \"PackWidthf\" = 11, \"PackThick\" = "
        "7.5, "
        "\"Ld\" = 100, \"Price\" = 0.9, \"SPSelect\" = 0 WHERE \"ID\" = 22;");
    fs::copy_file(lib, lib + ".prepared");
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(answer == MessageAnswer::No ? "No" : "Yes");
        fs::copy_file(lib + ".prepared", lib, fs::copy_options::overwrite_existing);
        box.clear();
        AppContext ctx;
        onEiBobbins(ctx, 2, "EI48", 25);
        const DesignRecord design = ctx.Design;
        ScriptedMessageBox kolvarBox;
        kolvarBox.answer(answer);
        engdata::BobbinSelDialog dlg(ctx, kolvarBox, "Kolvar", nullptr);
        show(dlg);
        ASSERT_EQ(dlg.listedCount(), 3);
        ASSERT_EQ(dlg.list()->TextMatrix(1, 5), QStringLiteral("92"));
        ASSERT_EQ(dlg.list()->TextMatrix(1, 7), QStringLiteral("●"));
        dlg.move(1200, 700);

        {
            BobbinEditWindow w(env);
            ASSERT_TRUE(w.Form_Load());
            show(w);
            openEiw(w, lib);
            scrollTo(w.MSFlexGrid1(), 19);
            clickBobbin(w, 19, "EI48", "25");
            ASSERT_EQ(w.Text1(5)->text(), QStringLiteral("99"));
            w.cmdDelete()->click();
            scrollTo(w.MSFlexGrid1(), 20);
            clickBobbin(w, 20, "EI48", "25");
            ASSERT_EQ(w.Text1(5)->text(), QStringLiteral("100"));
            w.cmdAdd()->click();
            const char* added[7] = {"EI48", "25", "10", "10", "7", "101", "0.99"};
            for (int i = 0; i < 7; ++i) typeInto(w.Text1(i), QString::fromLatin1(added[i]));
            ASSERT_TRUE(w.Check1()->isChecked());  // a new row comes chosen: the 10.1/92 bobbin is
            QTest::mouseClick(w.Check1(), Qt::LeftButton);
            w.cmdSave()->click();
            ASSERT_TRUE(box.shown().empty()) << box.shown()[0].text;
            ASSERT_FALSE(w.editsPending());
        }
        const std::vector<std::string> afterTabulo = records("EIIronLib.mdb", "EIW");
        ASSERT_EQ(afterTabulo.at(19).substr(0, 30), "20|EI48|25|10.1|10.1|6.2|92|0.");
        ASSERT_EQ(afterTabulo.at(20).substr(0, 26), "21|EI48|25|10|10|7|101|0.9");
        ASSERT_EQ(afterTabulo.at(21).substr(0, 28), "22|EI48|25|11|11|7.5|100|0.9");

        show(dlg);
        clickCell(dlg.list(), 1, 3);
        typeInto(dlg.sizeBox(4), QStringLiteral("0.97"));
        test::control<QPushButton>(dlg, "Command3")->click();
        EXPECT_EQ(records("EIIronLib.mdb", "EIW"), afterTabulo);  // nothing written
        EXPECT_TRUE(ctx.Design == design);
        ASSERT_EQ(kolvarBox.codes(), std::vector<int>{1350});
        if (answer == MessageAnswer::No) {
            EXPECT_EQ(dlg.listedCount(), 3);
            EXPECT_EQ(dlg.list()->TextMatrix(1, 6), QStringLiteral("0.95"));
            continue;
        }
        ASSERT_EQ(dlg.listedCount(), 3);
        EXPECT_EQ(dlg.list()->TextMatrix(0, 5), QStringLiteral("92"));
        EXPECT_EQ(dlg.list()->TextMatrix(0, 7), QStringLiteral("●"));
        EXPECT_EQ(dlg.list()->TextMatrix(1, 5), QStringLiteral("101"));
        clickCell(dlg.list(), 0, 3);
        typeInto(dlg.sizeBox(4), QStringLiteral("0.97"));
        test::control<QPushButton>(dlg, "Command3")->click();
        EXPECT_EQ(kolvarBox.codes(), std::vector<int>{1350});
        std::vector<std::string> want = afterTabulo;
        want.at(19) = withField(want.at(19), 7, "0.97");
        EXPECT_EQ(records("EIIronLib.mdb", "EIW"), want);
        EXPECT_FLOAT_EQ(ctx.Design.BobbinPerim, 92);
        EXPECT_FLOAT_EQ(ctx.Design.PriWidth, 10.1f);
        EXPECT_EQ(ctx.Design.BobbinPrice, Currency::fromDouble(0.97));
    }
}

// The bobbin chosen for a size and stack may be any of its run, and every program and design
// keeps it. EIG holds two bobbins of EI48 x 25 (21.3/91.9, chosen, then 21/93.5) and no other
// chosen one. Kolvar's dialog chooses the second; Tabulo then saves a price typed for EI28 x 10
// (the mark on the later record is no fault, 1042 guards two marks in one run); then the
// automatic design (F5) and the interactive one (F6) on EI48 x 25 both take the chosen bobbin.
TEST_F(ChangedTable, ABobbinChosenLaterInItsRunIsSavedByTabuloAndTakenByEveryDesign) {
    const std::string lib = prog.path("Lib/EIIronLib.mdb");
    sql("EIIronLib.mdb",
        "UPDATE \"EIG\" SET \"SPSelect\" = 0 WHERE NOT (\"SpecID\" = 'EI48' AND \"IronThick\" = 25);"
        "UPDATE \"EIG\" SET \"IronThick\" = 25, \"PackWidthy\" = 21, \"PackWidthf\" = 21, \"PackThick\" = "
        "6.5, "
        "\"Ld\" = 93.5, \"Price\" = 0.45 WHERE \"ID\" = 22;");
    AppContext ctx;
    onEiBobbins(ctx, 1, "EI48", 25);
    {
        ScriptedMessageBox kolvarBox;
        engdata::BobbinSelDialog dlg(ctx, kolvarBox, "Kolvar", nullptr);
        show(dlg);
        ASSERT_EQ(dlg.listedCount(), 2);
        clickCell(dlg.list(), 1, 3);
        test::control<QPushButton>(dlg, "Command3")->click();
        ASSERT_TRUE(kolvarBox.shown().empty());
        EXPECT_EQ(dlg.list()->TextMatrix(1, 7), QStringLiteral("●"));
    }
    const auto chosenRecords = [this] {
        std::vector<std::string> out;
        for (const auto& r : records("EIIronLib.mdb", "EIG"))
            if (r.ends_with("|-1|") || r.find("|EI48|25|") != std::string::npos) out.push_back(r);
        return out;
    };
    ASSERT_EQ(chosenRecords(), (std::vector<std::string>{"21|EI48|25|21.3|21.3|6.2|91.9|0.41|-1|0|",
                                                         "22|EI48|25|21|21|6.5|93.5|0.45|-1|-1|"}));

    {
        BobbinEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        show(w);
        openEiw(w, lib, QStringLiteral("EIG"));
        clickBobbin(w, 1, "EI28", "10");
        typeInto(w.Text1(6), QStringLiteral("0.33"));
        w.cmdSave()->click();
        EXPECT_TRUE(box.shown().empty()) << box.shown()[0].text;
        EXPECT_FALSE(w.editsPending());
    }
    EXPECT_EQ(records("EIIronLib.mdb", "EIG").at(1).substr(0, 25), "2|EI28|10|14.6|14.6|4.5|4");
    EXPECT_NE(records("EIIronLib.mdb", "EIG").at(1).find("|0.33|"), std::string::npos);
    EXPECT_EQ(chosenRecords(), (std::vector<std::string>{"21|EI48|25|21.3|21.3|6.2|91.9|0.41|-1|0|",
                                                         "22|EI48|25|21|21|6.5|93.5|0.45|-1|-1|"}));

    for (const test::Cmd c : {test::Cmd::AutoKv, test::Cmd::AltKv}) {
        SCOPED_TRACE(c == test::Cmd::AutoKv ? "F5" : "F6");
        test::DesignProgram p;
        ASSERT_TRUE(test::openProgram(p.ctx, prog.dir().string() + "/", 1));
        test::applyRequirements(p.ctx, p.host, test::smallSupply());
        test::runDesignCommand(p.cmd, c);
        ASSERT_EQ(p.ctx.LastMessageCode, 0);
        ASSERT_EQ(p.ctx.Design.CoreSpec, "EI48");
        ASSERT_EQ(p.ctx.Design.StackThick, 25);
        EXPECT_FLOAT_EQ(p.ctx.Design.PriWidth, 21);
        EXPECT_FLOAT_EQ(p.ctx.Design.BuildLimit, 6.5f);
        EXPECT_FLOAT_EQ(p.ctx.Design.BobbinPerim, 93.5f);
        EXPECT_GT(p.ctx.Design.PrimaryTable(0, DesignCol::PriTurns), 0);
    }
}

// Tabulo's bobbin editor loads EIW sound; another program then slips the perimeter of EI35/12 (the
// 8th record) to 1 mm, and the user types a price of EI28/8 and saves. The editor shows the sound
// perimeter it loaded: nothing is written, and the break is told as that program's change with the
// offer to read the table again (1053, row 8 and the bound), not as a damage to mend here.
TEST_F(ChangedTable, ABobbinRowAnotherProgramBrokeAfterTheLoadIsToldAsItsChange) {
    const std::string lib = prog.path("Lib/EIIronLib.mdb");
    BobbinEditWindow w(env);
    ASSERT_TRUE(w.Form_Load());
    show(w);
    openEiw(w, lib);
    clickBobbin(w, 0, "EI28", "8");
    typeInto(w.Text1(6), QStringLiteral("0.31"));
    sql("EIIronLib.mdb", "UPDATE \"EIW\" SET \"Ld\" = 1 WHERE \"ID\" = 8;");
    const std::vector<std::string> before = records("EIIronLib.mdb", "EIW");
    box.answer(MessageAnswer::No);
    w.cmdSave()->click();
    ASSERT_EQ(box.codes(), std::vector<int>{1053});
    EXPECT_NE(box.shown()[0].text.find("\r\n\r\n第 8 行：EI35 骨架外周长 1 mm 小于"), std::string::npos)
        << box.shown()[0].text;
    EXPECT_EQ(records("EIIronLib.mdb", "EIW"), before);
    EXPECT_TRUE(w.editsPending());
}

// Kolvar's cost report opens on a design of EI48 x 25 (two-section bobbin) while EIW holds three
// bobbins of that size and stack: 12/99 (0.88), 10.1/92 (0.95, marked: the report's bobbin) and
// 13/100 (0.9). Meanwhile Tabulo's bobbin editor saves a change; then 0.97 is typed as the
// bobbin's price and 91 as the 0.2 mm wire's, and the prices are saved. The price lands on the
// 10.1/92 bobbin wherever the mark now stands, and nowhere else; when that bobbin is no longer
// one record of the table, nothing at all is written (the wire price neither) and 1350 asks
// whether to read the bobbin again: No keeps what was typed, Yes shows the bobbin read now.
TEST_F(ChangedTable, CostReportBobbinPriceLandsOnTheBobbinItReadOrNothingIsWritten) {
    const std::string lib = prog.path("Lib/EIIronLib.mdb");
    sql("EIIronLib.mdb",
        "UPDATE \"EIW\" SET \"IronThick\" = 25, \"PackWidthy\" = 12, \"PackWidthf\" = 12, \"PackThick\" = 8, "
        "\"Ld\" = 99, \"Price\" = 0.88, \"SPSelect\" = 0 WHERE \"ID\" = 20;"
        "UPDATE \"EIW\" SET \"Ld\" = 92, \"Price\" = 0.95 WHERE \"ID\" = 21;"
        "UPDATE \"EIW\" SET \"IronThick\" = 25, \"PackWidthy\" = 11, \"PackWidthf\" = 11, \"PackThick\" = "
        "7.5, "
        "\"Ld\" = 100, \"Price\" = 0.9, \"SPSelect\" = 0 WHERE \"ID\" = 22;");
    fs::copy_file(lib, lib + ".prepared");
    const std::string wires = prog.path("Lib/LineLib.mdb");
    fs::copy_file(wires, wires + ".prepared");
    auto wirePrice = [&] {
        db::Database d = db::Database::open(wires);
        db::Recordset rs = d.openTable("GB6109_1_90-2");
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            if (static_cast<float>(rs.get("LineDia").toDouble()) == 0.2f) return rs.get("Price").toText();
        return std::string();
    };
    struct Case {
        const char* what;
        // What Tabulo's editor does, EIW loaded (grid rows 19, 20, 21: 12/99, 10.1/92, 13/100).
        std::function<void(BobbinEditWindow&)> tabulo;
        bool written;          // else refused with 1350
        MessageAnswer answer;  // to 1350
        const char* reread;    // the bobbin box after Yes
    };
    auto row = [this](BobbinEditWindow& w, int gridRow, const char* ld) {
        scrollTo(w.MSFlexGrid1(), gridRow);
        clickBobbin(w, gridRow, "EI48", "25");
        ASSERT_EQ(w.Text1(5)->text(), QString::fromLatin1(ld));
    };
    const Case cases[] = {
        {"the mark moved to 13/100",
         [&](BobbinEditWindow& w) {
             row(w, 20, "92");
             ASSERT_TRUE(w.Check1()->isChecked());
             QTest::mouseClick(w.Check1(), Qt::LeftButton);
             row(w, 21, "100");
             QTest::mouseClick(w.Check1(), Qt::LeftButton);
             ASSERT_TRUE(w.Check1()->isChecked());
         },
         true, MessageAnswer::No, ""},
        {"another bobbin repriced",
         [&](BobbinEditWindow& w) {
             row(w, 19, "99");
             typeInto(w.Text1(6), QStringLiteral("0.89"));
         },
         true, MessageAnswer::No, ""},
        {"the bobbin deleted, the mark given to 13/100, No",
         [&](BobbinEditWindow& w) {
             row(w, 20, "92");
             w.cmdDelete()->click();
             row(w, 20, "100");
             QTest::mouseClick(w.Check1(), Qt::LeftButton);
             ASSERT_TRUE(w.Check1()->isChecked());
         },
         false, MessageAnswer::No, ""},
        {"the bobbin deleted, the mark given to 13/100, Yes",
         [&](BobbinEditWindow& w) {
             row(w, 20, "92");
             w.cmdDelete()->click();
             row(w, 20, "100");
             QTest::mouseClick(w.Check1(), Qt::LeftButton);
         },
         false, MessageAnswer::Yes, "0.9"},
        {"the bobbin itself repriced",
         [&](BobbinEditWindow& w) {
             row(w, 20, "92");
             typeInto(w.Text1(6), QStringLiteral("0.96"));
         },
         false, MessageAnswer::Yes, "0.96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(lib + ".prepared", lib, fs::copy_options::overwrite_existing);
        fs::copy_file(wires + ".prepared", wires, fs::copy_options::overwrite_existing);
        box.clear();
        const std::string wireBefore = wirePrice();
        AppContext ctx;
        ctx.Dirs.setProgramDir(prog.dir().string());
        test::makeCostDesign(ctx);
        ctx.Design.BobbinStruc = 2;
        ctx.Design.StackThick = 25;
        test::FakeCostHost host;
        host.box.answer(c.answer);
        orders::FrmCostSum report(ctx, host, nullptr);
        report.Form_Load();
        show(report);
        ASSERT_TRUE(host.box.shown().empty());
        ASSERT_EQ(report.cell(4, 18)->text(), QStringLiteral("0.95"));
        report.move(1200, 700);
        {
            BobbinEditWindow w(env);
            ASSERT_TRUE(w.Form_Load());
            show(w);
            openEiw(w, lib);
            c.tabulo(w);
            w.cmdSave()->click();
            ASSERT_TRUE(box.shown().empty()) << box.shown()[0].text;
            ASSERT_FALSE(w.editsPending());
        }
        const std::vector<std::string> afterTabulo = records("EIIronLib.mdb", "EIW");

        show(report);
        typeInto(report.cell(4, 18), QStringLiteral("0.97"));
        typeInto(report.cell(3, 1), QStringLiteral("91"));
        QTest::mouseClick(test::control<QPushButton>(report, "Command3"), Qt::LeftButton);
        if (c.written) {
            EXPECT_TRUE(host.box.shown().empty());
            std::vector<std::string> want = afterTabulo;
            size_t own = 0;
            while (own < want.size() && want[own].find("|EI48|25|10.1|10.1|6.2|92|") == std::string::npos)
                ++own;
            ASSERT_LT(own, want.size());
            want[own] = withField(want[own], 7, "0.97");
            EXPECT_EQ(records("EIIronLib.mdb", "EIW"), want);
            EXPECT_EQ(wirePrice(), "91");
            EXPECT_EQ(ctx.Design.BobbinPrice, Currency::fromDouble(0.97));
            continue;
        }
        EXPECT_EQ(records("EIIronLib.mdb", "EIW"), afterTabulo);  // nothing written
        EXPECT_EQ(wirePrice(), wireBefore);
        EXPECT_EQ(host.saves, 0);
        ASSERT_EQ(host.box.codes(), std::vector<int>{1350});
        EXPECT_EQ(host.box.shown()[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(report.cell(3, 1)->text(), QStringLiteral("91"));  // what was typed stays
        if (c.answer == MessageAnswer::No) {
            EXPECT_EQ(report.cell(4, 18)->text(), QStringLiteral("0.97"));
            continue;
        }
        EXPECT_EQ(report.cell(4, 18)->text(), QString::fromLatin1(c.reread));
        // The price typed again goes to the bobbin read now, and the wire price with it.
        typeInto(report.cell(4, 18), QStringLiteral("0.98"));
        QTest::mouseClick(test::control<QPushButton>(report, "Command3"), Qt::LeftButton);
        EXPECT_EQ(host.box.shown().size(), 1u);
        std::vector<std::string> want = afterTabulo;
        size_t marked = 0;
        while (marked < want.size() && !(want[marked].find("|EI48|25|") != std::string::npos &&
                                         want[marked].substr(want[marked].size() - 3) == "-1|"))
            ++marked;
        ASSERT_LT(marked, want.size());
        want[marked] = withField(want[marked], 7, "0.98");
        EXPECT_EQ(records("EIIronLib.mdb", "EIW"), want);
        EXPECT_EQ(wirePrice(), "91");
    }
}

namespace {

// EIW with two runs of more than one bobbin: EI48 x 25, records 20 to 22 (12/99 at 0.88,
// 10.1/92 at 0.95 and chosen, 13/100 at 0.9; Tabulo's grid rows 19 to 21), and EI54 x 22,
// records 24 and 25 (11.5/90.2 chosen, 12/95).
class RunMark : public ChangedTable {
protected:
    void SetUp() override {
        sql("EIIronLib.mdb",
            "UPDATE \"EIW\" SET \"IronThick\" = 25, \"PackWidthy\" = 12, \"PackWidthf\" = 12, \"PackThick\" "
            "= 8, "
            "\"Ld\" = 99, \"Price\" = 0.88, \"SPSelect\" = 0 WHERE \"ID\" = 20;"
            "UPDATE \"EIW\" SET \"Ld\" = 92, \"Price\" = 0.95 WHERE \"ID\" = 21;"
            "UPDATE \"EIW\" SET \"IronThick\" = 25, \"PackWidthy\" = 11, \"PackWidthf\" = 11, \"PackThick\" "
            "= 7.5, "
            "\"Ld\" = 100, \"Price\" = 0.9, \"SPSelect\" = 0 WHERE \"ID\" = 22;"
            "UPDATE \"EIW\" SET \"IronThick\" = 22, \"PackWidthy\" = 12, \"PackWidthf\" = 12, \"Ld\" = 95, "
            "\"Price\" = 0.58, \"SPSelect\" = 0 WHERE \"ID\" = 25;");
        lib = prog.path("Lib/EIIronLib.mdb");
        fs::copy_file(lib, lib + ".prepared");
    }
    void restore() { fs::copy_file(lib + ".prepared", lib, fs::copy_options::overwrite_existing); }
    // The IDs of the records of the two runs that carry the mark.
    std::string marks() {
        std::string out;
        for (const auto& r : records("EIIronLib.mdb", "EIW")) {
            const int id = std::stoi(r.substr(0, r.find('|')));
            if (id >= 20 && id <= 25 && id != 23 && !r.ends_with("|0|"))
                out += (out.empty() ? "" : " ") + std::to_string(id);
        }
        return out;
    }
    // In Tabulo's editor, the mark of EI48 x 25 moved from 10.1/92 to 12/99 with the check box.
    void tabuloMovesMarkTo1299(BobbinEditWindow& w) {
        scrollTo(w.MSFlexGrid1(), 20);
        clickBobbin(w, 20, "EI48", "25");
        ASSERT_TRUE(w.Check1()->isChecked());
        QTest::mouseClick(w.Check1(), Qt::LeftButton);
        scrollTo(w.MSFlexGrid1(), 19);
        clickBobbin(w, 19, "EI48", "25");
        ASSERT_EQ(w.Text1(5)->text(), QStringLiteral("99"));
        QTest::mouseClick(w.Check1(), Qt::LeftButton);
        ASSERT_TRUE(w.Check1()->isChecked());
    }
    // The mark column of Tabulo's grid rows 19 to 21 (EI48 x 25).
    static QString gridMarks(BobbinEditWindow& w) {
        QString out;
        for (int g = 19; g <= 21; ++g) out += w.MSFlexGrid1()->TextMatrix(g, 9).isEmpty() ? "-" : "o";
        return out;
    }
    // The mark column of Kolvar's list.
    static QString listMarks(engdata::BobbinSelDialog& dlg) {
        QString out;
        for (int r = 0; r < dlg.listedCount(); ++r) out += dlg.list()->TextMatrix(r, 7).isEmpty() ? "-" : "o";
        return out;
    }
    std::string lib;
};

}  // namespace

// Tabulo's bobbin editor moves the EI48 x 25 mark from 10.1/92 to 12/99 (not yet saved);
// meanwhile Kolvar's bobbin dialog chooses a bobbin and stores it with OK. Then Tabulo's save.
// Kolvar chose 11/100, of the same run: nothing is written, 1053 asks whether to load the table
// again; Yes shows the mark where Kolvar left it, and the mark moved again in Tabulo is saved, the
// one mark of its run. Kolvar chose 12/95, of EI54 x 22: the save writes Tabulo's mark and keeps
// Kolvar's, one mark in each run.
TEST_F(RunMark, TabuloSaveAfterKolvarMovedTheMarkOfTheSameRunOffersToReloadAndOfAnotherRunSaves) {
    struct Case {
        const char* what;
        const char* size;
        float stack;
        int kolvarRow;  // the bobbin chosen in Kolvar's list
        bool saved;
    } cases[] = {
        {"the same run", "EI48", 25, 2, false},
        {"another run", "EI54", 22, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restore();
        box.clear();
        ASSERT_EQ(marks(), "21 24");
        BobbinEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        show(w);
        openEiw(w, lib);
        tabuloMovesMarkTo1299(w);

        {
            AppContext ctx;
            onEiBobbins(ctx, 2, c.size, c.stack);
            ScriptedMessageBox kolvarBox;
            engdata::BobbinSelDialog dlg(ctx, kolvarBox, "Kolvar", nullptr);
            show(dlg);
            clickCell(dlg.list(), c.kolvarRow, 3);
            test::control<QPushButton>(dlg, "Command3")->click();
            ASSERT_TRUE(kolvarBox.shown().empty());
        }
        const std::vector<std::string> afterKolvar = records("EIIronLib.mdb", "EIW");
        ASSERT_EQ(marks(), std::string(c.saved ? "21 25" : "22 24"));

        show(w);
        box.answer(MessageAnswer::Yes);
        w.cmdSave()->click();
        if (c.saved) {
            EXPECT_TRUE(box.shown().empty()) << box.shown()[0].text;
            EXPECT_FALSE(w.editsPending());
            std::vector<std::string> want = afterKolvar;
            want.at(19) = withField(want.at(19), 9, "-1");
            want.at(20) = withField(want.at(20), 9, "0");
            EXPECT_EQ(records("EIIronLib.mdb", "EIW"), want);
            EXPECT_EQ(marks(), "20 25");
            EXPECT_EQ(gridMarks(w), QStringLiteral("o--"));
            continue;
        }
        EXPECT_EQ(records("EIIronLib.mdb", "EIW"), afterKolvar);  // nothing written
        ASSERT_EQ(box.codes(), std::vector<int>{1053});
        EXPECT_FALSE(w.editsPending());
        EXPECT_EQ(gridMarks(w), QStringLiteral("--o"));
        // Moved again on the table as it is now, the mark is saved alone in its run.
        scrollTo(w.MSFlexGrid1(), 21);
        clickBobbin(w, 21, "EI48", "25");
        QTest::mouseClick(w.Check1(), Qt::LeftButton);
        scrollTo(w.MSFlexGrid1(), 19);
        clickBobbin(w, 19, "EI48", "25");
        QTest::mouseClick(w.Check1(), Qt::LeftButton);
        w.cmdSave()->click();
        EXPECT_EQ(box.shown().size(), 1u);
        EXPECT_FALSE(w.editsPending());
        EXPECT_EQ(marks(), "20 24");
    }
}

// The other way: Kolvar's bobbin dialog lists EI48 x 25 (the mark on 10.1/92); Tabulo's editor
// moves the mark to 12/99 and saves. Then in Kolvar: choosing 11/100 with OK writes nothing and
// 1350 asks whether to list the bobbins again; Yes shows the mark on 12/99, and 11/100 chosen
// again is stored, the one mark of its run. A new bobbin typed into the add row is refused the
// same way. Choosing 12/99, the bobbin Tabulo marked, with a new price is stored at once.
TEST_F(RunMark, KolvarDialogAfterTabuloMovedTheMarkStoresOnlyAChoiceThatAgreesOrOffersToListAgain) {
    struct Case {
        const char* what;
        int row;  // the row clicked in Kolvar's list; 3 is the add row
        std::vector<const char*> typed;
        bool stored;
    } cases[] = {
        {"11/100 chosen", 2, {}, false},
        {"a bobbin added", 3, {"11", "11", "7", "96", "0.8"}, false},
        {"12/99 chosen, priced 0.87", 0, {nullptr, nullptr, nullptr, nullptr, "0.87"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restore();
        box.clear();
        AppContext ctx;
        onEiBobbins(ctx, 2, "EI48", 25);
        const DesignRecord design = ctx.Design;
        ScriptedMessageBox kolvarBox;
        kolvarBox.answer(MessageAnswer::Yes);
        engdata::BobbinSelDialog dlg(ctx, kolvarBox, "Kolvar", nullptr);
        show(dlg);
        ASSERT_EQ(listMarks(dlg), QStringLiteral("-o-"));
        dlg.move(1200, 700);
        {
            BobbinEditWindow w(env);
            ASSERT_TRUE(w.Form_Load());
            show(w);
            openEiw(w, lib);
            tabuloMovesMarkTo1299(w);
            w.cmdSave()->click();
            ASSERT_TRUE(box.shown().empty()) << box.shown()[0].text;
        }
        const std::vector<std::string> afterTabulo = records("EIIronLib.mdb", "EIW");
        ASSERT_EQ(marks(), "20 24");

        show(dlg);
        const auto choose = [&] {
            clickCell(dlg.list(), c.row, 3);
            for (size_t i = 0; i < c.typed.size(); ++i)
                if (c.typed[i]) typeInto(dlg.sizeBox(static_cast<int>(i)), QString::fromLatin1(c.typed[i]));
            test::control<QPushButton>(dlg, "Command3")->click();
        };
        choose();
        if (c.stored) {
            EXPECT_TRUE(kolvarBox.shown().empty());
            std::vector<std::string> want = afterTabulo;
            want.at(19) = withField(want.at(19), 7, "0.87");
            EXPECT_EQ(records("EIIronLib.mdb", "EIW"), want);
            EXPECT_EQ(listMarks(dlg), QStringLiteral("o--"));
            EXPECT_FLOAT_EQ(ctx.Design.BobbinPerim, 99);
            EXPECT_EQ(ctx.Design.BobbinPrice, Currency::fromDouble(0.87));
            continue;
        }
        EXPECT_EQ(records("EIIronLib.mdb", "EIW"), afterTabulo);  // nothing written
        EXPECT_TRUE(ctx.Design == design);
        ASSERT_EQ(kolvarBox.codes(), std::vector<int>{1350});
        ASSERT_EQ(dlg.listedCount(), 3);
        EXPECT_EQ(listMarks(dlg), QStringLiteral("o--"));
        if (c.row == 2) {
            choose();
            EXPECT_EQ(kolvarBox.shown().size(), 1u);
            EXPECT_EQ(marks(), "22 24");
            EXPECT_EQ(listMarks(dlg), QStringLiteral("--o"));
            EXPECT_FLOAT_EQ(ctx.Design.BobbinPerim, 100);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Two programs' edits merged by the save, then judged together by the table's rule.

namespace {

class MergedSave : public ChangedTable {
protected:
    // The wire table "T" of three wires, overall diameters 0.065, 0.194, 0.239 mm.
    void makeWireTable() {
        sql("LineLib.mdb",
            "CREATE TABLE \"T\" (\"LineDia\" SINGLE, \"LineDiaMax\" SINGLE, \"Resistance\" SINGLE, "
            "\"Mass\" SINGLE, \"Price\" SINGLE);"
            "INSERT INTO \"T\" VALUES (0.05, 0.065, 8781, 0.0175, 120), (0.16, 0.194, 857.5, 0.1787, 95.5), "
            "(0.2, 0.239, 548.8, 0.2793, 93);");
    }
    // One column of a wire table, in stored order.
    std::vector<double> column(const std::string& table, const std::string& field) {
        std::vector<double> out;
        db::Database d = db::Database::open(prog.path("Lib/LineLib.mdb"));
        db::Recordset rs = d.openTable(table);
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out.push_back(rs.get(field).toDouble());
        return out;
    }
    // A wire editor of its own with "T" loaded, its row (1-based) clicked and a value typed into
    // box `col` (1 the overall diameter, 3 the mass).
    static void typeWire(LineEditWindow& w, int row, int col, const char* text) {
        clickCell(w.MSFlexGrid1(), row - 1, 0);
        typeInto(w.Text1(col), QString::fromLatin1(text));
    }
    // EIW's EI48 x 25 bobbin (the 21st record; EI48's window is 24 mm high) with the winding widths
    // 11.5 and 11.5.
    void makeEi48At25() {
        sql("EIIronLib.mdb",
            "UPDATE \"EIW\" SET \"PackWidthy\" = 11.5, \"PackWidthf\" = 11.5 WHERE \"ID\" = 21;");
    }
    // The two widths of EIW's 21st record.
    std::vector<double> ei48Widths() {
        db::Database d = db::Database::open(prog.path("Lib/EIIronLib.mdb"));
        db::Recordset rs = d.openTable("EIW");
        rs.MoveFirst();
        rs.Move(20);
        EXPECT_EQ(rs.get("SpecID").toText() + "/" + rs.get("IronThick").toText(), "EI48/25");
        return {rs.get("PackWidthy").toDouble(), rs.get("PackWidthf").toDouble()};
    }
    // Kolvar on the EI family, two-section bobbins, EI48 x 25, its core table loaded as at start.
    void onEi48(AppContext& ctx) {
        onEiBobbins(ctx, 2, "EI48", 25);
        mdlData::LoadSysIron(ctx);
        ASSERT_EQ(ctx.LastMessageCode, 0);
    }
};

}  // namespace

// Two wire editors on one table, each changing another row's overall diameter, each change in
// order on its own, saved one after the other in either order: the second save would leave the
// overall diameters falling (0.23 then 0.2), so it writes nothing and asks to read the table
// again, naming row 3 and the rule. Two changes that keep the order together are both kept.
TEST_F(MergedSave, TwoWireEditorsChangesAreJudgedTogether) {
    struct Edit {
        int row, col;
        const char* text;
    };
    struct Case {
        const char* what;
        Edit first, second;
        bool sound;
        std::vector<double> overall;  // the overall diameters the library holds at the end
    } cases[] = {
        {"row 2 up, then row 3 down", {2, 1, "0.23"}, {3, 1, "0.2"}, false, {0.065f, 0.23f, 0.239f}},
        {"row 3 down, then row 2 up", {3, 1, "0.2"}, {2, 1, "0.23"}, false, {0.065f, 0.194f, 0.2f}},
        {"row 2 up, then row 3 up", {2, 1, "0.23"}, {3, 1, "0.25"}, true, {0.065f, 0.23f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("LineLib.mdb", "DROP TABLE IF EXISTS \"T\";");
        makeWireTable();
        box.clear();
        LineEditWindow first(env), second(env);
        for (LineEditWindow* w : {&first, &second}) {
            ASSERT_TRUE(w->Form_Load());
            show(*w);
            w->chooseTable(QStringLiteral("T"));
        }
        show(first);
        typeWire(first, c.first.row, c.first.col, c.first.text);
        show(second);
        typeWire(second, c.second.row, c.second.col, c.second.text);
        show(first);
        first.cmdSave()->click();
        ASSERT_TRUE(box.shown().empty()) << box.shown()[0].text;
        const auto afterFirst = records("LineLib.mdb", "T");
        show(second);
        box.answer(MessageAnswer::No);
        second.cmdSave()->click();
        EXPECT_EQ(column("T", "LineDiaMax"), c.overall);
        if (c.sound) {
            EXPECT_TRUE(box.shown().empty());
            EXPECT_FALSE(second.editsPending());
            continue;
        }
        EXPECT_EQ(records("LineLib.mdb", "T"), afterFirst);  // nothing of the second save
        ASSERT_EQ(box.codes(), std::vector<int>{1053});
        EXPECT_EQ(box.shown()[0].text,
                  "错误代码：1053\r\n\r\n数据表已被其它程序修改，本次修改没有保存。是否重新读入数据表？ "
                  "\r\n\r\n第 3 行：最大外径 0.2 mm 小于上一行的 0.23 mm");
        EXPECT_TRUE(second.editsPending());
    }
}

// Two editors, both loaded before either saves, change one value of one record. To two different
// values: the second save writes nothing and asks to read the table again, so the first save is
// never undone by a user who never saw it. To the same value: both saves stand.
TEST_F(MergedSave, AValueTwoEditorsChangedDifferentlyIsSavedOnlyByTheFirst) {
    using Typed =
        std::function<void(const char* first, const char* second, const std::function<void()>& between)>;
    // Two editors of one kind, each loaded and `type`d into (`first`, then `second`); the first
    // saves, `between` runs, then the second saves.
    const auto twoEditors = [&]<class Window>(std::function<void(Window&, const char*)> type) -> Typed {
        return [this, type](const char* first, const char* second, const std::function<void()>& between) {
            Window a(env), b(env);
            for (Window* w : {&a, &b}) {
                ASSERT_TRUE(w->Form_Load());
                show(*w);
                type(*w, w == &a ? first : second);
            }
            show(a);
            a.cmdSave()->click();
            between();
            show(b);
            b.cmdSave()->click();
        };
    };
    const auto text = [](const char* t) { return QString::fromLatin1(t); };
    const struct {
        const char* what;
        std::string lib, table;
        Typed drive;
    } editors[] = {
        {"wire price", "LineLib.mdb", "T",
         twoEditors.operator()<LineEditWindow>([&](LineEditWindow& w, const char* t) {
             w.chooseTable(QStringLiteral("T"));
             typeWire(w, 2, 4, t);
         })},
        {"colour component", "WorkLib.mdb", "Color",
         twoEditors.operator()<ColorEditWindow>([&](ColorEditWindow& w, const char* t) {
             jumpTo(w, 9, "灰");
             typeInto(w.Text1(2), text(t));
         })},
        {"bobbin price", "EIIronLib.mdb", "EIW",
         twoEditors.operator()<BobbinEditWindow>([&](BobbinEditWindow& w, const char* t) {
             openEiw(w, prog.path("Lib/EIIronLib.mdb"));
             clickBobbin(w, 9, "EI38", "12.8");
             typeInto(w.Text1(6), text(t));
         })},
        {"core price", "EIIronLib.mdb", "SysIron",
         twoEditors.operator()<IrBoEditWindow>([&](IrBoEditWindow& w, const char* t) {
             w.chooseLibrary(0);
             typeInto(w.Text1(3), text(t));
         })},
        {"other cost", "EIIronLib.mdb", "SysIron",
         twoEditors.operator()<OtherCostWindow>([&](OtherCostWindow& w, const char* t) {
             w.chooseLibrary(0);
             w.cmdFirst()->click();
             typeInto(w.Text1(2), text(t));
         })},
        {"general editor's field", "TechLib.mdb", "Sample",
         twoEditors.operator()<NomalEditWindow>([&](NomalEditWindow& w, const char* t) {
             dialogs.answerOpen(prog.path("Lib/TechLib.mdb"));
             w.cmdOpen()->click();
             for (int r = 0; r < w.MSFlexGrid1()->Rows(); ++r)
                 if (w.MSFlexGrid1()->TextMatrix(r, 1) == QStringLiteral("Sample")) w.clickTableRow(r);
             ASSERT_EQ(w.Text1(0)->text(), QStringLiteral("1"));
             typeInto(w.Text1(1), text(t));
         })},
    };
    const struct {
        const char *first, *second;
        bool refused;
    } cases[] = {{"61", "61", false}, {"71", "72", true}};
    makeWireTable();
    sql("TechLib.mdb",
        "CREATE TABLE \"Sample\" (\"ID\" COUNTER, \"Name\" TEXT(20));"
        "INSERT INTO \"Sample\" VALUES (1, 'a'), (2, 'b');");
    for (const auto& e : editors)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(e.what) + ": " + c.first + ", then " + c.second);
            box.clear();
            box.answer(MessageAnswer::No);
            std::vector<std::string> afterFirst;
            e.drive(c.first, c.second, [&] {
                ASSERT_TRUE(box.shown().empty()) << box.shown()[0].text;
                afterFirst = records(e.lib, e.table);
            });
            EXPECT_EQ(records(e.lib, e.table), afterFirst);
            EXPECT_EQ(box.codes(), c.refused ? std::vector<int>{1053} : std::vector<int>{});
        }
}

// Tabulo's bobbin editor and Kolvar's bobbin dialog on EI48 x 25 (widths 11.5 and 11.5 in a
// 24 mm window). Tabulo types 初级宽度 12.4 and, before it saves, Kolvar's dialog stores 次级宽度
// 12.4: each change fits alone, but Tabulo's save would leave 24.8 mm of winding in the window, so
// it writes nothing and asks to read the table again, naming row 21 and the rule. The other way
// round, Tabulo's 12.4 saved first, Kolvar's dialog writes nothing: its bobbin is no longer the one
// it listed (1350), and listed again, 次级宽度 12.4 is refused as it is typed (1040). Either way
// the library holds the first change alone, and a design reads it.
TEST_F(MergedSave, TabuloAndKolvarsDialogNeverOverfillTheWindowTogether) {
    const std::string lib = prog.path("Lib/EIIronLib.mdb");
    makeEi48At25();
    fs::copy_file(lib, lib + ".start");
    const auto kolvarTypesSecondWidth = [&](engdata::BobbinSelDialog& dlg) {
        clickCell(dlg.list(), 0, 3);
        typeInto(dlg.sizeBox(1), QStringLiteral("12.4"));
        test::control<QPushButton>(dlg, "Command3")->click();
    };
    for (const bool tabuloFirst : {false, true}) {
        SCOPED_TRACE(tabuloFirst ? "Tabulo saves first" : "Kolvar stores first");
        fs::copy_file(lib + ".start", lib, fs::copy_options::overwrite_existing);
        box.clear();
        AppContext ctx;
        onEi48(ctx);
        ScriptedMessageBox kolvarBox;
        kolvarBox.answer(MessageAnswer::Yes);
        engdata::BobbinSelDialog dlg(ctx, kolvarBox, "Kolvar", nullptr);
        show(dlg);
        ASSERT_EQ(dlg.listedCount(), 1);
        dlg.move(1200, 700);

        BobbinEditWindow w(env);
        ASSERT_TRUE(w.Form_Load());
        show(w);
        openEiw(w, lib);
        scrollTo(w.MSFlexGrid1(), 20);
        clickBobbin(w, 20, "EI48", "25");
        typeInto(w.Text1(2), QStringLiteral("12.4"));
        if (!tabuloFirst) {
            show(dlg);
            kolvarTypesSecondWidth(dlg);
            ASSERT_TRUE(kolvarBox.shown().empty()) << kolvarBox.shown()[0].text;
            ASSERT_EQ(ei48Widths(), (std::vector<double>{11.5, 12.4f}));
            const auto afterKolvar = records("EIIronLib.mdb", "EIW");
            show(w);
            box.answer(MessageAnswer::No);
            w.cmdSave()->click();
            EXPECT_EQ(records("EIIronLib.mdb", "EIW"), afterKolvar);  // nothing written
            ASSERT_EQ(box.codes(), std::vector<int>{1053});
            EXPECT_NE(
                box.shown()[0].text.find("第 21 行：EI48 初级宽度+次级宽度 = 24.8 mm 大于铁心窗口高度 24 mm"),
                std::string::npos)
                << box.shown()[0].text;
            EXPECT_TRUE(w.editsPending());
            continue;
        }
        w.cmdSave()->click();
        ASSERT_TRUE(box.shown().empty()) << box.shown()[0].text;
        ASSERT_EQ(ei48Widths(), (std::vector<double>{12.4f, 11.5}));
        const auto afterTabulo = records("EIIronLib.mdb", "EIW");
        show(dlg);
        kolvarTypesSecondWidth(dlg);  // the bobbin listed is no longer stored: offered to list again
        EXPECT_EQ(kolvarBox.codes(), std::vector<int>{1350});
        EXPECT_EQ(records("EIIronLib.mdb", "EIW"), afterTabulo);
        kolvarBox.clear();
        kolvarTypesSecondWidth(dlg);  // listed again: 12.4 and 12.4 leave the window
        EXPECT_EQ(kolvarBox.codes(), std::vector<int>{1040});
        EXPECT_EQ(records("EIIronLib.mdb", "EIW"), afterTabulo);
    }
}
