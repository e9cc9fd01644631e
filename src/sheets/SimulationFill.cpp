#include "sheets/SimulationFill.h"

#include <cmath>
#include <functional>

#include "base/Numbers.h"
#include "sheets/NumberText.h"
#include "shell/Helpers.h"
#include "uikit/Colors.h"

namespace kolvar::sheets {

using uikit::TextGrid;

namespace {

// Decimals by the first threshold the value is below; whole (rounded or cut) beyond.
std::string stepped(double x, std::initializer_list<std::pair<double, int>> steps, bool cutWhole) {
    for (const auto& [limit, decimals] : steps)
        if (x < limit) return RoundedText(x, decimals);
    return cutWhole ? CutText(x) : RoundedText(x, 0);
}

void put(TextGrid& g, int row, int col, const std::string& text) {
    g.setTextMatrix(row, col, text);
    g.setCellAlignment(row, col, TextGrid::AlignCenterCenter);
}

void mark(TextGrid& g, int row, int col, bool red) {
    g.setCellForeColor(row, col, red ? kRedText : uikit::kSysWindowText);
}

// Clears a value cell of the overall grid and writes it.
void value(TextGrid& g, int row, int col, const std::string& text) {
    g.setTextMatrix(row, col, "");
    put(g, row, col, text);
}

}  // namespace

std::string PowerText(double w) {
    return stepped(w, {{1, 3}, {10, 2}, {300, 1}}, false);
}
double PowerShown(double w) {
    if (w < 1) return RoundedValue(w, 3);
    if (w < 10) return RoundedValue(w, 2);
    if (w < 300) return RoundedValue(w, 1);
    return RoundedValue(w, 0);
}
std::string LoadLossText(double w) {
    return stepped(w, {{1, 3}, {10, 2}, {30, 1}}, true);
}
std::string NoLoadLossText(double w) {
    return stepped(w, {{1, 3}, {10, 2}, {100, 1}}, false);
}
std::string CoreWeightText(double kg) {
    if (kg < 1) return RoundedText(kg * 1000, 1);
    return stepped(kg, {{10, 2}, {100, 1}}, true);
}
std::string CopperWeightText(double kg) {
    if (kg < 0.1) return RoundedText(kg * 1000, 2);
    if (kg < 1) return RoundedText(kg * 1000, 1);
    if (kg < 10) return RoundedText(kg, 2);
    return RoundedText(kg, 1);
}
std::string ResistanceText(double ohm) {
    return stepped(ohm, {{1, 4}, {10, 3}, {100, 2}, {1000, 1}}, false);
}
std::string SecondaryVoltText(double v) {
    if (v <= 20) return RoundedText(v, 2);
    if (v <= 300) return RoundedText(v, 1);
    return RoundedText(v, 0);
}

std::string GetBobbinSize(const DesignRecord& d) {
    // The width is the run of digits that follows the letters of the size name.
    const std::string& sizeName = d.CoreSpec;
    size_t i = 0;
    while (i < sizeName.size() && !(sizeName[i] >= '0' && sizeName[i] <= '9')) ++i;
    size_t j = i;
    while (j < sizeName.size() && sizeName[j] >= '0' && sizeName[j] <= '9') ++j;
    if (j == i || !(d.StackThick > 0)) return "";
    return sizeName.substr(i, j - i) + "×" + PlainDecimal(d.StackThick);
}

double SimulatedOutputPower(const DesignRecord& d) {
    double sum = 0;
    int i = 0;
    while (i <= 11 && d.SecondaryTable(i, DesignCol::SecTurns) >= 1) {
        const float res = d.SecondaryTable(i, DesignCol::SecLoadRes);
        if (res > 0) {
            const double v = d.SecondaryTable(i, DesignCol::SecFullVolt);
            sum += v * v / res;
        }
        int j = i + 1;
        while (j <= 11 && d.SecondaryTable(j, DesignCol::SecTurns) >= 1 &&
               d.SecLeadNo(j, 1) == d.SecLeadNo(j - 1, 1))
            ++j;
        i = j;
    }
    return sum;
}

void EmulDataFlash(const DesignRecord& d, const SimulationInputs& in, TextGrid& g12, TextGrid& g11,
                   TextGrid& g13) {
    for (TextGrid* g : {&g11, &g13})
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(r, c, "");

    // Column 1: given core and bobbin data.
    value(g12, 0, 1, RoundedText(d.FluxDensity, 4));
    g12.setTextMatrix(1, 1, "");
    if (const std::string size = GetBobbinSize(d); !size.empty()) g12.setTextMatrix(1, 1, size);
    g12.setCellAlignment(1, 1, TextGrid::AlignCenterCenter);
    value(g12, 2, 1, RoundedText(d.PriWidth, 1));
    value(g12, 3, 1, RoundedText(d.SecWidth, 1));
    value(g12, 4, 1, RoundedText(d.BuildLimit, 2));
    value(g12, 5, 1, RoundedText(d.BobbinPerim, 1));
    value(g12, 6, 1, RoundedText(d.CoreCoolArea, 1));
    value(g12, 7, 1, RoundedText(d.CoilCoolArea, 1));

    // Column 3: given requirements.
    value(g12, 0, 3, PowerText(d.OutPower));
    value(g12, 1, 3, in.designTask == 3 ? RoundedText(d.PriDensity, 2) : "");
    value(g12, 2, 3, in.designTask == 3 ? RoundedText(d.SecDensity, 2) : "");
    value(g12, 3, 3, RoundedText(d.RegulTarget, 2));
    value(g12, 4, 3, RoundedText(d.NoLoadCurReq, 1));
    value(g12, 6, 3, d.RiseLimit > 0 ? std::to_string(d.RiseLimit) : "");  // none after a drop

    // Column 4: simulated against given.
    const double power = SimulatedOutputPower(d);
    value(g12, 0, 4, PowerText(power));
    mark(g12, 0, 4, 0.95 * static_cast<double>(d.OutPower) > PowerShown(power));
    value(g12, 1, 4, RoundedText(d.PriDensityCalc, 2));
    value(g12, 2, 4, RoundedText(d.SecDensityCalc, 2));
    value(g12, 3, 4, RoundedText(d.RegulMax, 2));
    mark(g12, 3, 4, RoundedValue(d.RegulMax, 2) > d.RegulTarget);
    const double noLoadMa = static_cast<double>(d.NoLoadCurCalc) * 1000;
    value(g12, 4, 4, RoundedText(noLoadMa, 1));
    mark(g12, 4, 4, RoundedValue(noLoadMa, 1) > d.NoLoadCurReq);
    value(g12, 5, 4, RoundedText(d.InputCurrent, 3));
    value(g12, 6, 4, RoundedText(d.CoilRise, 1));
    mark(g12, 6, 4, RoundedValue(d.CoilRise, 1) > d.RiseLimit);
    value(g12, 7, 4, RoundedText(d.CoreRise, 2));

    // Column 6.
    value(g12, 0, 6, RoundedText(d.PriTurnsPerVolt, 3));
    value(g12, 1, 6, RoundedText(d.SecTurnsPerVolt, 3));
    value(g12, 2, 6, RoundedText(d.Efficiency, 1));
    value(g12, 3, 6, RoundedText(std::min(d.PowerFactor, 1.0f), 3));
    value(g12, 4, 6, LoadLossText(d.PriCopperLoss));
    value(g12, 5, 6, LoadLossText(d.SecCopperLoss));
    value(g12, 6, 6, LoadLossText(static_cast<double>(d.PriCopperLoss) + d.SecCopperLoss));
    value(g12, 7, 6, LoadLossText(d.IronLoss));

    // Column 8: losses, builds and fill ratios.
    const double noLoad = static_cast<double>(d.NoLoadCopperLoss) + d.NoLoadIronLoss;
    value(g12, 0, 8, NoLoadLossText(noLoad) == "0" ? "" : NoLoadLossText(noLoad));
    value(g12, 1, 8, RoundedText(d.HotFactor, 3));
    value(g12, 2, 8, RoundedText(d.PriBuild, 2));
    mark(g12, 2, 8, d.PriBuild > d.BuildLimit);
    const bool limit = d.BuildLimit > 0;
    const double priFill = limit ? static_cast<double>(d.PriBuild) * 100 / d.BuildLimit : 0;
    value(g12, 3, 8, limit ? RoundedText(priFill, 1) : "");
    mark(g12, 3, 8, limit && RoundedValue(priFill, 1) > 100);
    value(g12, 4, 8, RoundedText(d.SecBuild, 2));
    mark(g12, 4, 8, RoundedValue(d.SecBuild, 2) > d.BuildLimit);
    const double secFill = limit ? static_cast<double>(d.SecBuild) * 100 / d.BuildLimit : 0;
    value(g12, 5, 8, limit ? RoundedText(secFill, 1) : "");
    mark(g12, 5, 8, limit && RoundedValue(secFill, 1) > 100);
    const bool single = d.BobbinStruc == 1;
    const double total = static_cast<double>(d.PriBuild) + d.SecBuild;
    value(g12, 6, 8, single ? RoundedText(total, 2) : "");
    mark(g12, 6, 8, single && RoundedValue(total, 2) > d.BuildLimit);
    const double totalFill = single && limit ? total * 100 / d.BuildLimit : 0;
    value(g12, 7, 8, single && limit ? RoundedText(totalFill, 2) : "");
    mark(g12, 7, 8, single && limit && RoundedValue(totalFill, 2) > 100);

    // Column 10: weights and per-watt figures.
    double copper = static_cast<double>(d.PriCopperWeight) + d.SecCopperWeight;
    const double wires = copper;
    if (d.StaticShield != 0) copper += d.ShieldData(6);
    value(g12, 0, 10, CoreWeightText(d.CoreWeight));
    value(g12, 1, 10, CopperWeightText(d.PriCopperWeight));
    value(g12, 2, 10, CopperWeightText(d.SecCopperWeight));
    value(g12, 3, 10, CopperWeightText(wires));
    const bool perWatt = d.OutPower > 0;
    const double p = d.OutPower;
    value(g12, 4, 10, perWatt ? RoundedText(copper * 1000 / p, 2) : "");
    value(g12, 5, 10, perWatt ? RoundedText(static_cast<double>(d.CoreWeight) * 1000 / p, 2) : "");
    value(g12, 6, 10, perWatt ? RoundedText(d.SecondaryTable(0, DesignCol::SecVolume) / p, 2) : "");
    value(g12, 7, 10, perWatt ? RoundedText((d.CoreWeight + copper) * 1000 / p, 2) : "");

    // Winding grids: lead numbers, then each column down to its first empty value.
    auto leads = [](TextGrid& g, const Array2<std::string>& numbers, int rows) {
        int n = 0;
        for (int r = 0; r < rows; ++r) {
            const std::string s = KolvarModule::FirstToken(numbers(r, 0)),
                              e = KolvarModule::FirstToken(numbers(r, 1));
            if (s.empty() || e.empty()) break;
            put(g, r, 0, s + " - " + e);
            ++n;
        }
        return n;
    };
    using Text = std::function<std::string(double)>;
    auto column = [](TextGrid& g, int col, int rows, const std::function<double(int)>& v, const Text& text) {
        for (int r = 0; r < rows; ++r) {
            const double x = v(r);
            if (!(x > 0)) break;
            put(g, r, col, text(x));
        }
    };
    auto turns = [&in](TextGrid& g, int rows, const std::function<double(int)>& v) {
        const int last = in.autoTrans ? 1 : rows;
        for (int r = 0; r < last; ++r)
            if (v(r) > 0) put(g, r, 3, CutText(v(r)));
    };
    auto fixed = [](int k) { return Text([k](double x) { return RoundedText(x, k); }); };
    const Text cut = [](double x) { return CutText(x); };
    const Text resistance = [](double x) { return ResistanceText(x); };
    const Text copperText = [](double x) { return CopperWeightText(x); };
    const float hot = d.HotFactor;

    // A row shows results only under its lead numbers: a row without them is no winding, and
    // what a design once computed for it (a winding since emptied) is not shown.
    const int priRows = leads(g11, d.PriLeadNo, primaryWindingRows(d));
    if (priRows == 0) return;
    auto pri = [&d](int col) {
        return std::function<double(int)>([&d, col](int r) { return d.PrimaryTable(r, col); });
    };
    column(g11, 2, priRows, pri(DesignCol::PriVolt), fixed(1));
    turns(g11, priRows, pri(in.defTurnsDisplay == 2 ? DesignCol::PriSectTurns : DesignCol::PriTurns));
    column(g11, 4, priRows, pri(DesignCol::PriWireDia), fixed(4));
    if (hot > 0)
        column(
            g11, 5, priRows, [&](int r) { return d.PrimaryTable(r, DesignCol::PriRes) / hot; }, resistance);
    column(g11, 6, priRows, pri(DesignCol::PriCurDens), fixed(2));
    column(g11, 8, priRows, pri(DesignCol::PriTurnsLayer), cut);
    column(g11, 9, priRows, pri(DesignCol::PriLayers), cut);
    column(
        g11, 10, priRows, [&](int r) { return d.PrimaryTable(r, DesignCol::PriTurnLen) * 100.0; }, fixed(2));
    column(g11, 11, priRows, pri(DesignCol::PriWeight), copperText);

    const int secRows = leads(g13, d.SecLeadNo, 12);
    if (secRows == 0) return;
    auto sec = [&d](int col) {
        return std::function<double(int)>([&d, col](int r) { return d.SecondaryTable(r, col); });
    };
    const Text volts = [](double x) { return SecondaryVoltText(x); };
    column(g13, 1, secRows, sec(DesignCol::SecNoLoadVolt), volts);
    column(g13, 2, secRows, sec(DesignCol::SecFullVolt), volts);
    turns(g13, secRows, sec(in.defTurnsDisplay == 2 ? DesignCol::SecSectTurns : DesignCol::SecTurns));
    column(g13, 4, secRows, sec(DesignCol::SecWireDia), fixed(4));
    if (hot > 0)
        column(
            g13, 5, secRows, [&](int r) { return d.SecondaryTable(r, DesignCol::SecRes) / hot; }, resistance);
    column(g13, 6, secRows, sec(DesignCol::SecCurDens), fixed(2));
    column(g13, 7, secRows, sec(DesignCol::SecRegul), fixed(2));
    column(g13, 8, secRows, sec(DesignCol::SecTurnsLayer), cut);
    column(g13, 9, secRows, sec(DesignCol::SecLayers), cut);
    column(
        g13, 10, secRows, [&](int r) { return d.SecondaryTable(r, DesignCol::SecTurnLen) * 100.0; },
        fixed(2));
    column(g13, 11, secRows, sec(DesignCol::SecWeight), copperText);
}

}  // namespace kolvar::sheets
