#include "engdata/TableSaves.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/BobbinLookup.h"
#include "engdata/DbRead.h"
#include "engdata/LibraryChecks.h"

namespace kolvar::engdata {

namespace {

// The money fields of a core record as a rule names them, with their units, by kSysIronMoneyFields.
constexpr const char* kMoneyNames[11] = {"铁心单价", "紧固件", "胶带等", "绝缘漆", "屏蔽层", "其它",
                                         "用电",     "设备",   "厂房",   "工时",   "管理"};

// A figure as stored: NaN when the field holds no number, for the rule to refuse.
float figure(const db::Value& v) {
    if (!v.isNumber()) return std::nanf("");
    const double d = v.toDouble();
    return std::fabs(d) > 3.4e38 ? std::nanf("") : static_cast<float>(d);
}

std::vector<SysIronRecord> readSysIron(db::Database& d) {
    static constexpr const char* kFigures[7] = {"a", "b", "c", "d", "e", "f", "Alph"};
    std::vector<SysIronRecord> all;
    db::Recordset rs = d.openTable("SysIron");
    // A core table may lack the costs (only PriceI is the design's): a missing one reads as none.
    bool present[11];
    for (size_t i = 0; i < 11; ++i) present[i] = i == 0 || rs.hasField(kSysIronMoneyFields[i]);
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            SysIronRecord r;
            r.specId = rs.get("SpecID");
            r.figures.sizeName = Trim(r.specId.textOrEmpty());
            float* into[7] = {&r.figures.a, &r.figures.b, &r.figures.c,   &r.figures.d,
                              &r.figures.e, &r.figures.f, &r.figures.alph};
            for (size_t i = 0; i < 7; ++i) *into[i] = figure(rs.get(kFigures[i]));
            for (size_t i = 0; i < 11; ++i)
                if (present[i]) r.money[i] = rs.get(kSysIronMoneyFields[i]);
            r.figures.price = figure(r.money[0]);
            all.push_back(std::move(r));
        }
    rs.Close();
    return all;
}

}  // namespace

// ---- Core tables ----

RuleResult checkSysIron(const std::vector<SysIronRecord>& rows) {
    // The sums first: a price beyond its field is told as a sum, not as the figure a design reads
    // of it (beyond a Single, no number).
    for (size_t k = 0; k < rows.size(); ++k)
        for (size_t i = 0; i < 11; ++i) {
            const db::Value& v = rows[k].money[i];
            if (!v.isNumber()) continue;
            const double x = v.toDouble();
            // A sum that is no number is no sum either: beyond what its field holds.
            const auto fault = std::isnan(x)
                                   ? std::optional<std::string>(std::string(kMoneyNames[i]) + " 不是有效数字")
                                   : moneyFault(kMoneyNames[i], x, i == 0 ? " 元/kg" : " 元");
            if (fault)
                return RuleBreak{static_cast<int>(k) + 1, *fault, RuleKind::Money, kSysIronMoneyFields[i]};
        }
    std::vector<CoreRecord> figures;
    figures.reserve(rows.size());
    for (const SysIronRecord& r : rows) figures.push_back(r.figures);
    return checkCoreTable(figures);
}

db::LibraryTable<SysIronRecord> sysIronTable() {
    db::TableLayout<SysIronRecord> layout{"SysIron", readSysIron, {}};
    for (size_t i = 0; i < 11; ++i)
        layout.cells.push_back({kSysIronMoneyFields[i], [i](const SysIronRecord& r) { return r.money[i]; }});
    // A record is its size name as stored; a writer that sets a size's values finds the record
    // whose name, trimmed, is the size (as a design finds its core).
    return {std::move(layout), [](const std::vector<SysIronRecord>& rows) { return checkSysIron(rows); },
            [](const SysIronRecord& a, const SysIronRecord& b) { return a.specId == b.specId; },
            [](const SysIronRecord& stored, const SysIronRecord& wanted) {
                return stored.figures.sizeName == wanted.figures.sizeName;
            }};
}

