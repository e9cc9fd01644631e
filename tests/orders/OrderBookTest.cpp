// The order book on a copy of the shipped OrderLib.mdb, with small SQL fixtures where a case
// needs more records. The book shows no box but the close question: what it refuses it leaves
// pending for the window to tell, and the tests take that code as the window does.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "db/Database.h"
#include "orders/OrderBook.h"
#include "orders/OrdersFixture.h"  // tests/orders
#include "shell/MessageCatalog.h"
#include "support/EndAtEachStep.h"
#include "support/OrdinaryUser.h"

namespace kolvar::orders {
namespace {

using test::FakeOrderHost;
using test::kMoreOrders;
using test::OrdersFolder;

// The book's own boxes: only the close question, a Yes/No box.
void expectNoBoxButTheCloseQuestion(const FakeOrderHost& h) {
    for (const MessageBoxRequest& r : h.box.shown()) EXPECT_EQ(r.buttons, MessageButtons::YesNo) << r.text;
}

class OrderBookTest : public ::testing::Test {
protected:
    void SetUp() override { f.ctx.Settings.OCustDisp = 2; }
    void TearDown() override {
        expectNoBoxButTheCloseQuestion(host);
        // Each code a command left was expected, and taken, by the test.
        EXPECT_EQ(f.ctx.LastMessageCode, 0);
    }
    OrderBook& open() {
        book = std::make_unique<OrderBook>(f.ctx, host, f.dates);
        loaded = book->Form_Load();
        return *book;
    }
    std::string box(OrderBox b) const { return book->form()[b]; }
    // The code the last commands left pending, taken as the window takes it.
    int pending() { return std::exchange(f.ctx.LastMessageCode, 0); }

    OrdersFolder f;
    FakeOrderHost host;
    std::unique_ptr<OrderBook> book;
    Problem loaded;
};

TEST_F(OrderBookTest, LoadChoosesTheDesignsCustomerAndTheKeptOrder) {
    struct Case {
        const char* what;
        bool byName;
        const char* name;
        const char* code;
        int orderPos;
        int customer;        // customer index and txtXH
        const char* custId;  // txtCusID
        const char* orderNum;
        const char* more = "";  // records added to the fixture
    };
    // Customers that stand last and lack the text the design names its customer by.
    const char* nameless = R"(INSERT INTO "Customer" ("CustCode") VALUES ('C0005');)";
    const char* codeless = R"(INSERT INTO "Customer" ("Customer") VALUES ('戊公司');)";
    const Case cases[] = {
        {"by name", true, " 乙公司 ", "", 2, 2, "2", "N2"},
        {"by code", false, "", "C0004", 4, 4, "4", "N4"},
        {"neither: the first customer and its first order", false, "", "X", 2, 1, "1", "20240101001"},
        {"order index beyond the count and no such CusID", true, "乙公司", "", 99, 2, "2", "N2"},
        {"no name: a customer without one is not the design's", true, " ", "C0005", 1, 1, "1", "20240101001",
         nameless},
        {"no code: a customer without one is not the design's", false, "戊公司", "", 1, 1, "1", "20240101001",
         codeless},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        g.sql("OrderLib.mdb", kMoreOrders);
        g.sql("OrderLib.mdb", c.more);
        g.ctx.Settings.OCustDisp = 2;
        g.ctx.Design.CustomerByName = c.byName;
        g.ctx.Design.CustomerName = c.name;
        g.ctx.Design.CustomerCode = c.code;
        g.ctx.Settings.OrderPos = c.orderPos;
        const long customers = g.count("OrderLib.mdb", "Customer");
        FakeOrderHost h;
        OrderBook b(g.ctx, h, g.dates);
        EXPECT_FALSE(b.Form_Load());
        ASSERT_FALSE(b.closed());
        EXPECT_EQ(g.ctx.LastMessageCode, 0);
        EXPECT_EQ(b.mCustCount, customers);
        EXPECT_EQ(b.mOrderCount, 4);
        EXPECT_EQ(g.ctx.Settings.CustomerPos, c.customer);
        EXPECT_EQ(b.form()[OrderBox::txtXH], std::to_string(c.customer));
        EXPECT_EQ(b.form()[OrderBox::txtCusID], c.custId);
        EXPECT_EQ(b.form()[OrderBox::txtOrderNum], c.orderNum);
        EXPECT_TRUE(h.box.shown().empty());
    }
}

TEST_F(OrderBookTest, NavigationButtonsFollowIndexAndCount) {
    struct Case {
        int index, count;
        bool back, forward;
    };
    const Case cases[] = {{0, 0, false, false},
                          {1, 1, false, true},
                          {1, 3, false, true},
                          {3, 3, true, false},
                          {2, 3, true, true}};
    OrderBook& b = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << "/" << c.count);
        b.SetCustomerNavState(c.index, c.count);
        b.SetOrderNavState(c.index, c.count);
        EXPECT_EQ(b.form().enabled(NavButton::Command15), c.back);
        EXPECT_EQ(b.form().enabled(NavButton::Command17), c.back);
        EXPECT_EQ(b.form().enabled(NavButton::Command16), c.forward);
        EXPECT_EQ(b.form().enabled(NavButton::Command18), c.forward);
        EXPECT_EQ(b.form().enabled(NavButton::Command7), c.back);
        EXPECT_EQ(b.form().enabled(NavButton::Command8), c.forward);
    }
}

TEST_F(OrderBookTest, SteppingThroughCustomersShowsTheirFirstOrder) {
    f.sql("OrderLib.mdb", kMoreOrders);
    OrderBook& b = open();
    b.Command18_Click();  // 乙公司
    EXPECT_EQ(box(OrderBox::txtXH), "2");
    EXPECT_EQ(box(OrderBox::txtOrderNum), "N2");
    EXPECT_EQ(box(OrderBox::txtCusID), "2");
    b.Command18_Click();  // 丙公司: no order
    EXPECT_EQ(box(OrderBox::txtCustomer), "丙公司");
    EXPECT_EQ(box(OrderBox::txtOrderNum), "");
    EXPECT_EQ(box(OrderBox::txtCusID), "");
    EXPECT_EQ(b.shownOrder(), 0);
    b.Command16_Click();
    EXPECT_EQ(box(OrderBox::txtXH), "4");
    EXPECT_FALSE(b.form().enabled(NavButton::Command18));
    b.Command18_Click();  // at the end: nothing
    EXPECT_EQ(box(OrderBox::txtXH), "4");
    // Orders show their customer.
    b.Command7_Click();
    EXPECT_EQ(box(OrderBox::txtCustomer), "示例电子有限公司");
    EXPECT_EQ(box(OrderBox::txtXH), "1");
    b.Command8_Click();
    EXPECT_EQ(box(OrderBox::txtAddr), "乙地址");
    EXPECT_EQ(box(OrderBox::txtCusID), "2");
}

