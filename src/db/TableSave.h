// The one save of a library table. Both programs write the libraries (Tabulo's editors, Kolvar's
// bobbin dialog, its cost report, its order book), and each table has one rule its rows must keep
// (wire diameters ascending, a bobbin's windings within its core's window, one chosen bobbin in a
// run, ...), whoever writes them. Every save goes the same way, inside one transaction that holds
// the table's write lock from before the read on:
//   1. the records are read as they stand now;
//   2. the writer's change is laid over them: the records it read earlier are paired with the
//      stored records by what identifies a record in that table, and every value the user left as
//      read takes what is stored now, so what another program saved since is kept (mergeByPlace,
//      mergeValue); a record that no longer pairs refuses the save (StoredTableChanged);
//   3. only the cells whose value differs from the stored one are written;
//   4. the table is read back and its rule judges every row as it now stands: a row that breaks it
//      refuses the save (RowsBreakRule, naming the row and the rule and whose the break is: the
//      writer's own, a damage that stood before the save, or where the change meets another
//      program's), and nothing is written. Each writer chooses its message from that answer alone.
// So no save leaves a table that either program would refuse, although each writer's own rows
// passed its checks: what two programs saved meet here, and are judged together.
//
// The unit of a save is the table (LibraryTable): how its records are read, the cells a save
// writes, what identifies a record, how a writer finds the record it read (find), and its one rule.
// saveRows and saveTable take the table, and a table is made with a rule that cannot be empty or
// not at all (it does not compile), so no save runs without it. A table whose rows no rule bounds
// says so by a rule of its own (anyRows).
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "db/Database.h"
#include "db/RuleBreak.h"
#include "db/StoredTable.h"

namespace kolvar::db {

// A table's rule: judges every row of the table as it stands (RuleBreak: the first row that breaks
// it, and what broke).
template <class Row>
using TableRule = std::function<RuleResult(const std::vector<Row>& rows)>;

// The rule of a table whose rows nothing bounds beyond what its fields take (a pick list).
template <class Row>
auto anyRows() {
    return [](const std::vector<Row>&) -> RuleResult { return std::nullopt; };
}

// Whose a break of the rule is, as the save found it: what the writer tells the user.
enum class BreakCause {
    // The writer's own: the row this save wrote breaks the rule (for the table as a whole, the
    // save changed a record); for a writer that holds the whole table (TableAfter::held), its rows
    // as it holds them break it, and the row is theirs. The writer names it with its own message.
    Written,
    // The table broke the rule the same way before this save, and, for a writer that holds the
    // table as it loaded it (TableAfter::loaded), at that load too: a damage that stood, which
    // this save neither made nor mended. Told as that damage, with where to mend it; reading the
    // table again would find it again.
    Stood,
    // Neither: the writer's rows pass, and the rule breaks where another program's change since
    // the writer's load stands: a row it broke (the table did not break the rule so at the load),
    // or where the writer's change meets what it saved. The writer offers to read the table again.
    Met,
};

// A save refused because the table's rows, as the save would leave them, break the table's rule.
// Nothing was written. It is a StoredTableChanged, so that a writer that tells no break of its own
// offers to read the table again. The one answer a writer chooses its message by: which rule, which
// row (the row as the table would stand; for a Written break of a writer that holds the whole table,
// the row among its own rows), and whose the break is.
class RowsBreakRule : public StoredTableChanged {
public:
    RowsBreakRule(const std::string& table, RuleBreak broken, BreakCause cause)
        : StoredTableChanged(table, "row " + std::to_string(broken.row) + " breaks: " + broken.text),
          table_(table),
          broken_(std::move(broken)),
          cause_(cause) {}
    const std::string& table() const { return table_; }
    const RuleBreak& broken() const { return broken_; }
    int row() const { return broken_.row; }  // 0: the table as a whole
    const std::string& rule() const { return broken_.text; }
    RuleKind kind() const { return broken_.kind; }
    BreakCause cause() const { return cause_; }
    // The row that breaks it is the writer's own.
    bool written() const { return cause_ == BreakCause::Written; }

private:
    std::string table_;
    RuleBreak broken_;
    BreakCause cause_;
};

// One field a save writes: its name and the value a row holds for it, as the table stores it.
template <class Row>
struct TableCell {
    std::string field;
    std::function<Value(const Row&)> value;
    // Writes the value into the record being edited or added; rs.set(field, value) when empty.
    std::function<void(Recordset&, const Value&)> set{};
};

// How a save reads and writes a table.
template <class Row>
struct TableLayout {
    std::string table;
    // Every record, in stored order.
    std::function<std::vector<Row>(Database&)> read;
    // The fields a save writes; no other field of a record is touched.
    std::vector<TableCell<Row>> cells;
    // The table opened for writing: database.openTable(table) when empty (another for a table of
    // an attached database).
    std::function<Recordset(Database&)> open{};
};

// What identifies a record of a table: whether two rows are the same record.
template <class Row>
using SameRecord = std::function<bool(const Row& a, const Row& b)>;

namespace detail {
template <class T>
inline constexpr bool isStdFunction = false;
template <class R, class... A>
inline constexpr bool isStdFunction<std::function<R(A...)>> = true;
}  // namespace detail

// A callable that is a table's rule and cannot be empty: a lambda or function object, never a
// std::function or a pointer (which may hold nothing).
template <class F, class Row>
concept TableRuleOf = std::is_invocable_r_v < RuleResult,
        const F&, const std::vector<Row>
& > &&!detail::isStdFunction<std::remove_cvref_t<F>> && !std::is_pointer_v<std::remove_cvref_t<F>> &&
    !std::is_null_pointer_v<std::remove_cvref_t<F>>;

// A library table as every save takes it: how it is read and written, what identifies a record
// (sameRecord: rows nothing tells apart pair in order), how a writer that sets values by record
// finds the one it read (find: the one record that is it, never one of several), and its one rule.
// The rule is a lambda or function object given at the making, so a table without a rule, or with
// an empty one, does not compile.
template <class Row>
class LibraryTable {
public:
    template <class Rule>
    requires TableRuleOf<Rule, Row> LibraryTable(TableLayout<Row> layout_, Rule rule_,
                                                 SameRecord<Row> sameRecord_, SameRecord<Row> isRecord_ = {},
                                                 SameRecord<Row> asRead_ = {})
        : layout(std::move(layout_)),
          sameRecord(std::move(sameRecord_)),
          isRecord(isRecord_ ? std::move(isRecord_) : sameRecord),
          asRead(std::move(asRead_)),
          rule_(std::move(rule_)) {}

