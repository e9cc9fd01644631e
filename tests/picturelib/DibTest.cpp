// The bitmap writer and reader: every depth survives a round trip with its header as stored,
// and a bitmap whose sizes do not fit the bytes given is refused.
#include <gtest/gtest.h>

#include <cstring>

#include "picturelib/Dib.h"

namespace kolvar::picturelib {
namespace {

// A 7 x 3 picture (odd width: row padding and the half-byte pixels of 4 bits) of the given
// colours in turn.
Picture sample(const std::vector<uint32_t>& colours) {
    Picture p;
    p.width = 7;
    p.height = 3;
    for (int i = 0; i < p.width * p.height; ++i)
        p.pixels.push_back(0xFF000000u | colours[i % colours.size()]);
    return p;
}

uint32_t field32(const std::string& dib, size_t at) {
    uint32_t v;
    std::memcpy(&v, dib.data() + at, 4);
    return v;
}
void setField32(std::string& dib, size_t at, uint32_t v) {
    std::memcpy(dib.data() + at, &v, 4);
}

struct DepthCase {
    int bits;
    int palette;  // entries, 0 for none
    size_t rowBytes;
};

TEST(Dib, EveryDepthRoundTripsWithItsStoredLayout) {
    // Colours every depth keeps exactly: 16 bits keeps five bits a component (0x84 = 10000 100
    // comes back as itself), the palette depths keep greys of their palette.
    const std::vector<uint32_t> colours = {0x000000, 0xFFFFFF, 0x848484, 0xFF0000};
    const DepthCase cases[] = {{24, 0, 24}, {16, 0, 16}, {8, 256, 8}, {8, 16, 8}, {4, 16, 4}};
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.palette << " entries");
        std::vector<uint32_t> colourSet = colours;
        std::vector<uint32_t> palette;
        if (c.palette) {
            palette = greyPalette(c.palette);
            colourSet = {palette.front(), palette.back(), palette[palette.size() / 2], palette[1]};
        }
        const Picture in = sample(colourSet);
        const std::string dib = writeDib(in, c.bits, palette);
        ASSERT_EQ(dib.size(), 40 + 4 * static_cast<size_t>(c.palette) + c.rowBytes * 3);
        const auto h = readDibHeader(reinterpret_cast<const uint8_t*>(dib.data()), dib.size());
        ASSERT_TRUE(h);
        EXPECT_EQ(h->width, 7);
        EXPECT_EQ(h->height, 3);  // positive: bottom-up
        EXPECT_EQ(h->planes, 1);
        EXPECT_EQ(h->bitCount, c.bits);
        EXPECT_EQ(h->compression, 0u);
        EXPECT_EQ(h->clrUsed, static_cast<uint32_t>(c.palette));
        const auto out = readDib(dib);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->width, 7);
        EXPECT_EQ(out->height, 3);
        EXPECT_EQ(out->pixels, in.pixels);
    }
}

TEST(Dib, RowsAreStoredBottomUp) {
    Picture p;
    p.width = 1;
    p.height = 2;
    p.pixels = {0xFFFF0000u, 0xFF0000FFu};  // top red, bottom blue
    const std::string dib = writeDib(p, 24);
    // The first stored row is the bottom one: blue, stored as blue, green, red bytes.
    EXPECT_EQ(static_cast<uint8_t>(dib[40]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(dib[42]), 0x00);
}

TEST(Dib, SixteenBitsKeepTheTopFiveBitsOfEachComponent) {
    const std::string dib = writeDib(sample({0x123456}), 16);
    const auto out = readDib(dib);
    ASSERT_TRUE(out);
    // 0x12 -> 00010 -> 0x10 | 0x00; 0x34 -> 00110 -> 0x31; 0x56 -> 01010 -> 0x52.
    EXPECT_EQ(out->at(0, 0), 0xFF103152u);
}

TEST(Dib, TruncatedBitmapsAreRefused) {
    for (int bits : {24, 16, 8, 4}) {
        const std::string dib = writeDib(sample({0x000000, 0xFFFFFF}), bits,
                                         bits <= 8 ? greyPalette(16) : std::vector<uint32_t>{});
        for (size_t cut = 0; cut < dib.size(); ++cut)
            EXPECT_FALSE(readDib(dib.substr(0, cut))) << bits << " bits cut to " << cut;
        EXPECT_TRUE(readDib(dib));
    }
}

TEST(Dib, HeadersThatDoNotFitAreRefused) {
    const std::string good = writeDib(sample({0x000000}), 8, greyPalette(256));
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        bool sixteen = false;
    };
    const Case cases[] = {
        {"header size", 0, 108},
        {"width beyond the data", 4, 4000},
        {"height beyond the data", 8, 4000},
        {"huge width", 4, 0x7FFFFFFF},
        {"huge height", 8, 0x7FFFFFFF},
        {"top-down or negative height", 8, 0xFFFFFFFD},
        {"zero width", 4, 0},
        {"two planes", 12, 2, true},
        {"32 bits", 14, 32, true},
        {"compressed", 16, 1},
        {"colour table beyond 2^bits", 32, 257},
        {"colour table beyond the data", 32, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        std::string bad = good;
        if (c.sixteen) {
            const auto v = static_cast<uint16_t>(c.value);
            std::memcpy(bad.data() + c.at, &v, 2);
        } else {
            setField32(bad, c.at, c.value);
        }
        EXPECT_FALSE(readDib(bad)) << c.what;
    }
    // A colour table at 24 bits is not one of ours.
    std::string withTable = writeDib(sample({0}), 24);
    setField32(withTable, 32, 1);
    EXPECT_FALSE(readDib(withTable));
    EXPECT_EQ(field32(good, 32), 256u);
}

TEST(Dib, AnIndexBeyondTheColourTableIsBlack) {
    std::string dib = writeDib(sample({0xFFFFFF}), 8, greyPalette(16));
    dib[40 + 16 * 4] = static_cast<char>(200);  // first pixel of the bottom row
    const auto out = readDib(dib);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->at(0, 2), 0xFF000000u);
    EXPECT_EQ(out->at(1, 2), 0xFFFFFFFFu);
}

TEST(Dib, WriterRefusesDepthsAndPalettesItCannotStore) {
    const Picture p = sample({0});
    EXPECT_THROW(writeDib(p, 32), std::invalid_argument);
    EXPECT_THROW(writeDib(p, 4, greyPalette(256)), std::invalid_argument);
    EXPECT_THROW(writeDib(p, 8, greyPalette(17)), std::invalid_argument);
    EXPECT_THROW(writeDib(Picture{}, 24), std::invalid_argument);
}

}  // namespace
}  // namespace kolvar::picturelib
