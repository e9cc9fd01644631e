// The order book and the cost report windows on the offscreen platform over a copy of the
// shipped libraries: keys typed into the boxes, buttons clicked, Escape pressed, then the
// library files read with SQL.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/Database.h"
#include "orders/OrdersFixture.h"  // tests/orders
#include "orders/ui/FrmCostSum.h"
#include "orders/ui/FrmIndent.h"
#include "support/Controls.h"
#include "support/ReadOnlyLibrary.h"
#include "support/UiTestMain.h"

namespace kolvar::orders {
namespace {

// Types `text` over what a box of the book shows, as the user selects it and types.
void typeOver(FrmIndent& win, OrderBox box, const QString& text) {
    QLineEdit* e = win.box(box);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Clicks a button of the book by its control name.
void clickButton(FrmIndent& win, const char* name) {
    auto* b = test::control<QPushButton>(win, QString::fromUtf8(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

using test::FakeCostHost;
using test::FakeOrderHost;
using test::kMoreOrders;
using test::makeCostDesign;
using test::OrdersFolder;
using test::sysIronRecord;

class OrderBookWindow : public ::testing::Test {
protected:
    OrderBookWindow() { test::uiApp(); }
    void SetUp() override {
        f.ctx.Settings.OCustDisp = 2;
        f.ctx.Design.CustomerByName = 1;
    }
    FrmIndent& open() {
        w = std::make_unique<FrmIndent>(f.ctx, host, f.dates, nullptr);
        loaded = w->Form_Load();
        if (loaded) w->show();
        return *w;
    }
    QLineEdit* box(OrderBox b) const { return w->box(b); }
    QString text(OrderBox b) const { return box(b)->text(); }
    void type(OrderBox b, const QString& t) {
        QLineEdit* e = box(b);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, t);
    }
    void click(const char* name) {
        auto* b = test::control<QPushButton>(*w, QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    std::string field(const char* table, int position, const char* name) {
        return f.field("OrderLib.mdb", table, position, name);
    }
    OrdersFolder f;
    FakeOrderHost host;
    std::unique_ptr<FrmIndent> w;
    bool loaded = false;
};

// The name box serves both panels; after a delete the other panel follows, so each save
// writes the record its own panel shows.
TEST_F(OrderBookWindow, DeletingAnOrderMovesTheCustomerPanelWithIt) {
    f.sql("OrderLib.mdb", kMoreOrders);
    open();
    click("Command16");  // 丁公司 and its order 4
    ASSERT_EQ(text(OrderBox::txtOrderNum), "N4");
    click("Command14");  // order 3 of 示例电子有限公司 comes up, and its customer with it
    EXPECT_EQ(text(OrderBox::txtOrderNum), "N3");
    EXPECT_EQ(text(OrderBox::txtCustomer), QStringLiteral("示例电子有限公司"));
    EXPECT_EQ(text(OrderBox::txtXH), "1");
    EXPECT_EQ(text(OrderBox::txtCustCode), "C0001");
    type(OrderBox::txtPhone, QStringLiteral("555"));
    click("Command9");
    w->book().close();
    EXPECT_EQ(field("Customer", 4, "Customer"), "丁公司");
    EXPECT_EQ(field("Customer", 4, "Phone"), "");
    EXPECT_EQ(field("Customer", 1, "Customer"), "示例电子有限公司");
    EXPECT_EQ(field("Customer", 1, "Phone"), "555");
    EXPECT_EQ(f.count("OrderLib.mdb", "Order"), 3);
}

TEST_F(OrderBookWindow, DeletingACustomerMovesTheOrderPanelWithIt) {
    f.sql("OrderLib.mdb", kMoreOrders);
    open();
    click("Command13");  // 示例电子有限公司 goes; 乙公司 and its order 2 come up
    EXPECT_EQ(text(OrderBox::txtXH), "1");
    EXPECT_EQ(text(OrderBox::txtCustCode), "C0002");
    EXPECT_EQ(text(OrderBox::txtCustomer), QStringLiteral("乙公司"));
    EXPECT_EQ(text(OrderBox::txtOrderNum), "N2");
    type(OrderBox::txtOrderNum, QStringLiteral("X-1"));
    click("Command10");
    w->book().close();
    EXPECT_EQ(field("Order", 1, "Customer"), "示例电子有限公司");
    EXPECT_EQ(field("Order", 1, "OrderNum"), "20240101001");
    EXPECT_EQ(field("Order", 2, "Customer"), "乙公司");
    EXPECT_EQ(field("Order", 2, "OrderNum"), "X-1");
}

TEST_F(OrderBookWindow, ANewCustomerTakesNoOrderAndLeavesTheMainWindowAlone) {
    open();
    click("Command5");  // the new customer has no name and no order
    EXPECT_EQ(text(OrderBox::txtXH), "2");
    EXPECT_EQ(text(OrderBox::txtCustomer), "");
    EXPECT_EQ(text(OrderBox::txtOrderNum), "");
    EXPECT_EQ(w->book().shownOrder(), 0);
    click("Command10");
    w->book().close();
    EXPECT_EQ(field("Order", 1, "Customer"), "示例电子有限公司");
    EXPECT_EQ(host.main.count(MainBox::txtCtm), 0u);
    EXPECT_EQ(f.ctx.Design.CustomerName, "");
}

// A record the database refuses (here a library whose triggers refuse every write, as a full
// disk or a damaged file would) is told, and the stored records keep what they held; the edit
// stays in the window to be put right.
TEST_F(OrderBookWindow, ARefusedSaveIsTold) {
    f.sql("OrderLib.mdb", R"(
CREATE TRIGGER "NoCustomerChange" BEFORE UPDATE ON "Customer" BEGIN SELECT RAISE(ABORT, 'refused'); END;
CREATE TRIGGER "NoNewCustomer" BEFORE INSERT ON "Customer" BEGIN SELECT RAISE(ABORT, 'refused'); END;
CREATE TRIGGER "NoOrderChange" BEFORE UPDATE ON "Order" BEGIN SELECT RAISE(ABORT, 'refused'); END;
CREATE TRIGGER "NoNewOrder" BEFORE INSERT ON "Order" BEGIN SELECT RAISE(ABORT, 'refused'); END;
)");
    open();
    type(OrderBox::txtAddr, QStringLiteral("New Road 5"));
    click("Command9");  // save customer
    EXPECT_EQ(text(OrderBox::txtAddr), QStringLiteral("New Road 5"));
    type(OrderBox::txtOverAddr, QStringLiteral("Dock 7"));
    click("Command10");  // save order
    click("Command5");   // new customer
    click("Command12");  // new order
    EXPECT_EQ(host.box.codes(), (std::vector<int>{1343, 1343, 1343, 1343}));
    EXPECT_EQ(text(OrderBox::txtXH), "1");
    w->book().close();
    EXPECT_NE(field("Customer", 1, "Addr"), "New Road 5");
    EXPECT_NE(field("Order", 1, "OverAddr"), "Dock 7");
    EXPECT_EQ(f.count("OrderLib.mdb", "Customer"), 1);
    EXPECT_EQ(f.count("OrderLib.mdb", "Order"), 1);
}

// Every record of both tables of an order book file, field by field.
std::vector<std::string> bookRows(const std::string& path) {
    db::Database d = db::Database::open(path);
    std::vector<std::string> rows;
    for (const char* table : {"Customer", "Order"}) {
        db::Recordset rs = d.openTable(table);
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            std::string row = table;
            for (const db::FieldDef& field : rs.fieldDefs()) row += '|' + rs.get(field.name).textOrEmpty();
            rows.push_back(row);
        }
    }
    return rows;
}

// Every write command of the book on a library it cannot write: one that is read-only (as a
// program folder ordinary users may not write leaves it), and one moved or deleted while the
// book is open. Each command is told by that cause (1372, 1373), not as a text too long or a
// fault of the program, and nothing changes: the library reads back as it was, the window
// keeps what was typed and its counts, and the design keeps its completion date.
TEST_F(OrderBookWindow, AWriteTheLibraryCannotTakeIsToldByItsCause) {
    struct Case {
        std::string what;
        std::function<void(const std::string& lib, const std::string& aside)> before;  // the open
        std::function<void(const std::string& lib, const std::string& aside)> after;   // the open
        std::function<void(const std::string& lib, const std::string& aside)> undo;
        int told;
        bool movedAside;  // the records are read back at `aside`
    };
    std::vector<Case> cases;
    for (const test::ReadOnlyLibrary& way : test::readOnlyLibraries())
        cases.push_back({std::string("read-only: ") + way.what,
                         [way](const std::string& lib, const std::string&) { way.make(lib); },
                         {},
                         [way](const std::string& lib, const std::string&) { way.undo(lib); },
                         1372,
                         false});
    cases.push_back(
        {"moved while the book is open",
         {},
         [](const std::string& lib, const std::string& aside) { std::filesystem::rename(lib, aside); },
         {},
         1373,
         true});
    cases.push_back({"deleted while the book is open",
                     {},
                     [](const std::string& lib, const std::string& aside) {
                         // A second name keeps the file's records to be read back.
                         std::filesystem::create_hard_link(lib, aside);
                         std::filesystem::remove(lib);
                     },
                     {},
                     1373,
                     true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        g.ctx.Settings.OCustDisp = 2;
        g.ctx.Design.CustomerByName = 1;
        g.sql("OrderLib.mdb", kMoreOrders);
        const std::string lib = g.lib("OrderLib.mdb");
        const std::string aside = g.lib("OrderLib-aside.mdb");
        const std::vector<std::string> stored = bookRows(lib);
        if (c.before) c.before(lib, aside);
        FakeOrderHost h;
        FrmIndent win(g.ctx, h, g.dates, nullptr);
        ASSERT_TRUE(win.Form_Load());
        win.show();
        ASSERT_EQ(h.box.codes(), std::vector<int>{});
        if (c.after) c.after(lib, aside);
        const double finishDate = g.ctx.Design.FinishDate;
        auto typeInto = [&win](OrderBox b, const QString& t) { typeOver(win, b, t); };
        auto press = [&win](const char* name) { clickButton(win, name); };
        typeInto(OrderBox::txtAddr, QStringLiteral("New Road 5"));
        press("Command9");  // 保存客户信息
        typeInto(OrderBox::txtOverAddr, QStringLiteral("Dock 7"));
        press("Command10");  // 保存订货信息
        press("Command5");   // 新客户
        press("Command12");  // 新订单
        press("Command13");  // 删除 the customer
        press("Command14");  // 删除 the order
        EXPECT_EQ(h.box.codes(), std::vector<int>(6, c.told));
        EXPECT_EQ(win.box(OrderBox::txtXH)->text(), "1");
        EXPECT_EQ(win.box(OrderBox::txtCusID)->text(), "1");
        EXPECT_EQ(win.box(OrderBox::txtAddr)->text(), QStringLiteral("New Road 5"));
        EXPECT_EQ(win.box(OrderBox::txtOverAddr)->text(), QStringLiteral("Dock 7"));
        EXPECT_EQ(win.book().mCustCount, 4);
        EXPECT_EQ(win.book().mOrderCount, 4);
        EXPECT_EQ(g.ctx.Design.FinishDate, finishDate);
        win.book().close();
        if (c.undo) c.undo(lib, aside);
        EXPECT_EQ(bookRows(c.movedAside ? aside : lib), stored);
    }
}

TEST_F(OrderBookWindow, EscapeAsksLikeTheCloseBox) {
    open();
    type(OrderBox::txtLinker, QStringLiteral("Li"));
    host.box.answer(MessageAnswer::No);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(host.box.codes(), std::vector<int>{1080});
    host.box.answer(MessageAnswer::Yes);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(host.box.codes(), (std::vector<int>{1080, 1080}));
    // Nothing typed: Escape closes without a question.
    host.box.clear();
    open();
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(host.box.shown().empty());
}

TEST_F(OrderBookWindow, AnUnreadableDeliveryDateIsToldAndNothingSaved) {
    open();
    type(OrderBox::txtOrderNum, QStringLiteral("NEW-9"));
    type(OrderBox::txtOverDate, QStringLiteral("next week"));
    click("Command10");
    ASSERT_EQ(host.box.codes(), std::vector<int>{1339});
    EXPECT_EQ(host.box.shown()[0].text, "错误代码：1339\r\n\r\n交货日期无法识别，请重新输入！ ");
    EXPECT_EQ(host.box.shown()[0].title, " 数据输入错误");
    EXPECT_TRUE(host.main.empty());
    w->book().close();
    EXPECT_EQ(field("Order", 1, "OrderNum"), "20240101001");
}

// A library the load cannot read is told once, by its cause, with the file named under the text
// of a file that is there; the window is not shown but for a missing file, when it opens without
// a database.
TEST_F(OrderBookWindow, ALibraryTheLoadCannotReadIsTold) {
    struct Case {
        const char* what;
        std::function<void(OrdersFolder&)> damage;
        int code;
        const char* title;
        bool shown;
    };
    const Case cases[] = {
        {"empty file", [](OrdersFolder& g) { std::ofstream(g.lib("OrderLib.mdb"), std::ios::trunc); }, 1381,
         " 错误提示", false},
        {"not a database",
         [](OrdersFolder& g) { std::ofstream(g.lib("OrderLib.mdb"), std::ios::trunc) << "客户订单\n"; }, 1381,
         " 错误提示", false},
        {"a folder",
         [](OrdersFolder& g) {
             std::filesystem::remove(g.lib("OrderLib.mdb"));
             std::filesystem::create_directory(g.lib("OrderLib.mdb"));
         },
         1382, " 错误提示", false},
        {"a table missing", [](OrdersFolder& g) { g.sql("OrderLib.mdb", R"(DROP TABLE "Order";)"); }, 1315,
         " 数据库数据错误", false},
        {"no file", [](OrdersFolder& g) { std::filesystem::remove(g.lib("OrderLib.mdb")); }, 2009,
         " 数据库文件丢失错误", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        c.damage(g);
        FakeOrderHost h;
        FrmIndent win(g.ctx, h, g.dates, nullptr);
        EXPECT_EQ(win.Form_Load(), c.shown);
        ASSERT_EQ(h.box.codes(), std::vector<int>{c.code});
        EXPECT_EQ(h.box.shown()[0].title, c.title);
        const std::string named = "\r\n\r\nLib 文件夹中的 OrderLib.mdb";
        const std::string& text = h.box.shown()[0].text;
        EXPECT_EQ(
            text.size() > named.size() && text.compare(text.size() - named.size(), named.size(), named) == 0,
            c.code != 2009)
            << text;
        EXPECT_FALSE(win.book().hasDatabase());
        EXPECT_EQ(g.ctx.LastMessageCode, 0);
    }
}

// After earlier saves of the session, the order book moved, deleted, replaced by a backup
// (renamed or copied over it) or made read-only takes none of the six write buttons: each is told
// by its cause with the file named, the window keeps what was typed, and the file reads back as
// the earlier saves left it (or the backup, as it was put there).
TEST_F(OrderBookWindow, AfterEarlierSavesEveryWriteFindsTheFileItOpened) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const std::string& lib, const std::string& aside, const std::string& backup)> make;
        std::function<void(const std::string& lib)> undo;
        int told;
        const char* readBack;  // "lib", "aside" or "backup"
    };
    const Case cases[] = {
        {"moved",
         [](const std::string& lib, const std::string& aside, const std::string&) { fs::rename(lib, aside); },
         {},
         1373,
         "aside"},
        {"deleted",
         [](const std::string& lib, const std::string& aside, const std::string&) {
             fs::create_hard_link(lib, aside);
             fs::remove(lib);
         },
         {},
         1373,
         "aside"},
        {"a backup renamed over it",
         [](const std::string& lib, const std::string& aside, const std::string& backup) {
             fs::copy_file(backup, aside);
             fs::rename(aside, lib);
         },
         {},
         1373,
         "backup"},
        {"a backup copied over it",
         [](const std::string& lib, const std::string&, const std::string& backup) {
             fs::copy_file(backup, lib, fs::copy_options::overwrite_existing);
         },
         {},
         1373,
         "backup"},
        {"made read-only",
         [](const std::string& lib, const std::string&, const std::string&) { ::chmod(lib.c_str(), 0444); },
         [](const std::string& lib) { ::chmod(lib.c_str(), 0644); }, 1372, "lib"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        g.ctx.Settings.OCustDisp = 2;
        g.ctx.Design.CustomerByName = 1;
        g.sql("OrderLib.mdb", kMoreOrders);
        const std::string lib = g.lib("OrderLib.mdb");
        const std::string aside = g.lib("OrderLib-aside.mdb");
        const std::string backup = g.lib("OrderLib-backup.mdb");
        fs::copy_file(lib, backup);
        FakeOrderHost h;
        FrmIndent win(g.ctx, h, g.dates, nullptr);
        ASSERT_TRUE(win.Form_Load());
        win.show();
        auto typeInto = [&win](OrderBox b, const QString& t) { typeOver(win, b, t); };
        auto press = [&win](const char* name) { clickButton(win, name); };
        typeInto(OrderBox::txtAddr, QStringLiteral("Earlier Road 1"));
        press("Command9");  // 保存客户信息
        typeInto(OrderBox::txtOverAddr, QStringLiteral("Earlier Dock 1"));
        typeInto(OrderBox::txtOverDate, QStringLiteral("2026-02-01"));
        press("Command10");  // 保存订货信息
        ASSERT_EQ(h.box.codes(), std::vector<int>{});

        c.make(lib, aside, backup);
        typeInto(OrderBox::txtAddr, QStringLiteral("Later Road 2"));
        press("Command9");
        typeInto(OrderBox::txtOverAddr, QStringLiteral("Later Dock 2"));
        press("Command10");
        press("Command5");   // 新客户
        press("Command12");  // 新订单
        press("Command13");  // 删除 the customer
        press("Command14");  // 删除 the order
        EXPECT_EQ(h.box.codes(), std::vector<int>(6, c.told));
        for (const MessageBoxRequest& r : h.box.shown()) {
            const std::string named = "\r\n\r\nLib 文件夹中的 OrderLib.mdb";
            EXPECT_TRUE(r.text.size() > named.size() &&
                        r.text.compare(r.text.size() - named.size(), named.size(), named) == 0)
                << r.text;
        }
        EXPECT_EQ(win.box(OrderBox::txtAddr)->text(), QStringLiteral("Later Road 2"));
        EXPECT_EQ(win.box(OrderBox::txtOverAddr)->text(), QStringLiteral("Later Dock 2"));
        EXPECT_EQ(win.book().mCustCount, 4);
        EXPECT_EQ(win.book().mOrderCount, 4);
        win.book().close();
        if (c.undo) c.undo(lib);
        const std::string readBack = std::string(c.readBack) == "aside" ? aside : lib;
        const std::vector<std::string> rows = bookRows(readBack);
        auto holds = [&](const std::string& text) {
            return std::any_of(rows.begin(), rows.end(),
                               [&](const std::string& row) { return row.find(text) != std::string::npos; });
        };
        ASSERT_EQ(rows.size(), 8u);
        if (std::string(c.readBack) == "backup") {
            EXPECT_EQ(rows, bookRows(backup));
        } else {
            EXPECT_TRUE(holds("|Earlier Road 1|"));
            EXPECT_TRUE(holds("|Earlier Dock 1|"));
        }
        EXPECT_FALSE(holds("Later"));
    }
}

// A stored number its box cannot show is told when the order shows, naming the order and the
// field; the box is empty, and saving the order for another change leaves the stored text.
TEST_F(OrderBookWindow, ANumberTheBoxCannotShowIsToldAndKeptBySaves) {
    f.sql("OrderLib.mdb", kMoreOrders);
    f.sql("OrderLib.mdb",
          R"(UPDATE "Order" SET "Number" = '1,000', "UnitPrice" = '18.5元' WHERE "OrderNum" = 'N2';)");
    open();
    click("Command8");  // 下一单
    ASSERT_EQ(text(OrderBox::txtOrderNum), "N2");
    ASSERT_EQ(host.box.codes(), std::vector<int>{1390});
    EXPECT_EQ(host.box.shown()[0].title, " 数据库数据错误");
    EXPECT_EQ(host.box.shown()[0].text,
              "错误代码：1390\r\n\r\n订单中有不是数字的数据，数字框中无法显示。保存订货信息时该数据保持原样；"
              "在该框中输入数字后再保存，才会替换它！ \r\n\r\n订单序号 2（订单号 N2）：订货数量(只) “1,000”，"
              "产品单价(元) “18.5元”");
    EXPECT_EQ(text(OrderBox::txtNumber), "");
    EXPECT_EQ(text(OrderBox::txtUnitPrice), "");
    type(OrderBox::txtOverAddr, QStringLiteral("Dock 9"));
    click("Command10");  // 保存订货信息
    EXPECT_EQ(host.box.codes(), std::vector<int>{1390});
    w->book().close();
    EXPECT_EQ(field("Order", 2, "OverAddr"), "Dock 9");
    EXPECT_EQ(field("Order", 2, "Number"), "1,000");
    EXPECT_EQ(field("Order", 2, "UnitPrice"), "18.5元");
}

TEST_F(OrderBookWindow, TotalsInCodeOnlyDisplayAreTheShownCustomers) {
    f.ctx.Settings.OCustDisp = 0;
    f.sql("OrderLib.mdb", kMoreOrders);
    f.sql("OrderLib.mdb", R"(INSERT INTO "Order" ("CusID", "Customer", "Number", "SubTotal")
                             VALUES (5, '', '1000', '9');)");
    open();
    click("Command8");
    click("Command6");  // back to order 1 and its customer, shown by code only
    EXPECT_EQ(text(OrderBox::txtCustCode), "C0001");
    EXPECT_EQ(text(OrderBox::txtCustomer), "");
    QComboBox* query = test::control<QComboBox>(*w, QStringLiteral("cboQuery"));
    ASSERT_NE(query, nullptr);
    click("Command1");  // no category chosen
    ASSERT_EQ(host.box.codes(), std::vector<int>{1312});
    EXPECT_EQ(host.box.shown()[0].text, "错误代码：1312\r\n\r\n查询类别没有选择。 ");
    EXPECT_EQ(host.box.shown()[0].title, " 操作错误提示");
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("订货总量(只)"), QStringLiteral("订货总量为：107")},
        {QStringLiteral("订货总额(元)"), QStringLiteral("订货总额为：2501.25")},
    };
    for (const auto& [category, result] : cases) {
        query->setCurrentIndex(query->findText(category));
        click("Command1");
        EXPECT_EQ(text(OrderBox::txtQueryResult), result);
    }
    EXPECT_EQ(host.box.codes(), std::vector<int>{1312});
}

// ---- pairing orders with customers, and saves with no record shown ----

// Types over a box's text as keys; Chinese characters, which QTest::keyClicks takes for keys
// of the ASCII keyboard only, go in one key event each.
void typeInto(FrmIndent& win, OrderBox b, const QString& t) {
    QLineEdit* e = win.box(b);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    for (const QChar ch : t) {
        if (ch.unicode() < 0x80)
            QTest::keyClicks(e, QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void press(FrmIndent& win, const char* name) {
    auto* b = test::control<QPushButton>(win, QString::fromUtf8(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// A customer added and left without a name stands before 东方电器. Stepping back to 东方电器's
// order shows it with 东方电器, whatever the display shows of a customer, and a changed quantity
// is saved with the order's customer as it was and hands 东方电器 to the main window.
TEST_F(OrderBookWindow, AnOrderKeepsItsCustomerPastANamelessOne) {
    struct Case {
        int mode;
        int byName;
        const char* nameShown;
        const char* codeShown;
        const char* mainCustomer;  // the main window's customer box after the save
    };
    const Case cases[] = {
        {2, 1, "东方电器", "D01", "东方电器"},
        {1, 1, "东方电器", "", "东方电器"},
        {0, 0, "", "D01", "D01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        OrdersFolder g;
        g.ctx.Settings.OCustDisp = c.mode;
        g.ctx.Design.CustomerByName = c.byName;
        g.ctx.Settings.CurOrderNo = "K-7";
        FakeOrderHost h;
        FrmIndent win(g.ctx, h, g.dates, nullptr);
        ASSERT_TRUE(win.Form_Load());
        win.show();
        press(win, "Command5");  // 新客户, left without a name
        press(win, "Command5");
        typeInto(win, OrderBox::txtCustCode, QStringLiteral("D01"));
        typeInto(win, OrderBox::txtCustomer, QStringLiteral("东方电器"));
        press(win, "Command9");
        press(win, "Command12");  // 新订单 for 东方电器
        typeInto(win, OrderBox::txtOverDate, QStringLiteral("2026-05-01"));
        typeInto(win, OrderBox::txtNumber, QStringLiteral("10"));
        press(win, "Command10");
        press(win, "Command7");
        EXPECT_EQ(win.box(OrderBox::txtXH)->text(), "1");
        press(win, "Command11");
        EXPECT_EQ(win.box(OrderBox::txtCusID)->text(), "2");
        EXPECT_EQ(win.box(OrderBox::txtXH)->text(), "3");
        EXPECT_EQ(win.box(OrderBox::txtCustomer)->text(), QString::fromUtf8(c.nameShown));
        EXPECT_EQ(win.box(OrderBox::txtCustCode)->text(), QString::fromUtf8(c.codeShown));
        typeInto(win, OrderBox::txtNumber, QStringLiteral("20"));
        press(win, "Command10");
        EXPECT_TRUE(h.box.shown().empty());
        win.book().close();
        EXPECT_EQ(g.field("OrderLib.mdb", "Order", 2, "Customer"), "东方电器");
        EXPECT_EQ(g.field("OrderLib.mdb", "Order", 2, "Number"), "20");
        EXPECT_EQ(g.field("OrderLib.mdb", "Order", 2, "OrderNum"), "K-7");
        EXPECT_EQ(g.field("OrderLib.mdb", "Customer", 2, "Customer"), "");
        EXPECT_EQ(h.main[MainBox::txtCtm], c.mainCustomer);
        EXPECT_EQ(g.ctx.Design.CustomerName, "东方电器");
        EXPECT_EQ(g.ctx.Design.CustomerCode, "D01");
        EXPECT_EQ(g.ctx.Design.OrderNo, "K-7");
    }
}

// Orders saved without a customer name belong to no customer: neither 丙公司, who has none of
// their own, nor a customer just added without a name is shown one of them, and a save there
// writes no customer into them.
TEST_F(OrderBookWindow, AnOrderWithoutACustomerNameIsNobodys) {
    struct Case {
        const char* what;
        std::function<void(FrmIndent&)> reach;
    };
    const Case cases[] = {
        {"丙公司",
         [](FrmIndent& win) {
             press(win, "Command18");
             press(win, "Command18");
         }},
        {"a new customer", [](FrmIndent& win) { press(win, "Command5"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        g.sql("OrderLib.mdb", kMoreOrders);
        g.sql("OrderLib.mdb", R"(
INSERT INTO "Order" ("CusID", "OrderNum", "Number", "OverDate") VALUES (5, 'N5', '3', '2026-06-01');
INSERT INTO "Order" ("CusID", "OrderNum", "Customer", "Number", "OverDate")
  VALUES (6, 'N6', '', '4', '2026-06-02');
)");
        g.ctx.Settings.OCustDisp = 2;
        g.ctx.Design.CustomerByName = 1;
        const std::vector<std::string> before = g.orderRows("Order");
        FakeOrderHost h;
        FrmIndent win(g.ctx, h, g.dates, nullptr);
        ASSERT_TRUE(win.Form_Load());
        win.show();
        c.reach(win);
        EXPECT_EQ(win.box(OrderBox::txtOrderNum)->text(), "");
        EXPECT_EQ(win.book().shownOrder(), 0);
        typeInto(win, OrderBox::txtNumber, QStringLiteral("9"));
        typeInto(win, OrderBox::txtOverDate, QStringLiteral("2026-07-01"));
        press(win, "Command10");
        win.book().close();
        EXPECT_EQ(g.orderRows("Order"), before);
        EXPECT_TRUE(h.main.empty());
    }
}

// A save while its panel shows no record writes nothing and tells the user which button makes
// a record to save into.
TEST_F(OrderBookWindow, ASaveWithNoRecordShownSaysWhatToDo) {
    struct Case {
        const char* what;
        std::function<void(FrmIndent&)> reach;  // brings up the empty panel and types into it
        const char* save;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {"a customer without orders",
         [](FrmIndent& win) {
             press(win, "Command18");
             press(win, "Command18");  // 丙公司
             typeInto(win, OrderBox::txtNumber, QStringLiteral("5"));
             typeInto(win, OrderBox::txtOverDate, QStringLiteral("2026-05-01"));
         },
         "Command10", 1345,
         "错误代码：1345\r\n\r\n没有显示订单，请先按\"新订单\"建立订单，再保存订货信息！ "},
        {"an order whose customer has no record",
         [](FrmIndent& win) {
             press(win, "Command11");  // the order of 无名
             typeInto(win, OrderBox::txtPhone, QStringLiteral("999"));
             typeInto(win, OrderBox::txtAddr, QStringLiteral("无名路"));
         },
         "Command9", 1346, "错误代码：1346\r\n\r\n没有显示客户，请先按\"新客户\"建立客户，再保存客户信息！ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        g.sql("OrderLib.mdb", kMoreOrders);
        g.sql("OrderLib.mdb",
              R"(INSERT INTO "Order" ("CusID", "OrderNum", "Customer") VALUES (5, 'N5', '无名'))");
        g.ctx.Settings.OCustDisp = 2;
        g.ctx.Design.CustomerByName = 1;
        const std::vector<std::string> orders = g.orderRows("Order");
        const std::vector<std::string> customers = g.orderRows("Customer");
        FakeOrderHost h;
        FrmIndent win(g.ctx, h, g.dates, nullptr);
        ASSERT_TRUE(win.Form_Load());
        win.show();
        c.reach(win);
        press(win, c.save);
        ASSERT_EQ(h.box.codes(), std::vector<int>{c.code});
        EXPECT_EQ(h.box.shown()[0].text, c.text);
        EXPECT_EQ(h.box.shown()[0].title, " 操作错误提示");
        EXPECT_TRUE(h.main.empty());
        win.book().close();
        EXPECT_EQ(g.orderRows("Order"), orders);
        EXPECT_EQ(g.orderRows("Customer"), customers);
    }
}

// The button a refused save advises makes the new record with what was typed still in its
// boxes, and the save then stores it; a box the user did not type into starts empty.
TEST_F(OrderBookWindow, TheAdvisedNewRecordKeepsWhatWasTyped) {
    struct Case {
        const char* what;
        std::function<void(FrmIndent&)> reach;  // the empty panel, typed into
        const char* save;
        const char* advised;
        int code;
        std::function<void(FrmIndent&)> then;  // typed into the new record before its save
        const char* table;
        std::vector<std::pair<const char*, const char*>> stored;  // fields of the new record
    };
    const Case cases[] = {
        {"a customer without orders",
         [](FrmIndent& win) {
             press(win, "Command18");
             press(win, "Command18");  // 丙公司
             typeInto(win, OrderBox::txtNumber, QStringLiteral("5"));
             typeInto(win, OrderBox::txtOverDate, QStringLiteral("2026-05-01"));
         },
         "Command10",
         "Command12",
         1345,
         [](FrmIndent&) {},
         "Order",
         {{"Customer", "丙公司"},
          {"Number", "5"},
          {"OverDate", "2026-05-01"},
          {"OrderNum", "Q-9"},
          {"PayType", ""}}},
        {"an order whose customer has no record",
         [](FrmIndent& win) {
             press(win, "Command11");  // the order of 无名
             typeInto(win, OrderBox::txtPhone, QStringLiteral("999"));
             typeInto(win, OrderBox::txtAddr, QStringLiteral("无名路"));
         },
         "Command9",
         "Command5",
         1346,
         [](FrmIndent& win) { typeInto(win, OrderBox::txtCustomer, QStringLiteral("无名")); },
         "Customer",
         {{"Customer", "无名"}, {"Phone", "999"}, {"Addr", "无名路"}, {"Fax", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        g.sql("OrderLib.mdb", kMoreOrders);
        g.sql(
            "OrderLib.mdb",
            R"(INSERT INTO "Order" ("CusID", "OrderNum", "Customer", "PayType") VALUES (5, 'N5', '无名', '现金'))");
        g.sql("OrderLib.mdb", R"(UPDATE "Customer" SET "Fax" = '0571' WHERE "Customer" = '丙公司')");
        g.ctx.Settings.OCustDisp = 2;
        g.ctx.Design.CustomerByName = 1;
        g.ctx.Settings.CurOrderNo = "Q-9";
        const int count = static_cast<int>(g.count("OrderLib.mdb", c.table));
        FakeOrderHost h;
        FrmIndent win(g.ctx, h, g.dates, nullptr);
        ASSERT_TRUE(win.Form_Load());
        win.show();
        c.reach(win);
        press(win, c.save);
        ASSERT_EQ(h.box.codes(), std::vector<int>{c.code});
        press(win, c.advised);
        c.then(win);
        press(win, c.save);
        EXPECT_EQ(h.box.codes(), std::vector<int>{c.code});  // nothing more told
        win.book().close();
        ASSERT_EQ(g.count("OrderLib.mdb", c.table), count + 1);
        for (const auto& [name, value] : c.stored)
            EXPECT_EQ(g.field("OrderLib.mdb", c.table, count + 1, name), value) << name;
    }
}

// A new order goes to the customer the name box names. Without a name (a customer known by its
// code alone in the code-only display, a new customer not yet named) it would belong to nobody:
// it is refused and the user told why, and the library keeps its orders. A name typed into the
// box gives the next new order its customer.
TEST_F(OrderBookWindow, ANewOrderNeedsACustomerName) {
    struct Case {
        const char* what;
        int mode;
        std::function<void(FrmIndent&)> reach;
    };
    const Case cases[] = {
        {"a customer with a code alone, codes shown", 0, [](FrmIndent& win) { press(win, "Command16"); }},
        {"a customer with a code alone, all shown", 2, [](FrmIndent& win) { press(win, "Command16"); }},
        {"a new customer", 2, [](FrmIndent& win) { press(win, "Command5"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        g.sql("OrderLib.mdb", kMoreOrders);
        g.sql("OrderLib.mdb", R"(INSERT INTO "Customer" ("CustCode") VALUES ('C0009'))");
        g.ctx.Settings.OCustDisp = c.mode;
        g.ctx.Design.CustomerByName = 1;
        const std::vector<std::string> orders = g.orderRows("Order");
        FakeOrderHost h;
        FrmIndent win(g.ctx, h, g.dates, nullptr);
        ASSERT_TRUE(win.Form_Load());
        win.show();
        c.reach(win);
        press(win, "Command12");
        ASSERT_EQ(h.box.codes(), std::vector<int>{1349});
        EXPECT_EQ(h.box.shown()[0].text,
                  "错误代码：1349\r\n\r\n客户没有名称，新订单将不属于任何客户。请先输入客户名称并按\"保存客户"
                  "信息\"，"
                  "再建立订单！ ");
        EXPECT_EQ(h.box.shown()[0].title, " 操作错误提示");

        typeInto(win, OrderBox::txtCustomer, QStringLiteral("戊公司"));
        press(win, "Command12");
        EXPECT_EQ(h.box.codes(), std::vector<int>{1349});
        win.book().close();
        // The refused order left nothing behind: the library holds the orders it had and the
        // one of 戊公司.
        std::vector<std::string> after = g.orderRows("Order");
        ASSERT_EQ(after.size(), orders.size() + 1);
        EXPECT_EQ(g.field("OrderLib.mdb", "Order", static_cast<int>(after.size()), "Customer"), "戊公司");
        after.pop_back();
        EXPECT_EQ(after, orders);
    }
}

// ---- the cost report ----

double linePrice(OrdersFolder& g, double dia) {
    db::Database lib = db::Database::open(g.lib("LineLib.mdb"));
    db::Recordset rs = lib.openTable("GB6109_1_90-2");
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        if (static_cast<float>(rs.get("LineDia").toDouble()) == static_cast<float>(dia))
            return rs.get("Price").toDouble();
    return -1;
}

double corePrice(const std::string& path, const std::string& size) {
    db::Database lib = db::Database::open(path);
    db::Recordset iron = lib.openTable("SysIron");
    for (iron.MoveFirst(); !iron.EOF_(); iron.MoveNext())
        if (iron.get("SpecID").toText() == size) return iron.get("PriceI").toDouble();
    return -1;
}

// The price of the one-section bobbin of a core size and stack.
double bobbinPrice(const std::string& path, const std::string& size, float stack) {
    db::Database lib = db::Database::open(path);
    db::Recordset rs = lib.openTable("EIG");
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        if (rs.get("SpecID").toText() == size && static_cast<float>(rs.get("IronThick").toDouble()) == stack)
            return rs.get("Price").toDouble();
    return -1;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CostReportWindow : public ::testing::Test {
protected:
    CostReportWindow() { test::uiApp(); }
    void SetUp() override { makeCostDesign(f.ctx); }
    FrmCostSum& open() {
        w = std::make_unique<FrmCostSum>(f.ctx, host, nullptr);
        w->Form_Load();
        w->show();
        return *w;
    }
    void type(QLineEdit* e, const QString& t) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, t);
    }
    void save() {
        auto* b = test::control<QPushButton>(*w, QStringLiteral("Command3"));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    OrdersFolder f;
    FakeCostHost host;
    std::unique_ptr<FrmCostSum> w;
};

TEST_F(CostReportWindow, ALockedCoreLibraryLeavesEveryPriceAsItWas) {
    f.ctx.LibraryBusyTimeoutMs = 50;  // the held library is given up without the program's wait
    const double wireBefore = linePrice(f, 0.2);
    open();
    type(w->cell(3, 1), QStringLiteral("91"));
    type(w->cell(3, 17), QStringLiteral("12.5"));
    {
        db::Database holder = db::Database::openExclusive(f.lib("EIIronLib.mdb"));
        save();
    }
    // Told as the library in use (1384), not as a library the user should replace.
    ASSERT_EQ(host.box.codes(), std::vector<int>{1384});
    EXPECT_EQ(host.saves, 0);
    EXPECT_EQ(linePrice(f, 0.2), wireBefore);  // "数据没有读入或写入" holds for the wires too
    EXPECT_EQ(corePrice(f.lib("EIIronLib.mdb"), "EI48"), 11.4);
    // With the library free again the same save writes both.
    host.box.clear();
    save();
    EXPECT_TRUE(host.box.shown().empty());
    EXPECT_EQ(linePrice(f, 0.2), 91);
    EXPECT_EQ(corePrice(f.lib("EIIronLib.mdb"), "EI48"), 12.5);
}

// A calculation ended by a number too large for its box (1338) leaves no result of the run
// before it beside the boxes: every result box is empty until a calculation succeeds again.
TEST_F(CostReportWindow, ACalculationEndedByAFaultShowsNoOldResults) {
    struct Case {
        const char* box;
        int column, row;  // Text1..Text4 of a row; column 5 is a summary box
        const char* good;
    };
    const Case cases[] = {
        {"a cost box (紧固件)", 4, 19, "0.2"},
        {"the quantity", 5, 4, "10"},  // read late in the calculation, after the costs
    };
    auto calculate = [this] {
        auto* b = test::control<QPushButton>(*w, QStringLiteral("Command1"));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    };
    // The boxes the calculation fills: wire costs of rows 1 and 5, the core's, the summary.
    auto results = [this] {
        std::vector<std::string> out;
        for (int row : {1, 5, kCoreRow}) out.push_back(w->cell(4, row)->text().toStdString());
        for (int i : {0, 1, 5, 6, 7, 8, 9}) out.push_back(w->summary(i)->text().toStdString());
        return out;
    };
    const std::vector<std::string> none(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        open();
        host.box.clear();
        QLineEdit* box = c.column == 5 ? w->summary(c.row) : w->cell(c.column, c.row);
        type(box, QString::fromUtf8(c.good));
        calculate();
        ASSERT_EQ(host.box.codes(), std::vector<int>{});
        ASSERT_EQ(results()[0], "10");  // 0.25 kg at 40 a kg
        ASSERT_NE(results(), none);

        type(box, QStringLiteral("1e39"));
        calculate();
        EXPECT_EQ(host.box.codes(), std::vector<int>{1338});
        EXPECT_EQ(results(), none);
        EXPECT_EQ(box->text().toStdString(), "1e39");  // what the user typed stays

        type(box, QString::fromUtf8(c.good));
        calculate();
        EXPECT_EQ(results()[0], "10");
        EXPECT_EQ(host.box.codes(), std::vector<int>{1338});
    }
}

// A price save that a library refuses, and a save or a calculation that a number too large for
// its box ends, leave the design and the settings as they were: none of the typed prices, the
// margin or the tax reach them. Once the command goes through, all of them do.
TEST_F(CostReportWindow, APriceCommandThatFailsLeavesTheDesignAsItWas) {
    struct Case {
        const char* what;
        const char* button;
        bool libraryHeld;
        const char* otherCost;  // typed into 紧固件
        int told;
    };
    const Case cases[] = {
        {"save, core library held", "Command3", true, "0.2", 1384},
        {"save, a cost too large", "Command3", false, "1e39", 1338},
        {"calculation, a cost too large", "Command1", false, "1e39", 1338},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        g.ctx.LibraryBusyTimeoutMs = 50;  // the held library is given up without the program's wait
        makeCostDesign(g.ctx);
        FakeCostHost h;
        FrmCostSum win(g.ctx, h, nullptr);
        win.Form_Load();
        win.show();
        ASSERT_EQ(h.box.codes(), std::vector<int>{});
        const DesignRecord before = g.ctx.Design;  // with the library's prices the opening took
        const SettingsRecord settingsBefore = g.ctx.Settings;
        type(win.cell(3, 1), QStringLiteral("91"));
        type(win.cell(3, 17), QStringLiteral("12.5"));
        type(win.summary(2), QStringLiteral("30"));
        type(win.cell(4, 19), QString::fromUtf8(c.otherCost));
        auto* button = test::control<QPushButton>(win, QString::fromUtf8(c.button));
        {
            std::optional<db::Database> holder;
            if (c.libraryHeld) holder.emplace(db::Database::openExclusive(g.lib("EIIronLib.mdb")));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_EQ(h.box.codes(), std::vector<int>{c.told});
        EXPECT_TRUE(g.ctx.Design == before);
        EXPECT_EQ(g.ctx.Design.PrimaryTable(0, DesignCol::PriLinePrice), 40);
        EXPECT_EQ(g.ctx.Design.CorePrice, Currency::fromDouble(11.4));
        EXPECT_EQ(g.ctx.Settings.CostMargin, settingsBefore.CostMargin);
        EXPECT_EQ(win.cell(3, 17)->text(), QStringLiteral("12.5"));  // the typed boxes stay

        type(win.cell(4, 19), QStringLiteral("0.2"));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(h.box.codes(), std::vector<int>{c.told});  // nothing more told
        EXPECT_EQ(g.ctx.Design.PrimaryTable(0, DesignCol::PriLinePrice), 91);
        EXPECT_EQ(g.ctx.Design.CorePrice, Currency::fromDouble(12.5));
        EXPECT_EQ(g.ctx.Design.FixedCost, Currency::fromDouble(0.2));
        EXPECT_EQ(g.ctx.Settings.CostMargin, 30);
    }
}

// The price save on a library it cannot write: the core library or the wire library read-only
// (1372; a file without write permission also for the administrator), the core library gone since
// the report opened (1373), or either one there but no database or no file (1381, 1382), is told
// by that cause, the library named, and not as a library held by another program (1318).
// Neither library changes, nor the design; once
// the library can be written again the same save writes both.
TEST_F(CostReportWindow, APriceSaveALibraryCannotTakeIsToldByItsCause) {
    struct Case {
        std::string what;
        const char* library;
        std::function<void(const std::string&)> make, undo;
        int told;
    };
    std::vector<Case> cases;
    for (const char* library : {"EIIronLib.mdb", "LineLib.mdb"})
        for (const test::ReadOnlyLibrary& way : test::readOnlyLibraries())
            cases.push_back({std::string(library) + " " + way.what, library, way.make, way.undo, 1372});
    const auto aside = [](const std::string& p) { return p + ".aside"; };
    cases.push_back({"EIIronLib.mdb moved away", "EIIronLib.mdb",
                     [aside](const std::string& p) { std::filesystem::rename(p, aside(p)); },
                     [aside](const std::string& p) { std::filesystem::rename(aside(p), p); }, 1373});
    // A library that is there but cannot be used, told by its cause before anything is written.
    for (const char* library : {"EIIronLib.mdb", "LineLib.mdb"}) {
        cases.push_back({std::string(library) + " no database", library,
                         [aside](const std::string& p) {
                             std::filesystem::rename(p, aside(p));
                             std::ofstream(p) << "价格\n";
                         },
                         [aside](const std::string& p) {
                             std::filesystem::remove(p);
                             std::filesystem::rename(aside(p), p);
                         },
                         1381});
        cases.push_back({std::string(library) + " a folder", library,
                         [aside](const std::string& p) {
                             std::filesystem::rename(p, aside(p));
                             std::filesystem::create_directory(p);
                         },
                         [aside](const std::string& p) {
                             std::filesystem::remove(p);
                             std::filesystem::rename(aside(p), p);
                         },
                         1382});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        makeCostDesign(g.ctx);
        FakeCostHost h;
        FrmCostSum win(g.ctx, h, nullptr);
        win.Form_Load();
        win.show();
        ASSERT_EQ(h.box.codes(), std::vector<int>{});
        const DesignRecord before = g.ctx.Design;
        const double wireBefore = linePrice(g, 0.2), coreBefore = corePrice(g.lib("EIIronLib.mdb"), "EI48");
        type(win.cell(3, 1), QStringLiteral("91"));
        type(win.cell(3, 17), QStringLiteral("12.5"));
        const std::string lib = g.lib(c.library);
        c.make(lib);
        QTest::mouseClick(test::control<QPushButton>(win, QStringLiteral("Command3")), Qt::LeftButton);
        c.undo(lib);
        EXPECT_EQ(h.box.codes(), std::vector<int>{c.told});
        {
            // Every cause names the library it concerns, of the two the save writes.
            const std::string named = "\r\n\r\nLib 文件夹中的 " + std::string(c.library);
            const std::string& text = h.box.shown().at(0).text;
            EXPECT_TRUE(text.size() > named.size() &&
                        text.compare(text.size() - named.size(), named.size(), named) == 0)
                << text;
        }
        EXPECT_EQ(h.saves, 0);
        EXPECT_TRUE(g.ctx.Design == before);
        EXPECT_EQ(linePrice(g, 0.2), wireBefore);
        EXPECT_EQ(corePrice(g.lib("EIIronLib.mdb"), "EI48"), coreBefore);

        h.box.clear();
        QTest::mouseClick(test::control<QPushButton>(win, QStringLiteral("Command3")), Qt::LeftButton);
        EXPECT_EQ(h.box.codes(), std::vector<int>{});
        EXPECT_EQ(linePrice(g, 0.2), 91);
        EXPECT_EQ(corePrice(g.lib("EIIronLib.mdb"), "EI48"), 12.5);
    }
}

TEST_F(CostReportWindow, AGebBobbinWithoutATableSavesTheRestAndSaysWhatIsMissing) {
    for (int structure : {2, 3}) {
        SCOPED_TRACE(structure);
        const int code = structure == 2 ? 1301 : 1302;
        OrdersFolder g;
        makeCostDesign(g.ctx);
        g.ctx.Design.CoreFamily = 3;
        g.ctx.Design.BobbinStruc = structure;
        g.ctx.Design.IronLib = "GEBIronLib";
        g.ctx.Design.CoreSpec = "GE10";
        FakeCostHost h;
        FrmCostSum win(g.ctx, h, nullptr);
        win.Form_Load();
        win.show();
        ASSERT_EQ(h.box.codes(), std::vector<int>{code});
        type(win.cell(3, 17), QStringLiteral("13.5"));
        QTest::mouseClick(test::control<QPushButton>(win, QStringLiteral("Command3")), Qt::LeftButton);
        EXPECT_EQ(h.box.codes(), (std::vector<int>{code, code}));
        EXPECT_EQ(h.saves, 1);
        EXPECT_EQ(corePrice(g.lib("GEBIronLib.mdb"), "GE10"), 13.5);
    }
}

// The report is open on EI48 x 20 (with a shield, so that all ten costs are its own) when
// another program saves EI48's 紧固件 and core price, the bobbin's price and the 0.5 mm wire's
// price. The user types 胶带等 and the 0.2 mm wire's price and saves: those two land, and what
// the other program saved stays. Then the other program changes 胶带等 and the 0.2 mm wire
// again, and the user saves once more without typing: nothing of the first save comes back.
TEST_F(CostReportWindow, ASaveWritesWhatWasTypedAndKeepsWhatAnotherProgramSavedMeanwhile) {
    const std::string core = f.lib("EIIronLib.mdb");
    f.ctx.Design.StaticShield = 1;
    open();
    ASSERT_EQ(host.box.codes(), std::vector<int>{});
    std::map<std::string, std::string> ei48 = sysIronRecord(core, "EI48");
    ASSERT_EQ(w->cell(4, 19)->text().toStdString(), ei48["OFixed"]);
    f.sql("EIIronLib.mdb",
          "UPDATE \"SysIron\" SET \"OFixed\" = 3.33, \"PriceI\" = 13 WHERE \"SpecID\" = 'EI48';"
          "UPDATE \"EIG\" SET \"Price\" = 0.99 WHERE \"SpecID\" = 'EI48' AND \"IronThick\" = 20;");
    f.sql("LineLib.mdb", "UPDATE \"GB6109_1_90-2\" SET \"Price\" = 77 WHERE \"LineDia\" = 0.5;");

    type(w->cell(4, 20), QStringLiteral("0.44"));
    type(w->cell(3, 1), QStringLiteral("91"));
    save();
    EXPECT_EQ(host.box.codes(), std::vector<int>{});
    EXPECT_EQ(host.saves, 1);
    ei48["OFixed"] = "3.33";
    ei48["PriceI"] = "13";
    ei48["Adhesivetape"] = "0.44";
    EXPECT_EQ(sysIronRecord(core, "EI48"), ei48);
    EXPECT_EQ(bobbinPrice(core, "EI48", 20), 0.99);
    EXPECT_EQ(linePrice(f, 0.5), 77);
    EXPECT_EQ(linePrice(f, 0.2), 91);
    EXPECT_EQ(f.ctx.Design.TapeCost, Currency::fromDouble(0.44));
    EXPECT_EQ(f.ctx.Design.PrimaryTable(0, DesignCol::PriLinePrice), 91);

    f.sql("EIIronLib.mdb", "UPDATE \"SysIron\" SET \"Adhesivetape\" = 0.5 WHERE \"SpecID\" = 'EI48';");
    f.sql("LineLib.mdb", "UPDATE \"GB6109_1_90-2\" SET \"Price\" = 95 WHERE \"LineDia\" = 0.2;");
    save();
    EXPECT_EQ(host.box.codes(), std::vector<int>{});
    EXPECT_EQ(host.saves, 2);
    ei48["Adhesivetape"] = "0.5";
    EXPECT_EQ(sysIronRecord(core, "EI48"), ei48);
    EXPECT_EQ(linePrice(f, 0.2), 95);
}

// A save after which every box shows what the report showed when it opened writes nothing into
// either library, not a byte, though the design's wire prices (40) are not the library's (84)
// and the margin is saved with the settings.
TEST_F(CostReportWindow, ASaveOfNothingChangedWritesNoLibrary) {
    struct Case {
        const char* what;
        int column, row;  // Text1..Text4 of a row; column 5 is a summary box; 0: nothing typed
        const char* typed;
    };
    const Case cases[] = {
        {"nothing typed", 0, 0, ""},
        {"a cost typed again as shown", 4, 19, "0.09"},
        {"a wire price typed again as shown", 3, 5, "40"},
        {"a cost emptied", 4, 23, ""},
        {"a wire price emptied", 3, 1, ""},
        {"the margin typed", 5, 2, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        makeCostDesign(g.ctx);
        g.ctx.Design.StaticShield = 1;
        FakeCostHost h;
        FrmCostSum win(g.ctx, h, nullptr);
        win.Form_Load();
        win.show();
        const std::string core = fileBytes(g.lib("EIIronLib.mdb"));
        const std::string wires = fileBytes(g.lib("LineLib.mdb"));
        ASSERT_FALSE(core.empty());
        ASSERT_FALSE(wires.empty());
        if (c.column)
            type(c.column == 5 ? win.summary(c.row) : win.cell(c.column, c.row), QString::fromUtf8(c.typed));
        QTest::mouseClick(test::control<QPushButton>(win, QStringLiteral("Command3")), Qt::LeftButton);
        EXPECT_EQ(h.box.codes(), std::vector<int>{});
        EXPECT_EQ(h.saves, 1);
        EXPECT_TRUE(fileBytes(g.lib("EIIronLib.mdb")) == core);
        EXPECT_TRUE(fileBytes(g.lib("LineLib.mdb")) == wires);
    }
}

TEST_F(CostReportWindow, ACoreLibraryNamedOutsideLibIsNeitherReadNorWritten) {
    // A copy of the core library beside Lib/ with a price of its own.
    const std::string outside = (f.copy.dir() / "Outside.mdb").string();
    std::filesystem::copy_file(f.lib("EIIronLib.mdb"), outside);
    {
        db::Database d = db::Database::open(outside);
        d.execScript(R"(UPDATE "SysIron" SET "PriceI" = 77 WHERE "SpecID" = 'EI48';)");
    }
    f.ctx.Design.IronLib = "../Outside";
    f.ctx.Design.CorePrice = Currency::fromDouble(3.5);
    open();
    // The opening says the family's library is not to be had in Lib.
    EXPECT_EQ(host.box.codes(), std::vector<int>{2023});
    EXPECT_EQ(f.ctx.Design.CorePrice, Currency::fromDouble(3.5));
    EXPECT_NE(w->cell(3, 17)->text(), "77");
    type(w->cell(3, 17), QStringLiteral("12.5"));
    save();
    // Its save finds no library to write, and says so (not that another program holds one).
    EXPECT_EQ(host.box.codes(), (std::vector<int>{2023, 1373}));
    EXPECT_EQ(corePrice(outside, "EI48"), 77);
    EXPECT_EQ(corePrice(f.lib("EIIronLib.mdb"), "EI48"), 11.4);
}

// The wire and core rows pair with their records by what identifies them: another program deletes
// the first wire of the table and the first core size of SysIron while the report is open, every
// later record moving up one; 91 typed for the 0.2 mm wire and 12.5 for EI48's core price land on
// the 0.2 mm wire and on EI48, and on no other record.
TEST_F(CostReportWindow, WireAndCorePricesLandOnTheirRecordsAfterRecordsMoved) {
    const std::string core = f.lib("EIIronLib.mdb");
    open();
    ASSERT_EQ(host.box.codes(), std::vector<int>{});
    f.sql("EIIronLib.mdb", "DELETE FROM \"SysIron\" WHERE rowid = (SELECT MIN(rowid) FROM \"SysIron\");");
    f.sql("LineLib.mdb",
          "DELETE FROM \"GB6109_1_90-2\" WHERE rowid = (SELECT MIN(rowid) FROM \"GB6109_1_90-2\");");
    auto prices = [](const std::string& path, const char* table, const char* field) {
        std::vector<std::string> out;
        db::Database d = db::Database::open(path);
        db::Recordset rs = d.openTable(table);
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out.push_back(rs.get(field).textOrEmpty());
        return out;
    };
    std::vector<std::string> wires = prices(f.lib("LineLib.mdb"), "GB6109_1_90-2", "Price");
    std::vector<std::string> cores = prices(core, "SysIron", "PriceI");
    const std::vector<std::string> dias = prices(f.lib("LineLib.mdb"), "GB6109_1_90-2", "LineDia");
    const std::vector<std::string> sizes = prices(core, "SysIron", "SpecID");
    type(w->cell(3, 1), QStringLiteral("91"));
    type(w->cell(3, 17), QStringLiteral("12.5"));
    save();
    EXPECT_EQ(host.box.codes(), std::vector<int>{});
    for (size_t i = 0; i < dias.size(); ++i)
        if (static_cast<float>(std::stod(dias[i])) == 0.2f) wires[i] = "91";
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] == "EI48") cores[i] = "12.5";
    EXPECT_EQ(prices(f.lib("LineLib.mdb"), "GB6109_1_90-2", "Price"), wires);
    EXPECT_EQ(prices(core, "SysIron", "PriceI"), cores);
    EXPECT_EQ(linePrice(f, 0.2), 91);
    EXPECT_EQ(corePrice(core, "EI48"), 12.5);
}

}  // namespace
}  // namespace kolvar::orders
