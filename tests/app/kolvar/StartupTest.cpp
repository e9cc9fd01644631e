#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QtTest/QTest>
#include <functional>
#include <utility>
#include <vector>

#include "app/kolvar/MainWindowFixture.h"
#include "support/DesignMark.h"
#include "uikit/Colors.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::app::StartOutcome;
using kolvar::test::markDesignChanged;
using kolvar::test::readBytes;
using kolvar::test::writeBytes;
namespace fs = std::filesystem;

namespace {

bool anyMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmTech") && w->isVisible()) return true;
    return false;
}

}  // namespace

class StartupTest : public kolvar::test::MainWindowFixture {
protected:
    void expectReportedAndStarted(const MainWindow& w, int code) {
        ASSERT_EQ(box.codes(), std::vector<int>{code});
        EXPECT_NE(box.shown().at(0).text.find(std::string(catalogText(code))), std::string::npos);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(test::part<app::DesignFileCommands>(w).recentSection(), QStringLiteral("EV4"));
        EXPECT_EQ(ctx.LastMessageCode, 0);
    }
};

TEST_F(StartupTest, MissingSettingsFileShows2014AndEndsBeforeAnyWindow) {
    fs::remove(path("Data/Kolvar.dat"));
    bool prepared = false;
    prepare = [&](MainWindow&) { prepared = true; };
    app::Started s = start();
    EXPECT_EQ(s.outcome, StartOutcome::SettingsMissing);
    EXPECT_FALSE(s.window);
    EXPECT_FALSE(prepared);
    EXPECT_FALSE(anyMainWindow());
    EXPECT_EQ(box.codes(), std::vector<int>{2014});
    EXPECT_EQ(box.shown().at(0).title, " 文件丢失错误");
    EXPECT_EQ(ctx.LastMessageCode, 0);
}

// A settings file that is there but cannot be read is told by its cause (2016) and ends the start
// before any window, as a missing one does: the program never runs on settings it did not read,
// so nothing it does later writes its defaults over the user's file, which keeps its bytes. A read
// that fails for any user stands in for no read permission (mode 000, or write-only), which only
// an ordinary user is refused.
TEST_F(StartupTest, ASettingsFileThatCannotBeReadShows2016AndEndsBeforeAnyWindow) {
    const std::string file = path("Data/Kolvar.dat");
    const std::string bytes = readBytes(file);
    std::vector<std::pair<const char*, std::function<void()>>> ways = {{"a read error", [&] {
                                                                            fs::remove(file);
                                                                            fs::create_symlink(
                                                                                "/proc/self/mem", file);
                                                                        }}};
    if (geteuid() != 0) {
        for (const fs::perms mode : {fs::perms::none, fs::perms::owner_write})
            ways.emplace_back(mode == fs::perms::none ? "mode 000" : "write-only", [&, mode] {
                fs::remove(file);
                writeBytes(file, bytes);
                fs::permissions(file, mode);
            });
    }
    for (const auto& [what, make] : ways) {
        SCOPED_TRACE(what);
        make();
        box.clear();
        AppContext fresh;
        app::Started s = app::KolvarModule::Main(fresh, env());
        EXPECT_EQ(s.outcome, StartOutcome::SettingsUnreadable);
        EXPECT_FALSE(s.window);
        EXPECT_FALSE(anyMainWindow());
        ASSERT_EQ(box.codes(), std::vector<int>{2016});
        EXPECT_EQ(box.shown().at(0).title, " 错误提示");
        EXPECT_EQ(fresh.LastMessageCode, 0);
        if (!fs::is_symlink(file)) {
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(readBytes(file), bytes);
        }
    }
}

