// Lead numbering and marking: the popup menu of the winding grids with its mode values (stored
// in the settings, fixed by value and not by menu position), the ticks it shows, and the colour
// palette of the work library with the way a chosen colour marks a lead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/Problem.h"

namespace kolvar {
struct SettingsRecord;

namespace uikit {
class TextGrid;
}  // namespace uikit

namespace entry {

// One entry of the popup menu, in display order.
struct ListMenuItem {
    enum Group { Separator, Numbering, Marking };
    const char* name;
    const char* caption;  // "&&" shows one "&"
    Group group;
    int value;
};
// The 19 entries of the menu "标注".
const std::vector<ListMenuItem>& listMenuItems();
const ListMenuItem* listMenuItem(const std::string& name);
// The items that carry a tick for the modes: the numbering item of numberMode (1..5) and the
// marking item of markMode (1..11); a mode outside its range ticks nothing.
std::vector<std::string> CheckListMenu(int numberMode, int markMode);
// Sets the item's mode in the settings (the caller saves them and ticks the item alone in its
// group).
void chooseListMode(SettingsRecord& settings, const ListMenuItem& item);

// One colour of the work library's colour table: name, back colour and text colour as stored
// values (&H00BBGGRR), components clamped to 0..255 and black stored as 1.
struct PaletteColour {
    std::string name;
    uint32_t back = 0;
    uint32_t text = 0;
};
inline constexpr int kPaletteRows = 25;
inline constexpr int kPaletteMax = 100;
// Reads the first 100 colours of table "Color" of WorkLib.mdb in the library folder, in stored
// order, through the colour table's type (engdata::colourTable). Returns no problem, or
// msg::WorkLibMissing when the library or its table is missing, or msg::LibraryDamaged, with the
// table (and the row and rule) in the detail, when a record cannot be read or the table breaks its
// rule, or a library that cannot be read for a cause of the file's by that cause
// (engdata::libraryProblem) (nothing is listed then).
Problem readPalette(const std::string& libDir, std::vector<PaletteColour>& colours);
// Where colour k (1-based) stands: row (k - 1) mod 25, name column 2 * ((k - 1) div 25); the
// swatch is the next column.
void paletteCell(int k, int& row, int& nameCol);
// Writes the palette: names, swatch back colours, and in marking mode 5 the names on the swatches
// in their own text colours.
void fillPalette(uikit::TextGrid& palette, const std::vector<PaletteColour>& colours, int markMode);
// A click on a palette cell (row, col) marks the target cell by the marking mode: 3 back colour,
// name, text colour = back Xor &HFFFFFF, centred; 4 back colour only; 5 back colour, name, the
// colour's own text colour, centred.
void applyPaletteChoice(const uikit::TextGrid& palette, int row, int col, uikit::TextGrid& target,
                        int targetRow, int targetCol, int markMode);

}  // namespace entry
}  // namespace kolvar
