// A private copy of the program folder, scripted message boxes and file dialogs, a registry
// folder and a lock file of its own: everything a test needs to start the main window.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <filesystem>

#include "app/kolvar/CommandTable.h"
#include "app/kolvar/DesignFileCommands.h"
#include "app/kolvar/DialogCommands.h"
#include "app/kolvar/KolvarMain.h"
#include "app/kolvar/MainWindow.h"
#include "app/kolvar/WindowEngineHost.h"
#include "app/kolvar/WindowInputs.h"
#include "engdata/AppContext.h"
#include "engdata/ui/BobbinSelDialog.h"
#include "entry/ui/ColorPalette.h"
#include "entry/ui/RequirementPanel.h"
#include "entry/ui/WindingTables.h"
#include "options/ui/DesignOptionsMenu.h"
#include "sheets/SheetsState.h"
#include "sheets/ui/EmulSheet.h"
#include "sheets/ui/MakeSheet.h"
#include "sheets/ui/TechSheet.h"
#include "shell/DesignFile.h"
#include "shell/MessageCatalog.h"
#include "shell/ScriptedFileDialogs.h"
#include "shell/ScriptedMessageBox.h"
#include "shell/SettingsFile.h"
#include "support/Controls.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/HelpWindow.h"
#include "uikit/ui/Registry.h"

namespace kolvar::test {

// The page of a sheet of the main window ("pageTech", "pageMake", "pageEmul"); the sheet's
// parts are children of it.
inline QWidget* page(const app::MainWindow& w, app::Sheet sheet) {
    switch (sheet) {
        case app::Sheet::Tech:
            return control<QWidget>(w, QStringLiteral("pageTech"));
        case app::Sheet::Make:
            return control<QWidget>(w, QStringLiteral("pageMake"));
        case app::Sheet::Emul:
            return control<QWidget>(w, QStringLiteral("pageEmul"));
        case app::Sheet::None:
            break;
    }
    ADD_FAILURE() << "no sheet is shown";
    return nullptr;
}

// The floating pick list that opens over a grid cell or a box.
inline QComboBox* pickList(const app::MainWindow& w) {
    return control<QComboBox>(w, QStringLiteral("cboFloat"));
}

// A drag of a label or dot of a window by the mouse, `by` pixels from where it is pressed.
inline void drag(app::MainWindow& w, QWidget* item, QPoint by) {
    QWindow* win = w.windowHandle();
    const QPoint at = item->mapTo(&w, QPoint(2, 2));
    QTest::mousePress(win, Qt::LeftButton, {}, at);
    QTest::mouseMove(win, at + by / 2);
    QTest::mouseMove(win, at + by);
    QTest::mouseRelease(win, Qt::LeftButton, {}, at + by);
}

// Entry `index` of a pick list chosen with the mouse in its opened drop-down.
inline void pickEntry(QComboBox* list, int index) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    const QModelIndex item = view->model()->index(index, list->modelColumn());
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(item).center());
}

