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

WindowInputs::WindowInputs(AppContext& ctx, MessageBoxSeam& box, entry::RequirementPanel& requirements,
                           entry::WindingTables& windings, sheets::TechSheet& techSheet, sheets::MakeSheet& makeSheet,
                           QObject* parent)
    : QObject(parent),
      ctx_(ctx),
      box_(box),
      requirements_(requirements),
      windings_(windings),
      techSheet_(techSheet),
      makeSheet_(makeSheet) {
    setObjectName(QStringLiteral("windowInputs"));
}

template <class T>
T* WindowInputs::control(std::string_view name) const {
    const QString n = nameOf(name);
    for (QWidget* part : std::initializer_list<QWidget*>{&requirements_, &windings_, &techSheet_, &makeSheet_})
        if (T* c = part->findChild<T*>(n)) return c;
    return nullptr;
}

std::string WindowInputs::boxText(std::string_view name) const {
    if (auto* b = control<uikit::InputBox>(name)) return b->text().toStdString();
    if (auto* r = control<uikit::RemarkBox>(name)) return r->text().toStdString();
    return std::string();
}

void WindowInputs::setBoxText(std::string_view name, const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (auto* b = control<uikit::InputBox>(name)) {
        if (b->text() != t) b->setText(t);
    } else if (auto* r = control<uikit::RemarkBox>(name)) {
        r->setText(t);
    }
}

int WindowInputs::checkValue(std::string_view name) const {
    const QCheckBox* c = control<QCheckBox>(name);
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
    QCheckBox* c = control<QCheckBox>(name);
    if (!c) return;
    const QSignalBlocker quiet(c);
    c->setCheckState(value == entry::kChecked  ? Qt::Checked
                     : value == entry::kGrayed ? Qt::PartiallyChecked
                                               : Qt::Unchecked);
}

void WindowInputs::clickCheck(std::string_view name) {
    if (name == "Check1_1")
        requirements_.Check1_Click(1);
    else if (name == "Check1_2")
        requirements_.Check1_Click(2);
    else if (name == "Check2E")
        requirements_.Check2E_Click();
}

uikit::TextGrid& WindowInputs::grid(entry::InputGrid which) {
    return control<uikit::FlexGrid>(gridName(which))->data();
}

void WindowInputs::setGridVisible(entry::InputGrid which, bool visible) {
    control<uikit::FlexGrid>(gridName(which))->setVisible(visible);
}

void WindowInputs::showStaticShield(bool present) {
    windings_.showStaticShield(present);
    makeSheet_.showStaticShield(present);
}

void WindowInputs::saveSettings() {
    kolvar::saveSettings(ctx_, box_);
}

}  // namespace kolvar::app
