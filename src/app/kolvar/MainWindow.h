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

namespace kolvar {
struct AppContext;
class CommonDialog;
class FileDialogSeam;
class MessageBoxSeam;

namespace uikit {
class FlexGrid;
class InputBox;
class Registry;
}  // namespace uikit

namespace entry {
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

// What the window uses of the program around it.
struct MainWindowEnv {
    MessageBoxSeam* box = nullptr;
    FileDialogSeam* dialogs = nullptr;
    uikit::Registry* registry = nullptr;
    QSize screenPixels{1280, 1024};  // the screen the window is placed on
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

    // ---- form-level state shared with the pick lists and the colour picker ----
    QString mActCtlName;
    QString mActFraName;
    int mRow = 0;
    int mCol = 0;
    int mMouseX = 0;
    QString mRegApp;
    QString mRegSection;

    // ---- procedures of the window ----
    void InitGrids();
    void LoadIsoMt();
    // Builds the recent-file entries of the file menu (comes with the design-file commands).
    void LoadReFiles();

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
    QComboBox* floatList_ = nullptr;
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
