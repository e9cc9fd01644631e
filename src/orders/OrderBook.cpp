#include "orders/OrderBook.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/DateText.h"
#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/LibraryChecks.h"
#include "engdata/LibraryFaults.h"
#include "orders/NumberText.h"
#include "shell/MessageCatalog.h"
#include "shell/Problem.h"
#include "shell/Quantity.h"

namespace kolvar::orders {

namespace {

struct BoxInfo {
    const char* name;
    int maxLength;
    bool numeric;
    const char* field;    // the field it shows, "" for none
    const char* caption;  // the label beside it, for the number boxes
};

// Control names, the sizes of their fields in OrderLib, the fields they show and the captions of
// the number boxes.
constexpr BoxInfo kBoxes[kOrderBoxCount] = {
    {"txtXH", 0, false, "", ""},
    {"txtCustCode", 36, false, "CustCode", ""},
    {"txtCustomer", 36, false, "Customer", ""},
    {"txtAddr", 50, false, "Addr", ""},
    {"txtLinker", 20, false, "Linker", ""},
    {"txtPhone", 16, false, "Phone", ""},
    {"txtFax", 16, false, "Fax", ""},
    {"txtEURL", 50, false, "EURL", ""},
    {"txtPostCode", 6, false, "PostCode", ""},
    {"txtmPhone", 16, false, "mPhone", ""},
    {"txtCusID", 0, false, "", ""},
    {"txtOrderNum", 20, false, "OrderNum", ""},
    {"txtNumber", 20, true, "Number", "订货数量(只)"},
    {"txtOrderDate", 20, false, "OrderDate", ""},
    {"txtOverDate", 20, false, "OverDate", ""},
    {"txtOverAddr", 50, false, "OverAddr", ""},
    {"txtUnitPrice", 20, true, "UnitPrice", "产品单价(元)"},
    {"txtPackType", 20, false, "PackType", ""},
    {"txtPackCost", 20, true, "PackCost", "包装费用(元)"},
    {"txtPickUpType", 20, false, "PickUpType", ""},
    {"txtCarriage", 20, true, "Carriage", "运输费用(元)"},
    {"txtSubTotal", 20, true, "SubTotal", "产品总价(元)"},
    {"txtTotal", 20, true, "Total", "总费用(元)"},
    {"txtPayType", 20, false, "PayType", ""},
    {"txtAdvance", 20, true, "Advance", "客户已付(元)"},
    {"txtArrearage", 20, true, "Arrearage", "未付余款(元)"},
    {"txtRepayDate", 20, false, "RepayDate", ""},
    {"txtQuery", 50, false, "", ""},
    {"txtQueryResult", 0, false, "", ""},
};

// The nine customer boxes in field order.
constexpr OrderBox kCustomerBoxes[] = {OrderBox::txtCustCode, OrderBox::txtCustomer, OrderBox::txtAddr,
                                       OrderBox::txtLinker,   OrderBox::txtPhone,    OrderBox::txtFax,
                                       OrderBox::txtEURL,     OrderBox::txtPostCode, OrderBox::txtmPhone};

// The seventeen order boxes in the order the save writes them.
constexpr OrderBox kOrderBoxes[] = {OrderBox::txtOrderNum,   OrderBox::txtCustomer, OrderBox::txtNumber,
                                    OrderBox::txtOrderDate,  OrderBox::txtOverDate, OrderBox::txtOverAddr,
                                    OrderBox::txtUnitPrice,  OrderBox::txtPackType, OrderBox::txtPackCost,
                                    OrderBox::txtPickUpType, OrderBox::txtCarriage, OrderBox::txtSubTotal,
                                    OrderBox::txtTotal,      OrderBox::txtPayType,  OrderBox::txtAdvance,
                                    OrderBox::txtArrearage,  OrderBox::txtRepayDate};

const BoxInfo& info(OrderBox b) {
    return kBoxes[static_cast<int>(b)];
}

std::string fieldText(const db::Recordset& rs, const char* field) {
    return rs.get(field).textOrEmpty();
}

// Customers and orders pair by the text that identifies the customer. A record without it (a
// customer added and not yet named, an order saved with no customer) belongs to nobody: an
// empty or missing text never pairs with anything, not even with another empty one.
bool identifies(const std::string& wanted, const db::Value& stored) {
    return !wanted.empty() && !stored.isNull() && stored.toText() == wanted;
}

constexpr const char* kTotalQuantity = "订货总量(只)";
constexpr const char* kTotalAmount = "订货总额(元)";

}  // namespace

const char* boxName(OrderBox box) {
    return info(box).name;
}

int boxMaxLength(OrderBox box) {
    return info(box).maxLength;
}

bool isNumericBox(OrderBox box) {
    return info(box).numeric;
}

const char* pickListTable(OrderBox box) {
    switch (box) {
        case OrderBox::txtOverAddr:
            return "OverAddr";
        case OrderBox::txtPackType:
            return "PackType";
        case OrderBox::txtPayType:
            return "PayType";
        case OrderBox::txtPickUpType:
            return "PickUpType";
        default:
            return "";
    }
}

namespace {

db::TableLayout<BookRecord> bookTableLayout(const char* table, std::span<const OrderBox> panel, bool keyed) {
    std::vector<std::string> fields;
    for (OrderBox b : panel) fields.emplace_back(info(b).field);
    db::TableLayout<BookRecord> layout{table,
                                       [table = std::string(table), fields, keyed](db::Database& d) {
                                           std::vector<BookRecord> all;
                                           db::Recordset rs = d.openTable(table);
                                           if (rs.RecordCount() > 0)
                                               for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
                                                   BookRecord r{rs.bookmark(), {}, {}};
                                                   if (keyed) r.key = rs.get("CusID");
                                                   for (const std::string& f : fields)
                                                       r.values.push_back(rs.get(f));
                                                   all.push_back(std::move(r));
                                               }
                                           return all;
                                       },
                                       {}};
    for (size_t k = 0; k < fields.size(); ++k)
        layout.cells.push_back({fields[k], [k](const BookRecord& r) { return r.values[k]; }});
    return layout;
}

// The place of a box's field among the fields of its panel's records.
size_t fieldIndex(std::span<const OrderBox> panel, OrderBox box) {
    return static_cast<size_t>(std::find(panel.begin(), panel.end(), box) - panel.begin());
}

// The stored records without the record `mark`; refused (StoredTableChanged) when it is no
// longer stored.
db::TableAfter<BookRecord> withoutRecord(const std::vector<BookRecord>& stored, int64_t mark,
                                         const std::string& table) {
    auto after = db::withoutRecord(stored, [mark](const BookRecord& r) { return r.mark == mark; });
    if (!after) throw db::StoredTableChanged(table);
    return std::move(*after);
}

}  // namespace

