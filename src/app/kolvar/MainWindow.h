// The main window of Kolvar: the frame (menu bar, toolbar, status bar, popups), the three data
// sheets as pages of one client area, and the command table that binds every menu item, key and
// toolbar button to the part that carries it out. The window composes its parts and connects
// them; the parts (requirement panel and winding tables of the requirement entry, the technical,
// production and simulation sheets) hold their own controls and rules and never call each other.
//
// Every command and event runs inside runTrapped, so no run-time fault reaches Qt's event loop.
// Every control carries its control name as objectName ("txtCtm", "MSFlexGrid3", "Label1_25").
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sheets/SheetsState.h"
#include "uikit/ui/HelpWindow.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QComboBox;
class QDialog;

namespace kolvar {
struct AppContext;
class ColorDialogSeam;
struct EngineState;
class DesignEngine;
class DesignCommands;
class CommonDialog;
class FileDialogSeam;
class MessageBoxSeam;

namespace uikit {
class FlexGrid;
class InputBox;
class Registry;
}  // namespace uikit

namespace entry {
class FloatPickList;
class RequirementPanel;
class WindingTables;
}  // namespace entry

namespace sheets {
class EmulSheet;
class MakeSheet;
class TechSheet;
}  // namespace sheets

namespace app {

class WindowEngineHost;
class WindowInputs;
class DesignFileCommands;
class DialogCommands;

// What the window uses of the program around it.
struct MainWindowEnv {
    MessageBoxSeam* box = nullptr;
    FileDialogSeam* dialogs = nullptr;
    uikit::Registry* registry = nullptr;
    QSize screenPixels{1280, 1024};  // the screen the window is placed on
    // Seams of the dialogs (empty: the platform's own). runDialog shows a modal dialog and
    // returns its result (tests drive the dialog and close it); openUrl hands a web or mail
    // link to the desktop; printerNames lists the installed printers, defaultPrinter names
    // the current one at start.
    std::function<int(QDialog&)> runDialog;
    std::function<void(const QUrl&)> openUrl;
    std::function<QStringList()> printerNames;
    std::function<QString()> defaultPrinter;
};

// The sheet in place.
enum class Sheet { None, Tech, Make, Emul };

class MainWindow : public QMainWindow {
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

    AppContext& ctx() { return ctx_; }
    MessageBoxSeam& messageBox() { return *env_.box; }
    CommonDialog& dlgCD() { return *dlgCD_; }
    WindowEngineHost& engineHost() { return *host_; }
    // The requirement inputs as the gather and show rules see them, and the design-file
    // commands with the recent-file list.
    WindowInputs& inputs() { return *inputs_; }
    DesignFileCommands& files() { return *files_; }
    uikit::Registry* registry() const { return env_.registry; }
    // The four design commands (F5 to F8) of the engine.
    DesignCommands& designCommands() { return *designCommands_; }
    const MainWindowEnv& env() const { return env_; }
    // The dialogs, the companion programs and the design-options popup.
    DialogCommands& dialogCommands() { return *dialogs_; }

    // The parts.
    entry::RequirementPanel& requirements() const { return *requirements_; }
    entry::WindingTables& windings() const { return *windings_; }
    sheets::TechSheet& techSheet() const { return *techSheet_; }
    sheets::MakeSheet& makeSheet() const { return *makeSheet_; }
    sheets::EmulSheet& emulSheet() const { return *emulSheet_; }
    // What the sheets keep between commands (the lead-out base picture the schematic chose).
    sheets::SheetsState& sheetsState() { return sheetsState_; }

    // The load of the window: lays it out, fills it from the settings and the libraries and
    // shows it. False when it unloaded itself (missing wire library): the program has ended.
    bool Form_Load();
    bool ended() const { return ended_; }

    // ---- controls by name ----
    template <class T>
    T* control(const QString& name) const {
        return findChild<T*>(name, Qt::FindChildrenRecursively);
    }
    uikit::FlexGrid* grid(const QString& name) const;
    uikit::InputBox* box(const QString& name) const;
    QAction* action(const QString& name) const;
    QMenu* popup(const QString& name) const;
    QAction* toolButton(const QString& key) const;
    QString panelText(int panel) const;  // status-bar panel 1..4
    void setPanelText(int panel, const QString& text);
    QWidget* canvas() const { return canvas_; }
    // The page of a sheet (its parts are children of it).
    QWidget* page(Sheet sheet) const;

