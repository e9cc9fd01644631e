// The mouse codes the old form events carried: Button 1 left, 2 right, 4 middle (0 other);
// Shift as the sum of 1 Shift, 2 Ctrl, 4 Alt.
#pragma once

#include <Qt>

namespace kolvar::uikit {

inline int mouseButtonCode(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

inline int mouseShiftState(Qt::KeyboardModifiers mods) {
    int s = 0;
    if (mods & Qt::ShiftModifier) s |= 1;
    if (mods & Qt::ControlModifier) s |= 2;
    if (mods & Qt::AltModifier) s |= 4;
    return s;
}

}  // namespace kolvar::uikit
