// The design commands of the main window and the procedures only they use: the electrical
// simulation of a finished coil, the wire sizing by window fill, the candidate cores of an
// automatic design with their capacity corrections, the wire economy loops, and the four
// commands (F5 / F7 automatic, F6 / F8 interactive, each under the regulation models
// "[1/(1-dU)]" and "[1+dU]").
//
// The commands run to their end inside the window's menu command and reach the window only
// through the engine host. They report one message at the end (or none), show the simulation
// sheet of a successful design and mark the design as changed. Every loop has a fixed bound.
//
// Lengths mm, currents A, voltages V, powers W, flux densities T, rises K. Calculations run
// in double precision; every stored value is rounded to single precision.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/DesignEngine.h"

namespace kolvar {

// Highest ambient (degC) the thermal model has an ambient factor for.
inline constexpr int kMaxAmbient = 100;
// A coil rise (K) from which the simulation sheet is not shown.
inline constexpr float kSheetRiseLimit = 180;

// Turns per volt are kept to 0.0001 from 10 upwards, else to 0.001.
float RoundTurnsPerVolt(double kv);
// Temperature (degC) that, less the ambient, gives the allowed coil rise of an insulation
// class: "E" 120, "B" 130, "F" 155, "H" 180, anything else 105.
int ClassRiseBase(const std::string& isoClass);
// Temperature (degC) that, less the ambient and 5 K, is the rise the candidate ratings are
// corrected to (against the 60 K they are given for): "E" 120, "B" 125, "F" 145, "H" 170,
// anything else 105.
int ClassCapacityBase(const std::string& isoClass);

class DesignCommands {
public:
    explicit DesignCommands(DesignEngine& engine)
        : eng(engine), ctx(engine.ctx), st(engine.st), host(engine.host) {}

    // ---- The four commands ----
    void mnuTaskAuto_Click();   // F5: automatic design, "[1/(1-dU)]"
    void mnuTaskAutoE_Click();  // F7: automatic design, "[1+dU]"
    void mnuTaskAlt_Click();    // F6: interactive design on the named core, "[1/(1-dU)]"
    void mnuTaskAltE_Click();   // F8: interactive design on the named core, "[1+dU]"

    // ---- Electrical simulation ----
    // No-load and full-load simulation of the built coil: tap-chain resistances, no-load and
    // load flux density, iron losses, primary currents and copper losses, primary EMF, and
    // every secondary's no-load, ideal, EMF and full-load voltage, regulation and current
    // density. Returns the load flux density (T, not rounded). Sets 1113 when a primary's
    // resistive drop takes half its supply or more, or leaves the load flux density below the
    // steel's curves (the figures from there on not computed): the core cannot carry the power.
    float EmulCalc();

    // ---- Wire sizing by window fill ----
    // Shares the winding space among the windings by ampere-turns at fill fractions from
    // 0.97 down to 0.10 and keeps the wires of the first fraction at which the coil fits
    // (`LastFillFitted`); when none fits, those of the last. Sets no code; an arithmetic
    // fault ends the sweep silently.
    void LineDiaCalc();

    // ---- Wire economy ----
    // Each winding one standard size thinner as long as regulation and rise stay within
    // their targets plus margins, one size back when a limit breaks (unless the thicker wire
    // would overflow the bobbin). Each step is judged on the design it would deliver: the
    // secondary turns follow the regulation of the new wires by the model of the last design
    // command, and a rise that runs away or a flux density off the magnetisation curve breaks
    // the limits. Independent primaries / primaries
    // 1 and 2 stepped together while the primaries are combined.
    void LineSaveLoop();

    // ---- Candidate cores of an automatic design ----
    // Collects the marked bobbins, rates each against the core reference catalogue and
    // corrects its capacity and regulation (class and ambient, stacking factor, regulation
    // source, 60 Hz, overload, flux-density source). Leaves a code on failure. Candidates
    // whose size has no core data or no reference record are left out. Returns m.
    int BuildCandidates();
    // First candidate 1..m whose capacity covers the output power, 0 when none.
    int StartCandidate() const;
    // The first candidate after s whose capacity carries the output power; m + 1 when none.
    int NextCandidate(int s) const;
    int CandidateCount() const { return mCandCount; }

    // ---- Observations of the last fill sweep (for tests and diagnostics) ----
    float LastFillFraction() const { return mLastFill; }
    int LastFillSteps() const { return mFillSteps; }
    bool LastFillFitted() const { return mLastFitted; }

private:
    enum class Model { Kv1OverOneMinusDu, Kv1TimesOnePlusDu };

    // The reset, the gather and its checks, the schematic and the output power, shared by
    // every design command. Exit: leave through the exit; Silent: no output power, end
    // without a word; Go: design.
    enum class Opening { Go, Exit, Silent };
    Opening openDesign(bool automatic);
    // Wire data, both build-ups and the thermal iteration; false when a code stops them.
    bool wireBuildAndHeat();
    // Runs one design command: its body, then the one exit (a silent end skips the exit).
    void runCommand(Model model, bool interactive);
    bool automaticBody(Model model);    // false: nothing to design, a silent end
    bool interactiveBody(Model model);  // false: nothing to design, a silent end
    // The one exit of every design command. faulted: an arithmetic fault ended the work.
    void commandExit(bool faulted, bool interactive);

