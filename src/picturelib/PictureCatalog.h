// What the two picture libraries hold: the structure sketches of the transformer, one name and one
// bitmap per id. Picture n of a library (from 1, in list order) has id 100 + n; the colour
// library KLVC.dll holds 63 pictures, the monochrome KLVBW.dll 33. A name joins a mounting style
// (JK frame-clamped, LS upright, WS lying, ZS printed-board pins), a bobbin kind (C drawer,
// G single section, W two sections) and, in most names, a running number with "-".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kolvar::picturelib {

enum class Library { Colour, Mono };

constexpr int kFirstId = 101;
constexpr int kColourCount = 63;
constexpr int kMonoCount = 33;
constexpr int kPictureWidth = 320;  // pixels
constexpr int kPictureHeight = 270;
// The sketch box and the picker's preview show 324 x 274 pixels: a library picture larger than
// that is taken for damage.
constexpr int kSketchBoxWidth = 324;
constexpr int kSketchBoxHeight = 274;

// The file name of a library in the program folder.
const char* libraryFileName(Library lib);
int pictureCount(Library lib);

struct PictureEntry {
    int32_t id = 0;
    std::string name;     // "JK-C-1", "ZS-W"
    std::string family;   // "JK", "LS", "WS", "ZS"
    char kind = 0;        // 'C', 'G', 'W'
    int number = 0;       // 1 to 6; 0 for the monochrome family-kind overviews
    int bitCount = 0;     // 24, 16, 8 or 4
    int paletteSize = 0;  // colour-table entries: 0, 16 or 256
};

// Every picture of a library, in id order.
std::vector<PictureEntry> catalog(Library lib);

}  // namespace kolvar::picturelib
