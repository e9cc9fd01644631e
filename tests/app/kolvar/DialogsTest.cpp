// The main window's dialogs and companion programs, driven through the window's commands on a
// copy of the program folder: the tools menu with a fake Tabulo, the about box, the print
// settings, what the options' store reaches in the window, the design popup's commands, the
// bobbin item and the user-material dialog through the engine's host, and the desktop file type.
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QToolBar>
#include <QtTest/QTest>
#include <filesystem>

#include "app/kolvar/AboutBox.h"
#include "app/kolvar/DialogCommands.h"
#include "app/kolvar/FileType.h"
#include "app/kolvar/MainWindowFixture.h"
#include "app/kolvar/PrintSetDialog.h"
#include "app/kolvar/WindowEngineHost.h"
#include "db/Database.h"
#include "engdata/ui/BobbinSelDialog.h"
#include "engdata/ui/UserMaterialDialog.h"
#include "entry/LeadMarking.h"
#include "options/ui/DesignOptionsMenu.h"
#include "options/ui/OptionsDialog.h"
#include "sheets/ui/TechSheet.h"
#include "shell/DesignFile.h"
#include "shell/EditorTokens.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::test {
namespace {

namespace fs = std::filesystem;
using app::MainWindow;

class Dialogs : public MainWindowFixture {
protected:
    // Starts with the dialog seams: each dialog shown goes to `drive`, which acts on it and
    // may close it; the result is the dialog's.
    MainWindow& runWith() {
        app::StartEnv e = env();
        if (!programDir.empty()) e.programDir = programDir;
        e.window.runDialog = [this](QDialog& d) {
            ++dialogsShown;
            if (drive) drive(d);
            return d.result();
        };
        e.window.openUrl = [this](const QUrl& u) { urls << u; };
        e.window.printerNames = [] { return QStringList{"Alpha", "Beta"}; };
        e.window.defaultPrinter = [] { return QStringLiteral("Alpha"); };
        e.dataHome = QString::fromStdString(aside / "share");
        started = app::KolvarModule::Main(ctx, e);
        EXPECT_EQ(started.outcome, app::StartOutcome::Running) << codesText();
        if (!started.window) throw std::runtime_error("the main window did not start");
        box.clear();
        return *started.window;
    }
    std::function<void(QDialog&)> drive;
    std::string programDir;  // empty: the program copy's own folder
    int dialogsShown = 0;
    QList<QUrl> urls;
};

std::string readText(const std::string& path) {
    return readBytes(path);
}

// ---- tools menu ----

TEST_F(Dialogs, EachEditorItemStartsTabuloWithItsOwnToken) {
    const std::string log = aside / "tokens.txt";
    writeBytes(path("Tabulo"), "#!/bin/sh\necho \"$0 $1\" >> '" + log + "'\n");
    fs::permissions(path("Tabulo"), fs::perms::owner_all);
    MainWindow& w = runWith();
    const std::pair<const char*, EditorKind> items[] = {
        {"mnuToolsIron", EditorKind::CorePrice},      {"mnuToolsBobbinEdit", EditorKind::Bobbin},
        {"mnuToolsLineEdit", EditorKind::Wire},       {"mnuToolsColorEdit", EditorKind::Colour},
        {"mnuToolsOtherCost", EditorKind::OtherCost}, {"mnuToolsNormalEdit", EditorKind::General},
    };
    std::string expected;
    for (const auto& [action, kind] : items) {
        ASSERT_TRUE(test::action(w, action)->isEnabled()) << action;
        test::action(w, action)->trigger();
        expected += path("Tabulo") + " " + std::string(editorToken(kind)) + "\n";
        // The program is not waited for; the test waits for its line.
        QElapsedTimer t;
        t.start();
        while (readText(log).size() < expected.size() && t.elapsed() < test::kHangGuardMs)
            QThread::msleep(20);
    }
    EXPECT_EQ(readText(log), expected);
    EXPECT_TRUE(box.shown().empty());
}

TEST_F(Dialogs, TabuloMissingOrNotStartableShows1336) {
    MainWindow& w = runWith();
    fs::remove(path("Tabulo"));  // the staged program folder carries the real one
    test::action(w, "mnuToolsLineEdit")->trigger();
    ASSERT_EQ(box.codes(), std::vector<int>{1336});
    EXPECT_EQ(box.shown()[0].title, " 文件丢失错误");
    EXPECT_NE(box.shown()[0].text.find("找不到或无法启动库编辑程序 Tabulo！"), std::string::npos);
    // Present but not a program.
    writeBytes(path("Tabulo"), "not a program");
    fs::permissions(path("Tabulo"), fs::perms::owner_read | fs::perms::owner_write);
    test::action(w, "mnuToolsIron")->trigger();
    EXPECT_EQ(box.codes(), (std::vector<int>{1336, 1336}));
}

TEST_F(Dialogs, AmperoMissingShowsTheThreeParagraphs) {
    MainWindow& w = runWith();
    test::action(w, "mnuToolsAmpero")->trigger();
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text,
              "找不到\"整流变压器功率计算软件\"\r\n\r\n如果您有该软件，请复制到当前目录，如果没有，\r\n\r\n请"
              "与Ostrel科技联系。");
    EXPECT_EQ(box.shown()[0].title, " 软件添置提示");
}