// A settings file that ends early is told (2017), and the start goes on with what it held, the
// rest repaired: the company and the counters it held are there. The start itself writes nothing
// over it; the next save of the settings writes the whole record.
TEST_F(StartupTest, AnIncompleteSettingsFileIsToldAndTheStartGoesOn) {
    editSettings([](SettingsRecord& s) {
        s.CompanyName = "科尔瓦";
        s.FileSeqNo = 2;
        s.OrderNoFormat = "日期/序号";
    });
    const std::string whole = readBytes(path("Data/Kolvar.dat"));
    const std::string cut = whole.substr(0, whole.size() / 2);  // past the company, before the end
    writeBytes(path("Data/Kolvar.dat"), cut);
    MainWindow& w = run();
    expectReportedAndStarted(w, 2017);
    EXPECT_EQ(box.shown().at(0).title, " 文件修改错误");
    EXPECT_EQ(ctx.Settings.CompanyName, "科尔瓦");
    EXPECT_EQ(ctx.Settings.FileSeqNo, 2);
    EXPECT_EQ(readBytes(path("Data/Kolvar.dat")), cut);
    box.clear();
    dialogs.answerSave(aside / "plan.Vqd");
    w.runCommand("mnuFileSaveAs");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    SettingsRecord back;
    ASSERT_TRUE(decodeSettings(readBytes(path("Data/Kolvar.dat")), back));
    EXPECT_EQ(back.CompanyName, "科尔瓦");
    EXPECT_EQ(back.FileSeqNo, 2);
}

TEST_F(StartupTest, MissingWireLibraryShows2001AndEndsBeforeTheRecentFiles) {
    fs::remove(path("Lib/LineLib.mdb"));
    bool recentBuilt = true;
    bool ended = false;
    prepare = [&](MainWindow& w) {
        // The recent-file step names the registry section first; at the end it has not.
        QObject::connect(&w, &MainWindow::programEnded, [&, pw = &w] {
            ended = true;
            recentBuilt = !test::part<app::DesignFileCommands>(*pw).recentSection().isEmpty();
        });
    };
    app::Started s = start();
    EXPECT_EQ(s.outcome, StartOutcome::WireLibMissing);
    EXPECT_FALSE(s.window);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(recentBuilt);
    ASSERT_FALSE(box.codes().empty());
    EXPECT_EQ(box.codes().back(), 2001);
    EXPECT_FALSE(anyMainWindow());
}

TEST_F(StartupTest, MissingInsulationLibraryShows2002With2003AndStartUpGoesOn) {
    fs::remove(path("Lib/IsoMLib.mdb"));
    MainWindow& w = run();
    const bool recentBuilt = test::part<app::DesignFileCommands>(w).recentSection() == QStringLiteral("EV4");
    EXPECT_EQ(box.codes(), std::vector<int>{2002});
    const MessageBoxRequest& m = box.shown().at(0);
    EXPECT_NE(m.text.find(std::string(catalogText(2003))), std::string::npos);
    EXPECT_EQ(m.title, " 数据库文件丢失错误");
    EXPECT_TRUE(recentBuilt);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.shownSheet(), app::Sheet::Tech);
    EXPECT_EQ(ctx.LastMessageCode, 0);
    EXPECT_TRUE(ctx.IsoDataSys);
}

TEST_F(StartupTest, ScreenBelow1024By768EndsWith2012) {
    struct Case {
        QSize screen;
        StartOutcome outcome;
    };
    const Case cases[] = {{{1023, 768}, StartOutcome::SmallScreen},
                          {{1024, 767}, StartOutcome::SmallScreen},
                          {{800, 600}, StartOutcome::SmallScreen},
                          {{1024, 768}, StartOutcome::Running},
                          {{2560, 1440}, StartOutcome::Running}};
    for (const Case& c : cases) {
        box.clear();
        AppContext fresh;
        app::StartEnv e = env();
        e.window.screenPixels = c.screen;
        app::Started s = app::KolvarModule::Main(fresh, e);
        EXPECT_EQ(s.outcome, c.outcome) << c.screen.width() << "x" << c.screen.height();
        if (c.outcome == StartOutcome::SmallScreen) {
            ASSERT_EQ(box.shown().size(), 1u);
            const MessageBoxRequest& m = box.shown().at(0);
            EXPECT_EQ(m.text, std::string(catalogText(2012)) + "\r\n\r\n" + std::string(catalogText(2013)) +
                                  "\r\n\r\n");
            EXPECT_EQ(m.title, " " + std::string(catalogText(1919)));
            EXPECT_FALSE(s.window);
        } else {
            EXPECT_TRUE(s.window);
        }
    }
}

