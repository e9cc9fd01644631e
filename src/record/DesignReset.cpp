#include "record/DesignReset.h"

#include <string>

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

// The lead-out figure's labels and dots, laid out by a design.
void clearLeadOutFigure(DesignRecord& d) {
    d.MarkTextX.fill(0);
    d.MarkTextY.fill(0);
    d.MarkDotX.fill(0);
    d.MarkDotY.fill(0);
    d.MarkDotColor.fill(0);
    d.MarkText.fill(std::string());
}

// The figures a design computes (power, regulation, the core's, the coil's, losses, rises) and
// the prices it takes from the libraries.
void clearComputedFigures(DesignRecord& d) {
    for (float* f : {&d.OutPower,
                     &d.RegulKv,
                     &d.RegulMax,
                     &d.Efficiency,
                     &d.PowerFactor,
                     &d.ThroughPower,
                     &d.CoilCoolArea,
                     &d.CoreCoolArea,
                     &d.SpecLoss,
                     &d.PathLength,
                     &d.NoLoadIronLoss,
                     &d.NoLoadField,
                     &d.IronLoss,
                     &d.LoadField,
                     &d.CoreWeight,
                     &d.Density,
                     &d.NoLoadCurCalc,
                     &d.InputCurrent,
                     &d.DimA,
                     &d.DimB,
                     &d.DimC,
                     &d.DimD,
                     &d.DimE,
                     &d.DimF,
                     &d.HeatCoef,
                     &d.StackFactor,
                     &d.PriDensityCalc,
                     &d.SecDensityCalc,
                     &d.PriTurnsPerVolt,
                     &d.SecTurnsPerVolt,
                     &d.PriBuild,
                     &d.SecBuild,
                     &d.PriCopperWeight,
                     &d.SecCopperWeight,
                     &d.PriCopperArea,
                     &d.SecCopperArea,
                     &d.WindowFill,
                     &d.WindAreaRatio,
                     &d.BuildRatio,
                     &d.SecBuildRatio,
                     &d.PriCopperLoss,
                     &d.NoLoadCopperLoss,
                     &d.SecCopperLoss,
                     &d.CoilRise,
                     &d.CoreRise,
                     &d.RiseRatio,
                     &d.HotFactor,
                     &d.OfferPrice})
        *f = 0;
    for (Currency* c :
         {&d.CorePrice, &d.FixedCost, &d.ShieldCost, &d.TapeCost, &d.LacquerCost, &d.ManHourCost,
          &d.PowerCost, &d.ManageCost, &d.EquipCost, &d.FieldCost, &d.OtherCost})
        *c = Currency{};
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
    using namespace DesignCol;
    // The wire diameters stay: the simulation sheet takes them typed, and the interactive
    // designs read them back while the diameters are locked.
    for (int row = d.PrimaryTable.lower1(); row <= d.PrimaryTable.upper1(); ++row)
        for (int col = d.PrimaryTable.lower2(); col <= d.PrimaryTable.upper2(); ++col)
            if (col != PriVolt && col != PriWireDia) d.PrimaryTable(row, col) = 0;
    for (int row = d.SecondaryTable.lower1(); row <= d.SecondaryTable.upper1(); ++row)
        for (int col = d.SecondaryTable.lower2(); col <= d.SecondaryTable.upper2(); ++col)
            if (col != SecVolt && col != SecCur && col != SecWireDia) d.SecondaryTable(row, col) = 0;

    clearLeadOutFigure(d);
    clearComputedFigures(d);

    d.RiseLimit = 0;
    d.CalcTable.fill(0);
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