// ---- about box ----

TEST_F(Dialogs, AboutBoxShowsTheVersionHandsOnLinksAndClosesOnADoubleClick) {
    EXPECT_EQ(app::versionText(4, 0, 0), "4.0.0");
    MainWindow& w = runWith();
    drive = [&](QDialog& d) {
        auto& about = dynamic_cast<app::AboutBox&>(d);
        EXPECT_EQ(test::control<QLabel>(about, "lblTitle_0")->text(), "4.0.0");
        EXPECT_TRUE(about.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(about.windowFlags().testFlag(Qt::Tool));  // not in the taskbar
        EXPECT_EQ(about.x(), (1280 - about.width()) / 2);
        EXPECT_EQ(about.y(), static_cast<int>((1024 - about.height()) * 0.3));
        about.show();
        // Hover underlines one link at a time.
        sendMouse(about.webLink(), QEvent::MouseMove, Qt::NoButton, {5, 5});
        EXPECT_TRUE(about.webLink()->font().underline());
        sendMouse(about.mailLink(), QEvent::MouseMove, Qt::NoButton, {5, 5});
        EXPECT_FALSE(about.webLink()->font().underline());
        EXPECT_TRUE(about.mailLink()->font().underline());
        mouseClick(about.webLink(), Qt::LeftButton, {5, 5});
        mouseClick(about.mailLink(), Qt::LeftButton, {5, 5});
        // A single click on a picture does nothing; a double-click closes.
        QLabel* image = test::control<QLabel>(about, "Image2");
        mouseClick(image, Qt::LeftButton, {5, 5});
        EXPECT_TRUE(about.isVisible());
        sendMouse(image, QEvent::MouseButtonDblClick, Qt::LeftButton, {5, 5});
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), QDialog::Accepted);
    };
    test::action(w, "mnuHelpAbout")->trigger();
    EXPECT_EQ(dialogsShown, 1);
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0].toString(), QString::fromUtf8(app::kMakerWeb));
    EXPECT_EQ(urls[1].toString(), QStringLiteral("mailto:") + QString::fromUtf8(app::kMakerMail));
}

// ---- print settings ----

