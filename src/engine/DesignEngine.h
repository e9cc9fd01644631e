// The design engine: the electrical model, the coil build-up, the copper figures and the
// thermal model of one transformer design, under the procedure names of the system.
//
// The procedures take no arguments and return nothing (unless said): they compute on the
// program state (ctx: design record, settings, engineering caches, pending message code),
// on the main window's working values (st) and reach the window only through the host.
// They report a problem by leaving a code in ctx.LastMessageCode. Checked arithmetic raises
// kolvar::RuntimeFault where the old run time raised an error; it passes to the caller that
// traps it (the design commands), except where a procedure traps it itself (TurnsCalc,
// SecReflectCalc).
//
// Lengths are mm in the build-up and m for wire lengths and mean turns; currents A; losses
// W; temperatures degC and rises K. Calculations run in double precision and every stored
// value (record fields, Single working values) is rounded to single precision by CSng.
//
// The design commands and the procedures only they use (simulation, wire sizing by window
// fill, candidate cores, wire economy loops) are the class DesignCommands
// (engine/DesignCommands.h), built on this one.
#pragma once

#include <cstdint>

#include "engdata/AppContext.h"
#include "engdata/EngineSettings.h"
#include "engine/EngineHost.h"
#include "engine/EngineRules.h"
#include "engine/EngineState.h"

namespace kolvar {

// Upper bound of the passes of TempIterate; a rise that has not settled by then is treated
// as a runaway (message 1107).
inline constexpr int kTempIterateMaxPasses = 100;
// A coil rise above this (K) is a runaway.
inline constexpr double kRunawayRise = 3500;

class DesignEngine {
public:
    DesignEngine(AppContext& context, EngineState& state, EngineHost& windowHost)
        : ctx(context), st(state), host(windowHost) {}

    // ---- Core calculation and primary currents ----
    // Magnetic path, cooling areas, core weight and volume, turns per volt (and the turns,
    // through TurnsCalc), magnetising fields and iron losses at no load and at load.
    void CoreCalc();
    // No-load, iron-loss and full-load current of each primary row; 1019 with combined
    // primaries lacking a half.
    void PriCurrentCalc();

    // ---- Turns, taps and output power ----
    // Turns of every row, tap sections, currents reflected into the primaries, the reference
    // primary and the primary load currents. Traps run-time faults and ends silently.
    void TurnsCalc();
    // Section turns, reflected currents and the primary load currents again for changed
    // secondary turns. Traps faults.
    void SecReflectCalc();
    // DesignRecord::OutPower from the secondary table (cut down to 0.01 W).
    void OutPowerSum();

    // ---- Coil build-up ----
    // Each is false, with its code pending and the side laid no further, when a winding's wire
    // is wider than its section (not one turn across): 1304 or 1305 for a wire beyond the
    // largest of its wire table, 1040 for a wire of the table that the bobbin cannot hold.
    bool PriLayerCalc();       // independent primaries, each continuing on the last layer before
    bool PriLayerCalcComb();   // primaries 1 and 2 wound side by side as a pair; 2050 for autotransformers
    bool SecLayerCalc();       // secondaries over the primaries (one-section bobbin)
    bool SecLayerCalcSplit();  // secondaries in their own section (two-section and drawer bobbins)
    // The primary build-up the settings ask for, and the secondary build-up of the bobbin
    // structure (nothing for a structure other than 1, 2, 3).
    bool LayPrimaries();
    bool LaySecondaries();

    // ---- Copper, resistance and window fill ----
    void PriCopperCalc();  // temperature factor, primary resistances, weights, costs, losses, shield weights
    void SecCopperCalc();  // the same for the secondaries
    void FillRateCalc();   // window fill, winding-area and build ratios, st.mFreeWin

    // ---- Thermal model ----
    // Coil and core rise from the present losses; false, the rise left as it was, when the
    // coil overfills the window so far that the model's rise has no bound (a runaway).
    bool TempCalc();
    // Copper losses and rise repeated until the rise settles; a rise that runs away leaves
    // runawayCode().
    void TempIterate();
    // The code of a runaway rise by what drives it: 1107, whose causes name a high flux density,
    // when the iron loss and the copper of the core's own primary current are at least the
    // copper of the load; else 1114, the flux density too low, short of the steel's knee, and
    // 1109, the core too small for the coil, at or above it.
    int runawayCode() const;

    // Winding factors of a wire of the given bare diameter under the present winding skill.
    WindFactors windFactors(float bareDia) const;

    // The settings the engine reads: while a design command holds them (HeldEngineSettings),
    // read in place, as its loops read them at every step; otherwise made from the settings as
    // they stand.
    const EngineSettings& settings() const {
        if (ctx.HeldSettings) return *ctx.HeldSettings;
        unheld_ = engineSettings(ctx);
        return unheld_;
    }

    AppContext& ctx;
    EngineState& st;
    EngineHost& host;

private:
    mutable EngineSettings unheld_;
    // Copper resistance factor at the working temperature (class or coil temperature),
    // stored in DesignRecord::HotFactor by both copper procedures.
    void hotFactorCalc();
    // Leaves the code of a winding whose wire is wider than its section; false.
    bool notOneTurnAcross(WindingSide side, int row);
};

}  // namespace kolvar