TEST_F(StartupTest, SecondInstanceGets2000AndTheFirstKeepsRunning) {
    MainWindow& first = run();
    AppContext other;
    app::Started second = app::KolvarModule::Main(other, env());
    EXPECT_EQ(second.outcome, StartOutcome::SecondInstance);
    EXPECT_FALSE(second.window);
    ASSERT_FALSE(box.shown().empty());
    EXPECT_EQ(box.shown().back().text, std::string(catalogText(2000)));
    EXPECT_EQ(box.shown().back().title, " 重复加载提示");
    EXPECT_TRUE(first.isVisible());
    // Once the first has ended, the program starts again.
    started = {};
    AppContext again;
    EXPECT_EQ(app::KolvarModule::Main(again, env()).outcome, StartOutcome::Running);
}

TEST_F(StartupTest, CloseQuestionNoKeepsTheDesignYesEndsAndNothingIsWritten) {
    MainWindow& w = run();
    const std::string settingsBefore = readBytes(path("Data/Kolvar.dat"));
    markDesignChanged(ctx);
    ctx.Design.CustomerName = "客户甲";
    bool ended = false;
    QObject::connect(&w, &MainWindow::programEnded, [&] { ended = true; });

    box.answer(MessageAnswer::No);
    test::action(w, QStringLiteral("mnuFileExit"))->trigger();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(w.ended());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ctx.Design.CustomerName, "客户甲");
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, std::string(catalogText(1080)));
    EXPECT_EQ(box.shown()[0].title, "数据保存提示");  // no leading blank
    EXPECT_EQ(box.shown()[0].buttons, MessageButtons::YesNo);

    box.answer(MessageAnswer::Yes);
    w.close();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(w.ended());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(readBytes(path("Data/Kolvar.dat")), settingsBefore);
    size_t designs = 0;
    for (const auto& e : fs::directory_iterator(path("User"))) designs += e.path().extension() == ".Vqd";
    EXPECT_EQ(designs, 0u);
    // The window position went to the registry, in twips.
    EXPECT_EQ(registry.GetSetting("Kolvar", "Settings", "MainLeft").toInt(), w.frameGeometry().x() * 15);
    EXPECT_EQ(registry.GetSetting("Kolvar", "Settings", "MainWidth").toInt(), w.frameGeometry().width() * 15);
}

TEST_F(StartupTest, CleanDesignClosesWithoutAQuestionAndMinimisedWritesNoPosition) {
    MainWindow& w = run();
    w.showMinimized();
    w.close();
    EXPECT_TRUE(w.ended());
    EXPECT_TRUE(box.shown().empty());
    if (w.isMinimized()) {
        EXPECT_TRUE(registry.GetSetting("Kolvar", "Settings", "MainLeft").isEmpty());
    }
}