TEST_F(Dialogs, PrintSettingsKeepTheChoicesAndThePrinterForTheRun) {
    editSettings([](SettingsRecord& s) {
        s.PrintAll = -1;
        s.PrintCopies = 0;
    });
    MainWindow& w = runWith();
    drive = [&](QDialog& d) {
        auto checks = d.findChildren<QCheckBox*>();
        ASSERT_EQ(checks.size(), 4);
        for (QCheckBox* c : checks) {
            EXPECT_TRUE(c->isChecked());
            EXPECT_FALSE(c->isEnabled());
        }
        EXPECT_EQ(test::control<QLineEdit>(d, "Text1")->text(), "1");
        auto* printers = test::control<QComboBox>(d, "Combo1");
        EXPECT_EQ(printers->count(), 2);
        EXPECT_EQ(printers->currentText(), "Alpha");
        test::control<QRadioButton>(d, "Option2")->click();
        EXPECT_TRUE(test::control<QCheckBox>(d, "Check4")->isEnabled());
        EXPECT_TRUE(test::control<QCheckBox>(d, "Check4")->isChecked());
        test::control<QCheckBox>(d, "Check4")->click();
        test::control<QRadioButton>(d, "Option5")->click();
        printers->setCurrentIndex(1);
        emit printers->activated(1);
        test::control<QLineEdit>(d, "Text1")->setText("3");
        test::control<QPushButton>(d, "Command2")->click();  // Cancel
    };
    w.tbToolBar_ButtonClick(QStringLiteral("打印"));
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(ctx.Settings.PrintAll, 0);
    EXPECT_EQ(ctx.Settings.PrintTest, 0);
    EXPECT_EQ(ctx.Settings.PrintTech, -1);
    EXPECT_EQ(ctx.Settings.PrintMarkShape, 2);
    EXPECT_EQ(ctx.Settings.PrintCopies, 0);  // not taken on Cancel
    EXPECT_EQ(test::part<app::DialogCommands>(w).currentPrinter, "Beta");

    drive = [&](QDialog& d) {
        EXPECT_EQ(test::control<QComboBox>(d, "Combo1")->currentText(), "Beta");
        test::control<QLineEdit>(d, "Text1")->setText("99999999999");
        test::control<QPushButton>(d, "Command1")->click();
    };
    test::action(w, "mnuFilePrint")->trigger();
    EXPECT_EQ(ctx.Settings.PrintCopies, 2147483647);
    SettingsRecord onDisk;
    ASSERT_TRUE(decodeSettings(readBytes(path("Data/Kolvar.dat")), onDisk));
    EXPECT_EQ(onDisk.PrintCopies, 2147483647);
    EXPECT_EQ(app::printCopiesOf("3"), 3);
    EXPECT_EQ(app::printCopiesOf("2.5"), 2);
    EXPECT_EQ(app::printCopiesOf("x"), 0);
}

// ---- options ----
// The dialog alone is tested beside it, in tests/options/ui; here what its store reaches in the
// window.

// The customer box and the safety grid's ambient cell show what the store gives them.
TEST_F(Dialogs, OptionsStoreShowsTheCustomerAndTheAmbientInTheRequirementPanel) {
    MainWindow& w = runWith();
    ctx.Design.CustomerCode = "C-17";
    ctx.Design.CustomerName = "东方";
    drive = [&](QDialog& d) {
        auto& o = dynamic_cast<options::OptionsDialog&>(d);
        test::control<QComboBox>(o, "cboCustDisp")->setCurrentIndex(1);
        test::control<QComboBox>(o, "cboTempC")->setCurrentText("25");
        test::control<QPushButton>(o, "cmdApply")->click();
    };
    test::action(w, "mnuToolsOptions")->trigger();
    EXPECT_EQ(test::box(w, "txtCtm")->text(), "C-17");
    EXPECT_EQ(test::grid(w, "MSFlexGrid4")->TextMatrix(1, 1), "25");
}

// The apply refills the production sheet's insulation layers for the chosen configuration; a
// missing insulation library is told once, by the apply, and not by a later command.
TEST_F(Dialogs, OptionsApplyRefillsTheInsulationLayersAndTellsAMissingLibraryOnce) {
    MainWindow& w = runWith();
    drive = [&](QDialog& d) { test::control<QPushButton>(d, "cmdApply")->click(); };
    test::action(w, "mnuToolsOptions")->trigger();
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_FALSE(test::grid(w, "MSFlexGrid10")->TextMatrix(0, 1).isEmpty());  // the first layer's material
    std::filesystem::remove(path("Lib/IsoMLib.mdb"));
    test::action(w, "mnuToolsOptions")->trigger();
    EXPECT_EQ(box.codes(), std::vector<int>{2002});
    EXPECT_EQ(ctx.LastMessageCode, 0);
    w.runCommand("mnuViewTech");
    EXPECT_EQ(box.codes(), std::vector<int>{2002});
}

