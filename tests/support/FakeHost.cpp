#include "support/FakeHost.h"

#include <algorithm>

#include "record/DesignRecord.h"
#include "record/StructureCode.h"

namespace kolvar::test {

void FakeHost::reset() {
    calls.clear();
    boxes.clear();
    shownCodes.clear();
    shownDetails.clear();
}

// Compares each recorded name with `call`, so a procedure never asked for counts 0.
int FakeHost::count(std::string_view call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::string FakeHost::box(const std::string& name) const {
    const auto it = boxes.find(name);
    return it == boxes.end() ? std::string() : it->second;
}

// This dialog has no scripted code: without a hook it is only recorded.
void FakeHost::openBobbinDialog(AppContext& ctx) {
    calls.emplace_back("openBobbinDialog");
    if (bobbinDialog) bobbinDialog(ctx);
}

void FakeHost::openUserMaterialDialog(AppContext& ctx) {
    calls.emplace_back("openUserMaterialDialog");
    // A hook replaces the scripted code entirely, so a hook that wants a code must set
    // LastMessageCode itself.
    if (userMaterialDialog)
        userMaterialDialog(ctx);
    else
        ctx.LastMessageCode = userMaterialCode;
}

void FakeHost::getInputData(AppContext& ctx) {
    calls.emplace_back("getInputData");
    if (gather)
        gather(ctx);
    else
        ctx.LastMessageCode = inputCode;
}

void FakeHost::clearMakeSheet(AppContext&) {
    calls.emplace_back("clearMakeSheet");
}

void FakeHost::drawElecFig(AppContext& ctx) {
    calls.emplace_back("drawElecFig");
    DesignRecord& d = ctx.Design;
    if (d.PrimaryTable(0, DesignCol::PriVolt) > 0 && d.SecondaryTable(0, DesignCol::SecVolt) > 0 &&
        d.SecondaryTable(0, DesignCol::SecCur) > 0) {
        // An autotransformer's figure draws no winding groups: both codes are empty.
        const bool autoTrans = ctx.Settings.AutoTrans != 0;
        d.PriStrucCode = autoTrans ? std::string() : PrimaryStructureCode(d);
        d.SecStrucCode = autoTrans ? std::string() : SecondaryStructureCode(d);
    }
}

void FakeHost::setBoxText(AppContext&, EngineBox box, const std::string& text) {
    // Keyed by the box's name so tests look it up by string; a later write to the same box
    // replaces the earlier text.
    boxes[std::string(engineBoxName(box))] = text;
}

void FakeHost::parkFloatEditor(AppContext&) {
    calls.emplace_back("parkFloatEditor");
}

std::string FakeHost::lockedWireText(AppContext&, WindingSide side, int row) {
    // A row missing from the map reads as an empty cell.
    const std::map<int, std::string>& cells = side == WindingSide::Primary ? lockedPri : lockedSec;
    const auto it = cells.find(row);
    return it == cells.end() ? std::string() : it->second;
}

void FakeHost::showSimulationSheet(AppContext&) {
    calls.emplace_back("showSimulationSheet");
}

void FakeHost::tellPending(AppContext& ctx) {
    shownCodes.push_back(ctx.LastMessageCode);
    const PendingDetail& d = ctx.LastMessageDetail;
    // The detail is kept only when its code matches the shown code, so a detail left from an
    // earlier message is recorded as "".
    shownDetails.push_back(d.code == ctx.LastMessageCode ? d.text : std::string());
    // Zeroing marks the message as shown; a second call with no new code records 0.
    ctx.LastMessageCode = 0;
}

}  // namespace kolvar::test
