// Device-independent bitmaps as the picture libraries store them: a 40-byte information header,
// the colour table (if any) and the pixel rows, bottom-up, uncompressed, each row padded to a
// multiple of 4 bytes. Depths: 24 bits (blue, green, red), 16 bits (5-5-5, the top bit unused),
// 8 bits with 16 or 256 colour-table entries, 4 bits with 16 entries.
//
// The reader trusts nothing it is given: every size in the header is checked against the bytes
// present, and a bitmap that does not fit is refused rather than read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolvar::picturelib {

// A decoded picture: width x height pixels, top row first, each 0xFFRRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The fields of the information header that say how the bitmap is stored.
struct DibHeader {
    int32_t width = 0;
    int32_t height = 0;  // positive: bottom-up
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    uint32_t clrUsed = 0;  // colour-table entries; 0 = all that the depth allows
};

constexpr size_t kDibHeaderSize = 40;

// Bytes of one stored pixel row (padded to 4 bytes); 0 when the depth is not one of ours.
size_t dibRowBytes(int width, int bitCount);

// The header of a bitmap, or nothing when fewer than 40 bytes are given or the header does not
// declare itself as 40 bytes long. Reads the header only: it says nothing about the rest.
std::optional<DibHeader> readDibHeader(const uint8_t* data, size_t size);

// Decodes a whole bitmap. Nothing when the header is not one of the forms above (size 40, one
// plane, no compression, a depth of 4, 8, 16 or 24 bits, a colour table of at most 2^depth
// entries for 4 and 8 bits, a positive width and height of at most 32767) or when the colour
// table or the pixel rows reach past the bytes given. A palette index beyond the table gives a
// black pixel.
std::optional<Picture> readDib(const uint8_t* data, size_t size);
inline std::optional<Picture> readDib(const std::string& bytes) {
    return readDib(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Encodes a picture at one of the depths. 24 and 16 bits store the colours (16 bits keeps the
// top five bits of each component); 8 and 4 bits store, per pixel, the nearest entry of the
// palette (0xRRGGBB values, 16 entries for 4 bits, 16 or 256 for 8 bits), which becomes the
// colour table. The resolution fields are 0. Throws std::invalid_argument on a depth or
// palette that does not fit.
std::string writeDib(const Picture& picture, int bitCount, const std::vector<uint32_t>& palette = {});

// A palette of n greys from black to white (n >= 2).
std::vector<uint32_t> greyPalette(int n);

}  // namespace kolvar::picturelib
