// The sweep of the design commands over the range Kolvar serves: EI and EIF cores, one- and
// two-section bobbins, 110, 220 and 380 V mains at 50 and 60 Hz, one to four secondaries of
// 24, 12, 9 and 5 V sharing the power, 1 W to 1 kW, without and with the electrostatic
// shields. Each point runs both automatic designs
// and then both interactive designs on the core the automatic design chose; every completed
// design is checked against what a maker needs from it (`designFaults`).
//
// The engine test runs a grid of the corners; the calibration tool (`calibrate sweep all`)
// runs the whole range. Free of GoogleTest, so that the tool can use it too.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/DesignCommandsFixture.h"
#include "support/PhysicsChecks.h"

namespace kolvar::test {

// One requirement set of the sweep.
struct SweepPoint {
    int family = 1;                    // 1 EI, 2 EIF
    std::string structure = "工字型";  // bobbin
    double priVolt = 220;
    double freq = 50;
    int outputs = 1;  // the first `outputs` of 24, 12, 9, 5 V, sharing the power equally
    double watts = 10;
    bool shield = false;  // both electrostatic shields, S1 and S2 of copper foil 0.05 mm

    // "EI 工字型 220V 50Hz 2x 10W", " shielded" after it with the shields
    std::string label() const;
    // The requirement inputs as the user types them (currents to three significant figures).
    RequirementSet requirement() const;
};

// Every combination of the range: 2 families x 2 bobbins x 3 voltages x 2 frequencies x
// 1..4 outputs x 10 powers (1, 2, 5, 10, 20, 50, 100, 200, 500, 1000 W), each without and
// with the shields.
std::vector<SweepPoint> fullSweepGrid();
// A grid of the corners that runs in seconds: every family, bobbin and voltage, each at
// 1, 10, 100 and 1000 W (and a few between), outputs, frequencies and the shields rotated over
// them; and the smallest sets on the highest supply, 380 V 1 W, with every number of outputs
// at both frequencies, without and with the shields.
std::vector<SweepPoint> cornerSweepGrid();

// One design of a sweep point: the command, the first code it showed (0: none) and the detail
// under it, whether it completed (an interactive design over its rise limit completes with its
// message), the design record it left and the supply its input figures are stated for.
struct SweepDesign {
    Cmd cmd = Cmd::AutoKv;
    int code = 0;
    std::string detail;
    bool complete = false;
    DesignRecord design;
    physics::Supply supply;
    bool completed() const { return complete; }
};

const char* commandKey(Cmd c);  // "F5", "F7", "F6", "F8"
bool isAutomatic(Cmd c);

// Runs command `c` on the requirement set `q` in program `p`, as the window does.
SweepDesign runSweepDesign(DesignProgram& p, Cmd c, const RequirementSet& q);

// Runs the points on private programs opened on `programDir` (one per family).
class SweepRunner {
public:
    explicit SweepRunner(std::string programDir) : dir_(std::move(programDir)) {}
    // F5 and F7; then F6 and F8 on the core and stack of F5 (of F7 when F5 did not
    // complete; none when neither did). False when the program folder cannot be opened.
    bool run(const SweepPoint& p, std::vector<SweepDesign>& out);

private:
    struct Program;
    std::string dir_;
    std::vector<std::shared_ptr<Program>> programs_;
    Program* program(int family);
};

// The interactive designs on every core the user can name: each size and stack of a core
// family's list (its core reference file), on a bobbin, at a power. Most of these ask a core
// far too small or far too large for the power; each must end in a design or in a message
// that names the cause, never in the program's own arithmetic fault (1316).
struct CoreSweepPoint {
    int family = 1;
    std::string structure = "工字型";
    std::string core;
    double stack = 0;
    double watts = 10;
    double flux = 1.4;  // T

    // "EIF 王字型 EI35 x 15 5W", " 0.0625T" after it at another flux density
    std::string label() const;
    // 220 V to 24 V at 50 Hz on the named core and stack.
    RequirementSet requirement() const;
};

// The sizes and stacks of the core list of the family `ctx` was opened on, in list order.
std::vector<std::pair<std::string, double>> coreListOf(const AppContext& ctx);

// The powers of the core sweep, 1 W to 1 kW: the ten of the design sweep.
const std::vector<double>& coreSweepPowers();

// Runs F6 and F8 on each point of one family in `program` (opened on that family), handing
// each design to `seen` with its point.
void runCoreSweep(DesignProgram& program, const std::vector<CoreSweepPoint>& points,
                  const std::function<void(const CoreSweepPoint&, const SweepDesign&)>& seen);

// What a maker would reject in a completed design, one text each (empty: nothing):
// - every secondary delivers the full-load voltage of its command's regulation model, within
//   the half turn that whole turns allow plus 2 %: the rated voltage under "[1/(1-dU)]" (F5,
//   F6), V (1 + dU)(1 - dU) under "[1+dU]" (F7, F8), dU being the winding's final regulation;
// - the coil of an automatic design fits its bobbin (build ratios at most 100 %);
// - the turns follow the voltages: the primary's turns per volt from the EMF equation,
//   every winding's turns from its voltage, the ideal secondary voltages the turns ratio;
// - the input balances: supply voltage x input current x power factor = output + iron loss +
//   primary and secondary copper losses, within 2 %;
// - the primary load current is the secondaries' currents reflected through the final turns,
//   within 2 %.
// (The sweep has no autotransformer: its line winding is checked by the engine's physics
// tests, as are the no-load volt-amperes of one core at several primary voltages.)
std::vector<std::string> designFaults(const SweepDesign& d);

// Each check alone, so that a sweep can add its own to the list.
using DesignCheck = std::function<void(const SweepDesign&, std::vector<std::string>&)>;
void checkFullLoadVoltages(const SweepDesign& d, std::vector<std::string>& faults);
void checkCoilFits(const SweepDesign& d, std::vector<std::string>& faults);
void checkTurnsFollowVoltages(const SweepDesign& d, std::vector<std::string>& faults);
void checkInputBalances(const SweepDesign& d, std::vector<std::string>& faults);
void checkPrimaryLoadCurrent(const SweepDesign& d, std::vector<std::string>& faults);

// The full-load voltage (V) the command's regulation model promises secondary row `row`.
double modelFullLoadVoltage(const SweepDesign& d, int row);

}  // namespace kolvar::test
