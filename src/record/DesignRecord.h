// The one transformer design of the main window: requirements, the primary, shield and
// secondary winding tables with their lead numbers, mark texts and colours, every calculated
// result, material costs, the lead-out figure and the order data. A design file (*.Vqd) is
// this record written whole, in member order, with no header (see DesignFile.h).
//
// Types: flags are int16_t (-1 true, 0 false); Integer int16_t; Long int32_t; Single float;
// Currency kolvar::Currency; Date double (days since 1899-12-30). Texts are UTF-8 in memory
// and code page 936 on disk. A fixed text field of N bytes holds its text padded with blanks
// so that its code-page-936 image is exactly N bytes (see fixedText in base/Gbk.h).
// Reserved raw members keep the bytes a file brought, so a loaded file is written back as is.
// Reserved texts are such members too: they hold the file's bytes unconverted (not UTF-8),
// since another installation may have put bytes there that are no code-page-936 text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/Numbers.h"
#include "base/Table.h"

namespace kolvar {

// Byte sizes of the fixed text fields.
inline constexpr size_t kLeadNoBytes = 6;
inline constexpr size_t kLeadMarkBytes = 8;
inline constexpr size_t kShieldMatlBytes = 20;

// Number of lead positions on the lead-out figure (index 0 belongs to no lead).
inline constexpr int kMarkLeads = 35;

struct DesignRecord {
    DesignRecord();  // every number 0, every text empty, every fixed text blank

    int16_t StaticShield = 0;    // electrostatic shield present (flag)
    int16_t MagneticShield = 0;  // magnetic shield present (flag)
    int16_t OtherLimits = 0;     // size and weight limits given (flag)
    int32_t RefPrimary = 0;      // reference primary winding 1..4
    int32_t CoreFamily = 0;      // 1 EI, 2 EIF, 3 GEB
    int32_t BobbinStruc = 0;     // 1 one section, 2 two sections, 3 drawer
    int32_t TurnsDisplay = 0;    // 1 direct, 2 section differences
    int16_t CoilSwap = 0;        // coil positions exchanged (flag)
    std::array<uint8_t, 8> Reserved1{};

    Array2<float> PrimaryTable{0, 3, 0, 28};     // row = primary winding row, column = property
    Array2<int32_t> PriLeadColor{0, 3, 0, 4};    // RGB; 0/1 back start/end, 2/3 text start/end
    Array1<int32_t> ShieldLeadColor{0, 3};       // (0),(1) back colours, (2),(3) text colours
    Array2<float> SecondaryTable{0, 11, 0, 33};  // row = secondary winding row
    Array2<int32_t> SecLeadColor{0, 11, 0, 4};
    Array1<float> IsoThick{0, 18};         // mm
    float PriIsoBuild = 0;                 // mm
    float SecIsoBuild = 0;                 // mm
    float PriStepBuild = 0;                // mm
    float SecStepBuild = 0;                // mm
    Array2<float> CalcTable{0, 2, 0, 10};  // work cells
    Array1<float> ShieldData{0, 6};
    std::string IronLib;    // core library file of the family
    std::string Reserved2;  // reserved text: the file's bytes, never converted
    std::string IsoTable;   // insulation scheme table

