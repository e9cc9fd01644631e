// The design-file commands of the main window with scripted dialogs and message boxes: save,
// New, open and save again; the questions 1082 and 1332; files that cannot be read or written;
// the recent-file list; and the design commands F5 on the shipped libraries.
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QtTest/QTest>
#include <cmath>
#include <functional>
#include <limits>

#include "app/kolvar/DesignFileCommands.h"
#include "app/kolvar/MainWindowFixture.h"
#include "app/kolvar/WindowEngineHost.h"
#include "app/kolvar/WindowInputs.h"
#include "base/Gbk.h"
#include "base/Text.h"
#include "db/Database.h"
#include "sheets/ui/TechSheet.h"
#include "shell/DesignFile.h"
#include "support/DesignMark.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::app::Sheet;
using kolvar::entry::InputGrid;
using kolvar::test::markDesignChanged;

namespace {

class DesignFiles : public kolvar::test::MainWindowFixture {
protected:
    MainWindow& start() {
        MainWindow& w = run();
        ctx.Settings.UserDir = folder.str() + "/";
        return w;
    }

    // The requirement of a 220 V -> 12 V 2 A transformer, typed into the window.
    void typeRequirement(MainWindow& w) {
        app::WindowInputs& in = test::part<app::WindowInputs>(w);
        const std::vector<std::pair<int, std::vector<const char*>>> pri = {
            {0, {"1", "红", "2", "黑", "220"}}};
        const std::vector<std::pair<int, std::vector<const char*>>> sec = {
            {0, {"3", "黄", "4", "黄", "12", "2"}}, {1, {"5", "", "6", "", "6.3", "0.5"}}};
        for (const auto& [r, cells] : pri)
            for (size_t c = 0; c < cells.size(); ++c)
                in.grid(InputGrid::Primary).setTextMatrix(r, static_cast<int>(c), cells[c]);
        for (const auto& [r, cells] : sec)
            for (size_t c = 0; c < cells.size(); ++c)
                in.grid(InputGrid::Secondary).setTextMatrix(r, static_cast<int>(c), cells[c]);
        in.grid(InputGrid::Primary).setCellBackColor(0, 1, 0x0000FF);
        const std::pair<entry::InputBox, const char*> boxes[] = {{entry::InputBox::Customer, "甲公司"},
                                                                 {entry::InputBox::Regulation, "12"},
                                                                 {entry::InputBox::Frequency, "50"},
                                                                 {entry::InputBox::NoLoadCurrent, "60"},
                                                                 {entry::InputBox::FluxDensity, "1.45"},
                                                                 {entry::InputBox::Structure, "工字型"},
                                                                 {entry::InputBox::BobbinMaterial, "PBT"},
                                                                 {entry::InputBox::LeadMode, "焊针"},
                                                                 {entry::InputBox::Quantity, "300"},
                                                                 {entry::InputBox::FinishDate, "2026-12-20"},
                                                                 {entry::InputBox::Team, "二组"},
                                                                 {entry::InputBox::WindMethod, "顺绕"},
                                                                 {entry::InputBox::DesignNote, "耐压 3750V"}};
        for (const auto& [name, text] : boxes) in.setBoxText(name, text);
    }

    // The requirement with a core material that the shipped libraries design with (F5).
    void typeDesignableRequirement(MainWindow& w) {
        typeRequirement(w);
        test::part<app::WindowInputs>(w).setBoxText(entry::InputBox::CoreMaterial, "DW36050");
    }

    std::string file(const std::string& name) const { return folder.str() + "/" + name; }

    kolvar::test::TempDir folder;
};

TEST_F(DesignFiles, SaveNewOpenAndSaveAgainGiveTheSameBytes) {
    MainWindow& w = start();
    typeRequirement(w);
    emit test::part<sheets::TechSheet>(w)
        .schematicRequested();  // the schematic keeps the structure codes in the record
    // The production sheet's fill writes back what it completes (the insulation cost, the
    // winding method); an opened design is filled at once, so fill this one before saving.
    w.runCommand("mnuViewMake");
    w.runCommand("mnuViewTech");
    markDesignChanged(ctx);
    const std::string path = file("a.Vqd");
    dialogs.answerSave(file("a"));  // the extension is added
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    EXPECT_FALSE(ctx.designDirty());
    EXPECT_EQ(test::panelText(w, 4).toStdString(), path);
    const std::string first = test::readBytes(path);
    ASSERT_GT(first.size(), kDesignImageBytes);

    w.runCommand("mnuFileNew");
    EXPECT_EQ(test::box(w, "txtCtm")->text(), QString());
    EXPECT_EQ(test::grid(w, "MSFlexGrid3")->TextMatrix(0, 4), QString());
    EXPECT_EQ(test::panelText(w, 4), QStringLiteral("新文件"));

    dialogs.answerOpen(path);
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("甲公司"));
    EXPECT_EQ(test::box(w, "txtB")->text(), QStringLiteral("1.45"));
    EXPECT_EQ(test::box(w, "Text4")->text(), QStringLiteral("二组"));
    EXPECT_EQ(test::grid(w, "MSFlexGrid1")->TextMatrix(0, 1), QStringLiteral("红"));
    EXPECT_EQ(test::grid(w, "MSFlexGrid1")->data().cellBackColor(0, 1), 0x0000FFu);
    EXPECT_EQ(test::grid(w, "MSFlexGrid3")->TextMatrix(1, 4), QStringLiteral("6.3"));
    EXPECT_EQ(test::part<sheets::TechSheet>(w).remark()->text(), QStringLiteral("耐压 3750V"));
    EXPECT_FALSE(ctx.IsoDataSys);
    EXPECT_TRUE(test::action(w, "mnuFDataSelUser")->isEnabled());
    EXPECT_EQ(ctx.Design.PriStrucCode, "1");  // the schematic's record side ran
    EXPECT_EQ(ctx.Design.SecStrucCode, "11");

    w.runCommand("mnuFileSave");  // to the opened file, without a dialog
    EXPECT_EQ(test::readBytes(path), first);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(box.unscripted(), 0u);
}

