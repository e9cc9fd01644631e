// The three resets of the design record change exactly the fields their lists name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "record/DesignFields.h"
#include "record/DesignReset.h"
#include "shell/RecordProbe.h"

namespace kolvar {
namespace {

// Builds the record every test starts from: test::Filler is passed through visitDesignFields so
// that each visited field holds a filled value, and any field a reset touches then shows up as a
// difference. Kept table cells later read 7.0f, the value this fill leaves in them.
DesignRecord filled() {
    DesignRecord d;
    test::Filler f;
    visitDesignFields(d, f);
    return d;
}

// Returns the names of the elements that differ between the two records, as test::changedElements
// reports them after each record is flattened through visitDesignFields. The names have the form
// that key() builds, so the expected sets below can be compared to this result string by string.
std::set<std::string> changedElements(const DesignRecord& before, const DesignRecord& after) {
    return test::changedElements(before, after,
                                 [](const DesignRecord& d, test::Flattener& f) { visitDesignFields(d, f); });
}

// One index: key("MarkText", 34) gives "MarkText(34)". This must match the flattener's names
// exactly, or set equality fails.
std::string key(const char* name, int i) {
    return std::string(name) + "(" + std::to_string(i) + ")";
}
// Two indices with no blank after the comma: key("PrimaryTable", 3, 28) gives
// "PrimaryTable(3,28)".
std::string key(const char* name, int i, int j) {
    return std::string(name) + "(" + std::to_string(i) + "," + std::to_string(j) + ")";
}

// The rows run from 0 up to, but not including, rows; the columns run from c0 to c1 inclusive.
// Rows 4 with columns 0..28 adds 4 × 29 = 116 keys.
void addRange2(std::set<std::string>& s, const char* name, int rows, int c0, int c1) {
    for (int i = 0; i < rows; ++i)
        for (int j = c0; j <= c1; ++j) s.insert(key(name, i, j));
}
// Both bounds are inclusive, so 0..34 adds 35 keys and 0..1 adds two.
void addRange1(std::set<std::string>& s, const char* name, int i0, int i1) {
    for (int i = i0; i <= i1; ++i) s.insert(key(name, i));
}

// EXPECT_EQ on the two sets fails on a field changed but not listed, and equally on a field listed
// but left unchanged.
TEST(DesignReset, ClearDesignChangesExactlyItsFields) {
    const DesignRecord before = filled();
    DesignRecord d = before;
    ClearDesign(d);

    std::set<std::string> e;
    addRange2(e, "PriLeadNo", 4, 0, 1);
    addRange2(e, "PriLeadMark", 4, 0, 1);
    addRange2(e, "PriLeadColor", 4, 0, 3);
    // All 29 columns of the 4 primary rows, and further down all 34 columns of the 12 secondary
    // rows, so ClearDesign empties the winding tables completely.
    addRange2(e, "PrimaryTable", 4, 0, 28);
    addRange1(e, "ShieldLeadNo", 0, 1);
    addRange1(e, "ShieldLeadMark", 0, 1);
    addRange1(e, "ShieldMatl", 0, 1);
    addRange1(e, "ShieldLeadColor", 0, 3);
    addRange2(e, "SecLeadNo", 12, 0, 1);
    addRange2(e, "SecLeadMark", 12, 0, 1);
    addRange2(e, "SecLeadColor", 12, 0, 3);
    addRange2(e, "SecondaryTable", 12, 0, 33);
    // Five safety notes of two texts each.
    addRange2(e, "SafetyNote", 5, 0, 1);
    // The six marking arrays have 35 entries each, indices 0..34.
    for (const char* n : {"MarkText", "MarkTextX", "MarkTextY", "MarkDotX", "MarkDotY", "MarkDotColor"})
        addRange1(e, n, 0, 34);
    // Scalar fields are keyed by their bare name, with no index.
    for (const char* n : {"OutPower",
                          "RegulKv",
                          "RegulMax",
                          "NoLoadCurReq",
                          "Efficiency",
                          "PowerFactor",
                          "Ambient",
                          "RiseLimit",
                          "Pressure",
                          "TestVoltPS",
                          "TestVoltPC",
                          "Reserved3",
                          "LeadLength",
                          "WeightLimit",
                          "LengthLimit",
                          "WidthLimit",
                          "HeightLimit",
                          "ThroughPower",
                          "Reserved5",
                          "CoilCoolArea",
                          "BobbinPerim",
                          "Reserved6",
                          "CoreCoolArea",
                          "SpecLoss",
                          "PathLength",
                          "Reserved7",
                          "NoLoadIronLoss",
                          "Reserved8",
                          "NoLoadField",
                          "IronLoss",
                          "LoadField",
                          "CoreWeight",
                          "Density",
                          "NoLoadCurCalc",
                          "InputCurrent",
                          "DimA",
                          "DimB",
                          "DimC",
                          "DimD",
                          "DimE",
                          "DimF",
                          "StackThick",
                          "HeatCoef",
                          "StackFactor",
                          "PriDensityCalc",
                          "SecDensityCalc",
                          "PriTurnsPerVolt",
                          "SecTurnsPerVolt",
                          "PriWidth",
                          "SecWidth",
                          "BuildLimit",
                          "PriBuild",
                          "SecBuild",
                          "PriCopperWeight",
                          "SecCopperWeight",
                          "PriCopperArea",
                          "SecCopperArea",
                          "WindowFill",
                          "WindAreaRatio",
                          "BuildRatio",
                          "SecBuildRatio",
                          "PriCopperLoss",
                          "NoLoadCopperLoss",
                          "SecCopperLoss",
                          "CoilRise",
                          "CoreRise",
                          "RiseRatio",
                          "HotFactor",
                          "CorePrice",
                          "BobbinPrice",
                          "FixedCost",
                          "Reserved9",
                          "IsoCost",
                          "ShieldCost",
                          "TapeCost",
                          "LacquerCost",
                          "ManHourCost",
                          "PowerCost",
                          "ManageCost",
                          "EquipCost",
                          "FieldCost",
                          "OtherCost",
                          "Reserved11",
                          "OfferPrice",
                          "Packing",
                          "CoreSpec",
                          "PriStrucCode",
                          "SecStrucCode"})
        e.insert(n);
    // Only ShieldData 0 and 1 are cleared; index 2 keeps its filled value, as checked at the end.
    addRange2(e, "CalcTable", 3, 0, 10);
    addRange1(e, "ShieldData", 0, 1);
    // Besides which fields change, the checks below pin the values they take.
    EXPECT_EQ(changedElements(before, d), e);

    // The values they take.
    for (int i = 0; i <= 3; ++i) {
        // Lead numbers clear to six blanks and lead marks to eight blanks, not to empty strings.
        // Colour columns 0 and 1 become 0xFFFFFF and columns 2 and 3 become 0.
        EXPECT_EQ(d.PriLeadNo(i, 1), "      ");
        EXPECT_EQ(d.PriLeadMark(i, 0), "        ");
        EXPECT_EQ(d.PriLeadColor(i, 0), 0xFFFFFF);
        EXPECT_EQ(d.PriLeadColor(i, 1), 0xFFFFFF);
        EXPECT_EQ(d.PriLeadColor(i, 2), 0);
        EXPECT_EQ(d.PriLeadColor(i, 3), 0);
    }
    // The shield material is blank-filled to its 20-byte width.
    EXPECT_EQ(d.ShieldMatl(1), std::string(20, ' '));
    // A shield lead given no colour has the grid's default colour, shown as the other leads.
    EXPECT_EQ(d.ShieldLeadColor(0), 0);
    EXPECT_EQ(d.ShieldLeadColor(1), 0);
    EXPECT_EQ(d.ShieldLeadColor(3), 0);
    EXPECT_EQ(d.SecLeadColor(11, 1), 0xFFFFFF);
    EXPECT_EQ(d.SecLeadMark(11, 1), "        ");
    // Safety notes and marking texts clear to empty strings, unlike the fixed-width lead texts.
    EXPECT_EQ(d.SafetyNote(4, 1), "");
    EXPECT_EQ(d.MarkText(34), "");
    // ShieldData(2) is outside the cleared range 0..1, so it equals the filled record.
    EXPECT_EQ(d.ShieldData(2), before.ShieldData(2));
}

// New (and Open before the file's record comes in): ClearDesign's fields, then the order,
// customer, quantity, dates, reserved fields and sketch name of a fresh record; the inputs stay.
TEST(DesignReset, ClearForNewDesignAlsoForgetsTheOrderAndCustomer) {
    // The baseline is ClearDesign's result, so only the fields the New reset adds on top of
    // ClearDesign may differ from it.
    const DesignRecord before = filled();
    DesignRecord cleared = before;
    ClearDesign(cleared);
    // A default record supplies the expected reserved values.
    const DesignRecord fresh;
    // custDisp is copied into CustomerByName. overloadSel is the settings value before the call
    // and overloadAfter the value it must have after: 2 becomes 0, while 1 and 0 stay as they are.
    struct Case {
        int16_t custDisp;
        int32_t overloadSel, overloadAfter;
    };
    for (const Case c : {Case{-1, 2, 0}, Case{0, 1, 1}, Case{0, 0, 0}}) {
        DesignRecord d = before;
        SettingsRecord s;
        s.CustDisp = c.custDisp;
        s.OverloadSel = c.overloadSel;
        ClearForNewDesign(d, s);
        // ClearForNewDesign writes back into the settings record as well as into the design
        // record.
        EXPECT_EQ(s.OverloadSel, c.overloadAfter);
        EXPECT_EQ(d.CustomerByName, c.custDisp);
        EXPECT_EQ(d.OrderNo, "");
        EXPECT_EQ(d.CustomerName, "");
        EXPECT_EQ(d.CustomerCode, "");
        EXPECT_EQ(d.SketchFile, "");
        EXPECT_EQ(d.Quantity, 0);
        EXPECT_EQ(d.FinishDate, 0);
        // These compare to a fresh record rather than to literals. For ReservedText50 that is 50
        // blanks, as the fresh-record test shows.
        EXPECT_EQ(d.ReservedOrder, fresh.ReservedOrder);
        EXPECT_EQ(d.ReservedText50, fresh.ReservedText50);
        EXPECT_EQ(d.ReservedStr8, "");
        // Everything else is as ClearDesign leaves it.
        std::set<std::string> expected = {
            "OrderNo",         "CustomerName",    "CustomerCode",    "SketchFile",    "Quantity",
            "ReservedDate1",   "FinishDate",      "ReservedDate2",   "ReservedOrder", "ReservedText50",
            "ReservedText10A", "ReservedText10B", "ReservedText10C", "CustomerByName"};
        // ReservedStr1 to ReservedStr8.
        for (int i = 1; i <= 8; ++i) expected.insert("ReservedStr" + std::to_string(i));
        // This is only a subset check. A listed field that keeps its value passes, but any field
        // outside the list fails and is named.
        for (const std::string& k : changedElements(cleared, d))
            EXPECT_TRUE(expected.count(k)) << k << " changed beyond the New reset";
    }
}

// What a design computed goes, all of it; what the user entered stays. It clears nothing that
// ClearDesign keeps, so a design command, which clears first, finds nothing left to drop.
TEST(DesignReset, ClearDesignResultsDropsOnlyWhatADesignComputed) {
    using namespace DesignCol;
    const DesignRecord before = filled();
    DesignRecord d = before;
    ClearDesignResults(d);
    // Everything ClearDesignResults changes relative to the filled record.
    const std::set<std::string> dropped = changedElements(before, d);

    DesignRecord design = before;
    ClearDesign(design);
    const std::set<std::string> cleared = changedElements(before, design);
    // Each dropped element must also be changed by ClearDesign.
    for (const std::string& k : dropped) EXPECT_TRUE(cleared.count(k)) << k << " is kept by ClearDesign";
    // Running ClearDesignResults on an already cleared design must change nothing, which
    // operator== checks over the whole record.
    DesignRecord again = design;
    ClearDesignResults(again);
    EXPECT_TRUE(again == design);

    std::set<std::string> computed = {"OutPower", "RegulMax",  "Efficiency", "CoreWeight",
                                      "CoilRise", "RiseLimit", "HotFactor",  "CorePrice",
                                      "PriBuild", "DimA",      "OfferPrice"};
    // Table columns are named by the DesignCol constants, not by number, so these keys hold if the
    // columns move.
    for (int i = 0; i < 4; ++i)
        for (int c : {PriTurns, PriTurnsLayer, PriLayers, PriRes}) computed.insert(key("PrimaryTable", i, c));
    for (int i = 0; i < 12; ++i)
        for (int c : {SecTurns, SecFullVolt, SecLoadRes, SecWeight})
            computed.insert(key("SecondaryTable", i, c));
    // All 35 entries of each marking array count as computed.
    for (int k = 0; k <= 34; ++k)
        for (const char* n : {"MarkText", "MarkTextX", "MarkTextY", "MarkDotX", "MarkDotY", "MarkDotColor"})
            computed.insert(key(n, k));
    for (const std::string& k : computed) EXPECT_TRUE(dropped.count(k)) << k << " is kept";

    // Inputs that ClearDesignResults must leave alone.
    std::set<std::string> entered = {"NoLoadCurReq", "StackThick", "CoreSpec", "LeadLength", "Ambient",
                                     "TestVoltPS", "Packing", "IsoCost", "MarkLabelMode", "MarkSize",
                                     "MarkFigFile", "PriStrucCode", "SecStrucCode", "FluxDensity",
                                     "RegulTarget",
                                     // The design's bobbin, chosen in the bobbin dialog or by a design.
                                     "PriWidth", "SecWidth", "BuildLimit", "BobbinPerim", "BobbinPrice"};
    for (int i = 0; i < 4; ++i) {
        entered.insert(key("PrimaryTable", i, PriVolt));
        entered.insert(key("PrimaryTable", i, PriWireDia));  // typed in the simulation sheet
        for (int side = 0; side <= 1; ++side) {
            entered.insert(key("PriLeadNo", i, side));
            entered.insert(key("PriLeadMark", i, side));
        }
        for (int c = 0; c <= 3; ++c) entered.insert(key("PriLeadColor", i, c));
    }
    for (int i = 0; i < 12; ++i) {
        entered.insert(key("SecondaryTable", i, SecVolt));
        entered.insert(key("SecondaryTable", i, SecCur));
        entered.insert(key("SecondaryTable", i, SecWireDia));
        for (int side = 0; side <= 1; ++side) {
            entered.insert(key("SecLeadNo", i, side));
            entered.insert(key("SecLeadMark", i, side));
        }
        for (int c = 0; c <= 3; ++c) entered.insert(key("SecLeadColor", i, c));
    }
    for (int i = 0; i <= 1; ++i) {
        entered.insert(key("ShieldLeadNo", i));
        entered.insert(key("ShieldMatl", i));
        entered.insert(key("ShieldData", i));
    }
    // Flattening the filled record yields every element name. The check below rejects a misspelt
    // entry, which would otherwise pass the not-dropped check without testing anything.
    test::Flattener fields;
    visitDesignFields(before, fields);
    for (const std::string& k : entered) {
        EXPECT_TRUE(fields.elements.count(k)) << k << " is no field";
        EXPECT_FALSE(dropped.count(k)) << k << " is dropped";
    }
}

TEST(DesignReset, ClearResultsKeepsInputsAndLoadValues) {
    const DesignRecord before = filled();
    DesignRecord d = before;
    ClearResults(d);

    std::set<std::string> e;
    // ClearResults clears primary columns 2..25 and secondary columns 3..28 and 31..33. The
    // secondary columns 0..2, 29 and 30 keep their values.
    addRange2(e, "PrimaryTable", 4, 2, 25);
    addRange2(e, "SecondaryTable", 12, 3, 28);
    addRange2(e, "SecondaryTable", 12, 31, 33);
    for (const char* n :
         {"RegulMax", "CoilCoolArea", "BobbinPerim", "Reserved6", "CoreCoolArea", "PriCopperWeight",
          "SecCopperWeight", "PriCopperArea", "SecCopperArea", "WindowFill", "WindAreaRatio", "BuildRatio",
          "SecBuildRatio", "PriCopperLoss", "NoLoadCopperLoss", "SecCopperLoss", "CoilRise", "CoreRise"})
        e.insert(n);
    // Only one CalcTable cell in each of rows 1 and 2 is cleared.
    e.insert("CalcTable(1,1)");
    e.insert("CalcTable(2,1)");
    EXPECT_EQ(changedElements(before, d), e);
    // The kept load resistance and no-load voltage still hold the filled 7.0f, as does the primary
    // voltage.
    EXPECT_EQ(d.SecondaryTable(5, DesignCol::SecLoadRes), 7.0f);
    EXPECT_EQ(d.SecondaryTable(5, DesignCol::SecNoLoadVolt), 7.0f);
    EXPECT_EQ(d.PrimaryTable(0, DesignCol::PriVolt), 7.0f);
}

TEST(DesignReset, ClearResultsAllKeepsLoadResistancesOnly) {
    const DesignRecord before = filled();
    DesignRecord d = before;
    ClearResultsAll(d);

    std::set<std::string> e;
    // ClearResultsAll reaches primary columns 26..28 as well, and secondary column 30, which
    // ClearResults keeps.
    addRange2(e, "PrimaryTable", 4, 2, 28);
    addRange2(e, "SecondaryTable", 12, 3, 28);
    addRange2(e, "SecondaryTable", 12, 30, 33);
    for (const char* n :
         {"RegulMax",         "CoilCoolArea",    "CoreCoolArea",   "PathLength",    "CoreWeight",
          "SpecLoss",         "IronLoss",        "NoLoadIronLoss", "NoLoadField",   "LoadField",
          "PriTurnsPerVolt",  "SecTurnsPerVolt", "PriBuild",       "SecBuild",      "PriCopperLoss",
          "NoLoadCopperLoss", "SecCopperLoss",   "CoilRise",       "CoreRise",      "RiseRatio",
          "HotFactor",        "PriCopperArea",   "SecCopperArea",  "NoLoadCurCalc", "InputCurrent"})
        e.insert(n);
    EXPECT_EQ(changedElements(before, d), e);
    // SecNoLoadVolt is kept by ClearResults and cleared here. The only column in both of those
    // ranges is 30, so that is where it sits. SecLoadRes still reads 7.0f.
    EXPECT_EQ(d.SecondaryTable(11, DesignCol::SecLoadRes), 7.0f);
    EXPECT_EQ(d.SecondaryTable(11, DesignCol::SecNoLoadVolt), 0.0f);
}

TEST(DesignReset, FreshRecordIsZeroEmptyAndBlank) {
    DesignRecord d;
    // Fixed-width texts start blank-filled, other texts empty, and table cells zero. (3, 28) is
    // the last primary cell.
    EXPECT_EQ(d.PriLeadNo(3, 1), "      ");
    EXPECT_EQ(d.SecLeadMark(0, 0), "        ");
    EXPECT_EQ(d.ShieldMatl(0), std::string(20, ' '));
    EXPECT_EQ(d.ReservedText50, std::string(50, ' '));
    EXPECT_EQ(d.ReservedText10C, std::string(10, ' '));
    EXPECT_EQ(d.IsoClass, "");
    EXPECT_EQ(d.PrimaryTable(3, 28), 0.0f);
}

}  // namespace
}  // namespace kolvar
