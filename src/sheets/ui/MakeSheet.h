// The production sheet: the order and production header, the winding build table (primaries,
// shields, secondaries), the insulation-layer order, the production remark box and the lead-out
// figure with its 34 lead labels and colour dots.
#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;

namespace kolvar {
struct AppContext;

namespace uikit {
class FlexGrid;
class PictureBox;
class RemarkBox;
}  // namespace uikit

namespace sheets {

class MakeSheet : public QWidget {
    Q_OBJECT

public:
    // The sheet's place on its page (twips).
    static constexpr int kLeft = 240, kTop = 1200, kWidth = 14790, kHeight = 8895;
    static constexpr int kLeadLabels = 34;

    MakeSheet(AppContext& ctx, QWidget* page);

    uikit::FlexGrid* primaryGrid() const { return primary_; }
    uikit::FlexGrid* shieldGrid() const { return shield_; }
    uikit::FlexGrid* secondaryGrid() const { return secondary_; }
    uikit::FlexGrid* insulationGrid() const { return insulation_; }
    uikit::RemarkBox* remark() const { return remark_; }

    // Captions and column widths; the shield rows grey without an electrostatic shield.
    void InitGrids();
    // The shield grid follows the design's electrostatic shield.
    void showStaticShield(bool present);
    // Before the sheet is shown: the design's lead-out style goes back into the settings, the
    // colour dots take their size, and the sheet is filled from the design record.
    void prepareShow();
    // Empties the production remark box and the three winding grids (a new or reset design).
    void clearSheet();

    // Fills the header and the grids from the design record, and places the lead labels and
    // colour dots on the lead-out figure. Both come with the production sheet's fill.
    void MakeDataFlash();
    void PlaceMarkLabels();

signals:
    // A click on one of the thin separator frames (Frame1_1, 1_6, 1_7, 1_10).
    void frameClicked(int index);
    // A double-click on the remark box asks for its popup at that screen position.
    void remarkMenuRequested(const QPoint& globalPos);

private:
    AppContext& ctx_;
    uikit::FlexGrid* primary_ = nullptr;
    uikit::FlexGrid* shield_ = nullptr;
    uikit::FlexGrid* secondary_ = nullptr;
    uikit::FlexGrid* insulation_ = nullptr;
    uikit::RemarkBox* remark_ = nullptr;
    uikit::PictureBox* leadOut_ = nullptr;
    QLabel* dotShape_ = nullptr;
    QList<QLabel*> leadLabels_;
    QList<QLabel*> colourDots_;
};

}  // namespace sheets
}  // namespace kolvar