TEST_F(DesignFiles, AskingToSaveAbandonsTheCommandWhenTheSaveDoesNotHappen) {
    MainWindow& w = start();
    typeRequirement(w);
    markDesignChanged(ctx);
    // Yes, then a cancelled Save As: New is abandoned.
    box.answer(MessageAnswer::Yes);
    dialogs.answerSave(std::nullopt);
    w.runCommand("mnuFileNew");
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, "设计没有保存，是否保存？ ");
    EXPECT_EQ(box.shown()[0].title, "数据保存提示");
    EXPECT_EQ(box.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(ctx.designDirty());
    EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("甲公司"));
    // No, then a cancelled Open dialog: the design stays marked.
    box.answer(MessageAnswer::No);
    dialogs.answerOpen(std::nullopt);
    w.runCommand("mnuFileOpen");
    EXPECT_TRUE(ctx.designDirty());
    EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("甲公司"));
    // Yes with a Save As that writes: the design is saved, then New.
    box.answer(MessageAnswer::Yes);
    dialogs.answerSave(file("kept.Vqd"));
    w.runCommand("mnuFileNew");
    EXPECT_TRUE(std::filesystem::exists(file("kept.Vqd")));
    EXPECT_FALSE(ctx.designDirty());
    EXPECT_EQ(test::box(w, "txtCtm")->text(), QString());
    // No: New goes on without saving.
    typeRequirement(w);
    markDesignChanged(ctx);
    box.answer(MessageAnswer::No);
    w.runCommand("mnuFileNew");
    EXPECT_FALSE(ctx.designDirty());
    EXPECT_EQ(test::box(w, "txtCtm")->text(), QString());
    EXPECT_EQ(box.unscripted(), 0u);
}

TEST_F(DesignFiles, AnExistingFileIsReplacedOnlyAfterQuestion1332) {
    MainWindow& w = start();
    typeRequirement(w);
    test::writeBytes(file("x.Vqd"), "old");
    // Save As: No asks for another name (the dialog again), a cancel then saves nothing.
    dialogs.answerSave(file("x.Vqd"));
    box.answer(MessageAnswer::No);
    dialogs.answerSave(std::nullopt);
    EXPECT_FALSE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    EXPECT_EQ(test::readBytes(file("x.Vqd")), "old");
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, " 同名文件已经存在。覆盖该文件吗？ ");
    EXPECT_EQ(box.shown()[0].title, "数据保存提示");
    // Yes replaces it.
    dialogs.answerSave(file("x.Vqd"));
    box.answer(MessageAnswer::Yes);
    EXPECT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    EXPECT_GT(test::readBytes(file("x.Vqd")).size(), kDesignImageBytes);

    // Save of a design without a file: the generated name exists; No shows the save dialog.
    test::part<app::DesignFileCommands>(w).mnuFileNew_Click();
    typeRequirement(w);
    ctx.Settings.FileNameMode = 0;
    ctx.Settings.FileNameFormat = 7;
    ctx.Settings.FileNameHead = "T/1";
    ctx.Settings.FileNameLink = "(无)";
    ctx.Settings.FileSeqNo = 5;
    test::writeBytes(file("T-15.Vqd"), "older");
    box.clear();
    box.answer(MessageAnswer::No);
    dialogs.answerSave(file("y.Vqd"));
    EXPECT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSave_Click());
    EXPECT_EQ(box.codes().size(), 1u);
    EXPECT_EQ(test::readBytes(file("T-15.Vqd")), "older");
    EXPECT_EQ(dialogs.calls().back().request.fileName, "T-15");  // "/" became "-"
    EXPECT_TRUE(std::filesystem::exists(file("y.Vqd")));
    EXPECT_EQ(test::part<app::DesignFileCommands>(w).fileName(), "y.Vqd");
}

TEST_F(DesignFiles, ATruncatedFileIsRefusedAndLeavesEverythingAsItWas) {
    MainWindow& w = start();
    typeRequirement(w);
    dialogs.answerSave(file("good.Vqd"));
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    const std::string good = test::readBytes(file("good.Vqd"));
    test::writeBytes(file("short.Vqd"), good.substr(0, good.size() / 2));
    markDesignChanged(ctx);
    ctx.Settings.OrderNoMode = 1;
    const int32_t seq = ctx.Settings.OrderSeqNo;
    const std::string before = encodeDesign(ctx.Design);
    const std::vector<std::string> missing = {file("short.Vqd"), file("none.Vqd")};
    for (const std::string& path : missing) {
        box.clear();
        box.answer(MessageAnswer::No);  // do not save first
        dialogs.answerOpen(path);
        w.runCommand("mnuFileOpen");
        ASSERT_EQ(box.codes(), (std::vector<int>{0, 1333})) << path;
        EXPECT_EQ(box.shown()[1].title, " 错误提示");
        EXPECT_NE(box.shown()[1].text.find("设计文件不存在、已损坏或不完整，无法打开！"), std::string::npos);
        EXPECT_EQ(encodeDesign(ctx.Design), before);
        EXPECT_EQ(ctx.Settings.OrderSeqNo, seq);
        EXPECT_TRUE(ctx.designDirty());
        EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("甲公司"));
        EXPECT_FALSE(test::action(w, "mnuFileReOpen_0")->isVisible());
    }
}

TEST_F(DesignFiles, AFailedWriteIsToldAndKeepsTheDesignMarked) {
    MainWindow& w = start();
    typeRequirement(w);
    markDesignChanged(ctx);
    dialogs.answerSave(file("no-such-folder/d.Vqd"));
    EXPECT_FALSE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    EXPECT_EQ(box.codes(), std::vector<int>{1334});
    EXPECT_EQ(box.shown()[0].title, " 数据保存提示");
    EXPECT_TRUE(ctx.designDirty());
    EXPECT_EQ(ctx.LastMessageCode, 0);
}

