// The main window's dialogs and companion programs: print settings, options, about, the bobbin
// and user-material dialogs, the tools menu (the library editor Tabulo with its editor tokens,
// the power-conversion program Ampero). The window's command table runs them; what they need of
// the window's parts comes in by constructor.
#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <string_view>

#include "options/OptionsForm.h"
#include "shell/Problem.h"

class QDialog;
class QWidget;

namespace kolvar {
struct AppContext;
class CommonDialog;
class MessageBoxSeam;

namespace entry {
class InputSurface;
class RequirementPanel;
}  // namespace entry
namespace sheets {
class MakeSheet;
}  // namespace sheets
namespace uikit {
class DialogRunner;
}  // namespace uikit

namespace app {

struct MainWindowEnv;
class DesignFileCommands;

class DialogCommands : public QObject, private OptionsHost {
    Q_OBJECT

public:
    DialogCommands(AppContext& ctx, const MainWindowEnv& env, uikit::DialogRunner& dialogs,
                   CommonDialog& dlgCD, DesignFileCommands& files, entry::InputSurface& inputs,
                   entry::RequirementPanel& requirements, sheets::MakeSheet& makeSheet, QWidget& window);

    void mnuFilePrint_Click();
    void mnuToolsOptions_Click();
    void mnuHelpAbout_Click();
    // The power-conversion program beside Kolvar started; missing, its notice is returned.
    Problem mnuToolsAmpero_Click();
    // The six editor items: starts Tabulo with the editor's token; 1336 when it cannot.
    Problem startEditor(std::string_view token);
    // The bobbin dialog for the core size and stack in the requirement boxes; 1014 without a
    // size, 1015 without a stack.
    Problem mnuDesignFBobbinSel_Click();
    void openUserMaterialDialog();

    QString currentPrinter;  // the program's current printer for this run
    int hiddenNoticeClicks = 0;

private:
    QString caption() const;
    // OptionsHost: what the options dialog's store asks of the window.
    void GetCurOrder() override;
    void LoadIsoMt() override;
    void IsoDataFlash() override;
    void SaveSettings() override;
    void setCustomerBox(const std::string& text) override;
    void setOrderNoBox(const std::string& text) override;
    std::string safetyCell(int row) override;
    void setSafetyCell01(const std::string& text) override;
    void setSafetyCell11(const std::string& text) override;

    AppContext& ctx_;
    const MainWindowEnv& env_;
    uikit::DialogRunner& dialogs_;
    MessageBoxSeam& box_;
    CommonDialog& dlgCD_;
    DesignFileCommands& files_;
    entry::InputSurface& inputs_;
    entry::RequirementPanel& requirements_;
    sheets::MakeSheet& makeSheet_;
    QWidget& window_;
};

}  // namespace app
}  // namespace kolvar