// The lamination-kind and primary-combination toggles on the toolbar show the setting after
// the options dialog and the design-options popup changed it, and after Open took a file's.
TEST_F(Dialogs, ToolbarTogglesFollowTheOptionsThePopupAndOpen) {
    MainWindow& w = runWith();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
    QAction* sheet = test::toolButton(w, "铁心");
    QAction* comb = test::toolButton(w, "绕组");
    ASSERT_EQ(ctx.Settings.SheetSel, 1);
    ASSERT_EQ(ctx.Settings.PriCombSel, 0);
    ASSERT_TRUE(sheet->isChecked());
    ASSERT_FALSE(comb->isChecked());
    // Options: white laminations, primaries combined, chosen with the keys and applied by a click.
    drive = [&](QDialog& d) {
        auto& o = dynamic_cast<options::OptionsDialog&>(d);
        o.setVisible(true);
        auto* tab = test::control<QLabel>(o, "lblmenu_3");
        QTest::mouseClick(tab, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        for (const char* name : {"cmbBWSel", "cboConb"}) {
            auto* c = test::control<QComboBox>(o, name);
            c->setFocus();
            QTest::keyClick(c, Qt::Key_Down);
            EXPECT_EQ(c->currentIndex(), 1) << name;
        }
        QTest::mouseClick(test::control<QPushButton>(o, "cmdApply"), Qt::LeftButton);
    };
    test::action(w, "mnuToolsOptions")->trigger();
    ASSERT_EQ(ctx.Settings.SheetSel, 2);
    ASSERT_EQ(ctx.Settings.PriCombSel, -1);
    EXPECT_FALSE(sheet->isChecked());
    EXPECT_EQ(sheet->toolTip(), "白片");
    EXPECT_TRUE(comb->isChecked());
    // The popup over the schematic: black laminations, by clicks.
    QWidget* schematic = test::part<sheets::TechSheet>(w).schematic();
    QTest::mouseClick(schematic, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    QMenu* menu = test::popup(w, "mnuDesignF");
    ASSERT_TRUE(menu && menu->isVisible());
    QMenu* kinds = test::popup(w, "mnuBHPsSel");
    // Down to "黑片/白片选择", Right into it, down to "黑片", Return.
    for (int i = 0; i < 30 && menu->activeAction() != kinds->menuAction(); ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Right);
    ASSERT_TRUE(kinds->isVisible());
    QAction* black = test::action(w, "mnuBHPsSelNormal");
    for (int i = 0; i < 5 && kinds->activeAction() != black; ++i) QTest::keyClick(kinds, Qt::Key_Down);
    QTest::keyClick(kinds, Qt::Key_Return);
    EXPECT_EQ(ctx.Settings.SheetSel, 1);
    EXPECT_TRUE(sheet->isChecked());
    EXPECT_EQ(sheet->toolTip(), "黑片");
    // Open takes the file's lamination kind and combination into the settings.
    DesignRecord file = ctx.Design;
    file.SheetKind = 2;
    file.PriCombined = 0;
    const std::string vqd = aside / "white.Vqd";
    ASSERT_EQ(writeDesignFile(vqd, file), FileSave::Written);
    ctx.clearDesignMark();
    dialogs.answerOpen(vqd);
    test::action(w, "mnuFileOpen")->trigger();
    EXPECT_EQ(ctx.Settings.SheetSel, 2);
    EXPECT_FALSE(sheet->isChecked());
    EXPECT_FALSE(comb->isChecked());
}

// ---- design popup ----

TEST_F(Dialogs, DesignPopupListsEveryWireTableAndRunsTheDesignCommands) {
    MainWindow& w = runWith();
    options::DesignOptionsMenu& dc = test::part<options::DesignOptionsMenu>(w);
    const std::vector<std::string> tables = wireLibraryTables(ctx.Dirs.LibDir);
    ASSERT_GE(tables.size(), 2u);
    EXPECT_FALSE(dc.Picture1_MouseDown(2, {}, false));
    for (bool primary : {true, false}) {
        const QList<QAction*> items = dc.wireItems(primary);
        ASSERT_EQ(items.size(), static_cast<int>(tables.size()));
        for (size_t i = 0; i < tables.size(); ++i) {
            EXPECT_EQ(items[static_cast<int>(i)]->text().toStdString(), tables[i]);
            EXPECT_EQ(items[static_cast<int>(i)]->isChecked(),
                      tables[i] == (primary ? ctx.Design.PriLineLib : ctx.Design.SecLineLib));
        }
    }
    // A second opening lists them once again, not twice.
    EXPECT_FALSE(dc.Picture1_MouseDown(2, {}, false));
    EXPECT_EQ(dc.wireItems(true).size(), static_cast<int>(tables.size()));
    dc.wireItems(true).last()->trigger();
    EXPECT_EQ(ctx.Design.PriLineLib, tables.back());
    EXPECT_TRUE(dc.wireItems(true).last()->isChecked());
    EXPECT_FALSE(dc.wireItems(true).first()->isChecked());

    EXPECT_EQ(test::action(w, "mnuDesignFBobbinSel")->text(), "骨架选择");
    EXPECT_EQ(test::action(w, "mnuDesignFAuto")->text(), "自动设计[1/(1-dU)]");
    EXPECT_EQ(test::action(w, "mnuDesignFAutoD")->text(), "自动设计[1+dU]");
    std::vector<std::string> ran;
    for (const char* c : {"mnuTaskAuto", "mnuTaskAlt", "mnuTaskAutoE", "mnuTaskAltE"})
        test::part<app::CommandTable>(w).bind(c, [&ran, c] { ran.push_back(c); });
    for (const char* item : {"mnuDesignFAuto", "mnuDesignFAltU", "mnuDesignFAutoD", "mnuDesignFAlt"})
        test::action(w, item)->trigger();
    EXPECT_EQ(ran, (std::vector<std::string>{"mnuTaskAuto", "mnuTaskAlt", "mnuTaskAutoE", "mnuTaskAltE"}));

    // 调整率 "系统设置" disables "文件设置"; 磁通密度 disables nothing.
    test::action(w, "mnuDesignFAduAuto")->trigger();
    EXPECT_FALSE(test::action(w, "mnuDesignFAduFile")->isEnabled());
    EXPECT_TRUE(test::action(w, "mnuDesignFAduAuto")->isChecked());
    test::action(w, "mnuDesignFMagUser")->trigger();
    EXPECT_TRUE(test::action(w, "mnuDesignFMagFile")->isEnabled());
    EXPECT_EQ(ctx.Settings.FluxSel, 1);
    test::action(w, "mnuDesignFChange")->trigger();
    EXPECT_TRUE(test::action(w, "mnuDesignFChange")->isChecked());
    test::action(w, "mnuDesignFChange")->trigger();
    EXPECT_FALSE(test::action(w, "mnuDesignFChange")->isChecked());
    EXPECT_EQ(ctx.Design.CoilSwap, 0);
}

TEST_F(Dialogs, StructurePopupMarksTheSketchSource) {
    MainWindow& w = runWith();
    ctx.Settings.SketchSel = 3;
    // The press also ticks the winding grids' numbering and marking modes.
    QMenu* modes = test::popup(w, "mnuList");
    for (QAction* a : modes->actions()) a->setChecked(false);
    emit test::part<sheets::TechSheet>(w).sketchMenuRequested(QPoint(10, 10));
    test::popup(w, "mnuSelectStruc")->hide();
    for (const std::string& name : entry::CheckListMenu(ctx.Settings.NumberMode, ctx.Settings.MarkMode))
        EXPECT_TRUE(test::action(w, QString::fromStdString(name))->isChecked()) << name;
    EXPECT_TRUE(test::action(w, "mnuSelectStrucListBW")->isChecked());
    EXPECT_FALSE(test::action(w, "mnuSelectStrucDlg")->isChecked());
    EXPECT_EQ(test::popup(w, "mnuSelectStruc")->actions().size(), 5);
}

// ---- bobbin item and the engine's host ----

TEST_F(Dialogs, BobbinItemChecksTheBoxesThenOpensTheDialogWithoutOwner) {
    MainWindow& w = runWith();
    uikit::InputBox* sizeName = test::box(w, "txtIrSpecE");
    uikit::InputBox* stack = test::box(w, "txtIrWidthE");
    sizeName->setText("  ");
    w.tbToolBar_ButtonClick(QStringLiteral("骨架"));
    stack->setText("   ");
    sizeName->setText("EI48");
    test::action(w, "mnuDesignFBobbinSel")->trigger();
    EXPECT_EQ(box.codes(), (std::vector<int>{1014, 1015}));
    EXPECT_EQ(dialogsShown, 0);
    stack->setText("abc");
    drive = [&](QDialog& d) {
        auto& b = dynamic_cast<engdata::BobbinSelDialog&>(d);
        EXPECT_EQ(b.parentWidget(), nullptr);
        EXPECT_EQ(b.listedCount(), 0);
    };
    test::action(w, "mnuDesignFBobbinSel")->trigger();
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_FLOAT_EQ(ctx.Design.StackThick, 0);
    stack->setText("25");
    drive = [&](QDialog& d) { EXPECT_EQ(dynamic_cast<engdata::BobbinSelDialog&>(d).listedCount(), 1); };
    test::part<app::WindowEngineHost>(w).openBobbinDialog(ctx);  // the interactive designs go the same way
    EXPECT_EQ(dialogsShown, 2);
}

// A GEB core with a two-section bobbin has no bobbin table: 骨架 says so once (1301), before the
// dialog shows, and the dialog opens all the same with an empty list. The dialog shows no box of
// its own for it: the command that opens it tells what the listing returned.
TEST_F(Dialogs, BobbinDialogOfAStructureWithoutATableIsToldOnceBeforeItShows) {
    MainWindow& w = runWith();
    test::box(w, "txtIrSpecE")->setText("GE12");
    test::box(w, "txtIrWidthE")->setText("12");
    ctx.Design.CoreFamily = 3;
    ctx.Design.BobbinStruc = 2;
    std::vector<int> toldBeforeShown;
    drive = [&](QDialog& d) {
        auto& b = dynamic_cast<engdata::BobbinSelDialog&>(d);
        toldBeforeShown = box.codes();
        EXPECT_EQ(b.listedCount(), 0);
        EXPECT_EQ(b.listProblem(), Problem{msg::BobbinTwoSectionIncomplete});
    };
    test::action(w, "mnuDesignFBobbinSel")->trigger();
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(toldBeforeShown, std::vector<int>{msg::BobbinTwoSectionIncomplete});
    EXPECT_EQ(box.codes(), std::vector<int>{msg::BobbinTwoSectionIncomplete});

    box.clear();
    engdata::BobbinSelDialog alone(ctx, box, "Kolvar", nullptr);
    EXPECT_EQ(alone.listProblem(), Problem{msg::BobbinTwoSectionIncomplete});
    EXPECT_TRUE(box.codes().empty());
}

// A bobbin list that cannot be read is told once by 骨架, before the dialog shows with an empty
// list: a bobbin table the library no longer holds (1315), then the library gone (2023).
TEST_F(Dialogs, BobbinListThatCannotBeReadIsToldOnceBeforeTheDialogShows) {
    MainWindow& w = runWith();
    test::box(w, "txtIrSpecE")->setText("EI48");
    test::box(w, "txtIrWidthE")->setText("25");
    ctx.Design.CoreFamily = 1;
    ctx.Design.BobbinStruc = 2;
    {
        db::Database lib = db::Database::open(path("Lib/EIIronLib.mdb"));
        lib.execScript("DROP TABLE \"EIW\";");
    }
    for (const int code : {msg::LibraryDamaged.number(), msg::EiLibMissing.number()}) {
        SCOPED_TRACE(code);
        if (code == msg::EiLibMissing.number()) std::filesystem::remove(path("Lib/EIIronLib.mdb"));
        box.clear();
        dialogsShown = 0;
        std::vector<int> toldBeforeShown;
        drive = [&](QDialog& d) {
            toldBeforeShown = box.codes();
            EXPECT_EQ(dynamic_cast<engdata::BobbinSelDialog&>(d).listedCount(), 0);
        };
        test::action(w, "mnuDesignFBobbinSel")->trigger();
        EXPECT_EQ(dialogsShown, 1);
        EXPECT_EQ(toldBeforeShown, std::vector<int>{code});
        EXPECT_EQ(box.codes(), std::vector<int>{code});
    }
}

// Letters or a negative number in the stack box open the dialog on stack 0 or below; a new
// bobbin typed there and confirmed is refused with 1015, and the bobbin table keeps no bobbin
// whose stack is not above 0 (the core loader would call the whole table damaged).
TEST_F(Dialogs, BobbinOkRefusesAStackNotAboveZeroAndTheTableTakesNothing) {
    MainWindow& w = runWith();
    auto bobbins = [&] {
        db::Database lib = db::Database::open(path("Lib/EIIronLib.mdb"));
        db::Recordset rs = lib.openTable("EIW");
        std::pair<long, long> n{0, 0};  // all bobbins, those of stack 0 or below
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            ++n.first;
            if (!(rs.get("IronThick").toDouble() > 0)) ++n.second;
        }
        return n;
    };
    const auto before = bobbins();
    ASSERT_EQ(ctx.Design.BobbinStruc, 2);  // the two-section table EIW
    drive = [&](QDialog& d) {
        auto& b = dynamic_cast<engdata::BobbinSelDialog&>(d);
        b.show();
        uikit::FlexGrid* g = b.list();
        QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, g->cellRect(b.listedCount(), 3).center());
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(b.sizeBox(i), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(b.sizeBox(i), i == 4 ? "0.5" : "12");
        }
        QTest::mouseClick(test::control<QPushButton>(b, "Command3"), Qt::LeftButton);
        EXPECT_EQ(g->TextMatrix(b.listedCount(), 2), "");  // the list shows no stored row
    };
    for (const char* stack : {"abc", "-5"}) {
        SCOPED_TRACE(stack);
        uikit::InputBox* sizeName = test::box(w, "txtIrSpecE");
        uikit::InputBox* stackBox = test::box(w, "txtIrWidthE");
        sizeName->setText("EI48");  // the size comes from the pick list
        stackBox->clear();
        QTest::keyClicks(stackBox, stack);
        ASSERT_EQ(stackBox->text().toStdString(), stack);
        QTest::mouseClick(
            test::control<QToolBar>(w, "tbToolBar")->widgetForAction(test::toolButton(w, "骨架")),
            Qt::LeftButton);
        EXPECT_EQ(box.codes(), std::vector<int>{1015});
        box.clear();
    }
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_EQ(bobbins(), before);
    EXPECT_EQ(before.second, 0);
}