db::RuleResult customerTableRule(const std::vector<BookRecord>&) {
    // Every customer field is a text the user typed into its box, and the book takes any text
    // its box holds, an empty name included: nothing bounds a customer's rows.
    return std::nullopt;
}

db::RuleResult orderTableRule(const std::vector<BookRecord>& rows) {
    for (size_t k = 0; k < rows.size(); ++k) {
        const db::Value& id = rows[k].key;
        if (!id.isNumber() || !std::isfinite(id.toDouble()) || std::floor(id.toDouble()) != id.toDouble())
            return db::RuleBreak{static_cast<int>(k) + 1, "订单的 CusID 应是整数"};
    }
    return std::nullopt;
}

namespace {
bool sameBookRecord(const BookRecord& a, const BookRecord& b) {
    return a.mark == b.mark;
}
}  // namespace

db::LibraryTable<BookRecord> customerTable() {
    return {bookTableLayout("Customer", kCustomerBoxes, false),
            [](const std::vector<BookRecord>& rows) { return customerTableRule(rows); }, sameBookRecord};
}

db::LibraryTable<BookRecord> orderTable() {
    return {bookTableLayout("Order", kOrderBoxes, true),
            [](const std::vector<BookRecord>& rows) { return orderTableRule(rows); }, sameBookRecord};
}

OrderBook::OrderBook(AppContext& ctx, OrderBookHost& host, const DateLocale& dates)
    : ctx_(ctx), host_(host), dates_(dates) {}

OrderBook::~OrderBook() {
    close();
}

int32_t& OrderBook::customerIndex() {
    return ctx_.Settings.CustomerPos;
}

int32_t& OrderBook::orderIndex() {
    return ctx_.Settings.OrderPos;
}

std::string OrderBook::companyHeading() const {
    return Left(Trim(ctx_.Settings.CompanyName), 18);
}

// ---- boxes ----

void OrderBook::showBox(OrderBox box, const std::string& text) {
    const int i = static_cast<int>(box);
    form_.text[i] = isNumericBox(box) && !text.empty() && !isNumericText(text) ? std::string() : text;
    form_.blanked[i] = false;
    form_.entered[i] = false;
}

void OrderBook::setBox(OrderBox box, const std::string& text) {
    showBox(box, text);
    const int i = static_cast<int>(box);
    form_.customerChanged[i] = true;
    form_.orderChanged[i] = true;
}

void OrderBook::shownAnew(bool customers) {
    (customers ? form_.customerChanged : form_.orderChanged).fill(false);
}

void OrderBook::enter(OrderBox box, const std::string& text) {
    setBox(box, text);
    form_.entered[static_cast<int>(box)] = true;
}

