// The main window of Kolvar: menu bar, toolbar, status bar and the three data sheets
// (technical, production, simulation) that share its client area. Every control is laid out
// by the twips tables of the sheets and carries its control name as objectName ("txtCtm",
// "MSFlexGrid3", control-array members as "Label1_25").
//
// The window holds view logic only. What the layers above the shell add (gathering the
// inputs, the schematic, the sheet fills, the design and file commands) reaches the window
// through FrmTechHooks and through connectCommand(), which also enables a command's menu
// item; commands nobody has connected stay visible and disabled. Every command runs inside a
// guard that catches the run-time fault, so no fault reaches Qt's event loop.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "shell/MessageBoxSeam.h"
#include "shell/FileDialogSeam.h"
#include "uikit/ui/HelpWindow.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

namespace kolvar {
struct AppContext;
namespace uikit {
class FlexGrid;
class InputBox;
class PictureBox;
class Registry;
class RemarkBox;
class SheetFrame;
class ShapeBox;
}  // namespace uikit

namespace app {

using uikit::InputBox;
using uikit::PictureBox;
using uikit::Registry;
using uikit::RemarkBox;
using uikit::SheetFrame;
using uikit::ShapeBox;

// What the window uses of the program around it.
struct FrmTechEnv {
    MessageBoxSeam* box = nullptr;
    FileDialogSeam* dialogs = nullptr;
    Registry* registry = nullptr;
    QSize screenPixels{1280, 1024};  // the screen the window is placed on
};

// Procedures of other parts of the program that the window calls. An empty hook does nothing.
struct FrmTechHooks {
    std::function<void()> GetInputData;     // gathers and checks the inputs into the design
    std::function<void()> DrawElecFig;      // redraws the electrical schematic
    std::function<void()> MakeDataFlash;    // fills the production sheet
    std::function<void()> PlaceMarkLabels;  // places the lead-out labels and colour dots
    std::function<void()> EmulDataFlash;    // fills the simulation sheet
    std::function<void()> LoadReFiles;      // builds the recent-file entries of the file menu
};

// Which sheet is in place (it follows from the controls' positions alone).
enum class Sheet { None, Tech, Make, Emul };

class FrmTech : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kHiddenLeft = -20000;  // twips: where hidden controls are parked
    static constexpr int kFormWidth = 15360;    // twips
    static constexpr int kFormHeight = 11520;   // twips
    // The client area below the menu bar (pixels): the form's width less its borders, and
    // tall enough for the lowest control of the sheets (10510 twips).
    static constexpr int kClientWidth = 1016;
    static constexpr int kClientHeight = 704;

    FrmTech(AppContext& ctx, const FrmTechEnv& env, QWidget* parent = nullptr);
    ~FrmTech() override;

    AppContext& ctx() { return ctx_; }
    FrmTechHooks& hooks() { return hooks_; }
    MessageBoxSeam& messageBox() { return *env_.box; }
    CommonDialog& dlgCD() { return *dlgCD_; }

    // The load of the window: lays it out, fills it from the settings and the libraries and
    // shows it. False when it unloaded itself (missing wire library): the program has ended.
    bool Form_Load();
    // True once the window has unloaded and the program is to end.
    bool ended() const { return ended_; }

    // ---- controls by name ----
    template <class T>
    T* control(const QString& name) const {
        return findChild<T*>(name, Qt::FindChildrenRecursively);
    }
    uikit::FlexGrid* grid(const QString& name) const;
    InputBox* box(const QString& name) const;
    QAction* action(const QString& name) const;
    QMenu* popup(const QString& name) const;
    QAction* toolButton(const QString& key) const;
    QString panelText(int panel) const;  // status-bar panel 1..4
    void setPanelText(int panel, const QString& text);
    QWidget* canvas() const { return canvas_; }

    // Connects a command: its menu item (and the toolbar button that runs it) is enabled, and
    // the function runs guarded when the item is chosen.
    void connectCommand(const QString& actionName, std::function<void()> command);
    // Runs a piece of window code, catching the run-time fault (the command ends silently).
    void guarded(const std::function<void()>& f);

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
    void Check2E_Click();
    void Check1_Click(int index);
    void txtType_Change();
    void txtStrucE_Change();
    void txtCtm_Change();
    void txtNumber_Change();
    void LoadIsoMt();

    void HideTechSheet();
    void ShowTechSheet();
    void HideMakeSheet();
    void ShowMakeSheet();
    void HideEmulSheet();
    void ShowEmulSheet();
    Sheet shownSheet() const;

    void mnuViewTech_Click();
    void mnuViewMake_Click();
    void mnuViewEmulPlus_Click();
    void mnuViewCost_Click();
    void mnuFileExit_Click();
    void mnuHelpContents_Click();
    void mnuDocumentIron_Click();
    void mnuDocumentLineC_Click();
    void mnuDocumentLine_Click();
    void Frame1_Click(int index);
    void tbToolBar_ButtonClick(const QString& key);
    // Sets the three toggle buttons from the settings (their picture and tooltip).
    void RefreshToggleButtons();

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

    // Where the window places a control when its sheet is shown, and the parking place.
    static void setLeft(QWidget* w, int twips);
    static int leftOf(const QWidget* w);  // twips

signals:
    // The window has unloaded: the program ends.
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void buildTechSheet();
    void buildMakeSheet();
    void buildEmulSheet();
    void buildPopups();
    void connectEvents();

    SheetFrame* makeFrame(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
                          int h);
    SheetFrame* makeRule(QWidget* parent, const QString& name, bool vertical, int l, int t, int w, int h);
    QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int l, int t, int w = -1,
                      int h = -1);
    InputBox* makeBox(QWidget* parent, const QString& name, const QString& caption,
                      const QString& captionName, int l, int t, int w, const QString& startText);
    uikit::FlexGrid* makeGrid(QWidget* parent, const QString& name, int l, int t, int w, int h, int rows,
                              int cols, int fixedRows, int fixedCols);
    void setHeader(uikit::FlexGrid* g, const QStringList& captions, const QList<int>& widths);
    QAction* makeAction(QMenu* menu, const QString& name, const QString& caption,
                        const QKeySequence& key = {});

    void runHook(const std::function<void()>& hook);
    void setBoxText(InputBox* b, const QString& text);
    void repaintShieldGrid(uikit::FlexGrid* g, int lastCol, bool present);
    void toggleButton(const QString& key);
    void setToggle(QAction* button, int picture, const QString& tooltip);
    void openRemark(RemarkBox* box, bool proposeName);
    void saveRemark(RemarkBox* box, bool proposeName);
    void clearRemark(RemarkBox* box);
    void placeHeading();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void lblDrawFrash_Click();
    void copyPictureLibraries();
    void writeWindowPosition();

    AppContext& ctx_;
    FrmTechEnv env_;
    FrmTechHooks hooks_;
    std::unique_ptr<CommonDialog> dlgCD_;
    QWidget* canvas_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QList<QLabel*> panels_;
    QPointer<uikit::HelpWindow> help_;
    bool ended_ = false;
    bool loading_ = false;
};

}  // namespace app
}  // namespace kolvar
