#include "app/kolvar/MainWindowFixture.h"
#include "app/kolvar/WindowEngineHost.h"
#include "app/kolvar/WindowInputs.h"
#include "base/Gbk.h"
#include "sheets/ui/TechSheet.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using SchematicTest = kolvar::test::MainWindowFixture;

namespace {

void fillWorkedExample(DesignRecord& d) {
    d.PriLeadNo(0, 0) = fixedText("1", kLeadNoBytes);
    d.PriLeadNo(0, 1) = fixedText("2", kLeadNoBytes);
    d.PrimaryTable(0, DesignCol::PriVolt) = 220;
    d.SecLeadNo(0, 0) = fixedText("3", kLeadNoBytes);
    d.SecLeadNo(0, 1) = fixedText("4", kLeadNoBytes);
    d.SecondaryTable(0, DesignCol::SecVolt) = 12;
    d.SecondaryTable(0, DesignCol::SecCur) = 2;
    d.SecLeadNo(1, 0) = fixedText("5", kLeadNoBytes);
    d.SecLeadNo(1, 1) = fixedText("6", kLeadNoBytes);
    d.SecondaryTable(1, DesignCol::SecVolt) = 6;
    d.SecondaryTable(1, DesignCol::SecCur) = 1;
}

bool dark(const QImage& img, int x, int y) {
    return qGray(img.pixel(x, y)) < 128;
}

}  // namespace

// The design commands' schematic hook draws into Picture1, stores both codes and picks the
// lead-out picture; incomplete first rows leave all of it as it was.
TEST_F(SchematicTest, EngineHookDrawsThePictureStoresTheCodesAndKeepsItOnIncompleteRows) {
    app::MainWindow& w = run();
    fillWorkedExample(ctx.Design);
    test::part<app::WindowEngineHost>(w).drawElecFig(ctx);
    uikit::PictureBox* pic = test::part<sheets::TechSheet>(w).schematic();
    const QImage img = pic->picture().toImage();
    ASSERT_EQ(img.size(), QSize(262, 409));
    EXPECT_EQ(ctx.Design.PriStrucCode, "1");
    EXPECT_EQ(ctx.Design.SecStrucCode, "11");
    EXPECT_EQ(test::part<sheets::MakeSheet>(w).sheetsState().mMarkFigName, "mk240.gif");
    // The core bar from y 89 to 300 (the taller secondary side of 211 px) and the top primary lead.
    EXPECT_TRUE(dark(img, 111, 95));
    EXPECT_TRUE(dark(img, 121, 295));
    EXPECT_FALSE(dark(img, 111, 85));
    EXPECT_TRUE(dark(img, 80, 114));
    // Nothing reaches the bottom rows of the picture.
    for (int y = 400; y < 409; ++y)
        for (int x = 0; x < 262; ++x) ASSERT_FALSE(dark(img, x, y)) << x << "," << y;

    const qint64 before = pic->picture().cacheKey();
    ctx.Design.SecondaryTable(0, DesignCol::SecCur) = 0;
    ctx.Design.PriStrucCode = "kept";
    test::part<app::WindowEngineHost>(w).drawElecFig(ctx);
    EXPECT_EQ(pic->picture().cacheKey(), before);
    EXPECT_EQ(ctx.Design.PriStrucCode, "kept");
    EXPECT_EQ(test::part<sheets::MakeSheet>(w).sheetsState().mMarkFigName, "mk240.gif");
}

// AutoTrans comes only from the settings file: a 220 V to 110 V design draws the step-down coil
// and leaves both codes empty and the picture choice as it was.
TEST_F(SchematicTest, AutotransformerSettingDrawsTheTappedCoil) {
    editSettings([](SettingsRecord& s) { s.AutoTrans = 1; });
    app::MainWindow& w = run();
    fillWorkedExample(ctx.Design);
    ctx.Design.SecondaryTable(0, DesignCol::SecVolt) = 110;
    test::part<sheets::MakeSheet>(w).sheetsState().mMarkFigName = "mk320.gif";
    test::part<app::WindowEngineHost>(w).drawElecFig(ctx);
    EXPECT_EQ(ctx.Design.PriStrucCode, "");
    EXPECT_EQ(ctx.Design.SecStrucCode, "");
    EXPECT_EQ(test::part<sheets::MakeSheet>(w).sheetsState().mMarkFigName, "mk320.gif");
    const QImage img = test::part<sheets::TechSheet>(w).schematic()->picture().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(dark(img, 90, 90));     // input lead at y 90
    EXPECT_TRUE(dark(img, 150, 320));   // common lead at y 320
    EXPECT_FALSE(dark(img, 121, 200));  // no core bars right of the coil
}

// The refresh link gathers the inputs first: with the first secondary current cleared in the
// grid the gather stops with 1008 and the schematic on screen stays as it was.
TEST_F(SchematicTest, RefreshLinkWithAClearedCurrentShows1008AndKeepsTheSchematic) {
    app::MainWindow& w = run();
    app::WindowInputs& in = test::part<app::WindowInputs>(w);
    const std::vector<const char*> pri = {"1", "", "2", "", "220"};
    const std::vector<std::vector<const char*>> sec = {{"3", "", "4", "", "12", "2"},
                                                       {"5", "", "6", "", "6", "1"}};
    for (size_t c = 0; c < pri.size(); ++c)
        in.grid(entry::InputGrid::Primary).setTextMatrix(0, static_cast<int>(c), pri[c]);
    for (size_t r = 0; r < sec.size(); ++r)
        for (size_t c = 0; c < sec[r].size(); ++c)
            in.grid(entry::InputGrid::Secondary)
                .setTextMatrix(static_cast<int>(r), static_cast<int>(c), sec[r][c]);
    in.setBoxText(entry::InputBox::Power, "30");
    emit test::part<sheets::TechSheet>(w).schematicRequested();
    ASSERT_EQ(box.codes(), std::vector<int>{});
    uikit::PictureBox* pic = test::part<sheets::TechSheet>(w).schematic();
    ASSERT_FALSE(pic->picture().isNull());
    const qint64 before = pic->picture().cacheKey();
    in.grid(entry::InputGrid::Secondary).setTextMatrix(0, 5, "");
    emit test::part<sheets::TechSheet>(w).schematicRequested();
    EXPECT_EQ(box.codes(), std::vector<int>{1008});
    EXPECT_EQ(pic->picture().cacheKey(), before);
}
