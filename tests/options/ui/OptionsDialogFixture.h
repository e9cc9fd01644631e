// The options dialog built alone, as the options command builds it: over the program state of a
// private program copy, with a scripted message box and folder dialog, and a host that records
// what the store asks of the main window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engdata/AppContext.h"
#include "engdata/SettingsSave.h"
#include "options/OptionsForm.h"
#include "options/ui/OptionsDialog.h"
#include "shell/ScriptedFileDialogs.h"
#include "shell/ScriptedMessageBox.h"
#include "support/ProgramState.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"

namespace kolvar::test {

// What the store asks of the main window: the texts the window would show in the customer box,
// the order-number box and the safety grid's ambient cell, and the settings saved to the
// program copy as the window saves them. The insulation reload and refill are the window's and
// change nothing here.
class RecordingOptionsHost : public OptionsHost {
public:
    RecordingOptionsHost(AppContext& ctx, MessageBoxSeam& box) : ctx_(ctx), box_(box) {}
    void GetCurOrder() override {}
    void LoadIsoMt() override {}
    void IsoDataFlash() override {}
    void SaveSettings() override { saveSettings(ctx_, box_); }
    void setCustomerBox(const std::string& text) override { customerBox = text; }
    void setOrderNoBox(const std::string& text) override { orderNoBox = text; }
    std::string safetyCell(int row) override { return row == 0 ? safetyCell01 : safetyCell11; }
    void setSafetyCell01(const std::string& text) override { safetyCell01 = text; }
    void setSafetyCell11(const std::string& text) override { safetyCell11 = text; }

    std::string customerBox, orderNoBox, safetyCell01, safetyCell11;

private:
    AppContext& ctx_;
    MessageBoxSeam& box_;
};

class OptionsDialogFixture : public ::testing::Test {
protected:
    OptionsDialogFixture() { uiApp(); }
    void SetUp() override { openProgramState(ctx, prog); }

    // The dialog as the options command opens it, shown. The click counter of the hidden notice
    // lives for the run, here for the test.
    std::unique_ptr<options::OptionsDialog> open() {
        auto d = std::make_unique<options::OptionsDialog>(ctx, box, dialogs, host, hiddenClicks,
                                                          QStringLiteral("Kolvar"), nullptr);
        d->setVisible(true);
        return d;
    }

    ProgramCopy prog;
    AppContext ctx;
    ScriptedMessageBox box;
    ScriptedFileDialogs dialogs;
    RecordingOptionsHost host{ctx, box};
    int hiddenClicks = 0;
};

}  // namespace kolvar::test
