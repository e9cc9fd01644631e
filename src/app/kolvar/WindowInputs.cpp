#include "app/kolvar/WindowInputs.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "engdata/AppContext.h"
#include "engdata/SettingsSave.h"
#include "entry/ui/RequirementPanel.h"
#include "entry/ui/WindingTables.h"
#include "sheets/ui/MakeSheet.h"
#include "sheets/ui/TechSheet.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::app {

using entry::InputBox;
using entry::InputCheck;
using entry::InputGrid;

uikit::InputBox* WindowInputs::textBox(InputBox which) const {
    switch (which) {
        case InputBox::Quantity:
            return makeSheet_.quantityBox();
        case InputBox::FinishDate:
            return makeSheet_.finishDateBox();
        case InputBox::Team:
            return makeSheet_.teamBox();
        case InputBox::WindMethod:
            return makeSheet_.windMethodBox();
        case InputBox::DesignNote:
        case InputBox::MakeNote:
            return nullptr;
        default:
            return requirements_.box(which);
    }
}

void WindowInputs::reportEditEnds() {
    for (InputBox which : entry::kInputBoxes)
        if (uikit::InputBox* b = textBox(which))
            connect(b, &QLineEdit::editingFinished, this, [this, which] { emit editEnded(which); });
}

uikit::RemarkBox* WindowInputs::remarkBox(InputBox which) const {
    if (which == InputBox::DesignNote) return techSheet_.remark();
    if (which == InputBox::MakeNote) return makeSheet_.remark();
    return nullptr;
}

uikit::FlexGrid& WindowInputs::flexGrid(InputGrid which) const {
    if (which == InputGrid::Safety) return *requirements_.safetyGrid();
    return windings_.grid(which);
}

std::string WindowInputs::boxText(InputBox which) const {
    if (const uikit::InputBox* b = textBox(which)) return b->text().toStdString();
    if (const uikit::RemarkBox* r = remarkBox(which)) return r->text().toStdString();
    return std::string();
}

void WindowInputs::setBoxText(InputBox which, const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (uikit::InputBox* b = textBox(which)) {
        b->setText(t);  // also an unchanged text: it shows from its start
    } else if (uikit::RemarkBox* r = remarkBox(which)) {
        r->setText(t);
    }
}

int WindowInputs::checkValue(InputCheck which) const {
    const QCheckBox* c = requirements_.check(which);
    switch (c->checkState()) {
        case Qt::Checked:
            return entry::kChecked;
        case Qt::PartiallyChecked:
            return entry::kGrayed;
        case Qt::Unchecked:
            break;
    }
    return entry::kUnchecked;
}

void WindowInputs::setCheckValue(InputCheck which, int value) {
    QCheckBox* c = requirements_.check(which);
    const QSignalBlocker quiet(c);
    c->setCheckState(value == entry::kChecked  ? Qt::Checked
                     : value == entry::kGrayed ? Qt::PartiallyChecked
                                               : Qt::Unchecked);
}

void WindowInputs::clickCheck(InputCheck which) {
    switch (which) {
        case InputCheck::StaticShield:
            requirements_.Check1_Click(1);
            break;
        case InputCheck::MagneticShield:
            requirements_.Check1_Click(2);
            break;
        case InputCheck::OtherLimits:
            requirements_.Check2E_Click();
            break;
    }
}

uikit::TextGrid& WindowInputs::grid(InputGrid which) {
    return flexGrid(which).data();
}

void WindowInputs::setGridVisible(InputGrid which, bool visible) {
    flexGrid(which).setVisible(visible);
}

void WindowInputs::showStaticShield(bool present) {
    windings_.showStaticShield(present);
    makeSheet_.showStaticShield(present);
}

void WindowInputs::saveSettings() {
    kolvar::saveSettings(ctx_, msgBox_);
}

}  // namespace kolvar::app
