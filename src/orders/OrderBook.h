// The customer and order book: the customers and orders of Lib/OrderLib.mdb shown one of each
// at a time, stepped through, added, saved and deleted, totalled and queried, and a saved order
// handed to the design and to three boxes of the main window.
//
// The window's boxes are a plain model here (OrderForm): the window copies what the user types
// into it and shows what the commands leave in it, so every rule runs without a display. The
// book holds the database exclusively from its load until it closes.
//
// A command the book refuses, or a record the database refuses, leaves its catalogue code
// pending (AppContext::LastMessageCode) and changes nothing more; the window takes it and tells
// it. Every write of the book goes through one road (OrderBook::write), which first finds the
// file the book opened still at its name as the book last left it (not moved, deleted, replaced
// or written by another program) and still writable by the user: else nothing is written and the
// cause is told (1373, 1372), with the file named. The book shows no box of its own but the
// close question.
//
// The write itself is the one save of the library tables (db::saveTable): the record the panel
// shows is found by what identifies it (its bookmark), only the fields of the boxes the user
// changed since the record was shown are written, and the table is read back and judged by its
// rule (customerTable, orderTable) before the commit. A box the user did not touch is
// never written, so a field keeps its stored bytes (blanks around a text, a value another program
// stored) until the user types into its box.
//
// A stored number the box cannot show ("1,000" in a quantity) leaves the box empty and is told
// (OrderValueNotShown, naming the order and the field); it stays stored as it is until the user
// types into that box: a save of the order for any other change leaves it alone.
//
// Records are shown by their 1-based position in the table's stored order; the current
// positions live in SettingsRecord::CustomerPos and OrderPos so that the next opening starts
// from them. Values are stored as the trimmed texts of their boxes; orders belong to customers
// by equal name text, and a record without a name belongs to no one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "db/Database.h"
#include "db/TableSave.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"

namespace kolvar {

struct AppContext;
class DateLocale;
class MessageBoxSeam;

namespace orders {

// The boxes of the order book, customer panel first, then the order panel and the query.
enum class OrderBox : int {
    txtXH,
    txtCustCode,
    txtCustomer,
    txtAddr,
    txtLinker,
    txtPhone,
    txtFax,
    txtEURL,
    txtPostCode,
    txtmPhone,
    txtCusID,
    txtOrderNum,
    txtNumber,
    txtOrderDate,
    txtOverDate,
    txtOverAddr,
    txtUnitPrice,
    txtPackType,
    txtPackCost,
    txtPickUpType,
    txtCarriage,
    txtSubTotal,
    txtTotal,
    txtPayType,
    txtAdvance,
    txtArrearage,
    txtRepayDate,
    txtQuery,
    txtQueryResult,
};
inline constexpr int kOrderBoxCount = 29;

// The control name of a box ("txtCustomer").
const char* boxName(OrderBox box);
// The most characters a box accepts: its field's size in OrderLib (txtQuery 50); 0 for the
// index and result boxes, which have no field.
int boxMaxLength(OrderBox box);
// The eight boxes that keep only numeric text.
bool isNumericBox(OrderBox box);
// The pick-list table of a box (txtOverAddr, txtPackType, txtPayType, txtPickUpType); "" for others.
const char* pickListTable(OrderBox box);

// The navigation buttons of both panels.
enum class NavButton : int {
    Command15,  // "首位(&I)"
    Command17,  // "上一位(&B)"
    Command16,  // "末位(&E)"
    Command18,  // "下一位(&T)"
    Command7,   // "首订单(&F)"
    Command6,   // "上一单(&P)"
    Command11,  // "末订单(&L)"
    Command8,   // "下一单(&N)"
};

// The window's boxes as the book sees them.
struct OrderForm {
    std::array<std::string, kOrderBoxCount> text{};
    // A customer box the display emptied (display modes 0 and 1, a customer not found by
    // name): it stands for the shown record's stored value until filled or typed into.
    std::array<bool, kOrderBoxCount> blanked{};
    // An order box whose stored value it cannot show (a quantity or an amount that is no plain
    // number) is blanked too.
    // A box the user typed into, or filled from its pick list, since its panel last showed a
    // record: a new record of that panel keeps it.
    std::array<bool, kOrderBoxCount> entered{};
    // A box the save of a panel writes: typed into, filled from its pick list or by a command
    // (the totals, the design's data, a new order's number) since the panel last showed a
    // record. No other box is written, a blanked one included. The name box serves both panels
    // and is marked for each apart.
    std::array<bool, kOrderBoxCount> customerChanged{};
    std::array<bool, kOrderBoxCount> orderChanged{};
    // Customer buttons enabled, order buttons disabled until the load sets them.
    std::array<bool, 8> navEnabled{true, true, true, true, false, false, false, false};
    std::vector<std::string> queryItems;  // cboQuery
    std::string queryCategory;            // cboQuery's chosen text

