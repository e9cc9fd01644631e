/*
 * Runs an automatic design through the design commands against the running main window, then
 * checks the simulation and production sheets it leaves. WindowDesignHost gathers inputs from the
 * fixture's requirement set and adds lead colours and an insulation table. It sends sheet
 * clearing, schematic drawing and the simulation sheet on to the window's own engine host.
 * design() must run the window before building the host, because the host keeps a reference to it.
 */
#include <QLabel>

#include "app/kolvar/MainWindowFixture.h"
#include "app/kolvar/WindowEngineHost.h"
#include "entry/InputRules.h"
#include "support/DesignCommandsFixture.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;

namespace {

// The fixture's gather of the inputs (the window's own gather comes with the design commands'
// wiring) with lead colours marked; everything else goes to the window.
class WindowDesignHost : public test::CommandsHost {
public:
    explicit WindowDesignHost(app::MainWindow& w) : w_(w) {}
    // The base gather runs first, and the colours and IsoTable are then set over what it left, so
    // the design sees them.
    void getInputData(AppContext& ctx) override {
        CommandsHost::getInputData(ctx);
        ctx.Design.PriLeadColor(0, 0) = 0x0000FF;  // red
        ctx.Design.PriLeadColor(0, 1) = 0x000000 + 1;
        ctx.Design.SecLeadColor(0, 0) = 0x00FFFF;  // yellow
        ctx.Design.SecLeadColor(0, 1) = 0x008000;  // green
        ctx.Design.SecLeadColor(1, 0) = 0xFF0000;  // blue
        ctx.Design.SecLeadColor(1, 1) = 0x808080;  // grey
        ctx.Design.IsoTable = "EI1";
    }
    void clearMakeSheet(AppContext& ctx) override {
        test::part<app::WindowEngineHost>(w_).clearMakeSheet(ctx);
    }
    void drawElecFig(AppContext& ctx) override { test::part<app::WindowEngineHost>(w_).drawElecFig(ctx); }
    void showSimulationSheet(AppContext& ctx) override {
        // The requirements this host gathered from its set, shown in the window's inputs as a
        // gather of the window finds them.
        entry::ShowInputData(ctx, test::part<app::WindowInputs>(w_), ctx.Design.StaticShield);
        test::part<app::WindowEngineHost>(w_).showSimulationSheet(ctx);
    }

private:
    app::MainWindow& w_;
};

class SheetsAfterDesign : public test::MainWindowFixture {
protected:
    // An automatic design [1/(1-dU)] of a 220 V to 12 V 2 A + 6 V 1 A transformer.
    app::MainWindow& design() {
        app::MainWindow& w = run();
        // The host is a fixture member, so it outlives design() and the test can read
        // host->shownCodes afterwards.
        host = std::make_unique<WindowDesignHost>(w);
        test::RequirementSet q;
        q.primaries = {{"1", "2", 220}};
        q.secondaries = {{"3", "4", 12, 2}, {"5", "6", 6, 1}};
        test::applyRequirements(ctx, *host, q);
        // Set after the requirements are applied and before the command runs, so the automatic
        // design sees them.
        ctx.Settings.MarkLabelSel = 1;
        ctx.Settings.MarkSizeSel = 3;
        // Engine and commands live only in this call; the design's results stay in ctx and in the
        // window.
        EngineState st;
        DesignEngine eng{ctx, st, *host};
        DesignCommands cmd{eng};
        cmd.mnuTaskAuto_Click();
        return w;
    }
    std::unique_ptr<WindowDesignHost> host;
};

TEST_F(SheetsAfterDesign, SimulationAndProductionSheetsOfAnAutomaticDesign) {
    app::MainWindow& w = design();
    ASSERT_EQ(host->shownCodes, std::vector<int>{});
    EXPECT_EQ(w.shownSheet(), app::Sheet::Emul);
    const uikit::TextGrid& g12 = test::grid(w, QStringLiteral("MSFlexGrid12"))->data();
    // The total load is 12 V × 2 A + 6 V × 1 A = 30.
    EXPECT_EQ(g12.TextMatrix(0, 3), "30");
    EXPECT_FALSE(g12.TextMatrix(0, 4).empty());
    EXPECT_FALSE(g12.TextMatrix(0, 6).empty());
    const uikit::TextGrid& g13 = test::grid(w, QStringLiteral("MSFlexGrid13"))->data();
    // Each secondary row is named by its two lead numbers from the requirement set.
    EXPECT_EQ(g13.TextMatrix(0, 0), "3 - 4");
    EXPECT_EQ(g13.TextMatrix(1, 0), "5 - 6");
    EXPECT_FALSE(g13.TextMatrix(1, 4).empty());
    EXPECT_EQ(test::part<sheets::MakeSheet>(w).sheetsState().mMarkFigName, "mk240.gif");

    w.runCommand("mnuViewMake");
    const uikit::TextGrid& g9 = test::grid(w, QStringLiteral("MSFlexGrid9"))->data();
    EXPECT_EQ(g9.TextMatrix(0, 0), "3");
    // Matches SecLeadColor(0, 0) set by the host, shown as the background of the lead's cell.
    EXPECT_EQ(g9.cellBackColor(0, 1), 0x00FFFFu);
    EXPECT_FALSE(g9.TextMatrix(0, 4).empty());
    EXPECT_EQ(test::grid(w, QStringLiteral("MSFlexGrid10"))->data().TextMatrix(17, 0).empty(), false);
    for (int k : {1, 2, 11, 12, 13, 14})
        EXPECT_TRUE(test::control<QLabel>(w, QStringLiteral("lblDsc_%1").arg(k))->isVisible()) << k;
    // The same lead colour reaches the mark's dot table.
    EXPECT_EQ(ctx.Design.MarkDotColor(11), 0x00FFFF);
}

}  // namespace
