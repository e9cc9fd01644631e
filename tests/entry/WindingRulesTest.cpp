/*
 * Tests the winding grid rules and lead marking. It checks which action a click on a winding grid
 * cell leads to for each numbering and marking mode, and which cells each clearing action changes.
 * It also covers where a press lands in the shield grid and how wire-diameter keys write both cell
 * and record. Further tests cover the list menu's ticks and settings storage, and the colour
 * palette read from a WorkLib database and applied to a target cell. Grids gives every cell text
 * and non-default colours, so a clear shows exactly what it touched. Database tests build
 * libraries in temporary directories; safety lists read a program copy's TechLib.
 */
#include <gtest/gtest.h>

#include "db/Database.h"
#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "entry/LeadMarking.h"
#include "entry/WindingRules.h"
#include "shell/SettingsFile.h"
#include "support/TestSupport.h"
#include "uikit/Colors.h"
#include "uikit/TextGrid.h"

using namespace kolvar;
using entry::GridClick;
using entry::InputGrid;
using uikit::TextGrid;

namespace {

// No fixed rows or columns, so the indexes used by the tests address data cells directly; widths
// are set only where a test needs them.
TextGrid gridOf(int rows, int cols, const std::vector<int>& widths = {}) {
    TextGrid g;
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(rows);
    g.setCols(cols);
    for (size_t c = 0; c < widths.size(); ++c) g.setColWidth(static_cast<int>(c), widths[c]);
    return g;
}

struct Grids {
    // Shield column widths add up to 825+825+2300+1000 = 4950, the width the press test reaches
    // past.
    TextGrid primary = gridOf(4, 5), shield = gridOf(2, 4, {825, 825, 2300, 1000}), secondary = gridOf(12, 6);
    // Returns pointers into this object, so the Grids must outlive the view.
    entry::WindingGrids view() { return {&primary, &shield, &secondary}; }
    // Every cell gets a text and a red back colour on white text.
    Grids() {
        for (TextGrid* g : {&primary, &shield, &secondary})
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c) {
                    g->setTextMatrix(r, c, "t");
                    g->setCellBackColor(r, c, 0x0000FF);
                    g->setCellForeColor(r, c, 0xFFFFFF);
                }
    }
};

}  // namespace