    // Steps of the automatic design. Every stage of a candidate's trial says what it came to
    // in one way: its figures stand and the design goes on; the candidate failed (its coil
    // fits at no fill or overflows its bobbin, its rise or turns run away, its load flux
    // density leaves the magnetisation curve), and the search passes it over; or a code that
    // ends the command stays pending.
    enum class Trial { Stands, Failed, Exit };
    // What the pending code makes of a stage that a code stopped: a failure of the candidate
    // (the code cleared), or the end of the command (the code kept).
    Trial stoppedTrial();
    Trial evaluateCandidate(Model model, int s, int& r);  // stage (a)
    Trial settle(Model model, int r);                     // stage (b)
    Trial sizeByDensity(Model model, int& r);             // stages (c), (d)
    Trial stageResults(Model model, int r);               // stage (e)
    // Stages (b) to (e) on the candidate of the search, and its finished coil against the
    // bobbin.
    Trial finishCandidate(Model model, int& r);
    // The secondary turns set again from the regulation each winding has on its final wires,
    // the coil laid and heated again, until the turns repeat. False when a code stops it.
    bool turnsFollowRegulation(Model model);
    // Interactive pass.
    bool interactivePass(Model model, bool& rejected);

    // Shared small steps.
    // The pending code says the candidate (or the wire step) tried has failed: its rise ran
    // away or came out negative, a flux density it reaches has left the magnetisation curve, the
    // windings' drop takes the supply, or a wire is wider than its winding section (coilNotLaid).
    bool trialFailed() const;
    bool coilNotLaid() const;
    float largestRegulUpToFirstNonPositive() const;
    // Input current and power factor of the input power through the reference primary row
    // `ref` (row 0 with combined primaries), after the losses are final.
    void setInputFigures(int ref);
    void setSecondaryTurns(float kv2);
    // A winding's turns per volt under a regulation model, from the primary's kv1 and the
    // regulation dU (%) it is to make up: kv1 / (1 - dU) under "[1/(1-dU)]", kv1 (1 + dU) under
    // "[1+dU]", kept to the places RoundTurnsPerVolt keeps.
    static float modelTurnsPerVolt(Model model, double kv1, double dU);
    float secondaryTurnsPerVolt(Model model, float kv1, float dUm);
    void finalRegulation();
    bool refuseAmbient(bool automatic);

    // Electrical updates of the economy loops.
    bool withinLimits() const;
    // The regulation and rise within their limits, the rise settled and the flux density on
    // the magnetisation curve.
    bool economyWithinLimits() const;
    // One economy step of one winding (or of the pair of combined primaries): `step` moves its
    // wire one size (-1 thinner, +1 thicker), `lay` lays and heats the coil on it. Sets `done`
    // when the winding has stepped back.
    void economyStep(const std::function<void(int)>& step, bool (DesignCommands::*lay)(), bool& done);
    // The secondary turns follow the regulation of the wires just laid and heated, and the
    // largest regulation is taken from the rows.
    void economyTurns();
    // The coil's build within the bobbin's allowed build (each section's on a two-section
    // or drawer bobbin).
    bool coilFits() const;
    void largestRegulFromRows();
    void tapChainsSecondary();
    void tapChainsPrimary();
    // False when the coil could not be laid on the wires (coilNotLaid).
    bool recomputePrimarySave();
    bool recomputeSecondarySave();
    bool recomputePair();

    // What a round of a load flux density iteration leaves for the next: the design, the engine's
    // working values, the message code and the last fill sweep. The candidate tables are not
    // part of it: they are built before the first candidate is tried and no round changes them.
    struct SearchRound {
        DesignRecord design;
        float winArea = 0;
        float freeWin = 0;
        bool hotRes = false;
        float lastRise = 0;
        int code = 0;
        float lastFill = 0;
        int fillSteps = 0;
        bool lastFitted = false;
    };
    void keepSearchRound(SearchRound& s) const;
    bool atSearchRound(const SearchRound& s) const;
    void restoreSearchRound(const SearchRound& s);
    bool cycleReached(int round, int last, SearchRound& before1, SearchRound& before2);

    DesignEngine& eng;
    AppContext& ctx;
    EngineState& st;
    EngineHost& host;

    int mCandCount = 0;        // m: candidates 1..m of the last candidate list
    float mLastFill = 0;       // fill fraction of the last layout of the last sweep
    int mFillSteps = 0;        // layouts of the last sweep
    bool mLastFitted = false;  // the last sweep found a fraction at which the coil fits
    // The regulation model of the design command last run: the economy's turns follow it.
    Model mModel = Model::Kv1OverOneMinusDu;
};

}  // namespace kolvar
