/*
 * Drives the pick-list entry rules through both entry paths: a pick committed from the list
 * (cboFloat_Click) and typed text (cboFloat_Change). They run against FakeTargets, which records
 * boxes, grids, change hooks, writes and saves. Each test builds a target from a frame and control
 * name, runs one path, then checks the written text, the design record, the settings and the save
 * count. A second run inside a DesignWatch shows the design is marked only when what the pick list
 * serves actually changed. The bare rules always leave designDirty false.
 */
#include <gtest/gtest.h>

#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "entry/FakeTargets.h"
#include "entry/PickListRules.h"
#include "entry/WindingRules.h"

using namespace kolvar;
using kolvar::entry::EditTarget;
using kolvar::test::FakeTargets;
using kolvar::uikit::TextGrid;

namespace {

// Chooses which of the two entry handlers run calls; many cases are checked on both, so a rule
// kept on one path and dropped on the other shows up as a failing row.
enum class Path { Commit, Typing };

void run(Path p, AppContext& ctx, const EditTarget& t, FakeTargets& targets, const std::string& text) {
    if (p == Path::Commit)
        entry::cboFloat_Click(ctx, t, targets, text);
    else
        entry::cboFloat_Change(ctx, t, targets, text);
}

// What the pick list serves, as the window's watch compares it: every box and every grid.
std::string served(FakeTargets& targets) {
    // Every box text is followed by one separator byte and every grid image by another, so texts
    // moving between neighbouring targets still change the string the watch compares.
    std::string s;
    for (entry::InputBox b : entry::kInputBoxes) s += targets.boxText(b) + '\x1e';
    for (auto& [which, g] : targets.grids) s += entry::cellImage(g) + '\x1d';
    return s;
}

// A path run as the window runs the user's pick or keystroke: inside the design watch over what
// the pick list serves. The rules mark nothing themselves; the watch decides.
void runAsTheUser(Path p, AppContext& ctx, const EditTarget& t, FakeTargets& targets,
                  const std::string& text) {
    // The watch snapshots what the pick list serves at construction, so it must exist before run;
    // built afterwards it would compare the edited state with itself and never mark.
    const DesignWatch watch(ctx, [&targets] { return served(targets); });
    run(p, ctx, t, targets, text);
    // Compares the served string again and marks the design only if it differs from the snapshot.
    watch.mark(ctx);
}

// Grid targets carry the edited row and column in addition to the frame and grid names.
EditTarget cell(const char* frame, const char* grid, int row, int col) {
    EditTarget t;
    t.mActFraName = frame;
    t.mActCtlName = grid;
    t.mRow = row;
    t.mCol = col;
    return t;
}

// Box targets set only frame and control name; row and column stay at EditTarget's defaults.
EditTarget boxTarget(const char* frame, const char* box) {
    EditTarget t;
    t.mActFraName = frame;
    t.mActCtlName = box;
    return t;
}

}  // namespace

TEST(PickListRules, SharedRules) {
    // asciiOnly drops non-ASCII characters but keeps spaces, so text made only of non-ASCII
    // characters becomes empty.
    EXPECT_EQ(entry::asciiOnly(" 12中 "), " 12 ");
    EXPECT_EQ(entry::asciiOnly("℃中文"), "");
    EXPECT_TRUE(entry::startsWithAscii("1中"));
    EXPECT_FALSE(entry::startsWithAscii("中1"));
    EXPECT_FALSE(entry::startsWithAscii(""));
    // Only a leading dot gets a zero; text already starting with a digit, and empty text, come
    // back unchanged.
    EXPECT_EQ(entry::withLeadingZero(".5"), "0.5");
    EXPECT_EQ(entry::withLeadingZero("0.5"), "0.5");
    EXPECT_EQ(entry::withLeadingZero(""), "");
    // Pins the ambient reading: 24.6 gives 25 but 24.5 gives 40, 35 is raised to 40, " 5 5" reads
    // as 55, "70℃" as 70, and empty or unreadable text falls back to 40.
    const std::pair<const char*, int> ambients[] = {{"25", 25}, {"35", 40},   {"24.6", 25}, {"24.5", 40},
                                                    {"", 40},   {" 5 5", 55}, {"70℃", 70},  {"abc", 40}};
    for (const auto& [text, a] : ambients) EXPECT_EQ(entry::ambientOf(text), a) << text;
}