TEST(WindingRules, ClickDispatchByGridColumnAndModes) {
    struct Case {
        InputGrid grid;
        int col, numberMode, markMode;
        GridClick::Kind kind;
        const char* table;
        int extraWidth;
    };
    // Numbering modes 1 to 4 each name their own number table for number columns, and mode 5 turns
    // those and the rating columns into clears. The marking mode decides colour columns, and mode
    // 2 opens the Color list 300 wider. Numbering mode 0 still lists shield sizes, and the safety
    // grid never acts.
    const Case cases[] = {
        {InputGrid::Primary, 0, 1, 1, GridClick::PickList, "NumbTabSN", 15},
        {InputGrid::Secondary, 2, 2, 1, GridClick::PickList, "NumbTabEN", 15},
        {InputGrid::Shield, 0, 3, 1, GridClick::PickList, "NumbTabMix", 15},
        {InputGrid::Primary, 2, 4, 1, GridClick::PickList, "NumbTabSelf", 15},
        {InputGrid::Primary, 0, 5, 1, GridClick::ClearCellText, "", 15},
        {InputGrid::Primary, 4, 1, 1, GridClick::PickList, "InputVoltage", 15},
        {InputGrid::Shield, 2, 1, 1, GridClick::PickList, "ShieldMaterial", 15},
        {InputGrid::Shield, 3, 1, 1, GridClick::PickList, "ShieldSize", 15},
        {InputGrid::Secondary, 4, 1, 1, GridClick::PickList, "OutputVoltage", 15},
        {InputGrid::Secondary, 5, 1, 1, GridClick::PickList, "OutputCurrent", 15},
        // numbering mode 5 empties rating cells, while a colour cell follows the marking mode
        {InputGrid::Primary, 4, 5, 1, GridClick::ClearCellText, "", 15},
        {InputGrid::Shield, 2, 5, 1, GridClick::ClearCellText, "", 15},
        {InputGrid::Shield, 3, 5, 1, GridClick::ClearCellText, "", 15},
        {InputGrid::Secondary, 5, 5, 1, GridClick::ClearCellText, "", 15},
        {InputGrid::Secondary, 1, 5, 1, GridClick::ColourDialog, "", 15},
        {InputGrid::Primary, 3, 1, 2, GridClick::PickList, "Color", 300},
        {InputGrid::Shield, 1, 1, 3, GridClick::Palette, "", 15},
        {InputGrid::Secondary, 3, 1, 6, GridClick::ClearCellColour, "", 15},
        {InputGrid::Secondary, 3, 1, 7, GridClick::ClearColumnColour, "", 15},
        {InputGrid::Shield, 1, 1, 8, GridClick::ClearAllColours, "", 15},
        {InputGrid::Primary, 1, 1, 9, GridClick::ClearCellText, "", 15},
        {InputGrid::Primary, 1, 1, 10, GridClick::ClearColumnText, "", 15},
        {InputGrid::Primary, 1, 1, 11, GridClick::ClearAllTexts, "", 15},
        {InputGrid::Primary, 1, 1, 12, GridClick::Nothing, "", 15},
        {InputGrid::Shield, 3, 0, 1, GridClick::PickList, "ShieldSize", 15},
        {InputGrid::Safety, 0, 1, 1, GridClick::Nothing, "", 15},
    };
    for (const Case& c : cases) {
        const GridClick k = entry::windingClick(c.grid, c.col, c.numberMode, c.markMode);
        const std::string what = std::string(entry::inputGridName(c.grid)) + " col " + std::to_string(c.col);
        EXPECT_EQ(k.kind, c.kind) << what;
        // table is turned into a std::string, so every kind must carry a non-null table, empty
        // where no list applies.
        EXPECT_EQ(std::string(k.table), c.table) << what;
        // extraWidth is only compared for pick lists, the one kind that uses it.
        if (k.kind == GridClick::PickList) {
            EXPECT_EQ(k.extraWidth, c.extraWidth) << what;
        }
    }
    // Marking mode 4 also opens the palette and hands its mode on, like mode 3 does.
    EXPECT_EQ(entry::windingClick(InputGrid::Shield, 1, 1, 4).paletteMode, 4);
    // Pins the editor's top for each grid; the primary grid is given 270 as its second argument,
    // the others 0.
    EXPECT_EQ(entry::windingEditorTop(InputGrid::Primary, 270), 785);
    EXPECT_EQ(entry::windingEditorTop(InputGrid::Shield, 0), 1980);
    EXPECT_EQ(entry::windingEditorTop(InputGrid::Secondary, 0), 2935);
}