void OrderBook::userEdit(OrderBox box, const std::string& text) {
    if (box == OrderBox::txtXH || box == OrderBox::txtCusID || box == OrderBox::txtQuery ||
        box == OrderBox::txtQueryResult) {
        setBox(box, text);
        return;
    }
    enter(box, text);
    mDirty = true;
}

std::vector<std::pair<OrderBox, std::string>> OrderBook::entries(std::span<const OrderBox> panel) const {
    std::vector<std::pair<OrderBox, std::string>> kept;
    for (OrderBox b : panel)
        if (form_.entered[static_cast<int>(b)]) kept.emplace_back(b, form_[b]);
    return kept;
}

void OrderBook::reenter(const std::vector<std::pair<OrderBox, std::string>>& kept) {
    for (const auto& [b, text] : kept) enter(b, text);
}

void OrderBook::blank(OrderBox box) {
    showBox(box, std::string());
    form_.blanked[static_cast<int>(box)] = true;
}

std::string OrderBook::trimmed(OrderBox box) const {
    return Trim(form_[box]);
}

void OrderBook::setIndexBox(OrderBox box, int32_t shown) {
    showBox(box, shown > 0 ? std::to_string(shown) : std::string());
}

void OrderBook::goTo(db::Recordset& rs, int32_t position) {
    const long count = rs.RecordCount();
    if (position < 1 || position > count) raiseFault(FaultKind::IndexOutOfRange, "record position");
    if (position == 1) {
        rs.MoveFirst();
    } else if (position == count) {
        rs.MoveLast();
    } else {
        rs.MoveFirst();
        rs.Move(position - 1);
    }
}

std::string OrderBook::customerStored(const char* field) {
    if (!mCustRs || shownCust_ < 1) return {};
    goTo(*mCustRs, shownCust_);
    return fieldText(*mCustRs, field);
}

std::string OrderBook::orderStored(const char* field) {
    if (!mOrderRs || shownOrder_ < 1) return {};
    goTo(*mOrderRs, shownOrder_);
    return fieldText(*mOrderRs, field);
}

// ---- load ----

Problem OrderBook::Form_Load() {
    closed_ = false;
    std::string dir = ctx_.Dirs.ProgramDir;
    if (dir.empty() || dir.back() != '/') dir += '/';
    mDbPath = dir + "Lib/OrderLib.mdb";
    const engdata::LibraryFile found = engdata::inspectLibraryFile(dir + "Lib/", "OrderLib.mdb");
    if (found.state == engdata::LibraryState::Missing) {
        ctx_.LastMessageCode = msg::OrderLibMissing;
        return kNoProblem;
    }
    mDbPath = found.path;
    if (found.state != engdata::LibraryState::Usable) {
        // There, but no file the database may read: told by its cause, nothing of it read.
        unusable(engdata::unusableFileCode(found.state));
        return kNoProblem;
    }
    FillQueryList();
    try {
        db_.emplace(db::Database::openExclusive(mDbPath, ctx_.LibraryBusyTimeoutMs));
        // What every write will look for at the name: the file this connection holds.
        left_ = db_->fileMoved() ? std::nullopt : db::fileStampOf(mDbPath);
        mCustRs.emplace(db_->openTable("Customer"));
        mCustCount = static_cast<int32_t>(mCustRs->RecordCount());
        const DesignRecord& d = ctx_.Design;
        const bool byName = d.CustomerByName != 0;
        const std::string wanted = Trim(byName ? d.CustomerName : d.CustomerCode);
        int32_t index = mCustCount > 0 ? 1 : 0;
        for (int32_t p = 1; p <= mCustCount; ++p) {
            goTo(*mCustRs, p);
            if (identifies(wanted, mCustRs->get(byName ? "Customer" : "CustCode"))) {
                index = p;
                break;
            }
        }
        customerIndex() = index;
        ShowCustomer();
        SetCustomerNavState(customerIndex(), mCustCount);

        mOrderRs.emplace(db_->openTable("Order"));
        mOrderCount = static_cast<int32_t>(mOrderRs->RecordCount());
        int32_t p = orderIndex();
        if (p > mOrderCount) p = mOrderCount;
        bool keyed = false;
        for (int32_t j = 1; j <= mOrderCount; ++j) {
            goTo(*mOrderRs, j);
            if (mOrderRs->get("CusID").toDouble() == p) {
                keyed = true;
                break;
            }
        }
        orderIndex() = keyed ? p : (mOrderCount > 0 ? 1 : 0);
        setIndexBox(OrderBox::txtCusID, orderIndex());
        ShowOrderOfCustomer();
        SetOrderNavState(orderIndex(), mOrderCount);
    } catch (const db::DbError& e) {
        // Told by its cause, the book closed: a file held elsewhere by the database's own error
        // (3356), one the engine cannot use for a cause of the file's by that cause, and a
        // database that is no order book (a table or field missing) as damaged, the file named.
        const Problem p = engdata::libraryProblem(
            e, mDbPath, Problem{msg::LibraryDamaged, 0, {}, engdata::fileDetail("Lib", mDbPath)});
        close();
        closed_ = true;
        if (p.databaseError != 0) return p;
        engdata::setPending(ctx_, p.message.number(), p.detail);
        return kNoProblem;
    } catch (const RuntimeFault&) {
        unusable(msg::LibraryDamaged);
        return kNoProblem;
    }
    mDirty = false;
    return kNoProblem;
}

