// Layout tables in twips as Qt geometry in pixels (see uikit/Twips.h).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "uikit/Twips.h"

namespace kolvar::uikit {

// A rectangle given in twips (left, top, width, height) in pixels. Left and top are rounded
// and the width and height are the rounded right and bottom edges minus them, so that
// neighbouring rectangles of a layout table never overlap by a rounding pixel.
inline QRect twipsRect(int left, int top, int width, int height) {
    const int l = twipsToPixels(left);
    const int t = twipsToPixels(top);
    const int r = twipsToPixels(left + width);
    const int b = twipsToPixels(top + height);
    return QRect(l, t, r - l, b - t);
}

inline QPoint twipsPoint(int left, int top) {
    return QPoint(twipsToPixels(left), twipsToPixels(top));
}

inline QSize twipsSize(int width, int height) {
    return QSize(twipsToPixels(width), twipsToPixels(height));
}

}  // namespace kolvar::uikit