TEST_F(OrderBookTest, EnterInTheSerialBoxesJumps) {
    f.sql("OrderLib.mdb", kMoreOrders);
    OrderBook& b = open();
    const std::pair<const char*, int> cases[] = {{"0", 1},  {"-5", 1},  {"abc", 1},
                                                 {"99", 4}, {"2.5", 2}, {"3.5", 4}};
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        b.userEdit(OrderBox::txtXH, typed);
        b.txtXH_KeyPress('a');  // other keys do nothing
        b.txtXH_KeyPress(kKeyEnter);
        EXPECT_EQ(f.ctx.Settings.CustomerPos, expected);
        EXPECT_EQ(box(OrderBox::txtXH), std::to_string(expected));
        b.userEdit(OrderBox::txtCusID, typed);
        b.txtCusID_KeyPress(kKeyEnter);
        EXPECT_EQ(f.ctx.Settings.OrderPos, expected);
        EXPECT_EQ(box(OrderBox::txtOrderNum), expected == 1 ? "20240101001" : "N" + std::to_string(expected));
    }
}

TEST_F(OrderBookTest, BoxesEmptiedByTheDisplayAreNotWrittenBack) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        OrdersFolder g;
        g.ctx.Settings.OCustDisp = mode;
        g.ctx.Design.CustomerByName = 1;
        FakeOrderHost h;
        OrderBook b(g.ctx, h, g.dates);
        ASSERT_FALSE(b.Form_Load());
        b.Command7_Click();  // the first order and its customer, shown by the mode
        EXPECT_EQ(b.form()[OrderBox::txtAddr], "");
        EXPECT_EQ(b.form()[mode == 0 ? OrderBox::txtCustomer : OrderBox::txtCustCode], "");
        EXPECT_EQ(b.form()[mode == 0 ? OrderBox::txtCustCode : OrderBox::txtCustomer],
                  mode == 0 ? "C0001" : "示例电子有限公司");
        b.userEdit(OrderBox::txtPhone, "123");
        b.Command9_Click();
        // Save order leaves the order's customer as stored and hands the stored values to the
        // design; a new order carries the shown customer's stored name.
        b.userEdit(OrderBox::txtOverDate, "2026-01-20");
        b.Command10_Click();
        EXPECT_EQ(g.ctx.Design.CustomerName, "示例电子有限公司");
        EXPECT_EQ(g.ctx.Design.CustomerCode, "C0001");
        b.Command7_Click();
        b.Command12_Click();
        EXPECT_EQ(g.ctx.LastMessageCode, 0);  // every save and the new order went through
        EXPECT_TRUE(h.box.shown().empty());
        b.close();
        EXPECT_EQ(g.field("OrderLib.mdb", "Customer", 1, "Phone"), "123");
        EXPECT_EQ(g.field("OrderLib.mdb", "Customer", 1, "Addr"), "广东省深圳市宝安区示例路1号");
        EXPECT_EQ(g.field("OrderLib.mdb", "Customer", 1, "CustCode"), "C0001");
        EXPECT_EQ(g.field("OrderLib.mdb", "Customer", 1, "Customer"), "示例电子有限公司");
        EXPECT_EQ(g.field("OrderLib.mdb", "Order", 1, "Customer"), "示例电子有限公司");
        EXPECT_EQ(g.field("OrderLib.mdb", "Order", 2, "Customer"), "示例电子有限公司");
    }
}