TEST(WindingRules, ClearingActionsTouchTheirCellsOnly) {
    // StaticShield 0 makes a full colour clear paint the shield colour column grey; it is set to
    // -1 further down to get white.
    DesignRecord d;
    d.StaticShield = 0;
    // Mode 7 on secondary column 3: its 12 rows only.
    {
        Grids g;
        // applyClear takes the record, the chosen action, the grids, the clicked grid and the
        // clicked cell; mode 7 clears colours of the clicked column only.
        entry::applyClear(d, entry::windingClick(InputGrid::Secondary, 3, 1, 7), g.view(),
                          InputGrid::Secondary, 5, 3);
        for (int r = 0; r < 12; ++r) {
            EXPECT_EQ(g.secondary.cellBackColor(r, 3), uikit::kWhite);
            EXPECT_EQ(g.secondary.cellForeColor(r, 3), uikit::kSysButtonText);
            EXPECT_EQ(g.secondary.TextMatrix(r, 3), "t");  // names stay
            EXPECT_EQ(g.secondary.cellBackColor(r, 1), 0x0000FFu);
        }
    }
    // Mode 8 from the primary grid: all three, shield grey without a shield, record at once.
    {
        Grids g;
        // Mode 8 clears colour columns in all three grids whichever grid was clicked: secondary 1
        // and 3, primary 3, shield 1.
        entry::applyClear(d, entry::windingClick(InputGrid::Primary, 1, 1, 8), g.view(), InputGrid::Primary,
                          0, 1);
        for (int r = 0; r < 12; ++r)
            for (int c : {1, 3}) EXPECT_EQ(g.secondary.cellBackColor(r, c), uikit::kWhite);
        for (int r = 0; r < 4; ++r) EXPECT_EQ(g.primary.cellBackColor(r, 3), uikit::kWhite);
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(g.shield.cellBackColor(r, 1), uikit::kGreyCell);
            EXPECT_EQ(g.shield.cellForeColor(r, 1), uikit::kSysButtonText);
        }
        EXPECT_EQ(g.primary.cellBackColor(0, 0), 0x0000FFu);  // not a colour cell
        EXPECT_EQ(g.primary.TextMatrix(0, 1), "t");
        // The record's shield lead colours are written at once; the value for entries 2 and 3 has
        // its high bit set, hence the unsigned comparison.
        EXPECT_EQ(d.ShieldLeadColor(0), 0xFFFFFF);
        EXPECT_EQ(d.ShieldLeadColor(1), 0xFFFFFF);
        EXPECT_EQ(static_cast<uint32_t>(d.ShieldLeadColor(2)), 0x80000012u);
        EXPECT_EQ(static_cast<uint32_t>(d.ShieldLeadColor(3)), 0x80000012u);
        // With StaticShield -1 the same clear paints the shield column white instead of grey.
        d.StaticShield = -1;
        entry::applyClear(d, entry::windingClick(InputGrid::Shield, 1, 1, 8), g.view(), InputGrid::Shield, 0,
                          1);
        EXPECT_EQ(g.shield.cellBackColor(1, 1), uikit::kWhite);
    }
    // Modes 6, 9, 10, 11: colours or names, never both.
    {
        Grids g;
        // Mode 6 clears one cell's colours and keeps its name; mode 9 below clears one name and
        // keeps its colours.
        entry::applyClear(d, entry::windingClick(InputGrid::Primary, 1, 1, 6), g.view(), InputGrid::Primary,
                          2, 1);
        EXPECT_EQ(g.primary.cellBackColor(2, 1), uikit::kWhite);
        EXPECT_EQ(g.primary.TextMatrix(2, 1), "t");
        entry::applyClear(d, entry::windingClick(InputGrid::Primary, 3, 1, 9), g.view(), InputGrid::Primary,
                          2, 3);
        EXPECT_EQ(g.primary.TextMatrix(2, 3), "");
        EXPECT_EQ(g.primary.cellBackColor(2, 3), 0x0000FFu);
        // Mode 10 clears names of the clicked column in every row and leaves other columns.
        entry::applyClear(d, entry::windingClick(InputGrid::Secondary, 1, 1, 10), g.view(),
                          InputGrid::Secondary, 0, 1);
        for (int r = 0; r < 12; ++r) EXPECT_EQ(g.secondary.TextMatrix(r, 1), "");
        EXPECT_EQ(g.secondary.TextMatrix(0, 3), "t");
        // Mode 11 clicked on the shield also empties secondary column 3 but not column 4, and
        // colours stay.
        entry::applyClear(d, entry::windingClick(InputGrid::Shield, 1, 1, 11), g.view(), InputGrid::Shield, 0,
                          1);
        EXPECT_EQ(g.shield.TextMatrix(1, 1), "");
        EXPECT_EQ(g.secondary.TextMatrix(11, 3), "");
        EXPECT_EQ(g.secondary.cellBackColor(11, 3), 0x0000FFu);
        EXPECT_EQ(g.secondary.TextMatrix(11, 4), "t");
    }
}

TEST(WindingRules, ShieldPressTakesTheCellUnderTheCursor) {
    const TextGrid shield = gridOf(2, 4, {825, 825, 2300, 1000});
    int row = 9, col = 9;
    // x 4000 lies past 825+825+2300 = 3950 and inside the last column ending at 4950, so column 3;
    // x 1700 lies past 1650, so column 2.
    ASSERT_TRUE(entry::cellAtTwips(shield, 4000, 100, row, col));
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 0);
    ASSERT_TRUE(entry::cellAtTwips(shield, 1700, 300, row, col));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 1);
    row = col = 7;
    // x 5100 lies beyond the 4950 total width and y 600 below the rows; on a miss row and col keep
    // their earlier values.
    EXPECT_FALSE(entry::cellAtTwips(shield, 5100, 100, row, col));
    EXPECT_FALSE(entry::cellAtTwips(shield, 100, 600, row, col));
    EXPECT_EQ(row, 7);
    EXPECT_EQ(col, 7);
}

