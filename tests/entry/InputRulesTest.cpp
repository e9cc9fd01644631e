// Gathering the requirement inputs into the design record and showing a design in them, on
// an in-memory surface: the checks and their codes, cut lead texts, clamps and defaults, the
// gather of a save, and the round trip show -> gather of realistic designs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/DesignChange.h"
#include "engdata/EngineSettings.h"
#include "entry/InputRules.h"
#include "entry/ValueRanges.h"
#include "record/DesignReset.h"
#include "shell/MessageIds.h"
#include "support/MemoryInputs.h"

namespace kolvar::test {
namespace {

using entry::GatherMode;
using entry::InputBox;
using entry::InputGrid;
using namespace DesignCol;

// A surface holding a complete, valid requirement: 220 V -> 12 V 2 A.
struct Inputs : MemoryInputs {
    Inputs() {
        row(InputGrid::Primary, 0, {"1", "", "2", "", "220"});
        row(InputGrid::Secondary, 0, {"3", "", "4", "", "12", "2"});
        cell(InputGrid::Safety, 0, 1, "B");
        cell(InputGrid::Safety, 1, 1, "40");
        boxes = {{InputBox::Regulation, "10"},      {InputBox::Frequency, "50"},
                 {InputBox::NoLoadCurrent, "50"},   {InputBox::CoreMaterial, "DW36050"},
                 {InputBox::Structure, "工字型"},   {InputBox::FluxDensity, "1.4"},
                 {InputBox::BobbinMaterial, "PBT"}, {InputBox::LeadMode, "焊针"}};
    }
    void row(InputGrid g, int r, const std::vector<std::string>& cells) {
        for (size_t c = 0; c < cells.size(); ++c) cell(g, r, static_cast<int>(c), cells[c]);
    }
};

struct Gathered {
    AppContext ctx;
    Inputs in;
    int gather(GatherMode mode = GatherMode::StopAtFirst) {
        ctx.LastMessageCode = 0;
        (void)entry::GetInputData(ctx, in, mode);  // the tests read the pending code
        return ctx.LastMessageCode;
    }
    DesignRecord& d() { return ctx.Design; }
};

TEST(Gather, AValidRequirementPassesAndFillsTheRecord) {
    Gathered g;
    EXPECT_EQ(g.gather(), 0);
    EXPECT_EQ(g.d().PriLeadNo(0, 0), "1     ");
    EXPECT_EQ(g.d().PrimaryTable(0, PriVolt), 220.0f);
    EXPECT_EQ(g.d().SecondaryTable(0, SecCur), 2.0f);
    EXPECT_EQ(g.d().WorkFreq, 50);
    EXPECT_EQ(g.d().FluxDensity, 1.4f);
    EXPECT_EQ(g.d().BobbinStruc, 1);
    EXPECT_FLOAT_EQ(g.d().Pressure, 101.3f);
    EXPECT_EQ(g.in.settingsWrites, 1);
}

TEST(Gather, AnEmptyPrimaryGridStopsAtOnceWithoutWritingTheSettings) {
    Gathered g;
    g.in.row(InputGrid::Primary, 0, {"", "", "", "", ""});
    g.d().SecondaryTable(0, SecVolt) = 99;
    EXPECT_EQ(g.gather(), 1001);
    EXPECT_EQ(g.in.settingsWrites, 0);
    EXPECT_EQ(g.d().SecondaryTable(0, SecVolt), 99.0f);  // nothing after the failure is read
}

TEST(Gather, FirstRowChecksStopWithTheirCodes) {
    struct Case {
        InputGrid grid;
        int col;
        const char* text;
        int code;
    };
    const Case cases[] = {
        {InputGrid::Primary, 2, "", 1002},        {InputGrid::Primary, 4, "0", 1003},
        {InputGrid::Primary, 4, "abc", 1003},     {InputGrid::Primary, 4, "1e39", 1003},
        {InputGrid::Secondary, 0, "", 1005},      {InputGrid::Secondary, 2, " ", 1006},
        {InputGrid::Secondary, 4, "-1", 1007},    {InputGrid::Secondary, 5, "", 1008},
        {InputGrid::Secondary, 5, "1e999", 1008},
    };
    for (const Case& c : cases) {
        Gathered g;
        g.in.cell(c.grid, 0, c.col, c.text);
        EXPECT_EQ(g.gather(), c.code) << c.text;
    }
}

TEST(Gather, LeadNumbersAndMarksAreCutToTheirBytesInRecordAndCell) {
    const std::pair<const char*, const char*> cases[] = {
        {"中文字符X", "中文字"}, {"ab中文", "ab中文"}, {"abcdefg", "abcdef"}, {"  7  ", "7"}};
    for (const auto& [typed, kept] : cases) {
        Gathered g;
        g.in.cell(InputGrid::Primary, 0, 0, typed);
        ASSERT_EQ(g.gather(), 0);
        EXPECT_EQ(g.in.cell(InputGrid::Primary, 0, 0), kept);
        EXPECT_EQ(g.d().PriLeadNo(0, 0), fixedText(kept, 6));
    }
    Gathered g;
    g.in.cell(InputGrid::Secondary, 0, 3, "红黄蓝绿白");
    ASSERT_EQ(g.gather(), 0);
    EXPECT_EQ(g.in.cell(InputGrid::Secondary, 0, 3), "红黄蓝绿");
    EXPECT_EQ(g.d().SecLeadMark(0, 1), "红黄蓝绿");
}

TEST(Gather, AFilledLaterRowIsCheckedAsTheFirstAndAnUnusedOneIsEmptied) {
    // Each later row that the design would not use stops the gather, whatever grid it is in.
    struct Case {
        InputGrid grid;
        int row;
        std::vector<std::string> cells;
    };
    const Case bad[] = {
        {InputGrid::Primary, 1, {"5", "", "6", "", ""}},
        {InputGrid::Primary, 2, {"5", "", "6", "", "110"}},  // after the empty row 1
        {InputGrid::Secondary, 1, {"7", "", "8", "", "9", "0"}},
        {InputGrid::Secondary, 1, {"7", "", "8", "", "abc", "1"}},
        {InputGrid::Secondary, 1, {"7", "", "8", "", "-5", "1"}},
        {InputGrid::Secondary, 1, {"7", "", "", "", "9", "1"}},
        {InputGrid::Secondary, 1, {"", "", "", "", "9", ""}},
        {InputGrid::Secondary, 3, {"7", "", "8", "", "9", "1"}},  // after two empty rows
    };
    for (const Case& c : bad) {
        Gathered g;
        g.in.row(c.grid, c.row, c.cells);
        EXPECT_EQ(g.gather(), msg::WindingRowInvalid) << c.row << " " << c.cells[4];
        EXPECT_EQ(g.in.settingsWrites, 0);
    }
    // A save keeps what such a row shows.
    Gathered save;
    save.in.row(InputGrid::Secondary, 2, {"7", "", "8", "", "9", "1"});
    EXPECT_EQ(save.gather(GatherMode::Everything), msg::WindingRowInvalid);
    EXPECT_EQ(save.d().SecLeadNo(2, 0), "7     ");
    EXPECT_EQ(save.d().SecondaryTable(2, SecCur), 1.0f);

    // Unused rows after the last filled one drop what a previous design left in the record.
    Gathered g;
    g.in.row(InputGrid::Secondary, 1, {"7", "", "8", "", "9", "1"});
    g.d().PrimaryTable(1, PriVolt) = 110;
    g.d().PriLeadNo(1, 0) = "9     ";
    g.d().SecondaryTable(2, SecVolt) = 5;
    ASSERT_EQ(g.gather(), 0);
    EXPECT_EQ(g.d().PriLeadNo(1, 0), "      ");
    EXPECT_EQ(g.d().PrimaryTable(1, PriVolt), 0.0f);
    EXPECT_EQ(g.d().SecLeadNo(1, 1), "8     ");
    EXPECT_EQ(g.d().SecondaryTable(1, SecVolt), 9.0f);
    EXPECT_EQ(g.d().SecondaryTable(2, SecVolt), 0.0f);
}

TEST(Gather, TapsOfOneWindingNeedFallingVoltages) {
    struct Case {
        const char* first;
        const char* second;
        int code;
    };
    const Case pri[] = {{"230", "115", 0}, {"115", "230", 1027}, {"230", "230", 1028}};
    for (const Case& c : pri) {
        Gathered g;
        g.in.row(InputGrid::Primary, 0, {"1", "", "3", "", c.first});
        g.in.row(InputGrid::Primary, 1, {"2", "", "3", "", c.second});
        EXPECT_EQ(g.gather(), c.code) << c.first << " " << c.second;
    }
    const Case sec[] = {{"18", "9", 0}, {"9", "18", 1029}, {"9", "9", 1030}};
    for (const Case& c : sec) {
        Gathered g;
        g.in.row(InputGrid::Secondary, 0, {"4", "", "6", "", c.first, "1"});
        g.in.row(InputGrid::Secondary, 1, {"5", "", "6", "", c.second, "1"});
        EXPECT_EQ(g.gather(), c.code) << c.first << " " << c.second;
    }
}

TEST(Gather, BoxesAreClampedDefaultedOrChecked) {
    struct Case {
        InputBox box;
        const char* text;
        int code;
        std::function<bool(const DesignRecord&)> ok;
    };
    const Case cases[] = {
        {InputBox::Regulation, "", 0, [](auto& d) { return d.RegulTarget == 10.0f; }},
        {InputBox::Regulation, "55", 0, [](auto& d) { return d.RegulTarget == 40.0f; }},
        {InputBox::Regulation, "0.05", 0, [](auto& d) { return d.RegulTarget == 0.1f; }},
        {InputBox::Regulation, "-3", 0, [](auto& d) { return d.RegulTarget == 0.1f; }},
        {InputBox::Regulation, "1e999", 1041, [](auto& d) { return d.RegulTarget == 0.0f; }},
        {InputBox::Frequency, "60.5", 0, [](auto& d) { return d.WorkFreq == 60; }},
        {InputBox::Frequency, "61.5", 0, [](auto& d) { return d.WorkFreq == 62; }},
        {InputBox::Frequency, "0", 1010, nullptr},
        {InputBox::Frequency, "3e9", 1042, [](auto& d) { return d.WorkFreq == 0; }},
        {InputBox::Frequency, "1e999", 1042, nullptr},
        {InputBox::CoreMaterial, "  ", 1011, nullptr},
        {InputBox::NoLoadCurrent, "", 0, [](auto& d) { return d.NoLoadCurReq == 0.0f; }},
        {InputBox::NoLoadCurrent, "-1", 1012, nullptr},
        {InputBox::Structure, "", 1013, nullptr},
        {InputBox::FluxDensity, "0", 1009, nullptr},
        {InputBox::FluxDensity, "1e39", 1016, nullptr},
        {InputBox::BobbinMaterial, "", 0, [](auto& d) { return d.BobbinMaterial == "ABS"; }},
        {InputBox::LeadMode, " ", 0, [](auto& d) { return d.LeadMode == "塑封线"; }},
        {InputBox::LeadLength, "1e39", 1045, [](auto& d) { return d.LeadLength == 7.0f; }},
        {InputBox::LeadLength, "-1", 0, [](auto& d) { return d.LeadLength == 7.0f; }},
        {InputBox::Quantity, "25", 0, [](auto& d) { return d.Quantity == 25; }},
        {InputBox::Quantity, "3e9", 1048, [](auto& d) { return d.Quantity == 0; }},
    };
    for (const Case& c : cases) {
        Gathered g;
        g.d().LeadLength = 7;
        g.in.boxes[c.box] = c.text;
        EXPECT_EQ(g.gather(), c.code) << entry::inputBoxName(c.box) << " '" << c.text << "'";
        if (c.ok) {
            EXPECT_TRUE(c.ok(g.d())) << entry::inputBoxName(c.box) << " '" << c.text << "'";
        }
    }
}

TEST(Gather, AnUnknownStructureKeepsTheRecordsAndStillWritesTheSettings) {
    Gathered g;
    g.d().BobbinStruc = 3;
    g.in.boxes[entry::InputBox::Structure] = "别的";
    ASSERT_EQ(g.gather(), 0);
    EXPECT_EQ(g.d().BobbinStruc, 3);
    EXPECT_EQ(g.in.settingsWrites, 1);
}

TEST(Gather, SafetyGridClassAmbientTestVoltagesAndNotes) {
    struct Case {
        const char* cls;
        const char* ambient;
        const char* testPS;
        std::string isoClass;
        int amb;
        int ps;
    };
    const Case cases[] = {
        {"b", "0", "3000", "A", 40, 3000},    {"F", "", "", "F", 40, 1500},
        {" H ", "55", "0", "H", 55, 1500},    {"E", "-3", "-5", "E", 40, 1500},
        {"B", "24.5", "3750", "B", 24, 3750},
    };
    for (const Case& c : cases) {
        Gathered g;
        g.d().TestVoltPS = 1500;
        g.in.cell(InputGrid::Safety, 0, 1, c.cls);
        g.in.cell(InputGrid::Safety, 1, 1, c.ambient);
        g.in.cell(InputGrid::Safety, 2, 1, c.testPS);
        g.in.cell(InputGrid::Safety, 3, 2, "  耐压测试项目一二三四五  ");
        ASSERT_EQ(g.gather(), 0);
        EXPECT_EQ(g.d().IsoClass, c.isoClass);
        EXPECT_EQ(g.d().Ambient, c.amb) << c.ambient;
        EXPECT_EQ(g.d().TestVoltPS, c.ps) << c.testPS;
        EXPECT_EQ(g.d().SafetyNote(3, 0), "耐压测试项目一二三四");
    }
}

TEST(Gather, InteractiveTasksRequireDensitiesCoreAndStack) {
    struct Case {
        InputBox box;
        int code;
    };
    const Case cases[] = {{InputBox::PriDensity, 1038},
                          {InputBox::SecDensity, 1039},
                          {InputBox::CoreSize, 1014},
                          {InputBox::StackThickness, 1015}};
    for (const Case& c : cases) {
        for (int task : {1, 2, 3, 4}) {
            Gathered g;
            g.in.boxes.insert({{InputBox::PriDensity, "2.5"},
                               {InputBox::SecDensity, "3"},
                               {InputBox::CoreSize, "EI48"},
                               {InputBox::StackThickness, "25"}});
            g.in.boxes[c.box] = "";
            g.d().CoreSpec = "EI57";
            g.d().StackThick = 20;
            g.ctx.DesignTask = task;
            const int expected = task >= 3 ? c.code : 0;
            EXPECT_EQ(g.gather(), expected) << entry::inputBoxName(c.box) << " task " << task;
            if (task < 3) {
                EXPECT_EQ(g.d().CoreSpec, c.box == InputBox::CoreSize ? "EI57" : "EI48");
                EXPECT_EQ(g.d().StackThick, c.box == InputBox::StackThickness ? 20.0f : 25.0f);
            }
        }
    }
}

TEST(Gather, EmptiedMarkShieldNumberAndMaterialCellsBlankTheirFields) {
    Gathered g;
    g.d().StaticShield = -1;
    g.in.row(InputGrid::Primary, 0, {"1", "红", "2", "黑", "220"});
    g.in.row(InputGrid::Shield, 0, {"S1", "绿", "铜箔", "0.05"});
    ASSERT_EQ(g.gather(), 0);
    EXPECT_EQ(g.d().PriLeadMark(0, 0), fixedText("红", 8));
    EXPECT_EQ(g.d().ShieldMatl(0), fixedText("铜箔", 20));
    EXPECT_EQ(g.d().ShieldData(0), 0.05f);
    g.in.row(InputGrid::Primary, 0, {"1", "", "2", "", "220"});
    g.in.row(InputGrid::Shield, 0, {"", "", "", ""});
    ASSERT_EQ(g.gather(), 0);
    EXPECT_EQ(g.d().PriLeadMark(0, 0), fixedText("", 8));
    EXPECT_EQ(g.d().PriLeadMark(0, 1), fixedText("", 8));
    EXPECT_EQ(g.d().ShieldLeadNo(0), fixedText("", 6));
    EXPECT_EQ(g.d().ShieldLeadMark(0), fixedText("", 8));
    EXPECT_EQ(g.d().ShieldMatl(0), fixedText("", 20));
    EXPECT_EQ(g.d().ShieldData(0), 0.0f);
}

TEST(Gather, ACompletionDateReadsInIsoYearMonthDayAndTheLocalesForms) {
    const double dec14 = serialFromDate({2026, 12, 14});
    const std::pair<const char*, double> cases[] = {
        {"2026-12-14", dec14},   {"2026/12/14", dec14}, {"14.12.2026", dec14}, {"14. 12. 2026", dec14},
        {" 2026-12-14 ", dec14}, {"12/14/2026", 5.0},   {"2026-02-30", 5.0},   {"", 5.0},
        {"Dec 14 2026", 5.0},
    };
    for (const auto& [text, serial] : cases) {
        Gathered g;
        g.d().FinishDate = 5.0;
        g.in.boxes[entry::InputBox::FinishDate] = text;
        ASSERT_EQ(g.gather(), 0);
        EXPECT_EQ(g.d().FinishDate, serial) << text;
    }
}

TEST(Gather, TheGatherOfASaveReadsEveryInputAndKeepsTheFirstCode) {
    Gathered g;
    g.in.cell(InputGrid::Primary, 0, 4, "");         // 1003
    g.in.boxes[entry::InputBox::Frequency] = "";     // 1010
    g.in.boxes[entry::InputBox::CoreMaterial] = "";  // 1011
    g.in.row(InputGrid::Secondary, 0, {"3", "", "4", "", "15", "1.5"});
    g.in.boxes[entry::InputBox::Team] = "二组";
    g.in.boxes[entry::InputBox::DesignNote] = "备注";
    g.d().CoreMaterial = "old";
    EXPECT_EQ(g.gather(GatherMode::Everything), 1003);
    EXPECT_EQ(g.d().PrimaryTable(0, PriVolt), 0.0f);  // the field takes what the cell holds
    EXPECT_EQ(g.d().SecondaryTable(0, SecVolt), 15.0f);
    EXPECT_EQ(g.d().WorkFreq, 0);
    EXPECT_EQ(g.d().CoreMaterial, "");
    EXPECT_EQ(g.d().ProdTeam, "二组");
    EXPECT_EQ(g.d().DesignNote, "备注");
    EXPECT_EQ(g.in.settingsWrites, 1);
    // The same inputs before a design stop at the first failure.
    Gathered h;
    h.in.cell(InputGrid::Primary, 0, 4, "");
    h.in.boxes[entry::InputBox::Team] = "二组";
    EXPECT_EQ(h.gather(), 1003);
    EXPECT_EQ(h.d().ProdTeam, "");
}

// ---- show ----

// A realistic design as a gather leaves it: tapped primary and secondary, both shields with
// coloured leads, limits, safety notes, production data and remarks.
DesignRecord realisticDesign() {
    Gathered g;
    g.d().StaticShield = -1;
    g.d().OtherLimits = -1;
    g.d().CustomerByName = -1;
    g.ctx.Settings.DefMarkFigFile = "mk240.gif";
    auto& in = g.in;
    in.row(InputGrid::Primary, 0, {"1", "红", "3", "黑", "240"});
    in.row(InputGrid::Primary, 1, {"2", "橙", "3", "黑", "220"});
    in.row(InputGrid::Primary, 2, {"P5", "", "P6", "", "0.5"});
    in.grid(InputGrid::Primary).setCellBackColor(0, 1, 0x0000FF);
    in.grid(InputGrid::Primary).setCellForeColor(0, 1, 0xFFFFFF);
    in.grid(InputGrid::Primary).setCellBackColor(1, 3, 1);
    in.row(InputGrid::Shield, 0, {"S1", "绿", "铜箔", "0.05"});
    in.row(InputGrid::Shield, 1, {"S2", "黄绿", "铝箔", "0.1"});
    in.grid(InputGrid::Shield).setCellBackColor(1, 1, 0x00FFFF);
    in.row(InputGrid::Secondary, 0, {"4", "蓝", "6", "白", "18", "1.5"});
    in.row(InputGrid::Secondary, 1, {"5", "灰", "6", "白", "9", "1"});
    in.row(InputGrid::Secondary, 2, {"7", "", "8", "", "6.3", "0.25"});
    in.grid(InputGrid::Secondary).setCellForeColor(2, 3, 0x123456);
    in.row(InputGrid::Safety, 0, {"绝缘等级", "F", "项目一", "要求一"});
    in.row(InputGrid::Safety, 1, {"环境温度(℃)", "55", "", ""});
    in.row(InputGrid::Safety, 2, {"初─次(V)/1min", "3750", "", "5mA"});
    in.row(InputGrid::Safety, 3, {"初─铁(V)/1min", "1500", "", ""});
    in.row(InputGrid::Safety, 4, {"封装方式", "浸漆", "", ""});
    in.boxes.insert({{InputBox::Customer, "甲公司"},
                     {InputBox::PriDensity, "2.5"},
                     {InputBox::SecDensity, "3"},
                     {InputBox::CoreSize, "EI66"},
                     {InputBox::StackThickness, "32"},
                     {InputBox::LeadLength, "150"},
                     {InputBox::WeightLimit, "0.9"},
                     {InputBox::LengthLimit, "70"},
                     {InputBox::WidthLimit, "60"},
                     {InputBox::HeightLimit, "55"},
                     {InputBox::Quantity, "500"},
                     {InputBox::FinishDate, "2026-12-14"},
                     {InputBox::Team, "二组"},
                     {InputBox::WindMethod, "顺绕"},
                     {InputBox::DesignNote, "技术备注\r\n第二行"},
                     {InputBox::MakeNote, "生产备注"}});
    in.checks[entry::InputCheck::MagneticShield] = entry::kChecked;
    EXPECT_EQ(g.gather(), 0);
    g.d().CoreFamily = 2;
    g.d().OrderNo = "2026-15";
    g.d().PriLineLib = "GB6109_1_90-2";
    g.d().SecLineLib = "AWG";
    return g.d();
}

// The inputs of another design, all of them set, so that a show that misses an input leaves
// the old value where the gather finds it.
void fillWithAnotherDesign(Inputs& in) {
    for (InputGrid grid : {InputGrid::Primary, InputGrid::Shield, InputGrid::Secondary, InputGrid::Safety}) {
        uikit::TextGrid& t = in.grid(grid);
        for (int r = 0; r < t.Rows(); ++r)
            for (int c = 0; c < t.Cols(); ++c) {
                t.setTextMatrix(r, c, "9");
                t.setCellBackColor(r, c, 0x999999);
            }
    }
    for (auto& [name, text] : in.boxes) text = "99";
    for (InputBox box :
         {InputBox::Customer, InputBox::Quantity, InputBox::FinishDate, InputBox::Team, InputBox::WindMethod,
          InputBox::DesignNote, InputBox::MakeNote, InputBox::PriDensity, InputBox::SecDensity,
          InputBox::CoreSize, InputBox::StackThickness, InputBox::LeadLength})
        in.boxes[box] = "99";
    in.checks[entry::InputCheck::MagneticShield] = entry::kUnchecked;
}

TEST(Show, ShowThenGatherGivesBackEveryInputOfRealisticDesigns) {
    const DesignRecord original = realisticDesign();
    DesignRecord plain = original;  // no shields, no limits, no production data
    plain.StaticShield = 0;
    plain.OtherLimits = 0;
    plain.MagneticShield = 0;
    plain.Quantity = 0;
    plain.FinishDate = 0;
    plain.ProdTeam.clear();
    plain.WindMethod.clear();
    for (const DesignRecord* design : {&original, static_cast<const DesignRecord*>(&plain)}) {
        Gathered g;
        fillWithAnotherDesign(g.in);
        g.ctx.Design = *design;
        entry::ShowInputData(g.ctx, g.in, g.ctx.Design.StaticShield);
        EXPECT_EQ(g.gather(), 0);
        EXPECT_TRUE(g.ctx.Design == *design);
        EXPECT_EQ(g.ctx.Design.PrimaryTable(2, PriVolt), 0.5f);
        EXPECT_EQ(g.ctx.Design.ShieldMatl(1), design->ShieldMatl(1));
        EXPECT_EQ(g.ctx.Design.SecLeadColor(2, 3), design->SecLeadColor(2, 3));
        EXPECT_EQ(g.ctx.Design.FinishDate, design->FinishDate);
        EXPECT_EQ(g.ctx.Design.DesignNote, design->DesignNote);
    }
}

TEST(Show, CellsAndBoxesShowTheDesignAsTheUserTypedIt) {
    Gathered g;
    DesignRecord& d = g.d() = realisticDesign();
    d.PriLeadMark(0, 0) = fixedText("红 黑", 8);
    d.PriLeadColor(3, 0) = 0x00FF00;  // an unused row keeps its colours
    d.PriDensity = 0;
    d.SecDensity = 3;
    d.ShieldData(1) = 0;
    d.Quantity = 0;
    d.OtherLimits = 0;
    d.CoreFamily = 0;
    g.in.boxes[entry::InputBox::Type] = "EI型单相变压器(GEB)";
    g.in.cell(InputGrid::Shield, 1, 3, "7");
    entry::ShowInputData(g.ctx, g.in, -1);
    EXPECT_EQ(g.in.cell(InputGrid::Primary, 0, 1), "红 黑");  // the mark as typed, both words
    EXPECT_EQ(g.in.cell(InputGrid::Primary, 2, 4), "0.5");
    EXPECT_EQ(g.in.cell(InputGrid::Primary, 3, 0), "");
    EXPECT_EQ(g.in.cell(InputGrid::Primary, 3, 4), "");
    EXPECT_EQ(g.in.grid(InputGrid::Primary).cellBackColor(3, 1), 0x00FF00u);  // stored colours
    EXPECT_EQ(g.in.grid(InputGrid::Primary).cellAlignment(0, 0), uikit::TextGrid::AlignCenterCenter);
    EXPECT_EQ(g.in.cell(InputGrid::Shield, 1, 3), "");  // a size of 0 empties the cell
    EXPECT_EQ(g.in.boxes[entry::InputBox::PriDensity], "");
    EXPECT_EQ(g.in.boxes[entry::InputBox::SecDensity], "");
    EXPECT_EQ(g.in.boxes[entry::InputBox::Type], "EI型单相变压器(GEB)");  // family 0 leaves the box
    EXPECT_EQ(g.in.boxes[entry::InputBox::BobbinMaterial], "PBT");
    EXPECT_EQ(g.in.boxes[entry::InputBox::LeadMode], "焊针");
    EXPECT_EQ(g.in.checks[entry::InputCheck::MagneticShield], entry::kChecked);
    EXPECT_EQ(g.in.boxes[entry::InputBox::Quantity], "");
    EXPECT_EQ(g.in.boxes[entry::InputBox::FinishDate], "14.12.2026");
    EXPECT_EQ(g.in.boxes[entry::InputBox::Team], "二组");
    EXPECT_EQ(g.in.boxes[entry::InputBox::WindMethod], "顺绕");
    EXPECT_EQ(g.in.checks[entry::InputCheck::OtherLimits],
              entry::kUnchecked);                                 // unticked for no limits, and clicked
    EXPECT_EQ(g.in.clicks, std::vector<std::string>{"Check2E"});  // same shield: Check1_1 untouched
    EXPECT_EQ(g.ctx.Settings.CurOrderNo, "2026-15");
    EXPECT_EQ(g.ctx.Settings.DefMarkFigFile, "mk240.gif");
    d.FinishDate = 0;
    entry::ShowInputData(g.ctx, g.in, -1);
    EXPECT_EQ(g.in.boxes[entry::InputBox::FinishDate], "");
}

// A design's results belong to the inputs it was made for: a changed lead number, voltage or
// current (or a shield's lead number), the shield switched or its material or size changed, the
// primaries' arrangement or a requirement the engine designs with drops all of them, in a save's
// gather that a check refuses too; a mark, a colour or an input no design reads keeps them. A
// gather refused before the changed cell (a drawing's) leaves the record, and the design, as
// they were. The shield switch and the toolbar write their flags before any gather: the gather
// compares with what the design was made for, not with the record it finds.
TEST(Gather, AChangedWindingDropsTheDesignAndAChangedMarkKeepsIt) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        bool drops;
        GatherMode mode = GatherMode::StopAtFirst;
        // What a command writes straight into the record or the settings.
        std::function<void(AppContext&)> command = [](AppContext&) {};
    };
    const auto emptied = [](Inputs& in) { in.row(InputGrid::Secondary, 0, {"", "", "", "", "", ""}); };
    const auto none = [](Inputs&) {};
    const Case cases[] = {
        {"start number", [](Inputs& in) { in.cell(InputGrid::Secondary, 0, 0, "9"); }, true},
        {"end number", [](Inputs& in) { in.cell(InputGrid::Primary, 0, 2, "P"); }, true},
        {"secondary voltage", [](Inputs& in) { in.cell(InputGrid::Secondary, 0, 4, "15"); }, true},
        {"current", [](Inputs& in) { in.cell(InputGrid::Secondary, 0, 5, "1"); }, true},
        {"primary voltage", [](Inputs& in) { in.cell(InputGrid::Primary, 0, 4, "230"); }, true},
        {"winding added",
         [](Inputs& in) {
             in.row(InputGrid::Secondary, 1, {"5", "", "6", "", "9", "0.5"});
         },
         true},
        {"winding emptied, saved", emptied, true, GatherMode::Everything},
        {"winding emptied, drawing refused", emptied, false},
        {"shield lead number", [](Inputs& in) { in.cell(InputGrid::Shield, 0, 0, "S9"); }, true},
        {"mark", [](Inputs& in) { in.cell(InputGrid::Secondary, 0, 1, "红"); }, false},
        {"mark colour", [](Inputs& in) { in.grid(InputGrid::Secondary).setCellBackColor(0, 3, 0x0000FF); },
         false},
        {"voltage typed otherwise", [](Inputs& in) { in.cell(InputGrid::Secondary, 0, 4, "12.0"); }, false},
        {"flux density", [](Inputs& in) { in.boxes[InputBox::FluxDensity] = "1.5"; }, true},
        {"frequency", [](Inputs& in) { in.boxes[InputBox::Frequency] = "60"; }, true},
        {"insulation class", [](Inputs& in) { in.cell(InputGrid::Safety, 0, 1, "F"); }, true},
        {"shield size", [](Inputs& in) { in.cell(InputGrid::Shield, 0, 3, "2"); }, true},
        {"shield material", [](Inputs& in) { in.cell(InputGrid::Shield, 0, 2, "漆包线一层"); }, true},
        {"shield switched off", none, true, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Design.StaticShield = 0; }},
        {"primaries combined", none, true, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Settings.PriCombSel = ctx.Design.PriCombined = -1; }},
        {"lamination kind", none, true, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Settings.SheetSel = ctx.Design.SheetKind = 1; }},
        {"wire table", none, true, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Design.SecLineLib = "AWG"; }},
        {"bobbin material", [](Inputs& in) { in.boxes[InputBox::BobbinMaterial] = "PA66"; }, false},
        {"no-load current", [](Inputs& in) { in.boxes[InputBox::NoLoadCurrent] = "80"; }, false},
        {"test voltage", [](Inputs& in) { in.cell(InputGrid::Safety, 2, 1, "3000"); }, false},
        // The settings the engine reads, whichever dialog writes them.
        {"winding skill", none, true, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Settings.WindSkill = 1; }},
        {"heat model", none, true, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Settings.HeatModel = -1; }},
        {"wire saving", none, true, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Settings.LineSaveOff = 1; }},
        {"iron-loss data", none, true, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Settings.PsClass = 2; }},
        {"design margin", none, true, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Settings.RegulMargin = 0.3f; }},
        {"overload range", none, true, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Settings.OverVolt = 105; }},
        {"insulation from the file", none, true, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.IsoDataSys = false; }},
        {"a wire diameter typed", none, true, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Design.PrimaryTable(0, DesignCol::PriWireDia) = 0.3f; }},
        // How a command runs, not what it makes.
        {"diameters locked", none, false, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Settings.LineDiaLock = -1; }},
        {"lead-out labels", none, false, GatherMode::StopAtFirst,
         [](AppContext& ctx) { ctx.Settings.MarkLabelSel = 2; }},
    };
    for (const Case& c : cases) {
        Gathered g;
        g.d().StaticShield = -1;
        g.in.row(InputGrid::Shield, 0, {"S1", "", "铜箔", "0.05"});
        // What the interactive design (task 3 below) read besides.
        g.in.boxes[InputBox::PriDensity] = "3";
        g.in.boxes[InputBox::SecDensity] = "3";
        g.in.boxes[InputBox::CoreSize] = "EI48";
        g.in.boxes[InputBox::StackThickness] = "16";
        ASSERT_EQ(g.gather(), 0);
        // What a design made of these windings.
        g.d().SecondaryTable(0, SecTurns) = 54;
        g.d().PrimaryTable(0, PriWireDia) = 0.25f;
        g.d().OutPower = 24;
        g.d().CoilRise = 40;
        g.d().MarkText(11) = "3";
        g.d().MarkTextX(11) = 13950;
        g.ctx.DesignTask = 3;
        g.in.boxes[InputBox::Power] = "24";
        // As a design command that completes takes them.
        g.ctx.ResultsMadeFor = designInputs(g.d(), engineSettings(g.ctx));

        c.change(g.in);
        c.command(g.ctx);
        // The diameters are the simulation sheet's inputs: they stay.
        const float diameter = g.d().PrimaryTable(0, PriWireDia);
        g.gather(c.mode);
        EXPECT_EQ(g.in.resultsDrops, c.drops ? 1 : 0) << c.what;
        EXPECT_EQ(g.d().SecondaryTable(0, SecTurns), c.drops ? 0.0f : 54.0f) << c.what;
        EXPECT_EQ(g.d().PrimaryTable(0, PriWireDia), diameter) << c.what;
        EXPECT_EQ(g.d().OutPower, c.drops ? 0.0f : 24.0f) << c.what;
        EXPECT_EQ(g.d().CoilRise, c.drops ? 0.0f : 40.0f) << c.what;
        EXPECT_EQ(g.d().MarkText(11), c.drops ? "" : "3") << c.what;
        EXPECT_EQ(g.d().MarkTextX(11), c.drops ? 0 : 13950) << c.what;
        EXPECT_EQ(g.ctx.DesignTask, c.drops ? 0 : 3) << c.what;
        EXPECT_EQ(g.in.boxes[InputBox::Power], c.drops ? "" : "24") << c.what;
        // The inputs gathered are the record's, whatever was dropped.
        EXPECT_EQ(g.d().PrimaryTable(0, PriVolt), Val(g.in.cell(InputGrid::Primary, 0, 4))) << c.what;
    }
}

