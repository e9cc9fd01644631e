#include "sheets/Schematic.h"

#include <algorithm>

#include "sheets/ElecFig.h"

namespace kolvar::sheets {

namespace {

int digitSum(const std::string& code) {
    int sum = 0;
    for (char c : code)
        if (c >= '0' && c <= '9') sum += c - '0';
    return sum;
}

// Secondary leads of the codes that hold a letter (sections plus groups).
int secondaryCount(const std::string& s) {
    struct Entry {
        const char* code;
        int leads;
    };
    static constexpr Entry kLetterCodes[] = {{"A", 11},  {"B", 12},   {"1A", 13},  {"C", 13},
                                             {"A1", 13}, {"2A", 14},  {"A2", 14},  {"B1", 14},
                                             {"1B", 14}, {"11A", 15}, {"A11", 15}, {"1A1", 15}};
    for (const Entry& e : kLetterCodes)
        if (s == e.code) return e.leads;
    return digitSum(s);
}

}  // namespace

void SelectMarkFig(const std::string& p, const std::string& s, SheetsState& state) {
    const int n = 2 * std::max(digitSum(p), secondaryCount(s));
    if (n < 1) return;
    int size = 480;
    if (n <= 2)
        size = 200;
    else if (n <= 4)
        size = 240;
    else if (n <= 6)
        size = 280;
    else if (n <= 10)
        size = 320;
    else if (n <= 14)
        size = 360;
    else if (n <= 18)
        size = 400;
    else if (n <= 22)
        size = 440;
    state.mMarkFigName = "mk" + std::to_string(size) + ".gif";
}

bool DrawElecFig(DesignRecord& d, int16_t autoTrans, FigCanvas& canvas, int pictureHeight,
                 SheetsState& state) {
    const bool priStart = !TrimLeadNo(d.PriLeadNo(0, 0)).empty();
    const bool priEnd = !TrimLeadNo(d.PriLeadNo(0, 1)).empty();
    const float pv = d.PrimaryTable(0, DesignCol::PriVolt);
    const bool priComplete = priStart && priEnd && pv > 0;
    const bool secStart = !TrimLeadNo(d.SecLeadNo(0, 0)).empty();
    const bool secEnd = !TrimLeadNo(d.SecLeadNo(0, 1)).empty();
    const float sv = d.SecondaryTable(0, DesignCol::SecVolt);
    const bool secComplete = secStart && secEnd && sv > 0 && d.SecondaryTable(0, DesignCol::SecCur) > 0;
    if (!priComplete || !secComplete) return false;

    KolvarElecFig fig(d);
    fig.NewFig(canvas, pictureHeight);
    canvas.clear();
    if (autoTrans != 0) {
        if (pv > sv)
            fig.CaptionATJY();
        else if (pv < sv)
            fig.CaptionATSY();
    } else {
        fig.CaptionY();
        fig.CaptionF();
        fig.CaptionP();
    }
    d.PriStrucCode = fig.PrimaryStruc();
    d.SecStrucCode = fig.SecondaryStruc();
    SelectMarkFig(d.PriStrucCode, d.SecStrucCode, state);
    return true;
}

namespace {

// What a lead-out figure is computed for: the two structure codes and the base picture.
std::string markFigKey(const SheetsState& state, const DesignRecord& d) {
    return d.PriStrucCode + "/" + d.SecStrucCode + "/" + state.mMarkFigName;
}

}  // namespace

bool markFigCurrent(const SheetsState& state, const DesignRecord& d) {
    return state.markFigLaidOutFor && *state.markFigLaidOutFor == markFigKey(state, d);
}

void markFigLaidOut(SheetsState& state, const DesignRecord& d) {
    state.markFigLaidOutFor = markFigKey(state, d);
}

}  // namespace kolvar::sheets