// The order's quantity shares the design's bound: within it the order and the design take it,
// beyond it (or below none) the save is told and neither the book nor the design changes.
TEST_F(OrderBookTest, AnOrderQuantityBeyondTheDesignsBoundIsToldAndNotStored) {
    struct Case {
        const char* number;
        int code;
        int32_t quantity;  // the design's afterwards
    };
    const Case cases[] = {{"2147483647", 0, 2147483647},
                          {"2147483647.4", 0, 2147483647},
                          {"0", 0, 0},
                          {"2147483648", msg::QuantityOutOfRange, 100},
                          {"99999999999", msg::QuantityOutOfRange, 100},
                          {"-1", msg::QuantityOutOfRange, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        f.ctx.Design.Quantity = 100;
        const std::string stored = f.field("OrderLib.mdb", "Order", 1, "Number");
        OrderBook& b = open();
        b.Command7_Click();
        b.userEdit(OrderBox::txtOverDate, "2026-01-20");
        b.userEdit(OrderBox::txtNumber, c.number);
        b.Command10_Click();
        EXPECT_EQ(pending(), c.code);
        EXPECT_EQ(f.ctx.Design.Quantity, c.quantity);
        b.close();
        EXPECT_EQ(f.field("OrderLib.mdb", "Order", 1, "Number"),
                  c.code == 0 ? std::string(c.number) : stored);
    }
}

TEST_F(OrderBookTest, SaveAndDeleteDoNothingWhileAPanelShowsNoRecord) {
    f.sql("OrderLib.mdb", kMoreOrders);
    OrderBook& b = open();
    b.Command18_Click();
    b.Command18_Click();  // 丙公司, who has no order
    ASSERT_EQ(b.shownOrder(), 0);
    b.userEdit(OrderBox::txtOverDate, "2026-05-01");
    b.userEdit(OrderBox::txtOrderNum, "X");
    b.Command10_Click();
    EXPECT_EQ(pending(), msg::NoOrderShown);
    b.Command14_Click();
    EXPECT_EQ(pending(), 0);
    b.close();
    EXPECT_EQ(f.count("OrderLib.mdb", "Order"), 4);
    for (int p = 1; p <= 4; ++p) EXPECT_NE(f.field("OrderLib.mdb", "Order", p, "OrderNum"), "X");
    // An order whose customer has no record: the customer panel shows none.
    f.sql("OrderLib.mdb", R"(INSERT INTO "Order" ("CusID", "Customer") VALUES (5, '无名'))");
    OrderBook& c = open();
    c.Command11_Click();
    EXPECT_EQ(box(OrderBox::txtCustomer), "无名");
    EXPECT_EQ(box(OrderBox::txtAddr), "");
    EXPECT_EQ(box(OrderBox::txtXH), "");
    c.userEdit(OrderBox::txtPhone, "999");
    c.Command9_Click();
    EXPECT_EQ(pending(), msg::NoCustomerShown);
    c.Command13_Click();
    EXPECT_EQ(pending(), 0);
    c.close();
    EXPECT_EQ(f.count("OrderLib.mdb", "Customer"), 4);
    for (int p = 1; p <= 4; ++p) EXPECT_NE(f.field("OrderLib.mdb", "Customer", p, "Phone"), "999");
}

TEST_F(OrderBookTest, DeletingTheOnlyRecordsLeavesAUsableBook) {
    OrderBook& b = open();
    b.Command13_Click();
    b.Command14_Click();
    EXPECT_EQ(b.mCustCount, 0);
    EXPECT_EQ(b.mOrderCount, 0);
    EXPECT_EQ(box(OrderBox::txtXH), "");
    EXPECT_EQ(box(OrderBox::txtCusID), "");
    EXPECT_EQ(box(OrderBox::txtCustCode), "C0001");  // the texts stay in the boxes
    for (int n = 0; n < 8; ++n) EXPECT_FALSE(b.form().navEnabled[n]) << n;
    b.Command9_Click();  // nothing to save
    EXPECT_EQ(pending(), msg::NoCustomerShown);
    b.close();
    EXPECT_EQ(f.count("OrderLib.mdb", "Customer"), 0);
    EXPECT_EQ(f.count("OrderLib.mdb", "Order"), 0);

    OrderBook& again = open();
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(again.closed());
    EXPECT_TRUE(again.hasDatabase());
    again.Command5_Click();
    EXPECT_EQ(box(OrderBox::txtXH), "1");
    again.userEdit(OrderBox::txtCustomer, "新客户");
    again.Command9_Click();
    again.Command12_Click();
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(box(OrderBox::txtCusID), "1");
    again.close();
    EXPECT_EQ(f.field("OrderLib.mdb", "Customer", 1, "Customer"), "新客户");
    EXPECT_EQ(f.field("OrderLib.mdb", "Order", 1, "Customer"), "新客户");
}

// A command the book refuses, or a record the library refuses (here a library whose triggers
// refuse every write, as a full disk or a damaged file would), leaves its code pending for the
// window and writes nothing; what was typed stays in the boxes.
TEST_F(OrderBookTest, ARefusalLeavesItsCodePendingAndTheLibraryAsItWas) {
    const char* refusing = R"(
CREATE TRIGGER "NoCustomerChange" BEFORE UPDATE ON "Customer" BEGIN SELECT RAISE(ABORT, 'refused'); END;
CREATE TRIGGER "NoNewCustomer" BEFORE INSERT ON "Customer" BEGIN SELECT RAISE(ABORT, 'refused'); END;
CREATE TRIGGER "NoOrderChange" BEFORE UPDATE ON "Order" BEGIN SELECT RAISE(ABORT, 'refused'); END;
CREATE TRIGGER "NoNewOrder" BEFORE INSERT ON "Order" BEGIN SELECT RAISE(ABORT, 'refused'); END;
)";
    struct Case {
        const char* what;
        const char* library;                     // script run on the library first
        std::function<void(OrderBook&)> before;  // steps that write nothing
        void (OrderBook::*command)();
        int code;
        OrderBox typed = OrderBox::txtXH;  // a box typed into before (txtXH: none) ...
        const char* text = "";             // ... and the text it keeps
    };
    auto none = [](OrderBook&) {};
    const Case cases[] = {
        {"customer save refused", refusing, [](OrderBook& b) { b.userEdit(OrderBox::txtAddr, "New Road 5"); },
         &OrderBook::Command9_Click, msg::OrderNotSaved, OrderBox::txtAddr, "New Road 5"},
        {"order save refused", refusing, [](OrderBook& b) { b.userEdit(OrderBox::txtOverAddr, "Dock 7"); },
         &OrderBook::Command10_Click, msg::OrderNotSaved, OrderBox::txtOverAddr, "Dock 7"},
        {"new customer refused", refusing, none, &OrderBook::Command5_Click, msg::OrderNotSaved},
        {"new order refused", refusing, none, &OrderBook::Command12_Click, msg::OrderNotSaved},
        {"delivery date unreadable", "", [](OrderBook& b) { b.userEdit(OrderBox::txtOverDate, "下周"); },
         &OrderBook::Command10_Click, msg::DeliveryDateUnreadable, OrderBox::txtOverDate, "下周"},
        {"new order for a customer without a name", R"(INSERT INTO "Customer" ("CustCode") VALUES ('C0009'))",
         [](OrderBook& b) { b.Command16_Click(); }, &OrderBook::Command12_Click,
         msg::NewOrderWithoutCustomerName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        g.sql("OrderLib.mdb", c.library);
        g.ctx.Settings.OCustDisp = 2;
        const std::vector<std::string> customers = g.orderRows("Customer");
        const std::vector<std::string> orders = g.orderRows("Order");
        FakeOrderHost h;
        OrderBook b(g.ctx, h, g.dates);
        ASSERT_FALSE(b.Form_Load());
        c.before(b);
        ASSERT_EQ(g.ctx.LastMessageCode, 0);
        const int32_t customerCount = b.mCustCount, orderCount = b.mOrderCount;
        (b.*c.command)();
        EXPECT_EQ(g.ctx.LastMessageCode, c.code);
        EXPECT_TRUE(h.box.shown().empty());
        EXPECT_EQ(b.mCustCount, customerCount);
        EXPECT_EQ(b.mOrderCount, orderCount);
        if (c.typed != OrderBox::txtXH) {
            EXPECT_EQ(b.form()[c.typed], c.text);
        }
        b.close();
        EXPECT_EQ(g.orderRows("Customer"), customers);
        EXPECT_EQ(g.orderRows("Order"), orders);
    }
}

// A load that cannot open the book returns or leaves what the window tells: the database's
// own error for a file held elsewhere (3356, with the engine's description), 1381 for a file
// that is no database and 1315 for a database that is no order book (the book closes, the window
// is not shown), 2009 for no file (the window opens without a database). The book shows none of
// them itself.
TEST_F(OrderBookTest, ALoadThatCannotOpenTheBookSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(OrdersFolder&)> damage;
        int pending;
        int databaseError;
        bool closed;
    };
    const Case cases[] = {
        {"held elsewhere", [](OrdersFolder&) {}, 0, db::kDbErrFileHeld, true},
        {"not a database",
         [](OrdersFolder& g) { std::ofstream(g.lib("OrderLib.mdb"), std::ios::trunc) << "客户订单\n"; },
         msg::LibraryNotADatabase, 0, true},
        {"a table missing", [](OrdersFolder& g) { g.sql("OrderLib.mdb", R"(DROP TABLE "Customer";)"); },
         msg::LibraryDamaged, 0, true},
        {"no file", [](OrdersFolder& g) { std::filesystem::remove(g.lib("OrderLib.mdb")); },
         msg::OrderLibMissing, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        g.ctx.LibraryBusyTimeoutMs = 50;  // the held library is given up without the program's wait
        c.damage(g);
        std::optional<db::Database> holder;
        if (c.databaseError != 0) holder.emplace(db::Database::openExclusive(g.lib("OrderLib.mdb")));
        FakeOrderHost h;
        OrderBook b(g.ctx, h, g.dates);
        const Problem loaded = b.Form_Load();
        EXPECT_TRUE(h.box.shown().empty());
        EXPECT_EQ(loaded.databaseError, c.databaseError);
        EXPECT_EQ(loaded.message, MessageId{});
        EXPECT_EQ(g.ctx.LastMessageCode, c.pending);
        EXPECT_EQ(b.closed(), c.closed);
        EXPECT_FALSE(b.hasDatabase());
        if (c.databaseError != 0) {
            // Told in the database's words, under the operation title without a leading blank.
            tell(h.box, loaded);
            ASSERT_EQ(h.box.shown().size(), 1u);
            EXPECT_EQ(h.box.shown()[0].text,
                      "错误代码：3356\r\n\r\n数据库文件已被其他用户或程序以独占方式打开，暂时无法使用。");
            EXPECT_EQ(h.box.shown()[0].title, "操作错误提示");
            EXPECT_EQ(h.box.shown()[0].icon, MessageIcon::Information);
        }
    }
}

TEST_F(OrderBookTest, WithoutAFileTheCommandsDoNothing) {
    std::filesystem::remove(f.lib("OrderLib.mdb"));
    OrderBook& b = open();
    EXPECT_EQ(pending(), msg::OrderLibMissing);
    b.Command5_Click();
    b.Command12_Click();
    b.Command18_Click();
    b.userEdit(OrderBox::txtXH, "2");
    b.txtXH_KeyPress(kKeyEnter);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(b.mCustCount, 0);
    EXPECT_TRUE(b.pickListItems(OrderBox::txtPayType).empty());
    EXPECT_TRUE(b.form().queryItems.empty());
}

TEST_F(OrderBookTest, TotalsKeepSinglePrecision) {
    OrderBook& b = open();
    b.userEdit(OrderBox::txtNumber, "3");
    b.userEdit(OrderBox::txtUnitPrice, "0.1");
    b.userEdit(OrderBox::txtPackCost, "");
    b.userEdit(OrderBox::txtCarriage, "");
    b.userEdit(OrderBox::txtAdvance, "");
    b.Command2_Click();
    EXPECT_EQ(box(OrderBox::txtSubTotal), "0.3");
    EXPECT_EQ(box(OrderBox::txtTotal), "0.3");
    EXPECT_EQ(box(OrderBox::txtArrearage), "0.300000011920929");
}

TEST_F(OrderBookTest, NumericBoxesKeepOnlyNumbers) {
    OrderBook& b = open();
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12"}, {" -3.5 ", " -3.5 "}, {".5", ".5"}, {"1e3", "1e3"}, {"12abc", ""}, {"-", ""}, {"", ""}};
    for (const auto& [typed, kept] : cases) {
        b.userEdit(OrderBox::txtNumber, typed);
        EXPECT_EQ(box(OrderBox::txtNumber), kept) << typed;
        b.userEdit(OrderBox::txtOrderDate, typed);
        EXPECT_EQ(box(OrderBox::txtOrderDate), typed);  // not a numeric box
    }
}

TEST_F(OrderBookTest, SaveOrderNeedsADateAndHandsTheOrderToTheDesign) {
    f.ctx.Design.CustomerByName = 1;
    OrderBook& b = open();
    b.userEdit(OrderBox::txtOverDate, "下周");
    b.userEdit(OrderBox::txtOrderNum, "NEW-1");
    b.Command10_Click();
    EXPECT_EQ(pending(), msg::DeliveryDateUnreadable);
    EXPECT_TRUE(host.main.empty());
    EXPECT_EQ(f.ctx.Design.OrderNo, "");
    EXPECT_TRUE(b.dirty());
    b.close();
    EXPECT_EQ(f.field("OrderLib.mdb", "Order", 1, "OrderNum"), "20240101001");

    OrderBook& c = open();
    c.userEdit(OrderBox::txtOrderNum, "NEW-1");
    c.userEdit(OrderBox::txtOverDate, " 2026/1/20 ");
    c.userEdit(OrderBox::txtNumber, "250");
    c.Command10_Click();
    EXPECT_EQ(pending(), 0);
    EXPECT_FALSE(c.dirty());
    const DesignRecord& d = f.ctx.Design;
    EXPECT_EQ(d.OrderNo, "NEW-1");
    EXPECT_EQ(d.Quantity, 250);
    EXPECT_EQ(d.FinishDate, serialFromDate({2026, 1, 20}));
    EXPECT_EQ(d.CustomerName, "示例电子有限公司");
    EXPECT_EQ(d.CustomerCode, "C0001");
    EXPECT_EQ(host.main[MainBox::Text2], "250");
    EXPECT_EQ(host.main[MainBox::Text3], "2026/1/20");
    EXPECT_EQ(host.main[MainBox::txtCtm], "示例电子有限公司");
    c.close();
    EXPECT_EQ(f.field("OrderLib.mdb", "Order", 1, "OrderNum"), "NEW-1");
    EXPECT_EQ(f.field("OrderLib.mdb", "Order", 1, "OverDate"), "2026/1/20");
    EXPECT_EQ(f.field("OrderLib.mdb", "Order", 1, "Number"), "250");
    EXPECT_EQ(f.field("OrderLib.mdb", "Order", 1, "CusID"), "1");

    // Without a number the record and the order number are saved; the quantity and date boxes
    // stay, and the customer box shows the customer the design took.
    OrderBook& e = open();
    host.main.clear();
    f.ctx.Design.CustomerName.clear();
    e.userEdit(OrderBox::txtNumber, "");
    e.userEdit(OrderBox::txtOrderNum, "NEW-2");
    e.Command10_Click();
    EXPECT_EQ(d.OrderNo, "NEW-2");
    EXPECT_EQ(d.Quantity, 250);
    EXPECT_EQ(d.CustomerName, "示例电子有限公司");
    EXPECT_EQ(host.main, (std::map<MainBox, std::string>{{MainBox::txtCtm, "示例电子有限公司"}}));
    e.close();
    EXPECT_EQ(f.field("OrderLib.mdb", "Order", 1, "OrderNum"), "NEW-2");
}

TEST_F(OrderBookTest, Queries) {
    f.sql("OrderLib.mdb", kMoreOrders);
    // A customer added without a name, and an order saved without one.
    f.sql("OrderLib.mdb", R"(INSERT INTO "Customer" ("CustCode") VALUES ('C0005');
INSERT INTO "Order" ("CusID", "Number", "SubTotal") VALUES (5, '1000', '9');)");
    OrderBook& b = open();
    ASSERT_GE(b.form().queryItems.size(), 2u);
    EXPECT_EQ(b.form().queryItems.back(), "订货总额(元)");

    b.Command1_Click();  // no category
    EXPECT_EQ(pending(), msg::QueryKindNotChosen);
    EXPECT_EQ(box(OrderBox::txtQueryResult), "");

    b.setQueryCategory("订货总量(只)");
    b.Command1_Click();  // 示例电子有限公司: 100 + 7
    EXPECT_EQ(box(OrderBox::txtQueryResult), "订货总量为：107");
    b.setQueryCategory("订货总额(元)");
    b.Command1_Click();  // 2500 + 1.25
    EXPECT_EQ(box(OrderBox::txtQueryResult), "订货总额为：2501.25");

    b.Command18_Click();
    b.Command18_Click();  // 丙公司 has no order
    b.setQueryCategory("订货总量(只)");
    b.Command1_Click();
    EXPECT_EQ(box(OrderBox::txtQueryResult), "订货总量为：0");
    b.Command16_Click();  // the customer without a name sums no order
    b.Command1_Click();
    EXPECT_EQ(box(OrderBox::txtQueryResult), "订货总量为：0");

    // The category query searches every customer's orders.
    b.setQueryCategory("订单号");
    b.userEdit(OrderBox::txtQuery, " N4 ");
    b.Command1_Click();
    EXPECT_EQ(box(OrderBox::txtQueryResult), "该信息所在订单号：4");
    b.userEdit(OrderBox::txtQuery, "none");
    b.Command1_Click();
    EXPECT_EQ(box(OrderBox::txtQueryResult), "查找类别中没有该信息。");
    EXPECT_EQ(pending(), 0);

    // A sum that meets an order without a number fails and empties the result.
    OrdersFolder g;
    g.sql("OrderLib.mdb", R"(INSERT INTO "Order" ("CusID", "Customer", "Number", "SubTotal")
                             VALUES (2, '示例电子有限公司', '', 'abc'))");
    FakeOrderHost h;
    g.ctx.Settings.OCustDisp = 2;
    OrderBook c(g.ctx, h, g.dates);
    ASSERT_FALSE(c.Form_Load());
    c.setQueryCategory("订货总量(只)");
    c.Command1_Click();
    EXPECT_EQ(c.form()[OrderBox::txtQueryResult], "");
    c.setQueryCategory("订货总额(元)");
    c.Command1_Click();
    EXPECT_EQ(c.form()[OrderBox::txtQueryResult], "");
    EXPECT_EQ(g.ctx.LastMessageCode, 0);
    EXPECT_TRUE(h.box.shown().empty());
}

TEST_F(OrderBookTest, TakeDesignDataAndThePickLists) {
    f.ctx.Settings.CurOrderNo = "K-2026-7";
    OrderBook& b = open();
    b.Command4_GotFocus();
    EXPECT_EQ(box(OrderBox::txtUnitPrice), "0");
    EXPECT_EQ(box(OrderBox::txtOrderNum), "K-2026-7");
    EXPECT_EQ(b.pickListItems(OrderBox::txtPayType),
              (std::vector<std::string>{"现金", "月结", "货到付款", "预付款", "银行转账"}));
    EXPECT_TRUE(b.pickListItems(OrderBox::txtOrderDate).empty());
    b.cboFloat_Click(OrderBox::txtPayType, "预付款");
    EXPECT_EQ(box(OrderBox::txtPayType), "预付款");
}

TEST_F(OrderBookTest, UnsavedEditsAskBeforeClosing) {
    OrderBook& b = open();
    EXPECT_TRUE(b.QueryUnload());  // nothing typed: no question
    EXPECT_TRUE(host.box.shown().empty());
    b.userEdit(OrderBox::txtLinker, "李工");
    host.box.answer(MessageAnswer::No);
    EXPECT_FALSE(b.QueryUnload());
    ASSERT_EQ(host.box.shown().size(), 1u);
    EXPECT_EQ(host.box.shown()[0].text, "错误代码：1080\r\n\r\n设计没有保存，是否继续退出？ ");
    EXPECT_EQ(host.box.shown()[0].title, "数据保存提示");
    EXPECT_EQ(host.box.shown()[0].buttons, MessageButtons::YesNo);
    b.Command9_Click();  // the save clears the mark
    EXPECT_EQ(pending(), 0);
    EXPECT_TRUE(b.QueryUnload());
}

// Every record of both tables of an order book file, field by field; empty when the file cannot
// be read.
std::vector<std::string> bookRows(const std::string& path) {
    std::vector<std::string> rows;
    try {
        db::Database d = db::Database::open(path);
        for (const char* table : {"Customer", "Order"}) {
            db::Recordset rs = d.openTable(table);
            for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
                std::string row = table;
                for (const db::FieldDef& field : rs.fieldDefs())
                    row += '|' + rs.get(field.name).textOrEmpty();
                rows.push_back(row);
            }
        }
    } catch (const db::DbError&) {
        rows.clear();
    }
    return rows;
}

