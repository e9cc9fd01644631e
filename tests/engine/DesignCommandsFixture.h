// Set-up shared by the design-command tests and the design benchmark: a stand-in for the
// main window that shows a scripted requirement set in memory and gathers it with the
// window's own rules (entry/InputRules.h),
// the program state opened on a program folder (settings, wire, grade, core-size, core and
// bobbin tables of a core family), and a few realistic requirement sets.
//
// Header only and free of GoogleTest, so that the benchmark can use it too.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/Material.h"
#include "engdata/Thermal.h"
#include "engdata/Wires.h"
#include "engine/DesignCommands.h"
#include "engine/DesignEngine.h"
#include "entry/InputRules.h"
#include "record/StructureCode.h"
#include "shell/SettingsFile.h"
#include "support/MemoryInputs.h"

namespace kolvar::test {

// One row of a winding grid as the user types it.
struct GridRow {
    std::string start;
    std::string end;
    double volt = 0;
    double cur = 0;  // secondaries only
};

// The requirement inputs of the main window that a design reads.
struct RequirementSet {
    std::string name;
    std::vector<GridRow> primaries;
    std::vector<GridRow> secondaries;
    bool staticShield = false;
    std::array<std::string, 2> shieldNo{"", ""};
    std::array<std::string, 2> shieldMatl{"", ""};
    std::array<double, 2> shieldSize{0, 0};
    std::string isoClass = "B";
    double ambient = 40;
    double regul = 10;
    double freq = 50;
    double noLoad = 50;
    std::string material = "DW36050";
    std::string structure = "工字型";
    double flux = 1.4;
    double priDensity = 2.5;
    double secDensity = 3;
    std::string coreSpec;  // the interactive designs need these two
    double stack = 0;
    std::string windMethod = "顺绕";
};

inline int structureOf(const std::string& text) {
    if (text == "工字型") return 1;
    if (text == "王字型") return 2;
    if (text == "抽屉式") return 3;
    return 0;
}

// The main window: the gather follows the window's rules for the inputs above (first-row
// checks, dropped rows, cut lead numbers, clamps and defaults); the rest is recorded.
class CommandsHost : public EngineHost {
public:
    RequirementSet req;
    std::vector<std::pair<int, std::string>> lockedPri, lockedSec;  // (row, cell text)
    int userMaterialCode = 0;

    std::vector<int> shownCodes;
    int sheetsShown = 0;
    int bobbinDialogs = 0;
    std::vector<std::pair<std::string, std::string>> boxes;

    void reset() {
        shownCodes.clear();
        sheetsShown = 0;
        bobbinDialogs = 0;
        boxes.clear();
    }
    std::string box(const std::string& name) const {
        std::string last;
        for (const auto& b : boxes)
            if (b.first == name) last = b.second;
        return last;
    }

    void openBobbinDialog(AppContext&) override { ++bobbinDialogs; }
    void openUserMaterialDialog(AppContext& ctx) override { ctx.LastMessageCode = userMaterialCode; }
    void clearMakeSheet(AppContext&) override {}
    void drawElecFig(AppContext& ctx) override {
        DesignRecord& d = ctx.Design;
        if (d.PrimaryTable(0, DesignCol::PriVolt) > 0 && d.SecondaryTable(0, DesignCol::SecVolt) > 0 &&
            d.SecondaryTable(0, DesignCol::SecCur) > 0) {
            d.PriStrucCode = PrimaryStructureCode(d);
            d.SecStrucCode = SecondaryStructureCode(d);
        }
    }
    void setBoxText(AppContext&, EngineBox box, const std::string& text) override {
        boxes.emplace_back(std::string(engineBoxName(box)), text);
    }
    void parkFloatEditor(AppContext&) override {}
    std::string lockedWireText(AppContext&, WindingSide side, int row) override {
        for (const auto& c : side == WindingSide::Primary ? lockedPri : lockedSec)
            if (c.first == row) return c.second;
        return std::string();
    }
    void showSimulationSheet(AppContext&) override { ++sheetsShown; }
    void showMessage(AppContext& ctx) override {
        shownCodes.push_back(ctx.LastMessageCode);
        ctx.LastMessageCode = 0;
    }

    // The inputs the window would show for `req`, gathered by the window's own rules. The
    // surface writes no settings file, so a benchmark measures the design alone.
    MemoryInputs inputs;

    void getInputData(AppContext& ctx) override {
        fillInputs(inputs, req);
        entry::GetInputData(ctx, inputs);
    }

    static std::string number(double v) { return v > 0 ? Str(CSng(v)) : std::string(); }

