#include <gtest/gtest.h>

#include "shell/FileDialogSeam.h"
#include "shell/ScriptedFileDialogs.h"

using namespace kolvar;

TEST(FileDialogs, CommonDialogKeepsItsStateAcrossUsesAndACancelChangesNothing) {
    ScriptedFileDialogs script;
    CommonDialog dlg(script);
    dlg.DialogTitle = "打开备注文件";
    dlg.InitDir = "/d/";
    dlg.FileName = "Record1.Dsc";
    dlg.Filter = "备注文件(*.Dsc)|*.Dsc";
    script.answerOpen(std::string("/d/a.Dsc"));
    ASSERT_TRUE(dlg.ShowOpen());
    EXPECT_EQ(dlg.FileName, "/d/a.Dsc");
    // The next use proposes the previous file; a cancel leaves it.
    script.answerSave(std::nullopt);
    EXPECT_FALSE(dlg.ShowSave());
    EXPECT_EQ(dlg.FileName, "/d/a.Dsc");
    ASSERT_EQ(script.calls().size(), 2u);
    EXPECT_EQ(script.calls()[1].kind, ScriptedFileDialogs::Kind::Save);
    EXPECT_EQ(script.calls()[1].request.fileName, "/d/a.Dsc");
    EXPECT_EQ(script.calls()[0].request.title, "打开备注文件");
    // A cancelled colour dialog keeps its previous colour (black at first use).
    EXPECT_FALSE(dlg.ShowColor());
    EXPECT_EQ(dlg.Color, 0u);
    script.answerColor(0x00FF00u);
    EXPECT_TRUE(dlg.ShowColor());
    EXPECT_EQ(dlg.Color, 0x00FF00u);
    EXPECT_EQ(script.pending(), 0u);
}