// What becomes of the order book while the book has it open, after the book's first writes.
struct BookChange {
    const char* what;
    // Done to the file `lib`; `aside` is a free name beside it, `backup` a copy of the file as
    // it was before the book opened it.
    std::function<void(const std::string& lib, const std::string& aside, const std::string& backup)> make;
    std::function<void(const std::string& lib)> undo;  // after the book closed; none: nothing
    int told;
    // Where the file the book wrote is read back: at its name, beside it (moved, or deleted with
    // a second name kept), or nowhere (replaced: the name holds the backup, and must go on to).
    enum class ReadBack { AtName, Aside, Backup } readBack;
};

// The book's earlier writes of the session: a customer's address, then an order's delivery
// place and date.
void earlierWrites(OrderBook& b) {
    b.userEdit(OrderBox::txtAddr, "Earlier Road 1");
    b.Command9_Click();
    b.userEdit(OrderBox::txtOverAddr, "Earlier Dock 1");
    b.userEdit(OrderBox::txtOverDate, "2026-02-01");
    b.Command10_Click();
}

// Opens the book on `g`'s order book, writes twice, makes the change, then tries every write
// command of the book. Each must be refused with `c.told`, naming the file, and write nothing;
// the file reads back as the earlier writes left it (or, replaced, as the backup). Returns what
// differed, "" when nothing did.
std::string writesAfterAChange(OrdersFolder& g, const BookChange& c,
                               const std::vector<std::string>& afterEarlier) {
    std::ostringstream out;
    const std::string lib = g.lib("OrderLib.mdb");
    const std::string aside = g.lib("OrderLib-aside.mdb");
    const std::string backup = g.lib("OrderLib-backup.mdb");
    std::filesystem::copy_file(lib, backup);
    const std::vector<std::string> original = bookRows(backup);
    FakeOrderHost h;
    OrderBook b(g.ctx, h, g.dates);
    if (b.Form_Load() || g.ctx.LastMessageCode != 0) return "the load did not open the book";
    earlierWrites(b);
    if (g.ctx.LastMessageCode != 0) out << "an earlier write left " << g.ctx.LastMessageCode << "; ";
    c.make(lib, aside, backup);
    const int32_t customers = b.mCustCount, orders = b.mOrderCount;
    const double finishDate = g.ctx.Design.FinishDate;
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"save customer",
         [&] {
             b.userEdit(OrderBox::txtAddr, "Later Road 2");
             b.Command9_Click();
         }},
        {"save order",
         [&] {
             b.userEdit(OrderBox::txtOverAddr, "Later Dock 2");
             b.userEdit(OrderBox::txtOverDate, "2026-05-01");
             b.Command10_Click();
         }},
        {"new customer", [&] { b.Command5_Click(); }},
        {"new order", [&] { b.Command12_Click(); }},
        {"delete customer", [&] { b.Command13_Click(); }},
        {"delete order", [&] { b.Command14_Click(); }},
    };
    for (const Step& step : steps) {
        step.run();
        const Problem told = takePending(g.ctx.LastMessageCode, g.ctx.LastMessageDetail);
        if (told.message.number() != c.told || told.detail != "Lib 文件夹中的 OrderLib.mdb")
            out << step.name << " told " << told.message.number() << " (" << told.detail << "); ";
    }
    if (b.mCustCount != customers || b.mOrderCount != orders) out << "the counts changed; ";
    if (b.form()[OrderBox::txtAddr] != "Later Road 2" || b.form()[OrderBox::txtOverAddr] != "Later Dock 2")
        out << "the typed texts were lost; ";
    if (g.ctx.Design.FinishDate != finishDate) out << "the design took the order; ";
    if (!h.box.shown().empty()) out << "the book showed a box; ";
    b.close();
    if (c.undo) c.undo(lib);
    switch (c.readBack) {
        case BookChange::ReadBack::AtName:
            if (bookRows(lib) != afterEarlier)
                out << "the file does not read as the earlier writes left it; ";
            break;
        case BookChange::ReadBack::Aside:
            if (bookRows(aside) != afterEarlier)
                out << "the file does not read as the earlier writes left it; ";
            break;
        case BookChange::ReadBack::Backup:
            if (bookRows(lib) != original) out << "the backup put at the name was written; ";
            break;
    }
    return out.str();
}