    const std::string& operator[](OrderBox b) const { return text[static_cast<int>(b)]; }
    bool enabled(NavButton b) const { return navEnabled[static_cast<int>(b)]; }
};

// A record of table Customer or Order as the book's save reads and writes it: what identifies it
// in its table (its bookmark), the order's key CusID (Null for a customer; never written) and the
// fields the book writes, in the order of the panel's boxes.
struct BookRecord {
    int64_t mark = 0;
    db::Value key{};
    std::vector<db::Value> values{};
};
// The rules of the two tables. A customer is texts the user typed, none of which the book
// refuses: any rows. An order holds a whole number in CusID, its key, which the database gives
// a new order, which the book never writes, and which the load compares with the kept order
// position.
db::RuleResult customerTableRule(const std::vector<BookRecord>& rows);
db::RuleResult orderTableRule(const std::vector<BookRecord>& rows);
// The two tables as the save takes them: the nine customer fields, and the seventeen order fields
// (every one but CusID), a record identified by its bookmark, each judged by its rule above.
db::LibraryTable<BookRecord> customerTable();
db::LibraryTable<BookRecord> orderTable();

// The main window's boxes that a saved order writes.
enum class MainBox { Text2, Text3, txtCtm };

// What the book needs of the program around it.
class OrderBookHost {
public:
    virtual ~OrderBookHost() = default;
    virtual MessageBoxSeam& messageBox() = 0;
    // Writes a box of the main window; its own change handler does the rest (txtCtm stores
    // its text into the design's customer field).
    virtual void setMainBoxText(MainBox box, const std::string& text) = 0;
};

// The "Enter" key of the serial-number boxes.
inline constexpr int kKeyEnter = 13;

class OrderBook {
public:
    OrderBook(AppContext& ctx, OrderBookHost& host, const DateLocale& dates);
    ~OrderBook();

    // The load: heading, query list, the exclusive opening, the current customer and order.
    // A file held elsewhere returns the database's own error (3356); no file (2009), a file that
    // is there but cannot be used (no read permission 1380, no database 1381, no regular file
    // 1382, the file named in the detail), one the database engine cannot use for a cause of the
    // file's (engdata::libraryProblem: cannot be opened 1385, ...) and a database that is no order
    // book (1315) leave their code pending, as every command of the book does. After all but 2009 the book is
    // closed: the window must not be shown.
    [[nodiscard]] Problem Form_Load();
    bool closed() const { return closed_; }
    // The heading text of lblFloat: the trimmed company name, at most 18 characters.
    std::string companyHeading() const;

    const OrderForm& form() const { return form_; }
    bool hasDatabase() const { return db_.has_value(); }
    int32_t mCustCount = 0;
    int32_t mOrderCount = 0;
    std::string mDbPath;
    // Positions of the records the panels show, 0 for none.
    int32_t shownCustomer() const { return shownCust_; }
    int32_t shownOrder() const { return shownOrder_; }

    // ---- the boxes ----
    // The user typed into a box: its text, the unsaved-data mark, the box no longer blanked.
    void userEdit(OrderBox box, const std::string& text);
    // The program fills a box (numeric boxes keep only numeric text); a save writes it.
    void setBox(OrderBox box, const std::string& text);
    void setQueryCategory(const std::string& category) { form_.queryCategory = category; }
    bool dirty() const { return mDirty; }

    // ---- showing (the procedures of the window) ----
    void ShowCustomer();
    void ShowOrder();
    void ShowOrderOfCustomer();
    void ShowCustomerOfOrder();
    void SetCustomerNavState(int32_t index, int32_t count);
    void SetOrderNavState(int32_t index, int32_t count);
    void FillQueryList();

    // ---- navigation ----
    void Command15_Click();  // first customer
    void Command16_Click();  // last customer
    void Command17_Click();  // previous customer
    void Command18_Click();  // next customer
    void Command7_Click();   // first order
    void Command11_Click();  // last order
    void Command6_Click();   // previous order
    void Command8_Click();   // next order
    void txtXH_KeyPress(int keyAscii);
    void txtCusID_KeyPress(int keyAscii);