TEST_F(Dialogs, UserMaterialCancelThroughTheHostLeaves2010) {
    MainWindow& w = runWith();
    drive = [&](QDialog& d) {
        auto& m = dynamic_cast<engdata::UserMaterialDialog&>(d);
        EXPECT_EQ(m.parentWidget(), &w);
        test::control<QPushButton>(m, "Command2")->click();
    };
    test::part<app::WindowEngineHost>(w).openUserMaterialDialog(ctx);
    EXPECT_EQ(ctx.LastMessageCode, 2010);
}

// ---- the desktop file type ----

TEST_F(Dialogs, StartUpRegistersTheFileTypeNamingThisProgram) {
    runWith();
    const QString share = QString::fromStdString(aside / "share");
    const QString kolvar = QString::fromStdString(ctx.Dirs.ProgramDir) + "Kolvar";
    QFile entry(app::desktopEntryPath(share));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains("Exec=\"" + kolvar + "\" %f")) << text.toStdString();
    EXPECT_TRUE(text.contains("MimeType=application/x-kolvar-design;"));
    QFile mime(app::mimePackagePath(share));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(mime.readAll());
    EXPECT_TRUE(xml.contains("type=\"application/x-kolvar-design\""));
    EXPECT_TRUE(xml.contains("pattern=\"*.Vqd\""));
    EXPECT_TRUE(QFileInfo(app::mimeIconPath(share)).size() > 0);
}

