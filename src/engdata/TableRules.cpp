#include "engdata/TableRules.h"

#include <set>

#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/DbRead.h"
#include "engdata/LibraryChecks.h"

namespace kolvar::engdata {

namespace {

constexpr const char* kBobbinFiguresRule =
    "骨架尺寸错误（各项尺寸都应大于零，绕线宽度不能超过铁心窗口高度，线包厚度不能超过窗口宽度）";
constexpr const char* kBobbinOrderRule = "骨架数据应按规格、叠厚从小到大排列";
constexpr const char* kBobbinMarkRule = "同一规格、叠厚的骨架只能选择一个";
constexpr const char* kWireRule =
    "线参数错误（线径、最大外径、电阻和重量都应大于零，线径不能大于最大外径，各行线径应从小到大排列）";
constexpr const char* kMoneyRule = "金额超出数据库货币字段的范围（绝对值不能超过 922337203685477）";

}  // namespace

db::TableRule<BobbinEntry> bobbinTableRule(const AppContext& ctx, bool oneSection) {
    return [&ctx, oneSection](const std::vector<BobbinEntry>& rows) {
        std::set<std::string> closed;  // sizes whose records have ended
        bool runMarked = false;
        for (size_t k = 0; k < rows.size(); ++k) {
            const BobbinEntry& b = rows[k];
            const int row = static_cast<int>(k) + 1;
            if (!soundBobbinRow({b.stack, b.widthy, b.widthf, b.thick, b.ld}, oneSection,
                                coreWindowOf(ctx, b.sizeName)))
                return db::rowBreaks(row, kBobbinFiguresRule);
            const bool sameRun = k > 0 && b.sizeName == rows[k - 1].sizeName && b.stack == rows[k - 1].stack;
            if (sameRun && b.chosen && runMarked) return db::rowBreaks(row, kBobbinMarkRule);
            runMarked = (sameRun && runMarked) || b.chosen;
            if (k == 0) continue;
            const BobbinEntry& p = rows[k - 1];
            if (b.sizeName != p.sizeName) {
                closed.insert(p.sizeName);
                if (closed.count(b.sizeName) || mdlData::CompareSize(p.sizeName, b.sizeName) != -1)
                    return db::rowBreaks(row, kBobbinOrderRule);
            } else if (b.stack < p.stack) {
                return db::rowBreaks(row, kBobbinOrderRule);
            }
        }
        return db::soundRows();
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
        for (size_t k = 0; k < rows.size(); ++k)
            if (!soundWireRow(rows[k].figures, k > 0 ? &rows[k - 1].figures : nullptr))
                return db::rowBreaks(static_cast<int>(k) + 1, kWireRule);
        return db::soundRows();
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
