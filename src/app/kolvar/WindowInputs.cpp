#include "app/kolvar/WindowInputs.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "app/kolvar/MainWindow.h"
#include "engdata/AppContext.h"
#include "engdata/SettingsSave.h"
#include "entry/ui/RequirementPanel.h"
#include "entry/ui/WindingTables.h"
#include "sheets/ui/MakeSheet.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::app {

namespace {

QString nameOf(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

const char* gridName(entry::InputGrid which) {
    switch (which) {
        case entry::InputGrid::Primary:
            return "MSFlexGrid1";
        case entry::InputGrid::Shield:
            return "MSFlexGrid2";
        case entry::InputGrid::Secondary:
            return "MSFlexGrid3";
        case entry::InputGrid::Safety:
            break;
    }
    return "MSFlexGrid4";
}

}  // namespace

std::string WindowInputs::boxText(std::string_view name) const {
    const QString n = nameOf(name);
    if (auto* b = w_.box(n)) return b->text().toStdString();
    if (auto* r = w_.control<uikit::RemarkBox>(n)) return r->text().toStdString();
    return std::string();
}

void WindowInputs::setBoxText(std::string_view name, const std::string& text) {
    const QString n = nameOf(name);
    const QString t = QString::fromStdString(text);
    if (auto* b = w_.box(n)) {
        if (b->text() != t) b->setText(t);
    } else if (auto* r = w_.control<uikit::RemarkBox>(n)) {
        r->setText(t);
    }
}

int WindowInputs::checkValue(std::string_view name) const {
    const QCheckBox* c = w_.control<QCheckBox>(nameOf(name));
    if (!c) return entry::kUnchecked;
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

void WindowInputs::setCheckValue(std::string_view name, int value) {
    QCheckBox* c = w_.control<QCheckBox>(nameOf(name));
    if (!c) return;
    const QSignalBlocker quiet(c);
    c->setCheckState(value == entry::kChecked  ? Qt::Checked
                     : value == entry::kGrayed ? Qt::PartiallyChecked
                                               : Qt::Unchecked);
}

void WindowInputs::clickCheck(std::string_view name) {
    if (name == "Check1_1")
        w_.requirements().Check1_Click(1);
    else if (name == "Check1_2")
        w_.requirements().Check1_Click(2);
    else if (name == "Check2E")
        w_.requirements().Check2E_Click();
}

uikit::TextGrid& WindowInputs::grid(entry::InputGrid which) {
    return w_.grid(QString::fromUtf8(gridName(which)))->data();
}

void WindowInputs::setGridVisible(entry::InputGrid which, bool visible) {
    w_.grid(QString::fromUtf8(gridName(which)))->setVisible(visible);
}

void WindowInputs::showStaticShield(bool present) {
    w_.windings().showStaticShield(present);
    w_.makeSheet().showStaticShield(present);
}

void WindowInputs::saveSettings() {
    kolvar::saveSettings(w_.ctx(), w_.messageBox());
}

}  // namespace kolvar::app
