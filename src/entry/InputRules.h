// Gathering the requirement inputs of the main window into the design record and checking
// them (frmTech.GetInputData), and showing a design read from a file in the same inputs
// (frmTech.ShowInputData). Both work on an InputSurface, so the window, the tests and the
// design benchmark run the same rules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engdata/AppContext.h"
#include "entry/InputSurface.h"
#include "shell/Problem.h"

namespace kolvar::entry {

enum class GatherMode {
    // Before a design or a drawing: the first failed check sets its code and ends the gather.
    StopAtFirst,
    // Before a save: a failed check keeps the first code, its field takes what its box or cell
    // holds, and the gather reads every input, so the file holds what the screen shows.
    Everything,
};

// Gathers every input into ctx.Design, cutting lead numbers (6 bytes), marks (8) and shield
// materials (20) and writing the cut texts back into their cells. Sets ctx.LastMessageCode to
// the first failed check (msg::PriFirstStartLeadInvalid .. msg::SecCurrentDensityInvalid, and
// msg::WindingRowInvalid for a later winding row) and leaves it untouched when every check
// passes. Writes the settings through the surface right
// after the bobbin structure.
//
// The design's results belong to the inputs it was made for (designInputs, engdata/DesignInputs.h:
// the record's inputs and the settings the engine reads; ctx.ResultsMadeFor). When the inputs the
// gather leaves differ from them (resultsStand), whichever road changed them (a cell, a box, the
// shield switch, a toolbar toggle, the options), none of the results stays (ClearDesignResults):
// no design task, an empty output-power box, and the surface is told (resultsDropped) so that the
// sheets show no results until the next design, or until the inputs are those again and the
// results set aside come back (resultsPutBack). Marks, colours and the inputs no design reads
// keep the design.
//
// A number outside the range of its input (entry/ValueRanges.h) is refused as that input's value:
// its field keeps what it held, and the input's message is the failed check's code. So is a
// current density, core size or stack an interactive design needs and the box does not give, and
// an empty structure. What the screen holds in such an input counts, in place of the field, as an
// input the results were not made for: a refused value drops them as a value taken does. The first
// refusal of a number outside its range is also returned, so that a save, which does not stop at
// the gather's other checks, can refuse to write a number the screen does not show; none when
// every number is within.
[[nodiscard]] Problem GetInputData(AppContext& ctx, InputSurface& in,
                                   GatherMode mode = GatherMode::StopAtFirst);

// Writes the requirements of ctx.Design into the boxes and grids, and takes the inputs they show
// as what the design's results were made for (ctx.ResultsMadeFor). `oldShield` is the
// electrostatic-shield flag in force before the file was read: when the design's flag differs,
// the check box is set silently and its click procedure runs once at the end, when every input
// shows the opened design.
void ShowInputData(AppContext& ctx, InputSurface& in, int16_t oldShield);

// Whether the design's results still stand beside the inputs as a gather leaves them (`now`, the
// record gathered, and the inputs whose text it refused): the one decision, taken by the gather
// (and so by a save, whose gather reads every input) and by the watch. Results the record holds
// are dropped, and set aside, when they no longer stand; results set aside come back, as they
// were, when the watch finds them standing again. They stand while the inputs are those the
// results were made for; with no results held or set aside, or results made for inputs not known
// (none since New), there are none to judge.
bool resultsStand(const AppContext& ctx, const DesignRecord& now, std::span<const RefusedInput> refused);

// The inputs of the design as the screen and the record hold them now: a gather of every box,
// check box and grid into a copy of the record, which changes nothing (no cell, setting or
// result), with the settings the engine reads and the texts the gather refused.
DesignInputs shownDesignInputs(AppContext& ctx, InputSurface& in);

// The end of the user's edit of an input (Enter, or the focus leaving it; never while the user is
// still typing there). Where the gather keeps a field in place of the text the screen holds (a
// current density, core size or stack no design in hand needs, a lead length, size or weight
// limit or test voltage of 0 or no number, a bobbin structure or completion date it does not
// know), the input shows the kept figure, in the form the show of a design writes it, so that the
// screen, the record and a saved file hold the same. An input whose text the gather took or
// refused keeps the text as typed.
void showKeptFigure(AppContext& ctx, InputSurface& in, const InputPlace& edited);

// The watch over a design's results, run after every user action that can write an input (a
// command, a toolbar button, a box or cell edited, a dialog closed) and before a sheet shows
// results: when the inputs as they now stand (shownDesignInputs) differ from those the results
// were made for (resultsStand), the results are dropped (as the gather drops them), so that no
// sheet, report or file shows them. From then until the next design, Open or New the record takes
// the inputs as the screen holds them at each watch (the gather's copy, with no cell or setting
// written), so that the sheets show the windings, flux density and stack typed, not those of the
// dropped design: a core size, stack or current density the screen does not give or the gather
// refused, and a flux density it refused, are none, and when the core size or stack changed the
// record's bobbin is the one the bobbin table holds for them (mdlData::BobbinInTable), none where
// it holds none. When the inputs are again those the dropped results were made for (a value typed
// again as it stood, a setting set back), the results come back as they were, the lead-out figure
// as it was arranged among them. Nothing happens while what the results were made for is not
// known. True when it dropped results.
bool DropResultsOfChangedInputs(AppContext& ctx, InputSurface& in);

// ---- pieces shared with the window ----

// The requirement boxes whose trimmed texts a save remembers in the settings and the next start
// shows again, with their settings members (the safety grid is kept in LastSafety).
struct RememberedBox {
    InputBox box;
    std::string SettingsRecord::*member;
};
const std::array<RememberedBox, 19>& rememberedBoxes();

// The values a winding's voltage (V) or a secondary's current (A) can have: no transformer has
// one outside them, and such a value (1e30 or a denormal read from a damaged file, or typed) is
// refused by the gather as the row's invalid voltage or current instead of reaching the design's
// arithmetic.
inline constexpr float kLeastWindingValue = 1e-6f;
inline constexpr float kMostWindingValue = 1e6f;

// The number a box or cell holds as the field it goes to would store it: nothing when the
// text's leading number does not fit (a Single, or a Long after rounding to even).
std::optional<float> singleOf(std::string_view text);
std::optional<int32_t> longOf(std::string_view text);

// A number as the winding grids show it: the general text form, with "0" before a leading
// decimal point (0.5 -> "0.5").
std::string gridNumberText(float value);

}  // namespace kolvar::entry
