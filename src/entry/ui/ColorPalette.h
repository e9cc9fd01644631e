// frmColor: the modal palette of the work library's lead colours. A click on a colour (its name
// or its swatch) marks the target grid cell by the marking mode and closes the palette; Escape
// closes it without a change. The table is read at every showing.
#pragma once

#include <QDialog>
#include <vector>

#include "entry/LeadMarking.h"

namespace kolvar {
class MessageBoxSeam;
namespace uikit {
class FlexGrid;
class TextGrid;
}  // namespace uikit

namespace entry {

class ColorPalette : public QDialog {
    Q_OBJECT

public:
    // The window: 7455 x 7320 twips at the owner's left + 5800, top + 4000 twips, kept on the
    // screen. target is the grid cell the choice marks.
    ColorPalette(const std::vector<PaletteColour>& colours, int markMode, uikit::TextGrid& target,
                 int targetRow, int targetCol, MessageBoxSeam& box, QWidget* owner);

    uikit::FlexGrid* palette() const { return palette_; }
    uikit::FlexGrid* heading() const { return heading_; }

    // MSFlexGrid1_Click: the palette's current cell marks the target; the palette closes.
    void MSFlexGrid1_Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uikit::FlexGrid* heading_ = nullptr;
    uikit::FlexGrid* palette_ = nullptr;
    MessageBoxSeam& box_;
    uikit::TextGrid& target_;
    int targetRow_, targetCol_, markMode_;
};

}  // namespace entry
}  // namespace kolvar
