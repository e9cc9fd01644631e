/*
 * One editable combo box floats as the pick list over the requirement input boxes and the winding
 * and safety grids. FloatPickList records the boxes, the grids and their parent frames. It watches
 * the requirement boxes for a left release at the right edge or for Enter, and it opens the combo
 * over a box through openFloatEditor with a fill chosen by the box's list kind. Picks and
 * keystrokes run cboFloat_Click or cboFloat_Change inside userEdit, which keeps typed lead marks
 * and lets a DesignWatch over the served text mark the design. Parking moves the combo to
 * kHiddenLeft and ends the edit of the place target_ names.
 */
#include "entry/ui/FloatPickList.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>

#include "base/Fault.h"
#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "engdata/SettingsSave.h"
#include "entry/CoreSwitches.h"
#include "entry/PickListRules.h"
#include "entry/RequirementBoxes.h"
#include "entry/WindingRules.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/GuardedConnect.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::entry {

using uikit::FlexGrid;

namespace {

bool isEnter(const QEvent* event) {
    // True only for a key press of Return or of the keypad's Enter.
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// ---- the editor ----

FloatCombo::FloatCombo(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("cboFloat"));
    setEditable(true);
    // Typed text is never added as an item, and no completer fills in a match.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(12);
    // Typing only: a pick sets the text without textEdited, and the opener's own text runs the
    // typing path explicitly.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { emit typed(t); });
    // Giving up the focus picks nothing: the drop-down would pick the entry that matches the text
    // and write it again into the target, over whatever a command wrote there since.
    connect(this, &QComboBox::activated, this, [this](int index) {
        // losingFocus_ is set only during the base focusOutEvent, so an activation caused by
        // losing the focus is dropped.
        if (!losingFocus_) emit picked(itemText(index));
    });
    // The line edit's key presses pass through eventFilter, where Enter is caught before the combo
    // handles it.
    lineEdit()->installEventFilter(this);
}

// Enter parks the editor and nothing else: the drop-down's own Enter handling would pick the
// entry that matches the text.
bool FloatCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && isEnter(event)) {
        emit enterPressed();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void FloatCombo::keyPressEvent(QKeyEvent* event) {
    // While the drop-down is open, Enter goes to the base class to pick from the list; while it is
    // closed, Enter only parks the editor.
    if (isEnter(event) && !(view() && view()->isVisible())) {
        event->accept();
        emit enterPressed();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void FloatCombo::showPopup() {
    // The narrow requirement column would cut "≤0.25mA" and "≤0.75mA" to the same "≤0...mA".
    QAbstractItemView* list = view();
    // Room for a vertical scroll bar is added only when there are more items than the visible
    // count.
    const int scrollBar = count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar);
    QComboBox::showPopup();
}

void FloatCombo::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    // The focused editor shows its text unselected with the cursor at the end, so typing appends
    // to the text instead of replacing it.
    lineEdit()->deselect();
    lineEdit()->setCursorPosition(lineEdit()->text().size());
}

void FloatCombo::focusOutEvent(QFocusEvent* event) {
    losingFocus_ = true;
    QComboBox::focusOutEvent(event);
    losingFocus_ = false;
    // The drop-down of the editor itself takes the focus while it is open: no loss.
    if (event->reason() == Qt::PopupFocusReason || (view() && view()->isVisible())) return;
    emit focusLost();
}

// ---- the pick list ----

FloatPickList::FloatPickList(AppContext& ctx, MessageBoxSeam& box, QWidget* parkingPlace)
    : QObject(parkingPlace), ctx_(ctx), msgBox_(box) {
    // The parking place owns the combo until setContainer moves it into a frame.
    combo_ = new FloatCombo(parkingPlace);
    // The design-time place: parked, 1335 x 300 twips.
    combo_->setGeometry(uikit::twipsRect(0, 4200, 1335, heightTwips_));
    // After the geometry sets the size, the left moves to kHiddenLeft, which leftOf then reads as
    // parked.
    uikit::setLeft(combo_, uikit::kHiddenLeft);
    // Both user signals run inside userEdit so that the design watch can mark them; enterPressed
    // and focusLost only park the editor.
    uikit::connectGuarded(msgBox_, combo_, &FloatCombo::picked, this,
                          [this] { userEdit([this] { cboFloat_Click(); }); });
    uikit::connectGuarded(msgBox_, combo_, &FloatCombo::typed, this,
                          [this] { userEdit([this] { cboFloat_Change(); }); });
    connect(combo_, &FloatCombo::enterPressed, this, &FloatPickList::HideFloat);
    connect(combo_, &FloatCombo::focusLost, this, &FloatPickList::HideFloat);
}

void FloatPickList::addBox(InputBox which, uikit::InputBox* box) {
    if (!box) return;
    boxes_[static_cast<size_t>(which)] = box;
    // Every box's frame is recorded for setContainer, but only requirement boxes are watched for
    // mouse and keys.
    addFrame(box->parentWidget());
    if (!requirementBox(which)) return;
    // Mouse tracking delivers MouseMove with no button held, so mMouseX follows the pointer for
    // the right-edge test on release.
    box->setMouseTracking(true);
    box->installEventFilter(this);
}

void FloatPickList::addGrid(InputGrid which, FlexGrid* grid) {
    if (!grid) return;
    grids_[static_cast<size_t>(which)] = grid;
    addFrame(grid->parentWidget());
}

void FloatPickList::addFrame(QWidget* frame) {
    if (frame && !frames_.contains(frame)) frames_.append(frame);
}

uikit::InputBox* FloatPickList::inputBox(InputBox which) const {
    return static_cast<uikit::InputBox*>(boxes_[static_cast<size_t>(which)].data());
}

std::optional<InputBox> FloatPickList::boxId(const QObject* widget) const {
    for (InputBox which : kInputBoxes)
        if (boxes_[static_cast<size_t>(which)].data() == widget) return which;
    return std::nullopt;
}

void FloatPickList::addParkingControl(QWidget* control) {
    control->installEventFilter(this);
    // eventFilter uses this property to tell parking controls from input boxes.
    control->setProperty("parksFloat", true);
}

QWidget* FloatPickList::frame(const std::string& name) const {
    const QString n = QString::fromStdString(name);
    // Frames are found by object name, and the first live match wins.
    for (const QPointer<QWidget>& f : frames_)
        if (f && f->objectName() == n) return f;
    return nullptr;
}

bool FloatPickList::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    if (w->property("parksFloat").toBool()) {
        // A release on a parking control parks the editor and still lets the event go on.
        if (event->type() == QEvent::MouseButtonRelease) HideFloat();
        return false;
    }
    const std::optional<InputBox> which = boxId(w);
    const RequirementBox* def = which ? requirementBox(*which) : nullptr;
    auto* box = qobject_cast<uikit::InputBox*>(w);  // none while the box is being destroyed
    if (!def || !box) return false;
    const bool hasList = def->list != BoxList::None;
    switch (event->type()) {
        case QEvent::MouseMove:
            if (hasList) {
                const double x = static_cast<QMouseEvent*>(event)->position().x();
                // The pointer's x is scaled from pixels to twips before mouseXPixels turns it into
                // mMouseX, which the release test reads.
                target_.mMouseX = mouseXPixels(uikit::pixelsToTwips(1) * x);
            }
            break;
        case QEvent::MouseButtonRelease:
            if (hasList && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                onRightEdge(uikit::twipsGeometry(box).width(), target_.mMouseX)) {
                emit editEnded(def->box);
                runCommandGuarded(msgBox_, [&] { return openOverBox(def->box); });
            }
            break;
        case QEvent::KeyPress:
            if (def->enterKey && isEnter(event)) {
                emit editEnded(def->box);
                runCommandGuarded(msgBox_, [&] { return boxEnter(def->box); });
                // Enter on a box with enterKey is consumed even when boxEnter opens nothing.
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

// Enter in a box: its list opens as a right-edge click would open it; while the editor already
// edits the box, the editor only takes the focus. A box without a list keeps Enter to itself.
Problem FloatPickList::boxEnter(InputBox which) {
    const RequirementBox* def = requirementBox(which);
    if (!def || def->list == BoxList::None) return kNoProblem;
    // The box counts as edited when it is the active control and the combo sits, unparked, in the
    // box's frame.
    const bool editing = target_.mActCtlName == inputBoxName(which) &&
                         combo_->parentWidget() == frame(def->frame) &&
                         uikit::leftOf(combo_) != uikit::kHiddenLeft;
    if (editing) {
        // The editor takes the focus only while it is shown.
        if (shown_) combo_->setFocus(Qt::OtherFocusReason);
        return kNoProblem;
    }
    return openOverBox(which);
}

Problem FloatPickList::openOverBox(InputBox which) {
    const RequirementBox* def = requirementBox(which);
    uikit::InputBox* box = inputBox(which);
    // A disabled box, a box without a list or an unregistered box opens nothing and reports no
    // problem.
    if (!def || !box || def->list == BoxList::None || !box->isEnabled()) return kNoProblem;
    const QRect g = uikit::twipsGeometry(box);
    FloatOpening o;
    o.frame = def->frame;
    o.control = inputBoxName(which);
    o.left = g.x();
    o.top = floatTopOver(which, g.y());
    o.width = g.width();
    o.focus = focusOnOpen(which);
    // Only the NamedEntries loader sets this; the fill captures it by reference, and it is
    // returned after open.
    Problem unread;  // a library the own loop cannot read stops the opening
    auto fill = [&]() -> FillResult {
        switch (def->list) {
            case BoxList::Library:
                return fillFromLibrary(def->file, def->table, def->field);
            case BoxList::Customer:
                return fillFromLibrary(def->file, def->table,
                                       ctx_.Design.CustomerByName != 0 ? "Customer" : "CustCode");
            case BoxList::Structures:
                return fillWithItems(bobbinStructureList());
            case BoxList::Grades:
                return fillWithItems(coreMaterialList(ctx_.Caches));
            case BoxList::CoreSizes: {
                const auto lib = coreSizeLibrary(ctx_);
                // With no core-size library, the fill keeps the editor's current shown state.
                if (!lib) return shown_ ? FillResult::Shown : FillResult::Hidden;
                return entry::fillFromLibrary(*this, *lib, "SysIron", "SpecID");
            }
            case BoxList::StackThicks:
                // The stack thicknesses listed depend on the current text of the core-size box.
                return fillWithItems(LoadIronThickList(ctx_.Caches, boxText(InputBox::CoreSize)));
            case BoxList::NamedEntries: {
                std::vector<std::string> names;
                unread = loadNamedEntries(ctx_.Dirs.LibDir, def->file, def->table, def->missingCode, names);
                if (unread) return FillResult::Stopped;
                return fillWithItems(names);
            }
            case BoxList::None:
                break;
        }
        // None and any kind that falls through stop the opening.
        return FillResult::Stopped;
    };
    // The target text is read from the box through the lambda when open asks for it.
    open(o, fill, [box] { return box->text().toStdString(); });
    return unread;
}

FillResult FloatPickList::open(const FloatOpening& opening, const std::function<FillResult()>& fill,
                               const std::function<std::string()>& targetText) {
    return openFloatEditor(target_, *this, opening, fill, targetText);
}

FillResult FloatPickList::fillFromLibrary(const std::string& file, const std::string& table,
                                          const std::string& field) {
    return entry::fillFromLibrary(*this, ctx_.Dirs.LibDir + file, table, field);
}

FillResult FloatPickList::fillWithItems(const std::vector<std::string>& items) {
    return entry::fillWithItems(*this, items);
}

void FloatPickList::HideFloat() {
    // Whether the combo was placed is read before parking, so a second call sends no editEnded.
    const bool placed = uikit::leftOf(combo_) != uikit::kHiddenLeft;
    uikit::setLeft(combo_, uikit::kHiddenLeft);
    if (!placed) return;
    if (const std::optional<InputPlace> edited = editedPlace()) emit editEnded(*edited);
}

std::optional<InputPlace> FloatPickList::editedPlace() const {
    // A box name is looked up before a grid name; a grid yields the cell at target_'s row and
    // column.
    if (const std::optional<InputBox> box = inputBoxNamed(target_.mActCtlName)) return *box;
    if (const std::optional<InputGrid> grid = inputGridNamed(target_.mActCtlName))
        return InputCell{*grid, target_.mRow, target_.mCol};
    return std::nullopt;
}

void FloatPickList::clearList() {
    combo_->clear();
}

void FloatPickList::setFrameOnly(const std::string& frame) {
    // Only the container and the frame name change; the position comes later from place.
    setContainer(frame);
    target_.mActFraName = frame;
}

void FloatPickList::SetFloatSafe() {
    setFrameOnly("fraSafe");
}
void FloatPickList::SetFloatTable() {
    setFrameOnly("fraTable");
}
// All seven structure setters choose the same frame.
void FloatPickList::SetFloatStrucE1() {
    setFrameOnly("fraStrucE");
}
void FloatPickList::SetFloatStrucE2() {
    setFrameOnly("fraStrucE");
}
void FloatPickList::SetFloatStrucE3() {
    setFrameOnly("fraStrucE");
}
void FloatPickList::SetFloatStrucE4() {
    setFrameOnly("fraStrucE");
}
void FloatPickList::SetFloatStrucE5() {
    setFrameOnly("fraStrucE");
}
void FloatPickList::SetFloatStrucE6() {
    setFrameOnly("fraStrucE");
}
void FloatPickList::SetFloatStrucE7() {
    setFrameOnly("fraStrucE");
}

void FloatPickList::cboFloat_Click() {
    entry::cboFloat_Click(ctx_, target_, *this, combo_->currentText().toStdString());
}

void FloatPickList::cboFloat_Change() {
    entry::cboFloat_Change(ctx_, target_, *this, combo_->currentText().toStdString());
}

// A pick or a keystroke of the user that changes a box or a cell changes the design; the
// opener's own text, run through the typing path, writes the target's text back and is no change.
void FloatPickList::userEdit(const std::function<void()>& edit) {
    // The watch is built before the edit, so it starts from the served text as it was, and it
    // marks only after the lead mark is kept.
    const DesignWatch watch(ctx_, [this] { return served(); });
    edit();
    keepTypedLeadMark();
    watch.mark(ctx_);
}

// A name picked or typed into a lead-colour cell of a winding grid reaches the design at once, as
// a mark made with the palette does.
void FloatPickList::keepTypedLeadMark() {
    const std::optional<InputGrid> which = inputGridNamed(target_.mActCtlName);
    // Only the colour columns of a winding grid pass; the safety grid and every other column
    // return at once.
    if (!which || !isColourColumn(*which, target_.mCol)) return;
    const FlexGrid* g = grids_[static_cast<size_t>(*which)];
    if (!g) return;
    if (*which == InputGrid::Shield) {
        // Shield lead marks are kept only while StaticShield is nonzero.
        if (ctx_.Design.StaticShield != 0) keepShieldLeadMarks(ctx_.Design, g->data());
        return;
    }
    DesignRecord& d = ctx_.Design;
    const bool primary = *which == InputGrid::Primary;
    // A row outside 0..upper1() of the side's mark array is not kept.
    if (target_.mRow < 0 || target_.mRow > (primary ? d.PriLeadMark : d.SecLeadMark).upper1()) return;
    keepLeadMark(primary ? d.PriLeadMark : d.SecLeadMark, primary ? d.PriLeadColor : d.SecLeadColor,
                 g->data(), target_.mRow, target_.mCol == 1 ? 0 : 1);
}

std::string FloatPickList::served() const {
    std::string s;
    for (InputBox which : kInputBoxes) {
        const uikit::InputBox* b = inputBox(which);
        // Separators between box texts and between grid images keep text moved from one place to
        // the next from reading the same; a missing box or grid adds an empty field.
        s += (b ? b->text().toStdString() : std::string()) + '\x1e';
    }
    for (const QPointer<FlexGrid>& g : grids_) s += (g ? cellImage(g->data()) : std::string()) + '\x1d';
    return s;
}

// ---- targets ----

std::string FloatPickList::boxText(InputBox box) {
    const uikit::InputBox* b = inputBox(box);
    return b ? b->text().toStdString() : std::string();
}

void FloatPickList::setBoxText(InputBox box, const std::string& text) {
    uikit::InputBox* b = inputBox(box);
    const QString t = QString::fromStdString(text);
    // A missing box takes nothing.
    if (b) b->setText(t);
}

uikit::TextGrid* FloatPickList::grid(InputGrid which) {
    FlexGrid* g = grids_[static_cast<size_t>(which)];
    return g ? &g->data() : nullptr;
}

void FloatPickList::saveSettings() {
    kolvar::saveSettings(ctx_, msgBox_);
}

// ---- the editor port ----

void FloatPickList::setContainer(const std::string& name) {
    QWidget* f = frame(name);
    if (!f) return;
    // A reparented widget is hidden, so visibility is set again from shown_, and the focus comes
    // back if the combo held it.
    if (combo_->parentWidget() != f) {
        const bool focused = combo_->hasFocus();
        combo_->setParent(f);
        combo_->setVisible(shown_);
        if (focused && shown_) combo_->setFocus(Qt::OtherFocusReason);
    }
    // Raised on every call so that it lies above the frame's other children.
    combo_->raise();
}

void FloatPickList::addItem(const std::string& item) {
    combo_->addItem(QString::fromStdString(item));
}

void FloatPickList::setShown(bool shown) {
    shown_ = shown;
    combo_->setVisible(shown);
}

void FloatPickList::place(int left, int top, int width) {
    const QRect r = uikit::twipsRect(left, top, width, heightTwips_);
    combo_->setGeometry(r);
    // setLeft after setGeometry records the left, so leftOf no longer reads kHiddenLeft.
    uikit::setLeft(combo_, left);
    combo_->raise();
}

void FloatPickList::setText(const std::string& text) {
    const QString t = QString::fromStdString(text);
    // An unchanged text runs no typing path.
    if (combo_->currentText() == t) return;
    combo_->setEditText(t);
    // A new text runs the typing path as the opener's own text, outside userEdit, so no design
    // change is marked.
    runCommandGuarded(msgBox_, [this] { cboFloat_Change(); });
}

void FloatPickList::takeFocus() {
    combo_->setFocus(Qt::OtherFocusReason);
}

}  // namespace kolvar::entry