// The grid cells by path: target x path x text gives the cell text and its alignment; the design
// is marked, through the watch, exactly when the cell shows another text, on every grid.
TEST(PickListRules, GridCellsFollowTheDifferenceTable) {
    // before is the cell text ahead of the edit; cell is the text expected after it.
    struct Case {
        const char* frame;
        const char* grid;
        int row, col;
        Path path;
        const char* before;
        const char* text;
        const char* cell;
    };
    // Filtering to nothing does not behave alike across columns: primary column 0 keeps "3" when
    // the filtered text is empty, while column 1 replaces "红" with an empty cell. Rows are
    // therefore kept per column and path.
    const Case cases[] = {
        // primary windings: lead numbers and voltage filtered and trimmed on a pick, as typed
        {"fraTable", "MSFlexGrid1", 0, 0, Path::Commit, "", " 12中 ", "12"},
        {"fraTable", "MSFlexGrid1", 0, 0, Path::Commit, "3", "中文", ""},
        {"fraTable", "MSFlexGrid1", 0, 0, Path::Commit, "3", "   ", "3"},
        {"fraTable", "MSFlexGrid1", 1, 2, Path::Commit, "5", "5", "5"},
        {"fraTable", "MSFlexGrid1", 0, 1, Path::Commit, "", " 红 ", "红"},
        {"fraTable", "MSFlexGrid1", 0, 1, Path::Commit, "红", "  ", ""},
        {"fraTable", "MSFlexGrid1", 0, 0, Path::Typing, "3", "中1", "3"},
        {"fraTable", "MSFlexGrid1", 0, 1, Path::Typing, "", "中1", "中1"},
        {"fraTable", "MSFlexGrid1", 0, 4, Path::Typing, "220", "2201", "2201"},
        {"fraTable", "MSFlexGrid1", 0, 4, Path::Typing, "220", "220", "220"},
        {"fraTable", "MSFlexGrid1", 0, 4, Path::Commit, "", ".5", ".5"},
        // shields
        {"fraTable", "MSFlexGrid2", 0, 0, Path::Commit, "", " 7 ", "7"},
        {"fraTable", "MSFlexGrid2", 0, 0, Path::Commit, "7", " 7 ", "7"},
        {"fraTable", "MSFlexGrid2", 1, 3, Path::Commit, "", ".5", "0.5"},
        {"fraTable", "MSFlexGrid2", 1, 3, Path::Typing, "", ".5", "0.5"},
        {"fraTable", "MSFlexGrid2", 1, 2, Path::Typing, "", "中", ""},
        {"fraTable", "MSFlexGrid2", 1, 2, Path::Commit, "", " 铜箔 ", " 铜箔 "},
        // secondaries
        {"fraTable", "MSFlexGrid3", 3, 4, Path::Commit, "", ".5", "0.5"},
        {"fraTable", "MSFlexGrid3", 3, 4, Path::Typing, "", ".5", "0.5"},
        {"fraTable", "MSFlexGrid3", 3, 5, Path::Commit, "", ".5", "0.5"},
        {"fraTable", "MSFlexGrid3", 3, 1, Path::Commit, "", ".5", "0.5"},
        {"fraTable", "MSFlexGrid3", 3, 1, Path::Typing, "", ".5", ".5"},
        {"fraTable", "MSFlexGrid3", 3, 2, Path::Commit, "", "8中", "8"},
        {"fraTable", "MSFlexGrid3", 3, 4, Path::Commit, "12", "  ", "12"},
        {"fraTable", "MSFlexGrid3", 3, 0, Path::Typing, "1", "中", "1"},
        // safety grid: the dot rule in columns 1 to 3 on a pick, column 3 only when typed
        {"fraSafe", "MSFlexGrid4", 4, 1, Path::Commit, "", ".4", "0.4"},
        {"fraSafe", "MSFlexGrid4", 4, 1, Path::Typing, "", ".4", ".4"},
        {"fraSafe", "MSFlexGrid4", 2, 2, Path::Commit, "", ".4", "0.4"},
        {"fraSafe", "MSFlexGrid4", 2, 3, Path::Typing, "", ".4", "0.4"},
        {"fraSafe", "MSFlexGrid4", 2, 3, Path::Commit, "", "0.4", "0.4"},
        {"fraSafe", "MSFlexGrid4", 2, 0, Path::Commit, "绝缘等级", "x", "绝缘等级"},
    };
    for (const Case& c : cases) {
        AppContext ctx;
        FakeTargets targets;
        // inputGridNamed maps the control name to its InputGrid and is dereferenced, so every case
        // must name a grid it knows.
        TextGrid& g = targets.grids[*entry::inputGridNamed(c.grid)];
        g.setTextMatrix(c.row, c.col, c.before);
        run(c.path, ctx, cell(c.frame, c.grid, c.row, c.col), targets, c.text);
        const std::string what = std::string(c.grid) + " col " + std::to_string(c.col) + " '" + c.text + "'";
        EXPECT_EQ(g.TextMatrix(c.row, c.col), c.cell) << what;
        // The bare rule run must leave the mark alone; marking belongs to the watch alone.
        EXPECT_FALSE(ctx.designDirty()) << what << ": the rules mark nothing by hand";
        // The same edit as the window runs it, on the cell as it was.
        AppContext watched;
        FakeTargets again;
        TextGrid& h = again.grids[*entry::inputGridNamed(c.grid)];
        h.setTextMatrix(c.row, c.col, c.before);
        runAsTheUser(c.path, watched, cell(c.frame, c.grid, c.row, c.col), again, c.text);
        // Marked exactly when the text changes. For example, shield column 0 holding "7" with " 7
        // " picked trims to "7", leaves the cell as it was and stays unmarked.
        EXPECT_EQ(watched.designDirty(), std::string(c.cell) != c.before) << what;
        // Alignment and cursor are only checked for edits that changed the cell, since an
        // unchanged cell may not be touched at all.
        if (g.TextMatrix(c.row, c.col) != c.before) {
            // Safety grid column 2 is the single left-aligned column; every other edited cell is
            // centred.
            const bool left = std::string(c.grid) == "MSFlexGrid4" && c.col == 2;
            EXPECT_EQ(g.cellAlignment(c.row, c.col),
                      left ? TextGrid::AlignLeftCenter : TextGrid::AlignCenterCenter)
                << what;
            // A changing edit also moves the grid's current cell to the edited one.
            EXPECT_EQ(g.Row(), c.row) << what;
            EXPECT_EQ(g.Col(), c.col) << what;
        }
    }
}

