// The rules of the options dialog: what each of its controls shows when it opens, which inputs
// the two naming formats use, and how the controls are stored into the settings and the
// design's working copies, with every clamp and default. The dialog only shows an
// OptionsForm and gathers it back; the calls into the main window go through OptionsHost.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "record/DesignRecord.h"
#include "record/SettingsRecord.h"

namespace kolvar {

// A list control: its position (-1 nothing chosen) and its text.
struct Choice {
    int pos = -1;
    std::string text;
};

// The fixed entries of the dialog's lists, in list order.
namespace options {
using List = std::vector<std::string>;
const List& fileNameModes();    // Combo2, cboONoType
const List& fileNameFormats();  // cboSave
const List& links();            // Combo3, Combo1
const List& orderCustDisp();    // cboOCustDisp
const List& custDisp();         // cboCustDisp
const List& orderFormats();     // cboStr1
const List& isoClasses();       // cboIsCls
const List& ambients();         // cboTempC
const List& refPrimaries();     // cboDuL
const List& skills();           // cboSkill
const List& turnsDisplays();    // cboCoilDisp
const List& psClasses();        // cboCu
const List& sheetKinds();       // cmbBWSel
const List& hpsSources();       // cboHPs
const List& priCombinations();  // cboConb
const List& regulMargins();     // cboRealSel
const List& riseMargins();      // cboTempSel
const List& lineSave();         // Combo4

// The lead-out figure boxes 1..7 (index 0..6): label, shown default, stored range.
struct LineFigRule {
    const char* label;
    int shownDefault;
    int low, high;
};
const std::array<LineFigRule, 7>& lineFigRules();
}  // namespace options

struct OptionsForm {
    // 公司名称
    std::string txtName;
    // 常规
    std::string txtUserDir;
    Choice Combo2, cboSave;
    std::string Text3, Combo3, txtNo;
    Choice cboOCustDisp, cboCustDisp, cboONoType, cboStr1;
    std::string Text2, Combo1, Text1;
    // 数据库: the lists and the chosen texts
    std::vector<std::string> grades, isoConfigs, wireTables;
    std::string cboIMEI, cboIMEIF, cboIMGEB, cboISOEI, cboISOEIF, cboISOGEB, cboLine, cboLineF;
    // 默认参数
    std::string cboIsCls, cboTempC, txtPa, cboDuL, txtOverVolt, cboRealSel, cboTempSel, cboSkill, cboCoilDisp;
    Choice cboCu, cmbBWSel, cboHPs, cboConb, Combo4;
    // 出线图
    std::array<std::string, 7> txtLineFig;
    int tab = 0;  // 0..4
    // The insulation class and the ambient the dialog opened with: OK writes them only when
    // they were changed.
    std::string openedIsCls, openedTempC;
};

// The inputs the two naming formats use (enabling of header and sequence boxes).
struct FormatInputs {
    bool header = false;
    bool sequence = false;
};
// By the file-name format text; nothing when the text is no entry of the list.
std::optional<FormatInputs> fileNameFormatInputs(const std::string& text);
// By the order-number format text.
std::optional<FormatInputs> orderFormatInputs(const std::string& text);

// The position of a text in a list, -1 when absent.
int positionOf(const options::List& list, const std::string& text);

// The insulation configurations of IsoMLib.mdb and the wire tables of LineLib.mdb in the
// library folder, in the database's order; empty when the file is missing or unreadable.
std::vector<std::string> isoConfigTables(const std::string& libDir);
std::vector<std::string> wireLibraryTables(const std::string& libDir);
// Nothing when LineLib.mdb is missing (the design popup's 2001).
std::optional<std::vector<std::string>> wireLibraryTablesIfPresent(const std::string& libDir);

// The insulation class and the ambient a safety grid shows (cells (0, 1) and (1, 1)), where
// the dialog's lists hold them, replace the record's in the form: a value typed into the grid is
// the design's until the next save gathers it.
void showSafetyGrid(OptionsForm& f, const std::string& shownClass, const std::string& shownAmbient);

// Fills the form. Sets DesignRecord::PriLineLib and SecLineLib to the chosen entries of the
// wire lists (the first when the name is not listed); an empty list keeps them.
OptionsForm fillOptions(const SettingsRecord& s, DesignRecord& d, std::vector<std::string> grades,
                        std::vector<std::string> isoConfigs, std::vector<std::string> wireTables);

// The insulation configuration the settings give a core family (1 EI, 2 EIF, 3 GEB); nothing
// for another family.
std::optional<std::string> familyIsoConfig(const SettingsRecord& s, int32_t coreFamily);

// The tab shown: OptionsTab clamped into 0..4.
int optionsTab(int32_t stored);

// A user folder OK may take: empty, or an existing folder.
bool userDirAcceptable(const std::string& text);
// The folder as stored: trimmed, with one "/" at its end when not empty.
std::string userDirStored(const std::string& text);

// What the store asks of the main window.
class OptionsHost {
public:
    virtual ~OptionsHost() = default;
    virtual void GetCurOrder() = 0;   // builds SettingsRecord::CurOrderNo
    virtual void LoadIsoMt() = 0;     // reloads the insulation layer thicknesses
    virtual void IsoDataFlash() = 0;  // refills the production sheet's insulation grid
    virtual void SaveSettings() = 0;
    virtual void setCustomerBox(const std::string& text) = 0;   // txtCtm
    virtual void setOrderNoBox(const std::string& text) = 0;    // txtNumber
    virtual std::string safetyCell(int row) = 0;                // MSFlexGrid4 (row, 1)
    virtual void setSafetyCell01(const std::string& text) = 0;  // MSFlexGrid4 (0, 1)
    virtual void setSafetyCell11(const std::string& text) = 0;  // MSFlexGrid4 (1, 1)
};

// OK: stores the form in the order of the dialog's tabs, then SaveSettings. The insulation
// class and the ambient, and the safety grid's cells that show them, are written only when the
// dialog changed them, so that an OK without a change leaves a value typed into the grid.
void storeOptions(const OptionsForm& f, SettingsRecord& s, DesignRecord& d, OptionsHost& host);

}  // namespace kolvar
