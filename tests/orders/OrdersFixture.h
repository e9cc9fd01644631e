// A private program folder for the order book and cost report tests, with fakes of the
// window's surroundings: the message box, the main window's boxes, the settings save and a
// date locale that writes year/month/day.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/DateText.h"
#include "db/Database.h"
#include "engdata/AppContext.h"
#include "orders/CostReport.h"
#include "orders/OrderBook.h"
#include "record/DesignRecord.h"
#include "shell/ScriptedMessageBox.h"
#include "support/TestSupport.h"

namespace kolvar::test {

// Reads only the forms every locale shares (ISO and y/m/d); writes "2026/1/20".
struct SlashLocale : DateLocale {
    std::optional<CivilDate> readShort(std::string_view) const override { return std::nullopt; }
    std::optional<CivilDate> readLong(std::string_view) const override { return std::nullopt; }
    std::string shortText(const CivilDate& d) const override {
        return std::to_string(d.year) + "/" + std::to_string(d.month) + "/" + std::to_string(d.day);
    }
};

struct FakeOrderHost : orders::OrderBookHost {
    MessageBoxSeam& messageBox() override { return box; }
    void setMainBoxText(orders::MainBox b, const std::string& text) override { main[b] = text; }
    ScriptedMessageBox box;
    std::map<orders::MainBox, std::string> main;
};

struct FakeCostHost : orders::CostReportHost {
    MessageBoxSeam& messageBox() override { return box; }
    bool SaveSettings() override {
        ++saves;
        return true;
    }
    ScriptedMessageBox box;
    int saves = 0;
};

// Shipped: customer 1 C0001 "示例电子有限公司" with order 1 (CusID 1). Added: customers 2..4,
// orders 2..4 (CusID 2..4) of customers 2, 1 and 4.
inline constexpr const char* kMoreOrders = R"(
INSERT INTO "Customer" ("CustCode", "Customer", "Addr") VALUES ('C0002', '乙公司', '乙地址');
INSERT INTO "Customer" ("CustCode", "Customer", "Addr") VALUES ('C0003', '丙公司', '丙地址');
INSERT INTO "Customer" ("CustCode", "Customer", "Addr") VALUES ('C0004', '丁公司', '丁地址');
INSERT INTO "Order" ("CusID", "OrderNum", "Customer", "Number", "SubTotal", "OverDate")
  VALUES (2, 'N2', '乙公司', '10', '20.5', '2026-02-01');
INSERT INTO "Order" ("CusID", "OrderNum", "Customer", "Number", "SubTotal", "OverDate")
  VALUES (3, 'N3', '示例电子有限公司', '7', '1.25', '2026-03-01');
INSERT INTO "Order" ("CusID", "OrderNum", "Customer", "Number", "SubTotal", "OverDate")
  VALUES (4, 'N4', '丁公司', '5', '8', '2026-04-01');
)";

// EI48 x 20 on a one-section bobbin, one primary of 0.2 mm and one secondary of 0.5 mm from
// the default wire table.
inline void makeCostDesign(AppContext& ctx) {
    DesignRecord& d = ctx.Design;
    d.CoreFamily = 1;
    d.BobbinStruc = 1;
    d.IronLib = "EIIronLib.Mdb";
    d.CoreSpec = "EI48";
    d.StackThick = 20;
    d.CoreWeight = 0.5f;
    d.OutPower = 10;
    d.PrimaryTable(0, DesignCol::PriTurns) = 1000;
    d.PrimaryTable(0, DesignCol::PriWireDia) = 0.2f;
    d.PrimaryTable(0, DesignCol::PriWeight) = 0.25f;
    d.PrimaryTable(0, DesignCol::PriLinePrice) = 40;
    d.SecondaryTable(0, DesignCol::SecTurns) = 50;
    d.SecondaryTable(0, DesignCol::SecWireDia) = 0.5f;
    d.SecondaryTable(0, DesignCol::SecWeight) = 0.1f;
    d.SecondaryTable(0, DesignCol::SecLinePrice) = 40;
}

// The record of a core size in table SysIron of a core library, every field as text; empty
// (and a test failure) when the library has no such size.
inline std::map<std::string, std::string> sysIronRecord(const std::string& path, const std::string& size) {
    db::Database lib = db::Database::open(path);
    db::Recordset iron = lib.openTable("SysIron");
    for (iron.MoveFirst(); !iron.EOF_(); iron.MoveNext()) {
        if (iron.get("SpecID").toText() != size) continue;
        std::map<std::string, std::string> r;
        for (const auto& field : iron.fieldDefs()) r[field.name] = iron.get(field.name).textOrEmpty();
        return r;
    }
    ADD_FAILURE() << "no core size " << size;
    return {};
}

class OrdersFolder {
public:
    OrdersFolder() { ctx.Dirs.setProgramDir(copy.dir().string()); }
    std::string lib(const std::string& name) const { return ctx.Dirs.LibDir + name; }
    // Runs a script on a library of the copy (fixtures and damage).
    void sql(const std::string& file, const std::string& script) {
        db::Database d = db::Database::open(lib(file));
        d.execScript(script);
        d.close();
    }
    // One field of one record (1-based position in stored order), "" for Null.
    std::string field(const std::string& file, const std::string& table, int position,
                      const std::string& name) {
        db::Database d = db::Database::open(lib(file));
        db::Recordset rs = d.openTable(table);
        rs.MoveFirst();
        if (position > 1) rs.Move(position - 1);
        return rs.get(name).textOrEmpty();
    }
    long count(const std::string& file, const std::string& table) {
        db::Database d = db::Database::open(lib(file));
        return d.openTable(table).RecordCount();
    }
    // Every record of a table of OrderLib.mdb, field by field, a missing value marked apart
    // from the empty text.
    std::vector<std::string> orderRows(const std::string& table) {
        db::Database d = db::Database::open(lib("OrderLib.mdb"));
        db::Recordset rs = d.openTable(table);
        std::vector<std::string> rows;
        if (rs.RecordCount() < 1) return rows;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            std::string row;
            for (const db::FieldDef& field : rs.fieldDefs()) {
                const db::Value v = rs.get(field.name);
                row += v.isNull() ? std::string("<null>") : v.toText();
                row += '|';
            }
            rows.push_back(row);
        }
        return rows;
    }

    ProgramCopy copy;
    AppContext ctx;
    SlashLocale dates;
};

}  // namespace kolvar::test
