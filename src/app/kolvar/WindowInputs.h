// The requirement inputs of the main window's real controls, as the gather and show rules of
// the requirement entry see them (entry/InputSurface.h): boxes and remark boxes by control
// name, the three check boxes, the four grids of the technical sheet.
#pragma once

#include "entry/InputSurface.h"
#include "uikit/ui/QtDateLocale.h"

namespace kolvar::app {

class MainWindow;

class WindowInputs : public entry::InputSurface {
public:
    explicit WindowInputs(MainWindow& window) : w_(window) {}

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
    MainWindow& w_;
    uikit::QtDateLocale locale_;
};

}  // namespace kolvar::app