// The book holds its file from the load to the close, and the database engine makes sure of the
// file only before the session's first write. Every later write must find the file the book
// opened still at its name, as the book left it, and writable: a file moved, deleted, replaced
// by a backup (renamed or copied over it) or made read-only after earlier writes takes none of
// the six write commands, each told by its cause with the file named; the file reads back as the
// earlier writes left it.
TEST_F(OrderBookTest, EveryWriteFindsTheFileTheBookOpenedAsItLeftIt) {
    namespace fs = std::filesystem;
    using RB = BookChange::ReadBack;
    const BookChange moved{
        "moved away",
        [](const std::string& lib, const std::string& aside, const std::string&) { fs::rename(lib, aside); },
        {},
        msg::LibraryGone,
        RB::Aside};
    const BookChange deleted{"deleted",
                             [](const std::string& lib, const std::string& aside, const std::string&) {
                                 // A second name keeps the file's records to be read back.
                                 fs::create_hard_link(lib, aside);
                                 fs::remove(lib);
                             },
                             {},
                             msg::LibraryGone,
                             RB::Aside};
    const BookChange renamedOver{
        "a backup renamed over it",
        [](const std::string& lib, const std::string& aside, const std::string& backup) {
            fs::copy_file(backup, aside);
            fs::rename(aside, lib);
        },
        {},
        msg::LibraryGone,
        RB::Backup};
    const BookChange copiedOver{"a backup copied over it",
                                [](const std::string& lib, const std::string&, const std::string& backup) {
                                    fs::copy_file(backup, lib, fs::copy_options::overwrite_existing);
                                },
                                {},
                                msg::LibraryGone,
                                RB::Backup};
    const BookChange readOnly{
        "made read-only",
        [](const std::string& lib, const std::string&, const std::string&) { ::chmod(lib.c_str(), 0444); },
        [](const std::string& lib) { ::chmod(lib.c_str(), 0666); }, msg::LibraryReadOnly, RB::AtName};
    const BookChange folderReadOnly{
        "its folder made read-only",
        [](const std::string& lib, const std::string&, const std::string&) {
            ::chmod(fs::path(lib).parent_path().c_str(), 0555);
        },
        [](const std::string& lib) { ::chmod(fs::path(lib).parent_path().c_str(), 0777); },
        msg::LibraryReadOnly, RB::AtName};

    // The file as the earlier writes leave it, from a session that nothing disturbs: each write
    // of it, and the next ones, go through.
    std::vector<std::string> afterEarlier;
    {
        OrdersFolder g;
        g.ctx.Settings.OCustDisp = 2;
        g.sql("OrderLib.mdb", kMoreOrders);
        FakeOrderHost h;
        OrderBook b(g.ctx, h, g.dates);
        ASSERT_FALSE(b.Form_Load());
        earlierWrites(b);
        EXPECT_EQ(g.ctx.LastMessageCode, 0);
        b.close();
        afterEarlier = bookRows(g.lib("OrderLib.mdb"));
        auto holds = [&](const std::string& text) {
            return std::any_of(afterEarlier.begin(), afterEarlier.end(),
                               [&](const std::string& row) { return row.find(text) != std::string::npos; });
        };
        EXPECT_TRUE(holds("|Earlier Road 1|"));
        EXPECT_TRUE(holds("|Earlier Dock 1|"));
    }
    auto folder = [] {
        auto g = std::make_unique<OrdersFolder>();
        g->ctx.Settings.OCustDisp = 2;
        g->sql("OrderLib.mdb", kMoreOrders);
        return g;
    };
    // Permissions keep nothing from the administrator but a file without any write permission.
    for (const BookChange* c : {&moved, &deleted, &renamedOver, &copiedOver, &readOnly}) {
        SCOPED_TRACE(c->what);
        auto g = folder();
        EXPECT_EQ(writesAfterAChange(*g, *c, afterEarlier), "");
    }
    // As an ordinary user, whom the folder's permission stops too.
    for (const BookChange* c : {&readOnly, &folderReadOnly}) {
        SCOPED_TRACE(std::string("as an ordinary user: ") + c->what);
        auto g = folder();
        ASSERT_TRUE(test::giveToOrdinaryUser({g->copy.dir(), g->copy.dir() / "Lib"}));
        EXPECT_EQ(test::asOrdinaryUser([&] {
                      const std::string differed = writesAfterAChange(*g, *c, afterEarlier);
                      if (differed.empty()) return 0;
                      std::cerr << differed << "\n";
                      return 1;
                  }),
                  0);
    }
}