// A design command clears the design before it gathers: its gather finds windings other than
// the record's but no results, and keeps the command's design task.
TEST(Gather, TheGatherOfADesignCommandDropsNothing) {
    Gathered g;
    ASSERT_EQ(g.gather(), 0);
    ClearDesign(g.d());
    g.d().MarkLabelMode = 4;
    g.ctx.DesignTask = 3;
    g.in.boxes[InputBox::PriDensity] = "2.5";
    g.in.boxes[InputBox::SecDensity] = "3";
    g.in.boxes[InputBox::CoreSize] = "EI66";
    g.in.boxes[InputBox::StackThickness] = "32";
    g.in.boxes[InputBox::Power] = "24";
    EXPECT_EQ(g.gather(), 0);
    EXPECT_EQ(g.in.resultsDrops, 0);
    EXPECT_EQ(g.ctx.DesignTask, 3);
    EXPECT_EQ(g.d().MarkLabelMode, 4);
    EXPECT_EQ(g.in.boxes[InputBox::Power], "24");
}

// A design shown from a file gathers back to the windings it shows: a lead number of two words
// and a voltage of more digits than a cell shows are no change, and its results stay.
TEST(Gather, ADesignShownFromAFileKeepsItsResults) {
    Gathered g;
    DesignRecord& d = g.d() = realisticDesign();
    d.SecLeadNo(0, 0) = fixedText("4 a", 6);
    d.SecondaryTable(1, SecVolt) = 9.0000001f;
    ASSERT_NE(entry::gridNumberText(d.SecondaryTable(1, SecVolt)), "9.0000001");
    d.SecondaryTable(1, SecTurns) = 54;
    d.OutPower = 48;
    d.MarkTextX(11) = 13950;
    entry::ShowInputData(g.ctx, g.in, d.StaticShield);
    EXPECT_EQ(g.gather(), 0);
    EXPECT_EQ(g.in.resultsDrops, 0);
    EXPECT_EQ(g.d().SecondaryTable(1, SecTurns), 54.0f);
    EXPECT_EQ(g.d().OutPower, 48.0f);
    EXPECT_EQ(g.d().MarkTextX(11), 13950);
}

