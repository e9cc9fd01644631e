#include "entry/WindingRules.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/LibraryQueries.h"
#include "shell/MessageIds.h"
#include "uikit/Colors.h"
#include "uikit/TextGrid.h"

namespace kolvar::entry {

using uikit::TextGrid;

namespace {

struct RatingList {
    InputGrid grid;
    int col;
    const char* table;
    const char* field;
};
constexpr RatingList kRatings[] = {
    {InputGrid::Primary, 4, "InputVoltage", "Value"},    {InputGrid::Shield, 2, "ShieldMaterial", "Name"},
    {InputGrid::Shield, 3, "ShieldSize", "Value"},       {InputGrid::Secondary, 4, "OutputVoltage", "Value"},
    {InputGrid::Secondary, 5, "OutputCurrent", "Value"},
};
constexpr const char* kNumberTables[] = {"NumbTabSN", "NumbTabEN", "NumbTabMix", "NumbTabSelf"};

bool isNumberColumn(InputGrid grid, int col) {
    if (grid == InputGrid::Shield) return col == 0;
    return col == 0 || col == 2;
}

void clearColour(TextGrid& g, int row, int col) {
    g.setCellBackColor(row, col, uikit::kWhite);
    g.setCellForeColor(row, col, uikit::kSysButtonText);
}

}  // namespace

GridClick windingClick(InputGrid grid, int col, int numberMode, int markMode) {
    GridClick c;
    if (grid == InputGrid::Safety) return c;
    if (isNumberColumn(grid, col)) {
        if (numberMode >= 1 && numberMode <= 4) {
            c.kind = GridClick::PickList;
            c.file = "WorkLib.mdb";
            c.missingCode = msg::WorkLibMissing;
            c.table = kNumberTables[numberMode - 1];
            c.field = "Name";
        } else if (numberMode == 5) {
            c.kind = GridClick::ClearCellText;
        }
        return c;
    }
    for (const RatingList& r : kRatings) {
        if (grid != r.grid || col != r.col) continue;
        if (numberMode == 5) {
            c.kind = GridClick::ClearCellText;
        } else {
            c.kind = GridClick::PickList;
            c.file = "TechLib.mdb";
            c.missingCode = msg::TechLibMissing;
            c.table = r.table;
            c.field = r.field;
        }
        return c;
    }
    if (!isColourColumn(grid, col)) return c;
    switch (markMode) {
        case 1:
            c.kind = GridClick::ColourDialog;
            break;
        case 2:
            c.kind = GridClick::PickList;
            c.file = "WorkLib.mdb";
            c.missingCode = msg::WorkLibMissing;
            c.table = "Color";
            c.field = "Name";
            c.extraWidth = 300;
            break;
        case 3:
        case 4:
        case 5:
            c.kind = GridClick::Palette;
            c.paletteMode = markMode;
            break;
        case 6:
            c.kind = GridClick::ClearCellColour;
            break;
        case 7:
            c.kind = GridClick::ClearColumnColour;
            break;
        case 8:
            c.kind = GridClick::ClearAllColours;
            break;
        case 9:
            c.kind = GridClick::ClearCellText;
            break;
        case 10:
            c.kind = GridClick::ClearColumnText;
            break;
        case 11:
            c.kind = GridClick::ClearAllTexts;
            break;
        default:
            break;
    }
    return c;
}

int windingEditorTop(InputGrid grid, int cellTop) {
    if (grid == InputGrid::Primary) return cellTop + 515;
    if (grid == InputGrid::Shield) return cellTop + 1980;
    return cellTop + 2935;
}

TextGrid* WindingGrids::of(InputGrid grid) const {
    switch (grid) {
        case InputGrid::Primary:
            return primary;
        case InputGrid::Shield:
            return shield;
        case InputGrid::Secondary:
            return secondary;
        case InputGrid::Safety:
            break;
    }
    return nullptr;
}

int WindingGrids::rowsOf(InputGrid grid) const {
    return grid == InputGrid::Primary ? primaryRows : grid == InputGrid::Shield ? 2 : 12;
}

bool isColourColumn(InputGrid grid, int col) {
    if (grid == InputGrid::Shield) return col == 1;
    return (grid == InputGrid::Primary || grid == InputGrid::Secondary) && (col == 1 || col == 3);
}

bool applyClear(DesignRecord& design, const GridClick& click, const WindingGrids& grids, InputGrid grid,
                int row, int col) {
    TextGrid* g = grids.of(grid);
    const bool all = click.kind == GridClick::ClearAllColours || click.kind == GridClick::ClearAllTexts;
    if (!g && !all) return false;
    auto eachColourCell = [&](const std::function<void(InputGrid, TextGrid&, int, int)>& f) {
        for (InputGrid name : {InputGrid::Primary, InputGrid::Shield, InputGrid::Secondary}) {
            TextGrid* t = grids.of(name);
            if (!t) continue;
            for (int c : {1, 3}) {
                if (!isColourColumn(name, c)) continue;
                for (int r = 0; r < grids.rowsOf(name); ++r) f(name, *t, r, c);
            }
        }
    };
    switch (click.kind) {
        case GridClick::ClearCellText:
            g->setTextMatrix(row, col, "");
            return true;
        case GridClick::ClearCellColour:
            clearColour(*g, row, col);
            return true;
        case GridClick::ClearColumnColour:
            for (int r = 0; r < grids.rowsOf(grid); ++r) clearColour(*g, r, col);
            return true;
        case GridClick::ClearColumnText:
            for (int r = 0; r < grids.rowsOf(grid); ++r) g->setTextMatrix(r, col, "");
            return true;
        case GridClick::ClearAllColours:
            eachColourCell([&](InputGrid name, TextGrid& t, int r, int c) {
                clearColour(t, r, c);
                if (name == InputGrid::Shield && design.StaticShield == 0)
                    t.setCellBackColor(r, c, uikit::kGreyCell);
            });
            design.ShieldLeadColor(0) = static_cast<int32_t>(uikit::kWhite);
            design.ShieldLeadColor(1) = static_cast<int32_t>(uikit::kWhite);
            design.ShieldLeadColor(2) = static_cast<int32_t>(uikit::kSysButtonText);
            design.ShieldLeadColor(3) = static_cast<int32_t>(uikit::kSysButtonText);
            return true;
        case GridClick::ClearAllTexts:
            eachColourCell([](InputGrid, TextGrid& t, int r, int c) { t.setTextMatrix(r, c, ""); });
            return true;
        default:
            return false;
    }
}

SafetyList safetyCellList(int row, int col, const std::string& subject, const std::string& techLibPath) {
    SafetyList l;
    switch (col) {
        case 1: {
            static constexpr const char* kTables[5][2] = {{"IsolationClass", "Value"},
                                                          {"Temperature", "Value"},
                                                          {"IsoVoltage", "Name"},
                                                          {"IsoVoltage", "Name"},
                                                          {"Pack", "Name"}};
            if (row < 0 || row > 4) return l;
            l.kind = SafetyList::List;
            l.table = kTables[row][0];
            l.field = kTables[row][1];
            return l;
        }
        case 2:
            l.kind = SafetyList::List;
            l.table = "CheckSubject";
            l.field = "Name";
            return l;
        case 3: {
            const std::string table = engdata::LookupRelateTab(techLibPath, "CheckSubject", Trim(subject));
            if (table == "0") {
                l.kind = SafetyList::Damaged;
                return l;
            }
            l.kind = SafetyList::List;
            l.table = table;
            l.field = "Value";
            return l;
        }
        default:
            return l;
    }
}

std::optional<float> wireDiameterOf(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string number;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    if (number.empty() || number == ".") return std::nullopt;
    const double v = Val(number);
    if (!(v > 0) || v > 3.0e38) return std::nullopt;
    const float f = CSng(v);
    if (!(f > 0)) return std::nullopt;
    return f;
}

bool wireRowInUse(const DesignRecord& d, bool primary, int row) {
    const float turns =
        primary ? d.PrimaryTable(row, DesignCol::PriTurns) : d.SecondaryTable(row, DesignCol::SecTurns);
    const float diameter =
        primary ? d.PrimaryTable(row, DesignCol::PriWireDia) : d.SecondaryTable(row, DesignCol::SecWireDia);
    return turns > 0.9f || diameter > 0;
}

std::optional<std::pair<float, float>> wireDiameterRange(const AppContext& ctx, bool primary) {
    const Array2<float>& t = primary ? ctx.Caches.PriLineData : ctx.Caches.SecLineData;
    if (t.empty() || t.upper1() < 1 || t.upper2() < 5) return std::nullopt;
    const double counted = t(0, 5);
    const int n = counted >= 1 ? static_cast<int>(std::min<double>(counted, t.upper1())) : 0;
    if (n < 1) return std::nullopt;
    std::pair<float, float> range{t(1, 1), t(1, 1)};
    for (int r = 2; r <= n; ++r) {
        range.first = std::min(range.first, t(r, 1));
        range.second = std::max(range.second, t(r, 1));
    }
    return range;
}

WireText applyWireText(AppContext& ctx, bool primary, TextGrid& grid, int row, int col,
                       const std::string& text) {
    grid.setCurrentCell(row, col);
    const std::optional<float> v = wireDiameterOf(text);
    if (!v) return WireText::Unchanged;
    float& dia = primary ? ctx.Design.PrimaryTable(row, DesignCol::PriWireDia)
                         : ctx.Design.SecondaryTable(row, DesignCol::SecWireDia);
    const std::optional<std::pair<float, float>> range = wireDiameterRange(ctx, primary);
    if (range && (*v < range->first || *v > range->second) && *v != dia) return WireText::OutOfRange;
    grid.setText(PlainDecimal(*v));
    dia = *v;
    return WireText::Written;
}

std::vector<CellContent> cellContents(const TextGrid& g) {
    std::vector<CellContent> cells;
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c)
            cells.push_back({g.TextMatrix(r, c), g.cellBackColor(r, c), g.cellForeColor(r, c)});
    return cells;
}