    // ---- editing, totals, queries ----
    // New customer and new order keep what the user entered in their panel's boxes (a save
    // with no record shown advises them): the new record shows it, and the save stores it. A
    // new order for a customer without a name is refused (it would belong to nobody).
    void Command5_Click();   // new customer
    void Command9_Click();   // save customer
    void Command13_Click();  // delete customer
    void Command12_Click();  // new order
    // Save order refuses a quantity outside the bound the design shares (shell/Quantity.h) with
    // msg::QuantityOutOfRange and writes nothing.
    void Command10_Click();    // save order
    void Command14_Click();    // delete order
    void Command2_Click();     // totals
    void Command4_GotFocus();  // take design data
    void Command1_Click();     // query
    // The items of a pick-list box's table in stored order; empty without a database, for a
    // box without a list, or when the table cannot be read.
    std::vector<std::string> pickListItems(OrderBox box);
    // A chosen item of the pick list goes into the box it serves.
    void cboFloat_Click(OrderBox servedBox, const std::string& item);

    // The close question: false keeps the window open. Asked only with unsaved edits.
    bool QueryUnload();
    // Releases the cursors and the database.
    void close();

private:
    int32_t& customerIndex();
    int32_t& orderIndex();
    void goTo(db::Recordset& rs, int32_t position);
    void setIndexBox(OrderBox box, int32_t shown);
    std::string customerStored(const char* field);  // a field of the shown customer, "" for none
    std::string orderStored(const char* field);
    std::string trimmed(OrderBox box) const;
    // The trimmed name box, or the shown customer's stored name while the display emptied it.
    std::string customerName();
    // A box shows a field of the record its panel shows (or nothing, for no record).
    void showBox(OrderBox box, const std::string& text);
    void blank(OrderBox box);
    // The panel shows another record (or none): none of its boxes is changed yet.
    void shownAnew(bool customers);
    // What the user put into a box: its text, entered.
    void enter(OrderBox box, const std::string& text);
    // The boxes of a panel the user entered, with their texts; put back by `reenter`.
    std::vector<std::pair<OrderBox, std::string>> entries(std::span<const OrderBox> panel) const;
    void reenter(const std::vector<std::pair<OrderBox, std::string>>& kept);
    // The file cannot be used as the order book: the book closes, `code` pending with the file
    // named.
    void unusable(int code);
    // The change of a write: the table as the save will leave it, from its records as stored.
    using BookChange = std::function<db::TableAfter<BookRecord>(const std::vector<BookRecord>& stored)>;
    // The one road of every write of the book (new, save and delete of customers and orders):
    // only when the file the book opened is still at its name as the book left it and may be
    // written (requireFileAsLeft), `change` is written by the one save of the library tables
    // into table Customer (`customers`) or Order, judged by the table's rule; the panel's
    // cursor then walks the table as it stands. A refusal writes nothing and leaves its cause
    // pending, false then: of the file or the database, refused; of the rule, 1315 naming the
    // table, the row as it stands and the rule (only a record changed by hand can break it: the
    // book holds the file alone, and reading it again would not mend it); a record no longer
    // stored, 1343.
    bool write(bool customers, const BookChange& change);
    // The bookmark of the record at a position of a cursor.
    int64_t markAt(db::Recordset& rs, int32_t position);
    // The stored records with the record `mark` changed: each box of `panel` the user changed
    // (`changed`) gives its trimmed text to its field. Refused (StoredTableChanged) when the
    // record is no longer stored.
    db::TableAfter<BookRecord> withChangedBoxes(const std::vector<BookRecord>& stored, int64_t mark,
                                                std::span<const OrderBox> panel,
                                                const std::array<bool, kOrderBoxCount>& changed,
                                                const std::string& table) const;
    // Throws the database's error for a file the book may no longer write: 3024 when the file at
    // mDbPath is not the one the load opened (moved, deleted, replaced) or was written since the
    // book's last write by someone else (a backup copied over it). Whether this program may write
    // it or its folder now (3027) is asked by the save's writes, as of every library.
    void requireFileAsLeft() const;
    // The database refused a new, saved or deleted record: nothing was written and its cause is
    // pending (engdata::libraryProblem: the library cannot be written, 1372; it was moved or
    // deleted, 1373; the disk is full, 1386; ..., each with the file named; else 1343).
    void refused(const db::DbError& e);
    void showCustomerAndOrders();
    void showOrderAndCustomer();
    void jump(OrderBox box, bool customers);

    AppContext& ctx_;
    OrderBookHost& host_;
    const DateLocale& dates_;
    OrderForm form_;
    std::optional<db::Database> db_;
    std::optional<db::Recordset> mCustRs;
    std::optional<db::Recordset> mOrderRs;
    // The file as the load opened it, or as the book's last write left it; none when it could
    // not be read then (every later write is refused).
    std::optional<db::FileStamp> left_;
    int32_t shownCust_ = 0;
    int32_t shownOrder_ = 0;
    bool mDirty = false;
    bool closed_ = false;
};

}  // namespace orders
}  // namespace kolvar
