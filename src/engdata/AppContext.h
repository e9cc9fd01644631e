// The program-wide state of Kolvar, owned by main() and passed by reference; a test makes a
// fresh one. It holds the one design, the settings, the engineering caches, the pending
// message code, the design task, the mark of a changed design and the folders. No other
// mutable state is shared between windows and modules.
//
// It sits in the engineering-data layer because that is the lowest layer that knows all of
// its members (the records of the shell and the caches of the engineering data).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/Database.h"
#include "engdata/Caches.h"
#include "engdata/DesignInputs.h"
#include "engdata/TableReadings.h"
#include "record/DesignRecord.h"
#include "record/SettingsRecord.h"
#include "shell/Problem.h"

namespace kolvar {

class DesignWatch;
class DesignCommands;
namespace entry {
class RequirementPanel;
}
namespace sheets {
class MakeSheet;
class TechSheet;
}  // namespace sheets

struct Folders {
    std::string ProgramDir;  // the executable's own folder, ending with "/"
    std::string LibDir;      // ProgramDir + "Lib/"
    std::string DataDir;     // ProgramDir + "Data/"
    std::string ImageDir;    // ProgramDir + "Image/"
    std::string HelpDir;     // ProgramDir + "Help/"
    std::string UserDir;     // from the settings; ProgramDir + "User/" when empty or missing

    // Sets every folder from the program folder (UserDir too).
    void setProgramDir(const std::string& dir);
};

struct AppContext {
    DesignRecord Design;      // the one design of the main window
    SettingsRecord Settings;  // Kolvar.dat
    EngCaches Caches;         // core sizes, core table, bobbins, grades, wire tables, IsoLibThick
    // The library tables a design reads, as last read and judged sound, with what tells whether
    // anything changed them since (a copy of the context keeps none of them).
    engdata::TableReadings Readings;
    Folders Dirs;

    int LastMessageCode = 0;  // pending message id, 0 for none
    // What the pending code is about where its text cannot say it (the library file, table and
    // row a loader found unusable); taken with the code by takePending(code, detail).
    PendingDetail LastMessageDetail;
    int DesignTask = 0;  // 0 none or opened, 1/2 automatic, 3/4 interactive
    // What the design's results were made for (designInputs, engdata/DesignInputs.h): set by a
    // design command that completes and by showing an opened design; the results are dropped
    // when the inputs the screen and the record hold differ from it (entry::resultsStand). None
    // after New, and while a design command runs (one that does not complete puts back what was
    // there): no results are judged.
    std::optional<DesignInputs> ResultsMadeFor;
    // The results last dropped, set aside while ResultsMadeFor still holds what they were made
    // for: put back as they were when the inputs are those again (entry::resultsStand). A design
    // command, New and Open, which make or show results of their own, end them.
    struct ResultsSetAside {
        // The record that held them: what a design computes, and the bobbin's price, is put back.
        DesignRecord record;
        int designTask = 0;
    };
    std::optional<ResultsSetAside> ResultsAside;
    // The settings a design reads, held while a design command runs (HeldEngineSettings,
    // engdata/EngineSettings.h); none between commands.
    std::optional<EngineSettings> HeldSettings;
    bool IsoDataSys = true;     // insulation thicknesses come from the library (-1 in the old flag)
    int32_t BHPsInputLock = 0;  // user-material dialog inputs: 0 enabled, 1 disabled (only 0 is stored)
    bool SettingsSaveFailShown = false;  // a failed settings save was told once (saveSettings)
    // How long every library read and write of the program (its loaders, the design's reads, the
    // bobbin dialog, the order book and the cost report) waits for a library another program
    // holds before it gives up on it as in use. The programs wait the default; tests shorten it.
    int LibraryBusyTimeoutMs = db::kDefaultBusyTimeoutMs;

    // Whether the shown design was changed since it was opened or saved (New and Exit then ask
    // before it is dropped).
    bool designDirty() const { return designDirty_; }
    // New, Open and Save: the design shown is the one stored.
    void clearDesignMark() { designDirty_ = false; }

private:
    // The mark is set on three roads alone: the design watch (a command or event that changed
    // what the next save writes), the user-edit signals of the requirement, production and
    // remark boxes, and a design command of the engine that completes.
    friend class DesignWatch;
    friend class DesignCommands;
    friend class entry::RequirementPanel;
    friend class sheets::MakeSheet;
    friend class sheets::TechSheet;
    void markDesignChanged() { designDirty_ = true; }

    bool designDirty_ = false;
};

}  // namespace kolvar