LibraryWindows libraryCoreWindows(db::Database& database) {
    std::map<std::string, CoreWindow> windows;  // by trimmed size name, the first record counting
    std::optional<std::string> coreBroken;
    if (database.hasTable("SysIron")) {
        try {
            const std::vector<SysIronRecord> rows = sysIronTable().read(database);
            if (const RuleResult broken = checkSysIron(rows))
                coreBroken = "铁心数据表 SysIron " + ruleBreakText(*broken);
            else
                for (const SysIronRecord& r : rows)
                    windows.try_emplace(r.figures.sizeName, windowOf(r.figures.c, r.figures.d, r.figures.e));
        } catch (const db::DbError&) {
            coreBroken = "铁心数据表 SysIron 无法读取";
        } catch (const RuntimeFault&) {
            coreBroken = "铁心数据表 SysIron 无法读取";
        }
    }
    return {[windows = std::move(windows)](std::string_view size) -> std::optional<CoreWindow> {
                if (auto builtin = builtinWindow(size)) return builtin;
                const auto it = windows.find(Trim(std::string(size)));
                if (it == windows.end()) return std::nullopt;
                return it->second;
            },
            std::move(coreBroken)};
}

// ---- Bobbin tables ----

std::function<RuleResult(const std::vector<BobbinRecord>&)> bobbinRule(db::Database& database,
                                                                       bool oneSection) {
    return [&database, oneSection](const std::vector<BobbinRecord>& rows) -> RuleResult {
        const LibraryWindows windows = libraryCoreWindows(database);
        if (RuleResult broken = checkBobbinTable(rows, oneSection, windows.windowOf)) {
            // A size without a window because the core table is damaged is told by that damage:
            // no bobbin of the table can be judged, the fault is the table's as a whole.
            if (broken->kind == RuleKind::UnknownSize && windows.coreBroken)
                broken = RuleBreak{0, *windows.coreBroken, RuleKind::UnknownSize};
            return broken;
        }
        return std::nullopt;
    };
}

BobbinRecord bobbinRecordOf(const BobbinEntry& b) {
    return {b.sizeName, {b.stack, b.widthy, b.widthf, b.thick, b.ld}, b.price, b.chosen};
}

db::LibraryTable<BobbinEntry> bobbinTable(db::Database& database, const std::string& table, bool oneSection) {
    const auto number = [](float BobbinEntry::*field) {
        return [field](const BobbinEntry& b) { return db::Value(static_cast<double>(b.*field)); };
    };
    db::TableLayout<BobbinEntry> layout{
        table,
        [table](db::Database& d) {
            std::vector<BobbinEntry> all;
            db::Recordset rs = d.openTable(table);
            if (rs.RecordCount() > 0)
                for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) try {
                        all.push_back(readBobbinEntry(rs));
                    } catch (const UnreadableValue& e) {
                        throw e.at(table, static_cast<int>(all.size()) + 1);
                    }
            rs.Close();
            return all;
        },
        {{"SpecID", [](const BobbinEntry& b) { return db::Value(b.sizeName); }},
         {"IronThick", number(&BobbinEntry::stack)},
         {"PackWidthy", number(&BobbinEntry::widthy)},
         {"PackWidthf", number(&BobbinEntry::widthf)},
         {"PackThick", number(&BobbinEntry::thick)},
         {"Ld", number(&BobbinEntry::ld)},
         {"Price", [](const BobbinEntry& b) { return db::Value(b.price); }},
         {"Selected", [](const BobbinEntry& b) { return db::Value(b.selected ? -1 : 0); }},
         {"SPSelect", [](const BobbinEntry& b) { return db::Value(b.chosen ? -1 : 0); }}}};
    auto rule = [judge = bobbinRule(database, oneSection)](const std::vector<BobbinEntry>& rows) {
        std::vector<BobbinRecord> records;
        records.reserve(rows.size());
        for (const BobbinEntry& b : rows) records.push_back(bobbinRecordOf(b));
        return judge(records);
    };
    // A record is its size and stack (Kolvar's bobbin dialog inserts a bobbin by moving the later
    // ones down a record each); a writer that sets a bobbin's values finds the record that holds
    // the bobbin it read, its figures and price as read, among the bobbins of one size and stack,
    // and of identical bobbins of a run, the one marked as it read it (the design's, the marked).
    return {
        std::move(layout), std::move(rule),
        [](const BobbinEntry& a, const BobbinEntry& b) {
            return sameBobbin(a.sizeName, a.stack, b.sizeName, b.stack);
        },
        sameStoredBobbin,
        [](const BobbinEntry& stored, const BobbinEntry& wanted) { return stored.chosen == wanted.chosen; }};
}

