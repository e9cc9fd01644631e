// The winding table of the technical sheet: the primary grid (four windings), the shield grid
// (two layers) and the secondary grid (twelve windings), each under its caption grid, with the
// side captions "初级", "屏蔽", "次级".
#pragma once

#include <QWidget>

namespace kolvar {
struct AppContext;

namespace uikit {
class FlexGrid;
}  // namespace uikit

namespace entry {

class WindingTables : public QWidget {
    Q_OBJECT

public:
    // The table's place on the technical sheet (twips).
    static constexpr int kLeft = 240, kTop = 4075, kWidth = 5570, kHeight = 6435;

    WindingTables(AppContext& ctx, QWidget* page);

    uikit::FlexGrid* primaryGrid() const { return primary_; }
    uikit::FlexGrid* shieldGrid() const { return shield_; }
    uikit::FlexGrid* secondaryGrid() const { return secondary_; }

    // Captions, column widths and alignments.
    void InitGrids();
    // The shield grid follows the design's electrostatic shield: white with the shield's lead
    // colours when it has one, grey and disabled without.
    void showStaticShield(bool present);

private:
    AppContext& ctx_;
    uikit::FlexGrid* primary_ = nullptr;
    uikit::FlexGrid* shield_ = nullptr;
    uikit::FlexGrid* secondary_ = nullptr;
};

}  // namespace entry
}  // namespace kolvar
