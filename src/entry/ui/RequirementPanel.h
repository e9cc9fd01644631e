// The requirement panel of the technical sheet: the order header (customer, transformer type,
// certification, order number), the technical and structural requirements with the shield and
// limit check boxes, and the safety requirements grid. It keeps the design record and the
// settings in step with what is typed, loads the core family's data when the transformer type
// changes, and tells the main window what the rest of the window must follow.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <iterator>

#include "entry/CoreSwitches.h"
#include "entry/InputSurface.h"
#include "uikit/DesignView.h"

class QCheckBox;

namespace kolvar {
struct AppContext;
class MessageBoxSeam;

namespace uikit {
class FlexGrid;
class InputBox;
}  // namespace uikit

namespace entry {

class RequirementPanel : public QWidget, public uikit::DesignView {
    Q_OBJECT

public:
    // The controls where a click parks the floating pick list.
    QList<QWidget*> parkingControls() const;
    // The panel's place on the technical sheet (twips).
    static constexpr int kLeft = 240, kTop = 1200, kWidth = 14835, kHeight = 2805;

    // The panel's boxes and safety grid are handed to the floating pick list that edits them.
    RequirementPanel(AppContext& ctx, MessageBoxSeam& box, class FloatPickList& pickList, QWidget* page);

    // A box of the panel; nullptr for the boxes of the sheets (quantity, date, team, winding
    // method, remarks).
    uikit::InputBox* box(InputBox which) const { return boxes_[static_cast<size_t>(which)]; }
    QCheckBox* check(InputCheck which) const;
    uikit::FlexGrid* safetyGrid() const { return safety_; }
    QCheckBox* staticShieldBox() const { return staticShield_; }
    // The loaders the family switch runs (tests give their own).
    void setFamilyLoaders(FamilyLoaders loaders) { loaders_ = std::move(loaders); }

    // Column widths, captions and start values of the safety grid.
    void InitGrids() override;
    // New: the safety grid's cells empty and white, the shield box as the reset design has it,
    // the customer box empty. Open: the family's data reloaded for the design's type, once.
    void clearDesign() override;
    Problem showDesign() override;
    // The start-up fill: the shield check box from the design (ticking it runs its click), the
    // core family's type text (which loads the family's data), the requirement boxes from the
    // texts last used and the safety grid from the settings.
    void showShieldFromDesign();
    void setTypeFromFamily();
    void fillFromSettings();

    // Event procedures of the panel's controls.
    void Check2E_Click();
    void Check1_Click(int index);
    // The family switch: on a loader's failure for another family the family in force stays,
    // its type text shown again; for the design's own family (an opened design) the box, the
    // status bar and the data follow that family. The loader's code is returned.
    Problem txtType_Change();
    void txtStrucE_Change();
    void txtCtm_Change();
    void txtNumber_Change();
    // A click on the safety grid: the pick list of the cell's column (and row), over the cell;
    // a library that cannot be read is returned (1315).
    Problem MSFlexGrid4_Click();

signals:
    // The electrostatic shield was switched; the shield grids follow the design record.
    void staticShieldChanged(bool present);
    // A shield check box changed what the schematic shows.
    void schematicInputsChanged();
    // A text for a status-bar panel (1..4).
    void statusText(int panel, const QString& text);
    // A click on one of the thin separator frames (Frame1_2..Frame1_4).
    void frameClicked(int index);

private:
    void build();
    void setBoxText(uikit::InputBox* b, const QString& text);

    AppContext& ctx_;
    MessageBoxSeam& msgBox_;
    std::array<uikit::InputBox*, std::size(kInputBoxes)> boxes_{};
    uikit::FlexGrid* safety_ = nullptr;
    QCheckBox* staticShield_ = nullptr;
    QCheckBox* magneticShield_ = nullptr;
    QCheckBox* otherLimits_ = nullptr;
    FamilyLoaders loaders_ = FamilyLoaders::standard();
    // The family whose data a switch loaded since the last New or Open cleared the panel (0:
    // none yet).
    int reloadedFamily_ = 0;
    class FloatPickList& pickList_;
};

}  // namespace entry
}  // namespace kolvar