// The wire-diameter editor runs each key inside the design watch, as here.
TEST(WindingRules, WireKeysWriteTheCellAndTheRecord) {
    AppContext ctx;
    auto applyWatched = [&ctx](bool primary, TextGrid& grid, int row, int col, const std::string& text) {
        // Each key runs inside its own watch, so only a key that changes the record marks the
        // design.
        const DesignWatch watch(ctx);
        (void)entry::applyWireText(ctx, primary, grid, row, col, text);
        watch.mark(ctx);
    };
    TextGrid g = gridOf(12, 12);
    struct Step {
        const char* text;
        const char* cell;
    };
    // Keys arrive as the growing text; "1." shows "1", as the cell gets the value read rather than
    // the raw text.
    const Step keys[] = {{"1", "1"}, {"1.", "1"}, {"1.2", "1.2"}, {"1.25", "1.25"}};
    for (const Step& s : keys) {
        applyWatched(false, g, 2, 4, s.text);
        EXPECT_EQ(g.TextMatrix(2, 4), s.cell) << s.text;
    }
    EXPECT_FLOAT_EQ(ctx.Design.SecondaryTable(2, DesignCol::SecWireDia), 1.25f);
    EXPECT_TRUE(ctx.designDirty());
    // 0 . 3: nothing, nothing, 0.3; a cleared text keeps the last value.
    TextGrid p = gridOf(4, 12);
    ctx.clearDesignMark();
    // A zero value shows an empty cell, while empty or unreadable text leaves cell and record at
    // the last value, 0.3.
    const Step small[] = {{"0", ""}, {"0.", ""}, {"0.3", "0.3"}, {"", "0.3"}, {"abc", "0.3"}};
    for (const Step& s : small) {
        applyWatched(true, p, 1, 4, s.text);
        EXPECT_EQ(p.TextMatrix(1, 4), s.cell) << s.text;
    }
    EXPECT_FLOAT_EQ(ctx.Design.PrimaryTable(1, DesignCol::PriWireDia), 0.3f);
    EXPECT_TRUE(ctx.designDirty());
    // The same value again does not mark the design; ".5mm" reads 0.5.
    ctx.clearDesignMark();
    // "0.30" reads the same 0.3 already stored, so nothing is marked.
    applyWatched(true, p, 1, 4, "0.30");
    EXPECT_FALSE(ctx.designDirty());
    applyWatched(true, p, 1, 4, ".5mm");
    EXPECT_EQ(p.TextMatrix(1, 4), "0.5");
    // Rows in use: turns above 0.9.
    ctx.Design.PrimaryTable(0, DesignCol::PriTurns) = 0.9f;
    ctx.Design.SecondaryTable(3, DesignCol::SecTurns) = 12;
    EXPECT_FALSE(entry::wireRowInUse(ctx.Design, true, 0));
    EXPECT_TRUE(entry::wireRowInUse(ctx.Design, false, 3));
    EXPECT_FALSE(entry::wireRowInUse(ctx.Design, false, 4));
}

TEST(LeadMarking, MenuValuesTicksAndTheirStorage) {
    const auto& items = entry::listMenuItems();
    ASSERT_EQ(items.size(), 19u);
    EXPECT_STREQ(items[5].caption, "清除单元编号&&数据");
    // CheckListMenu returns the menu names to tick for a numbering and a marking mode, one for
    // each.
    EXPECT_EQ(entry::CheckListMenu(1, 1), (std::vector<std::string>{"mnuListNumber", "mnuListColorMark"}));
    EXPECT_EQ(entry::CheckListMenu(5, 8),
              (std::vector<std::string>{"mnuNumbClearCell", "mnuListColorClear"}));
    // Neither mode 0 nor marking mode 12 matches an item, so nothing is ticked.
    EXPECT_TRUE(entry::CheckListMenu(0, 12).empty());
    // "快速颜色标注引线" stores 4 and survives a settings round trip.
    SettingsRecord s;
    s.NumberMode = 3;
    // Choosing a marking item changes only MarkMode; NumberMode keeps its 3.
    entry::chooseListMode(s, *entry::listMenuItem("mnuListColorMarkQ"));
    EXPECT_EQ(s.MarkMode, 4);
    EXPECT_EQ(s.NumberMode, 3);
    SettingsRecord back;
    // The encoded settings decode back to the same modes, so the ticks after the round trip match
    // the chosen ones.
    ASSERT_TRUE(decodeSettings(encodeSettings(s), back));
    EXPECT_EQ(entry::CheckListMenu(back.NumberMode, back.MarkMode),
              (std::vector<std::string>{"mnuListMix", "mnuListColorMarkQ"}));
}