TEST(PickListRules, AmbientCellSetsTheDesignTheSettingsAndSavesThem) {
    struct Case {
        Path path;
        const char* text;
        int ambient;
    };
    // Same numbers as the shared ambient table, now applied to safety cell row 1, column 1 on both
    // paths.
    const Case cases[] = {{Path::Commit, "25", 25},   {Path::Typing, "35", 40}, {Path::Typing, "24.6", 25},
                          {Path::Commit, "24.5", 40}, {Path::Typing, "", 40},   {Path::Commit, "70", 70}};
    for (const Case& c : cases) {
        AppContext ctx;
        FakeTargets targets;
        run(c.path, ctx, cell("fraSafe", "MSFlexGrid4", 1, 1), targets, c.text);
        // The cell keeps the raw text; only the design and settings get the reading.
        EXPECT_EQ(targets.grids[entry::InputGrid::Safety].TextMatrix(1, 1), c.text);
        EXPECT_EQ(ctx.Design.Ambient, c.ambient) << c.text;
        // LastSafety(1) stores the ambient as decimal text, so "35" is saved as "40".
        EXPECT_EQ(ctx.Settings.LastSafety(1), std::to_string(c.ambient));
        // Each edit of that cell saves exactly once, whichever path ran it.
        EXPECT_EQ(targets.saves, 1);
    }
    // Another safety cell saves nothing.
    AppContext ctx;
    FakeTargets targets;
    // Row 2 of the same column is another cell, so nothing is saved.
    entry::cboFloat_Click(ctx, cell("fraSafe", "MSFlexGrid4", 2, 1), targets, "25");
    EXPECT_EQ(targets.saves, 0);
}

