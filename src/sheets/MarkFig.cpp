#include "sheets/MarkFig.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sheets/NumberText.h"
#include "shell/Helpers.h"

namespace kolvar::sheets {

namespace {

// Nearest whole twip, halves to even.
double nearest(double x) {
    return std::nearbyint(x);
}

int groupSize(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'C') return c - 'A' + 10;
    return 0;
}

int leadCount(const std::string& code) {
    int n = 0;
    for (char c : code)
        if (groupSize(c) > 0) n += groupSize(c) + 1;
    return n;
}

std::string volts(float v) {
    return PlainDecimal(v) + "V";
}
std::string amps(float a) {
    return PlainDecimal(a) + "A";
}

// The label texts of a row's start and end leads by label mode. endCurrent is the current of
// the group's last row.
std::string startText(int mode, const std::string& number, float u, float i, bool secondary) {
    switch (mode) {
        case 2:
            return volts(u);
        case 3:
            return secondary ? amps(i) : volts(u);
        case 4:
            return secondary ? volts(u) + "/" + amps(i) : volts(u);
        case 5:
            return "";
        default:
            return number;
    }
}

std::string endText(int mode, const std::string& number, float endCurrent, bool secondary) {
    switch (mode) {
        case 2:
            return "0V";
        case 3:
            return secondary ? amps(endCurrent) : "0V";
        case 4:
            return secondary ? "0V/" + amps(endCurrent) : "0V";
        case 5:
            return "";
        default:
            return number;
    }
}

// The leads of one side in slot order from slot `first`, walked group by group:
// visit(slot, row, side) for the start lead (side 0) of every row of a group, then for the end
// lead (side 1) of the group's last row. The walk stays on the rows that are windings.
template <class Visit>
void walkSide(const DesignRecord& d, const std::string& code, bool secondary, int first, Visit visit) {
    const int lastRow = secondary ? 11 : primaryWindingRows(d) - 1;
    int row = 0, k = first;
    for (char c : code) {
        const int r = groupSize(c);
        if (r == 0) continue;
        if (row > lastRow) break;
        const int end = std::min(row + r - 1, lastRow);
        for (int i = row; i <= end; ++i) visit(k++, i, 0);
        visit(k++, end, 1);
        row = end + 1;
    }
}

int32_t leadColour(const DesignRecord& d, bool secondary, int row, int side) {
    return secondary ? d.SecLeadColor(row, side) : d.PriLeadColor(row, side);
}

// Texts and colours of one side from slot `first`.
void sideTexts(DesignRecord& d, int mode, const std::string& code, bool secondary, int first) {
    walkSide(d, code, secondary, first, [&](int k, int i, int side) {
        const std::string no =
            KolvarModule::FirstToken(secondary ? d.SecLeadNo(i, side) : d.PriLeadNo(i, side));
        const float u =
            secondary ? d.SecondaryTable(i, DesignCol::SecVolt) : d.PrimaryTable(i, DesignCol::PriVolt);
        const float cur = secondary ? d.SecondaryTable(i, DesignCol::SecCur) : 0;
        d.MarkText(k) =
            side == 0 ? startText(mode, no, u, cur, secondary) : endText(mode, no, cur, secondary);
        d.MarkDotColor(k) = leadColour(d, secondary, i, side);
    });
}

MarkSlotView view(const DesignRecord& d, int k, const std::string& caption) {
    return {k,
            caption,
            k <= 9,
            static_cast<double>(d.MarkTextX(k)),
            static_cast<double>(d.MarkTextY(k)),
            static_cast<double>(d.MarkDotX(k)),
            static_cast<double>(d.MarkDotY(k)),
            d.MarkDotColor(k)};
}

// The colour of every slot's dot: for a placed slot the colour its lead has now, for any other
// the one stored.
std::array<int32_t, 35> dotColours(const DesignRecord& d) {
    std::array<int32_t, 35> colours{};
    for (int k = 1; k <= 34; ++k) colours[static_cast<size_t>(k)] = d.MarkDotColor(k);
    auto take = [&](const std::string& code, bool secondary, int first) {
        walkSide(d, code, secondary, first, [&](int k, int i, int side) {
            if (k <= 34 && d.MarkTextX(k) > 0)
                colours[static_cast<size_t>(k)] = leadColour(d, secondary, i, side);
        });
    };
    take(d.PriStrucCode, false, 1);
    take(d.SecStrucCode, true, 11);
    if (d.StaticShield != 0)
        for (int s = 0; s <= 1; ++s)
            if (!d.MarkText(9 + s).empty()) colours[static_cast<size_t>(9 + s)] = d.ShieldLeadColor(s);
    return colours;
}

}  // namespace

int MarkBoxHeight(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int size = 200; size <= 480; size += 40)
        if (name == "mk" + std::to_string(size) + ".gif") return size * 15;
    return 5400;
}

double MarkBoxTop(int boxHeight) {
    return (kFrameHeight - boxHeight - 360) / 2 + 1680;
}

int MarkSizeOffset(int size) {
    static constexpr int kOffsets[] = {0, -6, -6, -10, -14, -16};
    return size >= 0 && size <= 5 ? kOffsets[size] : 0;
}

int MarkDotPoints(int size) {
    static constexpr int kPoints[] = {0, 8, 12, 16, 20, 24};
    return size >= 0 && size <= 5 ? kPoints[size] : 0;
}

