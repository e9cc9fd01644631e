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

namespace kolvar {

// The settings a save copies into the record right before it writes it.
void takeSavedSettings(DesignRecord& d, const SettingsRecord& s);

// The record as a save would write it, as far as the settings reach it.
DesignRecord designAsSaved(const AppContext& ctx);

// What a design is made for, as the inputs show it: every input a design command reads to shape
// the transformer and that a design file keeps. The windings (lead numbers, voltages, currents
// of the rows that are windings), the primaries' arrangement, the electrostatic shields (present
// or not; their lead numbers, materials and sizes), the requirements the engine designs with
// (regulation, frequency, core material, flux density, current densities, insulation class,
// ambient), the core (family, size, stack, lamination kind), the bobbin structure and the
// bobbin's widths, build and perimeter, the winding
// method (random winding or not), the coil positions, the reference primary, the wire tables and the
// insulation scheme. Numbers are taken in their shown form and texts as shown, so that a design shown in the
// inputs and gathered back gives the same. Marks, colours, the production and order data, the bobbin
// material, the lead style and length, the limits and the magnetic shield shape nothing a
// design computes, and are not among them.
std::vector<std::string> designInputs(const DesignRecord& d, const SettingsRecord& s);
// The windings alone, the first part of designInputs: the lead numbers, voltages and currents of
// the rows that are windings, and the shields' lead numbers.
std::vector<std::string> designWindings(const DesignRecord& d, const SettingsRecord& s);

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
