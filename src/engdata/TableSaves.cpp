#include "engdata/TableSaves.h"

#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "base/Fault.h"
#include "base/Text.h"
#include "engdata/DbRead.h"
#include "engdata/LibraryChecks.h"

namespace kolvar::engdata {

namespace {

constexpr const char* kMoneyRule = "金额超出数据库货币字段的范围（绝对值不能超过 922337203685477）";

// A table rule's answer as the save takes it.
db::RuleVerdict verdictOf(const RuleResult& broken) {
    return broken ? db::rowBreaks(broken->row, broken->text) : db::soundRows();
}

}  // namespace

CoreWindowLookup libraryCoreWindows(db::Database& database) {
    std::map<std::string, CoreWindow> windows;  // by trimmed size name, the first record counting
    if (database.hasTable("SysIron")) {
        try {
            db::Recordset rs = database.openTable("SysIron");
            if (rs.RecordCount() > 0)
                for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
                    windows.try_emplace(
                        Trim(readText(rs, "SpecID")),
                        windowOf(readSingle(rs, "c"), readSingle(rs, "d"), readSingle(rs, "e")));
            rs.Close();
        } catch (const db::DbError&) {
            windows.clear();  // a core table that cannot be read gives no window
        } catch (const RuntimeFault&) {
            windows.clear();
        }
    }
    return [windows = std::move(windows)](std::string_view size) -> std::optional<CoreWindow> {
        if (auto builtin = builtinWindow(size)) return builtin;
        const auto it = windows.find(Trim(std::string(size)));
        if (it == windows.end()) return std::nullopt;
        return it->second;
    };
}

db::TableRule<BobbinEntry> bobbinTableRule(db::Database& database, bool oneSection) {
    return [&database, oneSection](const std::vector<BobbinEntry>& rows) {
        std::vector<BobbinRecord> records;
        records.reserve(rows.size());
        for (const BobbinEntry& b : rows)
            records.push_back(
                {b.sizeName, {b.stack, b.widthy, b.widthf, b.thick, b.ld}, b.price.toDouble(), b.chosen});
        return verdictOf(checkBobbinTable(records, oneSection, libraryCoreWindows(database)));
    };
}

db::TableLayout<BobbinEntry> bobbinTableLayout(const std::string& table) {
    const auto number = [](float BobbinEntry::*field) {
        return [field](const BobbinEntry& b) { return db::Value(static_cast<double>(b.*field)); };
    };
    return {table,
            [table](db::Database& d) {
                std::vector<BobbinEntry> all;
                db::Recordset rs = d.openTable(table);
                if (rs.RecordCount() > 0)
                    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) all.push_back(readBobbinEntry(rs));
                return all;
            },
            {{"SpecID", [](const BobbinEntry& b) { return db::Value(b.sizeName); }},
             {"IronThick", number(&BobbinEntry::stack)},
             {"PackWidthy", number(&BobbinEntry::widthy)},
             {"PackWidthf", number(&BobbinEntry::widthf)},
             {"PackThick", number(&BobbinEntry::thick)},
             {"Ld", number(&BobbinEntry::ld)},
             {"Price", [](const BobbinEntry& b) { return db::Value(b.price.toDouble()); }},
             {"Selected", [](const BobbinEntry& b) { return db::Value(b.selected ? -1 : 0); }},
             {"SPSelect", [](const BobbinEntry& b) { return db::Value(b.chosen ? -1 : 0); }}}};
}

db::TableRule<WireRecord> wireTableRule() {
    return [](const std::vector<WireRecord>& rows) {
        std::vector<WireFigures> figures;
        figures.reserve(rows.size());
        for (const WireRecord& r : rows) {
            WireFigures f = r.figures;
            f.price = r.price.isNumber() ? static_cast<float>(r.price.toDouble()) : 0.0f;
            figures.push_back(f);
        }
        return verdictOf(checkWireTable(figures));
    };
}

db::TableLayout<WireRecord> wirePriceLayout(const std::string& alias, const std::string& table) {
    return {table,
            [alias, table](db::Database& d) {
                std::vector<WireRecord> all;
                db::Recordset rs = d.openAttachedTable(alias, table);
                if (rs.RecordCount() > 0)
                    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
                        all.push_back({{readSingle(rs, "LineDia"), readSingle(rs, "LineDiaMax"),
                                        readSingle(rs, "Resistance"), readSingle(rs, "Mass")},
                                       rs.get("Price")});
                return all;
            },
            {{"Price", [](const WireRecord& r) { return r.price; }}},
            [alias, table](db::Database& d) { return d.openAttachedTable(alias, table); }};
}

db::TableRule<SysIronMoney> sysIronMoneyRule() {
    return [](const std::vector<SysIronMoney>& rows) {
        const auto fits = [](const db::Value& v) {
            return !v.isNumber() || db::fitsCurrencyField(v.toDouble());
        };
        for (size_t k = 0; k < rows.size(); ++k)
            for (const db::Value& v : rows[k].money)
                if (!fits(v)) return db::rowBreaks(static_cast<int>(k) + 1, kMoneyRule);
        return db::soundRows();
    };
}

db::TableLayout<SysIronMoney> sysIronMoneyLayout() {
    db::TableLayout<SysIronMoney> layout{"SysIron",
                                         [](db::Database& d) {
                                             std::vector<SysIronMoney> all;
                                             db::Recordset rs = d.openTable("SysIron");
                                             if (rs.RecordCount() > 0)
                                                 for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
                                                     SysIronMoney r;
                                                     r.specId = rs.get("SpecID");
                                                     for (size_t i = 0; i < 11; ++i)
                                                         r.money[i] = rs.get(kSysIronMoneyFields[i]);
                                                     all.push_back(std::move(r));
                                                 }
                                             return all;
                                         },
                                         {}};
    for (size_t i = 0; i < 11; ++i)
        layout.cells.push_back({kSysIronMoneyFields[i], [i](const SysIronMoney& r) { return r.money[i]; }});
    return layout;
}

}  // namespace kolvar::engdata
