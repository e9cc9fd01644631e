// The winding table of the technical sheet: the primary grid (four windings), the shield grid
// (two layers) and the secondary grid (twelve windings), each under its caption grid, with the
// side captions "初级", "屏蔽", "次级". A click on a cell opens the floating pick list, marks or
// clears a lead by the numbering and marking modes, opens the colour dialog or the colour
// palette; a press shows the modes in the popup menu "标注" (mnuList), the right button pops it up.
#pragma once

#include <QWidget>

#include "entry/InputSurface.h"
#include "uikit/DesignView.h"

namespace kolvar {
struct AppContext;
class ColorDialogSeam;
class MessageBoxSeam;

namespace uikit {
class FlexGrid;
}  // namespace uikit

namespace entry {

class FloatPickList;
struct GridClick;

class WindingTables : public QWidget, public uikit::DesignView {
    Q_OBJECT

public:
    // The controls where a click parks the floating pick list.
    QList<QWidget*> parkingControls() const;
    // The table's place on the technical sheet (twips).
    static constexpr int kLeft = 240, kTop = 4075, kWidth = 5570, kHeight = 6435;

    // The grids are handed to the floating pick list that edits them; lead colours are chosen
    // in `colorDialog`.
    WindingTables(AppContext& ctx, MessageBoxSeam& box, FloatPickList& pickList, ColorDialogSeam& colorDialog,
                  QWidget* page);

    // A winding grid (primary, shield, secondary); the safety grid is the requirement panel's.
    uikit::FlexGrid& grid(InputGrid which) const;
    uikit::FlexGrid* primaryGrid() const { return primary_; }
    uikit::FlexGrid* shieldGrid() const { return shield_; }
    uikit::FlexGrid* secondaryGrid() const { return secondary_; }
    class QMenu* listMenu() const {
        return listMenu_;
    }

    // Captions, column widths and alignments.
    void InitGrids() override;
    // New: the three winding grids empty with white cells and unmarked lead-colour cells, the
    // shield grid greyed without a shield. Open: the grids are filled by the inputs' show, which spans both
    // entry parts.
    void clearDesign() override;
    Problem showDesign() override { return kNoProblem; }
    // The shield grid follows the design's electrostatic shield: white with the shield's lead
    // colours when it has one, grey and disabled without.
    void showStaticShield(bool present);
    // While the primaries are combined only rows 0 and 1 of the primary grid are read: rows 2
    // and 3 show grey (their colour cells keep the colours marked) and take no clicks, so that
    // nothing is typed where no design and no save would read it. Separate, those cells have
    // the grid's own back colour again.
    void showPrimaryCombination();

    // Clicks and presses of the three grids.
    // A library a click's list or palette cannot read is returned.
    Problem MSFlexGrid1_Click();
    Problem MSFlexGrid2_Click();
    Problem MSFlexGrid3_Click();
    void gridMouseDown(InputGrid grid, int button, double xTwips, double yTwips);
    // Ticks the items of the current numbering and marking modes (the structure sketch's press
    // runs it too).
    void CheckListMenu();
    // A mode item of mnuList chosen: the mode, the settings file, the tick alone in its group.
    void chooseListItem(const std::string& item);

private:
    Problem gridClick(InputGrid grid);
    // The act of a click by its kind, on the cell the edit target names.
    Problem serveClick(InputGrid grid, const GridClick& click);
    void buildListMenu();

    AppContext& ctx_;
    MessageBoxSeam& msgBox_;
    uikit::FlexGrid* primary_ = nullptr;
    uikit::FlexGrid* shield_ = nullptr;
    uikit::FlexGrid* secondary_ = nullptr;
    class QMenu* listMenu_ = nullptr;
    FloatPickList& pickList_;
    ColorDialogSeam* colorDialog_ = nullptr;
};

}  // namespace entry
}  // namespace kolvar
