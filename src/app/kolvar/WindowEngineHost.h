// The window side of the engine's host: what a design command asks of the main window, handed to
// the part that owns it (requirement boxes, production and simulation sheets, dialogs, message
// boxes). Showing the simulation sheet is the window's: it is asked for by a signal.
#pragma once

#include <QObject>
#include <string>

#include "engine/EngineHost.h"

namespace kolvar {
class MessageBoxSeam;

namespace entry {
enum class InputBox;
class InputSurface;
class RequirementPanel;
}  // namespace entry
namespace sheets {
struct SheetsState;
class EmulSheet;
class MakeSheet;
class TechSheet;
}  // namespace sheets

namespace app {

class DialogCommands;

// The requirement box behind a box the engine writes (the same control name).
entry::InputBox inputBoxOf(EngineBox box);

class WindowEngineHost : public QObject, public EngineHost {
    Q_OBJECT

public:
    struct Parts {
        entry::InputSurface& inputs;
        entry::RequirementPanel& requirements;
        sheets::TechSheet& techSheet;
        sheets::MakeSheet& makeSheet;
        sheets::EmulSheet& emulSheet;
        sheets::SheetsState& sheetsState;
        DialogCommands& dialogs;
    };

    WindowEngineHost(MessageBoxSeam& box, Parts parts, QObject* parent);

    void openBobbinDialog(AppContext& ctx) override;
    void openUserMaterialDialog(AppContext& ctx) override;
    void getInputData(AppContext& ctx) override;
    void clearMakeSheet(AppContext& ctx) override;
    void drawElecFig(AppContext& ctx) override;
    void setBoxText(AppContext& ctx, EngineBox box, const std::string& text) override;
    void parkFloatEditor(AppContext& ctx) override;
    std::string lockedWireText(AppContext& ctx, WindingSide side, int row) override;
    void showSimulationSheet(AppContext& ctx) override;
    void tellPending(AppContext& ctx) override;

signals:
    void simulationSheetRequested();

private:
    MessageBoxSeam& box_;
    Parts p_;
};

}  // namespace app
}  // namespace kolvar