// ---- Wire tables ----

WireFigures WireRow::figures() const {
    return {v[kWireDia], v[kWireDiaMax], v[kWireResistance], v[kWireMass], v[kWirePrice]};
}

float wireValueOf(const db::Value& stored) {
    return CSng(stored.toDouble());
}

std::string UnreadableValue::text() const {
    return "第 " + std::to_string(row_) + " 行：字段 " + field_ +
           " 的值无法读取（空值、不是数字或超出字段的范围）";
}

bool isNumberedWireTable(const std::string& table) {
    return table == "AWG" || table == "SWG";
}

namespace {

// Every record of a wire table open as `rs`, in stored order, the fields from `first` on.
std::vector<WireRow> readWires(db::Recordset rs, const std::string& table, int first) {
    std::vector<WireRow> all;
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            WireRow r;
            const int row = static_cast<int>(all.size()) + 1;
            try {
                for (int c = first; c < 6; ++c)
                    r.v[static_cast<size_t>(c)] = takeField(rs, kWireFields[c], wireValueOf);
            } catch (const UnreadableValue& e) {
                throw e.at(table, row);
            }
            all.push_back(r);
        }
    rs.Close();
    return all;
}

}  // namespace

db::LibraryTable<WireRow> wireTable(const std::string& table, WireCells cells, const std::string& alias) {
    const int first = isNumberedWireTable(table) ? kWireNumber : kWireDia;
    const auto open = [alias, table](db::Database& d) {
        return alias.empty() ? d.openTable(table) : d.openAttachedTable(alias, table);
    };
    db::TableLayout<WireRow> layout{
        table, [open, table, first](db::Database& d) { return readWires(open(d), table, first); }, {}, open};
    for (int c = cells == WireCells::Price ? kWirePrice : first; c < 6; ++c)
        layout.cells.push_back({kWireFields[c], [c](const WireRow& r) {
                                    return db::Value::single(r.v[static_cast<size_t>(c)]);
                                }});
    auto rule = [](const std::vector<WireRow>& rows) {
        std::vector<WireFigures> figures;
        figures.reserve(rows.size());
        for (const WireRow& r : rows) figures.push_back(r.figures());
        return checkWireTable(figures);
    };
    // A wire record is its gauge number and bare diameter; a writer that sets a wire's values
    // finds the first record of its bare diameter, by which a design names its wire.
    return {std::move(layout), std::move(rule),
            [](const WireRow& a, const WireRow& b) {
                return a.v[kWireNumber] == b.v[kWireNumber] && a.v[kWireDia] == b.v[kWireDia];
            },
            [](const WireRow& stored, const WireRow& wanted) {
                return stored.v[kWireDia] == wanted.v[kWireDia];
            }};
}

// ---- Insulation configuration tables ----

