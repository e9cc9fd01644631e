// Set-up shared by the design-command tests, the design benchmark and the calibration tool:
// the stand-in window that shows a scripted requirement set in memory and gathers it with the
// window's own rules (entry/InputRules.h), the program state opened on a program folder
// (settings, wire, grade, core-size, core and bobbin tables of a core family), and a few
// realistic requirement sets.
//
// Free of GoogleTest, so that the benchmark and the tools can use it too.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/Material.h"
#include "engdata/Thermal.h"
#include "engdata/Wires.h"
#include "engine/DesignCommands.h"
#include "engine/DesignEngine.h"
#include "entry/InputRules.h"
#include "record/StructureCode.h"
#include "shell/SettingsFile.h"
#include "support/FakeHost.h"
#include "support/MemoryInputs.h"

namespace kolvar::test {

// One row of a winding grid as the user types it.
struct GridRow {
    std::string start;
    std::string end;
    double volt = 0;
    double cur = 0;  // secondaries only
};

// The requirement inputs of the main window that a design reads.
struct RequirementSet {
    std::string name;
    std::vector<GridRow> primaries;
    std::vector<GridRow> secondaries;
    bool staticShield = false;
    std::array<std::string, 2> shieldNo{"", ""};
    std::array<std::string, 2> shieldMatl{"", ""};
    std::array<double, 2> shieldSize{0, 0};
    std::string isoClass = "B";
    double ambient = 40;
    double regul = 10;
    double freq = 50;
    double noLoad = 50;
    std::string material = "DW36050";
    std::string structure = "工字型";
    double flux = 1.4;
    double priDensity = 2.5;
    double secDensity = 3;
    std::string coreSpec;  // the interactive designs need these two
    double stack = 0;
    std::string windMethod = "顺绕";
};

// The bobbin structure (1..3) a structure text names; 0 for any other text.
int structureOf(const std::string& text);

// The fake window whose gather follows the window's rules for the inputs of `req` (first-row
// checks, dropped rows, cut lead numbers, clamps and defaults); the rest is recorded as the
// fake does. The inputs surface writes no settings file, so a benchmark measures the design
// alone.
class CommandsHost : public FakeHost {
public:
    CommandsHost();
    CommandsHost(const CommandsHost&) = delete;
    CommandsHost& operator=(const CommandsHost&) = delete;

    RequirementSet req;
    MemoryInputs inputs;

    // A number as the user would type it ("" for zero and below).
    static std::string number(double v);
    // Shows a requirement set in the input boxes and grids.
    static void fillInputs(MemoryInputs& in, const RequirementSet& q);
};

// The window's switch of the bobbin-structure and shield inputs before a command runs.
void applyRequirements(AppContext& ctx, CommandsHost& host, const RequirementSet& q);

// The four design commands (F5, F7, F6, F8).
enum class Cmd { AutoKv, AutoE, AltKv, AltE };

void runDesignCommand(DesignCommands& cmd, Cmd c);

// A program's state and its design commands, as the main window holds them.
struct DesignProgram {
    AppContext ctx;
    EngineState st;
    CommandsHost host;
    DesignEngine eng{ctx, st, host};
    DesignCommands cmd{eng};
};

// The program state as the main window has it after start-up on the program folder `dir`
// (ending with "/"), with the core family chosen. False when a load left a code.
bool openProgram(AppContext& ctx, const std::string& dir, int family = 1);

// ---- Realistic requirement sets ----

// 5 VA: 220 V to 12 V 0.42 A.
RequirementSet smallSupply();
// 50 VA: 220 V to 24 V 1.2 A, 15 V 0.8 A and 9 V 0.5 A.
RequirementSet mediumThreeOutputs();
// 30 VA with a tapped primary (240 / 220 V on one winding), a tapped secondary (2 x 9 V,
// 1.5 A / 1 A), a third output and both electrostatic shields, on a two-section bobbin.
RequirementSet mediumTappedShielded();
// 300 VA: 220 V to 36 V 6 A and 12 V 2 A, class F.
RequirementSet largeTwoOutputs();
// The four above.
std::vector<RequirementSet> realisticSets();

}  // namespace kolvar::test
