#include "sheets/ui/WireDiameterEditor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <utility>

#include "base/Fault.h"
#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "entry/WindingRules.h"
#include "shell/Problem.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/GuardedConnect.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::sheets {

using uikit::FlexGrid;

WireDiameterEditor::WireDiameterEditor(AppContext& ctx, MessageBoxSeam& box, FlexGrid* primary,
                                       FlexGrid* secondary, uikit::InputBox* editor)
    : QObject(editor), ctx_(ctx), box_(box), primary_(primary), secondary_(secondary), editor_(editor) {
    uikit::connectGuarded(box_, primary_, &FlexGrid::clicked, this, [this] { MSFlexGrid11_Click(); });
    uikit::connectGuarded(box_, secondary_, &FlexGrid::clicked, this, [this] { MSFlexGrid13_Click(); });
    uikit::connectGuarded(box_, editor_, &QLineEdit::textChanged, this, [this] { txtFloat_Change(); });
    editor_->installEventFilter(this);
}

void WireDiameterEditor::MSFlexGrid11_Click() {
    gridClick(true);
}

void WireDiameterEditor::MSFlexGrid13_Click() {
    gridClick(false);
}

void WireDiameterEditor::gridClick(bool primary) {
    // The editing of the cell edited so far ends (the click took the focus and parked the editor).
    editing_.reset();
    FlexGrid* g = primary ? primary_ : secondary_;
    target_ = primary ? Target::Primary : Target::Secondary;
    if (g->Col() != 4) {
        parkFloatEditor();
        return;
    }
    const int row = g->Row();
    row_ = row;
    col_ = 4;
    if (!entry::wireRowInUse(ctx_.Design, primary, row)) return;
    const int left = g->CellLeft() + 360;
    const int top = g->CellTop() + (primary ? 570 : 1740);
    const int width = g->CellWidth() + 15, height = g->CellHeight() + 30;
    editor_->setFixedHeight(uikit::twipsToPixels(height));
    editor_->setGeometry(uikit::twipsRect(left, top, width, height));
    uikit::setLeft(editor_, left);
    editor_->raise();
    beginEdit();
    editor_->setText(g->TextMatrix(row, 4));
    editor_->setFocus(Qt::OtherFocusReason);
}

float& WireDiameterEditor::diameter() const {
    return target_ == Target::Primary ? ctx_.Design.PrimaryTable(row_, DesignCol::PriWireDia)
                                      : ctx_.Design.SecondaryTable(row_, DesignCol::SecWireDia);
}

void WireDiameterEditor::beginEdit() {
    const FlexGrid* g = target_ == Target::Primary ? primary_ : secondary_;
    const std::string text = g->TextMatrix(row_, col_).toStdString();
    Editing e{text, diameter(), text, diameter(), std::nullopt};
    if (!ctx_.designDirty()) e.sinceUnmarked.emplace(ctx_);
    editing_ = std::move(e);
}

void WireDiameterEditor::txtFloat_Change() {
    if (target_ == Target::None) return;
    const bool primary = target_ == Target::Primary;
    FlexGrid* g = primary ? primary_ : secondary_;
    if (!editing_) beginEdit();  // a key that reaches the parked editor
    if (!ctx_.designDirty()) editing_->sinceUnmarked.emplace(ctx_);
    const DesignWatch watch(ctx_);
    const entry::WireText done =
        entry::applyWireText(ctx_, primary, g->data(), row_, col_, editor_->text().toStdString());
    watch.mark(ctx_);
    refused_ = done == entry::WireText::OutOfRange;
    editing_->leftText = g->TextMatrix(row_, col_).toStdString();
    editing_->leftDiameter = diameter();
}

void WireDiameterEditor::parkFloatEditor() {
    uikit::setLeft(editor_, uikit::kHiddenLeft);
    // A diameter beyond the wire table is told once the typing ends (a key at a time passes
    // through values such a prefix cannot hold, and those were taken on the way): the cell and
    // the design go back to what they held as the editing began, so that the message is true.
    const bool refused = std::exchange(refused_, false);
    if (refused) putBack();
    const bool ended = editing_.has_value();
    editing_.reset();
    if (refused) tell(box_, Problem{msg::WireDiameterOutOfRange});
    if (ended) emit editingEnded();
}

void WireDiameterEditor::putBack() {
    if (!editing_ || target_ == Target::None) return;
    // Only while the cell and the diameter are as the editing left them: a design, New or Open
    // since has written its own.
    FlexGrid* g = target_ == Target::Primary ? primary_ : secondary_;
    if (g->TextMatrix(row_, col_).toStdString() != editing_->leftText || diameter() != editing_->leftDiameter)
        return;
    // The design unmarked now is the one a save stored: the mark follows what is put back.
    if (!ctx_.designDirty()) editing_->sinceUnmarked.emplace(ctx_);
    const DesignWatch watch(ctx_);
    g->setTextMatrix(row_, col_, QString::fromStdString(editing_->text));
    diameter() = editing_->diameter;
    // Back to the design as the editing began: unmarked when it was, unless something else changed.
    if (editing_->sinceUnmarked)
        editing_->sinceUnmarked->settle(ctx_);
    else
        watch.mark(ctx_);
}

std::string WireDiameterEditor::lockedWireText(bool primary, int row) const {
    const FlexGrid* g = primary ? primary_ : secondary_;
    if (row < 0 || row >= g->Rows()) return {};
    return g->TextMatrix(row, 4).toStdString();
}

bool WireDiameterEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_) return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            // The box's own focus handling first (it may select the text), then the caret to the end.
            static_cast<QObject*>(editor_)->event(event);
            editor_->deselect();
            editor_->setCursorPosition(static_cast<int>(editor_->text().size()));
            return true;
        case QEvent::FocusOut:
            parkFloatEditor();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                parkFloatEditor();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace kolvar::sheets