MarkLayout ComputeMarkLayout(DesignRecord& d, const SettingsRecord& st, double boxTop) {
    const double h1 = st.LineFig(1), h2 = st.LineFig(2), x1 = st.LineFig(3), x2 = st.LineFig(4),
                 x3 = st.LineFig(5), x4 = st.LineFig(6);
    const double s = MarkSizeOffset(st.MarkSizeSel);
    const int mode = st.MarkLabelSel;
    const bool shield = d.StaticShield != 0;
    const std::string shield0 = KolvarModule::FirstToken(d.ShieldLeadNo(0));
    const std::string shield1 = KolvarModule::FirstToken(d.ShieldLeadNo(1));
    const bool slot9 = shield && !shield0.empty();
    const bool slot10 = shield && !shield1.empty();
    const double band = nearest((h1 - h2) * 7.5 + boxTop);

    // Every slot starts unplaced: a side that gets fewer leads than before keeps none of the old.
    for (int k = 1; k <= 34; ++k) {
        d.MarkText(k).clear();
        d.MarkTextX(k) = d.MarkTextY(k) = d.MarkDotX(k) = d.MarkDotY(k) = 0;
        d.MarkDotColor(k) = 0;
    }

    MarkLayout out;
    out.dots = st.MarkSizeSel != 0;

    // Primary side.
    const int np = leadCount(d.PriStrucCode);
    const int cp = np + (slot9 ? 1 : 0);
    if (cp > 0) {
        const double pitch = nearest(h2 * 15 / cp);
        const int32_t textX = static_cast<int32_t>((x1 + kFigureOrigin) * 15);
        const int32_t dotX = static_cast<int32_t>(nearest((0.7 * s + x2 + kFigureOrigin) * 15));
        auto place = [&](int k, double at) {
            d.MarkTextX(k) = textX;
            d.MarkTextY(k) = static_cast<int32_t>(nearest(band + pitch * at));
            d.MarkDotX(k) = dotX;
            d.MarkDotY(k) = static_cast<int32_t>(d.MarkTextY(k) + (s + 10) * 15);
        };
        for (int k = 1; k <= np && k <= 8; ++k) place(k, k - 0.5);
        if (slot9) {
            d.MarkText(9) = shield0;
            place(9, np + 0.5);
            d.MarkDotColor(9) = d.ShieldLeadColor(0);
        }
        sideTexts(d, mode, d.PriStrucCode, false, 1);
        for (int k = 1; k <= np && k <= 8; ++k) out.items.push_back(view(d, k, d.MarkText(k)));
        if (slot9) out.items.push_back(view(d, 9, mode == 5 ? "" : d.MarkText(9)));
    }

    // Secondary side.
    const int ns = leadCount(d.SecStrucCode);
    const int cs = ns + (slot10 ? 1 : 0);
    if (cs > 0) {
        const double pitch = nearest(h2 * 15 / cs);
        const int32_t textX = static_cast<int32_t>((x3 + kFigureOrigin) * 15);
        const int32_t dotX = static_cast<int32_t>(nearest((0.7 * s + x4 + kFigureOrigin) * 15));
        for (int k = 11; k <= ns + 10 && k <= 34; ++k) {
            d.MarkTextX(k) = textX;
            d.MarkTextY(k) = static_cast<int32_t>(nearest(band + pitch * (k - 10.5)));
            d.MarkDotX(k) = dotX;
            d.MarkDotY(k) = static_cast<int32_t>(nearest(d.MarkTextY(k) + (s + 10.5) * 15));
        }
        if (slot10) {
            d.MarkText(10) = shield1;
            d.MarkTextX(10) = textX;
            d.MarkTextY(10) = static_cast<int32_t>(nearest(band + pitch * (ns + 0.5)));
            d.MarkDotX(10) = dotX;
            d.MarkDotY(10) = static_cast<int32_t>(d.MarkTextY(10) + (s + 10) * 15);
            d.MarkDotColor(10) = d.ShieldLeadColor(1);
        }
        sideTexts(d, mode, d.SecStrucCode, true, 11);
        for (int k = 11; k <= ns + 10 && k <= 34; ++k) out.items.push_back(view(d, k, d.MarkText(k)));
        if (slot10) out.items.push_back(view(d, 10, mode == 5 ? "" : d.MarkText(10)));
    }
    return out;
}

void TakeLeadColours(DesignRecord& d) {
    const std::array<int32_t, 35> colours = dotColours(d);
    for (int k = 1; k <= 34; ++k) d.MarkDotColor(k) = colours[static_cast<size_t>(k)];
}

MarkLayout RestoreMarkLayout(const DesignRecord& d, const SettingsRecord& st) {
    MarkLayout out;
    out.dots = st.MarkSizeSel != 0;
    const std::array<int32_t, 35> colours = dotColours(d);
    auto add = [&](int k) {
        out.items.push_back(view(d, k, d.MarkText(k)));
        out.items.back().colour = colours[static_cast<size_t>(k)];
    };
    for (int k = 1; k <= 8 && d.MarkTextX(k) > 0; ++k) add(k);
    if (d.StaticShield != 0) {
        if (!d.MarkText(9).empty()) add(9);
        if (!d.MarkText(10).empty()) add(10);
    }
    for (int k = 11; k <= 34 && d.MarkTextX(k) > 0; ++k) add(k);
    return out;
}

double ClampDragLeft(double left, double width) {
    return std::clamp(left, 11100.0, std::max(11100.0, 14970 - width));
}

double ClampDragTop(double top, double height) {
    return std::clamp(top, 1710.0, std::max(1710.0, 9735 - height));
}

}  // namespace kolvar::sheets
