// Working values of the main window that the design engine shares between its procedures
// and across designs. They belong to the window (they live as long as it does) but only the
// engine reads and writes them, so they are kept here, apart from the design record: none of
// them is saved with a design.
#pragma once

#include <cstdint>
#include <string>

#include "base/Table.h"

namespace kolvar {

struct EngineState {
    // Window-face term of the coil cooling area (cm2), written by CoreCalc, read by TempCalc.
    float mWinArea = 0;
    // Free fraction of the winding space, written by FillRateCalc, capped at 0.5 by TempCalc;
    // 0 until the first finished design.
    float mFreeWin = 0;
    // Copper resistances at coil temperature (ambient + coil rise) instead of the class
    // temperature: cleared by TempIterate before its first pass, set after it.
    bool mHotRes = false;
    // Coil rise (K) of the previous pass of TempIterate.
    float mLastRise = 0;

    // Candidate cores of an automatic design, sized afresh by each one (candidates from 1).
    Array1<std::string> mCandSpec;  // 0..n: core size name
    Array2<float> mCandData;        // 0..n by 0..13: stack, reference and corrected values
    Array2<float> mCandGeom;        // 0..n by 0..5: the candidates' bobbin geometry

    friend bool operator==(const EngineState&, const EngineState&) = default;
};

}  // namespace kolvar
