// The simulation sheet: the overall figures of the design (given and simulated values by name)
// and the winding figures of every primary and secondary, with the in-cell wire-diameter editor
// of the winding grids and the two notes below them.
#pragma once

#include <QWidget>
#include <string>

#include "uikit/DesignView.h"

namespace kolvar {
struct AppContext;
class MessageBoxSeam;

namespace uikit {
class FlexGrid;
class InputBox;
}  // namespace uikit

namespace sheets {

class WireDiameterEditor;

class EmulSheet : public QWidget, public uikit::DesignView {
    Q_OBJECT

public:
    // The in-cell wire-diameter editor box (txtFloat) of the winding grids.
    uikit::InputBox* floatEditor() const { return floatEditor_; }
    // The controls where a click parks the floating pick list.
    QList<QWidget*> parkingControls() const;
    // The sheet's place on its page (twips).
    static constexpr int kLeft = 240, kTop = 1320, kWidth = 14800, kHeight = 9200;

    // A fault in the wire-diameter editor is told through `box`.
    EmulSheet(AppContext& ctx, MessageBoxSeam& box, QWidget* page);

    uikit::FlexGrid* summaryGrid() const { return summary_; }
    uikit::FlexGrid* primaryGrid() const { return primary_; }
    uikit::FlexGrid* secondaryGrid() const { return secondary_; }
    // The in-cell editor of the wire-diameter column of the winding grids.
    WireDiameterEditor& wireEditor() const { return *wireEditor_; }

    // The window's face: captions and column widths of the winding grids at the load; New keeps
    // the figures (the sheet is filled again before it is shown); Open fills them.
    void InitGrids() override;
    void clearDesign() override {}
    Problem showDesign() override;
    // Before the sheet is shown: the layout of the overall figures, their names (weights in g or
    // kg by size, the window-fill names greyed for a two-section bobbin) and the fill.
    void prepareShow();
    // Fills the figures from the design record (comes with the simulation sheet's fill).
    void EmulDataFlash();

private:
    void writeSummaryNames();

    AppContext& ctx_;
    uikit::FlexGrid* summary_ = nullptr;
    uikit::FlexGrid* primary_ = nullptr;
    uikit::FlexGrid* secondary_ = nullptr;
    uikit::InputBox* floatEditor_ = nullptr;
    WireDiameterEditor* wireEditor_ = nullptr;
    QWidget* overall_ = nullptr;
};

}  // namespace sheets
}  // namespace kolvar
