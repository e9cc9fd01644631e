// The drawings and the remark of the technical sheet: the electrical schematic ("电示意图"), the
// structure sketch ("结构示意图") with its picture-file name, and the technical remark box. The
// requirement panel and the winding table beside them belong to the requirement entry.
//
// The structure sketch comes from a picture file (source 1) or from the colour or monochrome
// picture library (sources 2 and 3), as SettingsRecord.SketchSel chooses; the design keeps the
// source, the library picture id and the sketch's name (SketchSource, SketchBitmap, SketchFile).
#pragma once

#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "uikit/DesignView.h"

class QLabel;
class QMenu;

namespace kolvar {
struct AppContext;

class CommonDialog;
class MessageBoxSeam;

namespace uikit {
class DialogRunner;
class PictureBox;
class RemarkBox;
}  // namespace uikit

namespace sheets {

class StrucFigPicker;
struct SheetsState;

class TechSheet : public QWidget, public uikit::DesignView {
    Q_OBJECT

public:
    // The controls where a click parks the floating pick list.
    QList<QWidget*> parkingControls() const;
    // The part's place on the technical sheet (twips).
    static constexpr int kLeft = 5935, kTop = 4075, kWidth = 9140, kHeight = 6435;

    // The sketch pickers are shown through `dialogs`.
    TechSheet(AppContext& ctx, uikit::DialogRunner& dialogs, QWidget* page);

    // The window's face: no grids to set up; New clears the drawings, the sketch's name and the
    // remark box (its placeholder, selected whole); Open shows the design's structure sketch
    // (the schematic is the window's to redraw from the inputs). Only a design that names a
    // sketch gets it back, so a cleared sketch stays cleared; a missing file, library or
    // picture leaves the box empty.
    void InitGrids() override {}
    void clearDesign() override;
    Problem showDesign() override;

    uikit::PictureBox* schematic() const { return schematic_; }
    uikit::PictureBox* sketch() const { return sketch_; }
    uikit::RemarkBox* remark() const { return remark_; }
    // The sketch's name label Label1(18).
    QLabel* sketchName() const { return sketchName_; }

    // ---- structure sketch ----
    // The caption "结构示意图" clicked: a picture file through the open dialog (source 1) or a
    // library picture through the picker (2, 3). A cancelled dialog, a file that is no picture and
    // a picker closed without "确定(&S)" change nothing; a file's name of fewer than 5 characters
    // sets the picture and SketchFile but neither the label nor the source. A file from the image
    // folder is kept by its name, one from elsewhere by its full path (the label shows the name).
    // A sketch taken over marks the design changed. A picture library the picker cannot read is
    // told through `box`; a file that is no picture is returned (1047).
    [[nodiscard]] Problem lblLine_Click(CommonDialog& dlgCD, MessageBoxSeam& box);
    // The source items of the popup mnuSelectStruc: SketchSel := 1, 2, 3, the settings written at
    // once, and their own item ticked, the other two unticked.
    void mnuSelectStrucDlg_Click(MessageBoxSeam& box);
    void mnuSelectStrucList_Click(MessageBoxSeam& box);
    void mnuSelectStrucListBW_Click(MessageBoxSeam& box);
    // "清除图像": empty picture, name label and SketchFile; source and picture id stay. Clearing a
    // sketch that was there marks the design changed.
    void mnuSelectStrucClear_Click();
    // The popup whose source items this part ticks (built by the window's frame).
    // The sketch's source popup (mnuSelectStruc): its items are the window's commands, bound to
    // the four commands above.
    QMenu* sourceMenu() const { return sourceMenu_; }
    // Ticks the item of SettingsRecord.SketchSel and unticks the other two.
    void tickSourceMenu();
    // Clears the sketch and draws picture BmpID of the library of DesignRecord.SketchSource at 1:1
    // (left empty when the source is not 2 or 3, or the library or id is missing or cannot be
    // read). A library that is missing or cannot be read is the problem returned (1342); an id
    // the library does not hold only leaves the sketch empty.
    Problem DrawStrucBmp(int32_t BmpID);
    // The sketch step of opening a design for the library sources: when SketchFile is not empty
    // and SketchSource is 2 or 3, draws SketchBitmap and returns what DrawStrucBmp found;
    // otherwise changes nothing (a cleared sketch stays cleared). The name label is the opener's.
    Problem restoreLibrarySketch();
    // The full path the file dialog gave last (mSketchPath).
    const std::string& sketchPath() const { return mSketchPath; }

    // Redraws the schematic from the design record into Picture1 and stores both structure
    // codes in the record, choosing the lead-out base picture into the state. False when the
    // first winding rows are incomplete: picture, codes and choice stay as they were.
    bool DrawElecFig(SheetsState& state);
    // Empties Picture1: the windings make no schematic.
    void clearSchematic();

signals:
    // The schematic's caption was clicked: redraw the schematic from the inputs.
    void schematicRequested();
    // A click on a drawing frame (Frame1_8, Frame1_9).
    void frameClicked(int index);
    // A double-click on the remark box asks for its popup at that screen position.
    void remarkMenuRequested(const QPoint& globalPos);
    // The sketch's caption was clicked: choose a sketch (lblLine_Click with the window's dialog).
    void sketchChooseRequested();
    // A right-button press on the sketch asks for the source popup at that screen position.
    void sketchMenuRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Problem chooseSketch(CommonDialog& dlgCD, MessageBoxSeam& box);
    void buildSourceMenu();
    void selectSource(int32_t source, MessageBoxSeam& box);

    AppContext& ctx_;
    uikit::DialogRunner& dialogs_;
    uikit::PictureBox* schematic_ = nullptr;
    uikit::PictureBox* sketch_ = nullptr;
    uikit::RemarkBox* remark_ = nullptr;
    QLabel* drawCaption_ = nullptr;
    QLabel* sketchCaption_ = nullptr;
    QLabel* sketchName_ = nullptr;
    QMenu* sourceMenu_ = nullptr;
    std::string mSketchPath;
};

}  // namespace sheets
}  // namespace kolvar