// The watch reads the inputs as the screen holds them, before any gather: the shown design is
// what its results were made for, a box typed over is not, and reading them changes no cell,
// setting or field. A dropped design keeps its diameters, and its record takes the inputs as the
// screen holds them, so that the sheets show those.
TEST(Watch, ResultsGoWhenTheShownInputsDifferAndReadingThemChangesNothing) {
    Gathered g;
    DesignRecord& d = g.d() = realisticDesign();
    d.SecLeadNo(0, 0) = fixedText("4 a", 6);
    d.SecondaryTable(1, SecTurns) = 54;
    d.SecondaryTable(1, SecWireDia) = 0.4f;
    d.OutPower = 48;
    entry::ShowInputData(g.ctx, g.in, d.StaticShield);
    g.in.boxes[InputBox::Power] = "48";
    ASSERT_TRUE(g.ctx.ResultsMadeFor);
    EXPECT_TRUE(entry::shownDesignInputs(g.ctx, g.in) == *g.ctx.ResultsMadeFor);
    EXPECT_FALSE(entry::DropResultsOfChangedInputs(g.ctx, g.in));

    g.in.boxes[InputBox::Frequency] = "60";
    g.in.cell(InputGrid::Secondary, 0, 0, "4567890");  // longer than a lead number holds
    const DesignRecord before = g.d();
    const SettingsRecord settings = g.ctx.Settings;
    const std::string cell = g.in.cell(InputGrid::Secondary, 0, 0);
    EXPECT_FALSE(entry::shownDesignInputs(g.ctx, g.in) == *g.ctx.ResultsMadeFor);
    EXPECT_TRUE(g.d() == before);
    EXPECT_TRUE(g.ctx.Settings == settings);
    EXPECT_EQ(g.in.cell(InputGrid::Secondary, 0, 0), cell);

    EXPECT_TRUE(entry::DropResultsOfChangedInputs(g.ctx, g.in));
    EXPECT_EQ(g.in.resultsDrops, 1);
    EXPECT_EQ(g.d().SecondaryTable(1, SecTurns), 0.0f);
    EXPECT_EQ(g.d().OutPower, 0.0f);
    EXPECT_EQ(g.in.boxes[InputBox::Power], "");
    EXPECT_EQ(g.d().SecondaryTable(1, SecWireDia), 0.4f);
    // The record holds the inputs the screen shows, as a gather takes them, and no cell or
    // setting is written.
    EXPECT_EQ(g.d().WorkFreq, 60);
    EXPECT_EQ(Trim(g.d().SecLeadNo(0, 0)), "456789");
    EXPECT_EQ(g.in.cell(InputGrid::Secondary, 0, 0), cell);
    EXPECT_TRUE(g.ctx.Settings == settings);
    EXPECT_FALSE(entry::DropResultsOfChangedInputs(g.ctx, g.in));
    EXPECT_EQ(g.in.resultsDrops, 1);

    // Until the next design the record follows the screen, back to the value the results were
    // made for too, and the sheets are told each time; a mark waits for the next gather.
    for (const char* typed : {"55", "50"}) {
        g.in.boxes[InputBox::Frequency] = typed;
        EXPECT_FALSE(entry::DropResultsOfChangedInputs(g.ctx, g.in));
        EXPECT_EQ(g.d().WorkFreq, std::stoi(typed));
    }
    EXPECT_EQ(g.in.resultsDrops, 3);
    const std::string mark = g.d().SecLeadMark(0, 0);
    g.in.cell(InputGrid::Secondary, 0, 1, "红");
    EXPECT_FALSE(entry::DropResultsOfChangedInputs(g.ctx, g.in));
    EXPECT_EQ(g.in.resultsDrops, 3);
    EXPECT_EQ(g.d().SecLeadMark(0, 0), mark);
}

