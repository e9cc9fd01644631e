// The two dialogs that the core and material lookup of an interactive design may need. The
// main window implements this interface (the bobbin dialog and the user-material dialog);
// a test fakes it. Both are modal: they return when the dialog has closed.
#pragma once

namespace kolvar {

struct AppContext;

class EngDataHost {
public:
    virtual ~EngDataHost() = default;

    // The bobbin-selection command for the design's core size and stack thickness: checks
    // the core-size and stack boxes (codes 1014 / 1015, shown by the host) and shows the
    // bobbin dialog. The dialog may write DesignRecord::PriWidth, SecWidth, BuildLimit,
    // BobbinPerim and BobbinPrice and the bobbin table.
    virtual void openBobbinDialog(AppContext& ctx) = 0;

    // The user-material dialog: leaves SettingsRecord::UserFlux, UserPs, UserDensity and
    // UserStackFactor and LastMessageCode (0 accepted; 1022, 1023, 1024 a value missing;
    // 2010 cancelled).
    virtual void openUserMaterialDialog(AppContext& ctx) = 0;
};

}  // namespace kolvar