TEST_F(StartupTest, BoxesGridsAndTogglesAreFilledFromTheSettings) {
    editSettings([](SettingsRecord& s) {
        s.DefCoreFamily = 2;
        s.DefStaticShield = 0;
        s.CompanyName = "  一二三四五六七八九十一二三四五六七八九  ";  // 19 characters
        s.LastRegul = "15";
        s.LastCoreSpec = "EI48";
        s.LastStackThick = "24";
        s.LastBobbinStruc = "抽屉式";
        s.LastWeight = "800";
        s.LastOrderNo = "1234567890123456789";  // 19 narrow characters
        s.LastSafety(0) = "F";
        s.LastSafety(6) = "绝缘电阻";
        s.LastSafety(11) = "100M";
        s.SheetSel = 1;
        s.PriCombSel = -1;
        s.LineDiaLock = 0;
    });
    MainWindow& w = run();
    const SettingsRecord& s = ctx.Settings;
    const std::pair<const char*, const std::string*> boxes[] = {
        {"txtBio", &s.LastRegul},
        {"txtFrq", &s.LastFrequency},
        {"txtCurNo", &s.LastNoLoadCur},
        {"txtIrLib", &s.LastCoreMat},
        {"txtB", &s.LastFlux},
        {"txtJY", &s.LastPriDensity},
        {"txtJF", &s.LastSecDensity},
        {"txtIrSpecE", &s.LastCoreSpec},
        {"txtIrWidthE", &s.LastStackThick},
        {"txtStrucE", &s.LastBobbinStruc},
        {"txtMatelE", &s.LastBobbinMat},
        {"txtLeadMode", &s.LastLeadMode},
        {"txtLineLength", &s.LastLeadLength},
        {"txtWeitE", &s.LastWeight},
        {"txtLenE", &s.LastLength},
        {"txtWidE", &s.LastWidth},
        {"txtHeiE", &s.LastHeight},
        {"txtSafe", &s.LastSafetyStd},
    };
    for (const auto& [name, text] : boxes)
        EXPECT_EQ(test::box(w, QString::fromUtf8(name))->text().toStdString(), *text) << name;
    // The order number is clipped to 1700 twips (18 narrow characters), in the box and the settings.
    EXPECT_EQ(test::box(w, "txtNumber")->text(), QStringLiteral("123456789012345678"));
    EXPECT_EQ(s.CurOrderNo, "123456789012345678");
    // The structure box set the structure of the settings and the design.
    EXPECT_EQ(s.DefBobbinStruc, 3);
    EXPECT_EQ(ctx.Design.BobbinStruc, 3);
    // Family 2: its type text, the status bar, its insulation configuration and core data.
    EXPECT_EQ(test::box(w, "txtType")->text(), QStringLiteral("EI型单相变压器(常用)"));
    EXPECT_EQ(test::panelText(w, 2), QStringLiteral("设计EI型单相变压器(常用)"));
    EXPECT_EQ(ctx.Design.CoreFamily, 2);
    EXPECT_EQ(ctx.Design.IsoTable, s.IsoCfgEIF);
    EXPECT_GT(ctx.Caches.CoreRefCount, 0);
    EXPECT_GT(ctx.Caches.PriLineData(0, 5), 0.0f);
    EXPECT_GT(ctx.Caches.GradeData(0, 0), 0.0f);
    // Safety grid: captions stay, columns 1 to 3 come from the settings.
    uikit::FlexGrid* safety = test::grid(w, "MSFlexGrid4");
    EXPECT_EQ(safety->TextMatrix(0, 0), QStringLiteral("绝缘等级"));
    EXPECT_EQ(safety->TextMatrix(0, 1), QStringLiteral("F"));
    EXPECT_EQ(safety->TextMatrix(1, 2), QStringLiteral("绝缘电阻"));
    EXPECT_EQ(safety->TextMatrix(1, 3), QStringLiteral("100M"));
    EXPECT_EQ(safety->cellAlignment(1, 3), uikit::FlexGrid::AlignCenterCenter);
    // Heading: the trimmed company name cut to 18 characters.
    EXPECT_EQ(test::control<QLabel>(w, "lblFloat")->text(),
              QStringLiteral("一二三四五六七八九十一二三四五六七八"));
    auto* title = test::control<QLabel>(w, "lblName");
    EXPECT_EQ(test::control<QLabel>(w, "lblFloat")->geometry().right() + 1, title->x());
    // Limits off; shield off with a grey, disabled shield grid.
    EXPECT_FALSE(test::control<QCheckBox>(w, "Check2E")->isChecked());
    EXPECT_FALSE(test::box(w, "txtWeitE")->isEnabled());
    EXPECT_EQ(test::box(w, "txtWeitE")->backColor(), uikit::kGreyCell);
    EXPECT_EQ(ctx.Design.OtherLimits, 0);
    EXPECT_FALSE(test::control<QCheckBox>(w, "Check1_1")->isChecked());
    EXPECT_FALSE(test::grid(w, "MSFlexGrid2")->isEnabled());
    EXPECT_EQ(test::grid(w, "MSFlexGrid2")->cellBackColor(1, 3), uikit::kGreyCell);
    // The toggles show what the settings hold.
    EXPECT_EQ(test::toolButton(w, "铁心")->property("picture").toInt(), 16);
    EXPECT_EQ(test::toolButton(w, "铁心")->toolTip(), QStringLiteral("黑片"));
    EXPECT_EQ(test::toolButton(w, "绕组")->property("picture").toInt(), 19);
    EXPECT_EQ(test::toolButton(w, "线径")->property("picture").toInt(), 17);
    EXPECT_FALSE(test::action(w, "mnuFDataSelUser")->isEnabled());
}