    const TableLayout<Row> layout;
    // Whether two rows are the same record: pairs the records a writer loaded with those stored now.
    const SameRecord<Row> sameRecord;
    // Whether two rows are the record a writer that sets values by record read: what `find` and a
    // writer pairing the records it read by their values go by (sameRecord unless the table says
    // more, as a bobbin of a run of one size and stack is told by its figures).
    const SameRecord<Row> isRecord;
    // Of several records that are the one a writer read (isRecord), which is it as the writer read
    // it (a bobbin of identical twins of a run, by the mark); none when the table says nothing more.
    const SameRecord<Row> asRead;

    const std::string& name() const { return layout.table; }
    std::vector<Row> read(Database& database) const { return layout.read(database); }
    // The table's rule on rows as they stand.
    RuleResult judge(const std::vector<Row>& rows) const { return rule_(rows); }
    // The record of `rows` that is the record `wanted` names (isRecord; of several, the one that is
    // it as read, asRead); nothing when none is (the writer tells it as the table changed since it
    // read the record, or, where the record was not read but named, writes nothing for it). More
    // than one is refused (RecordNotOne): the writer could not tell which it read, and writes
    // nothing.
    std::optional<size_t> find(const std::vector<Row>& rows, const Row& wanted) const {
        std::vector<size_t> found;
        for (size_t k = 0; k < rows.size(); ++k)
            if (isRecord(rows[k], wanted)) found.push_back(k);
        if (found.size() > 1 && asRead) {
            std::vector<size_t> asReadNow;
            for (size_t k : found)
                if (asRead(rows[k], wanted)) asReadNow.push_back(k);
            if (asReadNow.size() == 1) return asReadNow[0];
        }
        if (found.size() > 1) throw RecordNotOne(name(), found.size());
        if (found.empty()) return std::nullopt;
        return found[0];
    }

private:
    const TableRule<Row> rule_;
};

// A row that becomes a record of its own, after the records kept.
inline constexpr size_t kNewRecord = std::numeric_limits<size_t>::max();

// The table as a save will leave it: the rows in the order they will stand, and for each the stored
// record (its index among the records read) it goes over, or kNewRecord. The records kept stand in
// their stored order and the new ones after them; a stored record no row goes over is deleted.
template <class Row>
struct TableAfter {
    std::vector<Row> rows;
    std::vector<size_t> over;
    // For a writer that holds the whole table (an editor of its rows): the table as it holds it,
    // its rows as the user left them over the records as it loaded them, and the table as it
    // loaded it. The save judges them when the table as it would stand breaks the rule, to tell
    // the writer's own break, a damage it loaded, and another program's change since its load
    // apart (BreakCause); the rows of `after` stand as the writer holds them, so a break is named
    // by its row there.
    std::optional<std::vector<Row>> held{};
    std::optional<std::vector<Row>> loaded{};
};

// The stored records, each over itself, less the one `isIt` finds: the change of a delete.
// Nothing when no stored record is that one (another program deleted it).
template <class Row, class IsIt>
std::optional<TableAfter<Row>> withoutRecord(const std::vector<Row>& stored, IsIt isIt) {
    TableAfter<Row> after;
    bool found = false;
    for (size_t j = 0; j < stored.size(); ++j) {
        if (isIt(stored[j])) {
            found = true;
            continue;
        }
        after.rows.push_back(stored[j]);
        after.over.push_back(j);
    }
    if (!found) return std::nullopt;
    return after;
}

// Rows written by place: row i over the i-th stored record, the rows beyond the stored ones as new
// records, and the stored records beyond the rows deleted. For a table whose order is its content
// (the wire and bobbin tables), where a row inserted moves the later contents down a record.
template <class Row>
TableAfter<Row> byPlace(std::vector<Row> rows, size_t storedCount) {
    TableAfter<Row> after;
    after.over.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) after.over.push_back(i < storedCount ? i : kNewRecord);
    after.rows = std::move(rows);
    return after;
}

