// The requirement inputs of the main window as the gather and the show see them: text boxes
// and check boxes by control name, and the four grids of the technical sheet as TextGrids
// (cell texts with their back and text colours). The main window implements it on its real
// controls; tests and the design benchmark implement it in memory. Qt-free; texts are UTF-8.
//
// Boxes read and written: txtCtm, txtNumber, txtPower, txtBio, txtFrq, txtIrLib, txtCurNo,
// txtB, txtJY, txtJF, txtType, txtIrSpecE, txtIrWidthE, txtStrucE, txtMatelE, txtLeadMode,
// txtLineLength, txtWeitE, txtLenE, txtWidE, txtHeiE, Text2 (quantity), Text3 (completion
// date), Text4 (production team), txtMakeModule (winding method), txtDsc and txtMake (the
// technical and production remark boxes). Check boxes: Check1_1 (electrostatic shield),
// Check1_2 (magnetic shield), Check2E (size and weight limits).
#pragma once

#include <string>
#include <string_view>

#include "base/DateText.h"
#include "uikit/TextGrid.h"

namespace kolvar::entry {

// The grids of the technical sheet: MSFlexGrid1 (primary, rows 0..3, columns 0..4),
// MSFlexGrid2 (shield, rows 0..1, columns 0..3), MSFlexGrid3 (secondary, rows 0..11,
// columns 0..5), MSFlexGrid4 (safety, rows 0..4, columns 0..3).
enum class InputGrid { Primary, Shield, Secondary, Safety };

// Check-box values as the controls have them.
inline constexpr int kUnchecked = 0, kChecked = 1, kGrayed = 2;

class InputSurface {
public:
    virtual ~InputSurface() = default;

    virtual std::string boxText(std::string_view name) const = 0;
    // Sets a box's text; a box with a change procedure (txtType, txtStrucE, txtCtm, txtNumber)
    // runs it, as the control does when a program step sets its text.
    virtual void setBoxText(std::string_view name, const std::string& text) = 0;

    virtual int checkValue(std::string_view name) const = 0;
    // Sets a check box's value without running its click procedure.
    virtual void setCheckValue(std::string_view name, int value) = 0;
    // Runs the click procedure of a check box (Check1_Click(1), Check1_Click(2), Check2E_Click).
    virtual void clickCheck(std::string_view name) = 0;

    virtual uikit::TextGrid& grid(InputGrid which) = 0;
    // Grids are hidden while the show fills them.
    virtual void setGridVisible(InputGrid, bool) {}
    // The shield grid's look: enabled with the shield lead colours, or grey and disabled.
    virtual void showStaticShield(bool present) = 0;

    // Writes the settings file (gather step 13).
    virtual void saveSettings() = 0;
    // The locale's date forms (completion date).
    virtual const DateLocale& dateLocale() const = 0;
};

}  // namespace kolvar::entry