TEST_F(DesignFiles, SaveGathersEveryFieldAndClearsTheCodeWithoutAMessage) {
    MainWindow& w = start();
    typeRequirement(w);
    test::part<app::WindowInputs>(w).setBoxText(entry::InputBox::Frequency, "");  // 1010
    test::part<app::WindowInputs>(w).setBoxText(entry::InputBox::Team, "三组");
    dialogs.answerSave(file("partial.Vqd"));
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_EQ(ctx.LastMessageCode, 0);
    DesignRecord onDisk;
    ASSERT_TRUE(readDesignFile(file("partial.Vqd"), onDisk));
    EXPECT_EQ(onDisk.WorkFreq, 0);
    EXPECT_EQ(onDisk.ProdTeam, "三组");  // read after the failed frequency
    EXPECT_EQ(ctx.Settings.LastFrequency, "");
    EXPECT_EQ(ctx.Settings.LastSafety(1), test::grid(w, "MSFlexGrid4")->TextMatrix(1, 1).toStdString());
}

TEST_F(DesignFiles, RecentFilesAppearAndReopenNewestFirst) {
    MainWindow& w = start();
    EXPECT_FALSE(test::action(w, "mnuFileBar3")->isVisible());
    typeRequirement(w);
    for (const char* name : {"r1.Vqd", "r&2.Vqd"}) {
        dialogs.answerSave(file(name));
        ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    }
    EXPECT_FALSE(test::action(w, "mnuFileReOpen_0")->isVisible());  // saving does not list a file
    for (const char* name : {"r1.Vqd", "r&2.Vqd"}) {
        dialogs.answerOpen(file(name));
        w.runCommand("mnuFileOpen");
    }
    QAction* first = test::action(w, "mnuFileReOpen_0");
    ASSERT_TRUE(first->isVisible());
    EXPECT_EQ(first->text(), QStringLiteral("&1 ") + QString::fromStdString(file("r&&2.Vqd")));
    EXPECT_EQ(first->data().toString().toStdString(), file("r&2.Vqd"));
    EXPECT_TRUE(test::action(w, "mnuFileBar3")->isVisible());
    // The second entry reopens its file and comes first.
    test::part<app::DesignFileCommands>(w).mnuFileNew_Click();
    w.runCommand("mnuFileReOpen_1");
    EXPECT_EQ(test::part<app::DesignFileCommands>(w).fileName(), "r1.Vqd");
    EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("甲公司"));
    EXPECT_EQ(test::action(w, "mnuFileReOpen_0")->data().toString().toStdString(), file("r1.Vqd"));
    EXPECT_EQ(test::action(w, "mnuFileReOpen_1")->data().toString().toStdString(), file("r&2.Vqd"));
    EXPECT_EQ(
        registry.GetSetting("QZKolvar", "EV4", "File" + registry.GetSetting("QZKolvar", "EV4", "FirstFile"))
            .toStdString(),
        file("r1.Vqd"));
    EXPECT_EQ(box.unscripted(), 0u);
}

// Until the bobbin dialog comes, the engine's bobbin request checks the core size and stack
// boxes, shows 1014 or 1015, and otherwise leaves the record as it is.
TEST_F(DesignFiles, TheBobbinRequestWithoutCoreSizeOrStackIsRefused) {
    MainWindow& w = start();
    // (With both given, the bobbin dialog opens: the dialog tests try that path.)
    const std::pair<const char*, const char*> cases[] = {{"", "35"}, {"EI54", " "}};
    const int codes[] = {1014, 1015};
    for (int i = 0; i < 2; ++i) {
        box.clear();
        test::part<app::WindowInputs>(w).setBoxText(entry::InputBox::CoreSize, cases[i].first);
        test::part<app::WindowInputs>(w).setBoxText(entry::InputBox::StackThickness, cases[i].second);
        ctx.LastMessageCode = 0;
        test::part<app::WindowEngineHost>(w).openBobbinDialog(ctx);
        EXPECT_EQ(box.codes(), codes[i] ? std::vector<int>{codes[i]} : std::vector<int>{}) << i;
        EXPECT_EQ(ctx.LastMessageCode, 0);
    }
}

// Pictures a design names are looked up by their bare file name in the image folder; a missing
// one leaves its box empty and the open goes on.
TEST_F(DesignFiles, OpenFindsPicturesByBareNameAndGoesOnWithoutThem) {
    MainWindow& w = start();
    typeRequirement(w);
    QImage red(40, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(path("Image/mk240.gif")), "PNG"));
    ASSERT_TRUE(red.save(QString::fromStdString(path("Image/sketch.png")), "PNG"));
    dialogs.answerSave(file("pic.Vqd"));
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    DesignRecord d;
    ASSERT_TRUE(readDesignFile(file("pic.Vqd"), d));
    const std::pair<const char*, const char*> cases[] = {{"C:\\old\\mk240.gif", "D:\\pictures\\sketch.png"},
                                                         {"/gone/mk999.gif", "gone.bmp"}};
    for (const auto& [markFig, sketch] : cases) {
        d.MarkFigFile = markFig;
        d.SketchSource = 1;
        d.SketchFile = sketch;
        ASSERT_EQ(writeDesignFile(file("pic.Vqd"), d), FileSave::Written);
        test::part<app::DesignFileCommands>(w).mnuFileNew_Click();
        dialogs.answerOpen(file("pic.Vqd"));
        w.runCommand("mnuFileOpen");
        const bool found = std::string(markFig).find("mk240") != std::string::npos;
        EXPECT_EQ(test::part<sheets::TechSheet>(w).sketch()->picture().isNull(), !found) << sketch;
        EXPECT_EQ(test::control<uikit::PictureBox>(w, "Image1")->picture().isNull(), !found) << markFig;
        EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("甲公司")) << markFig;  // the open went on
        EXPECT_EQ(w.shownSheet(), Sheet::Tech);
    }
    EXPECT_EQ(box.codes(), std::vector<int>{1330});  // the lead-out picture found nowhere is told
}