// The program path as the desktop reads it back from the entry: the keys of the file, and the
// Exec line's argument undone by the key file's escapes, then the quoting and the field codes.
struct ReadEntry {
    QStringList keys;
    QString program;  // empty when the Exec line is not one quoted argument and %f
};
ReadEntry readDesktopEntry(const QString& file) {
    QFile f(file);
    ReadEntry r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf('=');
        if (line.startsWith('[') || eq < 0) continue;
        r.keys << line.left(eq);
        if (line.left(eq) != "Exec") continue;
        QString value;
        const QString raw = line.mid(eq + 1);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) {
                const QChar n = raw[++i];
                value += n == 's' ? QChar(' ') : n == 'n' ? QChar('\n') : n == 't' ? QChar('\t') : n;
            } else {
                value += raw[i];
            }
        }
        if (!value.startsWith('"') || !value.endsWith("\" %f")) return r;
        const QString quoted = value.mid(1, value.size() - 5);
        QString arg;
        for (qsizetype i = 0; i < quoted.size(); ++i) {
            if (quoted[i] == '\\') {
                if (++i == quoted.size() || !QString("\"`$\\").contains(quoted[i])) return r;
            } else if (quoted[i] == '"') {
                return r;  // the argument would end here
            } else if (quoted[i] == '%') {
                if (++i == quoted.size() || quoted[i] != '%') return r;  // a field code
            }
            arg += quoted[i];
        }
        r.program = arg;
    }
    return r;
}

