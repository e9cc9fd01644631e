// The drawings and the remark of the technical sheet: the electrical schematic ("电示意图"), the
// structure sketch ("结构示意图") with its picture-file name, and the technical remark box. The
// requirement panel and the winding table beside them belong to the requirement entry.
#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;

namespace kolvar {
struct AppContext;

namespace uikit {
class PictureBox;
class RemarkBox;
}  // namespace uikit

namespace sheets {

struct SheetsState;

class TechSheet : public QWidget {
    Q_OBJECT

public:
    // The part's place on the technical sheet (twips).
    static constexpr int kLeft = 5935, kTop = 4075, kWidth = 9140, kHeight = 6435;

    TechSheet(AppContext& ctx, QWidget* page);

    uikit::PictureBox* schematic() const { return schematic_; }
    uikit::PictureBox* sketch() const { return sketch_; }
    uikit::RemarkBox* remark() const { return remark_; }

    // Redraws the schematic from the design record into Picture1 and stores both structure
    // codes in the record, choosing the lead-out base picture into the state. False when the
    // first winding rows are incomplete: picture, codes and choice stay as they were.
    bool DrawElecFig(SheetsState& state);

signals:
    // The schematic's caption was clicked: redraw the schematic from the inputs.
    void schematicRequested();
    // A click on a drawing frame (Frame1_8, Frame1_9).
    void frameClicked(int index);
    // A double-click on the remark box asks for its popup at that screen position.
    void remarkMenuRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& ctx_;
    uikit::PictureBox* schematic_ = nullptr;
    uikit::PictureBox* sketch_ = nullptr;
    uikit::RemarkBox* remark_ = nullptr;
    QLabel* drawCaption_ = nullptr;
};

}  // namespace sheets
}  // namespace kolvar