// A cell typed as the user does: a click opens the pick list over it, the keys replace the text
// of its edit line, Return puts the list away (it keeps the focus).
inline void typeCell(const app::MainWindow& w, uikit::FlexGrid* g, int row, int col, const QString& text) {
    clickCell(g, row, col);
    QComboBox* ed = pickList(w);
    ASSERT_TRUE(ed->hasFocus()) << g->objectName().toStdString() << " " << row << "," << col;
    ed->lineEdit()->selectAll();
    QTest::keyClicks(ed, text);
    QTest::keyClick(ed, Qt::Key_Return);
}

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture() : registry(QString::fromStdString(aside / "registry")) { uiApp(); }

    app::StartEnv env() {
        app::StartEnv e;
        e.programDir = prog.dir().string();
        e.window.screenPixels = QSize(1280, 1024);
        e.window.box = &box;
        e.window.dialogs = &dialogs;
        e.window.registry = &registry;
        e.lockFile = QString::fromStdString(aside / "Kolvar.lock");
        e.window.runDialog = [this](QDialog& d) { return runDialog ? runDialog(d) : d.exec(); };
        e.window.colorDialog = colorDialog;
        e.prepare = [this](app::MainWindow& w) {
            if (prepare) prepare(w);
        };
        return e;
    }

    app::Started start() { return app::KolvarModule::Main(ctx, env()); }

    // Starts and expects the main window to run.
    app::MainWindow& run() {
        started = start();
        EXPECT_EQ(started.outcome, app::StartOutcome::Running) << "codes: " << codesText();
        if (!started.window) throw std::runtime_error("the main window did not start");
        return *started.window;
    }

    // Starts the main window and makes it the active window (for focus and key tests).
    app::MainWindow& runActive() {
        app::MainWindow& w = run();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
        return w;
    }

    // Starts the window for typing a design: active, its designs kept in `userDir`, the lead
    // numbers taken from a pick list the user may type in.
    app::MainWindow& runForTyping(const TempDir& userDir) {
        app::MainWindow& w = runActive();
        ctx.Settings.UserDir = userDir.str() + "/";
        ctx.Settings.NumberMode = 1;
        return w;
    }

    // Ticks the electrostatic shield box with the mouse, unless it is ticked already.
    void shieldOn(app::MainWindow& w) {
        auto* c = control<QCheckBox>(w, QStringLiteral("Check1_1"));
        if (!c->isChecked()) QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(6, c->height() / 2));
        ASSERT_NE(ctx.Design.StaticShield, 0);
    }

    // F5 on the technical sheet: the automatic design, which ends on the simulation sheet.
    void designWithF5(app::MainWindow& w) {
        w.runCommand("mnuViewTech");
        QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F5);
        ASSERT_EQ(box.codes(), std::vector<int>{});
        ASSERT_EQ(w.shownSheet(), app::Sheet::Emul);
    }

    // New, answering No to the question whether to save the design shown.
    void newDesign(app::MainWindow& w) {
        box.answer(MessageAnswer::No);
        w.runCommand("mnuFileNew");
        box.clear();
    }

    // 工具 > 选项, closed with 确定 and nothing changed.
    void optionsOk(app::MainWindow& w) {
        runDialog = [](QDialog& d) {
            d.setVisible(true);
            QTest::mouseClick(control<QPushButton>(d, "cmdApply"), Qt::LeftButton);
            return d.result();
        };
        action(w, "mnuToolsOptions")->trigger();
        runDialog = nullptr;
    }

    std::string codesText() const {
        std::string s;
        for (int c : box.codes()) s += std::to_string(c) + " ";
        return s;
    }

    std::string path(const std::string& rel) const { return prog.path(rel); }

    // Rewrites the settings file of the copy after changing the record it holds.
    void editSettings(const std::function<void(SettingsRecord&)>& edit) {
        SettingsRecord s;
        ASSERT_TRUE(decodeSettings(readBytes(path("Data/Kolvar.dat")), s));
        edit(s);
        writeBytes(path("Data/Kolvar.dat"), encodeSettings(s));
    }

    ProgramCopy prog;
    TempDir aside;
    AppContext ctx;
    ScriptedMessageBox box;
    ScriptedFileDialogs dialogs;
    uikit::Registry registry;
    std::function<void(app::MainWindow&)> prepare;
    // Drives the modal dialogs the window shows (empty: they run as for a user).
    std::function<int(QDialog&)> runDialog;
    // The lead-colour dialog the window shows (nullptr: Qt's own).
    ColorDialogSeam* colorDialog = nullptr;
    app::Started started;
};

// The window started for typing designs that are saved into and opened from a folder of their
// own, with the lead-colour marking the user does through the palette.
class DesignFolderFixture : public MainWindowFixture {
protected:
    static uikit::FlexGrid* grid(app::MainWindow& w, const char* name) {
        return test::grid(w, QString::fromUtf8(name));
    }

    // A cell typed through the pick list that a click opens over it.
    static void typeCell(app::MainWindow& w, const char* name, int row, int col, const char* text) {
        test::typeCell(w, grid(w, name), row, col, QString::fromUtf8(text));
        ASSERT_EQ(grid(w, name)->TextMatrix(row, col), QString::fromUtf8(text))
            << name << " " << row << "," << col;
    }

    // The keys of the user: the box's text selected whole and typed over, or deleted when `keys`
    // is empty.
    static void typeOver(app::MainWindow& w, const char* name, const char* keys) {
        uikit::InputBox* b = test::box(w, QString::fromUtf8(name));
        b->setFocus();
        b->selectAll();
        if (*keys == '\0')
            QTest::keyClick(b, Qt::Key_Backspace);
        else
            QTest::keyClicks(b, QString::fromUtf8(keys));
        ASSERT_EQ(b->text().toStdString(), keys) << name;
    }

    // A small design the automatic design completes: 220 V (leads 1-2) to 12 V 1 A (leads 3-4).
    static void typeSmallDesign(app::MainWindow& w) {
        typeCell(w, "MSFlexGrid1", 0, 0, "1");
        typeCell(w, "MSFlexGrid1", 0, 2, "2");
        typeCell(w, "MSFlexGrid1", 0, 4, "220");
        typeCell(w, "MSFlexGrid3", 0, 0, "3");
        typeCell(w, "MSFlexGrid3", 0, 2, "4");
        typeCell(w, "MSFlexGrid3", 0, 4, "12");
        typeCell(w, "MSFlexGrid3", 0, 5, "1");
    }

