/*
 * Builds the state a design command needs without the window. A scripted requirement set is
 * written into in-memory inputs and read back by the entry rules. The bobbin structure and shield
 * switches are set on the context, and the program's tables are loaded in order from a program
 * folder. A command is then run through one of four menu handlers. applyRequirements stores the
 * set in the host, whose gather hook fills and reads the inputs only when a command asks, so the
 * set must be applied before the command runs.
 */
#include "support/DesignCommandsFixture.h"

namespace kolvar::test {

// The three known structure texts give 1, 2 and 3. Any other text, an empty one included, gives 0,
// which applyRequirements takes as leaving the bobbin structure as it is.
int structureOf(const std::string& text) {
    if (text == "工字型") return 1;
    if (text == "王字型") return 2;
    if (text == "抽屉式") return 3;
    return 0;
}

CommandsHost::CommandsHost() {
    // The hook refills the memory inputs from `req` on every gather, so a `req` changed between
    // commands is the one the next command reads. It captures `this`, which is why the host cannot
    // be copied or assigned: a copy would keep a hook writing to the original's inputs.
    gather = [this](AppContext& ctx) {
        fillInputs(inputs, req);
        (void)entry::GetInputData(ctx, inputs);  // a refused number is the pending code too
    };
}

std::string CommandsHost::number(double v) {
    // Zero and below give an empty text, as if the box were left blank, so unset fields such as a
    // primary's current or a zero shield size stay empty. A positive value is narrowed to single
    // precision before it becomes text, as a typed number would be.
    return v > 0 ? Str(CSng(v)) : std::string();
}

void CommandsHost::fillInputs(MemoryInputs& in, const RequirementSet& q) {
    using entry::InputGrid;
    // Writes one winding row: columns 0 and 2 take the lead numbers and 4 the voltage. Column 5
    // takes the current only for secondaries, and the columns between are left alone.
    auto row = [&](InputGrid g, int r, const GridRow& w, bool current) {
        in.cell(g, r, 0, w.start);
        in.cell(g, r, 2, w.end);
        in.cell(g, r, 4, number(w.volt));
        if (current) in.cell(g, r, 5, number(w.cur));
    };
    // All four primary and all twelve secondary rows are written, with an empty GridRow past the
    // set's own rows. Rows left over from an earlier set are therefore blanked rather than kept.
    for (int r = 0; r < 4; ++r)
        row(InputGrid::Primary, r, r < static_cast<int>(q.primaries.size()) ? q.primaries[r] : GridRow{},
            false);
    for (int r = 0; r < 12; ++r)
        row(InputGrid::Secondary, r,
            r < static_cast<int>(q.secondaries.size()) ? q.secondaries[r] : GridRow{}, true);
    // Both shield rows are written even when staticShield is false; whether the shields are used
    // is switched separately by applyRequirements.
    for (int r = 0; r < 2; ++r) {
        in.cell(InputGrid::Shield, r, 0, q.shieldNo[r]);
        in.cell(InputGrid::Shield, r, 2, q.shieldMatl[r]);
        in.cell(InputGrid::Shield, r, 3, number(q.shieldSize[r]));
    }
    in.cell(InputGrid::Safety, 0, 1, q.isoClass);
    in.cell(InputGrid::Safety, 1, 1, number(q.ambient));
    in.boxes[entry::InputBox::Regulation] = number(q.regul);
    in.boxes[entry::InputBox::Frequency] = number(q.freq);
    in.boxes[entry::InputBox::NoLoadCurrent] = number(q.noLoad);
    in.boxes[entry::InputBox::CoreMaterial] = q.material;
    in.boxes[entry::InputBox::Structure] = q.structure;
    // Bobbin material and lead mode are the same for every set.
    in.boxes[entry::InputBox::BobbinMaterial] = "PBT";
    in.boxes[entry::InputBox::LeadMode] = "焊针";
    in.boxes[entry::InputBox::FluxDensity] = number(q.flux);
    in.boxes[entry::InputBox::PriDensity] = number(q.priDensity);
    in.boxes[entry::InputBox::SecDensity] = number(q.secDensity);
    in.boxes[entry::InputBox::CoreSize] = q.coreSpec;
    in.boxes[entry::InputBox::StackThickness] = number(q.stack);
    in.boxes[entry::InputBox::WindMethod] = q.windMethod;
}

// A known structure sets both the default and the current bobbin structure, and an unknown one
// leaves both as they were. StaticShield is -1 when on and 0 when off.
void applyRequirements(AppContext& ctx, CommandsHost& host, const RequirementSet& q) {
    host.req = q;
    const int s = structureOf(q.structure);
    if (s != 0) {
        ctx.Settings.DefBobbinStruc = s;
        ctx.Design.BobbinStruc = s;
    }
    ctx.Design.StaticShield = q.staticShield ? -1 : 0;
}

void runDesignCommand(DesignCommands& cmd, Cmd c) {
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

// Each load reports through LastMessageCode, and the first nonzero code stops the rest and gives
// false. The settings load can also fail outright. The core family picks its table config: 1 takes
// IsoCfgEI, 2 takes IsoCfgEIF, and any other value takes IsoCfgGEB. IsoDataSys is set only when
// every load succeeded.
bool openProgram(AppContext& ctx, const std::string& dir, int family) {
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

// Each builder sets only the fields it names; the rest keep RequirementSet's defaults, such as 50
// Hz, 1.4 T and class B.
RequirementSet smallSupply() {
    RequirementSet q;
    q.name = "5VA";
    q.primaries = {{"1", "2", 220}};
    q.secondaries = {{"3", "4", 12, 0.42}};
    q.coreSpec = "EI48";
    q.stack = 25;
    return q;
}

RequirementSet mediumThreeOutputs() {
    RequirementSet q;
    q.name = "50VA";
    q.primaries = {{"1", "2", 220}};
    q.secondaries = {{"3", "4", 24, 1.2}, {"5", "6", 15, 0.8}, {"7", "8", 9, 0.5}};
    q.coreSpec = "EI75";
    q.stack = 38;
    return q;
}

RequirementSet mediumTappedShielded() {
    RequirementSet q;
    q.name = "30VA-taps-shield";
    // The two primaries share lead 3 and the first two secondaries share lead 6, which makes the
    // tapped windings. The structure text gives bobbin structure 2 through structureOf.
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

RequirementSet largeTwoOutputs() {
    RequirementSet q;
    q.name = "300VA";
    q.primaries = {{"1", "2", 220}};
    q.secondaries = {{"3", "4", 36, 6}, {"5", "6", 12, 2}};
    q.isoClass = "F";
    q.coreSpec = "EI120";
    q.stack = 50;
    return q;
}

std::vector<RequirementSet> realisticSets() {
    return {smallSupply(), mediumThreeOutputs(), mediumTappedShielded(), largeTwoOutputs()};
}

}  // namespace kolvar::test
