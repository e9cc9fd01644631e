#include "entry/PickListRules.h"

#include <cmath>
#include <optional>

#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "uikit/TextGrid.h"

namespace kolvar::entry {

using uikit::TextGrid;

namespace {

bool isOneOf(std::optional<InputBox> box, std::initializer_list<InputBox> boxes) {
    for (InputBox b : boxes)
        if (box == b) return true;
    return false;
}

// Grid cells written by the paths: winding grids centred; the safety grid's column 2 left.
void align(TextGrid& g, InputGrid grid, int row, int col) {
    const bool leftAligned = grid == InputGrid::Safety && col == 2;
    g.setCellAlignment(row, col, leftAligned ? TextGrid::AlignLeftCenter : TextGrid::AlignCenterCenter);
}

// The ambient rule of row 1, column 1 of the safety grid: design, settings and the settings file.
void applyAmbient(AppContext& ctx, FloatTargets& targets, const std::string& cellText) {
    const int a = ambientOf(cellText);
    ctx.Design.Ambient = a;
    ctx.Settings.LastSafety(1) = std::to_string(a);
    targets.saveSettings();
}

// The safety grid, by either path; columnsWithDot are the columns the leading-dot rule covers.
void writeSafety(AppContext& ctx, const EditTarget& t, FloatTargets& targets, const std::string& text,
                 int firstDotCol) {
    if (t.mCol == 0) return;
    TextGrid* g = targets.grid(InputGrid::Safety);
    if (!g) return;
    g->setCurrentCell(t.mRow, t.mCol);
    g->setText(text);
    if (t.mRow == 1 && t.mCol == 1) applyAmbient(ctx, targets, g->Text());
    if (t.mCol >= firstDotCol) g->setText(withLeadingZero(g->Text()));
    align(*g, InputGrid::Safety, t.mRow, t.mCol);
}

void commitTable(const EditTarget& t, FloatTargets& targets, const std::string& text) {
    const std::optional<InputGrid> which = inputGridNamed(t.mActCtlName);
    TextGrid* g = which ? targets.grid(*which) : nullptr;
    if (!g) return;
    const int col = t.mCol;
    if (which == InputGrid::Primary) {
        g->setCurrentCell(t.mRow, col);
        const std::string s = Trim(text);
        if (col == 0 || col == 2 || col == 4) {
            if (s.empty()) return;
            g->setText(asciiOnly(s));
        } else {
            g->setText(s);
        }
        align(*g, *which, t.mRow, col);
    } else if (which == InputGrid::Shield) {
        g->setCurrentCell(t.mRow, col);
        if (col == 0) {
            const std::string s = Trim(text);
            if (s.empty()) return;
            g->setText(asciiOnly(s));
        } else {
            g->setText(text);
            if (col == 3) g->setText(withLeadingZero(g->Text()));
        }
        align(*g, *which, t.mRow, col);
    } else if (which == InputGrid::Secondary) {
        g->setCurrentCell(t.mRow, col);
        const std::string s = Trim(text);
        if (s.empty()) return;
        g->setText(col == 0 || col == 2 ? asciiOnly(s) : withLeadingZero(s));
        align(*g, *which, t.mRow, col);
    }
}

// What the typing path keeps out of a winding cell: a text that begins with a character outside
// ASCII. An empty text is the user deleting the cell's last character: the cell is emptied.
bool refusedInWindingCell(const std::string& text) {
    return !text.empty() && !startsWithAscii(text);
}

void typeTable(const EditTarget& t, FloatTargets& targets, const std::string& text) {
    const std::optional<InputGrid> which = inputGridNamed(t.mActCtlName);
    TextGrid* g = which ? targets.grid(*which) : nullptr;
    if (!g) return;
    const int col = t.mCol;
    if (which == InputGrid::Primary) {
        g->setCurrentCell(t.mRow, col);
        if (col == 0 || col == 2 || col == 4) {
            if (refusedInWindingCell(text)) return;
        }
        g->setText(text);
        align(*g, *which, t.mRow, col);
    } else if (which == InputGrid::Shield || which == InputGrid::Secondary) {
        const bool shield = which == InputGrid::Shield;
        g->setCurrentCell(t.mRow, col);
        if (refusedInWindingCell(text)) return;
        g->setText(text);
        if ((shield && col == 3) || (!shield && (col == 4 || col == 5)))
            g->setText(withLeadingZero(g->Text()));
        align(*g, *which, t.mRow, col);
    }
}

}  // namespace

const CoreFamilyType* familyOfType(const std::string& typeText) {
    for (const CoreFamilyType& f : kCoreFamilyTypes)
        if (typeText == f.typeText) return &f;
    return nullptr;
}

std::string typeTextOf(int family) {
    return family >= 1 && family <= 3 ? kCoreFamilyTypes[family - 1].typeText : "";
}

std::string isoConfigOf(const SettingsRecord& s, int family) {
    const std::string* tables[] = {&s.IsoCfgEI, &s.IsoCfgEIF, &s.IsoCfgGEB};
    return family >= 1 && family <= 3 ? *tables[family - 1] : std::string();
}

std::string coreMaterialOf(const SettingsRecord& s, int family) {
    const std::string* grades[] = {&s.CoreMatEI, &s.CoreMatEIF, &s.CoreMatGEB};
    return family >= 1 && family <= 3 ? *grades[family - 1] : std::string();
}

std::string asciiOnly(const std::string& text) {
    std::string out;
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x80) out += c;
    return out;
}

