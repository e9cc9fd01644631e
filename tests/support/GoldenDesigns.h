// The characterization of the design engine on the shipped libraries: a few dozen designs
// (all four commands, 1 W to 1 kW, taps, shields, one- and two-section bobbins, 60 Hz, class
// F) written out as text, every non-zero member of the design record one line. The engine
// tests recompute them and compare field by field with tests/data/engine/golden-designs.txt;
// `calibrate golden FILE` (tools/calibrate) writes that file anew.
//
// Free of GoogleTest, so that the calibration tool can use it too.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/DesignCommandsFixture.h"

namespace kolvar::test {

// One design of the characterization: its name, command and requirement set.
struct GoldenCase {
    std::string name;
    Cmd cmd;
    RequirementSet req;
};

// 220 V to one output on the named core (the interactive designs use it).
RequirementSet oneOutput(const char* name, double volt, double amp, const char* core, double stack);

// Every case: each requirement set under the four commands.
std::vector<GoldenCase> goldenCases();

// Runs one case on an opened program and returns its lines (the message shown, the sheets
// shown, then every member of the design record that is not zero or empty, in file order;
// tables as name(i) and name(i,j)).
std::string goldenDesign(AppContext& ctx, CommandsHost& host, DesignCommands& cmd, const GoldenCase& g);

// Every case, each on a freshly opened program: "[name]" and its lines.
bool goldenText(const std::string& programDir, std::string& text);

// The sections of a golden text: name -> (key -> value), keys in order of appearance.
using GoldenSections = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

GoldenSections parseGolden(const std::string& text);

}  // namespace kolvar::test