// After an interactive design, a current density, core size or stack left out of its box (empty,
// 0, no number) is what that design's gather refuses: it counts as a change, and the results go
// at once. The automatic designs read none of them, so left out after one, its results stay.
TEST(Watch, AnInputTheInteractiveDesignNeedsLeftOutDropsItsResults) {
    const std::pair<InputBox, const char*> cases[] = {
        {InputBox::PriDensity, ""},     {InputBox::PriDensity, "0"},     {InputBox::PriDensity, "abc"},
        {InputBox::SecDensity, ""},     {InputBox::SecDensity, "0"},     {InputBox::SecDensity, "abc"},
        {InputBox::StackThickness, ""}, {InputBox::StackThickness, "0"}, {InputBox::StackThickness, "abc"},
        {InputBox::CoreSize, ""},
    };
    for (const int task : {3, 1}) {
        for (const auto& [left, text] : cases) {
            const std::string what = "task " + std::to_string(task) + " '" + text + "'";
            Gathered g;
            g.in.boxes[InputBox::PriDensity] = "2.5";
            g.in.boxes[InputBox::SecDensity] = "3";
            g.in.boxes[InputBox::CoreSize] = "EI48";
            g.in.boxes[InputBox::StackThickness] = "16";
            g.ctx.DesignTask = task;
            ASSERT_EQ(g.gather(), 0);
            // As the design's exit takes them.
            g.d().OutPower = 24;
            g.in.boxes[InputBox::Power] = "24";
            g.ctx.ResultsMadeFor = designInputs(g.d(), engineSettings(g.ctx));
            ASSERT_FALSE(entry::DropResultsOfChangedInputs(g.ctx, g.in)) << what;

            g.in.boxes[left] = text;
            const bool interactive = task == 3;
            EXPECT_EQ(entry::DropResultsOfChangedInputs(g.ctx, g.in), interactive) << what;
            EXPECT_EQ(g.d().OutPower, interactive ? 0.0f : 24.0f) << what;
            EXPECT_EQ(g.in.boxes[InputBox::Power], interactive ? "" : "24") << what;
        }
    }
}