// The file is there but is no order book the book can use (unreadable, no database, a table
// missing or damaged): the user is told, and the window, which could save nothing, is not shown.
void OrderBook::unusable(int code) {
    close();
    closed_ = true;
    engdata::setPending(ctx_, code, engdata::fileDetail("Lib", mDbPath));
}

// The database engine makes sure of its file only as it opens its rollback journal; holding the
// file exclusively, it keeps that journal open after the first write, so it never looks again:
// a later write would go into a file moved or deleted (no longer read by anyone), over a backup
// put in its place. The book therefore looks itself before every write. (A file made read-only
// since is refused by the write itself, as every library write is.)
void OrderBook::requireFileAsLeft() const {
    db_->requireFileInPlace();
    const std::optional<db::FileStamp> now = db::fileStampOf(mDbPath);
    if (!left_ || !now || !(*now == *left_)) throw db::DbError::fileNotFound(mDbPath);
}

bool OrderBook::write(bool customers, const BookChange& change) {
    if (!db_) return false;
    try {
        requireFileAsLeft();
    } catch (const db::DbError& e) {
        refused(e);
        return false;
    }
    // The file is the book's: whatever the save does to it, the book did.
    std::optional<db::Recordset>& cursor = customers ? mCustRs : mOrderRs;
    const db::LibraryTable<BookRecord> table = customers ? customerTable() : orderTable();
    try {
        db::saveTable(*db_, table, change);
        cursor.emplace(db_->openTable(table.name()));
    } catch (const db::DbError& e) {
        left_ = db::fileStampOf(mDbPath);
        refused(e);
        return false;
    } catch (const db::RowsBreakRule& e) {
        // Only a record the book did not write can break the rule (the book never writes an
        // order's key): the library was changed by hand, and the break stood before the write.
        // Nothing was written; the record is named by its place as it stands, which the panel's
        // serial box shows.
        left_ = db::fileStampOf(mDbPath);
        engdata::setPending(ctx_, engdata::messagesOf(engdata::LibraryFault::Stood).kolvar,
                            engdata::ruleDetail(mDbPath, e.table(), e.broken()));
        return false;
    } catch (const db::StoredTableChanged&) {
        // The record shown is no longer stored: nothing was written.
        left_ = db::fileStampOf(mDbPath);
        ctx_.LastMessageCode = msg::OrderNotSaved;
        return false;
    } catch (...) {
        left_ = db::fileStampOf(mDbPath);
        throw;
    }
    left_ = db::fileStampOf(mDbPath);
    if (customers)
        mCustCount = static_cast<int32_t>(cursor->RecordCount());
    else
        mOrderCount = static_cast<int32_t>(cursor->RecordCount());
    return true;
}

int64_t OrderBook::markAt(db::Recordset& rs, int32_t position) {
    goTo(rs, position);
    return rs.bookmark();
}

db::TableAfter<BookRecord> OrderBook::withChangedBoxes(const std::vector<BookRecord>& stored, int64_t mark,
                                                       std::span<const OrderBox> panel,
                                                       const std::array<bool, kOrderBoxCount>& changed,
                                                       const std::string& table) const {
    db::TableAfter<BookRecord> after = db::asStored(stored);
    for (BookRecord& r : after.rows) {
        if (r.mark != mark) continue;
        for (size_t k = 0; k < panel.size(); ++k)
            if (changed[static_cast<int>(panel[k])]) r.values[k] = db::Value(trimmed(panel[k]));
        return after;
    }
    throw db::StoredTableChanged(table);
}

void OrderBook::refused(const db::DbError& e) {
    engdata::setLibraryPending(ctx_, e, mDbPath, Problem{msg::OrderNotSaved});
}

