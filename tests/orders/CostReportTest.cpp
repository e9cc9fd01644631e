// The cost report on a copy of the shipped libraries: loading the prices of a real size,
// filling, calculating and saving them back, with small fixtures where a case needs one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>

#include "db/Database.h"
#include "orders/CostReport.h"
#include "orders/OrdersFixture.h"  // tests/orders
#include "record/DesignRecord.h"
#include "support/EndAtEachStep.h"
#include "support/OrdinaryUser.h"

namespace kolvar::orders {
namespace {

using test::FakeCostHost;
using test::makeCostDesign;
using test::OrdersFolder;
namespace C = DesignCol;

class CostReportTest : public ::testing::Test {
protected:
    void SetUp() override { makeCostDesign(f.ctx); }
    CostReport& open() {
        report = std::make_unique<CostReport>(f.ctx, host);
        tell(host.box, report->Form_Load());
        return *report;
    }
    CostForm& form() { return report->form(); }

    OrdersFolder f;
    FakeCostHost host;
    std::unique_ptr<CostReport> report;
};

TEST_F(CostReportTest, OpeningLoadsTheLibraryPricesOfARealSize) {
    for (const char* lib : {"EIIronLib", "EIIronLib.mdb"}) {
        SCOPED_TRACE(lib);
        f.ctx.Design.IronLib = lib;
        f.ctx.Design.CorePrice = Currency{};
        CostReport& r = open();
        const DesignRecord& d = f.ctx.Design;
        EXPECT_EQ(d.CorePrice, Currency::fromDouble(11.4));
        EXPECT_EQ(d.FixedCost, Currency::fromDouble(0.09));
        EXPECT_EQ(d.ShieldCost, Currency::fromDouble(0.09));  // loaded without a shield too
        EXPECT_EQ(d.ManHourCost, Currency::fromDouble(0.28));
        EXPECT_EQ(d.BobbinPrice, Currency::fromDouble(0.38));
        EXPECT_EQ(r.mBobbinTable, "EIG");
        EXPECT_EQ(form().Text1[17], "EI48");
        EXPECT_EQ(form().Text2[17], "0.5");
        EXPECT_EQ(form().Text3[17], "11.4");
        EXPECT_EQ(form().Text4[18], "0.38");
        EXPECT_EQ(form().Text4[27], "0.28");
        EXPECT_EQ(form().Text4[22], "");  // no shield: empty and locked
        EXPECT_TRUE(form().Text4Locked[22]);
        EXPECT_EQ(form().Text1[1], "0.2");
        EXPECT_EQ(form().Text3[1], "40");
        EXPECT_EQ(form().Text1[5], "0.5");
        EXPECT_EQ(form().Text1[2], "");
        EXPECT_EQ(form().Text4[1], "");  // costs wait for the calculation
        EXPECT_TRUE(host.box.shown().empty());
    }
}

TEST_F(CostReportTest, TheBobbinIsTheOneTheDesignUses) {
    // EI48 x 20: the first record is only Selected, the one marked SPSelect comes next (the record
    // that held EI48 x 25, so that the table keeps its order).
    f.sql("EIIronLib.mdb", R"(
        UPDATE "EIG" SET "SPSelect" = 0 WHERE "SpecID" = 'EI48' AND "IronThick" = 20;
        UPDATE "EIG" SET "IronThick" = 20, "Ld" = 81.9, "Price" = 0.77, "Selected" = 0, "SPSelect" = -1
            WHERE "SpecID" = 'EI48' AND "IronThick" = 25;)");
    CostReport& r = open();
    EXPECT_EQ(f.ctx.Design.BobbinPrice, Currency::fromDouble(0.77));
    form().Text4[18] = "0.81";
    tell(host.box, r.Command3_Click());
    db::Database lib = db::Database::open(f.lib("EIIronLib.mdb"));
    db::Recordset rs = lib.openTable("EIG");
    std::vector<double> prices;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        if (rs.get("SpecID").toText() == "EI48" && rs.get("IronThick").toDouble() == 20)
            prices.push_back(rs.get("Price").toDouble());
    EXPECT_EQ(prices, (std::vector<double>{0.38, 0.81}));
}

TEST_F(CostReportTest, GebWithTwoSectionsReports1301AndOpensUnfilled) {
    DesignRecord& d = f.ctx.Design;
    d.CoreFamily = 3;
    d.BobbinStruc = 2;
    d.IronLib = "GEBIronLib.Mdb";
    d.CoreSpec = "GE12";
    report = std::make_unique<CostReport>(f.ctx, host);
    const Problem opened = report->Form_Load();
    EXPECT_TRUE(host.box.shown().empty()) << "the report returns its problem, the window tells it";
    tell(host.box, opened);
    CostReport& r = *report;
    EXPECT_EQ(r.mBobbinTable, "GEB");
    EXPECT_EQ(host.box.codes(), std::vector<int>{1301});
    EXPECT_EQ(host.box.shown()[0].title, " 数据库数据错误");
    EXPECT_EQ(f.ctx.LastMessageCode, 0);
    EXPECT_NE(d.CorePrice, Currency{});  // SysIron was read before the bobbin table failed
    EXPECT_EQ(form().Text1[1], "");
    EXPECT_EQ(form().Text1[17], "铁心");
    EXPECT_EQ(form().Text5[2], "25");
}

// A core library that cannot be read is told when the report opens, which it does all the same,
// unfilled: the library gone (2023), there but no database (1381), no regular file (1382) or
// without read permission (1380, as an ordinary user), each with the file named, its bobbin
// table gone (1315), its core table breaking its rule (1315, with the row and bound).
TEST_F(CostReportTest, ALibraryThatCannotBeReadIsToldAndTheReportOpensUnfilled) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(OrdersFolder&)> damage;
        int code;
        const char* detail;
    };
    const Case cases[] = {
        {"gone", [](OrdersFolder& g) { fs::remove(g.lib("EIIronLib.mdb")); }, 2023, ""},
        {"no database",
         [](OrdersFolder& g) { std::ofstream(g.lib("EIIronLib.mdb"), std::ios::trunc) << "铁心\n"; }, 1381,
         "Lib 文件夹中的 EIIronLib.mdb"},
        {"a named pipe",
         [](OrdersFolder& g) {
             fs::remove(g.lib("EIIronLib.mdb"));
             ::mkfifo(g.lib("EIIronLib.mdb").c_str(), 0666);
         },
         1382, "Lib 文件夹中的 EIIronLib.mdb"},
        {"without read permission", [](OrdersFolder& g) { ::chmod(g.lib("EIIronLib.mdb").c_str(), 0); }, 1380,
         "Lib 文件夹中的 EIIronLib.mdb"},
        {"its bobbin table gone", [](OrdersFolder& g) { g.sql("EIIronLib.mdb", "DROP TABLE \"EIG\";"); },
         1315, "Lib 文件夹中的 EIIronLib.mdb"},
        {"EI48's back slipped by ten",
         [](OrdersFolder& g) {
             g.sql("EIIronLib.mdb", "UPDATE \"SysIron\" SET \"b\" = 3.2 WHERE \"SpecID\" = 'EI48';");
         },
         1315,
         "Lib 文件夹中的 EIIronLib.mdb，数据表 SysIron，第 7 行：铁心背宽 b−c = -20.8 mm 不在舌宽 d = 16 mm "
         "的 "
         "0.4～1 倍（6.4～16 mm）之间"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        makeCostDesign(g.ctx);
        c.damage(g);
        auto check = [&] {
            FakeCostHost h;
            CostReport r(g.ctx, h);
            const Problem told = r.Form_Load();
            const bool ok = told.message.number() == c.code && told.detail == c.detail &&
                            g.ctx.LastMessageCode == 0 && r.form().Text1[1].empty() &&
                            r.form().Text1[17] == "铁心";
            if (!ok) std::cerr << "told " << told.message.number() << " (" << told.detail << ")\n";
            return ok ? 0 : 1;
        };
        if (c.code != 1380) {
            EXPECT_EQ(check(), 0);
            continue;
        }
        for (const fs::path& p : {g.copy.dir(), g.copy.dir() / "Lib"}) fs::permissions(p, fs::perms::all);
        EXPECT_EQ(test::asOrdinaryUser(check), 0);
    }
}

// A price save into a library that its user may not read is told by that cause (1380, the file
// named), not as a library held by another program (1318); neither library changes.
TEST_F(CostReportTest, APriceSaveIntoALibraryItsUserCannotReadSaysSo) {
    namespace fs = std::filesystem;
    for (const char* library : {"EIIronLib.mdb", "LineLib.mdb"}) {
        SCOPED_TRACE(library);
        OrdersFolder g;
        makeCostDesign(g.ctx);
        ASSERT_TRUE(test::giveToOrdinaryUser({g.copy.dir() / "Lib"}));
        fs::permissions(g.copy.dir(), fs::perms::all);
        const std::string wiresBefore = test::readBytes(g.lib("LineLib.mdb"));
        const std::string coreBefore = test::readBytes(g.lib("EIIronLib.mdb"));
        EXPECT_EQ(test::asOrdinaryUser([&] {
                      FakeCostHost h;
                      CostReport r(g.ctx, h);
                      if (r.Form_Load()) return 2;
                      r.form().Text3[1] = "91";
                      r.form().Text3[17] = "12.5";
                      ::chmod(g.lib(library).c_str(), 0);
                      const Problem told = r.Command3_Click();
                      ::chmod(g.lib(library).c_str(), 0666);
                      if (told.message.number() != 1380 ||
                          told.detail != "Lib 文件夹中的 " + std::string(library)) {
                          std::cerr << "told " << told.message.number() << " (" << told.detail << ")\n";
                          return 1;
                      }
                      return h.saves == 0 ? 0 : 3;
                  }),
                  0);
        EXPECT_EQ(test::readBytes(g.lib("LineLib.mdb")), wiresBefore);
        EXPECT_EQ(test::readBytes(g.lib("EIIronLib.mdb")), coreBefore);
    }
}

// A price save into a library without write permission (0444) is refused to the administrator as
// to an ordinary user, by one cause (1372) naming the library of the two it may not write; neither
// library changes, nor are the settings saved.
TEST_F(CostReportTest, APriceSaveIntoAReadOnlyLibraryNamesItForEveryUser) {
    namespace fs = std::filesystem;
    for (const bool administrator : {true, false}) {
        for (const char* library : {"EIIronLib.mdb", "LineLib.mdb"}) {
            SCOPED_TRACE(std::string(library) +
                         (administrator ? " as the administrator" : " as an ordinary user"));
            OrdersFolder g;
            makeCostDesign(g.ctx);
            ASSERT_TRUE(test::giveToOrdinaryUser({g.copy.dir() / "Lib"}));
            fs::permissions(g.copy.dir(), fs::perms::all);
            ASSERT_EQ(::chmod(g.lib(library).c_str(), 0444), 0);
            const std::string wiresBefore = test::readBytes(g.lib("LineLib.mdb"));
            const std::string coreBefore = test::readBytes(g.lib("EIIronLib.mdb"));
            const auto check = [&] {
                FakeCostHost h;
                CostReport r(g.ctx, h);
                if (r.Form_Load()) return 2;
                r.form().Text3[1] = "91";
                r.form().Text3[17] = "12.5";
                const Problem told = r.Command3_Click();
                if (told.message.number() != 1372 ||
                    told.detail != "Lib 文件夹中的 " + std::string(library)) {
                    std::cerr << "told " << told.message.number() << " (" << told.detail << ")\n";
                    return 1;
                }
                return h.saves == 0 ? 0 : 3;
            };
            EXPECT_EQ(administrator || !test::asAdministrator() ? check() : test::asOrdinaryUser(check), 0);
            EXPECT_EQ(test::readBytes(g.lib("LineLib.mdb")), wiresBefore);
            EXPECT_EQ(test::readBytes(g.lib("EIIronLib.mdb")), coreBefore);
        }
    }
}

TEST_F(CostReportTest, WireWeightsInGramsBelowATenthOfAKilogram) {
    struct Case {
        float weight;
        const char* heading;
        const char* shown;
    };
    const Case cases[] = {
        {0.0999f, "重量(g)", "99.9"}, {0.1f, "重量(Kg)", "0.1"}, {0.12345f, "重量(Kg)", "0.123"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        f.ctx.Design.PrimaryTable(0, C::PriWeight) = c.weight;
        CostReport& r = open();
        EXPECT_EQ(form().weightHeading, c.heading);
        EXPECT_EQ(form().Text2[1], c.shown);
        EXPECT_EQ(r.mKgMode, c.weight >= 0.1f);
    }
}

TEST_F(CostReportTest, WindingRowsStopAtTheFirstUnusedWinding) {
    DesignRecord& d = f.ctx.Design;
    d.PrimaryTable(1, C::PriTurns) = 10;
    d.PrimaryTable(1, C::PriWireDia) = 0.3f;
    d.PrimaryTable(3, C::PriTurns) = 10;  // after an unused row: not shown
    d.PrimaryTable(3, C::PriWireDia) = 0.9f;
    for (int i = 1; i <= 2; ++i) {
        d.SecondaryTable(i, C::SecTurns) = 5;
        d.SecondaryTable(i, C::SecWireDia) = 1;
    }
    open();
    std::vector<int> filled;
    for (int r = 1; r <= 16; ++r)
        if (!form().Text1[r].empty()) filled.push_back(r);
    EXPECT_EQ(filled, (std::vector<int>{1, 2, 5, 6, 7}));
    EXPECT_EQ(form().Text1[6], "1");
}

// The calculation over one set of boxes.
struct Calc {
    const char* what;
    float weight;  // primary row 0, kg
    const char* margin;
    const char* tax;
    const char* quantity;
    float power;
    // Text5(1) unit cost, (5) unit price, (6) total price, (7) cost/W, (8) price/W, (9) total cost
    const char* unitCost;
    const char* unitPrice;
    const char* totalPrice;
    const char* costPerWatt;
    const char* pricePerWatt;
    const char* totalCost;
};

TEST_F(CostReportTest, CalculationOfCostPriceAndTotals) {
    // Only the primary wire is priced: other items are cleared so the unit cost is known.
    const Calc cases[] = {
        {"grams: 250 g at 40/kg", 0.025f, "", "", "1", 10, "1", "1", "1", "0.1", "0.1", "1"},
        {"kilograms: 0.25 kg at 40/kg", 0.25f, "", "", "1", 10, "10", "10", "10", "1", "1", "10"},
        {"margin 25 and tax 17", 2.5f, "25", "17", "1", 10, "100", "150.6", "150.6", "10", "15.06", "100"},
        {"quantity 10", 2.5f, "25", "17", "10", 10, "100", "150.6", "1506", "10", "15.06", "1000"},
        {"quantity 0", 2.5f, "", "", "0", 10, "100", "100", "100", "10", "10", "100"},
        {"quantity empty", 2.5f, "", "", "", 10, "100", "100", "100", "10", "10", "100"},
        {"quantity 0.5", 2.5f, "", "", "0.5", 10, "100", "100", "100", "10", "10", "100"},
        {"tax 100: no price", 2.5f, "25", "100", "1", 10, "100", "", "", "10", "", "100"},
        {"no output power: nothing per watt", 2.5f, "", "", "1", 0, "100", "100", "100", "", "", "100"},
    };
    for (const Calc& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        makeCostDesign(g.ctx);
        g.ctx.Design.PrimaryTable(0, C::PriWeight) = c.weight;
        g.ctx.Design.OutPower = c.power;
        FakeCostHost h;
        CostReport r(g.ctx, h);
        tell(h.box, r.Form_Load());
        CostForm& b = r.form();
        b.Text1[5].clear();   // no secondary row
        b.Text2[17].clear();  // no core weight
        for (int row = 18; row <= 28; ++row) b.Text4[row].clear();
        b.Text5[2] = c.margin;
        b.Text5[3] = c.tax;
        b.Text5[4] = c.quantity;
        r.Command1_Click();
        EXPECT_EQ(b.Text5[1], c.unitCost);
        EXPECT_EQ(b.Text5[5], c.unitPrice);
        EXPECT_EQ(b.Text5[6], c.totalPrice);
        EXPECT_EQ(b.Text5[7], c.costPerWatt);
        EXPECT_EQ(b.Text5[8], c.pricePerWatt);
        EXPECT_EQ(b.Text5[9], c.totalCost);
        EXPECT_EQ(b.Text5[0], b.Text4[1]);
    }
}

TEST_F(CostReportTest, ItemsOfOneCentDoNotCount) {
    CostReport& r = open();
    for (int row = 1; row <= 28; ++row) form().Text4[row].clear();
    form().Text1[1].clear();
    form().Text1[5].clear();
    form().Text2[17].clear();
    form().Text4[19] = "0.01";
    form().Text4[20] = "0.02";
    form().Text4[21] = "0.01";
    r.Command1_Click();
    EXPECT_EQ(form().Text5[1], "0.02");
}

TEST_F(CostReportTest, AnEmptiedPriceChangesNothingForItsRowOnly) {
    DesignRecord& d = f.ctx.Design;
    for (int i = 1; i <= 2; ++i) {
        d.PrimaryTable(i, C::PriTurns) = 10;
        d.PrimaryTable(i, C::PriWireDia) = 0.3f + 0.1f * i;
        d.PrimaryTable(i, C::PriLinePrice) = 50;
    }
    d.OtherCost = Currency::fromDouble(0.03);
    CostReport& r = open();
    form().Text3[1] = "0";
    form().Text3[2] = "";
    form().Text3[3] = "61";
    form().Text4[23] = "";
    form().Text4[24] = "-1";
    r.ReadPrices();
    EXPECT_EQ(d.PrimaryTable(0, C::PriLinePrice), 40);
    EXPECT_EQ(d.PrimaryTable(1, C::PriLinePrice), 50);
    EXPECT_EQ(d.PrimaryTable(2, C::PriLinePrice), 61);  // read although row 2 was empty
    EXPECT_EQ(d.OtherCost, Currency::fromDouble(0.03));
    EXPECT_EQ(d.PowerCost, Currency::fromDouble(0.04));
    form().Text5[2] = "";
    r.ReadPrices();
    EXPECT_EQ(f.ctx.Settings.CostMargin, 0);
}

double linePrice(OrdersFolder& f, const std::string& table, double dia) {
    db::Database lib = db::Database::open(f.lib("LineLib.mdb"));
    db::Recordset rs = lib.openTable(table);
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        if (static_cast<float>(rs.get("LineDia").toDouble()) == static_cast<float>(dia))
            return rs.get("Price").toDouble();
    return -1;
}

TEST_F(CostReportTest, SavingWritesEachSideToItsWireTable) {
    struct Case {
        const char* pri;
        const char* sec;
    };
    for (const Case& c : {Case{"", "GB6109_1_90-1"}, Case{"GB6109_1_90-2", ""}}) {
        SCOPED_TRACE(c.sec);
        OrdersFolder g;
        makeCostDesign(g.ctx);
        g.ctx.Design.PriLineLib = c.pri;
        g.ctx.Design.SecLineLib = c.sec;
        g.ctx.Design.SecondaryTable(1, C::SecTurns) = 5;  // a second secondary of 0.56 mm, price emptied
        g.ctx.Design.SecondaryTable(1, C::SecWireDia) = 0.56f;
        FakeCostHost h;
        CostReport r(g.ctx, h);
        tell(h.box, r.Form_Load());
        r.form().Text3[1] = "91";
        r.form().Text3[5] = "92";
        r.form().Text3[6] = "";
        r.form().Text3[17] = "12.5";
        r.form().Text4[19] = "0.11";
        r.form().Text4[22] = "0.55";  // no shield: not read, OShield stays
        r.form().Text5[2] = "30";
        tell(h.box, r.Command3_Click());
        EXPECT_TRUE(h.box.shown().empty());
        EXPECT_EQ(h.saves, 1);
        const bool two = std::string(c.sec) == "GB6109_1_90-1";
        EXPECT_EQ(linePrice(g, "GB6109_1_90-2", 0.2), 91);
        EXPECT_EQ(linePrice(g, "GB6109_1_90-2", 0.5), two ? 78 : 92);
        EXPECT_EQ(linePrice(g, "GB6109_1_90-1", 0.5), two ? 92 : 76);
        EXPECT_EQ(linePrice(g, "GB6109_1_90-1", 0.2), 82);
        EXPECT_EQ(linePrice(g, "GB6109_1_90-2", 0.56), 78);  // emptied price: nothing written
        db::Database lib = db::Database::open(g.lib("EIIronLib.mdb"));
        db::Recordset iron = lib.openTable("SysIron");
        for (iron.MoveFirst(); iron.get("SpecID").toText() != "EI48"; iron.MoveNext()) {
        }
        EXPECT_EQ(iron.get("PriceI").toDouble(), 12.5);
        EXPECT_EQ(iron.get("OFixed").toDouble(), 0.11);
        EXPECT_EQ(iron.get("OShield").toDouble(), 0.09);
        EXPECT_EQ(iron.get("OManHour").toDouble(), 0.28);
        EXPECT_EQ(g.ctx.Settings.CostMargin, 30);
    }
}

// Either library held by another program: nothing is written into either, and the save is told as
// a library in use (1384), with the library named.
TEST_F(CostReportTest, ARefusedSaveRollsBackAndTellsTheUser) {
    struct Case {
        const char* held;
        double priceAfter;  // of the 0.2 mm wire
        const char* named;
    };
    for (const Case& c :
         {Case{"LineLib.mdb", 84, "LineLib.mdb"}, Case{"EIIronLib.mdb", 84, "EIIronLib.mdb"}}) {
        SCOPED_TRACE(c.held);
        OrdersFolder g;
        g.ctx.LibraryBusyTimeoutMs = 50;  // the held library is given up without the program's wait
        makeCostDesign(g.ctx);
        FakeCostHost h;
        CostReport r(g.ctx, h);
        tell(h.box, r.Form_Load());
        r.form().Text3[1] = "91";
        r.form().Text3[17] = "12.5";
        Problem refused;
        {
            db::Database holder = db::Database::openExclusive(g.lib(c.held));
            refused = r.Command3_Click();
        }
        EXPECT_TRUE(h.box.shown().empty()) << "the report returns its problem, the window tells it";
        tell(h.box, refused);
        ASSERT_EQ(h.box.codes(), std::vector<int>{1384});
        EXPECT_EQ(h.box.shown()[0].text,
                  "错误代码：1384\r\n\r\n数据库文件正被其它程序使用（独占打开或正在写入），等待后仍不能读写，"
                  "数据没有读入或"
                  "写入，数据库保持原样。请等该程序用完或将它关闭后再试！ \r\n\r\nLib 文件夹中的 " +
                      std::string(c.named));
        EXPECT_EQ(h.box.shown()[0].title, " 错误提示");
        EXPECT_EQ(h.saves, 0);
        EXPECT_EQ(linePrice(g, "GB6109_1_90-2", 0.2), c.priceAfter);
        db::Database lib = db::Database::open(g.lib("EIIronLib.mdb"));
        db::Recordset iron = lib.openTable("SysIron");
        for (iron.MoveFirst(); iron.get("SpecID").toText() != "EI48"; iron.MoveNext()) {
        }
        EXPECT_EQ(iron.get("PriceI").toDouble(), 11.4);
    }
}

// A wire table as the price save would leave it is judged by the wire table's rule: a row another
// program left impossible (the 0.5 mm wire's overall diameter below its bare one) refuses the whole
// save, nothing written into either library, and the message names the table, the row and the rule.
TEST_F(CostReportTest, APriceSaveIntoATableThatBreaksItsRuleWritesNothingAndNamesTheRow) {
    OrdersFolder g;
    makeCostDesign(g.ctx);
    FakeCostHost h;
    CostReport r(g.ctx, h);
    tell(h.box, r.Form_Load());
    ASSERT_TRUE(h.box.shown().empty());
    // Another program leaves the 0.5 mm wire impossible while the report is open.
    int row = 0;
    {
        db::Database wires = db::Database::open(g.lib("LineLib.mdb"));
        wires.execScript(
            "UPDATE \"GB6109_1_90-2\" SET \"LineDiaMax\" = 0.1 WHERE \"LineDia\" BETWEEN 0.499 AND 0.501;");
        db::Recordset rs = wires.openTable("GB6109_1_90-2");
        for (rs.MoveFirst(); rs.get("LineDia").toDouble() < 0.499; rs.MoveNext()) ++row;
        ++row;  // the 0.5 mm wire's
    }
    r.form().Text3[1] = "91";
    r.form().Text3[17] = "12.5";
    tell(h.box, r.Command3_Click());
    ASSERT_EQ(h.box.codes(), std::vector<int>{1315});
    EXPECT_NE(h.box.shown()[0].text.find("数据表 GB6109_1_90-2，第 " + std::to_string(row) +
                                         " 行：最大外径 0.1 mm 小于线径 0.5 mm"),
              std::string::npos)
        << h.box.shown()[0].text;
    EXPECT_EQ(h.saves, 0);
    EXPECT_EQ(linePrice(g, "GB6109_1_90-2", 0.2), 84);
    db::Database lib = db::Database::open(g.lib("EIIronLib.mdb"));
    db::Recordset iron = lib.openTable("SysIron");
    for (iron.MoveFirst(); iron.get("SpecID").toText() != "EI48"; iron.MoveNext()) {
    }
    EXPECT_EQ(iron.get("PriceI").toDouble(), 11.4);
}

// The price save changes both libraries or neither, whichever library refuses and wherever:
// a library that another program is reading while the save commits (told in use, 1384), or a
// write that a rule of the library refuses (1318). (A save that nothing refuses changes both: see
// above.)
TEST_F(CostReportTest, APriceSaveChangesBothLibrariesOrNeither) {
    struct Case {
        const char* what;
        const char* file;
        const char* script;  // run on a connection kept open through the save
        int told;
    };
    const Case cases[] = {
        {"wire library read during the commit", "LineLib.mdb", "BEGIN; SELECT count(*) FROM sqlite_master;",
         1384},
        {"core library read during the commit", "EIIronLib.mdb", "BEGIN; SELECT count(*) FROM sqlite_master;",
         1384},
        {"wire price refused", "LineLib.mdb",
         "CREATE TRIGGER refuse AFTER UPDATE ON \"GB6109_1_90-2\" BEGIN SELECT RAISE(ABORT, 'no'); END;",
         1318},
        {"bobbin price refused", "EIIronLib.mdb",
         "CREATE TRIGGER refuse AFTER UPDATE ON \"EIG\" BEGIN SELECT RAISE(ABORT, 'no'); END;", 1318},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersFolder g;
        g.ctx.LibraryBusyTimeoutMs = 50;  // the held library is given up without the program's wait
        makeCostDesign(g.ctx);
        FakeCostHost h;
        CostReport r(g.ctx, h);
        tell(h.box, r.Form_Load());
        r.form().Text3[1] = "91";
        r.form().Text3[17] = "12.5";
        r.form().Text4[18] = "0.77";
        {
            db::Database other = db::Database::open(g.lib(c.file));
            other.execScript(c.script);
            tell(h.box, r.Command3_Click());
        }
        EXPECT_EQ(h.box.codes(), std::vector<int>{c.told});
        EXPECT_EQ(h.saves, 0);
        EXPECT_EQ(linePrice(g, "GB6109_1_90-2", 0.2), 84);
        db::Database lib = db::Database::open(g.lib("EIIronLib.mdb"));
        db::Recordset iron = lib.openTable("SysIron");
        for (iron.MoveFirst(); iron.get("SpecID").toText() != "EI48"; iron.MoveNext()) {
        }
        EXPECT_EQ(iron.get("PriceI").toDouble(), 11.4);
    }
}

// 保存单价 of a core and a wire price (one transaction over the two libraries) ended at each step
// of its save in turn, each flush of a file to the disk and each removal of one, as a crash or a
// power cut ends it: the next program, whose descriptors are numbered otherwise, reads both
// libraries as they were or both as saved, never one of each, and leaves no journal that the
// engine would still act on. What the engine left of a commit it never completed goes with the
// next save, which nothing left stops: nothing of the engine's stays beside the libraries. The
// next program reads the core library first, alone: its journal may name the wire library's.
// Both libraries in Lib, and the wire library in a folder of its own, reached by the user's link.
TEST(CostReportCrash, APriceSaveEndedAtAnyStepLeavesBothLibrariesAsTheyWereOrAsSaved) {
    namespace fs = std::filesystem;
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "the wire library linked from another folder" : "both libraries in Lib");
        OrdersFolder g;
        makeCostDesign(g.ctx);
        const fs::path lib = g.lib("");
        const fs::path wires = linked ? lib / ".." / "Shared" : lib;
        if (linked) {
            fs::create_directory(wires);
            fs::rename(lib / "LineLib.mdb", wires / "LineLib.mdb");
            fs::create_symlink("../Shared/LineLib.mdb", lib / "LineLib.mdb");
        }
        std::map<fs::path, std::string> before;
        for (const fs::path& file : {lib / "EIIronLib.mdb", wires / "LineLib.mdb"}) {
            std::ifstream in(file, std::ios::binary);
            before[file] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        // What the engine keeps beside the libraries, and of that what it would still act on.
        const auto engineJournals = [&](auto&& of) {
            std::vector<std::string> names = of(lib);
            if (linked)
                for (const std::string& name : of(wires)) names.push_back("Shared/" + name);
            return names;
        };
        const auto lay = [&] {
            for (const fs::path& folder : {lib, wires})
                for (const std::string& name : test::engineJournals(folder)) fs::remove(folder / name);
            for (const auto& [file, bytes] : before) test::writeBytes(file, bytes);
        };
        // The prices of the 0.2 mm wire and of the core saved as `wire` and `core`.
        const auto saveOf = [&](const char* wire, const char* core) {
            return [&g, wire, core] {
                FakeCostHost h;
                CostReport r(g.ctx, h);
                tell(h.box, r.Form_Load());
                r.form().Text3[1] = wire;
                r.form().Text3[17] = core;
                tell(h.box, r.Command3_Click());
                if (!h.box.shown().empty()) throw std::runtime_error(h.box.shown()[0].text);
            };
        };
        const auto save = saveOf("91", "12.5");
        const auto nextSave = saveOf("92", "13.5");
        // The prices as the next program reads them: "as they were", "as saved", or what it found.
        const auto prices = [&] {
            const double core = std::stod(test::sysIronRecord(g.lib("EIIronLib.mdb"), "EI48")["PriceI"]);
            const double wire = linePrice(g, "GB6109_1_90-2", 0.2);
            if (core == 11.4 && wire == 84) return std::string("as they were");
            if (core == 12.5 && wire == 91) return std::string("as saved");
            if (core == 13.5 && wire == 92) return std::string("as saved next");
            return "core " + std::to_string(core) + ", wire " + std::to_string(wire);
        };
        const auto check = [&](int endedAt) {
            const std::string read = prices();
            if (endedAt == 0)
                EXPECT_EQ(read, "as saved");
            else
                EXPECT_TRUE(read == "as they were" || read == "as saved") << read;
            EXPECT_EQ(engineJournals(test::completedJournals), std::vector<std::string>{});
            ASSERT_TRUE(test::runInChild(nextSave)) << "the next save";
            EXPECT_EQ(prices(), "as saved next");
            EXPECT_EQ(engineJournals(test::engineJournals), std::vector<std::string>{});
        };
        // The engine's way over two files: a super-journal made, flushed and removed among the steps.
        EXPECT_GT(test::endAtEachStep(lay, save, check), 8);
    }
}

TEST_F(CostReportTest, ACoreSizeNotInTheLibraryKeepsTheDesignsValues) {
    f.ctx.Design.CoreSpec = "EI999";
    f.ctx.Design.CorePrice = Currency::fromDouble(3.5);
    CostReport& r = open();
    EXPECT_EQ(form().Text3[17], "3.5");
    EXPECT_EQ(form().Text4[18], "");
    tell(host.box, r.Command3_Click());
    EXPECT_TRUE(host.box.shown().empty());
    EXPECT_EQ(f.count("EIIronLib.mdb", "SysIron"), 27);
}

// EI48 x 20 twice in EIG, the two records alike in every figure and price, the second marked: the
// design's bobbin. The price typed in the report lands on the marked record, which the design and
// the next report read, and the unmarked twin keeps its price.
TEST_F(CostReportTest, OfTwoIdenticalBobbinsThePriceLandsOnTheMarkedOne) {
    f.sql("EIIronLib.mdb", R"(
        UPDATE "EIG" SET "SPSelect" = 0 WHERE "SpecID" = 'EI48' AND "IronThick" = 20;
        UPDATE "EIG" SET ("IronThick", "PackWidthy", "PackWidthf", "PackThick", "Ld", "Price", "SPSelect") =
            (SELECT "IronThick", "PackWidthy", "PackWidthf", "PackThick", "Ld", "Price", -1 FROM "EIG"
             WHERE "SpecID" = 'EI48' AND "IronThick" = 20)
            WHERE "SpecID" = 'EI48' AND "IronThick" = 25;)");
    const auto ei48At20 = [&] {
        std::vector<std::string> out;  // price and mark, in stored order
        db::Database lib = db::Database::open(f.lib("EIIronLib.mdb"));
        db::Recordset rs = lib.openTable("EIG");
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            if (rs.get("SpecID").toText() == "EI48" && rs.get("IronThick").toDouble() == 20)
                out.push_back(rs.get("Price").toText() +
                              (rs.get("SPSelect").toDouble() != 0 ? " marked" : ""));
        return out;
    };
    ASSERT_EQ(ei48At20(), (std::vector<std::string>{"0.38", "0.38 marked"}));
    CostReport& r = open();
    form().Text4[18] = "0.81";
    tell(host.box, r.Command3_Click());
    EXPECT_TRUE(host.box.shown().empty());
    EXPECT_EQ(ei48At20(), (std::vector<std::string>{"0.38", "0.81 marked"}));
    EXPECT_EQ(f.ctx.Design.BobbinPrice, Currency::fromDouble(0.81));
    f.ctx.Design.BobbinPrice = Currency{};
    open();
    EXPECT_EQ(form().Text4[18], "0.81");
}

// Two records of the core size EI48 in SysIron: the report cannot tell which of them the typed core
// price belongs to, so neither library is written, and the table is named (1315).
TEST_F(CostReportTest, APriceWhoseRecordIsMoreThanOneWritesNothingAndNamesTheTable) {
    f.sql("EIIronLib.mdb", R"(INSERT INTO "SysIron" SELECT * FROM "SysIron" WHERE "SpecID" = 'EI48';)");
    CostReport& r = open();
    ASSERT_TRUE(host.box.shown().empty());
    form().Text3[1] = "91";
    form().Text3[17] = "12.5";
    tell(host.box, r.Command3_Click());
    ASSERT_EQ(host.box.codes(), std::vector<int>{1315});
    EXPECT_NE(host.box.shown()[0].text.find("数据表 SysIron：有 2 条记录都是该单价所属的记录"),
              std::string::npos)
        << host.box.shown()[0].text;
    EXPECT_EQ(host.saves, 0);
    EXPECT_EQ(linePrice(f, "GB6109_1_90-2", 0.2), 84);
    db::Database lib = db::Database::open(f.lib("EIIronLib.mdb"));
    db::Recordset iron = lib.openTable("SysIron");
    for (iron.MoveFirst(); !iron.EOF_(); iron.MoveNext())
        if (iron.get("SpecID").toText() == "EI48") {
            EXPECT_EQ(iron.get("PriceI").toDouble(), 11.4);
        }
}

}  // namespace
}  // namespace kolvar::orders
