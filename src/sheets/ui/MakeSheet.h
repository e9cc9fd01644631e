// The production sheet: the order and production header, the winding build table (primaries,
// shields, secondaries), the insulation-layer order, the production remark box and the lead-out
// figure with its 34 lead labels and colour dots.
#pragma once

#include <QPoint>
#include <QWidget>
#include <array>

#include "shell/MessageIds.h"
#include "uikit/DesignView.h"

class QLabel;
class QMenu;
class QAction;

namespace kolvar {
struct AppContext;
class CommonDialog;
class MessageBoxSeam;

namespace uikit {
class FlexGrid;
class InputBox;
class PictureBox;
class RemarkBox;
}  // namespace uikit

namespace sheets {

struct SheetsState;
struct MarkLayout;

class MakeSheet : public QWidget, public uikit::DesignView {
    Q_OBJECT

public:
    // The controls where a click parks the floating pick list.
    QList<QWidget*> parkingControls() const;
    // The sheet's place on its page (twips).
    static constexpr int kLeft = 240, kTop = 1200, kWidth = 14790, kHeight = 8895;
    static constexpr int kLeadLabels = 34;
    // The figure popup's items of the label modes 1..5 and of the dot sizes 0..5.
    static constexpr const char* kMarkModeItems[] = {"mnuMarkFNumb", "mnuMarkFVolt", "mnuMarkFCur",
                                                     "mnuMarkFVoltCur", "mnuMarkFNO"};
    static constexpr const char* kMarkSizeItems[] = {"mnuMarkFColorNO", "mnuMarkFColor",   "mnuMarkFColorSM",
                                                     "mnuMarkFColorM",  "mnuMarkFColorML", "mnuMarkFColorL"};

    // The figure commands use the window's file dialog (dlgCD) and tell a failed settings save
    // through `box`.
    MakeSheet(AppContext& ctx, SheetsState& state, CommonDialog& dlgCD, MessageBoxSeam& box, QWidget* page);

    // The lead-out figure's popup (mnuMarkF). Its items are the window's commands: the window
    // binds each to the figure command below.
    QMenu* markMenu() const { return markMenu_; }
    // What the figure's layout and the schematic share between commands.
    SheetsState& sheetsState() { return state_; }
    // The window's face: the load sets up the grids; New empties the sheet (remark box with
    // its placeholder, grids, no fresh lead-out layout, shield rows as the design has them);
    // Open fills it from the record with its lead-out figure.
    void InitGrids() override;
    void clearDesign() override;
    Problem showDesign() override;

    uikit::FlexGrid* primaryGrid() const { return primary_; }
    uikit::FlexGrid* shieldGrid() const { return shield_; }
    uikit::FlexGrid* secondaryGrid() const { return secondary_; }
    uikit::FlexGrid* insulationGrid() const { return insulation_; }
    uikit::RemarkBox* remark() const { return remark_; }
    // The boxes of the header that the requirement entry reads and writes: quantity (Text2),
    // completion date (Text3), production team (Text4) and winding method (txtMakeModule).
    uikit::InputBox* quantityBox() const { return quantity_; }
    uikit::InputBox* finishDateBox() const { return finishDate_; }
    uikit::InputBox* teamBox() const { return team_; }
    uikit::InputBox* windMethodBox() const { return windMethod_; }

    // The shield grid follows the design's electrostatic shield.
    void showStaticShield(bool present);
    // Before the sheet is shown: the design's lead-out style goes back into the settings, the
    // colour dots take their size, and the sheet is filled from the design record. Returns
    // what the fill could not do (msg::IsoLibMissing, msg::IsoTableMissing,
    // msg::LeadOutPictureMissing, msg::LeadOutPictureUnreadable, msg::PictureTooLarge).
    Problem prepareShow();
    // Empties the three winding grids (a design about to be made, a new or opened one); the
    // lead-out figure is laid out afresh at its next showing. The remark box keeps the user's
    // text: a design changes nothing the user typed (New and Open empty it, clearDesign).
    void clearSheet();

