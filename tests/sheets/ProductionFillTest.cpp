#include <gtest/gtest.h>

#include "base/Gbk.h"
#include "db/Database.h"
#include "engdata/EngFixture.h"
#include "engdata/Thermal.h"
#include "sheets/ProductionFill.h"
#include "support/TestSupport.h"
#include "uikit/Colors.h"

namespace kolvar::sheets {
namespace {

using uikit::TextGrid;

TextGrid grid(int rows, int cols) {
    TextGrid g;
    g.setRows(rows);
    g.setCols(cols);
    g.setFixedRows(0);
    g.setFixedCols(0);
    return g;
}

// A date form of the tests: year-month-day.
class IsoLocale : public DateLocale {
public:
    std::optional<CivilDate> readShort(std::string_view) const override { return std::nullopt; }
    std::optional<CivilDate> readLong(std::string_view) const override { return std::nullopt; }
    std::string shortText(const CivilDate& d) const override {
        return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
    }
};

TEST(ProductionFill, WindingGridsNumbersMarksColoursAndShields) {
    DesignRecord d;
    d.PriLeadNo(0, 0) = fixedText("A1", 6);
    d.PriLeadNo(0, 1) = fixedText("A2", 6);
    d.PriLeadMark(0, 0) = fixedText("红", 8);
    d.PriLeadColor(0, 0) = 0x0000FF;
    d.PriLeadColor(0, 2) = 0xFFFFFF;
    d.PrimaryTable(0, DesignCol::PriTurns) = 12.5f;
    d.PrimaryTable(0, DesignCol::PriWireDia) = 0.315f;
    d.PrimaryTable(0, DesignCol::PriTurnsLayer) = 1.2f;
    d.PrimaryTable(1, DesignCol::PriTurns) = 13.5f;
    d.PrimaryTable(2, DesignCol::PriTurns) = 0.4f;
    d.SecLeadNo(0, 0) = fixedText("5", 6);
    TextGrid g7 = grid(4, 8), g8 = grid(2, 6), g9 = grid(12, 8);
    g8.setTextMatrix(0, 0, "old");
    g7.setTextMatrix(3, 0, "kept");
    MakeGridsFill(d, g7, g8, g9);
    EXPECT_EQ(g7.TextMatrix(0, 0), "A1");
    EXPECT_EQ(g7.TextMatrix(0, 1), "红");
    EXPECT_EQ(g7.cellBackColor(0, 1), 0x0000FFu);
    EXPECT_EQ(g7.cellForeColor(0, 1), 0xFFFFFFu);
    EXPECT_EQ(g7.cellBackColor(0, 3), 0u);  // colour 0: the grid's default
    EXPECT_EQ(g7.TextMatrix(0, 4), "12");
    EXPECT_EQ(g7.TextMatrix(1, 4), "14");
    EXPECT_EQ(g7.TextMatrix(2, 4), "");
    EXPECT_EQ(g7.TextMatrix(0, 5), "0.315");
    EXPECT_EQ(g7.TextMatrix(0, 6), "1.2");
    EXPECT_EQ(g7.cellAlignment(0, 0), TextGrid::AlignCenterCenter);
    // Every fill starts from empty texts: a blank field and the shields of a design without
    // one leave their cells empty, whatever a fill before put there.
    EXPECT_EQ(g7.TextMatrix(3, 0), "");
    EXPECT_EQ(g8.TextMatrix(0, 0), "");
    EXPECT_EQ(g9.TextMatrix(0, 0), "5");

    d.StaticShield = -1;
    d.ShieldLeadNo(0) = fixedText("S", 6);
    d.ShieldMatl(0) = fixedText("铜箔 0.05", 20);
    d.ShieldData(0) = 0.05f;
    MakeGridsFill(d, g7, g8, g9);
    EXPECT_EQ(g8.TextMatrix(0, 0), "S");
    EXPECT_EQ(g8.TextMatrix(0, 2), "铜箔");
    EXPECT_EQ(g8.TextMatrix(0, 3), "0.05");

    // A mark, a lead number and a wire emptied since the last fill are gone from the sheet.
    d.PriLeadMark(0, 0) = fixedText("", 8);
    d.SecLeadNo(0, 0) = fixedText("", 6);
    d.PrimaryTable(0, DesignCol::PriWireDia) = 0;
    MakeGridsFill(d, g7, g8, g9);
    EXPECT_EQ(g7.TextMatrix(0, 1), "");
    EXPECT_EQ(g7.TextMatrix(0, 5), "");
    EXPECT_EQ(g9.TextMatrix(0, 0), "");
    EXPECT_EQ(g7.TextMatrix(0, 0), "A1");
}

TEST(ProductionFill, HeaderTexts) {
    DesignRecord d;
    SettingsRecord s;
    IsoLocale loc;
    d.OrderNo = "K-1";
    d.PriLineLib = "GB6109_1_90-2";
    ProductionHeader h = MakeHeader(d, s, loc);
    EXPECT_EQ(h.quantity, "");    // quantity 0 keeps the box
    EXPECT_EQ(h.finishDate, "");  // date 0 stays empty
    EXPECT_EQ(h.coilChange, "不交换");
    EXPECT_EQ(h.windMethod, "顺绕");
    EXPECT_EQ(d.WindMethod, "顺绕");
    EXPECT_EQ(h.team, "");
    d.Quantity = 500;
    d.FinishDate = serialFromDate({2026, 12, 14});
    d.WindMethod = "乱绕";
    s.DefCoilSwap = -1;
    h = MakeHeader(d, s, loc);
    EXPECT_EQ(h.quantity, "500");
    EXPECT_EQ(h.finishDate, "2026-12-14");
    EXPECT_EQ(h.coilChange, "交换");
    EXPECT_EQ(h.windMethod, "乱绕");
    EXPECT_EQ(h.orderNo, "K-1");
    EXPECT_EQ(h.wireSpec, "GB6109_1_90-2");
}

class IsoFill : public ::testing::Test {
protected:
    IsoFill() {
        ctx.Dirs.setProgramDir(dir.str() + "/");
        std::filesystem::create_directories(dir.path() / "Lib");
    }
    void makeLib(int records) {
        db::Database dbase = db::Database::create(dir / "Lib/IsoMLib.mdb");
        dbase.createTable("T", {{"LayerName", db::FieldType::Text, 15},
                                {"Material", db::FieldType::Text, 20},
                                {"LayerNumb", db::FieldType::Long, 0},
                                {"Thick", db::FieldType::Single, 0},
                                {"Cost", db::FieldType::Currency, 0}});
        db::Recordset rs = dbase.openTable("T");
        for (int i = 0; i < records; ++i) {
            rs.AddNew();
            rs.set("LayerName", "L" + std::to_string(i));
            rs.set("Material", "M");
            rs.set("LayerNumb", i % 3);
            rs.set("Thick", 0.05);
            rs.set("Cost", 2.5);
            rs.Update();
        }
        rs.Close();
        dbase.close();
    }
    test::TempDir dir;
    AppContext ctx;
    TextGrid g10 = grid(19, 4);
};

TEST_F(IsoFill, MissingDatabaseAndUnnamedTableKeepTheGrid) {
    g10.setTextMatrix(0, 0, "old");
    IsoDataFlash(ctx, g10);
    EXPECT_EQ(ctx.LastMessageCode, 2002);
    makeLib(18);
    ctx.LastMessageCode = 0;
    IsoDataFlash(ctx, g10);
    EXPECT_EQ(ctx.LastMessageCode, 2015);
    EXPECT_EQ(g10.TextMatrix(0, 0), "old");
    // A table that is not there: nothing reported, the grid cleared.
    ctx.LastMessageCode = 0;
    ctx.Design.IsoTable = "Nope";
    IsoDataFlash(ctx, g10);
    EXPECT_EQ(ctx.LastMessageCode, 0);
    EXPECT_EQ(g10.TextMatrix(0, 0), "");
}

TEST_F(IsoFill, FifteenEighteenAndNineteenRecords) {
    for (int n : {15, 18, 19}) {
        std::filesystem::remove(dir.path() / "Lib/IsoMLib.mdb");
        makeLib(n);
        ctx.Design.IsoTable = "T";
        ctx.Design.IsoCost = Currency::fromDouble(1);
        ctx.LastMessageCode = 0;
        IsoDataFlash(ctx, g10);
        // Fewer than 18 layers is no configuration: told as damage, and none of it shown.
        EXPECT_EQ(ctx.LastMessageCode, n == 15 ? 1315 : 0) << n;
        EXPECT_EQ(g10.TextMatrix(0, 0), n > 15 ? "L0" : "") << n;
        EXPECT_EQ(g10.TextMatrix(0, 1), n > 15 ? "M" : "") << n;
        EXPECT_EQ(g10.TextMatrix(0, 2), "");  // a count of 0 shows nothing
        EXPECT_EQ(g10.TextMatrix(1, 2), n > 15 ? "1" : "") << n;
        EXPECT_EQ(g10.TextMatrix(1, 3), n > 15 ? "0.05" : "") << n;
        EXPECT_EQ(g10.TextMatrix(14, 0), n > 15 ? "L14" : "") << n;
        EXPECT_EQ(g10.TextMatrix(15, 0), n > 15 ? "L15" : "") << n;
        EXPECT_EQ(g10.TextMatrix(17, 0), n > 15 ? "L17" : "") << n;
        EXPECT_EQ(g10.TextMatrix(18, 0), "");
        EXPECT_EQ(ctx.Design.IsoCost.toDouble(), n == 19 ? 2.5 : 1) << n;
    }
}

// The grid reads a configuration as the design's loader of the layer thicknesses reads it: a
// table that breaks the configurations' rule is told the same way (1315 with the library, table,
// row and bound) and the grid shows none of it.
TEST(IsoFillRule, ABrokenConfigurationIsToldAsTheLoaderTellsIt) {
    struct Case {
        const char* what;
        const char* sql;
        const char* told;  // the start of the detail
    };
    const Case cases[] = {
        {"sound", "", ""},
        {"a ply of 0.9 mm", "UPDATE \"EI1\" SET \"Thick\" = 0.9 WHERE \"ID\" = 1;",
         "Lib 文件夹中的 IsoMLib.mdb，数据表 EI1，第 1 行：每层厚度 0.9 mm 不在 0～0.5 mm 之间"},
        {"a text for the count", "UPDATE \"EI1\" SET \"LayerNumb\" = 'drei' WHERE \"ID\" = 2;",
         "Lib 文件夹中的 IsoMLib.mdb，数据表 EI1，第 2 行：层数 "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        test::EngFolder f;
        f.makeLib("IsoMLib.mdb", "IsoMLib.sql", k.sql);
        AppContext& ctx = f.ctx;
        ctx.Design.IsoTable = "EI1";
        ctx.Design.IsoCost = Currency::fromDouble(7);
        TextGrid g10 = grid(19, 4);
        for (int r = 0; r < 19; ++r) g10.setTextMatrix(r, 0, "old");
        IsoDataFlash(ctx, g10);
        const int told = ctx.LastMessageCode;
        const std::string detail = ctx.LastMessageDetail.text;
        EXPECT_EQ(detail.rfind(k.told, 0), 0u) << detail;
        ctx.LastMessageCode = 0;
        ctx.LastMessageDetail = {};
        mdlData::LoadIsoMt(ctx);
        EXPECT_EQ(told, ctx.LastMessageCode);
        EXPECT_EQ(detail, ctx.LastMessageDetail.text);
        const bool sound = *k.told == '\0';
        EXPECT_EQ(told, sound ? 0 : 1315);
        EXPECT_EQ(g10.TextMatrix(0, 0), sound ? "底层1" : "");
        EXPECT_EQ(g10.TextMatrix(0, 1), sound ? "聚酯薄膜" : "");
        EXPECT_EQ(g10.TextMatrix(1, 2), sound ? "3" : "");
        EXPECT_EQ(g10.TextMatrix(2, 3), sound ? "0.05" : "");
        EXPECT_EQ(g10.TextMatrix(17, 0), sound ? "次级外包2" : "");
        EXPECT_EQ(ctx.Design.IsoCost.toDouble(), sound ? 1.25 : 7);
    }
}

}  // namespace
}  // namespace kolvar::sheets
