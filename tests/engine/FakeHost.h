// A stand-in for the main window in engine tests: records what the engine asks of the
// window and answers with scripted values.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engdata/AppContext.h"
#include "engine/EngineHost.h"
#include "record/StructureCode.h"

namespace kolvar::test {

class FakeHost : public EngineHost {
public:
    // Scripted answers.
    int inputCode = 0;                                       // code left by getInputData
    std::map<std::pair<int, int>, std::string> lockedTexts;  // (side 0/1, row) -> cell text
    int userMaterialCode = 0;                                // code left by the material dialog

    // What happened.
    std::vector<std::string> calls;
    std::map<std::string, std::string> boxes;
    std::vector<int> shownCodes;

    void openBobbinDialog(AppContext&) override { calls.push_back("openBobbinDialog"); }
    void openUserMaterialDialog(AppContext& ctx) override {
        calls.push_back("openUserMaterialDialog");
        ctx.LastMessageCode = userMaterialCode;
    }
    void getInputData(AppContext& ctx) override {
        calls.push_back("getInputData");
        ctx.LastMessageCode = inputCode;
    }
    void clearMakeSheet(AppContext&) override { calls.push_back("clearMakeSheet"); }
    void drawElecFig(AppContext& ctx) override {
        calls.push_back("drawElecFig");
        ctx.Design.PriStrucCode = PrimaryStructureCode(ctx.Design);
        ctx.Design.SecStrucCode = SecondaryStructureCode(ctx.Design);
    }
    void setBoxText(AppContext&, EngineBox box, const std::string& text) override {
        boxes[std::string(engineBoxName(box))] = text;
    }
    void parkFloatEditor(AppContext&) override { calls.push_back("parkFloatEditor"); }
    std::string lockedWireText(AppContext&, WindingSide side, int row) override {
        auto it = lockedTexts.find({side == WindingSide::Primary ? 0 : 1, row});
        return it == lockedTexts.end() ? std::string() : it->second;
    }
    void showSimulationSheet(AppContext&) override { calls.push_back("showSimulationSheet"); }
    void showMessage(AppContext& ctx) override {
        shownCodes.push_back(ctx.LastMessageCode);
        ctx.LastMessageCode = 0;
    }
};

}  // namespace kolvar::test
