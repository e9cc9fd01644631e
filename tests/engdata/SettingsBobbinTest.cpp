// The settings and the bobbin table together: a settings file whose bobbin structure is out
// of range still starts a design whose bobbin table loads from the shipped core library.
#include <gtest/gtest.h>

#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "shell/SettingsFile.h"
#include "support/TestSupport.h"

namespace kolvar {
namespace {

TEST(SettingsBobbins, StructureZeroInTheSettingsLoadsTheBobbinTableWithoutACode) {
    test::ProgramCopy copy;
    const std::string datFile = copy.path("Data/Kolvar.dat");
    SettingsRecord file;
    ASSERT_TRUE(decodeSettings(test::readBytes(datFile), file));
    file.DefCoreFamily = 1;
    file.DefBobbinStruc = 0;
    test::writeBytes(datFile, encodeSettings(file));

    AppContext ctx;
    ctx.Dirs.setProgramDir(copy.dir().string());
    ASSERT_TRUE(KolvarModule::LoadSettings(ctx.Dirs.DataDir, ctx.Dirs.ProgramDir, ctx.Settings, ctx.Design,
                                           ctx.LastMessageCode));
    EXPECT_EQ(ctx.Design.BobbinStruc, 2);
    mdlData::LoadSysIron(ctx);
    ASSERT_EQ(ctx.LastMessageCode, 0);
    mdlData::LoadBobbinLib(ctx);
    EXPECT_EQ(ctx.LastMessageCode, 0);
    EXPECT_GT(ctx.Caches.BobbinID(0), 0);  // the shipped library has chosen two-section bobbins
}

}  // namespace
}  // namespace kolvar
