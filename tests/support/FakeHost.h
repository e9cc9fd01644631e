// The one stand-in for the main window wherever the engine (or the engineering data) is run
// without a window: in the engine and engineering-data tests, the design benchmark and the
// calibration tool. It records what the engine asks of the window and answers with scripted
// values. Where a test needs a dialog or the gather to do more, it sets the matching hook.
// Free of GoogleTest, so that the benchmark and the tools can use it too.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engdata/AppContext.h"
#include "engine/EngineHost.h"

namespace kolvar::test {

class FakeHost : public EngineHost {
public:
    // Scripted answers.
    int inputCode = 0;                     // code the gather leaves when no `gather` is set
    int userMaterialCode = 0;              // code the material dialog leaves when no hook is set
    std::map<int, std::string> lockedPri;  // primary row -> text of its wire-diameter cell
    std::map<int, std::string> lockedSec;  // secondary row -> text of its wire-diameter cell

    // Hooks: when set, each runs in place of the scripted answer (the call is still recorded).
    std::function<void(AppContext&)> gather;              // getInputData
    std::function<void(AppContext&)> bobbinDialog;        // openBobbinDialog
    std::function<void(AppContext&)> userMaterialDialog;  // openUserMaterialDialog

    // What happened.
    std::vector<std::string> calls;            // the window procedures asked for, in order
    std::map<std::string, std::string> boxes;  // control name -> the last text written
    std::vector<int> shownCodes;               // the message codes shown, in order
    std::vector<std::string> shownDetails;     // the detail shown under each ("" for none)

    // Forgets what happened (the scripted answers and hooks stay).
    void reset();
    // How often a window procedure was asked for.
    int count(std::string_view call) const;
    int bobbinDialogs() const { return count("openBobbinDialog"); }
    int sheetsShown() const { return count("showSimulationSheet"); }
    // The last text written into a box ("" when none).
    std::string box(const std::string& name) const;

    void openBobbinDialog(AppContext& ctx) override;
    void openUserMaterialDialog(AppContext& ctx) override;
    void getInputData(AppContext& ctx) override;
    void clearMakeSheet(AppContext& ctx) override;
    // Stores the structure codes as the window's schematic does: only when the first primary
    // and secondary rows are complete, and empty for an autotransformer.
    void drawElecFig(AppContext& ctx) override;
    void setBoxText(AppContext& ctx, EngineBox box, const std::string& text) override;
    void parkFloatEditor(AppContext& ctx) override;
    std::string lockedWireText(AppContext& ctx, WindingSide side, int row) override;
    void showSimulationSheet(AppContext& ctx) override;
    void tellPending(AppContext& ctx) override;
};

}  // namespace kolvar::test