    // ---- the command table ----
    // Binds a command to an action name: its menu item (and the toolbar button that runs it) is
    // enabled, and the command runs trapped when the item is chosen, its key pressed or its
    // button clicked. Commands nobody has bound stay visible and disabled.
    void bindCommand(const QString& actionName, std::function<void()> command);
    // Runs the command bound to an action name; false when none is bound.
    bool runCommand(const QString& actionName);

    // ---- form-level state ----
    // The floating pick-list editor, with what it edits (its target).
    entry::FloatPickList& pickList() const { return *pickList_; }
    QString mRegApp;
    QString mRegSection;

    // ---- procedures of the window ----
    void InitGrids();
    void LoadIsoMt();
    // Builds the recent-file entries of the file menu (comes with the design-file commands).
    void LoadReFiles();
    // The schematic label's click: gathers the inputs and draws, or shows the gather's code.
    void lblDrawFrash_Click();

    void HideTechSheet();
    void ShowTechSheet();
    void HideMakeSheet();
    void ShowMakeSheet();
    void HideEmulSheet();
    void ShowEmulSheet();
    Sheet shownSheet() const { return sheet_; }

    void mnuViewTech_Click();
    void mnuViewMake_Click();
    void mnuViewEmulPlus_Click();
    void mnuFileExit_Click();
    void mnuHelpContents_Click();
    void mnuDocumentIron_Click();
    void mnuDocumentLineC_Click();
    void mnuDocumentLine_Click();
    void Frame1_Click(int index);
    void tbToolBar_ButtonClick(const QString& key);
    // Sets the three toggle buttons from the settings (their picture and tooltip).
    void RefreshToggleButtons();
    // Forwarding procedures: the automatic design [1/(1-dU)] and the order book.
    void RunAutoDesign();
    void ShowOrders();

    void mnuDscOpen_Click();
    void mnuDscSave_Click();
    void mnuDscClear_Click();
    void mnuMakeDscOpen_Click();
    void mnuMakeDscSave_Click();
    void mnuMakeDscClear_Click();

    // Opens a help document of the Help folder ("KolvarHelp.chm" shows Help/KolvarHelp.html).
    void ShowHelp(const std::string& docName);
    uikit::HelpWindow* helpWindow() const { return help_; }

    // The close question: true (Cancel) keeps the window open.
    bool Form_QueryUnload();
    void Form_Unload();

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
    void bindCommands();
    void bindDesignCommands();
    QAction* makeAction(QMenu* menu, const QString& name, const QString& caption,
                        const QKeySequence& key = {});

    void buildPages();
    void connectParts();
    void placeHeading();
    void showSheet(Sheet sheet);
    void redrawSchematic();
    void toggleButton(const QString& key);
    void setToggle(QAction* button, int picture, const QString& tooltip);
    void copyPictureLibraries();
    void writeWindowPosition();
    bool isWindowShortcut(const QKeyCombination& key) const;

    AppContext& ctx_;
    MainWindowEnv env_;
    std::unique_ptr<CommonDialog> dlgCD_;
    std::unique_ptr<WindowEngineHost> host_;
    std::unique_ptr<WindowInputs> inputs_;
    std::unique_ptr<DesignFileCommands> files_;
    std::unique_ptr<EngineState> engineState_;
    std::unique_ptr<DesignEngine> engine_;
    std::unique_ptr<DesignCommands> designCommands_;
    DialogCommands* dialogs_ = nullptr;
    std::map<QString, std::function<void()>> commands_;
    QWidget* canvas_ = nullptr;
    QWidget* techPage_ = nullptr;
    QWidget* makePage_ = nullptr;
    QWidget* emulPage_ = nullptr;
    entry::RequirementPanel* requirements_ = nullptr;
    entry::WindingTables* windings_ = nullptr;
    sheets::TechSheet* techSheet_ = nullptr;
    sheets::MakeSheet* makeSheet_ = nullptr;
    sheets::EmulSheet* emulSheet_ = nullptr;
    entry::FloatPickList* pickList_ = nullptr;
    std::unique_ptr<ColorDialogSeam> colorDialog_;
    QLabel* company_ = nullptr;
    QLabel* title_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QList<QLabel*> panels_;
    QPointer<uikit::HelpWindow> help_;
    Sheet sheet_ = Sheet::None;
    sheets::SheetsState sheetsState_;
    bool ended_ = false;
};

}  // namespace app
}  // namespace kolvar