// A stored quantity, price or amount that is no plain number cannot show in its number box: the
// box is empty, the user is told which order and fields hold such values, and a save of the
// order for another change leaves them as stored. A number typed into one of those boxes is then
// stored in its place; the others stay.
TEST_F(OrderBookTest, AStoredNumberTheBoxCannotShowIsToldAndKept) {
    f.sql("OrderLib.mdb", kMoreOrders);
    f.sql("OrderLib.mdb",
          R"(UPDATE "Order" SET "Number" = '1,000', "UnitPrice" = '18.5元', "PackCost" = '约5',
 "Carriage" = '-', "SubTotal" = '18500元', "Total" = '1.2.3', "Advance" = '一千', "Arrearage" = '0x10',
 "OverAddr" = 'Dock 1' WHERE "OrderNum" = 'N3';)");
    const std::map<OrderBox, std::string> damaged = {
        {OrderBox::txtNumber, "1,000"}, {OrderBox::txtUnitPrice, "18.5元"}, {OrderBox::txtPackCost, "约5"},
        {OrderBox::txtCarriage, "-"},   {OrderBox::txtSubTotal, "18500元"}, {OrderBox::txtTotal, "1.2.3"},
        {OrderBox::txtAdvance, "一千"}, {OrderBox::txtArrearage, "0x10"}};
    const char* toldDetail =
        "订单序号 3（订单号 N3）：订货数量(只) “1,000”，产品单价(元) “18.5元”，包装费用(元) "
        "“约5”，运输费用(元) "
        "“-”，产品总价(元) “18500元”，总费用(元) “1.2.3”，客户已付(元) “一千”，未付余款(元) “0x10”";
    auto storedOrder3 = [&](OrderBox b) {
        static const std::map<OrderBox, const char*> fields = {
            {OrderBox::txtNumber, "Number"},     {OrderBox::txtUnitPrice, "UnitPrice"},
            {OrderBox::txtPackCost, "PackCost"}, {OrderBox::txtCarriage, "Carriage"},
            {OrderBox::txtSubTotal, "SubTotal"}, {OrderBox::txtTotal, "Total"},
            {OrderBox::txtAdvance, "Advance"},   {OrderBox::txtArrearage, "Arrearage"}};
        return f.field("OrderLib.mdb", "Order", 3, fields.at(b));
    };

    OrderBook& b = open();
    EXPECT_EQ(pending(), 0);  // the first order shows whole
    b.Command8_Click();
    b.Command8_Click();
    ASSERT_EQ(box(OrderBox::txtOrderNum), "N3");
    const Problem told = takePending(f.ctx.LastMessageCode, f.ctx.LastMessageDetail);
    EXPECT_EQ(told.message, msg::OrderValueNotShown);
    EXPECT_EQ(told.detail, toldDetail);
    for (const auto& [bx, text] : damaged) EXPECT_EQ(box(bx), "") << boxName(bx);
    b.userEdit(OrderBox::txtOverAddr, "Dock 9");
    b.userEdit(OrderBox::txtOverDate, "2026-03-01");
    b.Command10_Click();
    EXPECT_EQ(pending(), 0);
    b.Command10_Click();  // saved twice: still kept
    EXPECT_EQ(pending(), 0);
    b.close();
    EXPECT_EQ(f.field("OrderLib.mdb", "Order", 3, "OverAddr"), "Dock 9");
    for (const auto& [bx, text] : damaged) EXPECT_EQ(storedOrder3(bx), text) << boxName(bx);

    // Typed into: that box's number replaces the stored text; the other fields keep theirs.
    OrderBook& c = open();
    c.userEdit(OrderBox::txtCusID, "3");
    c.txtCusID_KeyPress(kKeyEnter);
    EXPECT_EQ(pending(), msg::OrderValueNotShown);
    c.userEdit(OrderBox::txtNumber, "1000");
    c.Command10_Click();
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(f.ctx.Design.Quantity, 1000);
    c.close();
    for (const auto& [bx, text] : damaged)
        EXPECT_EQ(storedOrder3(bx), bx == OrderBox::txtNumber ? "1000" : text) << boxName(bx);
}

