// The requirement entry's window parts built alone, each with what the main window gives it: the
// program state of a private program copy, a scripted message box and colour dialog, and the
// floating pick list the parts hand their boxes and grids to. They stand on one page of the
// window's client size, shown as a window of its own.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>
#include <QtTest/QTest>
#include <memory>

#include "engdata/AppContext.h"
#include "entry/ui/FloatPickList.h"
#include "entry/ui/RequirementPanel.h"
#include "entry/ui/WindingTables.h"
#include "shell/ColorDialogSeam.h"
#include "shell/ScriptedMessageBox.h"
#include "support/Controls.h"
#include "support/ProgramState.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"
#include "uikit/ui/SheetLayout.h"

namespace kolvar::test {

class EntryParts : public ::testing::Test {
protected:
    EntryParts() {
        uiApp();
        page_ = std::make_unique<QWidget>();
        page_->setFixedSize(1016, 704);
        pickList_ = new entry::FloatPickList(ctx, box, page_.get());
    }
    void SetUp() override { openProgramState(ctx, prog); }

    // The requirement panel, filled as the window's load fills it: its grids, the limit boxes
    // off, the shield box from the design, the core family's type text (which loads the
    // family's data), the boxes and the safety grid from the settings.
    entry::RequirementPanel& panel() {
        if (!panel_) {
            panel_ = new entry::RequirementPanel(ctx, box, *pickList_, page_.get());
            panel_->InitGrids();
            panel_->Check2E_Click();
            panel_->showShieldFromDesign();
            panel_->setTypeFromFamily();
            panel_->fillFromSettings();
        }
        return *panel_;
    }

    // The winding tables, their grids set up as the load sets them, the shield grid following
    // the design's shield.
    entry::WindingTables& tables() {
        if (!tables_) {
            tables_ = new entry::WindingTables(ctx, box, *pickList_, colours, page_.get());
            tables_->InitGrids();
            tables_->showStaticShield(ctx.Design.StaticShield != 0);
        }
        return *tables_;
    }

    // The electrostatic shield switched as the panel's shield box switches it; the window hands
    // the change to the winding tables.
    void setShield(bool present) {
        ctx.Design.StaticShield = present ? -1 : 0;
        tables().showStaticShield(present);
    }

    entry::FloatPickList& pickList() { return *pickList_; }
    QComboBox* editor() const { return pickList_->editor(); }
    bool parked() const { return uikit::leftOf(pickList_->editor()) == uikit::kHiddenLeft; }

    // The part shown as the active window (for the focus and key tests).
    entry::RequirementPanel& shownPanel() {
        entry::RequirementPanel& p = panel();
        showActive();
        return p;
    }
    entry::WindingTables& shownTables() {
        entry::WindingTables& t = tables();
        showActive();
        return t;
    }

    // Shows the page and makes it the active window.
    void showActive() {
        page_->show();
        page_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page_.get(), test::kHangGuardMs));
    }

    std::string path(const std::string& rel) const { return prog.path(rel); }

    ProgramCopy prog;
    AppContext ctx;
    ScriptedMessageBox box;
    ScriptedColorDialog colours;

private:
    // Destroyed first: the parts on it use the context and the seams above.
    std::unique_ptr<QWidget> page_;
    entry::FloatPickList* pickList_ = nullptr;
    entry::RequirementPanel* panel_ = nullptr;
    entry::WindingTables* tables_ = nullptr;
};

}  // namespace kolvar::test