// A library sketch comes back on Open from its library; a cleared one ("清除图像" empties
// SketchFile but keeps source and id) stays cleared, and a missing id leaves the box empty.
TEST_F(DesignFiles, OpenRestoresALibrarySketchOnlyWhenTheDesignNamesOne) {
    MainWindow& w = start();
    typeRequirement(w);
    dialogs.answerSave(file("lib.Vqd"));
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    DesignRecord d;
    ASSERT_TRUE(readDesignFile(file("lib.Vqd"), d));
    const struct {
        int source, bitmap;
        const char* name;
        bool shown;
    } cases[] = {{2, 101, "JK-C-1.BMP", true},
                 {3, 113, "JK-C-1.BMP", true},
                 {2, 101, "", false},
                 {2, 999, "X.BMP", false}};
    for (const auto& c : cases) {
        d.SketchSource = c.source;
        d.SketchBitmap = c.bitmap;
        d.SketchFile = c.name;
        ASSERT_EQ(writeDesignFile(file("lib.Vqd"), d), FileSave::Written);
        test::part<app::DesignFileCommands>(w).mnuFileNew_Click();
        dialogs.answerOpen(file("lib.Vqd"));
        w.runCommand("mnuFileOpen");
        EXPECT_EQ(test::part<sheets::TechSheet>(w).sketch()->picture().isNull(), !c.shown)
            << c.source << " " << c.bitmap;
        EXPECT_EQ(test::part<sheets::TechSheet>(w).sketchName()->text().toStdString(), c.name);
        EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("甲公司"));  // the open went on
    }
    EXPECT_EQ(box.codes(), std::vector<int>{});
}

TEST_F(DesignFiles, F5DesignsOnTheShippedLibrariesAndAnEmptyGridShows1001) {
    MainWindow& w = start();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
    test::part<app::WindowInputs>(w).grid(InputGrid::Primary).setTextMatrix(0, 0, "");
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F5);
    EXPECT_EQ(box.codes(), std::vector<int>{1001});
    EXPECT_FALSE(ctx.designDirty());
    box.clear();
    typeDesignableRequirement(w);
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F5);
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_TRUE(ctx.designDirty());
    EXPECT_EQ(w.shownSheet(), Sheet::Emul);
    EXPECT_GT(ctx.Design.OutPower, 20.0f);
    EXPECT_FALSE(Trim(ctx.Design.CoreSpec).empty());
    EXPECT_EQ(test::box(w, "txtIrSpecE")->text().toStdString(), Trim(ctx.Design.CoreSpec));
    EXPECT_GT(ctx.Design.SecondaryTable(0, DesignCol::SecTurns), 0.0f);
    // F6 on the core the automatic design chose designs too.
    ctx.clearDesignMark();
    test::part<app::WindowInputs>(w).setBoxText(entry::InputBox::PriDensity, "2.5");
    test::part<app::WindowInputs>(w).setBoxText(entry::InputBox::SecDensity, "3");
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F6);
    EXPECT_TRUE(ctx.designDirty()) << (box.codes().empty() ? 0 : box.codes().back());
}

// A bobbin table damaged after the start (a bobbin of stack 0 stored in it) cannot be reloaded
// by F5: the design stops and says so, instead of designing on the bobbins read at the start.
TEST_F(DesignFiles, F5OnABobbinTableThatCannotBeReloadedShows1315) {
    MainWindow& w = start();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
    typeDesignableRequirement(w);
    {
        db::Database lib = db::Database::open(path("Lib/EIIronLib.mdb"));
        lib.execScript(
            "INSERT INTO \"EIG\" (\"SpecID\", \"IronThick\", \"PackWidthy\", \"PackWidthf\", "
            "\"PackThick\", \"Ld\", \"Price\", \"Selected\", \"SPSelect\") "
            "VALUES ('EI48', 0, 12, 12, 12, 12, 0.5, -1, -1);");
    }
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F5);
    EXPECT_EQ(box.codes(), std::vector<int>{1315});
    EXPECT_FALSE(ctx.designDirty());
    EXPECT_NE(w.shownSheet(), Sheet::Emul);
}

// A design file whose numbers were overwritten (full length, so it opens): the values out of
// range are told once at Open and never reach Kolvar.dat, whatever saves the settings next
// (here the static-shield click); F5 designs right after, and a new start over the same
// folder finds its libraries intact. A Kolvar.dat that already holds such values (written
// before) is repaired when it loads.
TEST_F(DesignFiles, AFileWithValuesOutOfRangeKeepsThemFromTheSettings) {
    MainWindow& w = start();
    typeDesignableRequirement(w);
    dialogs.answerSave(file("good.Vqd"));
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    DesignRecord good;
    ASSERT_TRUE(readDesignFile(file("good.Vqd"), good));
    SettingsRecord before;
    ASSERT_TRUE(decodeSettings(kolvar::test::readBytes(path("Data/Kolvar.dat")), before));
    auto* shield = test::control<QCheckBox>(w, "Check1_1");
    for (int32_t sheet : {0, 3, -1, 2147483647}) {
        SCOPED_TRACE(sheet);
        DesignRecord bad = good;
        bad.CoreFamily = -1;
        bad.BobbinStruc = -1;
        bad.TurnsDisplay = -1;
        bad.RefPrimary = 2147483647;
        bad.Ambient = -1;
        bad.SheetKind = sheet;
        bad.CoilSwap = -1;
        bad.StaticShield = -1;
        bad.MagneticShield = -1;
        ASSERT_EQ(writeDesignFile(file("bad.Vqd"), bad), FileSave::Written);
        test::part<app::DesignFileCommands>(w).mnuFileNew_Click();
        box.clear();
        dialogs.answerOpen(file("bad.Vqd"));
        w.runCommand("mnuFileOpen");
        ASSERT_EQ(box.codes(), std::vector<int>{1340});
        EXPECT_EQ(box.shown()[0].title, " 数据超范围错误");
        EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("甲公司"));  // the design is shown
        box.clear();
        QTest::mouseClick(shield, Qt::LeftButton, Qt::NoModifier, QPoint(5, shield->height() / 2));
        SettingsRecord s;
        ASSERT_TRUE(decodeSettings(kolvar::test::readBytes(path("Data/Kolvar.dat")), s));
        EXPECT_EQ(s.DefCoreFamily, before.DefCoreFamily);
        EXPECT_EQ(s.DefBobbinStruc, before.DefBobbinStruc);
        EXPECT_EQ(s.DefTurnsDisplay, before.DefTurnsDisplay);
        EXPECT_EQ(s.DefRefPrimary, before.DefRefPrimary);
        EXPECT_EQ(s.DefAmbient, before.DefAmbient);
        EXPECT_EQ(s.SheetSel, before.SheetSel);
        // F5 designs the opened requirement.
        w.runCommand("mnuTaskAuto");
        EXPECT_EQ(box.codes(), std::vector<int>{});
        EXPECT_GT(ctx.Design.SecondaryTable(0, DesignCol::SecTurns), 0.0f);
        box.clear();
    }
    started = {};
    // Settings stored by a program that let such values through load repaired.
    editSettings([](SettingsRecord& s) {
        s.DefCoreFamily = -1;
        s.DefTurnsDisplay = -1;
        s.DefAmbient = -1;
    });
    AppContext again;
    app::Started restarted = app::KolvarModule::Main(again, env());
    ASSERT_TRUE(restarted.window);
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_EQ(again.Settings.DefCoreFamily, 1);
    EXPECT_EQ(again.Settings.DefTurnsDisplay, 1);
    EXPECT_EQ(again.Settings.DefAmbient, 40);
    EXPECT_FALSE(test::box(*restarted.window, "txtType")->text().isEmpty());
    typeDesignableRequirement(*restarted.window);
    restarted.window->runCommand("mnuTaskAuto");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_GT(again.Design.SecondaryTable(0, DesignCol::SecTurns), 0.0f);
}