namespace detail {

// A value a save writes that its field refuses (Recordset::set): a value that cannot stand in the
// table, which the table's rule names when it bounds it (saveRows).
class ValueRefused : public DbError {
public:
    explicit ValueRefused(const DbError& e) : DbError(e.what(), e.number()) {}
};

template <class Row>
void setCell(Recordset& rs, const TableCell<Row>& cell, const Value& v) {
    if (cell.set) {
        cell.set(rs, v);
        return;
    }
    try {
        rs.set(cell.field, v);
    } catch (const DbError& e) {
        throw ValueRefused(e);
    }
}

// Whether a cell of `a` holds another value than in `b`: what a save writes of a record kept.
template <class Row>
bool cellsDiffer(const TableLayout<Row>& layout, const Row& a, const Row& b) {
    for (const TableCell<Row>& cell : layout.cells)
        if (!(cell.value(a) == cell.value(b))) return true;
    return false;
}

// For each row of `after`, whether the save writes it (added, or a cell of it changed).
template <class Row>
std::vector<bool> rowsWritten(const TableLayout<Row>& layout, const std::vector<Row>& stored,
                              const TableAfter<Row>& after) {
    std::vector<bool> written(after.rows.size(), true);
    for (size_t i = 0; i < after.rows.size(); ++i)
        if (after.over[i] != kNewRecord && after.over[i] < stored.size())
            written[i] = cellsDiffer(layout, after.rows[i], stored[after.over[i]]);
    return written;
}

}  // namespace detail

