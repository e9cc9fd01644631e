#include "uikit/Twips.h"

#include <cmath>

namespace kolvar::uikit {

int twipsToPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

QRect twipsRect(int left, int top, int width, int height) {
    const int l = twipsToPixels(left);
    const int t = twipsToPixels(top);
    const int r = twipsToPixels(left + width);
    const int b = twipsToPixels(top + height);
    return QRect(l, t, r - l, b - t);
}

QPoint twipsPoint(int left, int top) {
    return QPoint(twipsToPixels(left), twipsToPixels(top));
}

QSize twipsSize(int width, int height) {
    return QSize(twipsToPixels(width), twipsToPixels(height));
}

int pointsToPixels(double points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

}  // namespace kolvar::uikit