// A design file whose insulation scheme, build sums or overload hold no usable number opens
// with message 1340 and the design commands then design on it: the scheme comes from the
// insulation library, the sums restart, the overload is the setting's.
TEST_F(DesignFiles, AFileWithNumbersTheDesignCannotUseIsRepairedAndDesigns) {
    MainWindow& w = start();
    typeDesignableRequirement(w);
    dialogs.answerSave(file("good.Vqd"));
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    DesignRecord good;
    ASSERT_TRUE(readDesignFile(file("good.Vqd"), good));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void(DesignRecord&, SettingsRecord&)> craft;
    };
    const std::vector<Case> cases = {
        {"insulation layers not numbers",
         [&](DesignRecord& d, SettingsRecord&) {
             for (int i = 2; i <= 18; ++i) d.IsoThick(i) = nan;
             d.PriIsoBuild = nan;
             d.SecIsoBuild = nan;
         }},
        {"one layer infinite", [&](DesignRecord& d, SettingsRecord&) { d.IsoThick(7) = inf; }},
        {"one layer huge", [](DesignRecord& d, SettingsRecord&) { d.IsoThick(13) = 1e30f; }},
        {"one layer negative", [](DesignRecord& d, SettingsRecord&) { d.IsoThick(1) = -1; }},
        {"overload from the file not a number",
         [&](DesignRecord& d, SettingsRecord& s) {
             d.OverloadPct = nan;
             s.OverloadSel = 2;
         }},
        {"step builds huge with an autotransformer",
         [](DesignRecord& d, SettingsRecord& s) {
             d.PriStepBuild = 1e30f;
             d.SecStepBuild = -1e30f;
             s.AutoTrans = -1;
         }},
    };
    const SettingsRecord settings = ctx.Settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesignRecord bad = good;
        ctx.Settings = settings;
        c.craft(bad, ctx.Settings);
        ASSERT_EQ(writeDesignFile(file("bad.Vqd"), bad), FileSave::Written);
        box.clear();
        dialogs.answerOpen(file("bad.Vqd"));
        w.runCommand("mnuFileOpen");
        EXPECT_EQ(box.codes(), std::vector<int>{1340});
        EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("甲公司"));  // the design is shown
        for (int i = 1; i <= 18; ++i) EXPECT_TRUE(std::isfinite(ctx.Design.IsoThick(i))) << i;
        box.clear();
        w.runCommand("mnuTaskAuto");
        EXPECT_EQ(box.codes(), std::vector<int>{});
        EXPECT_GT(ctx.Design.SecondaryTable(0, DesignCol::SecTurns), 0.0f);
        test::part<app::DesignFileCommands>(w).mnuFileNew_Click();
    }
    ctx.Settings = settings;
    // The damaged scheme was replaced by the library's, whole.
    DesignRecord bad = good;
    bad.IsoThick(5) = nan;
    ASSERT_EQ(writeDesignFile(file("bad.Vqd"), bad), FileSave::Written);
    box.clear();
    dialogs.answerOpen(file("bad.Vqd"));
    w.runCommand("mnuFileOpen");
    for (int i = 1; i <= 18; ++i) EXPECT_EQ(ctx.Design.IsoThick(i), ctx.Caches.IsoLibThick(i)) << i;
}