    static void fillInputs(MemoryInputs& in, const RequirementSet& q) {
        using entry::InputGrid;
        auto row = [&](InputGrid g, int r, const GridRow& w, bool current) {
            in.cell(g, r, 0, w.start);
            in.cell(g, r, 2, w.end);
            in.cell(g, r, 4, number(w.volt));
            if (current) in.cell(g, r, 5, number(w.cur));
        };
        for (int r = 0; r < 4; ++r)
            row(InputGrid::Primary, r, r < static_cast<int>(q.primaries.size()) ? q.primaries[r] : GridRow{},
                false);
        for (int r = 0; r < 12; ++r)
            row(InputGrid::Secondary, r,
                r < static_cast<int>(q.secondaries.size()) ? q.secondaries[r] : GridRow{}, true);
        for (int r = 0; r < 2; ++r) {
            in.cell(InputGrid::Shield, r, 0, q.shieldNo[r]);
            in.cell(InputGrid::Shield, r, 2, q.shieldMatl[r]);
            in.cell(InputGrid::Shield, r, 3, number(q.shieldSize[r]));
        }
        in.cell(InputGrid::Safety, 0, 1, q.isoClass);
        in.cell(InputGrid::Safety, 1, 1, number(q.ambient));
        in.boxes["txtBio"] = number(q.regul);
        in.boxes["txtFrq"] = number(q.freq);
        in.boxes["txtCurNo"] = number(q.noLoad);
        in.boxes["txtIrLib"] = q.material;
        in.boxes["txtStrucE"] = q.structure;
        in.boxes["txtMatelE"] = "PBT";
        in.boxes["txtLeadMode"] = "焊针";
        in.boxes["txtB"] = number(q.flux);
        in.boxes["txtJY"] = number(q.priDensity);
        in.boxes["txtJF"] = number(q.secDensity);
        in.boxes["txtIrSpecE"] = q.coreSpec;
        in.boxes["txtIrWidthE"] = number(q.stack);
        in.boxes["txtMakeModule"] = q.windMethod;
    }
};

// The window's switch of the bobbin-structure and shield inputs before a command runs.
inline void applyRequirements(AppContext& ctx, CommandsHost& host, const RequirementSet& q) {
    host.req = q;
    const int s = structureOf(q.structure);
    if (s != 0) {
        ctx.Settings.DefBobbinStruc = s;
        ctx.Design.BobbinStruc = s;
    }
    ctx.Design.StaticShield = q.staticShield ? -1 : 0;
}

// The program state as the main window has it after start-up on the program folder `dir`
// (ending with "/"), with the core family chosen. False when a load left a code.
// The four design commands (F5, F7, F6, F8).
enum class Cmd { AutoKv, AutoE, AltKv, AltE };

inline void runDesignCommand(DesignCommands& cmd, Cmd c) {
    switch (c) {
        case Cmd::AutoKv:
            cmd.mnuTaskAuto_Click();
            break;
        case Cmd::AutoE:
            cmd.mnuTaskAutoE_Click();
            break;
        case Cmd::AltKv:
            cmd.mnuTaskAlt_Click();
            break;
        case Cmd::AltE:
            cmd.mnuTaskAltE_Click();
            break;
    }
}

inline bool openProgram(AppContext& ctx, const std::string& dir, int family = 1) {
    ctx.Dirs.setProgramDir(dir);
    if (!KolvarModule::LoadSettings(ctx.Dirs.DataDir, ctx.Dirs.ProgramDir, ctx.Settings, ctx.Design,
                                    ctx.LastMessageCode))
        return false;
    mdlData::InitMaterialTable(ctx);
    ctx.Design.CoreFamily = family;
    ctx.Design.IsoTable = family == 1   ? ctx.Settings.IsoCfgEI
                          : family == 2 ? ctx.Settings.IsoCfgEIF
                                        : ctx.Settings.IsoCfgGEB;
    mdlData::LoadIsoMt(ctx);
    if (ctx.LastMessageCode != 0) return false;
    mdlData::LoadLineLib(ctx);
    if (ctx.LastMessageCode != 0) return false;
    mdlData::LoadSizeDat(ctx);
    if (ctx.LastMessageCode == 0) mdlData::LoadSysIron(ctx);
    if (ctx.LastMessageCode == 0) mdlData::LoadBobbinLib(ctx);
    if (ctx.LastMessageCode != 0) return false;
    ctx.IsoDataSys = true;
    return true;
}

// ---- Realistic requirement sets ----

// 5 VA: 220 V to 12 V 0.42 A.
inline RequirementSet smallSupply() {
    RequirementSet q;
    q.name = "5VA";
    q.primaries = {{"1", "2", 220}};
    q.secondaries = {{"3", "4", 12, 0.42}};
    q.coreSpec = "EI48";
    q.stack = 25;
    return q;
}

// 50 VA: 220 V to 24 V 1.2 A, 15 V 0.8 A and 9 V 0.5 A.
inline RequirementSet mediumThreeOutputs() {
    RequirementSet q;
    q.name = "50VA";
    q.primaries = {{"1", "2", 220}};
    q.secondaries = {{"3", "4", 24, 1.2}, {"5", "6", 15, 0.8}, {"7", "8", 9, 0.5}};
    q.coreSpec = "EI75";
    q.stack = 38;
    return q;
}

// 30 VA with a tapped primary (240 / 220 V on one winding), a tapped secondary (2 x 9 V,
// 1.5 A / 1 A), a third output and both electrostatic shields, on a two-section bobbin.
inline RequirementSet mediumTappedShielded() {
    RequirementSet q;
    q.name = "30VA-taps-shield";
    q.primaries = {{"1", "3", 240}, {"2", "3", 220}};
    q.secondaries = {{"4", "6", 18, 1.5}, {"5", "6", 9, 1.0}, {"7", "8", 6.3, 1.0}};
    q.staticShield = true;
    q.shieldNo = {"S1", "S2"};
    q.shieldMatl = {"铜箔", "铜箔"};
    q.shieldSize = {0.05, 0.05};
    q.structure = "王字型";
    q.coreSpec = "EI84";
    q.stack = 35;
    return q;
}

// 300 VA: 220 V to 36 V 6 A and 12 V 2 A, class F.
inline RequirementSet largeTwoOutputs() {
    RequirementSet q;
    q.name = "300VA";
    q.primaries = {{"1", "2", 220}};
    q.secondaries = {{"3", "4", 36, 6}, {"5", "6", 12, 2}};
    q.isoClass = "F";
    q.coreSpec = "EI120";
    q.stack = 50;
    return q;
}

inline std::vector<RequirementSet> realisticSets() {
    return {smallSupply(), mediumThreeOutputs(), mediumTappedShielded(), largeTwoOutputs()};
}

}  // namespace kolvar::test