void OrderBook::FillQueryList() {
    form_.queryItems.clear();
    try {
        db::Database shared = db::Database::open(mDbPath, ctx_.LibraryBusyTimeoutMs);
        db::Recordset rs = shared.openTable("OrderTitle");
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            while (!rs.EOF_()) {
                form_.queryItems.push_back(fieldText(rs, "SubText"));
                rs.MoveNext();
            }
        }
    } catch (const db::DbError&) {
        // The categories cannot be read: the two totals stay offered.
    }
    form_.queryItems.push_back(kTotalQuantity);
    form_.queryItems.push_back(kTotalAmount);
}

void OrderBook::close() {
    mCustRs.reset();
    mOrderRs.reset();
    if (db_) db_->close();
    db_.reset();
}

// ---- showing ----

void OrderBook::ShowCustomer() {
    shownAnew(true);
    if (!mCustRs || mCustCount < 1) {
        shownCust_ = 0;
        setIndexBox(OrderBox::txtXH, 0);
        return;
    }
    const int32_t index = customerIndex();
    goTo(*mCustRs, index);
    const int mode = ctx_.Settings.OCustDisp;
    if (mode >= 0 && mode <= 2) {
        for (OrderBox b : kCustomerBoxes) {
            const bool shown = mode == 2 || (mode == 0 && b == OrderBox::txtCustCode) ||
                               (mode == 1 && b == OrderBox::txtCustomer);
            if (shown)
                showBox(b, fieldText(*mCustRs, info(b).field));
            else
                blank(b);
        }
    }
    shownCust_ = index;
    setIndexBox(OrderBox::txtXH, index);
}

void OrderBook::ShowOrder() {
    shownAnew(false);
    if (!mOrderRs || mOrderCount < 1) {
        shownOrder_ = 0;
        setIndexBox(OrderBox::txtCusID, 0);
        return;
    }
    const int32_t index = orderIndex();
    goTo(*mOrderRs, index);
    // A stored number its box cannot show ("1,000", "18.5元") leaves the box blank, standing for
    // the stored text, which a save then keeps; the user is told which order and field hold it.
    std::string unshown;
    for (OrderBox b : kOrderBoxes) {
        const std::string stored = fieldText(*mOrderRs, info(b).field);
        if (isNumericBox(b) && !stored.empty() && !isNumericText(stored)) {
            blank(b);
            unshown += (unshown.empty() ? "" : "，") + std::string(info(b).caption) + " “" + stored + "”";
        } else {
            showBox(b, stored);
        }
    }
    shownOrder_ = index;
    setIndexBox(OrderBox::txtCusID, index);
    if (!unshown.empty())
        engdata::setPending(ctx_, msg::OrderValueNotShown,
                            "订单序号 " + std::to_string(index) + "（订单号 " +
                                Trim(form_[OrderBox::txtOrderNum]) + "）：" + unshown);
}

std::string OrderBook::customerName() {
    if (form_.blanked[static_cast<int>(OrderBox::txtCustomer)]) return Trim(customerStored("Customer"));
    return trimmed(OrderBox::txtCustomer);
}

void OrderBook::ShowOrderOfCustomer() {
    if (!mOrderRs || mOrderCount < 1) return;
    const std::string name = customerName();
    for (int32_t p = 1; p <= mOrderCount; ++p) {
        goTo(*mOrderRs, p);
        if (identifies(name, mOrderRs->get("Customer"))) {
            orderIndex() = p;
            ShowOrder();
            SetOrderNavState(p, mOrderCount);
            return;
        }
    }
    for (OrderBox b : kOrderBoxes)
        if (b != OrderBox::txtCustomer) showBox(b, std::string());
    shownAnew(false);
    shownOrder_ = 0;
    setIndexBox(OrderBox::txtCusID, 0);
}

void OrderBook::ShowCustomerOfOrder() {
    if (!mCustRs || mCustCount < 1) return;
    const std::string name = trimmed(OrderBox::txtCustomer);
    for (int32_t p = 1; p <= mCustCount; ++p) {
        goTo(*mCustRs, p);
        if (identifies(name, mCustRs->get("Customer"))) {
            customerIndex() = p;
            ShowCustomer();
            SetCustomerNavState(p, mCustCount);
            return;
        }
    }
    for (OrderBox b : kCustomerBoxes)
        if (b != OrderBox::txtCustomer) blank(b);
    shownAnew(true);
    shownCust_ = 0;
    setIndexBox(OrderBox::txtXH, 0);
}

namespace {

void setNav(std::array<bool, 8>& nav, int first, int32_t index, int32_t count) {
    bool back = true, forward = true;
    if (count == 0) {
        back = forward = false;
    } else if (index == 1) {
        back = false;
    } else if (index == count) {
        forward = false;
    }
    nav[first] = back;
    nav[first + 1] = back;
    nav[first + 2] = forward;
    nav[first + 3] = forward;
}

}  // namespace