std::string cellImage(const TextGrid& g) {
    std::string image;
    for (const CellContent& c : cellContents(g))
        image += c.text + '\x1f' + std::to_string(c.back) + '\x1f' + std::to_string(c.fore) + '\x1e';
    return image;
}

namespace {

// A lead's name as the record keeps it: trimmed, cut to the field's bytes of the code page.
std::string markField(const TextGrid& g, int row, int col) {
    return fixedText(cutToGbkBytes(Trim(g.TextMatrix(row, col)), kLeadMarkBytes), kLeadMarkBytes);
}

}  // namespace

void keepLeadMark(Array2<std::string>& marks, Array2<int32_t>& colours, const TextGrid& g, int row,
                  int side) {
    const int col = 2 * side + 1;
    marks(row, side) = markField(g, row, col);
    colours(row, side) = static_cast<int32_t>(g.cellBackColor(row, col));
    colours(row, side + 2) = static_cast<int32_t>(g.cellForeColor(row, col));
}

void keepLeadMarks(DesignRecord& design, const TextGrid& primary, const TextGrid& secondary) {
    auto keep = [](Array2<std::string>& marks, Array2<int32_t>& colours, const TextGrid& g) {
        for (int r = colours.lower1(); r <= colours.upper1() && r < g.Rows(); ++r)
            for (int side = 0; side <= 1; ++side) keepLeadMark(marks, colours, g, r, side);
    };
    keep(design.PriLeadMark, design.PriLeadColor, primary);
    keep(design.SecLeadMark, design.SecLeadColor, secondary);
}

void keepShieldLeadMarks(DesignRecord& design, const TextGrid& shield) {
    for (int r = 0; r <= 1; ++r) {
        design.ShieldLeadMark(r) = markField(shield, r, 1);
        design.ShieldLeadColor(r) = static_cast<int32_t>(shield.cellBackColor(r, 1));
        design.ShieldLeadColor(2 + r) = static_cast<int32_t>(shield.cellForeColor(r, 1));
    }
}

bool cellAtTwips(const TextGrid& g, double xTwips, double yTwips, int& row, int& col) {
    const double x = xTwips - TextGrid::kBorderTwips;
    const double y = yTwips - TextGrid::kBorderTwips;
    int c = -1, r = -1;
    for (int i = 0; i < g.Cols(); ++i)
        if (x >= g.colOffset(i) && x < g.colOffset(i + 1)) c = i;
    for (int i = 0; i < g.Rows(); ++i)
        if (y >= g.rowOffset(i) && y < g.rowOffset(i + 1)) r = i;
    if (c < 0 || r < 0) return false;
    row = r;
    col = c;
    return true;
}

}  // namespace kolvar::entry
