// The window side of the engine's host: what a design command asks of the main window, handed to
// the part that owns it (requirement boxes, production and simulation sheets, message boxes).
#pragma once

#include <string>

#include "engine/EngineHost.h"

namespace kolvar::app {

class MainWindow;

class WindowEngineHost : public EngineHost {
public:
    explicit WindowEngineHost(MainWindow& window) : w_(window) {}

    void openBobbinDialog(AppContext& ctx) override;
    void openUserMaterialDialog(AppContext& ctx) override;
    void getInputData(AppContext& ctx) override;
    void clearMakeSheet(AppContext& ctx) override;
    void drawElecFig(AppContext& ctx) override;
    void setBoxText(AppContext& ctx, EngineBox box, const std::string& text) override;
    void parkFloatEditor(AppContext& ctx) override;
    std::string lockedWireText(AppContext& ctx, WindingSide side, int row) override;
    void showSimulationSheet(AppContext& ctx) override;
    void showMessage(AppContext& ctx) override;

private:
    MainWindow& w_;
};

}  // namespace kolvar::app
