/*
 * Supplies the option lists, the lead-out figure rules and the conversions between
 * SettingsRecord/DesignRecord and the options form. fillOptions turns the records into form texts
 * and list choices, and also replaces unlisted wire library names in the design. storeOptions
 * reads the form back, keeping a setting where a list has no choice or a number is out of range,
 * and calls the host to show values, reload insulation data and save. The form's opened class and
 * ambient, set by fillOptions or showSafetyGrid, let storeOptions tell whether the user changed
 * them.
 */
#include "options/OptionsForm.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <filesystem>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "engdata/TableRules.h"

namespace kolvar {

namespace options {

// Each list is a function-local static built on the first call and shared by every later call.
#define KOLVAR_LIST(name, ...)                \
    const List& name() {                      \
        static const List kList{__VA_ARGS__}; \
        return kList;                         \
    }

KOLVAR_LIST(fileNameModes, "自动", "自动(序号自动增加)", "自定义")
KOLVAR_LIST(fileNameFormats, "序号", "订单号", "订单号/序号", "客户代码", "客户代码/序号", "客户名",
            "客户名/序号", "自定义头/序号")
KOLVAR_LIST(links, "(无)", " ", "_", "-", "—", "━")
KOLVAR_LIST(orderCustDisp, "客户代码", "客户名", "客户全部信息")
KOLVAR_LIST(custDisp, "客户名", "客户代码")
KOLVAR_LIST(orderFormats, "(无)", "序号", "自定义头/序号", "日期", "日期/序号")
KOLVAR_LIST(isoClasses, "A", "E", "B", "F", "H")
KOLVAR_LIST(ambients, "10", "25", "40", "55", "70")
KOLVAR_LIST(refPrimaries, "第一组", "第二组", "第三组", "第四组")
KOLVAR_LIST(skills, "机器绕制", "熟练工", "普通工", "初级工", "生手")
KOLVAR_LIST(turnsDisplays, "直接显示", "分段差值显示")
KOLVAR_LIST(psClasses, "经验值", "官方典型值", "最大值")
KOLVAR_LIST(sheetKinds, "黑片", "白片")
KOLVAR_LIST(hpsSources, "软件", "自定义")
KOLVAR_LIST(priCombinations, "无", "串并组合")
KOLVAR_LIST(regulMargins, "0", "0.05", "0.1", "0.2", "0.3", "0.4", "0.5")
KOLVAR_LIST(riseMargins, "0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1", "1.5", "2")
KOLVAR_LIST(lineSave, "开", "关")

#undef KOLVAR_LIST

const std::array<LineFigRule, 7>& lineFigRules() {
    // fillOptions shows a rule's shownDefault for a stored value below 1, and storeOptions clamps
    // typed values to the rule's low..high range.
    static const std::array<LineFigRule, 7> kRules{{
        {"图形高度(H1:110-480)", 360, 110, 480},
        {"标注高度范围(H2:100-440)", 306, 100, 400},
        {"初级标注基准(X1:30-46)", 45, 30, 46},
        {"初级标色基准(X2:70-95)", 70, 70, 95},
        {"次级标注基准(X3:185-200)", 190, 185, 200},
        {"次级标色基准(X4:160-185)", 165, 160, 185},
        {"色标直径(d:8-48)", 14, 8, 48},
    }};
    return kRules;
}

}  // namespace options

namespace {

// The leading number of a text; a figure beyond a Double reads as 0.
double number(const std::string& text) {
    // Text Val cannot convert throws RuntimeFault and reads as 0.
    try {
        return Val(text);
    } catch (const RuntimeFault&) {
        return 0;
    }
}

// A whole number for a 32-bit member: rounded, halves to even, held to the type's range.
int32_t wholeNumber(double v) {
    // Clamping first keeps CLng in range: for example, 3e9 becomes 2147483647.
    v = std::clamp(v, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
    return CLng(v);
}

// A position of a list, -1 when the stored value lies outside it.
Choice choiceAt(const options::List& list, int32_t pos) {
    // Out-of-range stored positions give a default Choice. For example, FileNameMode 5 against
    // three modes shows no choice.
    if (pos < 0 || pos >= static_cast<int32_t>(list.size())) return {};
    return {pos, list[static_cast<size_t>(pos)]};
}

// The text is kept even when it is not listed, with position -1.
Choice choiceOf(const options::List& list, const std::string& text) {
    return {positionOf(list, text), text};
}

// An unlisted name becomes an empty string, so the box shows no choice.
std::string listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end() ? name : std::string();
}

std::string withLeadingZero(float v) {
    const std::string t = Str(v);
    // A text starting with '.' gets a leading "0", so ".5" becomes "0.5".
    return !t.empty() && t[0] == '.' ? "0" + t : t;
}

std::vector<std::string> tablesOf(const std::string& path, bool (*offered)(const std::string&)) {
    std::vector<std::string> names;
    // A missing file, or any DbError while opening or listing, gives an empty list.
    const auto found = db::findFileCaseBlind(path);
    if (!found) return names;
    try {
        db::Database dbase = db::Database::open(*found);
        for (const std::string& n : dbase.tableNames())
            if (offered(n)) names.push_back(n);
    } catch (const db::DbError&) {
        names.clear();
    }
    return names;
}

bool isoOffered(const std::string& n) {
    return engdata::isInsulationConfigTable(n);
}

bool wireOffered(const std::string& n) {
    // Excludes tables whose names start with "MSys", plus "TitleFormat" and "TextTip".
    return Left(n, 4) != "MSys" && n != "TitleFormat" && n != "TextTip";
}

std::string slashDir(const std::string& dir) {
    // "lib" becomes "lib/"; an empty folder stays empty, so the file name is used as given.
    return dir.empty() || dir.back() == '/' ? dir : dir + "/";
}

}  // namespace

int positionOf(const options::List& list, const std::string& text) {
    const auto it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::optional<FormatInputs> fileNameFormatInputs(const std::string& text) {
    // Formats containing 序号 give true as the second member, and only 自定义头/序号 gives true as the
    // first. Unlisted text gives nullopt.
    switch (positionOf(options::fileNameFormats(), text)) {
        case 0:
        case 2:
        case 4:
        case 6:
            return FormatInputs{false, true};
        case 1:
        case 3:
        case 5:
            return FormatInputs{false, false};
        case 7:
            return FormatInputs{true, true};
        default:
            return std::nullopt;
    }
}

std::optional<FormatInputs> orderFormatInputs(const std::string& text) {
    // The same pattern over the order formats: 序号 and 日期/序号 give {false, true}, 自定义头/序号 gives
    // {true, true}, and (无) and 日期 give {false, false}.
    switch (positionOf(options::orderFormats(), text)) {
        case 0:
        case 3:
            return FormatInputs{false, false};
        case 1:
        case 4:
            return FormatInputs{false, true};
        case 2:
            return FormatInputs{true, true};
        default:
            return std::nullopt;
    }
}

std::vector<std::string> isoConfigTables(const std::string& libDir) {
    return tablesOf(slashDir(libDir) + "IsoMLib.mdb", &isoOffered);
}

std::vector<std::string> wireLibraryTables(const std::string& libDir) {
    return tablesOf(slashDir(libDir) + "LineLib.mdb", &wireOffered);
}

std::optional<std::vector<std::string>> wireLibraryTablesIfPresent(const std::string& libDir) {
    // nullopt separates a missing LineLib.mdb from a file that offers no tables.
    if (!db::findFileCaseBlind(slashDir(libDir) + "LineLib.mdb")) return std::nullopt;
    return wireLibraryTables(libDir);
}

std::optional<std::string> familyIsoConfig(const SettingsRecord& s, int32_t coreFamily) {
    // Core families 1, 2 and 3 use the EI, EIF and GEB configurations. Any other family gives
    // nullopt, and callers then leave IsoTable as it is.
    switch (coreFamily) {
        case 1:
            return s.IsoCfgEI;
        case 2:
            return s.IsoCfgEIF;
        case 3:
            return s.IsoCfgGEB;
        default:
            return std::nullopt;
    }
}

int optionsTab(int32_t stored) {
    // A stored 7 opens tab 4 and -1 opens tab 0.
    return std::clamp<int32_t>(stored, 0, 4);
}

bool userDirAcceptable(const std::string& text) {
    const std::string dir = Trim(text);
    // A blank folder is accepted. Otherwise the text must name an existing directory, and a
    // filesystem error counts as not one.
    if (dir.empty()) return true;
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec);
}

std::string userDirStored(const std::string& text) {
    return slashDir(Trim(text));
}

// `d` is written: when wire tables are listed, a design library name not among them is replaced by
// the first table.
OptionsForm fillOptions(const SettingsRecord& s, DesignRecord& d, std::vector<std::string> grades,
                        std::vector<std::string> isoConfigs, std::vector<std::string> wireTables) {
    using namespace options;
    OptionsForm f;
    f.txtName = s.CompanyName;
    f.txtUserDir = s.UserDir;
    f.Combo2 = choiceAt(fileNameModes(), s.FileNameMode);
    // A stored sequence number of 0 shows "1"; an order sequence below 1 shows empty.
    f.txtNo = s.FileSeqNo != 0 ? std::to_string(s.FileSeqNo) : "1";
    f.cboSave = choiceAt(fileNameFormats(), s.FileNameFormat);
    f.Text3 = s.FileNameHead;
    f.Combo3 = s.FileNameLink;
    f.cboONoType = choiceAt(fileNameModes(), s.OrderNoMode);
    f.cboStr1 = choiceOf(orderFormats(), s.OrderNoFormat);
    f.Text2 = s.OrderNoHead;
    f.Combo1 = s.OrderNoLink;
    f.Text1 = s.OrderSeqNo >= 1 ? std::to_string(s.OrderSeqNo) : "";
    // A nonzero CustDisp marks position 0 (customer name).
    f.cboCustDisp = choiceAt(custDisp(), s.CustDisp != 0 ? 0 : 1);
    f.cboOCustDisp = choiceAt(orderCustDisp(), s.OCustDisp);

    f.grades = std::move(grades);
    f.cboIMEI = listed(f.grades, s.CoreMatEI);
    f.cboIMEIF = listed(f.grades, s.CoreMatEIF);
    f.cboIMGEB = listed(f.grades, s.CoreMatGEB);
    f.isoConfigs = std::move(isoConfigs);
    f.cboISOEI = listed(f.isoConfigs, s.IsoCfgEI);
    f.cboISOEIF = listed(f.isoConfigs, s.IsoCfgEIF);
    f.cboISOGEB = listed(f.isoConfigs, s.IsoCfgGEB);
    f.wireTables = std::move(wireTables);
    if (!f.wireTables.empty()) {
        f.cboLine = listed(f.wireTables, d.PriLineLib);
        if (f.cboLine.empty()) f.cboLine = f.wireTables.front();
        f.cboLineF = listed(f.wireTables, d.SecLineLib);
        if (f.cboLineF.empty()) f.cboLineF = f.wireTables.front();
        d.PriLineLib = f.cboLine;
        d.SecLineLib = f.cboLineF;
    }

    const std::string cls = Trim(d.IsoClass);
    f.cboIsCls = cls.empty() ? "A" : cls;
    // Only a listed ambient is shown: a stored 30 shows "40".
    f.cboTempC = positionOf(ambients(), std::to_string(d.Ambient)) >= 0 ? std::to_string(d.Ambient) : "40";
    f.txtPa = d.Pressure > 0 ? Str(d.Pressure) : "101.3";
    // RefPrimary 1..4 picks the group at index RefPrimary - 1; anything else shows empty.
    f.cboDuL =
        d.RefPrimary >= 1 && d.RefPrimary <= 4 ? refPrimaries()[static_cast<size_t>(d.RefPrimary - 1)] : "";
    f.txtOverVolt = s.OverVolt >= 100 && s.OverVolt <= 115 ? Str(s.OverVolt) : "";
    f.cboHPs = choiceAt(hpsSources(), s.MatDataSel);
    f.cboConb = choiceAt(priCombinations(), s.PriCombSel != 0 ? 1 : 0);
    // Margins outside their ranges leave the box's text unset.
    if (s.RegulMargin == 0)
        f.cboRealSel = "0";
    else if (s.RegulMargin > 0 && s.RegulMargin <= 0.5f)
        f.cboRealSel = withLeadingZero(s.RegulMargin);
    if (s.RiseMargin == 0)
        f.cboTempSel = "0";
    else if (s.RiseMargin > 0 && s.RiseMargin <= 2)
        f.cboTempSel = withLeadingZero(s.RiseMargin);
    f.cmbBWSel = choiceAt(sheetKinds(), s.SheetSel == 1 ? 0 : s.SheetSel == 2 ? 1 : -1);
    f.cboCu = choiceAt(psClasses(), s.PsClass);
    f.Combo4 = choiceAt(lineSave(), s.LineSaveOff);
    // Skills are stored in reverse: WindSkill 5 shows index 0 (机器绕制) and 1 shows index 4 (生手).
    f.cboSkill = s.WindSkill >= 1 && s.WindSkill <= 5 ? skills()[static_cast<size_t>(5 - s.WindSkill)] : "";
    f.cboCoilDisp = d.TurnsDisplay == 1 ? "直接显示" : "分段差值显示";
    for (int k = 1; k <= 7; ++k) {
        const int32_t v = s.LineFig(k);
        f.txtLineFig[static_cast<size_t>(k - 1)] =
            std::to_string(v >= 1 ? v : lineFigRules()[static_cast<size_t>(k - 1)].shownDefault);
    }
    f.tab = optionsTab(s.OptionsTab);
    // The opened values record what was shown, so that storeOptions writes class and ambient only
    // when the user changed them.
    f.openedIsCls = f.cboIsCls;
    f.openedTempC = f.cboTempC;
    return f;
}

void showSafetyGrid(OptionsForm& f, const std::string& shownClass, const std::string& shownAmbient) {
    using namespace options;
    // Both the shown and the opened value move, so values taken from the safety grid do not count
    // as user changes.
    if (positionOf(isoClasses(), Trim(shownClass)) >= 0) f.cboIsCls = f.openedIsCls = Trim(shownClass);
    if (positionOf(ambients(), Trim(shownAmbient)) >= 0) f.cboTempC = f.openedTempC = Trim(shownAmbient);
}

void storeOptions(const OptionsForm& f, SettingsRecord& s, DesignRecord& d, OptionsHost& host) {
    using namespace options;
    // 1, 2. Folder and file names. A list without a choice keeps its setting.
    s.UserDir = userDirStored(f.txtUserDir);
    if (f.Combo2.pos >= 0) s.FileNameMode = f.Combo2.pos;
    // The sequence number is always overwritten: text that does not start with a number stores 0.
    s.FileSeqNo = wholeNumber(number(f.txtNo));
    if (f.cboSave.pos >= 0) s.FileNameFormat = f.cboSave.pos;
    s.FileNameHead = Trim(f.Text3);
    s.FileNameLink = Trim(f.Combo3);
    // 3. Order numbers.
    s.OrderNoFormat = Trim(f.cboStr1.text);
    s.OrderNoHead = Trim(f.Text2);
    s.OrderNoLink = Trim(f.Combo1);
    // 4. Customer display.
    if (f.cboCustDisp.pos == 0)
        s.CustDisp = -1;
    else if (f.cboCustDisp.pos == 1)
        s.CustDisp = 0;
    d.CustomerByName = s.CustDisp;
    host.setCustomerBox(d.CustomerByName != 0 ? d.CustomerName : d.CustomerCode);
    if (f.cboOCustDisp.pos >= 0) s.OCustDisp = f.cboOCustDisp.pos;
    // 5, 6.
    s.OrderNoMode = f.cboONoType.text == "自动" ? 0 : f.cboONoType.text == "自动(序号自动增加)" ? 1 : 2;
    if (const int32_t seq = wholeNumber(number(f.Text1)); seq > 0) s.OrderSeqNo = seq;
    // 7. The current order number.
    host.GetCurOrder();
    // Runs after the order settings above are stored. A nonblank current order number becomes the
    // design's and is saved at once.
    if (!Trim(s.CurOrderNo).empty()) {
        d.OrderNo = s.CurOrderNo;
        host.setOrderNoBox(d.OrderNo);
        host.SaveSettings();
    }
    // 8, 9. Materials and insulation configurations.
    s.CoreMatEI = f.cboIMEI;
    s.CoreMatEIF = f.cboIMEIF;
    s.CoreMatGEB = f.cboIMGEB;
    s.IsoCfgEI = f.cboISOEI;
    s.IsoCfgEIF = f.cboISOEIF;
    s.IsoCfgGEB = f.cboISOGEB;
    // IsoTable follows the newly stored family configuration before the host reloads insulation
    // data.
    if (auto cfg = familyIsoConfig(s, d.CoreFamily)) d.IsoTable = *cfg;
    host.LoadIsoMt();
    host.IsoDataFlash();
    // 10. Wire libraries: with nothing listed the names stay.
    if (!f.wireTables.empty()) {
        d.PriLineLib = f.cboLine;
        d.SecLineLib = f.cboLineF;
    }
    // 11 .. 14. A class or an ambient changed here is shown where the design reads it back, so
    // the next save keeps it; an unchanged one leaves what the grid shows.
    if (f.cboIsCls != f.openedIsCls) {
        d.IsoClass = f.cboIsCls;
        host.setSafetyCell01(Trim(d.IsoClass));
    }
    if (f.cboTempC != f.openedTempC) {
        d.Ambient = wholeNumber(number(f.cboTempC));
        const std::string ambient = std::to_string(d.Ambient);
        host.setSafetyCell11(ambient);
        s.LastSafety(1) = ambient;
    }
    const double pa = number(f.txtPa);
    // A non-positive pressure, or one beyond float range, stores 101.3.
    d.Pressure = pa > 0 && pa <= FLT_MAX ? CSng(pa) : 101.3f;
    if (const int r = positionOf(refPrimaries(), f.cboDuL); r >= 0) d.RefPrimary = r + 1;
    // 15 .. 18.
    const double over = number(f.txtOverVolt);
    // Unreadable text reads as 0, which is outside 100..115, so 110 is stored.
    s.OverVolt = over >= 100 && over <= 115 ? CSng(over) : 110.0f;
    if (const int k = positionOf(skills(), f.cboSkill); k >= 0) s.WindSkill = 5 - k;
    d.TurnsDisplay = f.cboCoilDisp == "直接显示" ? 1 : 2;
    // -1 means combined and 0 means separate, in both records.
    s.PriCombSel = d.PriCombined = f.cboConb.pos == 1 ? -1 : 0;
    // 19, 20. Margins of the automatic design.
    const double regul = number(f.cboRealSel);
    // Unreadable text reads as 0, which is in range, so "abc" stores 0 while "0.7" stores 0.1.
    s.RegulMargin = regul >= 0 && regul <= 0.5 ? CSng(regul) : 0.1f;
    const double rise = number(f.cboTempSel);
    s.RiseMargin = rise >= 0 && rise <= 2 ? CSng(rise) : 0.1f;
    // 21, 22.
    if (f.cmbBWSel.pos == 0)
        s.SheetSel = d.SheetKind = 1;
    else if (f.cmbBWSel.pos == 1)
        s.SheetSel = d.SheetKind = 2;
    if (f.cboHPs.pos >= 0) s.MatDataSel = f.cboHPs.pos;
    if (f.cboCu.pos >= 0) s.PsClass = f.cboCu.pos;
    // Only position 0 (开) stores 0; no choice stores 1.
    s.LineSaveOff = f.Combo4.pos == 0 ? 0 : 1;
    // 23. The lead-out figure, each value held to its range; H2 at most H1.
    for (int k = 1; k <= 7; ++k) {
        const auto& rule = lineFigRules()[static_cast<size_t>(k - 1)];
        const double v = std::clamp(number(f.txtLineFig[static_cast<size_t>(k - 1)]),
                                    static_cast<double>(rule.low), static_cast<double>(rule.high));
        // For example, H1 typed as 600 stores 480.
        s.LineFig(k) = CLng(v);
    }
    // With H1 at 300 and H2 at 400, H2 becomes 300.
    s.LineFig(2) = std::min(s.LineFig(2), s.LineFig(1));
    // 24.
    host.SaveSettings();
}

}  // namespace kolvar