// Where the gather keeps a field in place of what the screen holds, the end of the edit shows the
// kept figure in the form the show writes it, so that box, record and file agree: in the input
// edited only, never where the gather took the text or refused it (a figure past its bound, or one
// the interactive design in hand needs left out), and with the record as it was.
TEST(KeptFigure, AnEditEndedWhereTheGatherKeptTheFieldShowsTheKeptFigure) {
    using entry::InputCell;
    using entry::InputPlace;
    const InputCell testPS{InputGrid::Safety, 2, 1}, testPC{InputGrid::Safety, 3, 1};
    struct Case {
        InputPlace typedInto;
        const char* typed;
        int task;
        InputPlace edited;
        const char* shown;  // what the input shows once the edit has ended
    };
    const Case cases[] = {
        // Kept, and shown.
        {InputBox::PriDensity, "", 0, InputBox::PriDensity, "2.5"},
        {InputBox::PriDensity, "0", 1, InputBox::PriDensity, "2.5"},
        {InputBox::PriDensity, "abc", 0, InputBox::PriDensity, "2.5"},
        {InputBox::PriDensity, "-1", 2, InputBox::PriDensity, "2.5"},
        {InputBox::SecDensity, "abc", 1, InputBox::SecDensity, "3"},
        {InputBox::CoreSize, "", 0, InputBox::CoreSize, "EI48"},
        {InputBox::StackThickness, "0", 1, InputBox::StackThickness, "16.5"},
        {InputBox::LeadLength, "", 0, InputBox::LeadLength, "150"},
        {InputBox::WeightLimit, "0", 0, InputBox::WeightLimit, "2"},
        {InputBox::HeightLimit, "abc", 3, InputBox::HeightLimit, "60"},
        {InputBox::Structure, "abc", 0, InputBox::Structure, "王字型"},
        {InputBox::FinishDate, "next week", 0, InputBox::FinishDate, "1.7.2026"},
        {InputBox::FinishDate, "", 0, InputBox::FinishDate, "1.7.2026"},
        {testPS, "0", 0, testPS, "3000"},
        {testPC, "", 3, testPC, "1500"},
        {testPC, "-5", 0, testPC, "1500"},
        // Taken or refused: as typed.
        {InputBox::PriDensity, "2", 0, InputBox::PriDensity, "2"},
        {InputBox::PriDensity, "35", 0, InputBox::PriDensity, "35"},
        {InputBox::LeadLength, "1e39", 0, InputBox::LeadLength, "1e39"},
        {testPS, "20000", 0, testPS, "20000"},
        {InputBox::PriDensity, "", 3, InputBox::PriDensity, ""},
        {InputBox::SecDensity, "0", 4, InputBox::SecDensity, "0"},
        {InputBox::StackThickness, "abc", 3, InputBox::StackThickness, "abc"},
        {InputBox::CoreSize, "", 4, InputBox::CoreSize, ""},
        // Another input's edit ended: this one is left as typed.
        {InputBox::PriDensity, "", 0, InputBox::SecDensity, ""},
        {testPS, "0", 0, testPC, "0"},
    };
    for (const Case& c : cases) {
        Gathered g;
        const std::pair<InputBox, const char*> boxes[] = {
            {InputBox::PriDensity, "2.5"},     {InputBox::SecDensity, "3"},
            {InputBox::CoreSize, "EI48"},      {InputBox::StackThickness, "16.5"},
            {InputBox::LeadLength, "150"},     {InputBox::WeightLimit, "2"},
            {InputBox::HeightLimit, "60"},     {InputBox::Structure, "王字型"},
            {InputBox::FinishDate, "1.7.2026"}};
        for (const auto& [box, text] : boxes) g.in.boxes[box] = text;
        g.in.cell(InputGrid::Safety, 2, 1, "3000");
        g.in.cell(InputGrid::Safety, 3, 1, "1500");
        g.d().OtherLimits = -1;
        ASSERT_EQ(g.gather(), 0);
        const DesignRecord gathered = g.d();
        g.ctx.DesignTask = c.task;

        const auto text = [&g](const InputPlace& place) {
            if (const InputBox* box = std::get_if<InputBox>(&place)) return g.in.boxes[*box];
            const InputCell& cell = std::get<InputCell>(place);
            return g.in.cell(cell.grid, cell.row, cell.col);
        };
        if (const InputBox* box = std::get_if<InputBox>(&c.typedInto))
            g.in.boxes[*box] = c.typed;
        else
            g.in.cell(InputGrid::Safety, std::get<InputCell>(c.typedInto).row, 1, c.typed);
        entry::showKeptFigure(g.ctx, g.in, c.edited);
        const std::string what = std::string("'") + c.typed + "' at task " + std::to_string(c.task);
        EXPECT_EQ(text(c.typedInto), c.shown) << what;
        EXPECT_TRUE(g.d() == gathered) << what;
        EXPECT_EQ(g.in.resultsDrops, 0) << what;
    }
}