namespace {

// Writes a WorkLib.mdb whose Color table holds rows c1 to cN. Row c1 is black when asked; the
// others carry out-of-range components 300 and -5 and m-components 0, 255, 0. Returns the
// directory with a trailing slash.
std::string colourLibrary(const test::TempDir& dir, int count, bool withBlack) {
    db::Database d = db::Database::create(dir / "WorkLib.mdb");
    std::string sql =
        "CREATE TABLE Color (Name TEXT(20), Red LONG, Green LONG, Blue LONG, mRed LONG, mGreen LONG, mBlue "
        "LONG);";
    for (int k = 1; k <= count; ++k) {
        const bool black = withBlack && k == 1;
        sql += "INSERT INTO Color VALUES ('c" + std::to_string(k) + "'," +
               (black ? "0,0,0,0,0,0" : "300,0,-5,0,255,0") + ");";
    }
    d.execScript(sql);
    d.close();
    return dir.str() + "/";
}

}  // namespace

TEST(LeadMarking, PaletteLayoutAndColours) {
    test::TempDir dir26;
    std::vector<entry::PaletteColour> colours;
    // message 0 means the read succeeded.
    ASSERT_EQ(entry::readPalette(colourLibrary(dir26, 26, true), colours).message, 0);
    ASSERT_EQ(colours.size(), 26u);
    // Black is stored as 1 for back and text, not 0.
    EXPECT_EQ(colours[0].back, 1u);  // black kept as 1
    EXPECT_EQ(colours[0].text, 1u);
    // 300 is clamped to 255 and -5 to 0, and the red component sits in the low byte, giving
    // 0x0000FF.
    EXPECT_EQ(colours[1].back, 0x0000FFu);  // 300 -> 255, -5 -> 0
    TextGrid palette = gridOf(25, 8);
    // Colours fill name and swatch column pairs 25 rows deep: c25 ends column 0 at row 24, and c26
    // starts column 2 with its swatch in column 3.
    entry::fillPalette(palette, colours, 3);
    EXPECT_EQ(palette.TextMatrix(24, 0), "c25");
    EXPECT_EQ(palette.TextMatrix(0, 2), "c26");
    EXPECT_EQ(palette.cellBackColor(0, 3), 0x0000FFu);
    EXPECT_EQ(palette.TextMatrix(1, 2), "");
    EXPECT_EQ(palette.TextMatrix(0, 3), "");  // no names on swatches but in mode 5

    test::TempDir dir130;
    // 130 rows are cut to 100, the four column pairs of 25 rows that the 8-column grid holds.
    ASSERT_EQ(entry::readPalette(colourLibrary(dir130, 130, false), colours).message, 0);
    EXPECT_EQ(colours.size(), 100u);
    TextGrid full = gridOf(25, 8);
    // Mode 5 also writes names on the swatches, in the colour's text colour from its m-components,
    // 0x00FF00.
    entry::fillPalette(full, colours, 5);
    EXPECT_EQ(full.TextMatrix(24, 6), "c100");
    EXPECT_EQ(full.TextMatrix(24, 7), "c100");
    EXPECT_EQ(full.cellForeColor(24, 7), 0x00FF00u);

    test::TempDir none;
    // A missing library and a database without the Color table give the same message.
    EXPECT_EQ(entry::readPalette(none.str() + "/", colours).message, 2005);
    db::Database::create(none / "WorkLib.mdb").close();
    EXPECT_EQ(entry::readPalette(none.str() + "/", colours).message, 2005);
}

