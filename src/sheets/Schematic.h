// The redraw of the electrical schematic from the design record and the choice of the lead-out
// base picture from the two structure codes.
#pragma once

#include <cstdint>
#include <string>

#include "record/DesignRecord.h"
#include "sheets/FigCanvas.h"
#include "sheets/SheetsState.h"

namespace kolvar::sheets {

// The picture height (px) of the technical sheet's schematic.
inline constexpr int kSchematicHeight = 409;
inline constexpr int kSchematicWidth = 262;

// Chooses the base picture from the primary and secondary codes: n = 2 x the larger of the
// primary sections and the secondary leads; "mk200.gif" for n up to 2 ... "mk480.gif" above
// 22. n below 1 leaves state.mMarkFigName as it is.
void SelectMarkFig(const std::string& p, const std::string& s, SheetsState& state);

// Redraws the schematic. The first rows of both sides are trimmed in place and must be
// complete (both lead numbers, a primary voltage, a secondary voltage and current); when they
// are not, nothing changes and the result is false: the old picture stays. Otherwise the
// canvas is cleared and drawn (an autotransformer figure when autoTrans is non-zero: step-down,
// step-up, or blank for equal voltages), both codes are stored in the record and the base
// picture is chosen; the result is true. New codes or a new picture make the lead-out figure
// stale (markFigCurrent).
bool DrawElecFig(DesignRecord& d, int16_t autoTrans, FigCanvas& canvas, int pictureHeight,
                 SheetsState& state);

// Whether the lead-out figure was computed for the record's structure codes and the base picture
// chosen now; and the figure, computed, taken as made for them.
bool markFigCurrent(const SheetsState& state, const DesignRecord& d);
void markFigLaidOut(SheetsState& state, const DesignRecord& d);

}  // namespace kolvar::sheets
