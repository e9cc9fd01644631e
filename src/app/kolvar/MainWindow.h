// The main window of Kolvar, the composition root of the program's windows: the frame (menu
// bar, toolbar, status bar, popups), the three data sheets as pages of one client area, the
// parts (requirement panel and winding tables of the requirement entry, the technical,
// production and simulation sheets, the floating pick list) and the helpers that carry the
// file, dialog and order commands. The window builds them, connects their signals, runs them in
// their order for the load, New, Open and a finished design, and binds every action name to its
// command in one table (bindCommands). The parts never call each other, and nothing but this
// window holds it: each helper gets, by constructor, the parts and seams it works on.
//
// Every command runs guarded by the command table: a run-time fault that ends one is logged and
// told to the user, and the program goes on. Every control carries its control name as
// objectName ("txtCtm", "MSFlexGrid3", "Label1_25").
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "app/kolvar/DesignFileCommands.h"
#include "app/kolvar/MainWindowEnv.h"
#include "sheets/SheetsState.h"
#include "shell/Problem.h"
#include "uikit/ui/DialogRunner.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QDialog;

namespace kolvar {
struct AppContext;
struct EngineState;
class DesignEngine;
class DesignCommands;
class CommonDialog;
class ColorDialogSeam;

namespace uikit {
class HelpWindow;
}  // namespace uikit

namespace entry {
class FloatPickList;
class RequirementPanel;
class WindingTables;
}  // namespace entry

namespace options {
class DesignOptionsMenu;
}  // namespace options

namespace sheets {
class EmulSheet;
class MakeSheet;
class TechSheet;
}  // namespace sheets

namespace app {

class CommandTable;
class DialogCommands;
class OrderWindowHost;
class WindowEngineHost;
class WindowInputs;

// The sheet in place.
enum class Sheet { None, Tech, Make, Emul };

class MainWindow : public QMainWindow, private DesignFileHost {
    Q_OBJECT

public:
    static constexpr int kFormWidth = 15360;  // twips
    // The client area below the menu bar (pixels): the form's width less its borders, and tall
    // enough for the lowest control of the sheets (10510 twips) less the rows the compact toolbar
    // gives back, so that the whole window with a title bar fits a 1024 x 768 screen.
    static constexpr int kTopTrim = 10;
    static constexpr int kClientWidth = 1016;
    static constexpr int kClientHeight = 704 - kTopTrim;

