// The requirement inputs of the main window's real controls, as the gather and show rules of
// the requirement entry see them (entry/InputSurface.h): boxes and remark boxes by control
// name, the three check boxes, the four grids of the technical sheet.
#pragma once

#include <QObject>

#include "entry/InputSurface.h"
#include "uikit/ui/QtDateLocale.h"

class QWidget;

namespace kolvar {
struct AppContext;
class MessageBoxSeam;
namespace entry {
class RequirementPanel;
class WindingTables;
}  // namespace entry
namespace sheets {
class MakeSheet;
class TechSheet;
}  // namespace sheets
}  // namespace kolvar

namespace kolvar::app {

class WindowInputs : public QObject, public entry::InputSurface {
    Q_OBJECT

public:
    WindowInputs(AppContext& ctx, MessageBoxSeam& box, entry::RequirementPanel& requirements,
                 entry::WindingTables& windings, sheets::TechSheet& techSheet, sheets::MakeSheet& makeSheet,
                 QObject* parent);

    std::string boxText(std::string_view name) const override;
    void setBoxText(std::string_view name, const std::string& text) override;
    int checkValue(std::string_view name) const override;
    void setCheckValue(std::string_view name, int value) override;
    void clickCheck(std::string_view name) override;
    uikit::TextGrid& grid(entry::InputGrid which) override;
    void setGridVisible(entry::InputGrid which, bool visible) override;
    void showStaticShield(bool present) override;
    void saveSettings() override;
    const DateLocale& dateLocale() const override { return locale_; }

private:
    template <class T>
    T* control(std::string_view name) const;

    AppContext& ctx_;
    MessageBoxSeam& box_;
    entry::RequirementPanel& requirements_;
    entry::WindingTables& windings_;
    sheets::TechSheet& techSheet_;
    sheets::MakeSheet& makeSheet_;
    uikit::QtDateLocale locale_;
};

}  // namespace kolvar::app