TEST_F(StartupTest, AnEmptyCompanyNameLeavesTheHeadingLabelEmpty) {
    editSettings([](SettingsRecord& s) { s.CompanyName = "   "; });
    MainWindow& w = run();
    EXPECT_TRUE(test::control<QLabel>(w, "lblFloat")->text().isEmpty());
    EXPECT_EQ(test::control<QLabel>(w, "lblName")->text(), QStringLiteral("变压器技术数据"));
}

TEST_F(StartupTest, AStoredShieldTicksTheBoxWhichSavesAndRepaintsBothShieldGrids) {
    editSettings([](SettingsRecord& s) { s.DefStaticShield = -1; });
    MainWindow& w = run();
    EXPECT_TRUE(test::control<QCheckBox>(w, "Check1_1")->isChecked());
    EXPECT_TRUE(box.shown().empty());
    for (const char* g : {"MSFlexGrid2", "MSFlexGrid8"}) {
        EXPECT_TRUE(test::grid(w, g)->isEnabled()) << g;
        EXPECT_EQ(test::grid(w, g)->cellBackColor(0, 0), uikit::kSysWindowBackground) << g;
        EXPECT_EQ(test::grid(w, g)->cellBackColor(1, 1), static_cast<uint32_t>(ctx.Design.ShieldLeadColor(1)))
            << g;
    }
    // Unticking greys both grids and writes the flag to the settings file at once.
    test::control<QCheckBox>(w, "Check1_1")->setChecked(false);
    EXPECT_EQ(ctx.Design.StaticShield, 0);
    EXPECT_FALSE(test::grid(w, "MSFlexGrid8")->isEnabled());
    EXPECT_EQ(test::grid(w, "MSFlexGrid8")->cellBackColor(1, 5), uikit::kGreyCell);
    EXPECT_EQ(test::grid(w, "MSFlexGrid8")->Row(), 1);
    EXPECT_EQ(test::grid(w, "MSFlexGrid8")->Col(), 5);
    SettingsRecord onDisk;
    ASSERT_TRUE(decodeSettings(readBytes(path("Data/Kolvar.dat")), onDisk));
    EXPECT_EQ(onDisk.DefStaticShield, 0);
}

// A settings file that cannot be written is told once, and the program goes on.
TEST_F(StartupTest, AFailedSettingsSaveIsToldOnceAndTheProgramGoesOn) {
    MainWindow& w = run();
    ASSERT_TRUE(box.shown().empty());
    // The data folder's settings file becomes a folder: no write can replace it, not even root's.
    fs::remove(path("Data/Kolvar.dat"));
    fs::create_directory(path("Data/Kolvar.dat"));
    auto* shield = test::control<QCheckBox>(w, "Check1_1");
    shield->setChecked(!shield->isChecked());
    shield->setChecked(!shield->isChecked());
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown().at(0).title, "数据保存提示");
    EXPECT_NE(box.shown().at(0).text.find("1335"), std::string::npos);
    EXPECT_NE(box.shown().at(0).text.find(std::string(catalogText(1335))), std::string::npos);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ctx.LastMessageCode, 0);
}

// A wire table or an insulation configuration that the libraries lack is reported at start-up
// (the designs would otherwise run on formula wires priced 0, or without layer thicknesses),
// and start-up goes on to its end.

TEST_F(StartupTest, AWireTableMissingAtStartUpIsReportedAndStartUpGoesOn) {
    editSettings([](SettingsRecord& s) { s.DefPriLineLib = "NoSuchWires"; });
    MainWindow& w = run();
    expectReportedAndStarted(w, 1315);
}

TEST_F(StartupTest, AnInsulationConfigurationMissingAtStartUpIsReportedAndStartUpGoesOn) {
    editSettings([](SettingsRecord& s) { s.IsoCfgEI = s.IsoCfgEIF = s.IsoCfgGEB = "NoSuchCfg"; });
    MainWindow& w = run();
    expectReportedAndStarted(w, 1315);
}

