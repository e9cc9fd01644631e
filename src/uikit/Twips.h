// Screen measures of the old forms: positions and sizes were kept in twips (1/1440 inch).
// The program lays its windows out at a fixed 15 twips per pixel (96 pixels per inch),
// whatever the screen reports, so that every layout table keeps its proportions.
#pragma once

namespace kolvar::uikit {

inline constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, to the nearest (halves away from zero); -20000 twips (the parking
// place of a hidden control) gives -1333 pixels.
int twipsToPixels(int twips);
// Pixels to twips.
constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// Font size in points to a pixel size at 96 pixels per inch (9 pt -> 12 px).
int pointsToPixels(double points);

}  // namespace kolvar::uikit