    // The small design at current densities of 2.5 and 3 A/mm², which all four design commands
    // complete.
    static void typeSmallDesignForEveryCommand(app::MainWindow& w) {
        typeSmallDesign(w);
        typeOver(w, "txtJY", "2.5");
        typeOver(w, "txtJF", "3");
    }

    // The design command of a key (F5 to F8), pressed on the technical sheet of the window made
    // the active one again (a help window may have been): it ends on the simulation sheet with
    // the design's turns.
    void designWith(app::MainWindow& w, Qt::Key key) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
        w.runCommand("mnuViewTech");
        QTest::keyClick(test::box(w, "txtCtm"), key);
        ASSERT_EQ(box.codes(), std::vector<int>{}) << "key " << key;
        ASSERT_EQ(w.shownSheet(), app::Sheet::Emul) << "key " << key;
        ASSERT_GT(ctx.Design.SecondaryTable(0, DesignCol::SecTurns), 0) << "key " << key;
    }

    // 220 V to 12 V 1 A (leads 3-4) and 9 V 0.5 A (leads 5-6), primary leads 1-2.
    static void typeTwoSecondaries(app::MainWindow& w) {
        typeCell(w, "MSFlexGrid1", 0, 0, "1");
        typeCell(w, "MSFlexGrid1", 0, 2, "2");
        typeCell(w, "MSFlexGrid1", 0, 4, "220");
        const char* rows[2][4] = {{"3", "4", "12", "1"}, {"5", "6", "9", "0.5"}};
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 4; ++k) typeCell(w, "MSFlexGrid3", r, k < 2 ? 2 * k : 2 + k, rows[r][k]);
    }

    // In the bobbin dialog as the user does it: the add row below the list clicked, a new bobbin
    // 9/11/7/135 at 0.6 typed over the five boxes, OK, then 关闭. Returns the dialog's result.
    static int addBobbinAndClose(QDialog& d) {
        auto& b = dynamic_cast<engdata::BobbinSelDialog&>(d);
        b.show();
        uikit::FlexGrid* list = b.list();
        QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->cellRect(b.bobbinRows(), 3).center());
        const char* figures[] = {"9", "11", "7", "135", "0.6"};
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(b.sizeBox(i), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(b.sizeBox(i), figures[i]);
        }
        QTest::mouseClick(test::control<QPushButton>(b, "Command3"), Qt::LeftButton);
        QTest::mouseClick(test::control<QPushButton>(b, "Command4"), Qt::LeftButton);
        return d.result();
    }

    static void chooseMode(app::MainWindow& w, const char* item) {
        action(w, QString::fromUtf8(item))->trigger();
    }

    // Marks a lead-colour cell of grid `name` with the palette's colour of that name, in the mode
    // "颜色文字(自动)" (the colour, its name and the inverse text colour) unless another palette
    // mode is named.
    static void markWithPalette(app::MainWindow& w, const char* name, int row, int col, const char* colour,
                                const char* mode = "mnuListColorCharMark") {
        chooseMode(w, mode);
        const QString wanted = QString::fromUtf8(colour);
        QTimer::singleShot(0, [wanted] {
            auto* p = qobject_cast<entry::ColorPalette*>(QApplication::activeModalWidget());
            if (!p) return;
            uikit::FlexGrid* palette = p->palette();
            for (int r = 0; r < palette->Rows(); ++r)
                for (int c = 0; c < palette->Cols(); c += 2)
                    if (palette->TextMatrix(r, c) == wanted) {
                        QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier,
                                          palette->cellRect(r, c).center());
                        return;
                    }
            QTest::keyClick(p, Qt::Key_Escape);
        });
        uikit::FlexGrid* g = grid(w, name);
        clickCell(g, row, col);
        ASSERT_EQ(g->TextMatrix(row, col), wanted);
        // The main window is the active one again once the palette has closed.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
    }

    // Save As to a file of the folder, and the record the file then holds.
    DesignRecord saveAs(app::MainWindow& w, const std::string& name) {
        dialogs.answerSave(file(name));
        w.runCommand("mnuFileSaveAs");
        DesignRecord d;
        EXPECT_TRUE(readDesignFile(file(name), d)) << name;
        return d;
    }

    void open(app::MainWindow& w, const std::string& name) {
        dialogs.answerOpen(file(name));
        w.runCommand("mnuFileOpen");
    }

    std::string file(const std::string& name) const { return folder.str() + "/" + name; }

    TempDir folder;
};

}  // namespace kolvar::test
