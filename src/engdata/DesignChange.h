// What marks the shown design changed. A design file holds the design record, and a save first
// copies some settings into it (the order number, the sources of regulation, flux density and
// overload, the overload range, the lamination kind, the primary combination, the lead-out base
// picture). A command that changes the record, or one of those settings, changes what the next
// save writes: the design is changed, and New and Exit ask before it is dropped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engdata/AppContext.h"
#include "engdata/DesignInputs.h"

namespace kolvar {

// The settings a save copies into the record right before it writes it.
void takeSavedSettings(DesignRecord& d, const SettingsRecord& s);

// The record as a save would write it, as far as the settings reach it.
DesignRecord designAsSaved(const AppContext& ctx);

// What a part shows that a save gathers into the record later (the cells of its grids, the text
// of a box), as one comparable text.
using ShownInputs = std::function<std::string()>;

// Watches what a save would write while a command runs:
//     const DesignWatch watch(ctx);  ...the command...  watch.mark(ctx);
// A command that changes what the screen shows before a save gathers it names that too:
//     const DesignWatch watch(ctx, [&] { return ...the cells or the box as text...; });
class DesignWatch {
public:
    explicit DesignWatch(const AppContext& ctx, ShownInputs shown = {})
        : before_(designAsSaved(ctx)),
          shown_(std::move(shown)),
          shownBefore_(shown_ ? shown_() : std::string()) {}

    // Whether the command changed what a save writes. `countDrawnFigures` false leaves out the
    // figures the program draws by itself: the order number, which the numbering draws afresh
    // (as New does), and the insulation cost, which every refill of the insulation layers takes
    // from the configuration in force (as showing the production sheet does).
    bool changed(const AppContext& ctx, bool countDrawnFigures = true) const;
    // Marks the design changed when the command changed it; never clears the mark.
    void mark(AppContext& ctx, bool countDrawnFigures = true) const;
    // For a watch begun while the design was unmarked, over an edit that may have been taken
    // back: the mark follows what a save would write, set when that differs from the watch's
    // beginning and cleared when it is that again.
    void settle(AppContext& ctx) const;

private:
    DesignRecord before_;
    ShownInputs shown_;
    std::string shownBefore_;
};

}  // namespace kolvar
