// The wire-diameter editor of the simulation sheet (txtFloat): a click on the diameter column
// (4) of a winding row in use lays the small box over the cell; every change of its text goes at
// once into the cell and into the design's wire diameter. Enter, a loss of focus and a click on
// another column park it (Left -20000 twips). A diameter beyond the side's wire table is not
// taken; when the editor is parked on one, the cell and the design's diameter go back to what
// they held when the editing began, and that is told. The interactive designs park it and read
// the diameter cells back through it. It keeps its own target: the grid and the cell it edits.
#pragma once

#include <QObject>
#include <optional>
#include <string>

#include "engdata/DesignChange.h"

namespace kolvar {
struct AppContext;
class MessageBoxSeam;

namespace uikit {
class FlexGrid;
class InputBox;
}  // namespace uikit

namespace sheets {

class WireDiameterEditor : public QObject {
    Q_OBJECT

public:
    // primary = MSFlexGrid11, secondary = MSFlexGrid13, editor = txtFloat, all in one frame.
    WireDiameterEditor(AppContext& ctx, MessageBoxSeam& box, uikit::FlexGrid* primary,
                       uikit::FlexGrid* secondary, uikit::InputBox* editor);

    uikit::InputBox* editor() const { return editor_; }

    void MSFlexGrid11_Click();
    void MSFlexGrid13_Click();
    void txtFloat_Change();
    void parkFloatEditor();
    // Whether a cell's editing is under way (from the editor's opening, or the first key that
    // reaches it parked, to its parking): the diameter it leaves is entered when it parks.
    bool editing() const { return editing_.has_value(); }
    // The text of the diameter cell (column 4) of a winding row; "" outside the grid.
    std::string lockedWireText(bool primary, int row) const;

signals:
    // The editing of a cell has ended (the editor parked): the design holds the diameter it left,
    // or the one it began with when the last one typed was refused.
    void editingEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void gridClick(bool primary);
    // What the cell and the design hold as the editing of the cell begins.
    void beginEdit();
    // The parked editor's text was refused: the cell and the diameter as the editing began.
    void putBack();
    float& diameter() const;

    // The grid last clicked and the diameter cell edited (0-based).
    enum class Target { None, Primary, Secondary };

    AppContext& ctx_;
    MessageBoxSeam& box_;
    Target target_ = Target::None;
    int row_ = 0, col_ = 0;
    // The editor's text is a diameter beyond the side's wire table, refused and not yet told.
    bool refused_ = false;
    // The editing of one cell, from the opening of the editor over it (or the first key that
    // reaches the parked editor) to its parking.
    struct Editing {
        std::string text;  // the cell's text as it began
        float diameter;    // the row's diameter as it began
        // The cell and the diameter as the editor's last change left them: when something else
        // has written them since (a design, New, Open), they are no longer the editing's.
        std::string leftText;
        float leftDiameter;
        // From the last moment of the editing when the design was unmarked (what a save would
        // write was stored): the mark after a refusal follows what it puts back.
        std::optional<DesignWatch> sinceUnmarked;
    };
    std::optional<Editing> editing_;
    uikit::FlexGrid* primary_;
    uikit::FlexGrid* secondary_;
    uikit::InputBox* editor_;
};

}  // namespace sheets
}  // namespace kolvar