// A named pipe is never opened: chosen in the Open dialog it is refused with 1333 and the design
// stays; named by a design as its lead-out picture it is told as no picture (1370) and never
// reaches the settings file; named as its sketch it leaves the sketch empty. A regression blocks in open(),
// so a watchdog ends the run instead of letting it hang.
TEST_F(DesignFiles, ANamedPipeIsToldAndNeverOpened) {
    MainWindow& w = start();
    typeRequirement(w);
    dialogs.answerSave(file("pic.Vqd"));
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    const std::string pipe = file("pipe.Vqd");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const test::Watchdog watchdog;

    box.clear();
    dialogs.answerOpen(pipe);
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(box.codes(), std::vector<int>{1333});
    EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("甲公司"));
    EXPECT_EQ(test::part<app::DesignFileCommands>(w).fileName(), "pic.Vqd");

    DesignRecord d;
    ASSERT_TRUE(readDesignFile(file("pic.Vqd"), d));
    d.MarkFigFile = pipe;
    d.SketchSource = 1;
    d.SketchFile = pipe;
    ASSERT_EQ(writeDesignFile(file("pipes.Vqd"), d), FileSave::Written);
    test::part<app::DesignFileCommands>(w).mnuFileNew_Click();
    box.clear();
    dialogs.answerOpen(file("pipes.Vqd"));
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(box.codes(), std::vector<int>{1370});
    EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("甲公司"));  // the open went on
    EXPECT_TRUE(test::part<sheets::TechSheet>(w).sketch()->picture().isNull());
    EXPECT_TRUE(test::control<uikit::PictureBox>(w, "Image1")->picture().isNull());
    EXPECT_NE(ctx.Settings.DefMarkFigFile, pipe);
    // Showing the production sheet again and saving the design write the settings file: it
    // names no pipe, and the next design does not read it.
    w.runCommand("mnuViewMake");
    w.runCommand("mnuViewTech");
    box.clear();
    w.runCommand("mnuFileSave");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    SettingsRecord s;
    ASSERT_TRUE(decodeSettings(kolvar::test::readBytes(path("Data/Kolvar.dat")), s));
    EXPECT_NE(s.DefMarkFigFile, pipe);
    DesignRecord saved;
    ASSERT_TRUE(readDesignFile(file("pipes.Vqd"), saved));
    EXPECT_NE(saved.MarkFigFile, pipe);
}

// A file of `bytes` that takes no room on the disk.
void sparseFile(const std::string& path, uintmax_t bytes) {
    test::writeBytes(path, "head");
    std::filesystem::resize_file(path, bytes);
}

constexpr uintmax_t kGB = uintmax_t{1} << 30;
// What a command that refuses a file "at once" may read in all: the file's head and the window's
// own small reads, far less than any of the files refused here as too large. The load of the
// machine does not change it, as it would change a time.
constexpr uint64_t kNothingOfIt = 64 * 1024;

// No file of any size stalls the window: a design file longer than any design, a remark file
// longer than any remark and a picture file of a gigabyte are refused at once, before their bytes
// are read, and told as too large (1362, 1348, 1360), and what the window showed stays. The files
// are sparse; reading one whole would take gigabytes of memory.
TEST_F(DesignFiles, AFileOfAnySizeIsRefusedAtOnceAndTold) {
    MainWindow& w = start();
    typeRequirement(w);
    dialogs.answerSave(file("good.Vqd"));
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    const std::string good = test::readBytes(file("good.Vqd"));
    sparseFile(file("huge.Vqd"), 3 * kGB);
    // One byte longer than the longest design is no design; a design with bytes of an older,
    // longer file after it still opens.
    test::writeBytes(file("long.Vqd"), good + std::string(maxDesignImageBytes() + 1 - good.size(), '\0'));
    test::writeBytes(file("tail.Vqd"), good + std::string(1000, '\0'));
    sparseFile(file("huge.Dsc"), 2 * kGB);
    test::writeBytes(file("long.Dsc"), std::string(65536, 'a'));
    sparseFile(file("huge.bmp"), kGB);
    const test::Watchdog watchdog;

    const std::string before = encodeDesign(ctx.Design);
    for (const char* name : {"huge.Vqd", "long.Vqd"}) {
        SCOPED_TRACE(name);
        box.clear();
        dialogs.answerOpen(file(name));
        const uint64_t read = test::bytesReadByProcess();
        w.runCommand("mnuFileOpen");
        EXPECT_LT(test::bytesReadByProcess() - read, kNothingOfIt);
        EXPECT_EQ(box.codes(), std::vector<int>{1362});
        EXPECT_EQ(encodeDesign(ctx.Design), before);
        EXPECT_EQ(test::part<app::DesignFileCommands>(w).fileName(), "good.Vqd");
    }
    box.clear();
    dialogs.answerOpen(file("tail.Vqd"));
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_EQ(test::part<app::DesignFileCommands>(w).fileName(), "tail.Vqd");

    // The remark boxes: a file longer than a remark is told and the box keeps its text.
    for (const char* command : {"mnuDscOpen", "mnuMakeDscOpen"}) {
        for (const char* name : {"huge.Dsc", "long.Dsc"}) {
            SCOPED_TRACE(std::string(command) + " " + name);
            auto* remark = test::control<uikit::RemarkBox>(
                w, std::string_view(command) == "mnuDscOpen" ? "txtDsc" : "txtMake");
            remark->setText(QStringLiteral("留下"));
            ctx.clearDesignMark();
            box.clear();
            dialogs.answerOpen(file(name));
            const uint64_t read = test::bytesReadByProcess();
            w.runCommand(QString::fromUtf8(command));
            EXPECT_LT(test::bytesReadByProcess() - read, kNothingOfIt);
            EXPECT_EQ(box.codes(), std::vector<int>{1348});
            EXPECT_EQ(remark->toPlainText(), QStringLiteral("留下"));
            EXPECT_FALSE(ctx.designDirty());
        }
    }

    // A gigabyte chosen as the sketch: told at once, the sketch as it was.
    ctx.Settings.SketchSel = 1;
    box.clear();
    dialogs.answerOpen(file("huge.bmp"));
    const uint64_t read = test::bytesReadByProcess();
    test::mouseClick(test::control<QLabel>(w, QStringLiteral("lblLine")), Qt::LeftButton, QPoint(5, 5));
    EXPECT_LT(test::bytesReadByProcess() - read, kNothingOfIt);
    EXPECT_EQ(box.codes(), std::vector<int>{1360});
    EXPECT_TRUE(test::part<sheets::TechSheet>(w).sketch()->picture().isNull());
}