void OrderBook::SetCustomerNavState(int32_t index, int32_t count) {
    setNav(form_.navEnabled, static_cast<int>(NavButton::Command15), index, count);
}

void OrderBook::SetOrderNavState(int32_t index, int32_t count) {
    setNav(form_.navEnabled, static_cast<int>(NavButton::Command7), index, count);
}

// ---- navigation ----

void OrderBook::showCustomerAndOrders() {
    ShowCustomer();
    ShowOrderOfCustomer();
    SetCustomerNavState(customerIndex(), mCustCount);
}

void OrderBook::showOrderAndCustomer() {
    ShowOrder();
    ShowCustomerOfOrder();
    SetOrderNavState(orderIndex(), mOrderCount);
}

void OrderBook::Command15_Click() {
    if (!mCustRs || mCustCount < 1) return;
    customerIndex() = 1;
    showCustomerAndOrders();
}

void OrderBook::Command16_Click() {
    if (!mCustRs || mCustCount < 1) return;
    customerIndex() = mCustCount;
    showCustomerAndOrders();
}

void OrderBook::Command17_Click() {
    if (!mCustRs || customerIndex() < 2) return;
    customerIndex() = std::min(customerIndex(), mCustCount + 1) - 1;
    showCustomerAndOrders();
}

void OrderBook::Command18_Click() {
    if (!mCustRs || customerIndex() >= mCustCount) return;
    customerIndex() = std::max(customerIndex(), 0) + 1;
    showCustomerAndOrders();
}

void OrderBook::Command7_Click() {
    if (!mOrderRs || mOrderCount < 1) return;
    orderIndex() = 1;
    showOrderAndCustomer();
}

void OrderBook::Command11_Click() {
    if (!mOrderRs || mOrderCount < 1) return;
    orderIndex() = mOrderCount;
    showOrderAndCustomer();
}

void OrderBook::Command6_Click() {
    if (!mOrderRs || orderIndex() < 2) return;
    orderIndex() = std::min(orderIndex(), mOrderCount + 1) - 1;
    showOrderAndCustomer();
}

void OrderBook::Command8_Click() {
    if (!mOrderRs || orderIndex() >= mOrderCount) return;
    orderIndex() = std::max(orderIndex(), 0) + 1;
    showOrderAndCustomer();
}

void OrderBook::jump(OrderBox box, bool customers) {
    const int32_t count = customers ? mCustCount : mOrderCount;
    double n = Val(form_[box]);
    if (n > count) n = count;
    if (n < 0) n = 0;
    int32_t index = CLng(n);
    if (index < 1) index = 1;
    if (index > count) index = count;
    if (customers) {
        customerIndex() = index;
        showCustomerAndOrders();
    } else {
        orderIndex() = index;
        showOrderAndCustomer();
    }
}

void OrderBook::txtXH_KeyPress(int keyAscii) {
    if (keyAscii != kKeyEnter || !mCustRs) return;
    jump(OrderBox::txtXH, true);
}

void OrderBook::txtCusID_KeyPress(int keyAscii) {
    if (keyAscii != kKeyEnter || !mOrderRs) return;
    jump(OrderBox::txtCusID, false);
}

// ---- editing ----

void OrderBook::Command5_Click() {
    if (!mCustRs) return;
    const auto kept = entries(kCustomerBoxes);
    // A record with no field set, after the others.
    if (!write(true, [](const std::vector<BookRecord>& stored) {
            db::TableAfter<BookRecord> after = db::asStored(stored);
            after.rows.push_back({0, {}, std::vector<db::Value>(std::size(kCustomerBoxes))});
            after.over.push_back(db::kNewRecord);
            return after;
        }))
        return;
    customerIndex() = mCustCount;
    ShowCustomer();
    reenter(kept);
    // The name box serves both panels: the order panel follows the customer shown.
    ShowOrderOfCustomer();
    SetCustomerNavState(customerIndex(), mCustCount);
}

void OrderBook::Command9_Click() {
    if (!mCustRs) return;
    if (shownCust_ < 1) {
        // The panel shows no record to write into: the user adds one first.
        ctx_.LastMessageCode = msg::NoCustomerShown;
        return;
    }
    if (write(true, [&](const std::vector<BookRecord>& stored) {
            return withChangedBoxes(stored, markAt(*mCustRs, shownCust_), kCustomerBoxes,
                                    form_.customerChanged, "Customer");
        }))
        mDirty = false;
}

void OrderBook::Command13_Click() {
    if (!mCustRs || mCustCount <= 0 || shownCust_ < 1) return;
    // A refused delete leaves the record, and what the panels show.
    if (!write(true, [&](const std::vector<BookRecord>& stored) {
            return withoutRecord(stored, markAt(*mCustRs, shownCust_), "Customer");
        }))
        return;
    if (customerIndex() > mCustCount) customerIndex() = mCustCount;
    showCustomerAndOrders();
}

