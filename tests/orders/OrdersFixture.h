// A private program folder for the order book and cost report tests, with fakes of the
// window's surroundings: the message box, the main window's boxes, the settings save and a
// date locale that writes year/month/day.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "base/DateText.h"
#include "db/Database.h"
#include "engdata/AppContext.h"
#include "orders/CostReport.h"
#include "orders/OrderBook.h"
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

    ProgramCopy copy;
    AppContext ctx;
    SlashLocale dates;
};

}  // namespace kolvar::test
