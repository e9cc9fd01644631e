// The program state that start-up leaves for the window's parts, on a copy of the program
// folder: the folders, the settings read from its settings file, the wire tables and the grades
// the window's load reads. A part built alone on it sees the libraries and settings it sees in
// the running window. (The insulation layers the load reads depend on the core family the
// requirement panel shows; the parts read the insulation library themselves.)
#pragma once

#include <gtest/gtest.h>

#include "engdata/AppContext.h"
#include "engdata/Material.h"
#include "engdata/Wires.h"
#include "shell/SettingsFile.h"
#include "support/TestSupport.h"

namespace kolvar::test {

inline void openProgramState(AppContext& ctx, const ProgramCopy& prog) {
    ctx.Dirs.setProgramDir(prog.dir().string());
    ASSERT_TRUE(KolvarModule::LoadSettings(ctx.Dirs.DataDir, ctx.Dirs.ProgramDir, ctx.Settings, ctx.Design,
                                           ctx.LastMessageCode));
    ctx.Dirs.UserDir = ctx.Settings.UserDir;
    mdlData::LoadLineLib(ctx);
    ASSERT_EQ(ctx.LastMessageCode, 0);
    mdlData::InitMaterialTable(ctx);
    ctx.IsoDataSys = true;
    ctx.LastMessageCode = 0;
}

}  // namespace kolvar::test