InsulationRecord insulationRecordOf(const db::Value& layers, const db::Value& thick, const db::Value& cost) {
    const auto number = [](const db::Value& v) { return v.isNumber() ? v.toDouble() : std::nan(""); };
    InsulationRecord r;
    r.layers = number(layers);
    r.thick = figure(thick);
    r.cost = cost.isNull() ? 0 : number(cost);
    r.costStored = !cost.isNull();
    return r;
}

std::optional<std::function<RuleResult(const std::vector<std::vector<db::Value>>&)>> insulationRule(
    const std::vector<std::string>& fields) {
    const auto at = [&fields](const char* name) {
        return static_cast<size_t>(std::find(fields.begin(), fields.end(), name) - fields.begin());
    };
    const size_t layers = at("LayerNumb"), thick = at("Thick"), cost = at("Cost");
    if (layers == fields.size() || thick == fields.size()) return std::nullopt;
    return [layers, thick, cost](const std::vector<std::vector<db::Value>>& rows) {
        std::vector<InsulationRecord> records;
        records.reserve(rows.size());
        for (const auto& v : rows)
            records.push_back(
                insulationRecordOf(v[layers], v[thick], cost < v.size() ? v[cost] : db::Value()));
        return checkInsulationTable(records);
    };
}

std::vector<InsulationRecord> readInsulationTable(db::Database& database, const std::string& table) {
    std::vector<InsulationRecord> records;
    db::Recordset rs = database.openTable(table);
    const bool costed = rs.hasField("Cost");  // only a 19th record's cost is read
    const auto text = [&rs](const char* field) {
        return rs.hasField(field) ? rs.get(field).textOrEmpty() : "";
    };
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            InsulationRecord r = insulationRecordOf(rs.get("LayerNumb"), rs.get("Thick"),
                                                    costed ? rs.get("Cost") : db::Value());
            r.name = text("LayerName");
            r.material = text("Material");
            records.push_back(std::move(r));
        }
    rs.Close();
    return records;
}

// ---- The colour table ----

namespace {

constexpr const char* kBackFields[3] = {"Red", "Green", "Blue"};
constexpr const char* kForeFields[3] = {"mRed", "mGreen", "mBlue"};

std::vector<ColourRow> readColours(db::Database& database) {
    std::vector<ColourRow> rows;
    db::Recordset rs = database.openTable("Color");
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            ColourRow r;
            r.recNo = static_cast<int32_t>(rows.size()) + 1;
            r.origin = r.recNo;
            r.name = rs.get("Name").textOrEmpty();
            for (size_t c = 0; c < 3; ++c) {
                r.back[c] = readLong(rs, kBackFields[c]);
                r.fore[c] = readLong(rs, kForeFields[c]);
            }
            rows.push_back(std::move(r));
        }
    rs.Close();
    return rows;
}

}  // namespace

RuleResult checkColourTable(const std::vector<ColourRow>& rows) {
    for (size_t k = 0; k < rows.size(); ++k)
        if (Trim(rows[k].name).empty())
            return RuleBreak{static_cast<int>(k) + 1, "颜色没有名称", RuleKind::Missing};
    return std::nullopt;
}

db::LibraryTable<ColourRow> colourTable() {
    db::TableLayout<ColourRow> layout{
        "Color", readColours, {{"Name", [](const ColourRow& r) { return db::Value(Trim(r.name)); }}}};
    for (size_t c = 0; c < 3; ++c) {
        layout.cells.push_back({kBackFields[c], [c](const ColourRow& r) { return db::Value(r.back[c]); }});
        layout.cells.push_back({kForeFields[c], [c](const ColourRow& r) { return db::Value(r.fore[c]); }});
    }
    // A colour is known by its name; the number shown is only its place. The save writes names
    // trimmed, so blanks around a name do not make it another colour.
    return {std::move(layout), [](const std::vector<ColourRow>& rows) { return checkColourTable(rows); },
            [](const ColourRow& a, const ColourRow& b) { return Trim(a.name) == Trim(b.name); }};
}

}  // namespace kolvar::engdata
