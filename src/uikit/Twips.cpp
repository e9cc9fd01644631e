/*
 * Converts twips and points to whole pixels at a fixed 96 pixels per inch, rounding to nearest.
 */
#include "uikit/Twips.h"

#include <cmath>

namespace kolvar::uikit {

int twipsToPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

int pointsToPixels(double points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

}  // namespace kolvar::uikit
