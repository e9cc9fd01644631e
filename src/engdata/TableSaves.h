// The library tables as both programs' writers and Kolvar's loaders take them: for each table one
// type (db::LibraryTable) holding how it is read, what identifies a record, the cells a save writes
// and the table's whole rule (engdata/TableRules.h, with what it looks up: the core windows, the
// money fields). Every save of the table goes through it (db/TableSave.h), and the loaders judge
// what they read by the same rule.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Fault.h"
#include "db/TableSave.h"
#include "engdata/BobbinSel.h"
#include "engdata/LibraryChecks.h"
#include "engdata/TableRules.h"

namespace kolvar::engdata {

// A table whose stored value its reader cannot take (a Null, or a text, where a number or a name
// belongs; a number its field cannot hold): the table, the record (1-based, in stored order) and
// the field. A DbError: a loader tells the table damaged.
class UnreadableValue : public db::DbError {
public:
    UnreadableValue(std::string table, int row, std::string field)
        : db::DbError("table " + table + " row " + std::to_string(row) + ": the value of " + field +
                      " cannot be read"),
          table_(std::move(table)),
          row_(row),
          field_(std::move(field)) {}
    const std::string& table() const { return table_; }
    int row() const { return row_; }
    const std::string& field() const { return field_; }
    // The same value placed: in `table`, at `row`.
    UnreadableValue at(const std::string& table, int row) const { return {table, row, field_}; }
    // "第 n 行：字段 Price 的值无法读取（空值、不是数字或超出字段的范围）"
    std::string text() const;

private:
    std::string table_;
    int row_ = 0;
    std::string field_;
};

// The value of `field` of the record the cursor of `rs` stands on, as `take` (the reader of such
// a stored value) takes it. A value it cannot take throws UnreadableValue naming the field (the
// table's reader places it: UnreadableValue::at); a missing field throws DbError as it is.
template <class Take>
auto takeField(const db::Recordset& rs, const char* field, Take take) {
    const db::Value stored = rs.get(field);
    try {
        return take(stored);
    } catch (const db::DbError&) {
        throw UnreadableValue({}, 0, field);
    } catch (const RuntimeFault&) {
        throw UnreadableValue({}, 0, field);
    }
}

// ---- Core tables (SysIron) ----

// The money fields of a core record, each value as stored: PriceI, then the ten costs per
// transformer.
inline constexpr const char* kSysIronMoneyFields[11] = {"PriceI",  "OFixed",   "Adhesivetape", "IsoLacquer",
                                                        "OShield", "Other",    "OPower",       "OEquipment",
                                                        "OField",  "OManHour", "OManag"};
// A record of SysIron: its size name as stored, the figures a design reads (a figure that is no
// number reads as NaN, which the rule refuses) and the money fields as stored.
struct SysIronRecord {
    db::Value specId;
    CoreRecord figures;
    std::array<db::Value, 11> money{};  // by kSysIronMoneyFields
};
// The rule of SysIron: each money field a sum its field holds (RuleKind::Money, naming the field),
// then checkCoreTable over the figures.
RuleResult checkSysIron(const std::vector<SysIronRecord>& rows);
// SysIron: read whole; a record is its size name; a writer finds a size's record as a design finds
// its core, by its name, trimmed (find: one record, never one of several); only the money fields are written
// (the figures are the core's, which no program's writer changes); judged by checkSysIron.
db::LibraryTable<SysIronRecord> sysIronTable();

// The windows of the core sizes of a core library (open as `database`, inside the caller's
// transaction when there is one), read through sysIronTable: a built-in size's own, else that of
// the first record of the size (the names trimmed). The one reader of a library's windows: every
// bobbin rule judges by it. When SysIron cannot be read or breaks its rule, no record of it gives
// a window, and `coreBroken` tells why.
struct LibraryWindows {
    CoreWindowLookup windowOf;
    std::optional<std::string> coreBroken;  // "铁心数据表 SysIron 第 n 行：…"
};
LibraryWindows libraryCoreWindows(db::Database& database);

// ---- Bobbin tables ----

// The rule of a bobbin table of the core library open as `database` (one section when
// `oneSection`): the library's core table sound, then checkBobbinTable on its windows, both read
// when the rule judges (inside the save, so the bobbins are judged by the core records they will
// stand beside, whatever a program has loaded). A size no core record holds breaks it.
std::function<RuleResult(const std::vector<BobbinRecord>&)> bobbinRule(db::Database& database,
                                                                       bool oneSection);
// A bobbin table: read whole in stored order by readBobbinEntry (a value it cannot take throws
// UnreadableValue); every record's size, figures, price and flags written (the ID is the record's
// own and is not); a record is its size and stack, and a writer finds the bobbin it read by its
// size, stack, figures and price as read (sameStoredBobbin; find: of identical bobbins of a run, the
// one marked as it read it, or none); judged by bobbinRule. Kolvar's bobbin
// loader, its bobbin dialog, its cost report, `calibrate` and Tabulo's bobbin editor read and write the table
// through it.
db::LibraryTable<BobbinEntry> bobbinTable(db::Database& database, const std::string& table, bool oneSection);
BobbinRecord bobbinRecordOf(const BobbinEntry& b);

// ---- Wire tables ----

// The fields of a wire record, by place: gauge number (held only by the numbered tables), bare and
// maximum enamelled diameter (mm), resistance (ohm/km), mass (kg/km) and price (yuan/kg).
enum WireField {
    kWireNumber = 0,
    kWireDia = 1,
    kWireDiaMax = 2,
    kWireResistance = 3,
    kWireMass = 4,
    kWirePrice = 5
};
inline constexpr const char* kWireFields[6] = {"Number",     "LineDia", "LineDiaMax",
                                               "Resistance", "Mass",    "Price"};

// A record of a wire table of LineLib.mdb as stored: its fields as Singles, by WireField.
struct WireRow {
    std::array<float, 6> v{};
    WireFigures figures() const;
};

// A stored value of a wire record as every reader reads it: a number, or a text that is one, as a
// Single. A Null or any other text throws DbError, a number beyond a Single the run-time fault:
// the table cannot be read, and no reader takes the value as 0.
float wireValueOf(const db::Value& stored);

// "AWG" and "SWG" (exactly) carry the gauge number.
bool isNumberedWireTable(const std::string& table);

// The cells a save of a wire table writes: the whole record (Number only in a numbered table), as
// the wire editor writes it, or the price alone, as Kolvar's cost report writes it.
enum class WireCells { Record, Price };

// A wire table of LineLib.mdb (open as the connection, or attached to it as `alias` when one is
// given): read whole in stored order by wireValueOf (Number only in a numbered table; a value it
// cannot take throws UnreadableValue); a record is its gauge number and bare diameter, and a writer
// finds a wire by its bare diameter, as a design names it (find); `cells` written; judged by
// checkWireTable. Kolvar's wire loader, Tabulo's wire editor and Kolvar's cost
// report read and write the table through it.
db::LibraryTable<WireRow> wireTable(const std::string& table, WireCells cells = WireCells::Record,
                                    const std::string& alias = {});

// ---- Insulation configuration tables of IsoMLib.mdb ----

// A layer record from its stored LayerNumb, Thick and Cost: a value that is no number reads as NaN,
// which the rule refuses, an empty cost as none (0). Kolvar's loader and Tabulo's general editor
// both read a configuration's records by it.
InsulationRecord insulationRecordOf(const db::Value& layers, const db::Value& thick, const db::Value& cost);
// The rule of a configuration table whose records hold `fields` (by position), as the general
// editor holds them: checkInsulationTable over the layers; a table without the fields LayerNumb and
// Thick is no configuration, and nothing bounds it (nothing when so).
std::optional<std::function<RuleResult(const std::vector<std::vector<db::Value>>&)>> insulationRule(
    const std::vector<std::string>& fields);
// Every record of the configuration `table`, in stored order, as its rule reads them.
std::vector<InsulationRecord> readInsulationTable(db::Database& database, const std::string& table);

// ---- The colour table (Color of WorkLib.mdb) ----

// A lead colour: its name, and the background and text colours' red, green and blue components as
// stored (32-bit whole numbers; a painter clamps them to 0..255). What an editor holds besides: the
// number shown (its place), the record it was loaded from, and the texts typed that no component
// holds.
struct ColourRow {
    int32_t recNo = 0;
    std::string name;
    std::array<int32_t, 3> back{};  // Red, Green, Blue
    std::array<int32_t, 3> fore{};  // mRed, mGreen, mBlue
    int origin = 0;  // the stored record (1-based) the row was loaded from; 0 for a row added since
    // The text typed into a component box whose number a 32-bit whole number cannot hold, by
    // component (background red, green, blue, then text colour red, green, blue); empty: the
    // component holds what was typed. The save refuses the record while one is left.
    std::array<std::string, 6> unheld{};
};
// The rule of the colour table: every colour has a name (a Missing break), which is what tells one
// from another.
RuleResult checkColourTable(const std::vector<ColourRow>& rows);
// Color: read whole in stored order, numbered 1..n (a component that is no whole number throws);
// a record is its name (trimmed); the trimmed name and the six components are written; judged by
// checkColourTable. Kolvar's palette and Tabulo's colour editor read it through this type.
db::LibraryTable<ColourRow> colourTable();

}  // namespace kolvar::engdata
