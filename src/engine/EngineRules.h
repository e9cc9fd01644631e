// Small fixed rules of the design engine that need no design state: the mounting hole of a
// core size, the ambient factor of the thermal model, the working temperature of an
// insulation class and the winding factors of a wire.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kolvar {

// Diameter (mm) of the one mounting hole through the stack of a core size; 0 for sizes
// without one. The name is trimmed of blanks and compared exactly.
double MountingHoleDia(std::string_view coreSpec);

// Factor by which the thermal model divides the coil rise for the ambient temperature (degC):
// 0.94 at 10, 1.1 at 50, 1.185 at 80, 1.2 just above. Above 100 degC the last segment goes on.
double AmbientFactor(double ambient);

// Working copper temperature (degC) of an insulation class letter: A 75, E 90, B 100,
// F 125, H 150, anything else 0.
int ClassWorkTemp(std::string_view isoClass);

// Winding factors of a wire: along a layer (fa, on the insulated diameter across the width)
// and across the layers (fc, on the insulated diameter in the radial build). Both follow
// from the bare diameter and the winder's skill (EngineSettings::WindSkill 1..5).
struct WindFactors {
    float fa = 0;
    float fc = 0;
};
WindFactors WindingFactors(float bareDia, int32_t windSkill);

// Mean length (mm) of one turn whose layer centre lies r mm above the bobbin surface.
double TurnLength(double r, double bobbinPerim);

// Bare diameter (mm, 0.001 steps) of a round wire carrying a current (A) at a current
// density (A/mm2): d = sqrt(4 I / (pi J)).
float WireForDensity(double current, double density);

// Turns of a winding: its voltage (V) times the turns per volt, to the nearest whole turn.
float WindingTurns(double turnsPerVolt, double volts);

}  // namespace kolvar