void OrderBook::Command12_Click() {
    if (!mOrderRs) return;
    const std::string name = customerName();
    if (name.empty()) {
        // Orders belong to customers by name: an order without one would show under nobody.
        ctx_.LastMessageCode = msg::NewOrderWithoutCustomerName;
        return;
    }
    std::vector<std::pair<OrderBox, std::string>> kept;
    for (const auto& e : entries(kOrderBoxes))
        if (e.first != OrderBox::txtCustomer) kept.push_back(e);
    // A record with only the customer's name set, after the others; the database gives its key.
    if (!write(false, [&](const std::vector<BookRecord>& stored) {
            db::TableAfter<BookRecord> after = db::asStored(stored);
            BookRecord order{0, {}, std::vector<db::Value>(std::size(kOrderBoxes))};
            order.values[fieldIndex(kOrderBoxes, OrderBox::txtCustomer)] = db::Value(name);
            after.rows.push_back(std::move(order));
            after.over.push_back(db::kNewRecord);
            return after;
        }))
        return;
    orderIndex() = mOrderCount;
    ShowOrder();
    setBox(OrderBox::txtOrderNum, ctx_.Settings.CurOrderNo);
    reenter(kept);
    SetOrderNavState(orderIndex(), mOrderCount);
}

void OrderBook::Command10_Click() {
    if (!mOrderRs) return;
    if (shownOrder_ < 1) {
        ctx_.LastMessageCode = msg::NoOrderShown;
        return;
    }
    DesignRecord& d = ctx_.Design;
    const std::optional<double> finish = readDateSerial(trimmed(OrderBox::txtOverDate), dates_);
    if (!finish) {
        ctx_.LastMessageCode = msg::DeliveryDateUnreadable;
        return;
    }
    // The quantity goes to the design too, so the book keeps none the design cannot take: a
    // number outside the one bound of both is told, and nothing is written.
    const std::string number = trimmed(OrderBox::txtNumber);
    std::optional<int32_t> quantity;
    if (isNumericText(number)) {
        try {
            quantity = quantityOf(Val(number));
        } catch (const RuntimeFault&) {  // beyond a Double
        }
        if (!quantity) {
            ctx_.LastMessageCode = msg::QuantityOutOfRange;
            return;
        }
    }
    const bool customerBlank = form_.blanked[static_cast<int>(OrderBox::txtCustomer)];
    std::string storedCustomer;
    // Only the boxes the user changed are written: one that stands for its stored value (a
    // customer name the display emptied, a number the box cannot show) leaves that field as it
    // is. A refused save stores nothing, and the design keeps its completion date.
    if (!write(false, [&](const std::vector<BookRecord>& stored) {
            const int64_t mark = markAt(*mOrderRs, shownOrder_);
            db::TableAfter<BookRecord> after =
                withChangedBoxes(stored, mark, kOrderBoxes, form_.orderChanged, "Order");
            for (const BookRecord& r : stored)
                if (r.mark == mark)
                    storedCustomer = r.values[fieldIndex(kOrderBoxes, OrderBox::txtCustomer)].textOrEmpty();
            return after;
        }))
        return;
    d.FinishDate = *finish;
    mDirty = false;

    d.OrderNo = trimmed(OrderBox::txtOrderNum);
    d.CustomerName = customerBlank ? Trim(storedCustomer) : trimmed(OrderBox::txtCustomer);
    // Without a quantity the design takes the customer only; the customer box shows the
    // design's customer all the same, so that a design save keeps it.
    auto showCustomer = [&] {
        host_.setMainBoxText(MainBox::txtCtm, d.CustomerByName != 0 ? d.CustomerName : d.CustomerCode);
    };
    if (!quantity) return showCustomer();
    d.Quantity = *quantity;
    d.FinishDate = *finish;
    std::string code = trimmed(OrderBox::txtCustCode);
    if (form_.blanked[static_cast<int>(OrderBox::txtCustCode)] && shownCust_ > 0)
        code = Trim(customerStored("CustCode"));
    d.CustomerCode = code;

    host_.setMainBoxText(MainBox::Text2, std::to_string(d.Quantity));
    host_.setMainBoxText(MainBox::Text3, shortDateText(d.FinishDate, dates_));
    showCustomer();
}

void OrderBook::Command14_Click() {
    if (!mOrderRs || mOrderCount <= 0 || shownOrder_ < 1) return;
    if (!write(false, [&](const std::vector<BookRecord>& stored) {
            return withoutRecord(stored, markAt(*mOrderRs, shownOrder_), "Order");
        }))
        return;
    if (orderIndex() > mOrderCount) orderIndex() = mOrderCount;
    // The customer panel follows the order shown, as the order navigation does.
    showOrderAndCustomer();
}

