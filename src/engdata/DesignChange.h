// What marks the shown design changed. A design file holds the design record, and a save first
// copies some settings into it (the order number, the sources of regulation, flux density and
// overload, the overload range, the lamination kind, the primary combination, the lead-out base
// picture). A command that changes the record, or one of those settings, changes what the next
// save writes: the design is changed, and New and Exit ask before it is dropped.
#pragma once

#include "engdata/AppContext.h"

namespace kolvar {

// The settings a save copies into the record right before it writes it.
void takeSavedSettings(DesignRecord& d, const SettingsRecord& s);

// The record as a save would write it, as far as the settings reach it.
DesignRecord designAsSaved(const AppContext& ctx);

// Watches what a save would write while a command runs:
//     const DesignWatch watch(ctx);  ...the command...  watch.mark(ctx);
class DesignWatch {
public:
    explicit DesignWatch(const AppContext& ctx) : before_(designAsSaved(ctx)) {}

    // Whether the command changed what a save writes. `countDrawnFigures` false leaves out the
    // figures the program draws by itself: the order number, which the numbering draws afresh
    // (as New does), and the insulation cost, which every refill of the insulation layers takes
    // from the configuration in force (as showing the production sheet does).
    bool changed(const AppContext& ctx, bool countDrawnFigures = true) const;
    // Marks the design changed when the command changed it; never clears the mark.
    void mark(AppContext& ctx, bool countDrawnFigures = true) const;

private:
    DesignRecord before_;
};

}  // namespace kolvar
