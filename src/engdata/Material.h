// Core steel: the built-in grade table, the material data of the design, the core-loss law,
// the flux-density cap at overload, the magnetisation curves and the empirical loss tables.
#pragma once

#include "base/Numbers.h"

namespace kolvar {

struct AppContext;
class EngDataHost;

// The flux densities (T) a design can be asked for, one range for the gather and the engine.
// The magnetising curves are read on a grid of 0.05 T that starts at kLeastCurveFluxDensity:
// ExcitVACalc tells a flux density below it as out of range (1016). A design reads them at the
// flux density asked and at its load flux density (1 - dU / 200) B, dU the regulation target,
// which the gather holds to at most kMostRegulTarget %: so the least flux density that keeps
// both on the curves is kLeastCurveFluxDensity / (1 - kMostRegulTarget / 200), 0.0625 T. Silicon
// steel saturates near 2.0 T: a core driven beyond it is no transformer, whatever the top point
// of its curve (which the curves read for any flux density above it).
inline constexpr double kLeastCurveFluxDensity = 0.05;
inline constexpr double kMostRegulTarget = 40;  // %
inline constexpr double kLeastFluxDensity = kLeastCurveFluxDensity / (1 - kMostRegulTarget / 200);
inline constexpr double kMostFluxDensity = 2.0;
// Below this flux density (T) a lamination steel is worked short of its knee: its field grows
// little faster than the flux density (DW360-50 takes three times the field of 0.6 T at 1.2 T,
// seven times at 1.5 T), so that a higher flux density takes fewer turns, and less copper, at
// little more magnetising current.
inline constexpr double kKneeFluxDensity = 1.2;

namespace mdlData {

// Sizes and fills GradeName / GradeData with the five built-in grades.
void InitMaterialTable(AppContext& ctx);

// Stacking factor, density and reference Ps of the design's grade (trimmed name) into the
// design record; DesignRecord::CalcTable(1, 10) := DesignRecord::SpecLoss. With built-in
// material data (SettingsRecord::MatDataSel other than 1), a grade that leaves the stacking
// factor or the density at 0 sets 1303.
void GetMaterialData(AppContext& ctx);

// The frequency term of the core-loss law: a specific loss stated at `stated` Hz is
// (f / stated)^1.316 times itself at `f` Hz (exactly 1 at the frequency it is stated at).
// IronLossCalc brings a figure stated at 60 Hz to 50 Hz by it, and the designs scale the loss
// at 50 Hz to the working frequency by it, once.
inline double IronLossFrequencyFactor(double f, double stated) {
    return f == stated ? 1.0 : Pow(f / stated, 1.316);
}

// Specific core loss (W/kg) at flux density B (T) at 50 Hz, which the caller scales to the
// working frequency (IronLossFrequencyFactor): with built-in data from Ps, the reference loss
// of the grade; with the user's steel from SettingsRecord::UserPs at its reference point
// (UserPsRef), brought to 50 Hz when it is stated at 60 Hz, so that the working frequency
// scales it once. 0 for a reference point the settings do not know.
float IronLossCalc(AppContext& ctx, float B, float Ps);

// The flux-density limit (T) of the design's grade; 0 for a grade the table does not hold.
float GradeFluxLimit(const AppContext& ctx);

// B capped by the grade's flux-density limit at the overload voltage. Repairs an overload
// setting outside 100..115 % to 110 %. A grade not in the table returns B unchanged.
float LimitB(AppContext& ctx, float B);

// The user's steel (SettingsRecord::MatDataSel 1) into the design, as every design reads it:
// judged by engdata::userSteelFault, then the user's Ps into SpecLoss and CalcTable(1, 10), and
// the user's density and stacking factor where they serve, always with `overGrade` (the
// interactive designs), else for a grade the table lacks (an automatic design keeps the
// figures of a grade the table holds). False, nothing taken, with 1052 pending and the figure
// and its bound as the detail when the judgement refuses them.
bool TakeUserSteel(AppContext& ctx, bool overGrade);

// The user-material dialog of an interactive design: shows it through the host; when it
// leaves no code, the design takes the user's steel (TakeUserSteel) and its answer is
// returned; otherwise false with the code pending.
bool TakeUserMaterial(AppContext& ctx, EngDataHost& host);

}  // namespace mdlData

namespace mdlMaterial {

// Magnetising field (ampere-turns per cm of path at 50 Hz) at flux density B, from the
// curve of the design's grade, family, size and lamination kind. It does not depend on the
// primary voltage or connection: a primary of N turns draws path x field / N amperes (with
// combined primaries N is the turns of both halves in series). 1303 for an EI/EIF grade
// without a curve; 1016 for a fault on the way (the value reached so far returned).
float ExcitVACalc(AppContext& ctx, float B);

// Empirical reference Ps (W/kg) of the design's grade and core size; 0 for other grades.
float GetPsEmpiric(const AppContext& ctx);

// The magnetisation curves, read at a grid point B (T, a multiple of 0.05); below 0.60 reads
// as 0.60 and above the curve's top point as the top point.
float VATabDW36050(float B);
float VATabEI28Black(float B);
float VATabEI28White(float B);
float VATabEI35Black(float B);
float VATabEI35White(float B);
float VATabEI38Black(float B);
float VATabEI38White(float B);
float VATabGEB(float B);

// Empirical Ps tables (W/kg) for the size group of DesignRecord::CoreSpec.
float PsTab1000White(const AppContext& ctx);
float PsTab1000Black(const AppContext& ctx);
float PsTabDW36050White(const AppContext& ctx);
float PsTabDW36050Black(const AppContext& ctx);

}  // namespace mdlMaterial
}  // namespace kolvar