// The start registers a program folder whose name holds what the Exec quoting escapes; a name
// with a line break (which would add a key line) or another control character registers
// nothing, and the start goes on without a word.
TEST_F(Dialogs, StartUpNamesAnyProgramFolderTheEntryCanHoldAndNoOtherOne) {
    const QString share = QString::fromStdString(aside / "share");
    const std::string names[] = {"new dir", "100%", "a%fb%%c", "q\"uote", "back\\slash", "$HOME`id`"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const fs::path link = aside / ("K " + name);
        fs::create_directory_symlink(prog.dir(), link);
        programDir = link.string();
        runWith();
        const ReadEntry entry = readDesktopEntry(app::desktopEntryPath(share));
        EXPECT_EQ(entry.program.toStdString(), (link / "Kolvar").string());
        EXPECT_EQ(entry.keys.count("Exec"), 1);
        EXPECT_EQ(entry.keys.size(), 8);
        started = {};
    }
    for (const std::string& name :
         {std::string("line\nNoDisplay=true"), std::string("tab\there"), std::string("cr\rhere")}) {
        SCOPED_TRACE(name);
        fs::remove_all(aside / "share");
        const fs::path link = aside / ("K " + name);
        fs::create_directory_symlink(prog.dir(), link);
        programDir = link.string();
        runWith();
        EXPECT_FALSE(QFileInfo::exists(app::desktopEntryPath(share)));
        EXPECT_FALSE(QFileInfo::exists(app::mimePackagePath(share)));
        started = {};
    }
}