// Every value of a table of the order book as the file holds it, record by record in stored
// order, each quoted by the database itself: a text, a blob and a Null stay apart, and every byte
// counts.
std::vector<std::vector<std::string>> storedBytes(const std::string& path, const std::string& table) {
    db::Database d = db::Database::open(path);
    std::string columns;
    for (const db::FieldDef& field : d.fields(table))
        columns += (columns.empty() ? "" : ", ") + std::string("quote(\"") + field.name + "\")";
    const std::string sql = "SELECT " + columns + " FROM \"" + table + "\" ORDER BY rowid";
    sqlite3_stmt* st = nullptr;
    std::vector<std::vector<std::string>> rows;
    if (sqlite3_prepare_v2(d.handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql;
        return rows;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

size_t columnOf(const std::string& path, const std::string& table, const std::string& field) {
    db::Database d = db::Database::open(path);
    const std::vector<db::FieldDef> fields = d.fields(table);
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == field) return i;
    ADD_FAILURE() << field;
    return 0;
}

// A save writes only the field whose box the user changed. Every other field of the record keeps
// the bytes another program stored there, however odd for the book's boxes: blanks around a text,
// a Null, a blob, a text longer than its box takes, an empty text, a number the box cannot show.
TEST_F(OrderBookTest, ASaveWritesOnlyTheFieldTheUserChanged) {
    f.sql("OrderLib.mdb", kMoreOrders);
    f.sql("OrderLib.mdb", R"(
UPDATE "Customer" SET "Addr" = '  乙地址  ', "Linker" = NULL, "Fax" = CAST('0571' AS BLOB),
  "EURL" = 'sales-and-service-of-the-second-company@example.com', "PostCode" = '', "mPhone" = ' 139 '
  WHERE "Customer" = '乙公司';
UPDATE "Order" SET "OrderDate" = ' 2026年1月5日 ', "OverAddr" = NULL, "PackType" = CAST('纸箱' AS BLOB),
  "Number" = '1,000', "RepayDate" = '2026-03-01 or earlier!', "PayType" = '', "Total" = ' 20.5 '
  WHERE "OrderNum" = 'N2';)");
    const std::string lib = f.lib("OrderLib.mdb");
    std::vector<std::vector<std::string>> customers = storedBytes(lib, "Customer");
    std::vector<std::vector<std::string>> orders = storedBytes(lib, "Order");

    OrderBook& b = open();
    b.Command18_Click();  // 乙公司 and its order N2
    ASSERT_EQ(box(OrderBox::txtOrderNum), "N2");
    EXPECT_EQ(pending(), msg::OrderValueNotShown);  // its quantity "1,000"
    EXPECT_EQ(box(OrderBox::txtAddr), "  乙地址  ");
    b.userEdit(OrderBox::txtPhone, " 0571-1 ");
    b.Command9_Click();
    EXPECT_EQ(pending(), 0);
    b.cboFloat_Click(OrderBox::txtPayType, "月结");
    b.Command10_Click();
    EXPECT_EQ(pending(), 0);
    b.Command10_Click();  // once more, with nothing changed since
    EXPECT_EQ(pending(), 0);
    b.close();

    customers[1][columnOf(lib, "Customer", "Phone")] = "'0571-1'";
    orders[1][columnOf(lib, "Order", "PayType")] = "'月结'";
    EXPECT_EQ(storedBytes(lib, "Customer"), customers);
    EXPECT_EQ(storedBytes(lib, "Order"), orders);
}

// What the program put into a box since the record was shown is the user's too, and saved: the
// totals, the design's price and order number, a new order's number. A name typed for a new
// customer is saved although the order panel then shows an order of that name in the same box.
TEST_F(OrderBookTest, BoxesTheCommandsFilledAreSavedAsTypedOnes) {
    f.sql("OrderLib.mdb", kMoreOrders);
    f.ctx.Settings.CurOrderNo = "K-7";
    f.ctx.Design.OfferPrice = 30;
    OrderBook& b = open();
    b.Command7_Click();  // order 1: 100 at 25, packing 50, freight 80, paid 0
    b.Command4_GotFocus();
    b.Command2_Click();
    b.Command10_Click();
    EXPECT_EQ(pending(), 0);
    b.Command12_Click();  // a new order of 示例电子有限公司, numbered K-7 in its box only
    b.userEdit(OrderBox::txtOverDate, "2026-06-01");
    b.Command10_Click();
    EXPECT_EQ(pending(), 0);
    b.userEdit(OrderBox::txtCustomer, "乙公司");
    b.Command5_Click();  // the new customer shows the name, and the order panel 乙公司's order
    EXPECT_EQ(box(OrderBox::txtOrderNum), "N2");
    b.Command9_Click();
    EXPECT_EQ(pending(), 0);
    b.close();
    const std::pair<const char*, const char*> order1[] = {{"OrderNum", "K-7"},   {"UnitPrice", "30"},
                                                          {"SubTotal", "3000"},  {"Total", "3130"},
                                                          {"Arrearage", "3130"}, {"Number", "100"}};
    for (const auto& [field, text] : order1)
        EXPECT_EQ(f.field("OrderLib.mdb", "Order", 1, field), text) << field;
    EXPECT_EQ(f.field("OrderLib.mdb", "Order", 5, "OrderNum"), "K-7");
    EXPECT_EQ(f.field("OrderLib.mdb", "Order", 5, "Customer"), "示例电子有限公司");
    EXPECT_EQ(f.count("OrderLib.mdb", "Customer"), 5);
    EXPECT_EQ(f.field("OrderLib.mdb", "Customer", 5, "Customer"), "乙公司");
}

// An order's key (CusID) is a whole number the database gives it; the book never writes it. An
// order whose key is none (the file changed by hand) breaks the order table's rule: every write of
// the orders is refused with the order named and writes nothing, while the customers are written.
TEST_F(OrderBookTest, AnOrderWithoutAWholeKeyRefusesTheWritesOfTheOrders) {
    using Rows = std::vector<BookRecord>;
    auto order = [](db::Value key) { return BookRecord{0, std::move(key), {}}; };
    const std::pair<Rows, int> rules[] = {
        {{}, 0},
        {{order(1), order(7), order(-2)}, 0},
        {{order(1), order(2.5)}, 2},
        {{order(db::Value())}, 1},
        {{order(1), order(2), order("五")}, 3},
    };
    for (const auto& [rows, broken] : rules) {
        const db::RuleResult judged = orderTableRule(rows);
        EXPECT_EQ(judged ? judged->row : 0, broken) << rows.size();
    }
    EXPECT_FALSE(customerTableRule({BookRecord{}}));

    f.sql("OrderLib.mdb", kMoreOrders);
    f.sql("OrderLib.mdb",
          R"(INSERT INTO "Order" ("CusID", "OrderNum", "Customer") VALUES ('五', 'N5', '乙公司'))");
    f.ctx.Settings.OrderPos = 1;
    const std::string lib = f.lib("OrderLib.mdb");
    const auto orders = storedBytes(lib, "Order");
    OrderBook& b = open();
    ASSERT_EQ(pending(), 0);
    const std::function<void()> writes[] = {[&] {
                                                b.userEdit(OrderBox::txtOverAddr, "Dock 9");
                                                b.Command10_Click();
                                            },
                                            [&] { b.Command12_Click(); }, [&] { b.Command14_Click(); }};
    for (const auto& write : writes) {
        write();
        const Problem told = takePending(f.ctx.LastMessageCode, f.ctx.LastMessageDetail);
        EXPECT_EQ(told.message, msg::LibraryDamaged);
        EXPECT_EQ(told.detail, "Lib 文件夹中的 OrderLib.mdb，数据表 Order，第 5 行：订单的 CusID 应是整数");
        EXPECT_EQ(b.mOrderCount, 5);
    }
    b.userEdit(OrderBox::txtPhone, "123");
    b.Command9_Click();
    EXPECT_EQ(pending(), 0);
    b.close();
    EXPECT_EQ(storedBytes(lib, "Order"), orders);
    EXPECT_EQ(f.field("OrderLib.mdb", "Customer", 1, "Phone"), "123");
}

// An order book that is there but cannot be used is told by its cause, with the file named, and
// nothing of it is read; the window is not shown. Unreadable: as an ordinary user.
TEST_F(OrderBookTest, AnOrderBookThatCannotBeUsedIsToldByItsCause) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const std::string& lib)> make;
        int code;
    };
    const Case cases[] = {
        {"no database", [](const std::string& lib) { std::ofstream(lib, std::ios::trunc) << "客户订单\n"; },
         msg::LibraryNotADatabase},
        {"empty", [](const std::string& lib) { std::ofstream(lib, std::ios::trunc); },
         msg::LibraryNotADatabase},
        {"a folder",
         [](const std::string& lib) {
             fs::remove(lib);
             fs::create_directory(lib);
         },
         msg::LibraryNotAFile},
        {"a named pipe",
         [](const std::string& lib) {
             fs::remove(lib);
             ::mkfifo(lib.c_str(), 0666);
         },
         msg::LibraryNotAFile},
        {"without read permission", [](const std::string& lib) { ::chmod(lib.c_str(), 0); },
         msg::LibraryUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        const std::string lib = g.lib("OrderLib.mdb");
        c.make(lib);
        auto check = [&] {
            FakeOrderHost h;
            OrderBook b(g.ctx, h, g.dates);
            const Problem loaded = b.Form_Load();
            const Problem told = takePending(g.ctx.LastMessageCode, g.ctx.LastMessageDetail);
            const bool ok = !loaded && told.message.number() == c.code &&
                            told.detail == "Lib 文件夹中的 OrderLib.mdb" && b.closed() && !b.hasDatabase() &&
                            h.box.shown().empty() && b.form().queryItems.empty();
            if (!ok) std::cerr << "told " << told.message.number() << " (" << told.detail << ")\n";
            return ok ? 0 : 1;
        };
        if (c.code != msg::LibraryUnreadable) {
            EXPECT_EQ(check(), 0);
            continue;
        }
        for (const fs::path& p : {g.copy.dir(), g.copy.dir() / "Lib"}) fs::permissions(p, fs::perms::all);
        EXPECT_EQ(test::asOrdinaryUser(check), 0);
    }
}