// A core reference file that the start could not load, missing or refused by the files' rule,
// is told at the start and then at each design, by its name and in the same words: not as the
// bobbin table or the core size that the core data it leaves empty would make of it. Once the
// file is back, the next design designs.
class CoreReferenceFileTest : public kolvar::test::DesignFolderFixture {
protected:
    void expectToldByItsNameAtEveryDesign(int code) {
        MainWindow& w = runForTyping(folder);
        ASSERT_EQ(box.codes(), std::vector<int>{code});
        const std::string told = box.shown().at(0).text;
        EXPECT_NE(told.find("EI.dat"), std::string::npos) << told;
        for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}) {
            SCOPED_TRACE(key - Qt::Key_F1 + 1);
            box.clear();
            QTest::keyClick(test::box(w, "txtCtm"), key);
            ASSERT_EQ(box.codes(), std::vector<int>{code});
            EXPECT_EQ(box.shown().at(0).text, told);
            EXPECT_NE(w.shownSheet(), app::Sheet::Emul);
            EXPECT_FALSE(ctx.designDirty());
        }
        box.clear();
        writeBytes(path("Data/EI.dat"), shipped);
        typeTwoSecondaries(w);
        QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F5);
        EXPECT_EQ(box.codes(), std::vector<int>{});
        EXPECT_EQ(w.shownSheet(), app::Sheet::Emul);
    }
    const std::string shipped = readBytes(path("Data/EI.dat"));
};

TEST_F(CoreReferenceFileTest, AMissingOneIsToldByItsNameAtEveryDesign) {
    fs::remove(path("Data/EI.dat"));
    expectToldByItsNameAtEveryDesign(msg::EiRefMissing);
}

TEST_F(CoreReferenceFileTest, ADamagedOneIsToldByItsNameAtEveryDesign) {
    std::string damaged = shipped;
    damaged[4] = 7;  // the first record's size name longer than a slot holds
    writeBytes(path("Data/EI.dat"), damaged);
    expectToldByItsNameAtEveryDesign(msg::LibraryDamaged);
}

// An empty file, and one cut inside a record, are as damaged as a record that cannot be read: not
// passed over at the start to end each automatic design in "no candidate core".
TEST_F(CoreReferenceFileTest, AnEmptyOneIsToldByItsNameAtEveryDesign) {
    writeBytes(path("Data/EI.dat"), "");
    expectToldByItsNameAtEveryDesign(msg::LibraryDamaged);
}

TEST_F(CoreReferenceFileTest, ATruncatedOneIsToldByItsNameAtEveryDesign) {
    writeBytes(path("Data/EI.dat"), shipped.substr(0, shipped.size() - 30));
    expectToldByItsNameAtEveryDesign(msg::LibraryDamaged);
}

TEST_F(StartupTest, PictureLibrariesAreCopiedInTheProgramFolderAndAReadOnlyFolderDoesNotStopStartUp) {
    // The staged folder holds both libraries: take the colour one away to see the bare copy made.
    fs::remove(path("KLVC.dll"));
    writeBytes(path("KLVC"), "colour");
    writeBytes(path("KLVBW"), "mono");
    writeBytes(path("KLVBW.dll"), "kept");
    writeBytes(path("Kolvar4"), "k4");
    {
        MainWindow& w = run();
        (void)w;
    }
    EXPECT_EQ(readBytes(path("KLVC.dll")), "colour");
    EXPECT_EQ(readBytes(path("KLVBW.dll")), "kept");
    EXPECT_EQ(readBytes(path("Kolvar4.dll")), "k4");
    started = {};

    // A read-only program folder: nothing can be copied, start-up goes on.
    test::ProgramCopy ro;
    fs::remove(ro.dir() / "KLVC.dll");
    writeBytes(ro.dir() / "KLVC", "colour");
    fs::permissions(ro.dir(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    AppContext other;
    app::StartEnv e = env();
    e.programDir = ro.dir().string();
    app::Started s = app::KolvarModule::Main(other, e);
    EXPECT_EQ(s.outcome, StartOutcome::Running);
    if (geteuid() != 0) {  // root writes anyway
        EXPECT_FALSE(fs::exists(ro.dir() / "KLVC.dll"));
    }
    s = {};
    fs::permissions(ro.dir(), fs::perms::owner_all, fs::perm_options::add);
}
