// The requirement inputs of the main window as the gather and the show see them: text boxes
// and check boxes by typed id, and the four grids of the technical sheet as TextGrids (cell
// texts with their back and text colours). The main window implements it on its real controls;
// tests and the design benchmark implement it in memory. Qt-free; texts are UTF-8.
//
// Each id has one control name (inputBoxName, inputCheckName, inputGridName): the window's
// controls carry it as their objectName, and the pick list's edit target keeps it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/DateText.h"
#include "uikit/TextGrid.h"

namespace kolvar {
namespace entry {

// The requirement boxes, with their control names.
enum class InputBox {
    Customer,        // txtCtm
    Type,            // txtType (transformer type)
    SafetyStandard,  // txtSafe (certification)
    OrderNo,         // txtNumber
    Power,           // txtPower (output power)
    Regulation,      // txtBio
    Frequency,       // txtFrq
    NoLoadCurrent,   // txtCurNo
    CoreMaterial,    // txtIrLib
    FluxDensity,     // txtB
    PriDensity,      // txtJY (primary current density)
    SecDensity,      // txtJF (secondary current density)
    CoreSize,        // txtIrSpecE
    StackThickness,  // txtIrWidthE
    Structure,       // txtStrucE (bobbin structure)
    BobbinMaterial,  // txtMatelE
    LeadMode,        // txtLeadMode
    LeadLength,      // txtLineLength
    WeightLimit,     // txtWeitE
    LengthLimit,     // txtLenE
    WidthLimit,      // txtWidE
    HeightLimit,     // txtHeiE
    Quantity,        // Text2 (production sheet)
    FinishDate,      // Text3 (completion date, production sheet)
    Team,            // Text4 (production team, production sheet)
    WindMethod,      // txtMakeModule (winding method, production sheet)
    DesignNote,      // txtDsc (technical remark)
    MakeNote,        // txtMake (production remark)
};
inline constexpr InputBox kInputBoxes[] = {
    InputBox::Customer,     InputBox::Type,           InputBox::SafetyStandard, InputBox::OrderNo,
    InputBox::Power,        InputBox::Regulation,     InputBox::Frequency,      InputBox::NoLoadCurrent,
    InputBox::CoreMaterial, InputBox::FluxDensity,    InputBox::PriDensity,     InputBox::SecDensity,
    InputBox::CoreSize,     InputBox::StackThickness, InputBox::Structure,      InputBox::BobbinMaterial,
    InputBox::LeadMode,     InputBox::LeadLength,     InputBox::WeightLimit,    InputBox::LengthLimit,
    InputBox::WidthLimit,   InputBox::HeightLimit,    InputBox::Quantity,       InputBox::FinishDate,
    InputBox::Team,         InputBox::WindMethod,     InputBox::DesignNote,     InputBox::MakeNote,
};

// The check boxes: Check1_1 (electrostatic shield), Check1_2 (magnetic shield), Check2E (size
// and weight limits).
enum class InputCheck { StaticShield, MagneticShield, OtherLimits };
inline constexpr InputCheck kInputChecks[] = {InputCheck::StaticShield, InputCheck::MagneticShield,
                                              InputCheck::OtherLimits};

// The grids of the technical sheet: MSFlexGrid1 (primary, rows 0..3, columns 0..4),
// MSFlexGrid2 (shield, rows 0..1, columns 0..3), MSFlexGrid3 (secondary, rows 0..11,
// columns 0..5), MSFlexGrid4 (safety, rows 0..4, columns 0..3).
enum class InputGrid { Primary, Shield, Secondary, Safety };
inline constexpr InputGrid kInputGrids[] = {InputGrid::Primary, InputGrid::Shield, InputGrid::Secondary,
                                            InputGrid::Safety};

// An input by its place: a box, or a cell of a grid.
struct InputCell {
    InputGrid grid;
    int row;
    int col;

    friend bool operator==(const InputCell&, const InputCell&) = default;
};
using InputPlace = std::variant<InputBox, InputCell>;

// The control name of each id, and the id a control name stands for (nothing for any other).
std::string_view inputBoxName(InputBox box);
std::string_view inputCheckName(InputCheck check);
std::string_view inputGridName(InputGrid grid);
std::optional<InputBox> inputBoxNamed(std::string_view name);
std::optional<InputGrid> inputGridNamed(std::string_view name);

// Check-box values as the controls have them.
inline constexpr int kUnchecked = 0, kChecked = 1, kGrayed = 2;

class InputSurface {
public:
    virtual ~InputSurface() = default;

    virtual std::string boxText(InputBox box) const = 0;
    // Sets a box's text; a box with a change procedure (txtType, txtStrucE, txtCtm, txtNumber)
    // runs it, as the control does when a program step sets its text.
    virtual void setBoxText(InputBox box, const std::string& text) = 0;

    virtual int checkValue(InputCheck check) const = 0;
    // Sets a check box's value without running its click procedure.
    virtual void setCheckValue(InputCheck check, int value) = 0;
    // Runs the click procedure of a check box (Check1_Click(1), Check1_Click(2), Check2E_Click).
    virtual void clickCheck(InputCheck check) = 0;

    virtual uikit::TextGrid& grid(InputGrid which) = 0;
    // Grids are hidden while the show fills them.
    virtual void setGridVisible(InputGrid, bool) {}
    // The shield grid's look: enabled with the shield lead colours, or grey and disabled.
    virtual void showStaticShield(bool present) = 0;

    // Writes the settings file (gather step 13).
    virtual void saveSettings() = 0;
    // The locale's date forms (completion date).
    virtual const DateLocale& dateLocale() const = 0;

    // The gather dropped the design's results (a winding changed since the design): what shows
    // them shows them no more.
    virtual void resultsDropped() {}
    // Results dropped before came back, as they were, the inputs being again those they were
    // made for: what shows them shows them again.
    virtual void resultsPutBack() {}
};

}  // namespace entry
}  // namespace kolvar