// A customer's save (one library) ended at each step of its save in turn, each flush of a file to
// the disk and each removal of one, as a crash or a power cut ends it: the next program, whose
// descriptors are numbered otherwise, reads the book as it was or as saved, and leaves no journal
// that the engine would still act on. What the engine left goes with the next save, which nothing
// left stops: nothing of the engine's stays beside the library.
TEST(OrderBookCrash, ACustomerSaveEndedAtAnyStepLeavesTheBookAsItWasOrAsSaved) {
    OrdersFolder g;
    g.ctx.Settings.OCustDisp = 2;
    const std::filesystem::path lib = g.lib("");
    std::string book;
    {
        std::ifstream in(lib / "OrderLib.mdb", std::ios::binary);
        book = std::string(std::istreambuf_iterator<char>(in), {});
    }
    const auto lay = [&] {
        for (const std::string& name : test::engineJournals(lib)) std::filesystem::remove(lib / name);
        test::writeBytes(lib / "OrderLib.mdb", book);
    };
    // The shown customer's telephone saved as `phone`.
    const auto saveOf = [&](const char* phone) {
        return [&g, phone] {
            FakeOrderHost h;
            OrderBook b(g.ctx, h, g.dates);
            if (b.Form_Load()) throw std::runtime_error("the book did not open");
            b.userEdit(OrderBox::txtPhone, phone);
            b.Command9_Click();
            if (g.ctx.LastMessageCode != 0) throw std::runtime_error(std::to_string(g.ctx.LastMessageCode));
        };
    };
    const auto save = saveOf("0571-1");
    const auto nextSave = saveOf("0571-2");
    const std::vector<std::string> asItWas = g.orderRows("Customer");
    ASSERT_TRUE(test::runInChild(save));
    const std::vector<std::string> asSaved = g.orderRows("Customer");
    ASSERT_TRUE(test::runInChild(nextSave));
    const std::vector<std::string> asSavedNext = g.orderRows("Customer");
    ASSERT_NE(asSaved, asItWas);
    ASSERT_NE(asSavedNext, asSaved);
    const auto check = [&](int endedAt) {
        const std::vector<std::string> read = g.orderRows("Customer");
        if (endedAt == 0)
            EXPECT_EQ(read, asSaved);
        else
            EXPECT_TRUE(read == asItWas || read == asSaved) << ::testing::PrintToString(read);
        EXPECT_EQ(test::completedJournals(lib), std::vector<std::string>{});
        ASSERT_TRUE(test::runInChild(nextSave)) << "the next save";
        EXPECT_EQ(g.orderRows("Customer"), asSavedNext);
        EXPECT_EQ(test::engineJournals(lib), std::vector<std::string>{});
    };
    EXPECT_GT(test::endAtEachStep(lay, save, check), 2);
}

}  // namespace
}  // namespace kolvar::orders