// Writes `after` over the records `stored` (as read at the start of the save, in stored order):
// in a record kept, only the cells whose value differs from the stored one; a new record gets the
// cells that hold a value; a record no row goes over is deleted. Returns, for each row of `after`,
// whether it was written (added, or a cell of it changed). Throws DbError, or the run-time fault of
// a value that does not fit its field.
template <class Row>
std::vector<bool> writeDifferences(Database& database, const TableLayout<Row>& layout,
                                   const std::vector<Row>& stored, const TableAfter<Row>& after) {
    if (after.over.size() != after.rows.size()) throw std::logic_error("rows without their records");
    std::vector<size_t> rowOf(stored.size(), kNewRecord);
    size_t last = 0;
    bool anyKept = false, anyNew = false;
    for (size_t i = 0; i < after.rows.size(); ++i) {
        const size_t k = after.over[i];
        if (k == kNewRecord) {
            anyNew = true;
            continue;
        }
        // The records kept keep their order, and the new ones come after them.
        if (k >= stored.size() || anyNew || (anyKept && k <= last))
            throw std::logic_error("rows out of their records' order in table " + layout.table);
        rowOf[k] = i;
        last = k;
        anyKept = true;
    }
    const std::vector<bool> written = detail::rowsWritten(layout, stored, after);
    Recordset rs = layout.open ? layout.open(database) : database.openTable(layout.table);
    if (!stored.empty()) {
        rs.MoveFirst();
        for (size_t k = 0; k < stored.size(); ++k) {
            if (rs.EOF_()) throw DbError("table " + layout.table + " ended before its records were written");
            if (rowOf[k] == kNewRecord) {
                rs.Delete();
                rs.MoveNext();
                continue;
            }
            if (written[rowOf[k]]) {
                const Row& row = after.rows[rowOf[k]];
                rs.Edit();
                for (const TableCell<Row>& cell : layout.cells) {
                    const Value v = cell.value(row);
                    if (!(v == cell.value(stored[k]))) detail::setCell(rs, cell, v);
                }
                rs.Update();
            }
            rs.MoveNext();
        }
    }
    for (size_t i = 0; i < after.rows.size(); ++i) {
        if (after.over[i] != kNewRecord) continue;
        rs.AddNew();
        for (const TableCell<Row>& cell : layout.cells) {
            const Value v = cell.value(after.rows[i]);
            if (!v.isNull()) detail::setCell(rs, cell, v);
        }
        rs.Update();
    }
    rs.Close();
    return written;
}

// Whose the break of the rule is (BreakCause): a break the table showed the same way before the
// save stood, unless the writer loaded the table without it (then another program's change since
// the load); else the writer's own when its held rows break the rule (the break then theirs), or,
// for a writer that holds no whole table, when the save wrote the broken row (the whole table: any
// record); else where the change met another program's.
template <class Row>
RowsBreakRule whoseBreak(const LibraryTable<Row>& table, RuleBreak broken, const std::vector<Row>& stored,
                         const TableAfter<Row>& after, const std::vector<bool>& written) {
    // The same break, in the same words, wherever the row would stand (a row inserted or deleted
    // before it moves it): the rule's texts name the row's own values.
    const auto sameBreak = [&broken](const RuleResult& other) {
        return other && other->text == broken.text && other->kind == broken.kind;
    };
    if (RuleResult before = table.judge(stored); sameBreak(before)) {
        // Nothing is written: named where it stands, or, for a writer that holds the table, where
        // its rows stand.
        if (!after.loaded) return {table.name(), std::move(*before), BreakCause::Stood};
        const BreakCause cause = sameBreak(table.judge(*after.loaded)) ? BreakCause::Stood : BreakCause::Met;
        return {table.name(), std::move(broken), cause};
    }
    if (after.held) {
        if (RuleResult own = table.judge(*after.held))
            return {table.name(), std::move(*own), BreakCause::Written};
        return {table.name(), std::move(broken), BreakCause::Met};
    }
    bool own = false;
    if (broken.row == 0)
        own = after.rows.size() != stored.size() ||
              std::find(written.begin(), written.end(), true) != written.end();
    else
        own = static_cast<size_t>(broken.row - 1) < written.size() &&
              written[static_cast<size_t>(broken.row - 1)];
    return {table.name(), std::move(broken), own ? BreakCause::Written : BreakCause::Met};
}