TEST(PickListRules, TypePickBringsTheFamilyOtherPicksWriteTheirBoxAlone) {
    AppContext ctx;
    ctx.Settings.IsoCfgEIF = "CfgDef";
    ctx.Settings.CoreMatEIF = "50WW1000";
    ctx.Settings.CoreMatGEB = "DW36050";
    FakeTargets targets;
    int switches = 0;
    // Counts the type box's change hook, which both entry paths fire.
    targets.onChange[entry::InputBox::Type] = [&] { ++switches; };
    // Picking a type sets core family, iron library and insulation table, and fills the core
    // material box from the settings' EIF material.
    entry::cboFloat_Click(ctx, boxTarget("fraNormal", "txtType"), targets, "EI型单相变压器(常用)");
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(ctx.Design.CoreFamily, 2);
    EXPECT_EQ(ctx.Design.IronLib, "EIFIronLib");
    EXPECT_EQ(ctx.Design.IsoTable, "CfgDef");
    EXPECT_EQ(targets.boxes[entry::InputBox::CoreMaterial], "50WW1000");

    // A customer picked while the type is GEB leaves the chosen core material and library.
    targets.boxes[entry::InputBox::Type] = "EI型单相变压器(GEB)";
    targets.boxes[entry::InputBox::CoreMaterial] = "H50";
    // A library name differing from what the type pick wrote lets the test see whether later picks
    // rewrite it.
    ctx.Design.IronLib = "EIFIronLib.mdb";
    entry::cboFloat_Click(ctx, boxTarget("fraNormal", "txtCtm"), targets, "客户甲");
    entry::cboFloat_Click(ctx, boxTarget("fraNormal", "txtSafe"), targets, "CCC");
    EXPECT_EQ(targets.boxes[entry::InputBox::Customer], "客户甲");
    EXPECT_EQ(targets.boxes[entry::InputBox::SafetyStandard], "CCC");
    EXPECT_EQ(targets.boxes[entry::InputBox::CoreMaterial], "H50");
    EXPECT_EQ(ctx.Design.IronLib, "EIFIronLib.mdb");
    EXPECT_EQ(ctx.Design.CoreFamily, 2);

    // Typing a type text runs the box's switch but does not touch the insulation table or the
    // core material.
    ctx.Design.IsoTable = "kept";
    // The typing path fires the hook but leaves the insulation table, the core material and the
    // design mark untouched.
    entry::cboFloat_Change(ctx, boxTarget("fraNormal", "txtType"), targets, "EI型单相变压器(国标YEI1)");
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(ctx.Design.IsoTable, "kept");
    EXPECT_EQ(targets.boxes[entry::InputBox::CoreMaterial], "H50");
    EXPECT_FALSE(ctx.designDirty());
}

TEST(PickListRules, CoreMaterialOnlyByAPickAndTheStructureFrameKeepsItsDotRule) {
    AppContext ctx;
    FakeTargets targets;
    targets.boxes[entry::InputBox::CoreMaterial] = "DW36050";
    // Typing in the core material box writes neither the box nor the design; only the pick below
    // writes both.
    entry::cboFloat_Change(ctx, boxTarget("fraData", "txtIrLib"), targets, "H50");
    EXPECT_EQ(targets.boxes[entry::InputBox::CoreMaterial], "DW36050");
    EXPECT_EQ(ctx.Design.CoreMaterial, "");
    entry::cboFloat_Click(ctx, boxTarget("fraData", "txtIrLib"), targets, "H50");
    EXPECT_EQ(targets.boxes[entry::InputBox::CoreMaterial], "H50");
    EXPECT_EQ(ctx.Design.CoreMaterial, "H50");

    // ".5" typed straight into the lead length: typing in another structure box fixes it,
    // a pick there does not.
    targets.boxes[entry::InputBox::LeadLength] = ".5";
    // A pick in another structure box leaves a leading-dot lead length as typed.
    entry::cboFloat_Click(ctx, boxTarget("fraStrucE", "txtLenE"), targets, "60");
    EXPECT_EQ(targets.boxes[entry::InputBox::LeadLength], ".5");
    // Typing in a structure box writes the typed box and also applies the leading-zero rule to the
    // lead length.
    entry::cboFloat_Change(ctx, boxTarget("fraStrucE", "txtLenE"), targets, "61");
    EXPECT_EQ(targets.boxes[entry::InputBox::LengthLimit], "61");
    EXPECT_EQ(targets.boxes[entry::InputBox::LeadLength], "0.5");
    targets.boxes[entry::InputBox::WeightLimit] = ".2";
    // The typed box itself gets the leading zero too.
    entry::cboFloat_Change(ctx, boxTarget("fraStrucE", "txtWeitE"), targets, ".3");
    EXPECT_EQ(targets.boxes[entry::InputBox::WeightLimit], "0.3");

    // Names that match no target write nothing.
    targets.writes.clear();
    // A known box name under the wrong frame matches nothing, just like an unknown frame or grid.
    entry::cboFloat_Click(ctx, boxTarget("fraData", "txtLenE"), targets, "1");
    entry::cboFloat_Change(ctx, boxTarget("Frame9", "txtB"), targets, "1");
    entry::cboFloat_Click(ctx, boxTarget("fraTable", "MSFlexGrid9"), targets, "1");
    EXPECT_TRUE(targets.writes.empty());
    EXPECT_FALSE(ctx.designDirty());
}
