// The face each sheet and entry part of the main window turns to it. The window runs its parts
// through it, in one fixed order for each event: the load sets up the grids, New clears what
// the parts show, Open shows the design just read into the record.
#pragma once

#include "shell/Problem.h"

namespace kolvar::uikit {

class DesignView {
public:
    virtual ~DesignView() = default;
    // Captions, column widths and start values of the part's grids (once, at the load).
    virtual void InitGrids() = 0;
    // A new design: the part shows nothing of the previous one (the record is already reset).
    virtual void clearDesign() = 0;
    // An opened design: the part shows the design record. What its fill could not do (2002,
    // 2015, 1330) is returned for the window to tell once.
    virtual Problem showDesign() = 0;
};

}  // namespace kolvar::uikit