// The save, inside the transaction the caller has open (db::inTransaction), so that one commit
// may cover several tables: reads the table, lays the change over it (change(stored) gives the
// table as the save will leave it, or throws StoredTableChanged), writes the differences, reads the
// table back and judges it by the table's rule. Returns the rows as they stand. Throws RowsBreakRule
// when a row breaks the rule (whoseBreak: the one answer the writer chooses its message by),
// StoredTableChanged when the change no longer fits the records, DbError or the run-time fault when
// the database refuses a write: the caller's transaction then rolls back, and nothing is written.
// Outside a transaction nothing runs (thrown).
//
// A table that broke its rule before the save is refused too, though the save did not touch the
// row: the table as it would stand is one Kolvar's loaders refuse whole, so the change would reach
// no design until the damage is mended, and a rule names only the first row it finds broken, so
// what the save writes past the damage could not be judged. The writer tells the damage (Stood).
template <class Row, class Change>
std::vector<Row> saveRows(Database& database, const LibraryTable<Row>& table, Change change) {
    const TableLayout<Row>& layout = table.layout;
    if (!database.transactionOpen())
        throw DbError("a save of table " + layout.table + " outside a transaction");
    const std::vector<Row> stored = layout.read(database);
    const TableAfter<Row> after = change(stored);
    std::vector<bool> written;
    try {
        written = writeDifferences(database, layout, stored, after);
    } catch (const detail::ValueRefused&) {
        // A value its field cannot hold (a sum beyond a money field) never stands, so the table is
        // judged as the writer would leave it: the rule that bounds the value names its row.
        if (RuleResult broken = table.judge(after.rows))
            throw whoseBreak(table, std::move(*broken), stored, after,
                             detail::rowsWritten(layout, stored, after));
        throw;
    }
    std::vector<Row> standing = layout.read(database);
    if (RuleResult broken = table.judge(standing))
        throw whoseBreak(table, std::move(*broken), stored, after, written);
    return standing;
}

// The same save in a transaction of its own: committed when the rows stand by the rule, rolled
// back (nothing written) when anything ends it early, the exception going on to the caller.
template <class Row, class Change>
std::vector<Row> saveTable(Database& database, const LibraryTable<Row>& table, Change change) {
    std::vector<Row> standing;
    inTransaction(database, [&] { standing = saveRows(database, table, change); });
    return standing;
}

// The change of an editor that holds a whole table as rows and writes them by place (byPlace).
// `loaded` are the records as the editor read them, `edited` its rows in the order the user left
// them, each tied to the record it was read from (origins[i], of edited[i]: its 1-based place among
// `loaded`; 0 for a row added since). Each loaded record is paired with the stored record that is the same
// one (sameRecord: what identifies a record in the table; records nothing tells apart pair in
// order); unless every one pairs, none is left over and they stand in the order loaded, the table
// has changed under the editor (another program added, deleted or moved a record) and the save is
// refused (StoredTableChanged): a row written by place would land on another record. Then
// keep(row, asLoaded, asStored) gives every value the user left as loaded the value stored now.
template <class Row, class Same, class Keep>
TableAfter<Row> mergeByPlace(const std::string& table, const std::vector<Row>& loaded,
                             std::vector<Row> edited, const std::vector<Row>& stored,
                             const std::vector<int>& origins, Same sameRecord, Keep keep) {
    if (origins.size() != edited.size()) throw std::logic_error("edited rows without their origins");
    const std::vector<Row> heldRows = edited;  // as the user left them, before what is kept
    const std::vector<size_t> at = pairLoadedRecords(table, loaded, stored, sameRecord);
    for (size_t k = 0; k < at.size(); ++k)
        if (at[k] != k) throw StoredTableChanged(table);
    for (size_t i = 0; i < edited.size(); ++i) {
        const int o = origins[i];
        if (o < 1 || static_cast<size_t>(o) > loaded.size()) continue;
        const size_t k = static_cast<size_t>(o) - 1;
        keep(edited[i], loaded[k], stored[at[k]]);
    }
    TableAfter<Row> after = byPlace(std::move(edited), stored.size());
    after.held = heldRows;
    after.loaded = loaded;
    return after;
}

// The stored records, each over itself: the start of a change that sets values of records found
// by what identifies them (pairRecords), and adds or deletes none.
template <class Row>
TableAfter<Row> asStored(const std::vector<Row>& stored) {
    TableAfter<Row> after;
    after.rows = stored;
    for (size_t j = 0; j < stored.size(); ++j) after.over.push_back(j);
    return after;
}

}  // namespace kolvar::db