TEST(FileType, RewritesAnEntryNamingAnotherProgramAndPassesOverFailures) {
    uiApp();
    TempDir tmp;
    const QString share = QString::fromStdString(tmp / "share");
    EXPECT_TRUE(app::KolvarModule::RegisterFileType(share, "/opt/old/Kolvar"));
    EXPECT_TRUE(app::fileTypeRegistered(share, "/opt/old/Kolvar"));
    EXPECT_FALSE(app::fileTypeRegistered(share, "/opt/new dir/Kolvar"));
    EXPECT_TRUE(app::KolvarModule::RegisterFileType(share, "/opt/new dir/Kolvar"));
    EXPECT_TRUE(app::fileTypeRegistered(share, "/opt/new dir/Kolvar"));
    EXPECT_TRUE(app::desktopEntryText("/opt/new dir/Kolvar").contains("Exec=\"/opt/new dir/Kolvar\" %f"));
    // A data folder that cannot be made: nothing written, no fault.
    writeBytes(tmp.path() / "file", "x");
    EXPECT_FALSE(app::KolvarModule::RegisterFileType(QString::fromStdString(tmp / "file"), "/opt/Kolvar"));
    // A named pipe in the desktop entry's place is neither waited on nor replaced; the other files
    // are written.
    const QString piped = QString::fromStdString(tmp / "piped");
    const std::string entry = app::desktopEntryPath(piped).toStdString();
    fs::create_directories(fs::path(entry).parent_path());
    ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0);
    const Watchdog watchdog;
    EXPECT_FALSE(app::KolvarModule::RegisterFileType(piped, "/opt/Kolvar"));
    EXPECT_EQ(fs::status(entry).type(), fs::file_type::fifo);
    EXPECT_TRUE(QFileInfo(app::mimePackagePath(piped)).isFile());
}

}  // namespace
}  // namespace kolvar::test