// A file the user names is told by what is wrong with it, where the user names it. A design or a
// remark file that is there but cannot be read (a read error; no permission, when the tests do
// not run as root) is told as unreadable (1361, 1364), not as missing or damaged, and what the
// window showed stays. A picture whose header claims more pixels than the boxes show, or a file
// of a gigabyte, is told as too large (1360) as the sketch, as the lead-out figure from its menu,
// and when a design names it: it is never decoded.
TEST_F(DesignFiles, AFileIsToldByWhatIsWrongWithIt) {
    MainWindow& w = start();
    typeRequirement(w);
    dialogs.answerSave(file("good.Vqd"));
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    // Reading a process's memory from address 0 fails with an input/output error: a regular
    // file whose read fails, for any user.
    std::vector<std::string> unreadable = {"/proc/self/mem"};
    if (::geteuid() != 0) {
        test::writeBytes(file("locked.Vqd"), test::readBytes(file("good.Vqd")));
        test::writeBytes(file("locked.Dsc"), "锁");
        ::chmod(file("locked.Vqd").c_str(), 0);
        ::chmod(file("locked.Dsc").c_str(), 0);
        unreadable.push_back(file("locked"));
    }
    test::writeBytes(file("huge.png"), test::pngHeader(6000, 6000));
    sparseFile(file("giga.gif"), kGB);
    const test::Watchdog watchdog;

    const std::string before = encodeDesign(ctx.Design);
    for (const std::string& name : unreadable) {
        const bool locked = name != "/proc/self/mem";
        SCOPED_TRACE(name);
        box.clear();
        dialogs.answerOpen(locked ? name + ".Vqd" : name);
        w.runCommand("mnuFileOpen");
        EXPECT_EQ(box.codes(), std::vector<int>{1361});
        EXPECT_EQ(encodeDesign(ctx.Design), before);
        EXPECT_EQ(test::part<app::DesignFileCommands>(w).fileName(), "good.Vqd");
        for (const char* command : {"mnuDscOpen", "mnuMakeDscOpen"}) {
            auto* remark = test::control<uikit::RemarkBox>(
                w, std::string_view(command) == "mnuDscOpen" ? "txtDsc" : "txtMake");
            remark->setText(QStringLiteral("留下"));
            box.clear();
            dialogs.answerOpen(locked ? name + ".Dsc" : name);
            w.runCommand(QString::fromUtf8(command));
            EXPECT_EQ(box.codes(), std::vector<int>{1364}) << command;
            EXPECT_EQ(remark->toPlainText(), QStringLiteral("留下")) << command;
        }
    }

    // Too large: as the sketch, and as the lead-out figure by both figure commands.
    auto& tech = test::part<sheets::TechSheet>(w);
    auto* leadOut = test::control<uikit::PictureBox>(w, "Image1");
    ctx.Settings.SketchSel = 1;
    const int32_t source = ctx.Design.SketchSource;
    for (const char* name : {"huge.png", "giga.gif"}) {
        SCOPED_TRACE(name);
        box.clear();
        dialogs.answerOpen(file(name));
        const uint64_t read = test::bytesReadByProcess();
        test::mouseClick(test::control<QLabel>(w, QStringLiteral("lblLine")), Qt::LeftButton, QPoint(5, 5));
        EXPECT_LT(test::bytesReadByProcess() - read, kNothingOfIt);
        EXPECT_EQ(box.codes(), std::vector<int>{1360});
        EXPECT_TRUE(tech.sketch()->picture().isNull());
        EXPECT_EQ(ctx.Design.SketchSource, source);

        w.runCommand("mnuViewMake");
        const std::string figure = ctx.Design.MarkFigFile;
        const QImage shown = leadOut->picture().toImage();
        for (const char* command : {"mnuMarkFFigChg", "mnuMarkFFigSelf"}) {
            box.clear();
            dialogs.answerOpen(file(name));
            w.runCommand(command);
            EXPECT_EQ(box.codes(), std::vector<int>{1360}) << command;
            EXPECT_EQ(ctx.Design.MarkFigFile, figure) << command;
            EXPECT_NE(ctx.Settings.DefMarkFigFile, file(name)) << command;
            EXPECT_EQ(leadOut->picture().toImage(), shown) << command;
        }
        w.runCommand("mnuViewTech");
    }

    // A design that names them: told when it is opened, the design shown, nothing decoded.
    DesignRecord d;
    ASSERT_TRUE(readDesignFile(file("good.Vqd"), d));
    d.MarkFigFile = file("huge.png");
    d.SketchSource = 1;
    d.SketchFile = file("huge.png");
    ASSERT_EQ(writeDesignFile(file("named.Vqd"), d), FileSave::Written);
    test::part<app::DesignFileCommands>(w).mnuFileNew_Click();
    box.clear();
    dialogs.answerOpen(file("named.Vqd"));
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(box.codes(), (std::vector<int>{1360, 1360}));
    EXPECT_EQ(test::part<app::DesignFileCommands>(w).fileName(), "named.Vqd");
    EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("甲公司"));
    EXPECT_TRUE(tech.sketch()->picture().isNull());
    EXPECT_TRUE(leadOut->picture().isNull());
}

// A save through a symbolic link writes the file the link names and keeps the link: the design
// opened through the link and saved, a remark saved through a link, and the settings file when
// Kolvar.dat is a link.
TEST_F(DesignFiles, SavesThroughALinkWriteTheFileItNamesAndKeepTheLink) {
    MainWindow& w = start();
    typeRequirement(w);
    dialogs.answerSave(file("ACME_2.Vqd"));
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    std::filesystem::create_symlink("ACME_2.Vqd", file("link.Vqd"));
    dialogs.answerOpen(file("link.Vqd"));
    w.runCommand("mnuFileOpen");
    ASSERT_EQ(test::part<app::DesignFileCommands>(w).fileName(), "link.Vqd");
    auto* customer = test::box(w, "txtCtm");
    customer->clear();
    QTest::keyClicks(customer, "ACME");
    box.clear();
    w.runCommand("mnuFileSave");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_TRUE(std::filesystem::is_symlink(file("link.Vqd")));
    DesignRecord saved;
    ASSERT_TRUE(readDesignFile(file("ACME_2.Vqd"), saved));
    EXPECT_EQ(saved.CustomerName + saved.CustomerCode, "ACME");

    // A remark through a link to a file that exists: asked (it replaces that file), written there.
    test::writeBytes(file("notes.Dsc"), "old");
    std::filesystem::create_symlink(file("notes.Dsc"), file("remark.Dsc"));
    test::control<uikit::RemarkBox>(w, "txtDsc")->setText(QStringLiteral("浸漆"));
    box.clear();
    box.answer(MessageAnswer::Yes);
    dialogs.answerSave(file("remark.Dsc"));
    w.runCommand("mnuDscSave");
    EXPECT_EQ(box.codes(), std::vector<int>{0});  // the question 1332
    EXPECT_TRUE(std::filesystem::is_symlink(file("remark.Dsc")));
    EXPECT_EQ(test::readBytes(file("notes.Dsc")), toGbk("浸漆"));

    // The settings file as a link: a save writes the settings where it points.
    const std::string settings = path("Data/Kolvar.dat");
    std::filesystem::rename(settings, file("Kolvar.dat"));
    std::filesystem::create_symlink(file("Kolvar.dat"), settings);
    ctx.Settings.UserDir = folder.str() + "/";
    ctx.Settings.FileSeqNo = 41;
    box.clear();
    w.runCommand("mnuFileSave");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_TRUE(std::filesystem::is_symlink(settings));
    SettingsRecord s;
    ASSERT_TRUE(decodeSettings(test::readBytes(file("Kolvar.dat")), s));
    EXPECT_EQ(s.FileSeqNo, 41);
}

