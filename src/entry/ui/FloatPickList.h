// The one floating pick-list editor of the main window (cboFloat) and everything that drives
// it: the openers of the requirement boxes (a click on a box's right edge, Enter), the parking
// of the editor, and the two paths that carry its text into the box or grid cell it edits.
// The parts hand it the boxes and grids it serves, by id; their frames are the containers it is
// laid in. It owns the edit target. The grid openers of the winding tables open it through open().
#pragma once

#include <QComboBox>
#include <QList>
#include <QPointer>
#include <array>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "entry/EditTarget.h"
#include "entry/FloatEditorRules.h"
#include "entry/FloatPorts.h"
#include "entry/WindingRules.h"

namespace kolvar {
struct AppContext;
class MessageBoxSeam;

namespace uikit {
class FlexGrid;
class InputBox;
}  // namespace uikit

namespace entry {

// The editor itself: an editable drop-down without insertion or completion. A pick from the
// list is reported as picked() only; typing as typed(). Enter and a loss of focus (not one to
// its own drop-down) are reported for parking, and neither picks the entry matching the text;
// the caret goes to the end of the text on focus.
class FloatCombo : public QComboBox {
    Q_OBJECT

public:
    explicit FloatCombo(QWidget* parent);
    // The drop-down is as wide as its widest entry, however narrow the cell or box it lies over.
    void showPopup() override;

signals:
    void picked(const QString& text);
    void typed(const QString& text);
    void enterPressed();
    void focusLost();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool losingFocus_ = false;
};

class FloatPickList : public QObject, private FloatTargets, private FloatEditorPort {
    Q_OBJECT

public:
    FloatPickList(AppContext& ctx, MessageBoxSeam& box, QWidget* parkingPlace);

    FloatCombo* editor() const { return combo_; }
    // What the editor edits; the openers set it, the colour picker reads it.
    EditTarget& target() { return target_; }
    const EditTarget& target() const { return target_; }

    // A box or grid the editor edits. Its frame (fraNormal, fraData, fraStrucE, fraSafe,
    // fraTable, Frame2) becomes a container of the editor; a pick-list box gets its mouse and
    // Enter handling.
    void addBox(InputBox which, uikit::InputBox* box);
    void addGrid(InputGrid which, uikit::FlexGrid* grid);
    // A control whose click parks the editor and does nothing else.
    void addParkingControl(QWidget* control);

    // Opens the editor over a target (the grid openers use it); see openFloatEditor.
    FillResult open(const FloatOpening& opening, const std::function<FillResult()>& fill,
                    const std::function<std::string()>& targetText);
    // The fills an opener may use.
    FillResult fillFromLibrary(const std::string& file, const std::string& table, const std::string& field);
    FillResult fillWithItems(const std::vector<std::string>& items);

    // Opens the editor over a requirement box as a click on its right edge does; a library the
    // box's own list cannot read is returned.
    Problem openOverBox(InputBox which);

    // Parks the editor: Left -20000 twips; container, list, text, visibility, focus and target
    // stay.
    void HideFloat();
    // Removes every entry of the list (a new design).
    void clearList() override;
    // Makes the safety frame (the structure frame) the container, without a target.
    void SetFloatSafe();
    // The same for the winding table's frame (a grid click that opens no list).
    void SetFloatTable();
    void SetFloatStrucE1();
    void SetFloatStrucE2();
    void SetFloatStrucE3();
    void SetFloatStrucE4();
    void SetFloatStrucE5();
    void SetFloatStrucE6();
    void SetFloatStrucE7();

    // The commit and typing paths for the editor's present text.
    void cboFloat_Click();
    void cboFloat_Change();

    // A container by its frame's control name; nullptr for a frame of no box or grid handed in.
    QWidget* frame(const std::string& name) const;

signals:
    // The user's edit of a box or cell ended: the editor over it parked, or Enter or a click on
    // its right edge in a pick-list box (before the list opens over it).
    void editEnded(const kolvar::entry::InputPlace& edited);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // FloatTargets
    std::string boxText(InputBox box) override;
    void setBoxText(InputBox box, const std::string& text) override;
    uikit::TextGrid* grid(InputGrid which) override;
    void saveSettings() override;
    // FloatEditorPort
    void setContainer(const std::string& frame) override;
    void addItem(const std::string& item) override;
    void setShown(bool shown) override;
    bool shown() const override { return shown_; }
    void place(int left, int top, int width) override;
    void setText(const std::string& text) override;
    void takeFocus() override;

    // What the boxes and grids served show, to tell whether a user's edit changed any.
    // The boxes' texts and the grids' cells as one text, for the design watch.
    std::string served() const;
    void userEdit(const std::function<void()>& edit);
    void keepTypedLeadMark();

    Problem boxEnter(InputBox which);
    // The box or cell the editor edits; nothing for another target.
    std::optional<InputPlace> editedPlace() const;
    void setFrameOnly(const std::string& frame);
    void addFrame(QWidget* frame);
    std::optional<InputBox> boxId(const QObject* widget) const;

    AppContext& ctx_;
    MessageBoxSeam& msgBox_;
    EditTarget target_;
    FloatCombo* combo_ = nullptr;
    // The boxes as widgets: a box sends events (to this filter) while it is being destroyed,
    // when it is no longer an InputBox, so finding it among them must not cast to InputBox.
    std::array<QPointer<QWidget>, std::size(kInputBoxes)> boxes_;
    uikit::InputBox* inputBox(InputBox which) const;
    std::array<QPointer<uikit::FlexGrid>, std::size(kInputGrids)> grids_;
    QList<QPointer<QWidget>> frames_;
    bool shown_ = true;
    int heightTwips_ = 300;
};

}  // namespace entry
}  // namespace kolvar
