// The rules of the winding grids (primary MSFlexGrid1, shield MSFlexGrid2, secondary
// MSFlexGrid3), the safety grid and the wire-diameter cells of the simulation sheet: what a
// click on a cell does by its column and the numbering and marking modes, the clearing actions,
// the colour a lead is stored with, the pick list of a safety cell, and the wire-diameter text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Table.h"
#include "entry/InputSurface.h"
#include "shell/MessageIds.h"

namespace kolvar {
struct AppContext;
struct DesignRecord;

namespace uikit {
class TextGrid;
}  // namespace uikit

namespace entry {

// What a click on a winding-grid cell does.
struct GridClick {
    enum Kind {
        Nothing,
        PickList,           // file / table / field, editor width = cell width + extraWidth;
                            // missingCode tells a library file that is not there
        ClearCellText,      // numbering mode 5 on a number or rating cell, marking mode 9
        ColourDialog,       // marking mode 1
        Palette,            // marking modes 3, 4, 5 (paletteMode)
        ClearCellColour,    // 6
        ClearColumnColour,  // 7
        ClearAllColours,    // 8
        ClearColumnText,    // 10
        ClearAllTexts,      // 11
    };
    Kind kind = Nothing;
    const char* file = "";
    const char* table = "";
    const char* field = "";
    MessageId missingCode;  // msg::WorkLibMissing, msg::TechLibMissing
    int extraWidth = 15;
    int paletteMode = 0;
};

// The one dispatch table: winding grid (primary, shield, secondary) x column x modes; the
// safety grid gives Nothing.
GridClick windingClick(InputGrid grid, int col, int numberMode, int markMode);
// Top of the editor over a cell of the grid in fraTable: cell top + 515, 1980 or 2935 twips.
int windingEditorTop(InputGrid grid, int cellTop);
// Left of the editor over a cell of a winding grid: cell left + 360 twips.
inline int windingEditorLeft(int cellLeft) {
    return cellLeft + 360;
}

// The three winding grids' data.
struct WindingGrids {
    uikit::TextGrid* primary = nullptr;
    uikit::TextGrid* shield = nullptr;
    uikit::TextGrid* secondary = nullptr;
    // The primary rows in use (primaryWindingRows): 2 while the primaries are combined (rows 2
    // and 3 are then neither read nor changed), else 4.
    int primaryRows = 4;
    // nullptr for the safety grid.
    uikit::TextGrid* of(InputGrid grid) const;
    // The rows of a winding grid in use.
    int rowsOf(InputGrid grid) const;
};

// The colour cells of a grid's rows: columns 1 and 3 of the primary and secondary grids,
// column 1 of the shield grid.
bool isColourColumn(InputGrid grid, int col);

// Carries out the clearing actions (ClearCellText, ClearCellColour, ClearColumnColour,
// ClearAllColours, ClearColumnText, ClearAllTexts) on the cell (row, col) of the grid clicked.
// Clearing all colours also greys the shield's colour cells without a shield and resets the
// design's stored shield lead colours. Returns false for any other kind.
bool applyClear(DesignRecord& design, const GridClick& click, const WindingGrids& grids, InputGrid grid,
                int row, int col);

// A lead colour as a cell keeps it: pure black (0, the grid's default) is stored as 1.
inline uint32_t storedLeadColour(uint32_t rgb) {
    return rgb == 0 ? 1u : rgb;
}

// The pick list of a safety-grid cell.
struct SafetyList {
    enum Kind {
        None,     // column 0: no list
        List,     // table / field of TechLib.mdb (an empty table: the fill opens nothing)
        Damaged,  // the subject's record could not be read: msg::LibraryDamaged, no list
    };
    Kind kind = None;
    std::string table, field;
};
// techLibPath is the TechLib.mdb of the library folder; subject is column 2 of the row.
SafetyList safetyCellList(int row, int col, const std::string& subject, const std::string& techLibPath);

// The wire diameter a text stands for: its leading decimal number (digits with an optional
// point; what follows is ignored) as a Single; nothing when that is not above 0.
std::optional<float> wireDiameterOf(const std::string& text);
// A winding row is in use for the diameter editor when its turns exceed 0.9, or when it keeps a
// diameter of a design whose results were dropped (an input of the locked interactive designs).
bool wireRowInUse(const DesignRecord& design, bool primary, int row);
// The bare diameters (mm) of the wires a side can have: the smallest and the largest of its wire
// table (the primary's or the secondary's); nothing while no table is loaded.
std::optional<std::pair<float, float>> wireDiameterRange(const AppContext& ctx, bool primary);
// What one change of the editor's text did.
enum class WireText {
    Written,     // a diameter the side can have: into the cell and the record
    Unchanged,   // no positive number: nothing changes
    OutOfRange,  // a diameter beyond the side's wire table: nothing changes, to be told
};
// One change of the editor's text: a positive diameter within wireDiameterRange goes into the
// cell (in its plain form) and into PriWireDia / SecWireDia of the row (the caller's design watch
// marks a changed one). The row's own diameter is taken as it stands even beyond the table (a
// design sized it by the formulas beyond the table's largest wire; opening the editor over it
// changes nothing). Anything else changes nothing.
WireText applyWireText(AppContext& ctx, bool primary, uikit::TextGrid& grid, int row, int col,
                       const std::string& text);

// What a grid shows of each cell that a design keeps: its text and its two colours, row by row.
// Two of them differ exactly when a user's act changed the grid.
struct CellContent {
    std::string text;
    uint32_t back = 0;
    uint32_t fore = 0;
    friend bool operator==(const CellContent&, const CellContent&) = default;
};
std::vector<CellContent> cellContents(const uikit::TextGrid& grid);
// The same as one text, for the design watch.
std::string cellImage(const uikit::TextGrid& grid);

// One lead's mark from its lead-colour cell (column 2 * side + 1 of a winding grid) into the
// design: the cell's name, trimmed and cut to the field's bytes, into marks(row, side), its back
// colour into colours(row, side) and its text colour into colours(row, side + 2). The gather
// takes every lead so, and a lead marked or cleared is kept so at the click.
void keepLeadMark(Array2<std::string>& marks, Array2<int32_t>& colours, const uikit::TextGrid& grid, int row,
                  int side);
// The shield grid's lead-colour cells (column 1, rows 0 and 1) into the design: names to
// ShieldLeadMark, back colours to ShieldLeadColor(0..1), text colours to (2..3). The gather
// takes them so, and a marked shield lead is kept at once, so that greying the grid when the
// shield is switched off cannot lose it.
void keepShieldLeadMarks(DesignRecord& design, const uikit::TextGrid& shield);
// The lead marks of the primary and secondary grids (name, back and text colour of each
// lead-colour cell) into the design, as the gather takes them: a lead marked or cleared shows on
// the production sheet and its lead-out figure at once, not first after the next gather.
void keepLeadMarks(DesignRecord& design, const uikit::TextGrid& primary, const uikit::TextGrid& secondary);

// The cell under a point of a grid (twips from the grid's top left, its border counted); false
// outside the cells.
bool cellAtTwips(const uikit::TextGrid& grid, double xTwips, double yTwips, int& row, int& col);

}  // namespace entry
}  // namespace kolvar
