// The wire-diameter editor of the simulation sheet (txtFloat): a click on the diameter column
// (4) of a winding row in use lays the small box over the cell; every change of its text goes at
// once into the cell and into the design's wire diameter. Enter, a loss of focus and a click on
// another column park it (Left -20000 twips). A diameter beyond the side's wire table changes
// nothing and is told when the editor is parked. The interactive designs park it and read the
// diameter cells back through it. It keeps its own target: the grid and the cell it edits.
#pragma once

#include <QObject>
#include <string>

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
    // The text of the diameter cell (column 4) of a winding row; "" outside the grid.
    std::string lockedWireText(bool primary, int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void gridClick(bool primary);

    // The grid last clicked and the diameter cell edited (0-based).
    enum class Target { None, Primary, Secondary };

    AppContext& ctx_;
    MessageBoxSeam& box_;
    Target target_ = Target::None;
    int row_ = 0, col_ = 0;
    // The editor's text is a diameter beyond the side's wire table, refused and not yet told.
    bool refused_ = false;
    uikit::FlexGrid* primary_;
    uikit::FlexGrid* secondary_;
    uikit::InputBox* editor_;
};

}  // namespace sheets
}  // namespace kolvar
