#include "picturelib/PictureCatalog.h"

namespace kolvar::picturelib {

namespace {

const char* const kFamilies[] = {"JK", "LS", "WS", "ZS"};
const char kKinds[] = {'C', 'G', 'W'};

// Depth of a colour picture: the frame-clamped pictures, the first drawer picture of the
// lying style (133) and the printed-board pictures are stored at 24 bits, the others at 16.
void colourDepth(PictureEntry& e) {
    const bool full = (e.id >= 101 && e.id <= 118) || e.id == 133 || (e.id >= 155 && e.id <= 163);
    e.bitCount = full ? 24 : 16;
    e.paletteSize = 0;
}

// Depth of a monochrome picture: 101 and 103 to 109 at 4 bits; 119 at 8 bits with 16 greys;
// the others at 8 bits with 256 greys.
void monoDepth(PictureEntry& e) {
    if (e.id == 101 || (e.id >= 103 && e.id <= 109)) {
        e.bitCount = 4;
        e.paletteSize = 16;
    } else {
        e.bitCount = 8;
        e.paletteSize = e.id == 119 ? 16 : 256;
    }
}

PictureEntry entry(int32_t id, const std::string& family, char kind, int number) {
    PictureEntry e;
    e.id = id;
    e.family = family;
    e.kind = kind;
    e.number = number;
    e.name = family + "-" + kind;
    if (number > 0) e.name += "-" + std::to_string(number);
    return e;
}

}  // namespace

const char* libraryFileName(Library lib) {
    return lib == Library::Colour ? "KLVC.dll" : "KLVBW.dll";
}

int pictureCount(Library lib) {
    return lib == Library::Colour ? kColourCount : kMonoCount;
}

std::vector<PictureEntry> catalog(Library lib) {
    std::vector<PictureEntry> list;
    int32_t id = kFirstId;
    if (lib == Library::Colour) {
        for (const char* f : kFamilies) {
            const int numbers = std::string(f) == "ZS" ? 3 : 6;
            for (char k : kKinds)
                for (int n = 1; n <= numbers; ++n) list.push_back(entry(id++, f, k, n));
        }
        for (PictureEntry& e : list) colourDepth(e);
        return list;
    }
    for (const char* f : kFamilies)
        for (char k : kKinds) list.push_back(entry(id++, f, k, 0));
    for (int fi = 0; fi < 3; ++fi)
        for (char k : kKinds)
            for (int n = 1; n <= 2; ++n) list.push_back(entry(id++, kFamilies[fi], k, n));
    for (char k : kKinds) list.push_back(entry(id++, "ZS", k, 1));
    for (PictureEntry& e : list) monoDepth(e);
    return list;
}

}  // namespace kolvar::picturelib