    float OutPower = 0;      // W
    float RegulTarget = 0;   // %
    float RegulKv = 0;       // %
    float RegulMax = 0;      // %
    int32_t WorkFreq = 0;    // Hz
    float NoLoadCurReq = 0;  // mA
    float FluxDensity = 0;   // T
    float PriDensity = 0;    // A/mm2
    float SecDensity = 0;    // A/mm2
    float Efficiency = 0;    // %
    float PowerFactor = 0;
    int32_t Ambient = 0;     // degC
    int32_t RiseLimit = 0;   // K
    int32_t RegulSrc = 0;    // 0 system, 1 user, 2 file
    int32_t FluxSrc = 0;     // 0 system, 1 user, 2 file
    float Pressure = 0;      // kPa
    int32_t TestVoltPS = 0;  // V
    int32_t TestVoltPC = 0;  // V
    int32_t Reserved3 = 0;
    float LeadLength = 0;  // mm
    float WeightLimit = 0;
    float LengthLimit = 0;    // mm
    float WidthLimit = 0;     // mm
    float HeightLimit = 0;    // mm
    int32_t OverloadSrc = 0;  // 0 off, 1 on, 2 file
    float OverloadPct = 0;    // %
    std::string Packing;
    int16_t Reserved4 = 0;
    float ThroughPower = 0;  // W
    float Reserved5 = 0;
    float CoilCoolArea = 0;  // cm2
    float BobbinPerim = 0;   // mm
    float Reserved6 = 0;
    float CoreCoolArea = 0;  // cm2
    float SpecLoss = 0;      // W/kg
    float PathLength = 0;    // cm
    float Reserved7 = 0;
    float NoLoadIronLoss = 0;  // W
    float Reserved8 = 0;
    float NoLoadField = 0;
    float IronLoss = 0;  // W
    float LoadField = 0;
    float CoreWeight = 0;     // kg
    float Density = 0;        // g/cm3
    float NoLoadCurCalc = 0;  // A
    float InputCurrent = 0;   // A
    float DimA = 0;           // mm
    float DimB = 0;
    float DimC = 0;
    float DimD = 0;
    float DimE = 0;
    float DimF = 0;
    float StackThick = 0;  // mm
    float HeatCoef = 0;
    float StackFactor = 0;
    float PriDensityCalc = 0;  // A/mm2
    float SecDensityCalc = 0;  // A/mm2
    float PriTurnsPerVolt = 0;
    float SecTurnsPerVolt = 0;
    float PriWidth = 0;          // mm
    float SecWidth = 0;          // mm
    float BuildLimit = 0;        // mm
    float PriBuild = 0;          // mm
    float SecBuild = 0;          // mm
    float PriCopperWeight = 0;   // kg
    float SecCopperWeight = 0;   // kg
    float PriCopperArea = 0;     // mm2
    float SecCopperArea = 0;     // mm2
    float WindowFill = 0;        // %
    float WindAreaRatio = 0;     // %
    float BuildRatio = 0;        // %
    float SecBuildRatio = 0;     // %
    float PriCopperLoss = 0;     // W
    float NoLoadCopperLoss = 0;  // W
    float SecCopperLoss = 0;     // W
    float CoilRise = 0;          // K
    float CoreRise = 0;          // K
    float RiseRatio = 0;
    float HotFactor = 0;
    Currency CorePrice;    // per kg
    Currency BobbinPrice;  // per piece
    Currency FixedCost;
    Currency Reserved9;
    Currency IsoCost;
    Currency ShieldCost;
    Currency TapeCost;
    Currency LacquerCost;
    Currency ManHourCost;
    Currency PowerCost;
    Currency ManageCost;
    Currency EquipCost;
    Currency FieldCost;
    Currency OtherCost;
    int32_t SheetKind = 0;  // 1 black, 2 white
    std::array<uint8_t, 8> Reserved10{};
    int32_t Reserved11 = 0;
    int32_t MarkLabelMode = 0;  // 1..5
    int32_t MarkSize = 0;       // 0 no dots, 1..5
    int32_t SketchSource = 0;   // 1 file, 2 colour library, 3 mono library
    int16_t MarkView = 0;       // bottom view (flag)
    std::string SketchFile;
    std::string MarkFigFile;
    std::string IsoClass;  // "A", "E", "B", "F", "H"
    std::string PriLineLib;
    std::string CoreSpec;
    std::string CoreMaterial;
    std::string BobbinMaterial;
    std::string LeadMode;
    std::string WindMethod;
    std::string ProdTeam;
    std::string PriStrucCode;
    std::string SecStrucCode;
    Array1<std::string> MarkText{0, 34};
    Array1<int32_t> MarkTextX{0, 34};              // twips
    Array1<int32_t> MarkTextY{0, 34};              // twips
    Array1<int32_t> MarkDotX{0, 34};               // twips
    Array1<int32_t> MarkDotY{0, 34};               // twips
    Array1<int32_t> MarkDotColor{0, 34};           // RGB
    Array2<std::string> PriLeadNo{0, 3, 0, 1};     // text*6; (row, 0 start / 1 end)
    Array2<std::string> PriLeadMark{0, 3, 0, 1};   // text*8
    Array1<std::string> ShieldLeadNo{0, 1};        // text*6
    Array1<std::string> ShieldLeadMark{0, 1};      // text*8
    Array1<std::string> ShieldMatl{0, 1};          // text*20
    Array2<std::string> SecLeadNo{0, 11, 0, 1};    // text*6
    Array2<std::string> SecLeadMark{0, 11, 0, 1};  // text*8
    Array2<std::string> SafetyNote{0, 4, 0, 1};    // (row, 0 column 2 / 1 column 3)
    int32_t Quantity = 0;
    double ReservedDate1 = 0;
    double FinishDate = 0;  // OLE date
    double ReservedDate2 = 0;
    float OfferPrice = 0;
    std::array<uint8_t, 20> ReservedOrder{};
    std::string OrderNo;
    std::string ReservedText50;   // reserved text*50: the file's 50 bytes, never converted
    std::string ReservedText10A;  // reserved text*10, likewise
    std::string ReservedText10B;  // reserved text*10, likewise
    std::string ReservedText10C;  // reserved text*10, likewise
    std::string CustomerName;
    std::string CustomerCode;
    std::string ReservedStr1;  // ReservedStr1..8: reserved texts, the file's bytes
    std::string ReservedStr2;
    std::string ReservedStr3;
    std::string ReservedStr4;
    std::string ReservedStr5;
    std::string ReservedStr6;
    std::string ReservedStr7;
    std::string ReservedStr8;
    int16_t CustomerByName = 0;  // flag
    int32_t SketchBitmap = 0;    // picture id, 101 and up
    std::string DesignNote;
    std::string MakeNote;
    std::string SecLineLib;
    int16_t PriCombined = 0;  // flag

