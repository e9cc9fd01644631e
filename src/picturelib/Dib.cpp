#include "picturelib/Dib.h"

#include <stdexcept>

#include "picturelib/LittleEndian.h"

namespace kolvar::picturelib {

namespace {

void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

constexpr int32_t kMaxSide = 32767;

uint32_t opaque(uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFFFFFu);
}

// 5-bit component back to 8 bits, spreading the top bits into the bottom ones.
uint32_t expand5(uint32_t v) {
    return (v << 3) | (v >> 2);
}

size_t nearestEntry(const std::vector<uint32_t>& palette, uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    size_t best = 0;
    long bestDist = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = r - static_cast<int>((palette[i] >> 16) & 0xFF);
        const int dg = g - static_cast<int>((palette[i] >> 8) & 0xFF);
        const int db = b - static_cast<int>(palette[i] & 0xFF);
        const long d = 3L * dr * dr + 4L * dg * dg + 2L * db * db;
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

size_t dibRowBytes(int width, int bitCount) {
    if (width <= 0) return 0;
    switch (bitCount) {
        case 4:
        case 8:
        case 16:
        case 24:
            return ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
        default:
            return 0;
    }
}

std::optional<DibHeader> readDibHeader(const uint8_t* data, size_t size) {
    if (!data || size < kDibHeaderSize || le32(data) != kDibHeaderSize) return std::nullopt;
    DibHeader h;
    h.width = static_cast<int32_t>(le32(data + 4));
    h.height = static_cast<int32_t>(le32(data + 8));
    h.planes = le16(data + 12);
    h.bitCount = le16(data + 14);
    h.compression = le32(data + 16);
    h.sizeImage = le32(data + 20);
    h.clrUsed = le32(data + 32);
    return h;
}

std::optional<Picture> readDib(const uint8_t* data, size_t size) {
    const auto h = readDibHeader(data, size);
    if (!h || h->planes != 1 || h->compression != 0) return std::nullopt;
    if (h->width <= 0 || h->height <= 0 || h->width > kMaxSide || h->height > kMaxSide) return std::nullopt;
    const int bits = h->bitCount;
    const size_t rowBytes = dibRowBytes(h->width, bits);
    if (rowBytes == 0) return std::nullopt;
    size_t entries = 0;
    if (bits <= 8) {
        const size_t most = size_t{1} << bits;
        entries = h->clrUsed == 0 ? most : h->clrUsed;
        if (entries > most) return std::nullopt;
    } else if (h->clrUsed != 0) {
        return std::nullopt;  // no colour table at 16 and 24 bits
    }
    size_t offset = kDibHeaderSize;
    if (entries * 4 > size - offset) return std::nullopt;
    std::vector<uint32_t> table(entries);
    for (size_t i = 0; i < entries; ++i) {
        const uint8_t* q = data + offset + 4 * i;
        table[i] = opaque((static_cast<uint32_t>(q[2]) << 16) | (static_cast<uint32_t>(q[1]) << 8) | q[0]);
    }
    offset += entries * 4;
    // Both factors are at most 32767 x 98,000, far below the range of size_t.
    const size_t pixelBytes = rowBytes * static_cast<size_t>(h->height);
    if (pixelBytes > size - offset) return std::nullopt;

    Picture pic;
    pic.width = h->width;
    pic.height = h->height;
    pic.pixels.assign(static_cast<size_t>(pic.width) * pic.height, 0xFF000000u);
    for (int y = 0; y < pic.height; ++y) {
        const uint8_t* row = data + offset + rowBytes * static_cast<size_t>(pic.height - 1 - y);
        uint32_t* out = pic.pixels.data() + static_cast<size_t>(y) * pic.width;
        for (int x = 0; x < pic.width; ++x) {
            uint32_t px = 0xFF000000u;
            switch (bits) {
                case 24: {
                    const uint8_t* p = row + 3 * x;
                    px = opaque((static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) |
                                p[0]);
                    break;
                }
                case 16: {
                    const uint32_t v = le16(row + 2 * x);
                    px = opaque((expand5((v >> 10) & 31) << 16) | (expand5((v >> 5) & 31) << 8) |
                                expand5(v & 31));
                    break;
                }
                case 8: {
                    const size_t i = row[x];
                    if (i < table.size()) px = table[i];
                    break;
                }
                case 4: {
                    const uint8_t b = row[x / 2];
                    const size_t i = (x % 2 == 0) ? (b >> 4) : (b & 0x0F);
                    if (i < table.size()) px = table[i];
                    break;
                }
            }
            out[x] = px;
        }
    }
    return pic;
}

std::string writeDib(const Picture& picture, int bitCount, const std::vector<uint32_t>& palette) {
    if (picture.empty() || picture.width > kMaxSide || picture.height > kMaxSide ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
        throw std::invalid_argument("writeDib: no picture");
    const size_t rowBytes = dibRowBytes(picture.width, bitCount);
    if (rowBytes == 0) throw std::invalid_argument("writeDib: depth");
    if (bitCount <= 8) {
        const bool fits =
            bitCount == 4 ? palette.size() == 16 : (palette.size() == 16 || palette.size() == 256);
        if (!fits) throw std::invalid_argument("writeDib: palette");
    }
    const size_t entries = bitCount <= 8 ? palette.size() : 0;
    std::string s;
    s.reserve(kDibHeaderSize + entries * 4 + rowBytes * picture.height);
    put32(s, kDibHeaderSize);
    put32(s, static_cast<uint32_t>(picture.width));
    put32(s, static_cast<uint32_t>(picture.height));
    put16(s, 1);
    put16(s, static_cast<uint16_t>(bitCount));
    put32(s, 0);  // no compression
    put32(s, static_cast<uint32_t>(rowBytes * picture.height));
    put32(s, 0);
    put32(s, 0);
    put32(s, static_cast<uint32_t>(entries));
    put32(s, 0);
    for (size_t i = 0; i < entries; ++i) {
        s.push_back(static_cast<char>(palette[i] & 0xFF));
        s.push_back(static_cast<char>((palette[i] >> 8) & 0xFF));
        s.push_back(static_cast<char>((palette[i] >> 16) & 0xFF));
        s.push_back(0);
    }
    std::string row(rowBytes, '\0');
    for (int y = picture.height - 1; y >= 0; --y) {
        std::fill(row.begin(), row.end(), '\0');
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t rgb = picture.at(x, y) & 0xFFFFFFu;
            const uint8_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
            switch (bitCount) {
                case 24:
                    row[3 * x] = static_cast<char>(b);
                    row[3 * x + 1] = static_cast<char>(g);
                    row[3 * x + 2] = static_cast<char>(r);
                    break;
                case 16: {
                    const uint16_t v = static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
                    row[2 * x] = static_cast<char>(v & 0xFF);
                    row[2 * x + 1] = static_cast<char>(v >> 8);
                    break;
                }
                case 8:
                    row[x] = static_cast<char>(nearestEntry(palette, rgb));
                    break;
                case 4: {
                    const auto i = static_cast<uint8_t>(nearestEntry(palette, rgb));
                    if (x % 2 == 0)
                        row[x / 2] = static_cast<char>(i << 4);
                    else
                        row[x / 2] = static_cast<char>(static_cast<uint8_t>(row[x / 2]) | i);
                    break;
                }
            }
        }
        s += row;
    }
    return s;
}

std::vector<uint32_t> greyPalette(int n) {
    if (n < 2) throw std::invalid_argument("greyPalette: n");
    std::vector<uint32_t> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const uint32_t v = static_cast<uint32_t>((i * 255 + (n - 1) / 2) / (n - 1));
        p[static_cast<size_t>(i)] = (v << 16) | (v << 8) | v;
    }
    return p;
}

}  // namespace kolvar::picturelib
