#include "record/DesignReset.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

namespace kolvar {

namespace {

void clearColumns(Array2<float>& table, int firstCol, int lastCol) {
    for (int row = table.lower1(); row <= table.upper1(); ++row)
        for (int col = firstCol; col <= lastCol; ++col) table(row, col) = 0;
}

// Back colours (columns 0, 1) white, text colours (2, 3) black; column 4 is left alone.
void resetLeadColors(Array2<int32_t>& colors) {
    for (int row = colors.lower1(); row <= colors.upper1(); ++row) {
        colors(row, 0) = kColorWhite;
        colors(row, 1) = kColorWhite;
        colors(row, 2) = kColorBlack;
        colors(row, 3) = kColorBlack;
    }
}

// The parts of the record a design computes, walked in two records side by side: `f` is given
// the same part of both (each value, or an array whole). In one record the parts are given
// twice (f(x, x)). The one list of what a design computes, for its clearing and its exchange.

// The lead-out figure's labels and dots, laid out by a design.
template <class F>
void leadOutFigure(DesignRecord& a, DesignRecord& b, F&& f) {
    f(a.MarkTextX, b.MarkTextX);
    f(a.MarkTextY, b.MarkTextY);
    f(a.MarkDotX, b.MarkDotX);
    f(a.MarkDotY, b.MarkDotY);
    f(a.MarkDotColor, b.MarkDotColor);
    f(a.MarkText, b.MarkText);
}

// The figures a design computes (power, regulation, the core's, the coil's, losses, rises) and
// the prices it takes from the libraries.
using D = DesignRecord;
constexpr float D::*kComputedFigures[] = {&D::OutPower,
                                          &D::RegulKv,
                                          &D::RegulMax,
                                          &D::Efficiency,
                                          &D::PowerFactor,
                                          &D::ThroughPower,
                                          &D::CoilCoolArea,
                                          &D::CoreCoolArea,
                                          &D::SpecLoss,
                                          &D::PathLength,
                                          &D::NoLoadIronLoss,
                                          &D::NoLoadField,
                                          &D::IronLoss,
                                          &D::LoadField,
                                          &D::CoreWeight,
                                          &D::Density,
                                          &D::NoLoadCurCalc,
                                          &D::InputCurrent,
                                          &D::DimA,
                                          &D::DimB,
                                          &D::DimC,
                                          &D::DimD,
                                          &D::DimE,
                                          &D::DimF,
                                          &D::HeatCoef,
                                          &D::StackFactor,
                                          &D::PriDensityCalc,
                                          &D::SecDensityCalc,
                                          &D::PriTurnsPerVolt,
                                          &D::SecTurnsPerVolt,
                                          &D::PriBuild,
                                          &D::SecBuild,
                                          &D::PriCopperWeight,
                                          &D::SecCopperWeight,
                                          &D::PriCopperArea,
                                          &D::SecCopperArea,
                                          &D::WindowFill,
                                          &D::WindAreaRatio,
                                          &D::BuildRatio,
                                          &D::SecBuildRatio,
                                          &D::PriCopperLoss,
                                          &D::NoLoadCopperLoss,
                                          &D::SecCopperLoss,
                                          &D::CoilRise,
                                          &D::CoreRise,
                                          &D::RiseRatio,
                                          &D::HotFactor,
                                          &D::OfferPrice};
constexpr Currency D::*kComputedCosts[] = {&D::CorePrice,   &D::FixedCost,   &D::ShieldCost, &D::TapeCost,
                                           &D::LacquerCost, &D::ManHourCost, &D::PowerCost,  &D::ManageCost,
                                           &D::EquipCost,   &D::FieldCost,   &D::OtherCost};

template <class F>
void computedFigures(DesignRecord& a, DesignRecord& b, F&& f) {
    for (float D::*m : kComputedFigures) f(a.*m, b.*m);
    for (Currency D::*m : kComputedCosts) f(a.*m, b.*m);
}

// The columns of a winding table but those named, row by row, in two tables side by side.
template <class F>
void tableColumns(Array2<float>& a, Array2<float>& b, std::initializer_list<int> kept, F& f) {
    const int rows = a.upper1() - a.lower1() + 1;
    for (int col = a.lower2(); col <= a.upper2(); ++col) {
        if (std::find(kept.begin(), kept.end(), col) != kept.end()) continue;
        float* x = a.run(a.lower1(), a.upper1(), col);
        float* y = b.run(b.lower1(), b.upper1(), col);
        for (int k = 0; k < rows; ++k) f(x[k], y[k]);
    }
}

// Everything a design computes: the winding tables but the voltages, secondary currents and wire
// diameters, the lead-out figure, the computed figures, the rise limit and the work cells.
template <class F>
void designResults(DesignRecord& a, DesignRecord& b, F&& f) {
    using namespace DesignCol;
    // The wire diameters stay: the simulation sheet takes them typed, and the interactive
    // designs read them back while the diameters are locked.
    tableColumns(a.PrimaryTable, b.PrimaryTable, {PriVolt, PriWireDia}, f);
    tableColumns(a.SecondaryTable, b.SecondaryTable, {SecVolt, SecCur, SecWireDia}, f);
    leadOutFigure(a, b, f);
    computedFigures(a, b, f);
    f(a.RiseLimit, b.RiseLimit);
    f(a.CalcTable, b.CalcTable);
}

// Clears the part it is given (the first; in one record both are the same): 0, no text, no
// sum, every element of an array.
struct Clear {
    template <class T>
    void operator()(Array1<T>& x, Array1<T>&) const {
        x.fill(T{});
    }
    template <class T>
    void operator()(Array2<T>& x, Array2<T>&) const {
        x.fill(T{});
    }
    template <class T>
    void operator()(T& x, T&) const {
        x = T{};
    }
};

void clearLeadOutFigure(DesignRecord& d) {
    leadOutFigure(d, d, Clear{});
}

void clearComputedFigures(DesignRecord& d) {
    computedFigures(d, d, Clear{});
}

}  // namespace

void ClearBobbin(DesignRecord& d) {
    d.PriWidth = 0;
    d.SecWidth = 0;
    d.BuildLimit = 0;
    d.BobbinPerim = 0;
    d.BobbinPrice = Currency{};
}

void ClearDesign(DesignRecord& d) {
    const std::string blankNo(kLeadNoBytes, ' ');
    const std::string blankMark(kLeadMarkBytes, ' ');

    // Primary rows.
    d.PriLeadNo.fill(blankNo);
    d.PriLeadMark.fill(blankMark);
    resetLeadColors(d.PriLeadColor);
    d.PrimaryTable.fill(0);

    // Shield rows.
    d.ShieldLeadNo.fill(blankNo);
    d.ShieldLeadMark.fill(blankMark);
    d.ShieldMatl.fill(std::string(kShieldMatlBytes, ' '));
    // A shield lead given no colour has the grid's default colour (0), as the winding leads'
    // cells have: the shield grid shows this stored colour when the shield is switched on, and
    // the lead-out figure gives it the same dot as every other lead given none.
    d.ShieldLeadColor(0) = 0;
    d.ShieldLeadColor(1) = 0;
    d.ShieldLeadColor(2) = kColorBlack;
    d.ShieldLeadColor(3) = kColorBlack;

    // Secondary rows.
    d.SecLeadNo.fill(blankNo);
    d.SecLeadMark.fill(blankMark);
    resetLeadColors(d.SecLeadColor);
    d.SecondaryTable.fill(0);

    d.SafetyNote.fill(std::string());

    clearLeadOutFigure(d);

    // Calculated values and costs, and the bobbin.
    clearComputedFigures(d);
    ClearBobbin(d);
    // The requirements and limits a design is given.
    for (float* f :
         {&d.NoLoadCurReq, &d.Pressure, &d.LeadLength, &d.WeightLimit, &d.LengthLimit, &d.WidthLimit,
          &d.HeightLimit, &d.Reserved5, &d.Reserved6, &d.Reserved7, &d.Reserved8, &d.StackThick})
        *f = 0;
    for (int32_t* l : {&d.Ambient, &d.RiseLimit, &d.TestVoltPS, &d.TestVoltPC, &d.Reserved3, &d.Reserved11})
        *l = 0;
    for (Currency* c : {&d.Reserved9, &d.IsoCost}) *c = Currency{};
    d.Packing.clear();

    d.CoreSpec.clear();
    d.PriStrucCode.clear();
    d.SecStrucCode.clear();

    d.CalcTable.fill(0);
    d.ShieldData(0) = 0;
    d.ShieldData(1) = 0;
}

void ClearDesignResults(DesignRecord& d) {
    designResults(d, d, Clear{});
}

void SwapDesignResults(DesignRecord& a, DesignRecord& b) {
    designResults(a, b, [](auto& x, auto& y) {
        using std::swap;
        swap(x, y);
    });
}

void ClearResults(DesignRecord& d) {
    using namespace DesignCol;
    clearColumns(d.PrimaryTable, PriLoadCur, PriEmf);           // 2..25
    clearColumns(d.SecondaryTable, SecTurns, SecVoltTurns);     // 3..28
    clearColumns(d.SecondaryTable, SecIdealVolt, SecFullVolt);  // 31..33
    for (float* f : {&d.RegulMax, &d.CoilCoolArea, &d.BobbinPerim, &d.Reserved6, &d.CoreCoolArea,
                     &d.PriCopperWeight, &d.SecCopperWeight, &d.PriCopperArea, &d.SecCopperArea,
                     &d.WindowFill, &d.WindAreaRatio, &d.BuildRatio, &d.SecBuildRatio, &d.PriCopperLoss,
                     &d.NoLoadCopperLoss, &d.SecCopperLoss, &d.CoilRise, &d.CoreRise})
        *f = 0;
    d.CalcTable(1, 1) = 0;
    d.CalcTable(2, 1) = 0;
}

void ClearResultsAll(DesignRecord& d) {
    using namespace DesignCol;
    clearColumns(d.PrimaryTable, PriLoadCur, 28);                // 2..28
    clearColumns(d.SecondaryTable, SecTurns, SecVoltTurns);      // 3..28
    clearColumns(d.SecondaryTable, SecNoLoadVolt, SecFullVolt);  // 30..33
    for (float* f :
         {&d.RegulMax,         &d.CoilCoolArea,    &d.CoreCoolArea,   &d.PathLength,    &d.CoreWeight,
          &d.SpecLoss,         &d.IronLoss,        &d.NoLoadIronLoss, &d.NoLoadField,   &d.LoadField,
          &d.PriTurnsPerVolt,  &d.SecTurnsPerVolt, &d.PriBuild,       &d.SecBuild,      &d.PriCopperLoss,
          &d.NoLoadCopperLoss, &d.SecCopperLoss,   &d.CoilRise,       &d.CoreRise,      &d.RiseRatio,
          &d.HotFactor,        &d.PriCopperArea,   &d.SecCopperArea,  &d.NoLoadCurCalc, &d.InputCurrent})
        *f = 0;
}

void ClearForNewDesign(DesignRecord& d, SettingsRecord& s) {
    ClearDesign(d);
    const DesignRecord fresh;
    d.Quantity = 0;
    d.ReservedDate1 = d.FinishDate = d.ReservedDate2 = 0;
    d.ReservedOrder = fresh.ReservedOrder;
    d.OrderNo.clear();
    d.CustomerName.clear();
    d.CustomerCode.clear();
    for (std::string* r : {&d.ReservedStr1, &d.ReservedStr2, &d.ReservedStr3, &d.ReservedStr4,
                           &d.ReservedStr5, &d.ReservedStr6, &d.ReservedStr7, &d.ReservedStr8})
        r->clear();
    d.ReservedText50 = fresh.ReservedText50;
    d.ReservedText10A = fresh.ReservedText10A;
    d.ReservedText10B = fresh.ReservedText10B;
    d.ReservedText10C = fresh.ReservedText10C;
    d.SketchFile.clear();
    if (s.OverloadSel == 2) s.OverloadSel = 0;
    d.CustomerByName = s.CustDisp;
}

}  // namespace kolvar
