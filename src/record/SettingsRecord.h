// The persistent settings of the main program, the whole content of Data/Kolvar.dat:
// options, start values of several design inputs, the last texts of the requirement boxes,
// display and marking modes, the lead-out figure geometry, numbering and file-name rules,
// user material values, print choices and cost parameters.
//
// Members are in file order (see SettingsFile.h for the image). Types: Long int32_t,
// Integer int16_t (flags -1 true / 0 false), Single float, text std::string (UTF-8 in
// memory, code page 936 on disk). Reserved 4-byte members keep the bytes as read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Table.h"

namespace kolvar {

struct SettingsRecord {
    int32_t FileSeqNo = 0;  // sequence number of default design-file names
    int32_t OCustDisp = 0;  // order book customer display: 0 code, 1 name, 2 all
    int32_t SpareLong1 = 0;
    int32_t MarkMode = 0;        // lead-marking mode 1..11
    int32_t DefAmbient = 0;      // degC; start value of DesignRecord::Ambient
    float DefPressure = 0;       // kPa; start value of DesignRecord::Pressure
    int32_t WindSkill = 0;       // 1 beginner .. 5 machine winding
    int32_t DefBobbinStruc = 0;  // 1..3; start value of DesignRecord::BobbinStruc
    int32_t SpareLong2 = 0;
    int32_t DefRefPrimary = 0;      // 1..4; start value of DesignRecord::RefPrimary
    int32_t DefTurnsDisplay = 0;    // 1 direct, 2 section differences
    int32_t DefCoreFamily = 0;      // 1 EI, 2 EIF, 3 GEB
    int32_t NumberMode = 0;         // lead-numbering mode 1..5
    int32_t SketchSel = 0;          // 1 picture file, 2 colour list, 3 monochrome list
    float OverVolt = 0;             // overload range in %, 100..115
    int32_t RegulSel = 0;           // regulation source: 0 system, 1 user, 2 design file
    int32_t FluxSel = 0;            // flux-density source: 0 system, 1 user, 2 design file
    int32_t OverloadSel = 0;        // overload: 0 off, 1 on, 2 from the design file
    int32_t OptionsTab = 0;         // last tab of the options dialog, 0..5
    Array1<int32_t> LineFig{0, 7};  // lead-out figure geometry (picture pixels); 0 unused:
                                    // 1 H1, 2 H2, 3 X1, 4 X2, 5 X3, 6 X4, 7 dot font size
    int32_t MarkLabelSel = 0;       // 1 numbers, 2 voltage, 3 current, 4 both, 5 none
    int32_t MarkSizeSel = 0;        // 0 no dots, 1..5
    int16_t CustDisp = 0;           // main-window customer: -1 by name, 0 by code
    int16_t PrintAll = 0;           // -1 all sheets, 0 the selected sheets
    int16_t DefCoilSwap = 0;        // flag; start value of DesignRecord::CoilSwap
    int16_t SpareInt1 = 0;
    int16_t DefStaticShield = 0;    // flag; start value of DesignRecord::StaticShield
    int16_t DefMagneticShield = 0;  // flag; start value of DesignRecord::MagneticShield
    int16_t LineDiaLock = 0;        // wire diameters locked (flag)
    int16_t SpareInt2 = 0;
    int16_t HeatModel = 0;  // -1 ideal, 0 working
    int16_t AutoTrans = 0;  // autotransformer design (flag), only read
    int16_t SpareInt3 = 0;
    std::string DefIsoClass;  // start value of DesignRecord::IsoClass
    std::string CompanyName;
    std::string UserDir;  // folder of design files
    std::string SpareText;
    std::string OrderNoFormat;
    std::string OrderNoHead;
    std::string OrderNoLink;
    std::string CoreMatEI;
    std::string CoreMatEIF;
    std::string CoreMatGEB;
    std::string FileNameHead;
    std::string FileNameLink;
    std::string DefMarkFigFile;  // start value of DesignRecord::MarkFigFile
    std::string IsoCfgEI;
    std::string IsoCfgEIF;
    std::string IsoCfgGEB;
    std::string LastLineLib;
    float RiseMargin = 0;   // K, 0..2
    float RegulMargin = 0;  // %, 0..0.5
    int16_t SpareInt4 = 0;
    int16_t PriCombSel = 0;  // primaries 1 and 2 combined (-1) or independent (0)
    std::string LastBobbinStruc;
    int32_t SheetSel = 0;  // lamination kind: 1 black, 2 white
    std::array<uint8_t, 4> SpareLong3{};
    float UserFlux = 0;  // T
    std::array<uint8_t, 4> SpareLong4{};
    std::array<uint8_t, 4> SpareLong5{};
    std::array<uint8_t, 4> SpareLong6{};
    float UserPs = 0;       // W/kg
    float UserPsRef = 0;    // 0 1.5T/50Hz, 1 1.7T/50Hz, 2 1.5T/60Hz, 3 1.7T/60Hz
    float UserDensity = 0;  // g/cm3
    float UserStackFactor = 0;
    int32_t PsClass = 0;      // iron-loss class: 0 empirical, 1 typical, 2 maximum
    int32_t CustomerPos = 0;  // current customer record of the order book, from 1
    int32_t OrderPos = 0;     // current order record, from 1
    std::string CurOrderNo;
    int32_t OrderSeqNo = 0;
    int32_t OrderNoMode = 0;     // 0 automatic, 1 automatic with increment, 2 custom
    int32_t FileNameFormat = 0;  // 0..7
    int32_t FileNameMode = 0;    // 0 automatic, 1 automatic with increment, 2 custom
    std::string LastRegul;
    std::string LastFrequency;
    std::string LastNoLoadCur;
    std::string LastCoreMat;
    std::string LastFlux;
    std::string LastPriDensity;
    std::string LastSecDensity;
    std::string LastCoreSpec;
    std::string LastStackThick;
    std::string LastBobbinMat;
    std::string LastLeadMode;
    std::string LastLeadLength;
    std::string LastWeight;
    std::string LastLength;
    std::string LastWidth;
    std::string LastHeight;
    std::string LastSafetyStd;
    std::string LastOrderNo;
    Array1<std::string> LastSafety{0, 14};  // element = row + 5 * (column - 1)
    int32_t PrintCopies = 0;
    int16_t PrintTech = 0;       // flag
    int16_t PrintMake = 0;       // flag
    int16_t PrintEmul = 0;       // flag
    int16_t PrintTest = 0;       // flag
    int32_t PrintMarkShape = 0;  // 0..3
    int32_t MatDataSel = 0;      // 0 built-in grade table, 1 user values
    float CostMargin = 0;        // %
    float CostTax = 0;           // %
    std::string DefPriLineLib;   // start value of DesignRecord::PriLineLib
    std::string DefSecLineLib;   // start value of DesignRecord::SecLineLib
    int32_t LineSaveOff = 0;     // enamelled-wire saving: 0 on, 1 off

    friend bool operator==(const SettingsRecord&, const SettingsRecord&) = default;
};

// The reference point of the user's specific loss (SettingsRecord::UserPsRef): the flux density
// and the frequency the figure is stated for. The settings know four, numbered 0 to 3.
struct UserPsPoint {
    double tesla;
    double hertz;
    const char* text;  // as the user-material dialog names it
};
inline constexpr std::array<UserPsPoint, 4> kUserPsPoints{{
    {1.5, 50, "1.5T/50Hz"},
    {1.7, 50, "1.7T/50Hz"},
    {1.5, 60, "1.5T/60Hz"},
    {1.7, 60, "1.7T/60Hz"},
}};

// The point a UserPsRef names; none for any number but 0, 1, 2 and 3.
inline const UserPsPoint* userPsPoint(float ref) {
    for (size_t i = 0; i < kUserPsPoints.size(); ++i)
        if (ref == static_cast<float>(i)) return &kUserPsPoints[i];
    return nullptr;
}

}  // namespace kolvar