void OrderBook::Command2_Click() {
    const float goods = CSng(Val(form_[OrderBox::txtNumber]) * Val(form_[OrderBox::txtUnitPrice]));
    setBox(OrderBox::txtSubTotal, singleText(goods));
    const float extras = CSng(Val(form_[OrderBox::txtPackCost]) + Val(form_[OrderBox::txtCarriage]));
    const float total = CSng(static_cast<double>(goods) + extras);
    setBox(OrderBox::txtTotal, singleText(total));
    setBox(OrderBox::txtArrearage, doubleText(static_cast<double>(total) - Val(form_[OrderBox::txtAdvance])));
    SetOrderNavState(orderIndex(), mOrderCount);
}

void OrderBook::Command4_GotFocus() {
    setBox(OrderBox::txtUnitPrice, singleText(ctx_.Design.OfferPrice));
    setBox(OrderBox::txtOrderNum, ctx_.Settings.CurOrderNo);
}

void OrderBook::Command1_Click() {
    const std::string category = Trim(form_.queryCategory);
    if (category.empty()) {
        ctx_.LastMessageCode = msg::QueryKindNotChosen;
        return;
    }
    if (!mOrderRs) return;
    try {
        if (category == kTotalQuantity || category == kTotalAmount) {
            const bool quantity = category == kTotalQuantity;
            const std::string name = customerName();
            int32_t count = 0;
            Currency amount;
            for (int32_t p = 1; p <= mOrderCount; ++p) {
                goTo(*mOrderRs, p);
                if (!identifies(name, mOrderRs->get("Customer"))) continue;
                const std::string v = fieldText(*mOrderRs, quantity ? "Number" : "SubTotal");
                if (!isNumericText(v)) raiseFault(FaultKind::TypeMismatch, "order sum");
                if (quantity)
                    count = CLng(static_cast<double>(count) + Val(v));
                else
                    amount = Currency::fromDouble(amount.toDouble() + Val(v));
            }
            setBox(OrderBox::txtQueryResult,
                   quantity ? std::string(catalogText(msg::TextOrderedQuantity)) + std::to_string(count)
                            : std::string(catalogText(msg::TextOrderedAmount)) + currencyText(amount));
            return;
        }
        db::Recordset titles = db_->openTable("OrderTitle");
        if (titles.RecordCount() < 1) return;
        std::string field;
        bool named = false;
        titles.MoveFirst();
        while (!titles.EOF_()) {
            if (fieldText(titles, "SubText") == category) {
                field = fieldText(titles, "Title");
                named = true;
                break;
            }
            titles.MoveNext();
        }
        if (!named) raiseFault(FaultKind::InvalidValue, "query category");
        const std::string sought = trimmed(OrderBox::txtQuery);
        for (int32_t p = 1; p <= mOrderCount; ++p) {
            goTo(*mOrderRs, p);
            if (fieldText(*mOrderRs, field.c_str()) == sought) {
                setBox(OrderBox::txtQueryResult,
                       std::string(catalogText(msg::TextFoundInOrder)) + std::to_string(p));
                return;
            }
        }
        setBox(OrderBox::txtQueryResult, std::string(catalogText(msg::TextNotFoundInKind)));
    } catch (const db::DbError&) {
        setBox(OrderBox::txtQueryResult, std::string());
    } catch (const RuntimeFault&) {
        setBox(OrderBox::txtQueryResult, std::string());
    }
}

std::vector<std::string> OrderBook::pickListItems(OrderBox box) {
    std::vector<std::string> items;
    const std::string table = pickListTable(box);
    if (!db_ || table.empty()) return items;
    try {
        db::Recordset rs = db_->openTable(table);
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            while (!rs.EOF_()) {
                items.push_back(fieldText(rs, table.c_str()));
                rs.MoveNext();
            }
        }
    } catch (const db::DbError&) {
        items.clear();
    }
    return items;
}

void OrderBook::cboFloat_Click(OrderBox servedBox, const std::string& item) {
    if (std::string(pickListTable(servedBox)).empty()) return;
    enter(servedBox, item);
    mDirty = true;
}

bool OrderBook::QueryUnload() {
    if (!mDirty) return true;
    const std::string question = std::string(catalogText(msg::Heading)) +
                                 std::to_string(msg::LeaveUnsavedQuestion) + "\r\n\r\n" +
                                 std::string(catalogText(msg::LeaveUnsavedQuestion));
    if (!askSaveNotice(host_.messageBox(), question)) return false;
    close();
    return true;
}

}  // namespace kolvar::orders