// The shield switch runs once every input shows the opened design, so the gather it starts
// finds none of the previous design's secondaries, safety grid or remarks.
class ClickWatch : public Inputs {
public:
    std::string secondaryAtClick, remarkAtClick;
    void clickCheck(entry::InputCheck check) override {
        MemoryInputs::clickCheck(check);
        if (check != entry::InputCheck::StaticShield) return;
        secondaryAtClick = cell(InputGrid::Secondary, 1, 4);
        remarkAtClick = boxText(entry::InputBox::MakeNote);
    }
};

TEST(Show, AChangedShieldFlagClicksItsBoxLastAndOnce) {
    AppContext ctx;
    ctx.Design = realisticDesign();
    ClickWatch in;
    fillWithAnotherDesign(in);
    in.checks[entry::InputCheck::StaticShield] = entry::kUnchecked;
    entry::ShowInputData(ctx, in, 0);
    EXPECT_EQ(in.checks[entry::InputCheck::StaticShield], entry::kChecked);
    ASSERT_EQ(in.clicks.back(), "Check1_1");
    EXPECT_EQ(std::count(in.clicks.begin(), in.clicks.end(), "Check1_1"), 1);
    EXPECT_EQ(in.secondaryAtClick, "9");
    EXPECT_EQ(in.remarkAtClick, "生产备注");
}