bool startsWithAscii(const std::string& text) {
    return !text.empty() && static_cast<unsigned char>(text[0]) < 0x80;
}

std::string withLeadingZero(const std::string& text) {
    return !text.empty() && text[0] == '.' ? "0" + text : text;
}

int ambientOf(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ' ') digits += c;
    const double a = std::nearbyint(Val(digits));  // halves to the even neighbour
    for (int known : {10, 25, 40, 55, 70})
        if (a == known) return known;
    return 40;
}

void cboFloat_Click(AppContext& ctx, const EditTarget& t, FloatTargets& targets, const std::string& text) {
    using enum InputBox;
    const std::string& fra = t.mActFraName;
    const std::optional<InputBox> ctl = inputBoxNamed(t.mActCtlName);
    if (fra == "fraNormal") {
        if (isOneOf(ctl, {Customer, Type, SafetyStandard})) targets.setBoxText(*ctl, text);
        // A picked transformer type brings its family's library, insulation table and core
        // material; a pick in the other two boxes writes that box alone. A switch the family
        // load refused has put the type text in force back into the box: nothing changes then.
        if (ctl == Type && targets.boxText(Type) == text) {
            if (const CoreFamilyType* f = familyOfType(text)) {
                ctx.Design.CoreFamily = f->family;
                ctx.Design.IronLib = f->ironLib;
                ctx.Design.IsoTable = isoConfigOf(ctx.Settings, f->family);
                targets.setBoxText(CoreMaterial, coreMaterialOf(ctx.Settings, f->family));
            }
        }
    } else if (fra == "fraData") {
        if (isOneOf(ctl, {FluxDensity, Regulation, Frequency, PriDensity, SecDensity, NoLoadCurrent})) {
            targets.setBoxText(*ctl, text);
        } else if (ctl == CoreMaterial) {
            targets.setBoxText(*ctl, text);
            ctx.Design.CoreMaterial = targets.boxText(*ctl);
        }
    } else if (fra == "fraStrucE") {
        if (isOneOf(ctl, {LeadLength, WeightLimit, LengthLimit, WidthLimit, HeightLimit, CoreSize,
                          StackThickness, Structure, BobbinMaterial, LeadMode}))
            targets.setBoxText(*ctl, text);
    } else if (fra == "fraSafe") {
        writeSafety(ctx, t, targets, text, 1);
    } else if (fra == "fraTable") {
        commitTable(t, targets, text);
    } else if (fra == "Frame2") {
        if (isOneOf(ctl, {Team, WindMethod})) targets.setBoxText(*ctl, text);
    }
}

void cboFloat_Change(AppContext& ctx, const EditTarget& t, FloatTargets& targets, const std::string& text) {
    using enum InputBox;
    const std::string& fra = t.mActFraName;
    const std::optional<InputBox> ctl = inputBoxNamed(t.mActCtlName);
    if (fra == "fraNormal") {
        if (isOneOf(ctl, {Customer, Type, SafetyStandard})) targets.setBoxText(*ctl, text);
    } else if (fra == "fraData") {
        // A typed core material does not reach its box: only a pick does.
        if (isOneOf(ctl, {Regulation, Frequency, FluxDensity, PriDensity, SecDensity, NoLoadCurrent}))
            targets.setBoxText(*ctl, text);
    } else if (fra == "fraStrucE") {
        if (ctl == LeadLength) targets.setBoxText(*ctl, text);
        targets.setBoxText(LeadLength, withLeadingZero(targets.boxText(LeadLength)));
        if (ctl == WeightLimit) targets.setBoxText(*ctl, text);
        targets.setBoxText(WeightLimit, withLeadingZero(targets.boxText(WeightLimit)));
        if (isOneOf(ctl, {LengthLimit, WidthLimit, HeightLimit, CoreSize, StackThickness, Structure,
                          BobbinMaterial, LeadMode}))
            targets.setBoxText(*ctl, text);
    } else if (fra == "fraSafe") {
        writeSafety(ctx, t, targets, text, 3);
    } else if (fra == "fraTable") {
        typeTable(t, targets, text);
    } else if (fra == "Frame2") {
        if (isOneOf(ctl, {Team, WindMethod})) targets.setBoxText(*ctl, text);
    }
}

}  // namespace kolvar::entry