// One check says whether a save replaces something: a named pipe at the name that Save makes for
// a new design is asked about (1332) as Save As asks about it, and No leaves the pipe and shows
// the save dialog. Nothing opens the pipe, so a regression ends at the watchdog.
TEST_F(DesignFiles, ANamedPipeAtTheGeneratedNameIsAskedAboutAsSaveAsAsks) {
    MainWindow& w = start();
    typeRequirement(w);
    ctx.Settings.FileNameMode = 0;
    ctx.Settings.FileNameFormat = 7;
    ctx.Settings.FileNameHead = "P";
    ctx.Settings.FileNameLink = "(无)";
    ctx.Settings.FileSeqNo = 5;
    ASSERT_EQ(::mkfifo(file("P5.Vqd").c_str(), 0600), 0);
    const test::Watchdog watchdog;
    struct Step {
        const char* command;
        int32_t seq;  // the counter before the command: the name it makes is P and seq + 0
    };
    for (const Step& step : {Step{"mnuFileSave", 5}, Step{"mnuFileSaveAs", 5}}) {
        SCOPED_TRACE(step.command);
        ctx.Settings.FileSeqNo = step.seq;
        box.clear();
        box.answer(MessageAnswer::No);
        if (std::string_view(step.command) == "mnuFileSaveAs") dialogs.answerSave(file("P5.Vqd"));
        dialogs.answerSave(std::nullopt);  // after No, the dialog again: cancelled
        w.runCommand(QString::fromUtf8(step.command));
        ASSERT_EQ(box.shown().size(), 1u);
        EXPECT_EQ(box.shown()[0].text, " 同名文件已经存在。覆盖该文件吗？ ");
        EXPECT_EQ(std::filesystem::status(file("P5.Vqd")).type(), std::filesystem::file_type::fifo);
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

// The production remark's "打开备注文件" proposes, after a design was opened, a remark file of the
// design's name, never the design's own file, as its save does.
TEST_F(DesignFiles, TheProductionRemarkOpenProposesARemarkNameAfterADesignWasOpened) {
    MainWindow& w = start();
    typeRequirement(w);
    dialogs.answerSave(file("X.Vqd"));
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    dialogs.answerOpen(file("X.Vqd"));
    w.runCommand("mnuFileOpen");
    test::writeBytes(file("X.Dsc"), toGbk("浸漆两次"));
    dialogs.answerOpen(std::nullopt);
    w.runCommand("mnuMakeDscOpen");
    EXPECT_EQ(dialogs.calls().back().request.title, "打开备注文件");
    EXPECT_EQ(dialogs.calls().back().request.fileName, file("X.Dsc"));
    // Accepted as proposed, the remark file is read and the design file stays what it was.
    auto* make = test::control<uikit::RemarkBox>(w, "txtMake");
    dialogs.answerOpen(file("X.Dsc"));
    w.runCommand("mnuMakeDscOpen");
    EXPECT_EQ(make->toPlainText(), QStringLiteral("浸漆两次"));
}

// Values no transformer has (a winding's voltage or current of 1e30, 3.4e38 or a denormal) in a
// design file are told at Open as the row's invalid value, and again by F5, never as a computing
// error of the program (1316).
TEST_F(DesignFiles, AWindingValueNoTransformerHasIsToldAsTheRowsValue) {
    MainWindow& w = start();
    typeDesignableRequirement(w);
    dialogs.answerSave(file("good.Vqd"));
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    DesignRecord good;
    ASSERT_TRUE(readDesignFile(file("good.Vqd"), good));
    struct Case {
        bool primary;
        int row;
        int col;
        float value;
        int code;
    };
    const Case cases[] = {
        {false, 0, DesignCol::SecVolt, 1e30f, 1007},   {false, 0, DesignCol::SecCur, 3.4e38f, 1008},
        {false, 0, DesignCol::SecCur, 1.4e-42f, 1008}, {false, 1, DesignCol::SecVolt, 1e30f, 1341},
        {true, 0, DesignCol::PriVolt, 3.4e38f, 1003},  {true, 0, DesignCol::PriVolt, 1.4e-42f, 1003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.primary ? "primary " : "secondary ") << c.row << " col "
                                        << c.col << " = " << c.value);
        DesignRecord bad = good;
        (c.primary ? bad.PrimaryTable : bad.SecondaryTable)(c.row, c.col) = c.value;
        ASSERT_EQ(writeDesignFile(file("bad.Vqd"), bad), FileSave::Written);
        box.clear();
        dialogs.answerOpen(file("bad.Vqd"));
        w.runCommand("mnuFileOpen");
        EXPECT_EQ(box.codes(), std::vector<int>{c.code});
        box.clear();
        w.runCommand("mnuTaskAuto");
        EXPECT_EQ(box.codes(), std::vector<int>{c.code});
        test::part<app::DesignFileCommands>(w).mnuFileNew_Click();
    }
}

}  // namespace
