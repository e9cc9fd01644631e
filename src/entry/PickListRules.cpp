#include "entry/PickListRules.h"

#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "uikit/TextGrid.h"

namespace kolvar::entry {

using uikit::TextGrid;

namespace {

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// Grid cells written by the paths: winding grids centred; the safety grid's column 2 left.
void align(TextGrid& g, const std::string& gridName, int row, int col) {
    const bool leftAligned = gridName == "MSFlexGrid4" && col == 2;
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
    TextGrid* g = targets.grid("MSFlexGrid4");
    if (!g) return;
    g->setCurrentCell(t.mRow, t.mCol);
    g->setText(text);
    if (t.mRow == 1 && t.mCol == 1) applyAmbient(ctx, targets, g->Text());
    if (t.mCol >= firstDotCol) g->setText(withLeadingZero(g->Text()));
    align(*g, "MSFlexGrid4", t.mRow, t.mCol);
}

void commitTable(AppContext& ctx, const EditTarget& t, FloatTargets& targets, const std::string& text) {
    TextGrid* g = targets.grid(t.mActCtlName);
    if (!g) return;
    const int col = t.mCol;
    if (t.mActCtlName == "MSFlexGrid1") {
        const std::string old = Trim(g->TextMatrix(t.mRow, col));
        g->setCurrentCell(t.mRow, col);
        const std::string s = Trim(text);
        if (col == 0 || col == 2 || col == 4) {
            if (s.empty()) return;
            g->setText(asciiOnly(s));
        } else {
            g->setText(s);
        }
        if (text != old) ctx.DesignDirty = true;
        align(*g, t.mActCtlName, t.mRow, col);
    } else if (t.mActCtlName == "MSFlexGrid2") {
        g->setCurrentCell(t.mRow, col);
        if (col == 0) {
            const std::string s = Trim(text);
            if (s.empty()) return;
            if (s != g->Text()) ctx.DesignDirty = true;
            g->setText(asciiOnly(s));
        } else {
            g->setText(text);
            if (col == 3) g->setText(withLeadingZero(g->Text()));
        }
        align(*g, t.mActCtlName, t.mRow, col);
    } else if (t.mActCtlName == "MSFlexGrid3") {
        g->setCurrentCell(t.mRow, col);
        const std::string s = Trim(text);
        if (s.empty()) return;
        g->setText(col == 0 || col == 2 ? asciiOnly(s) : withLeadingZero(s));
        align(*g, t.mActCtlName, t.mRow, col);
    }
}

void typeTable(AppContext& ctx, const EditTarget& t, FloatTargets& targets, const std::string& text) {
    TextGrid* g = targets.grid(t.mActCtlName);
    if (!g) return;
    const int col = t.mCol;
    if (t.mActCtlName == "MSFlexGrid1") {
        g->setCurrentCell(t.mRow, col);
        if (col == 0 || col == 2 || col == 4) {
            if (!startsWithAscii(text)) return;
            if (text != g->Text()) ctx.DesignDirty = true;
        }
        g->setText(text);
        align(*g, t.mActCtlName, t.mRow, col);
    } else if (t.mActCtlName == "MSFlexGrid2" || t.mActCtlName == "MSFlexGrid3") {
        const bool shield = t.mActCtlName == "MSFlexGrid2";
        g->setCurrentCell(t.mRow, col);
        if (!startsWithAscii(text)) return;
        g->setText(text);
        if ((shield && col == 3) || (!shield && (col == 4 || col == 5)))
            g->setText(withLeadingZero(g->Text()));
        align(*g, t.mActCtlName, t.mRow, col);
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
    const std::string& fra = t.mActFraName;
    const std::string& ctl = t.mActCtlName;
    if (fra == "fraNormal") {
        if (isOneOf(ctl, {"txtCtm", "txtType", "txtSafe"})) targets.setBoxText(ctl, text);
        // A picked transformer type brings its family's library, insulation table and core
        // material; a pick in the other two boxes writes that box alone.
        if (ctl == "txtType") {
            if (const CoreFamilyType* f = familyOfType(targets.boxText("txtType"))) {
                ctx.Design.CoreFamily = f->family;
                ctx.Design.IronLib = f->ironLib;
                ctx.Design.IsoTable = isoConfigOf(ctx.Settings, f->family);
                targets.setBoxText("txtIrLib", coreMaterialOf(ctx.Settings, f->family));
            }
        }
    } else if (fra == "fraData") {
        if (isOneOf(ctl, {"txtB", "txtBio", "txtFrq", "txtJY", "txtJF", "txtCurNo"})) {
            targets.setBoxText(ctl, text);
        } else if (ctl == "txtIrLib") {
            targets.setBoxText(ctl, text);
            ctx.Design.CoreMaterial = targets.boxText(ctl);
        }
    } else if (fra == "fraStrucE") {
        if (isOneOf(ctl, {"txtLineLength", "txtWeitE", "txtLenE", "txtWidE", "txtHeiE", "txtIrSpecE",
                          "txtIrWidthE", "txtStrucE", "txtMatelE", "txtLeadMode"}))
            targets.setBoxText(ctl, text);
    } else if (fra == "fraSafe") {
        writeSafety(ctx, t, targets, text, 1);
    } else if (fra == "fraTable") {
        commitTable(ctx, t, targets, text);
    } else if (fra == "Frame2") {
        if (isOneOf(ctl, {"Text4", "txtMakeModule"})) targets.setBoxText(ctl, text);
    }
}

void cboFloat_Change(AppContext& ctx, const EditTarget& t, FloatTargets& targets, const std::string& text) {
    const std::string& fra = t.mActFraName;
    const std::string& ctl = t.mActCtlName;
    if (fra == "fraNormal") {
        if (isOneOf(ctl, {"txtCtm", "txtType", "txtSafe"})) targets.setBoxText(ctl, text);
    } else if (fra == "fraData") {
        // A typed core material does not reach its box: only a pick does.
        if (isOneOf(ctl, {"txtBio", "txtFrq", "txtB", "txtJY", "txtJF", "txtCurNo"}))
            targets.setBoxText(ctl, text);
    } else if (fra == "fraStrucE") {
        if (ctl == "txtLineLength") targets.setBoxText(ctl, text);
        targets.setBoxText("txtLineLength", withLeadingZero(targets.boxText("txtLineLength")));
        if (ctl == "txtWeitE") targets.setBoxText(ctl, text);
        targets.setBoxText("txtWeitE", withLeadingZero(targets.boxText("txtWeitE")));
        if (isOneOf(ctl, {"txtLenE", "txtWidE", "txtHeiE", "txtIrSpecE", "txtIrWidthE", "txtStrucE",
                          "txtMatelE", "txtLeadMode"}))
            targets.setBoxText(ctl, text);
    } else if (fra == "fraSafe") {
        writeSafety(ctx, t, targets, text, 3);
    } else if (fra == "fraTable") {
        typeTable(ctx, t, targets, text);
    } else if (fra == "Frame2") {
        if (isOneOf(ctl, {"Text4", "txtMakeModule"})) targets.setBoxText(ctl, text);
    }
}

}  // namespace kolvar::entry
