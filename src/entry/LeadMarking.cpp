/*
 * Covers the numbering and marking list menu, and the colour palette used to mark leads. The menu
 * items carry a group and a value, which are ticked against, and written into, the settings'
 * NumberMode and MarkMode. readPalette loads the colours from the colour table of WorkLib.mdb.
 * fillPalette lays them out in name and swatch column pairs on a palette grid. applyPaletteChoice
 * reads a clicked pair back from that grid and paints a target cell, so the grid must be filled
 * before a choice is applied.
 */
#include "entry/LeadMarking.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/Fault.h"
#include "db/Database.h"
#include "engdata/LibraryChecks.h"
#include "engdata/LibraryFaults.h"
#include "engdata/TableSaves.h"
#include "record/SettingsRecord.h"
#include "shell/MessageIds.h"
#include "uikit/TextGrid.h"

namespace kolvar::entry {

using uikit::TextGrid;

// Built once, on the first call. Values are unique within each group; separators have group
// Separator and value 0, so they never match a mode.
const std::vector<ListMenuItem>& listMenuItems() {
    using enum ListMenuItem::Group;
    static const std::vector<ListMenuItem> kItems = {
        {"mnuListNumber", "数字编号", Numbering, 1},
        {"mnuListAp", "字母编号", Numbering, 2},
        {"mnuListMix", "混合编号", Numbering, 3},
        {"mnuListSelf", "自定义编号", Numbering, 4},
        {"mnuListBar1", "-", Separator, 0},
        {"mnuNumbClearCell", "清除单元编号&&数据", Numbering, 5},
        {"mnuListBar2", "-", Separator, 0},
        {"mnuListColorMark", "颜色标注引线", Marking, 1},
        {"mnuListColorMarkQ", "快速颜色标注引线", Marking, 4},
        {"mnuListCharMark", "文字标注引线", Marking, 2},
        {"mnuListColorCharMarkC", "颜色文字(指定)标注引线", Marking, 5},
        {"mnuListColorCharMark", "颜色文字(自动)标注引线", Marking, 3},
        {"mnuListBar3", "-", Separator, 0},
        {"mnuCharClearCell", "清除单元颜色文本", Marking, 9},
        {"mnuCharClearCol", "清除本列颜色文本", Marking, 10},
        {"mnuCharClear", "清除颜色文本", Marking, 11},
        {"mnuListColorClearCell", "清除单元颜色", Marking, 6},
        {"mnuListColorClearCol", "清除单列颜色", Marking, 7},
        {"mnuListColorClear", "清除颜色", Marking, 8},
    };
    return kItems;
}

// Linear search by menu name; returns nullptr for a name that is not in the list.
const ListMenuItem* listMenuItem(const std::string& name) {
    for (const ListMenuItem& i : listMenuItems())
        if (name == i.name) return &i;
    return nullptr;
}

// Since values are unique within a group, at most one Numbering and one Marking name are ticked. A
// mode with no item, such as 0, ticks nothing in its group.
std::vector<std::string> CheckListMenu(int numberMode, int markMode) {
    std::vector<std::string> ticked;
    for (const ListMenuItem& i : listMenuItems())
        if ((i.group == ListMenuItem::Numbering && i.value == numberMode) ||
            (i.group == ListMenuItem::Marking && i.value == markMode))
            ticked.push_back(i.name);
    return ticked;
}

// A separator item changes neither mode.
void chooseListMode(SettingsRecord& s, const ListMenuItem& item) {
    if (item.group == ListMenuItem::Numbering) s.NumberMode = item.value;
    if (item.group == ListMenuItem::Marking) s.MarkMode = item.value;
}

namespace {

// Clamps a channel to 0..255, so -5 gives 0 and 300 gives 255.
uint32_t component(int32_t v) {
    if (!(v > 0)) return 0;
    return v >= 255 ? 255u : static_cast<uint32_t>(v);
}

// Packs the colour as R + 256·G + 65536·B: {255,0,0} gives 255 and {0,0,255} gives 16711680.
uint32_t colourOf(const std::array<int32_t, 3>& rgb) {
    const uint32_t c = component(rgb[0]) + 256u * component(rgb[1]) + 65536u * component(rgb[2]);
    return c == 0 ? 1u : c;  // 0 is the grid's default colour: black is kept as 1
}

}  // namespace

// colours is cleared first, so any failure leaves it empty; it is replaced only after every check
// has passed.
Problem readPalette(const std::string& libDir, std::vector<PaletteColour>& colours) {
    colours.clear();
    // A missing file, or a file without the colour table, is reported as WorkLibMissing.
    const auto path = db::findFileCaseBlind(libDir + "WorkLib.mdb");
    if (!path) return Problem{msg::WorkLibMissing};
    // The colour table as every reader and writer of it takes it, judged by its rule.
    const db::LibraryTable<engdata::ColourRow> table = engdata::colourTable();
    std::vector<engdata::ColourRow> rows;
    try {
        db::Database dbase = db::Database::open(*path);
        if (!dbase.hasTable(table.name())) return Problem{msg::WorkLibMissing};
        rows = table.read(dbase);
        dbase.close();
    } catch (const db::DbError& e) {
        // A library in use, one that cannot be opened, ...: told by its cause; a table that
        // cannot be read whole, as damaged.
        return engdata::libraryProblem(
            e, *path, Problem{msg::LibraryDamaged, 0, {}, engdata::tableDetail(*path, table.name())});
    } catch (const RuntimeFault&) {
        return Problem{msg::LibraryDamaged, 0, {}, engdata::tableDetail(*path, table.name())};
    }
    // Rows that break the table's rule are reported as damage, with the rule in the detail.
    if (const engdata::RuleResult broken = engdata::checkColourTable(rows))
        return Problem{msg::LibraryDamaged, 0, {}, engdata::ruleDetail(*path, table.name(), *broken)};
    std::vector<PaletteColour> read;
    for (const engdata::ColourRow& r : rows) {
        // Rows beyond kPaletteMax are not read.
        if (static_cast<int>(read.size()) >= kPaletteMax) break;
        read.push_back({r.name, colourOf(r.back), colourOf(r.fore)});
    }
    colours = std::move(read);
    return kNoProblem;
}

// k is 1-based, and colours fill each column pair from top to bottom. So k = kPaletteRows + 1
// lands on row 0 with the name in column 2 and the swatch in column 3.
void paletteCell(int k, int& row, int& nameCol) {
    row = (k - 1) % kPaletteRows;
    nameCol = 2 * ((k - 1) / kPaletteRows);
}

// The back colour is always painted. In mark mode 5 the swatch also shows the name in the colour's
// text colour, which is what applyPaletteChoice reads back. Cells past n are left as they were.
void fillPalette(TextGrid& palette, const std::vector<PaletteColour>& colours, int markMode) {
    const int n = std::min(static_cast<int>(colours.size()), kPaletteMax);
    for (int k = 1; k <= n; ++k) {
        const PaletteColour& c = colours[static_cast<size_t>(k - 1)];
        int row = 0, col = 0;
        paletteCell(k, row, col);
        palette.setTextMatrix(row, col, c.name);
        if (markMode == 5) {
            palette.setCellForeColor(row, col + 1, c.text);
            palette.setTextMatrix(row, col + 1, c.name);
        }
        palette.setCellBackColor(row, col + 1, c.back);
    }
}

void applyPaletteChoice(const TextGrid& palette, int row, int col, TextGrid& target, int tRow, int tCol,
                        int markMode) {
    // A click on either column of a pair finds the same colour: column 3 gives name column 2 and
    // swatch column 3.
    const int nameCol = col % 2 == 0 ? col : col - 1;
    const int swatch = nameCol + 1;
    const std::string name = palette.TextMatrix(row, nameCol);
    const uint32_t back = palette.cellBackColor(row, swatch);
    const uint32_t text = palette.cellForeColor(row, swatch);
    target.setCurrentCell(tRow, tCol);
    target.setCellBackColor(tRow, tCol, back);
    // Other mark modes set only the back colour.
    if (markMode == 3 || markMode == 5) {
        // Mode 3 inverts the back colour's low 24 bits for the text, so back 255 gives 0xFFFF00.
        // Mode 5 takes the swatch's text colour.
        target.setCellForeColor(tRow, tCol, markMode == 3 ? (back ^ 0xFFFFFFu) : text);
        target.setTextMatrix(tRow, tCol, name);
        target.setCellAlignment(tRow, tCol, TextGrid::AlignCenterCenter);
    }
}

}  // namespace kolvar::entry