    // Fills the header, the winding grids and the insulation layers from the design record and
    // loads the lead-out picture. msg::IsoLibMissing, msg::IsoTableMissing and
    // the picture's refusal (msg::LeadOutPictureMissing for a path that names nothing,
    // msg::LeadOutPictureUnreadable for one that gives no picture, msg::PictureTooLarge) stay in
    // LastMessageCode.
    void MakeDataFlash();
    // The insulation layers of the design's configuration (also run by the options dialog).
    void IsoDataFlash();
    // Loads and sizes the lead-out picture: the stock picture the schematic chose when the
    // figure is stale after a design command, otherwise the stored one.
    void LoadMarkFig();
    // Places the 34 labels and dots, hidden: computed afresh when the figure is stale after a
    // design command, or on `recompute` (the label-mode and size commands) while the design
    // shown is a design command's; a new or opened design's stored layout is restored as it
    // is. The view caption follows the design. The caller shows them (showMarks).
    void PlaceMarkLabels(bool recompute = false);
    // Before the design is written: a figure still stale after a design command (the sheet not
    // shown since) is laid out now, so that the file holds the layout the sheet shows.
    void layOutForSave();
    // Gives every dot the current dot font.
    void SetColorMarkSize();
    // Makes the labels and dots of the slots the last placement placed visible, and hides the
    // others.
    void showMarks();

    // The lead-out figure's menu commands (mnuMarkF).
    void markView(bool bottom);
    void markLabelMode(int mode);
    void markSize(int size);
    [[nodiscard]] Problem markFigChange();
    [[nodiscard]] Problem markFigSelf();
    // Check marks of the figure menu from the design and the settings.
    void checkMarkMenu();

    QLabel* leadLabel(int slot) const { return leadLabels_.at(slot - 1); }
    QLabel* colourDot(int slot) const { return colourDots_.at(slot - 1); }
    // Top of the picture box in exact twips.
    double imageTop() const { return imageTop_; }

signals:
    // A click on one of the thin separator frames (Frame1_1, 1_6, 1_7, 1_10).
    void frameClicked(int index);
    // A double-click on the remark box asks for its popup at that screen position.
    void remarkMenuRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Problem changeMarkFigure();
    void buildMarkMenu();
    // The design's label mode and dot size go back into the settings (when it has a label
    // mode), and the dot font follows its size.
    void takeDesignStyle();
    // The design shown comes from a design command (not New, Open or a dropped result).
    bool fromDesignCommand() const;
    // The figure is still the one before the last design command (a command's design not laid
    // out since).
    bool figureStale() const;
    void placeItem(QWidget* item, double left, double top);
    void showSlotLayout(const MarkLayout& layout);
    bool pressItem(QLabel* item, int slot, bool dot, QMouseEvent* event);
    void moveProxy(const QPoint& global);
    void releaseItem();
    // Shows the picture of a file in the box (an empty path clears it); 0 when it did, else what
    // tells why not: 1330 for a file that is no picture, 1360 for one too large to show.
    MessageId loadPicture(const std::string& path);
    void sizeBox(const std::string& path);

    AppContext& ctx_;
    SheetsState& state_;
    CommonDialog& dlgCD_;
    MessageBoxSeam& box_;
    QMenu* markMenu_ = nullptr;
    QWidget* image2_ = nullptr;
    QLabel* viewCaption_ = nullptr;
    double imageTop_ = 2887.5;
    // Drag of one label or dot (32-bit: a wide or second screen goes past 2184 pixels).
    struct Drag {
        QLabel* item = nullptr;
        int slot = 0;
        bool dot = false;
        int32_t downX = 0, downY = 0, left = 0, top = 0, width = 0, height = 0, grabX = 0, grabY = 0;
        int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    } drag_;
    uikit::FlexGrid* primary_ = nullptr;
    uikit::FlexGrid* shield_ = nullptr;
    uikit::FlexGrid* secondary_ = nullptr;
    uikit::FlexGrid* insulation_ = nullptr;
    uikit::RemarkBox* remark_ = nullptr;
    // Header boxes: Text1, Text2, Text3, Text4, txtMakeModule, txtCoilChange, txtLSP.
    uikit::InputBox* orderNo_ = nullptr;
    uikit::InputBox* quantity_ = nullptr;
    uikit::InputBox* finishDate_ = nullptr;
    uikit::InputBox* team_ = nullptr;
    uikit::InputBox* windMethod_ = nullptr;
    uikit::InputBox* coilChange_ = nullptr;
    uikit::InputBox* wireSpec_ = nullptr;
    uikit::PictureBox* leadOut_ = nullptr;
    QLabel* dotShape_ = nullptr;
    QList<QLabel*> leadLabels_;
    QList<QLabel*> colourDots_;
    // The slots whose label the last placement placed (slot k at k - 1), and whether it placed
    // their dots too.
    std::array<bool, kLeadLabels> placedLabels_{};
    bool dotsPlaced_ = false;
};

}  // namespace sheets
}  // namespace kolvar