    friend bool operator==(const DesignRecord&, const DesignRecord&) = default;
};

// The primary rows that are windings: rows 0 and 1 while the primaries are combined in
// series-parallel (`combined`: the design's PriCombined, or the settings' PriCombSel that a gather
// copies into it), else rows 0 to 3. Rows 2 and 3 of combined primaries keep what the winding
// grid shows there for the design file alone: no design, sheet or drawing reads them.
inline int primaryWindingRows(int16_t combined) {
    return combined != 0 ? 2 : 4;
}
inline int primaryWindingRows(const DesignRecord& d) {
    return primaryWindingRows(d.PriCombined);
}

// The output power as its box shows it, written by a design command, the show of a design and the
// put-back of results set aside alike: the figure, or nothing while the design has none.
inline std::string outPowerText(const DesignRecord& d) {
    return d.OutPower > 0 ? Str(d.OutPower) : std::string();
}

// Column names of the two winding tables, as every part of the program calls them:
// record.PrimaryTable(row, DesignCol::PriTurns).
namespace DesignCol {
// DesignRecord::PrimaryTable (columns 0, 22 and 26..28 are reserved).
inline constexpr int PriVolt = 1, PriLoadCur = 2, PriTurns = 3, PriWireDia = 4, PriTurnLen = 5,
                     PriWireLen = 6, PriRes = 7, PriWeight = 8, PriCost = 9, PriSectTurns = 10,
                     PriWindRes = 11, PriLineRes = 12, PriLineMass = 13, PriLinePrice = 14, PriOuterDia = 15,
                     PriTurnsLayer = 16, PriLayers = 17, PriFullCur = 18, PriLoadLoss = 19, PriNoLoadCur = 20,
                     PriNoLoadLoss = 21, PriCurDens = 23, PriLossCur = 24, PriEmf = 25;
// DesignRecord::SecondaryTable; SecReflCur + k (k = 0..3) is the current reflected onto
// primary k; columns 24..26 are reserved.
inline constexpr int SecVolume = 0, SecVolt = 1, SecCur = 2, SecTurns = 3, SecWireDia = 4, SecTurnLen = 5,
                     SecWireLen = 6, SecRes = 7, SecWeight = 8, SecCost = 9, SecSectTurns = 10,
                     SecWindRes = 11, SecLineRes = 12, SecLineMass = 13, SecLinePrice = 14, SecReflCur = 15,
                     SecOuterDia = 19, SecTurnsLayer = 20, SecLayers = 21, SecLoadLoss = 22, SecRegul = 23,
                     SecCurDens = 27, SecVoltTurns = 28, SecLoadRes = 29, SecNoLoadVolt = 30,
                     SecIdealVolt = 31, SecEmf = 32, SecFullVolt = 33;
}  // namespace DesignCol

}  // namespace kolvar
