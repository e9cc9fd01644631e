// The main window's dialogs and companion programs: print settings, options, about, the bobbin
// and user-material dialogs, the tools menu (the library editor Tabulo with its editor tokens,
// the power-conversion program Ampero), and the design-options popup over the electrical
// schematic with the structure-sketch popup. Each command is bound into the window's command
// table; what it needs of other parts goes through the window's commands or the seams below.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "options/DesignOptions.h"

class QAction;
class QDialog;
class QMenu;

namespace kolvar {
struct AppContext;

namespace app {

class MainWindow;
struct MainWindowEnv;

class DialogCommands : public QObject {
    Q_OBJECT

public:
    DialogCommands(MainWindow& window, const MainWindowEnv& env);

    // ---- seams the lead joins at merge (empty: nothing happens) ----
    // Builds SettingsRecord::CurOrderNo from the order-number settings (the design-file
    // commands' GetCurOrder).
    std::function<void()> getCurOrder;
    // Refills the production sheet's insulation-layer grid (the sheets' IsoDataFlash).
    std::function<void()> isoDataFlash;
    // Ticks the winding-grid popup's numbering and marking modes (the winding tables'
    // CheckListMenu), run before the structure-sketch popup.
    std::function<void()> checkListMenu;

    // ---- commands ----
    void mnuFilePrint_Click();
    void mnuToolsOptions_Click();
    void mnuHelpAbout_Click();
    void mnuToolsAmpero_Click();
    // The six editor items: starts Tabulo with the editor's token; 1336 when it cannot.
    void startEditor(std::string_view token);
    void mnuDesignFBobbinSel_Click();
    void openUserMaterialDialog();

    // ---- the popups ----
    // Picture1_MouseDown with the right button: marks, wire-library lists, shows the popup
    // (showPopup false: everything but the showing, for tests).
    void Picture1_MouseDown(int button, const QPoint& globalPos, bool showPopup = true);
    void Picture2_MouseDown(int button, const QPoint& globalPos, bool showPopup = true);
    // The wire-library items of the last popup (primary or secondary list).
    QList<QAction*> wireItems(bool primary) const;

    QString currentPrinter;  // the program's current printer for this run
    int hiddenNoticeClicks = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDesignMenu();
    QAction* item(QMenu* menu, const QString& name, const QString& caption, std::function<void()> command,
                  bool checkable = true);
    void radio(const QStringList& group, const QString& chosen);
    void setMark(const QString& name, bool on);
    int runDialog(QDialog& dialog);
    QString caption() const;
    void chooseWire(bool primary, QAction* chosen);

    MainWindow& w_;
    const MainWindowEnv& env_;
    QMenu* primaryWires_ = nullptr;
    QMenu* secondaryWires_ = nullptr;
};

}  // namespace app
}  // namespace kolvar