    MainWindow(AppContext& ctx, const MainWindowEnv& env, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load of the window: lays it out, fills it from the settings and the libraries and
    // shows it. False when it unloaded itself (missing wire library): the program has ended.
    bool Form_Load();
    bool ended() const { return ended_; }
    Sheet shownSheet() const { return sheet_; }

    // Runs the command bound to an action name, as its menu item, key or button does; false
    // when none is bound.
    bool runCommand(const QString& actionName);
    // The toolbar's button click by the button's key ("新文件", "铁心", ...): the three toggles
    // are the window's own commands, the other buttons run their menu commands.
    void tbToolBar_ButtonClick(const QString& key);
    // The keys of the three toggle buttons: the lamination kind, the primary combination and
    // the wire-diameter lock.
    static const QStringList kToggleKeys;

signals:
    // The window has unloaded: the program ends.
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Frame (MainWindowFrame.cpp).
    void buildMenus();
    void buildPopups();
    void buildToolbar();
    void buildStatusBar();
    QAction* makeAction(QMenu* menu, const QString& name, const QString& caption,
                        const QKeySequence& key = {});
    QAction* toolButton(const QString& key) const;
    void setPanelText(int panel, const QString& text);
    void followCommands();
    bool isWindowShortcut(const QKeyCombination& key) const;

    // The command table (MainWindowCommands.cpp): every action name and its command.
    void bindCommands();

    void buildPages();
    void connectParts();
    void placeHeading();
    void showSheet(Sheet sheet);
    QWidget* page(Sheet sheet) const;

    // ---- procedures of the window ----
    void InitGrids();
    Problem redrawSchematic();
    void HideTechSheet();
    void ShowTechSheet();
    void HideMakeSheet();
    void ShowMakeSheet();
    void HideEmulSheet();
    void ShowEmulSheet();
    void mnuViewTech_Click();
    Problem mnuViewMake_Click();
    void mnuViewEmulPlus_Click();
    void mnuFileExit_Click();
    void Frame1_Click(int index);
    void ShowHelp(const std::string& docName);
    void RefreshToggleButtons();
    // The watch over the design's results (entry::DropResultsOfChangedInputs). Every user action
    // reaches it by one road, userActionDone, when it has been handled: a command when it ends
    // (the command table's postlude, whatever the command), the editing of a wire diameter when
    // its editor parks, and any other user input event (a key, a click, a wheel turn, a drop, an
    // input method's text) once it has been handled. A command also runs it before its body (the
    // prelude), so that it finds no results made for other inputs than the screen holds.
    void watchInputs();
    // The end of a user action: the watch, unless a command is running (it watches when it
    // ends) or a wire diameter is being edited (it is entered when the editor parks).
    void userActionDone();
    void watchAfterEvent(const QEvent& event);
    void toggleButton(const QString& key);
    void setToggle(QAction* button, int picture, const QString& tooltip);
    void copyPictureLibraries();
    void writeWindowPosition();
    // The close question: true (Cancel) keeps the window open.
    bool Form_QueryUnload();
    void Form_Unload();

    // DesignFileHost: the parts' order for New, Open and Save.
    void clearDesignViews() override;
    void showOpenedDesign(int16_t oldShield) override;
    void completeDesignForSave() override;
    void showResultsAsTheyStand();
    void showFileName(const QString& text) override;
    void switchFileItems(bool fileOpened) override;

    // The modal dialogs of the parts and helpers, run through the environment's seam.
    class EnvDialogs : public uikit::DialogRunner {
    public:
        explicit EnvDialogs(const MainWindowEnv& env) : env_(env) {}
        int run(QDialog& dialog) override;

    private:
        const MainWindowEnv& env_;
    };

    AppContext& ctx_;
    MainWindowEnv env_;
    EnvDialogs dialogRunner_{env_};
    std::unique_ptr<CommonDialog> dlgCD_;
    std::unique_ptr<ColorDialogSeam> colorDialog_;
    sheets::SheetsState sheetsState_;
    CommandTable* commands_ = nullptr;
    QWidget* canvas_ = nullptr;
    QWidget* techPage_ = nullptr;
    QWidget* makePage_ = nullptr;
    QWidget* emulPage_ = nullptr;
    entry::FloatPickList* pickList_ = nullptr;
    entry::RequirementPanel* requirements_ = nullptr;
    entry::WindingTables* windings_ = nullptr;
    sheets::TechSheet* techSheet_ = nullptr;
    sheets::MakeSheet* makeSheet_ = nullptr;
    sheets::EmulSheet* emulSheet_ = nullptr;
    WindowInputs* inputs_ = nullptr;
    DialogCommands* dialogs_ = nullptr;
    options::DesignOptionsMenu* designMenu_ = nullptr;
    WindowEngineHost* host_ = nullptr;
    DesignFileCommands* files_ = nullptr;
    std::unique_ptr<OrderWindowHost> orderHost_;
    std::unique_ptr<EngineState> engineState_;
    std::unique_ptr<DesignEngine> engine_;
    std::unique_ptr<DesignCommands> designCommands_;
    QLabel* company_ = nullptr;
    QLabel* title_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* manageMenu_ = nullptr;
    QMenu* remarkMenu_ = nullptr;
    QMenu* makeRemarkMenu_ = nullptr;
    RecentMenu recentMenu_;
    QList<QLabel*> panels_;
    QPointer<uikit::HelpWindow> help_;
    Sheet sheet_ = Sheet::None;
    bool ended_ = false;
    bool watchPending_ = false;
};

}  // namespace app
}  // namespace kolvar
