// The lead-out figure of the production sheet: a base picture of the finished transformer with
// a text label and a colour dot for each of 34 lead slots (1-8 primary leads and 9 shield 0 on
// the left, 10 shield 1 and 11-34 secondary leads on the right). Positions are window-client
// twips held exactly (a box top of 4087.5); the record keeps them as whole twips, taken to the
// nearest with halves to even. The window moves its widgets from these numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "record/DesignRecord.h"
#include "record/SettingsRecord.h"

namespace kolvar::sheets {

// The figure frame Image2 and the picture box Image1 (twips).
inline constexpr double kFrameLeft = 11040, kFrameTop = 1290, kFrameWidth = 3975, kFrameHeight = 8775;
inline constexpr double kBoxLeft = 11820, kBoxWidth = 2100, kBoxMinTop = 1680;
// The figure origin: 740 pixels right of the window's left edge.
inline constexpr int kFigureOrigin = 740;

// Box height (twips) by the file-name part of a path: "mk200.gif" 3000 ... "mk480.gif" 7200,
// exact case; 5400 for any other name or an empty path.
int MarkBoxHeight(const std::string& path);
// Box top (twips): centred in the frame below its caption.
double MarkBoxTop(int boxHeight);

// Size offset s (pixels) of a colour-mark size 0..5, and the dot font in points (0 for size 0).
int MarkSizeOffset(int size);
int MarkDotPoints(int size);

// One shown slot: its label (caption, anchor) and its dot.
struct MarkSlotView {
    int slot = 0;
    std::string caption;
    bool rightAnchored = false;   // slots 1-9: the anchor is the label's right edge
    double textX = 0, textY = 0;  // anchor x and vertical centre (twips)
    double dotX = 0, dotY = 0;    // dot centre (twips)
    int32_t colour = 0;           // dot colour (RGB)
};

struct MarkLayout {
    std::vector<MarkSlotView> items;
    bool dots = true;  // size 0 keeps every dot off the figure
};

// Computes a fresh layout into the record (texts, places, colours of every slot) from the
// structure codes, the label mode and size of the settings and the box top, and returns what
// is shown. A side whose pitch counts no lead shows nothing.
MarkLayout ComputeMarkLayout(DesignRecord& d, const SettingsRecord& s, double boxTop);
// The dot of every placed slot takes the colour its lead has now (a lead's colour changed or
// cleared after the design): the figure shows the colours the production grid shows. Texts and
// places, hand moves included, stay as they are.
void TakeLeadColours(DesignRecord& d);
// The stored layout of the record as it is (hand moves included), each dot in the colour its lead
// has now; the label mode plays no part.
MarkLayout RestoreMarkLayout(const DesignRecord& d, const SettingsRecord& s);

// A drag of one label or dot: the new top-left (twips) of an item of the given size, kept
// inside the figure's limits (11100 .. 14970 - width, 1710 .. 9735 - height).
double ClampDragLeft(double left, double width);
double ClampDragTop(double top, double height);

}  // namespace kolvar::sheets
