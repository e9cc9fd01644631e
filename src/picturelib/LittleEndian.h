// Little-endian numbers read from a block of bytes, as the bitmaps and the ELF objects of the
// picture libraries store them. The caller has checked that the bytes are there.
#pragma once

#include <cstdint>

namespace kolvar::picturelib {

inline uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t le64(const uint8_t* p) {
    return static_cast<uint64_t>(le32(p)) | (static_cast<uint64_t>(le32(p + 4)) << 32);
}

// The same over a file's bytes held as text.
inline uint16_t le16(const char* p) {
    return le16(reinterpret_cast<const uint8_t*>(p));
}
inline uint32_t le32(const char* p) {
    return le32(reinterpret_cast<const uint8_t*>(p));
}
inline uint64_t le64(const char* p) {
    return le64(reinterpret_cast<const uint8_t*>(p));
}

}  // namespace kolvar::picturelib