// The palette reads the colour table through its type and judges it by its rule: a colour without a
// name (which is what tells one from another), or a component that is no number, is damage told
// with the table and row, and nothing is listed.
TEST(LeadMarking, AColourTableThatBreaksItsRuleIsToldAndListsNothing) {
    // A name of only spaces counts as no name and the detail names its row; a non-numeric Green is
    // only checked for the table name.
    const std::pair<const char*, const char*> damage[] = {
        {"UPDATE Color SET Name = '  ' WHERE Name = 'c3';", "数据表 Color，第 3 行：颜色没有名称"},
        {"UPDATE Color SET Green = 'x' WHERE Name = 'c2';", "数据表 Color"},
    };
    for (const auto& [sql, told] : damage) {
        SCOPED_TRACE(sql);
        test::TempDir dir;
        const std::string lib = colourLibrary(dir, 5, false);
        db::Database::open(dir / "WorkLib.mdb").execScript(sql);
        // Prefilled so the test shows that a failed read empties the list rather than keeping old
        // entries.
        std::vector<entry::PaletteColour> colours{{"old", 1, 1}};
        const Problem p = entry::readPalette(lib, colours);
        EXPECT_EQ(p.message, msg::LibraryDamaged);
        EXPECT_NE(p.detail.find(told), std::string::npos) << p.detail;
        EXPECT_TRUE(colours.empty());
    }
}

TEST(LeadMarking, PaletteChoiceMarksTheTargetByMode) {
    TextGrid palette = gridOf(25, 8);
    // Row 0 holds red and row 1 black, each with its name in column 0 and swatch in column 1.
    entry::fillPalette(palette, {{"红", 0x0000FF, 0xFFFFFF}, {"黑", 1, 0xFFFFFF}}, 5);
    TextGrid target = gridOf(12, 6);
    target.setTextMatrix(3, 1, "old");
    target.setCellForeColor(3, 1, 0x123456);
    // Mode 4: back only.
    entry::applyPaletteChoice(palette, 0, 1, target, 3, 1, 4);
    EXPECT_EQ(target.cellBackColor(3, 1), 0x0000FFu);
    EXPECT_EQ(target.TextMatrix(3, 1), "old");
    EXPECT_EQ(target.cellForeColor(3, 1), 0x123456u);
    // Mode 3 with red: back &H0000FF, text &HFFFF00, name, centred (name cell clicked).
    entry::applyPaletteChoice(palette, 0, 0, target, 3, 3, 3);
    EXPECT_EQ(target.cellBackColor(3, 3), 0x0000FFu);
    EXPECT_EQ(target.cellForeColor(3, 3), 0xFFFF00u);
    EXPECT_EQ(target.TextMatrix(3, 3), "红");
    EXPECT_EQ(target.cellAlignment(3, 3), TextGrid::AlignCenterCenter);
    // Black: back 1 and readable (near white) text.
    entry::applyPaletteChoice(palette, 1, 1, target, 4, 1, 3);
    EXPECT_EQ(target.cellBackColor(4, 1), 1u);
    EXPECT_EQ(target.cellForeColor(4, 1), 0xFFFFFEu);
    // Mode 5: the colour's own text colour.
    entry::applyPaletteChoice(palette, 1, 0, target, 5, 1, 5);
    EXPECT_EQ(target.cellForeColor(5, 1), 0xFFFFFFu);
    EXPECT_EQ(target.TextMatrix(5, 1), "黑");
    // storedLeadColour turns 0 into 1 and keeps other colours, matching black being kept as 1.
    EXPECT_EQ(entry::storedLeadColour(0), 1u);
    EXPECT_EQ(entry::storedLeadColour(0x00FF00), 0x00FF00u);
}

TEST(WindingRules, SafetyCellLists) {
    // The program copy supplies the TechLib library that the lists are read from.
    test::ProgramCopy prog;
    const std::string tech = prog.path("Lib/TechLib.mdb");
    // Arguments are safety row, column, the cell's text and the library path; row 0, column 0 has
    // no list.
    EXPECT_EQ(entry::safetyCellList(0, 0, "", tech).kind, entry::SafetyList::None);
    const auto r2 = entry::safetyCellList(2, 1, "", tech);
    const auto r3 = entry::safetyCellList(3, 1, "", tech);
    EXPECT_EQ(r2.table, "IsoVoltage");
    EXPECT_EQ(r3.table, "IsoVoltage");
    EXPECT_EQ(r3.field, "Name");
    EXPECT_EQ(entry::safetyCellList(4, 2, "", tech).table, "CheckSubject");
    // Row 1, column 3 is a list without a table.
    const auto empty = entry::safetyCellList(1, 3, "", tech);
    EXPECT_EQ(empty.kind, entry::SafetyList::List);
    EXPECT_EQ(empty.table, "");
    // A library that does not exist gives Damaged.
    EXPECT_EQ(entry::safetyCellList(1, 3, "x", prog.path("Lib/none.mdb")).kind, entry::SafetyList::Damaged);
}
