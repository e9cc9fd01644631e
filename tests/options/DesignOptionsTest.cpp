// The design-options popup's rules: marks from the settings, the radio items and what they
// disable, the coil-position toggle, the insulation source, and the wire-library choice with a
// table that fails to load.
#include <gtest/gtest.h>

#include <filesystem>

#include "engdata/EngFixture.h"
#include "engdata/Wires.h"
#include "options/DesignOptions.h"
#include "shell/ScriptedMessageBox.h"

namespace kolvar::test {
namespace {

TEST(DesignOptions, MarksFollowTheSettingsAndLeaveOutOfRangeGroupsUnmarked) {
    AppContext ctx;
    ctx.Settings.RegulSel = 2;
    ctx.Settings.FluxSel = 7;
    ctx.Settings.OverloadSel = 0;
    ctx.Settings.HeatModel = -1;
    ctx.Settings.SheetSel = 3;
    ctx.Settings.LineSaveOff = 1;
    ctx.Design.CoilSwap = -1;
    const DesignOptions::Marks m = DesignOptions::marksOf(ctx);
    EXPECT_EQ(m.regul, 2);
    EXPECT_EQ(m.flux, -1);
    EXPECT_EQ(m.overload, 1);  // "不启用"
    EXPECT_EQ(m.heat, 0);
    EXPECT_EQ(m.sheet, -1);
    EXPECT_EQ(m.lineSave, 1);
    EXPECT_TRUE(m.coilSwap);
}

TEST(DesignOptions, RadioItemsSetTheirSettings) {
    AppContext ctx;
    ctx.Design.RegulSrc = 2;
    EXPECT_FALSE(DesignOptions::setRegulSource(ctx, 2));  // "文件设置" keeps the design's source
    EXPECT_EQ(ctx.Design.RegulSrc, 2);
    EXPECT_TRUE(DesignOptions::setRegulSource(ctx, 1));
    EXPECT_EQ(ctx.Settings.RegulSel, 1);
    EXPECT_EQ(ctx.Design.RegulSrc, 1);
    DesignOptions::setFluxSource(ctx, 0);
    EXPECT_EQ(ctx.Settings.FluxSel, 0);
    EXPECT_TRUE(DesignOptions::setOverload(ctx, 0));
    EXPECT_EQ(ctx.Settings.OverloadSel, 1);
    EXPECT_FALSE(DesignOptions::setOverload(ctx, 2));
    EXPECT_EQ(ctx.Settings.OverloadSel, 2);
    // Twice the coil-position item: back where it was.
    EXPECT_TRUE(DesignOptions::toggleCoilSwap(ctx));
    EXPECT_FALSE(DesignOptions::toggleCoilSwap(ctx));
    EXPECT_EQ(ctx.Design.CoilSwap, 0);
    // A GEB design choosing the system data gets the GEB configuration.
    ctx.Design.CoreFamily = 3;
    ctx.Settings.IsoCfgGEB = "GEB1";
    ctx.IsoDataSys = false;
    DesignOptions::useSystemIsoData(ctx);
    EXPECT_EQ(ctx.Design.IsoTable, "GEB1");
    EXPECT_TRUE(ctx.IsoDataSys);
}

TEST(DesignOptions, AWireLibraryThatFailsToLoadKeepsThePreviousName) {
    EngFolder f;
    f.makeLib("LineLib.mdb", "LineLib.sql");
    AppContext& ctx = f.ctx;
    ScriptedMessageBox box;
    ctx.Design.PriLineLib = "GB6109_1_90-2";
    ctx.Design.SecLineLib = "GB6109_1_90-2";
    mdlData::LoadLineLib(ctx);
    ASSERT_EQ(ctx.LastMessageCode, 0);
    const float firstWire = ctx.Caches.PriLineData(1, 1);

    EXPECT_EQ(DesignOptions::chooseWireLibrary(ctx, box, true, "Empty").message, 1315);
    EXPECT_EQ(ctx.Design.PriLineLib, "GB6109_1_90-2");
    EXPECT_FLOAT_EQ(ctx.Caches.PriLineData(1, 1), firstWire);
    EXPECT_FALSE(std::filesystem::exists(ctx.Dirs.DataDir + "Kolvar.dat"));

    EXPECT_EQ(DesignOptions::chooseWireLibrary(ctx, box, false, "CCA10").message, 0);
    EXPECT_EQ(ctx.Design.SecLineLib, "CCA10");
    EXPECT_EQ(DesignOptions::chooseWireLibrary(ctx, box, true, "Al").message, 0);
    EXPECT_EQ(ctx.Design.PriLineLib, "Al");
    EXPECT_EQ(ctx.Settings.LastLineLib, "Al");
    EXPECT_TRUE(std::filesystem::exists(ctx.Dirs.DataDir + "Kolvar.dat"));
}

}  // namespace
}  // namespace kolvar::test
