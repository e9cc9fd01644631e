#include "shell/SettingsFile.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/Record.h"
#include "record/RecordImage.h"
#include "record/SettingsFields.h"
#include "shell/MessageIds.h"

namespace kolvar {

namespace fs = std::filesystem;

std::string encodeSettings(const SettingsRecord& settings) {
    RecordWriter w;
    ImageWriter v{w};
    visitSettingsFields(settings, v);
    return w.bytes();
}

bool decodeSettings(std::string_view bytes, SettingsRecord& settings) {
    RecordReader r(bytes);
    ImageReader v{r};
    SettingsRecord fresh;
    visitSettingsFields(fresh, v);
    settings = std::move(fresh);
    return r.ok();
}

namespace {

// The ranges of the start values that the design record keeps working copies of. Outside
// them a value has no meaning: a family or bobbin structure names no library table (the
// loaders then call an intact library damaged), a lamination kind no grade.
bool familyInRange(int32_t v) {
    return v >= 1 && v <= 3;
}
bool bobbinStrucInRange(int32_t v) {
    return v >= 1 && v <= 3;
}
bool turnsDisplayInRange(int32_t v) {
    return v == 1 || v == 2;
}
bool refPrimaryInRange(int32_t v) {
    return v >= 1 && v <= 4;
}
bool ambientInRange(int32_t v) {
    return v >= 1;  // the requirement panel shows 40 for less
}
bool pressureInRange(float v) {
    return std::isfinite(v) && v >= 0;
}
bool sheetKindInRange(int32_t v) {
    return v == 1 || v == 2;
}
bool isFlag(int16_t v) {
    return v == 0 || v == -1;
}
// A flag's setting as a design's flag: the settings load keeps what the file holds, so a setting
// that is no flag gives 0 (off).
int16_t flagOf(int16_t setting) {
    return isFlag(setting) ? setting : int16_t{0};
}

}  // namespace

void repairSettings(SettingsRecord& s) {
    auto oneIfZero = [](int32_t& v) {
        if (v == 0) v = 1;
    };
    auto ifEmpty = [](std::string& v, const char* value) {
        if (v.empty()) v = value;
    };

    oneIfZero(s.FileSeqNo);
    oneIfZero(s.OCustDisp);
    oneIfZero(s.SpareLong1);
    oneIfZero(s.MarkMode);
    if (!ambientInRange(s.DefAmbient)) s.DefAmbient = 40;
    if (s.DefPressure == 0) s.DefPressure = 101.3f;
    if (s.WindSkill == 0) s.WindSkill = 4;
    // The bobbin structure picks the bobbin table of the core library; outside 1..3 there is
    // no such table and the bobbin load would call an intact library damaged. 2 (two
    // sections) is the shipped default.
    if (!bobbinStrucInRange(s.DefBobbinStruc)) s.DefBobbinStruc = kDefaultBobbinStruc;
    // A turns display or core family outside its range shows nothing / names no library: 1.
    if (!turnsDisplayInRange(s.DefTurnsDisplay)) s.DefTurnsDisplay = 1;
    if (!familyInRange(s.DefCoreFamily)) s.DefCoreFamily = 1;
    oneIfZero(s.NumberMode);
    oneIfZero(s.SketchSel);
    if (s.OverVolt == 0) s.OverVolt = 110;
    if (s.OverVolt < 100 || s.OverVolt > 115) s.OverVolt = 110;
    if (s.OptionsTab < 0) s.OptionsTab = 0;
    if (s.OptionsTab > 5) s.OptionsTab = 5;
    static constexpr int32_t kLineFigDefaults[8] = {0, 360, 306, 45, 70, 190, 165, 14};
    for (int k = 1; k <= 7; ++k)
        if (s.LineFig(k) == 0) s.LineFig(k) = kLineFigDefaults[k];
    if (s.MarkLabelSel <= 0 || s.MarkLabelSel > 5) s.MarkLabelSel = 4;
    ifEmpty(s.SpareText, "序号");
    ifEmpty(s.CoreMatEI, "DW36050");
    ifEmpty(s.CoreMatEIF, "DW36050");
    ifEmpty(s.CoreMatGEB, "DW36050");
    ifEmpty(s.IsoCfgEI, "EI1");
    ifEmpty(s.IsoCfgEIF, "CfgDef");
    ifEmpty(s.IsoCfgGEB, "GEB1");
    ifEmpty(s.LastLineLib, "GB6109_1_90-2");
    ifEmpty(s.LastBobbinStruc, "王字型");
    oneIfZero(s.SheetSel);
    oneIfZero(s.CustomerPos);
    oneIfZero(s.OrderPos);
    if (s.MatDataSel > 1 || s.MatDataSel < 0) s.MatDataSel = 0;
    if (s.LineSaveOff != 0) s.LineSaveOff = 1;

    // Values that stop every design (a zero iron loss, a NaN flux limit, a loss class, a
    // lamination kind or a reference primary without a meaning, a negative pressure) are set
    // to the shipped defaults, and no Single keeps a NaN or an infinity.
    if (s.PsClass < 0 || s.PsClass > 2) s.PsClass = 0;
    if (!sheetKindInRange(s.SheetSel)) s.SheetSel = 1;
    if (!refPrimaryInRange(s.DefRefPrimary)) s.DefRefPrimary = 1;
    if (!pressureInRange(s.DefPressure)) s.DefPressure = 101.3f;
    if (!(s.OverVolt >= 100 && s.OverVolt <= 115)) s.OverVolt = 110;
    auto finiteOr = [](float& v, float value) {
        if (!std::isfinite(v)) v = value;
    };
    finiteOr(s.DefPressure, 101.3f);
    finiteOr(s.RiseMargin, 0);
    finiteOr(s.RegulMargin, 0);
    finiteOr(s.UserFlux, 1.5f);
    finiteOr(s.UserPs, 3.6f);
    // A reference point of the user's specific loss that the settings do not know (4, -1, 0.5)
    // gave no iron loss at all, while the user-material dialog named it 1.5 T / 50 Hz: it is
    // that point, as the dialog shows it.
    if (!userPsPoint(s.UserPsRef)) s.UserPsRef = 0;
    finiteOr(s.UserDensity, 7.65f);
    finiteOr(s.UserStackFactor, 0.95f);
    finiteOr(s.CostMargin, 15);
    finiteOr(s.CostTax, 13);
}

namespace {

// True when the folder holds at least one ordinary (regular, not hidden) file.
bool folderHasFiles(const std::string& dir) {
    std::error_code ec;
    fs::directory_iterator it(fs::path(dir), ec);
    if (ec) return false;
    for (const fs::directory_entry& e : it) {
        std::error_code ec2;
        if (e.is_regular_file(ec2) && e.path().filename().string().rfind('.', 0) != 0) return true;
    }
    return false;
}

std::string withSlash(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}

}  // namespace

void repairUserDir(SettingsRecord& s, const std::string& programDir) {
    if (s.UserDir.empty() || !folderHasFiles(s.UserDir)) s.UserDir = withSlash(programDir) + "User/";
}

void copySettingsToDesign(const SettingsRecord& s, DesignRecord& d) {
    d.CoreFamily = s.DefCoreFamily;
    d.BobbinStruc = s.DefBobbinStruc;
    d.CoilSwap = s.DefCoilSwap;
    d.TurnsDisplay = s.DefTurnsDisplay;
    d.Ambient = s.DefAmbient;
    d.Pressure = s.DefPressure;
    d.RefPrimary = s.DefRefPrimary;
    d.StaticShield = s.DefStaticShield;
    d.MagneticShield = s.DefMagneticShield;
    d.IsoClass = s.DefIsoClass;
    d.PriLineLib = s.DefPriLineLib;
    d.SecLineLib = s.DefSecLineLib;
}

bool takeSettingsForOutOfRange(DesignRecord& d, const SettingsRecord& s) {
    bool taken = false;
    auto take = [&taken](auto& value, auto setting, bool inRange) {
        if (inRange) return;
        value = setting;
        taken = true;
    };
    take(d.CoreFamily, s.DefCoreFamily, familyInRange(d.CoreFamily));
    take(d.BobbinStruc, s.DefBobbinStruc, bobbinStrucInRange(d.BobbinStruc));
    take(d.TurnsDisplay, s.DefTurnsDisplay, turnsDisplayInRange(d.TurnsDisplay));
    take(d.RefPrimary, s.DefRefPrimary, refPrimaryInRange(d.RefPrimary));
    take(d.Ambient, s.DefAmbient, ambientInRange(d.Ambient));
    take(d.Pressure, s.DefPressure, pressureInRange(d.Pressure));
    take(d.SheetKind, s.SheetSel, sheetKindInRange(d.SheetKind));
    // The flags that Open or the next settings save take into the settings: -1 or 0, nothing else.
    take(d.CoilSwap, flagOf(s.DefCoilSwap), isFlag(d.CoilSwap));
    take(d.StaticShield, flagOf(s.DefStaticShield), isFlag(d.StaticShield));
    take(d.MagneticShield, flagOf(s.DefMagneticShield), isFlag(d.MagneticShield));
    take(d.PriCombined, flagOf(s.PriCombSel), isFlag(d.PriCombined));
    // How the customer is named follows the option, as for a new design.
    take(d.CustomerByName, flagOf(s.CustDisp), isFlag(d.CustomerByName));
    return taken;
}

void copyDesignToSettings(const DesignRecord& d, SettingsRecord& s) {
    s.DefCoreFamily = d.CoreFamily;
    s.DefBobbinStruc = d.BobbinStruc;
    s.DefCoilSwap = d.CoilSwap;
    s.DefTurnsDisplay = d.TurnsDisplay;
    s.DefAmbient = d.Ambient;
    s.DefPressure = d.Pressure;
    s.DefRefPrimary = d.RefPrimary;
    s.DefStaticShield = d.StaticShield;
    s.DefMagneticShield = d.MagneticShield;
    s.DefIsoClass = d.IsoClass;
    if (s.DefIsoClass.empty()) s.DefIsoClass = "A";
    if (!d.PriLineLib.empty()) s.LastLineLib = d.PriLineLib;
}

namespace KolvarModule {

bool LoadSettings(const std::string& dataDir, const std::string& programDir, SettingsRecord& settings,
                  DesignRecord& design, int& lastMessageCode) {
    const std::string path = withSlash(dataDir) + kSettingsFileName;
    if (!isRegularFile(path)) {
        lastMessageCode = msg::SettingsFileMissing;
        return false;
    }
    // A short or damaged file loads as far as it goes, and of a longer one only what a settings
    // record can hold is read; the repairs below give every member a working value.
    static const size_t longest = [] {
        SettingsRecord any;
        ImageBound b;
        visitSettingsFields(any, b);
        return b.bytes;
    }();
    std::string bytes;
    if (!readFileHead(path, bytes, longest)) {
        // The file is there but gives no bytes: the program has no settings to run on, and a
        // save of the ones it would start with would replace the user's file.
        lastMessageCode = msg::SettingsFileUnreadable;
        return false;
    }
    const bool whole = decodeSettings(bytes, settings);
    repairUserDir(settings, programDir);
    repairSettings(settings);
    copySettingsToDesign(settings, design);
    if (!whole) lastMessageCode = msg::SettingsFileDamaged;
    return true;
}

FileSave SaveSettings(const std::string& dataDir, SettingsRecord& settings, const DesignRecord& design) {
    copyDesignToSettings(design, settings);
    return saveFile(withSlash(dataDir) + kSettingsFileName, encodeSettings(settings));
}

}  // namespace KolvarModule

}  // namespace kolvar