// Every number input with its range: just inside both bounds (taken), just outside and far
// outside (refused with the input's message, the field keeping what it held), by the design's
// gather, which stops there, and by a save's, which reads on and returns the first refusal.
TEST(Gather, EveryNumberInputTakesItsRangeAndRefusesTheRest) {
    using entry::RangedInput;
    auto box = [](InputBox b) { return [b](Inputs& in, const std::string& t) { in.boxes[b] = t; }; };
    auto safety = [](int r) {
        return [r](Inputs& in, const std::string& t) { in.cell(InputGrid::Safety, r, 1, t); };
    };
    // The field of each input, read and set as a double.
    struct Field {
        std::function<double(const DesignRecord&)> get;
        std::function<void(DesignRecord&, double)> set;
    };
    auto single = [](float DesignRecord::*m) {
        return Field{[m](const DesignRecord& d) { return static_cast<double>(d.*m); },
                     [m](DesignRecord& d, double v) { d.*m = static_cast<float>(v); }};
    };
    auto whole = [](int32_t DesignRecord::*m) {
        return Field{[m](const DesignRecord& d) { return static_cast<double>(d.*m); },
                     [m](DesignRecord& d, double v) { d.*m = static_cast<int32_t>(v); }};
    };
    const Field shield{[](const DesignRecord& d) { return static_cast<double>(d.ShieldData(0)); },
                       [](DesignRecord& d, double v) { d.ShieldData(0) = static_cast<float>(v); }};
    struct Row {
        RangedInput input;
        std::function<void(Inputs&, const std::string&)> put;
        Field field;
        // Texts just inside the bounds with the values the field then holds, texts just
        // outside and far outside.
        std::vector<std::pair<const char*, double>> inside;
        std::vector<const char*> outside;
    };
    using enum RangedInput;
    const Row rows[] = {
        {Regulation,
         box(InputBox::Regulation),
         single(&DesignRecord::RegulTarget),
         {{"-100", 0.1f}, {"100", 40}, {"25", 25}, {"150", 40}, {"-1e30", 0.1f}, {"1e30", 40}},
         {"1e999", "-1e999"}},
        {Frequency,
         box(InputBox::Frequency),
         whole(&DesignRecord::WorkFreq),
         {{"10", 10}, {"1000", 1000}, {"9.5", 10}},
         {"9.4", "0.3", "1000.6", "1e12", "1e30"}},
        {NoLoadCurrent,
         box(InputBox::NoLoadCurrent),
         single(&DesignRecord::NoLoadCurReq),
         {{"0", 0}, {"100000", 100000}},
         {"100001", "1e30"}},
        {FluxDensity,
         box(InputBox::FluxDensity),
         single(&DesignRecord::FluxDensity),
         {{"0.0625", 0.0625f}, {"0.59", 0.59f}, {"0.6", 0.6f}, {"2", 2}},
         {"0.062", "0.052", "0.05", "0.049", "2.01", "1e10", "1e30"}},
        {PriDensity,
         box(InputBox::PriDensity),
         single(&DesignRecord::PriDensity),
         {{"0.1", 0.1f}, {"30", 30}},
         {"0.09", "30.1", "1e30"}},
        {SecDensity,
         box(InputBox::SecDensity),
         single(&DesignRecord::SecDensity),
         {{"0.1", 0.1f}, {"30", 30}},
         {"0.09", "30.1", "1e30"}},
        {StackThickness,
         box(InputBox::StackThickness),
         single(&DesignRecord::StackThick),
         {{"1", 1}, {"500", 500}},
         {"0.9", "500.1", "1e30"}},
        {LeadLength,
         box(InputBox::LeadLength),
         single(&DesignRecord::LeadLength),
         {{"0.5", 0.5}, {"10000", 10000}},
         {"10001", "1e30"}},
        {WeightLimit,
         box(InputBox::WeightLimit),
         single(&DesignRecord::WeightLimit),
         {{"0.1", 0.1f}, {"1000", 1000}},
         {"1001", "1e30"}},
        {LengthLimit,
         box(InputBox::LengthLimit),
         single(&DesignRecord::LengthLimit),
         {{"1", 1}, {"2000", 2000}},
         {"2001", "1e30"}},
        {WidthLimit,
         box(InputBox::WidthLimit),
         single(&DesignRecord::WidthLimit),
         {{"1", 1}, {"2000", 2000}},
         {"2001", "1e30"}},
        {HeightLimit,
         box(InputBox::HeightLimit),
         single(&DesignRecord::HeightLimit),
         {{"1", 1}, {"2000", 2000}},
         {"2001", "1e30"}},
        {Quantity,
         box(InputBox::Quantity),
         whole(&DesignRecord::Quantity),
         {{"0", 0}, {"2147483647", 2147483647.0}, {"100", 100}},
         {"-1", "2147483648", "99999999999", "1e30"}},
        {Ambient, safety(1), whole(&DesignRecord::Ambient), {{"1", 1}, {"100", 100}}, {"101", "1e12"}},
        {TestVoltPS,
         safety(2),
         whole(&DesignRecord::TestVoltPS),
         {{"1", 1}, {"10000", 10000}},
         {"10001", "1e12"}},
        {TestVoltPC,
         safety(3),
         whole(&DesignRecord::TestVoltPC),
         {{"1", 1}, {"10000", 10000}},
         {"10001", "1e12"}},
        {ShieldSize,
         [](Inputs& in, const std::string& t) { in.cell(InputGrid::Shield, 0, 3, t); },
         shield,
         {{"0.03", 0.03f}, {"10", 10}},
         {"10.1", "1e30"}},
    };
    ASSERT_EQ(std::size(rows), entry::valueRanges().size());
    constexpr double kHeld = 7;
    auto prepared = [&](const Row& row, const char* text) {
        auto g = std::make_unique<Gathered>();
        g->d().OtherLimits = -1;
        g->d().StaticShield = -1;
        g->ctx.DesignTask = 3;  // an interactive design reads every box
        g->in.boxes[InputBox::PriDensity] = "3";
        g->in.boxes[InputBox::SecDensity] = "3";
        g->in.boxes[InputBox::CoreSize] = "EI48";
        g->in.boxes[InputBox::StackThickness] = "16";
        row.field.set(g->d(), kHeld);
        row.put(g->in, text);
        return g;
    };
    // Whether typing `text` after a design made on the row's first value within drops the design's
    // results, as the watch judges it before any gather.
    auto dropsAfter = [&](const Row& row, const char* text) {
        auto g = prepared(row, row.inside.front().first);
        EXPECT_EQ(g->gather(), 0);
        g->d().OutPower = 24;
        g->d().CoilRise = 40;
        g->ctx.ResultsMadeFor = entry::shownDesignInputs(g->ctx, g->in);
        row.put(g->in, text);
        return entry::DropResultsOfChangedInputs(g->ctx, g->in);
    };
    int dropping = 0;
    for (const Row& row : rows) {
        const entry::ValueRange& range = entry::valueRange(row.input);
        // A value refused is a change as a value taken is: the results of a design go when the
        // input shapes a design, and stay when it shapes none.
        const auto taken = std::find_if(row.inside.begin(), row.inside.end(), [&](const auto& in) {
            return in.second != row.inside.front().second;
        });
        ASSERT_NE(taken, row.inside.end()) << range.control;
        const bool takenDrops = dropsAfter(row, taken->first);
        dropping += takenDrops ? 1 : 0;
        for (const char* text : row.outside)
            EXPECT_EQ(dropsAfter(row, text), takenDrops) << range.control << " '" << text << "'";
        for (const auto& [text, value] : row.inside) {
            auto g = prepared(row, text);
            EXPECT_EQ(g->gather(), 0) << range.control << " '" << text << "'";
            EXPECT_FLOAT_EQ(static_cast<float>(row.field.get(g->d())), static_cast<float>(value))
                << range.control << " '" << text << "'";
        }
        for (const char* text : row.outside) {
            const std::string what = std::string(range.control) + " '" + text + "'";
            auto g = prepared(row, text);
            EXPECT_EQ(g->gather(), range.message.number()) << what;
            EXPECT_EQ(row.field.get(g->d()), kHeld) << what;
            // A save's gather reads every input, and says which number it refused.
            auto s = prepared(row, text);
            s->ctx.LastMessageCode = 0;
            const Problem refused = entry::GetInputData(s->ctx, s->in, GatherMode::Everything);
            EXPECT_EQ(refused, Problem{range.message}) << what;
            EXPECT_EQ(row.field.get(s->d()), kHeld) << what;
            EXPECT_EQ(s->d().CoreMaterial, "DW36050") << what << ": the gather read on";
        }
    }
    EXPECT_EQ(dropping, 8);  // regulation, frequency, flux and current densities, stack, ambient, shield
    // A save with every number within returns no refusal.
    Gathered ok;
    EXPECT_FALSE(entry::GetInputData(ok.ctx, ok.in, GatherMode::Everything));
}

}  // namespace
}  // namespace kolvar::test
